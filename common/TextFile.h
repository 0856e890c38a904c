#pragma once
// Text files read and written whole as lists of lines (the codec of
// TextCodec.h; CR LF written, CR LF or LF read).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace qiro {

class TextFile {
public:
    // Files larger than this, or of more lines than this, are refused as
    // not ours (every line is an entry of a list: 64 MB of line breaks
    // would cost gigabytes).
    static constexpr qint64 kMaxSize = 64LL * 1024 * 1024;
    static constexpr qsizetype kMaxLines = 1000000;

    // The lines of the file, or nullopt when it cannot be read. A final line
    // ending does not make an extra empty line.
    static std::optional<QStringList> readLines(const QString& path);
    // The whole decoded text of the file, under the same caps as readLines();
    // nullopt when it cannot be read.
    static std::optional<QString> readText(const QString& path);
    // Writes every line followed by CR LF through SafeFile (the old file
    // stays whole on failure, and error says why). The bytes written are
    // given back in `written` when asked for. A file that readLines() would
    // refuse (beyond kMaxSize or kMaxLines) is not written.
    static bool writeLines(const QString& path, const QStringList& lines,
                           QByteArray* written = nullptr, QString* error = nullptr);
    // The bytes writeLines() writes for the lines; false, with "cannot write
    // PATH: …" in error, when readLines() would refuse them.
    static bool encodeLines(const QString& path, const QStringList& lines, QByteArray& bytes,
                            QString* error = nullptr);

    // The lines of a text file's bytes (what readLines gives for the file).
    static QStringList decodeLines(const QByteArray& bytes);
    // The number of lines decodeLines() would give, counted before any is
    // stored.
    static qsizetype lineCount(const QByteArray& bytes);
    static QStringList splitLines(const QString& text);
    // The lines splitLines() gives, as views into text (no line copied).
    static QList<QStringView> lineViews(QStringView text);
    static QString joinLines(const QStringList& lines);
};

} // namespace qiro
