#pragma once
// The sizes of the export and print window: the current size of the
// picture, the output size the user chooses by a percentage preset, a typed
// percentage, or a typed width or height, and the checks an output size
// passes before anything is written or printed.
//
// All the rules are ratios of integers and are computed exactly:
//   percentage p:   output = trunc(p W / 100) x trunc(p H / 100);
//   typed width w:  percentage = trunc(w 10000 / W) / 100, output height =
//                   trunc(w H / W) + 1 (one more pixel, even for w = W);
//   typed height h: symmetrical.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace qiro {

class ExportSize {
public:
    // The percentage presets, "100" at index kDefaultPreset.
    static const QStringList& presets();
    static constexpr int kDefaultPreset = 9;

    // Whether a key typed into a size or percentage edit is taken: digits,
    // "." and "," (a second decimal separator is refused).
    static bool acceptsCharacter(const QString& text, QChar c);

    // A whole number typed into an edit (spaces around it allowed); nothing
    // for an empty text, a decimal number or anything else.
    static std::optional<qint64> wholeNumber(const QString& text);

    // The output size for a percentage (its sides may come out 0: check()).
    static QSize fromPercent(QSize current, qint64 percent);
    // The same for a percentage given with hundredths (5050 for 50.5 %).
    static QSize fromHundredths(QSize current, qint64 hundredths);
    // A percentage as the window shows it ("50", "33.33", "12.5"); nothing
    // when the text is not a number with at most two decimals after "." or ",".
    static QString percentText(qint64 hundredths);
    static std::optional<qint64> parseHundredths(const QString& text);

    struct Typed {
        QSize output;
        QString percent;
    };
    static Typed fromWidth(QSize current, qint64 width);
    static Typed fromHeight(QSize current, qint64 height);

    // Why an output size cannot be used.
    enum class Problem { None, Empty, NotWhole, TooSmall, TooLarge };
    // The output size of the two edits, or the problem found: an empty
    // side, a side that is not a whole number, a side below 1, a side above
    // kMaxSide or a picture beyond the pixel cap.
    static Problem check(const QString& width, const QString& height, QSize* output = nullptr);
    static Problem check(QSize output);
    // The text shown for a problem (None: empty).
    static QString problemText(Problem problem);
};

} // namespace qiro
