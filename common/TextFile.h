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
    // Files larger than this are refused as not ours.
    static constexpr qint64 kMaxSize = 64LL * 1024 * 1024;

    // The lines of the file, or nullopt when it cannot be read. A final line
    // ending does not make an extra empty line.
    static std::optional<QStringList> readLines(const QString& path);
    // Writes every line followed by CR LF, through a temporary file of the
    // same folder renamed over the old file only when complete. The bytes
    // written are given back in `written` when asked for.
    static bool writeLines(const QString& path, const QStringList& lines,
                           QByteArray* written = nullptr);

    // The lines of a text file's bytes (what readLines gives for the file).
    static QStringList decodeLines(const QByteArray& bytes);
    static QStringList splitLines(const QString& text);
    static QString joinLines(const QStringList& lines);
};

} // namespace qiro
