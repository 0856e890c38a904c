/*
 * Implements the size arithmetic of the export and print window in integer hundredths of a
 * percent: parsing and showing percentages, deriving an output size from a percentage or a typed
 * side, and checking a typed size against kMaxSide and, through sizeAcceptable, the pixel cap.
 */
#include "ExportSize.h"

#include "OutputMessages.h"

#include "Bitmap.h"
#include "LanguageTable.h"

namespace qiro {

const QStringList& ExportSize::presets()
{
    static const QStringList list = {"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",  "90",
                                     "100", "120", "140", "160", "200", "250", "300", "350", "400"};
    return list;
}

bool ExportSize::acceptsCharacter(const QString& text, QChar c)
{
    // Only ASCII digits are taken, not other Unicode digits; a separator is refused when the text
    // already holds either one.
    if (c.isDigit() && c.unicode() < 128) return true;
    if (c != QLatin1Char('.') && c != QLatin1Char(',')) return false;
    return !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(','));
}

std::optional<qint64> ExportSize::wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    // At most twelve digits keep n below 10^12, far from overflowing qint64.
    if (t.isEmpty() || t.size() > 12) return std::nullopt;
    qint64 n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

QSize ExportSize::fromPercent(QSize current, qint64 percent)
{
    // A whole percentage becomes hundredths, so 50 becomes 5000.
    return fromHundredths(current, percent * 100);
}

QSize ExportSize::fromHundredths(QSize current, qint64 hundredths)
{
    // Sizes are capped long before these products can overflow.
    const qint64 w = qint64(current.width()) * hundredths / 10000;
    const qint64 h = qint64(current.height()) * hundredths / 10000;
    // Results are truncated: 840 at 3333 hundredths gives 840 * 3333 / 10000 = 279. A small
    // percentage can give 0, which check() rejects.
    return {int(qMin<qint64>(w, INT_MAX)), int(qMin<qint64>(h, INT_MAX))};
}

QString ExportSize::percentText(qint64 hundredths)
{
    // The whole part comes first. 1250 gives "12", then ".50", and the trailing zero is chopped to
    // "12.5"; 3333 gives "33.33" and 5 gives "0.05".
    QString text = QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction == 0) return text;
    text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text;
}

std::optional<qint64> ExportSize::parseHundredths(const QString& text)
{
    QString t = text.trimmed();
    // Comma and dot are both taken as the decimal separator.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // More than two decimals, or a lone separator, is refused; ".5" and "5." are accepted.
    if (fraction.size() > 2 || (whole.isEmpty() && fraction.isEmpty())) return std::nullopt;
    const auto w = whole.isEmpty() ? std::optional<qint64>(0) : wholeNumber(whole);
    const auto f = fraction.isEmpty() ? std::optional<qint64>(0) : wholeNumber(fraction);
    if (!w || !f) return std::nullopt;
    // A single decimal counts tens of hundredths: "12,5" gives 1200 + 50 = 1250, while "12.05"
    // gives 1205.
    return *w * 100 + *f * (fraction.size() == 1 ? 10 : 1);
}

ExportSize::Typed ExportSize::fromWidth(QSize current, qint64 width)
{
    // Without a current size there is no ratio, so the output keeps the current size and the
    // percentage reads 100.
    if (current.width() < 1 || current.height() < 1) return {current, QStringLiteral("100")};
    const qint64 W = current.width(), H = current.height();
    // With 840 x 1080 and a typed width of 420, the height is 420 * 1080 / 840 + 1 = 541 and the
    // percentage is 420 * 10000 / 840 = 5000, shown as "50".
    const qint64 h = width * H / W + 1;
    return {QSize(int(qMin<qint64>(width, INT_MAX)), int(qMin<qint64>(h, INT_MAX))),
            percentText(width * 10000 / W)};
}

ExportSize::Typed ExportSize::fromHeight(QSize current, qint64 height)
{
    // Transposing both sizes reuses the width rule for heights.
    const Typed t = fromWidth(current.transposed(), height);
    return {t.output.transposed(), t.percent};
}

ExportSize::Problem ExportSize::check(const QString& width, const QString& height, QSize* output)
{
    // The checks run in order, so an empty side is reported before a non-number, and sides are
    // bounded by kMaxSide before being narrowed to int.
    if (width.trimmed().isEmpty() || height.trimmed().isEmpty()) return Problem::Empty;
    const auto w = wholeNumber(width), h = wholeNumber(height);
    if (!w || !h) return Problem::NotWhole;
    if (*w < 1 || *h < 1) return Problem::TooSmall;
    if (*w > kMaxSide || *h > kMaxSide) return Problem::TooLarge;
    const QSize size{int(*w), int(*h)};
    const Problem p = check(size);
    if (p == Problem::None && output) *output = size;
    return p;
}

ExportSize::Problem ExportSize::check(QSize output)
{
    if (output.width() < 1 || output.height() < 1) return Problem::TooSmall;
    if (!sizeAcceptable(output.width(), output.height())) return Problem::TooLarge;
    return Problem::None;
}

QString ExportSize::problemText(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
    case Problem::NotWhole:
        // An empty side and one that is not a whole number share a message.
        return msg(506);
    case Problem::TooSmall:
        return msg(kMsgSizeTooSmall);
    case Problem::TooLarge:
        return msg(kMsgSizeTooLarge).arg(kMaxSide).arg(kMaxPixels / (1024 * 1024));
    }
    return {};
}

} // namespace qiro
