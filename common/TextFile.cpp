/*
 * Splits, counts, joins, reads and writes line lists on top of TextCodec and SafeFile. readText
 * and readLines refuse a file past kMaxSize bytes or kMaxLines lines, and encodeLines applies the
 * same caps to the encoded bytes before writeLines hands them to SafeFile::write, so what
 * writeLines accepts stays within what readText accepts. Lines are written with CRLF endings and
 * read with LF or CRLF, and lineCount counts bytes the way splitLines and lineViews count lines.
 */
#include "TextFile.h"

#include "TextCodec.h"

#include "SafeFile.h"

#include <QFile>

#include <cstring>

namespace qiro {

QStringList TextFile::splitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only the one empty tail left by a final break is dropped. "a" CRLF "b" CRLF splits into
    // "a\r", "b\r" and "", and ends as a and b, while "a\n\n" keeps a and one empty line. Empty
    // text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Only one trailing carriage return is removed, so CR CR LF leaves one CR in the line.
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

QStringList TextFile::decodeLines(const QByteArray& bytes)
{
    return splitLines(TextCodec::decode(bytes));
}

qsizetype TextFile::lineCount(const QByteArray& bytes)
{
    // memchr finds the breaks many bytes at a time.
    qsizetype breaks = 0;
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        const void* found = std::memchr(p, '\n', size_t(end - p));
        if (!found) break;
        ++breaks;
        p = static_cast<const char*>(found) + 1;
    }
    // A last line without a break still counts. "a\nb" has one break and gives 2, "a\nb\n" also
    // gives 2 and empty bytes give 0, the same numbers splitLines yields.
    return breaks + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

QString TextFile::joinLines(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l;
        // Every line, the last one included, ends in CRLF; an empty list gives an empty string.
        out += QLatin1String("\r\n");
    }
    return out;
}

QList<QStringView> TextFile::lineViews(QStringView text)
{
    // The views point into text, which must outlive the list. They are the same lines splitLines
    // yields, without copying them.
    QList<QStringView> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0) break;
        lines.append(text.sliced(from, end - from));
        from = end + 1;
    }
    // The text after the last line break is a line unless it is empty.
    if (from < text.size()) lines.append(text.sliced(from));
    for (QStringView& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

std::optional<QStringList> TextFile::readLines(const QString& path)
{
    auto text = readText(path);
    if (!text) return std::nullopt;
    return splitLines(*text);
}

std::optional<QString> TextFile::readText(const QString& path)
{
    QFile f(path);
    // An open failure, a size over kMaxSize, a read error or too many lines all give nullopt, with
    // no reason.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxSize) return std::nullopt;
    // Read in pieces: asking QIODevice for the cap at once would reserve it.
    // The size announced (already within the cap) is only a hint.
    QByteArray bytes;
    bytes.reserve(qsizetype(f.size()) + 1);
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = f.read(chunk, sizeof chunk);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        // Checked for each chunk as well, since the file may grow past its announced size while it
        // is read.
        if (bytes.size() + n > kMaxSize) return std::nullopt;
        bytes.append(chunk, n);
    }
    if (lineCount(bytes) > kMaxLines) return std::nullopt;
    return TextCodec::decode(bytes);
}

bool TextFile::encodeLines(const QString& path, const QStringList& lines, QByteArray& bytes,
                           QString* error)
{
    // Encoding comes first, so the caps apply to the bytes that would be written, whichever of
    // Windows-1252 or UTF-8 TextCodec chose.
    bytes = TextCodec::encode(joinLines(lines));
    QString why;
    if (bytes.size() > kMaxSize)
        why = QStringLiteral("%1 bytes, more than the %2 a list file may hold")
                  .arg(bytes.size())
                  .arg(kMaxSize);
    else if (lineCount(bytes) > kMaxLines)
        why = QStringLiteral("%1 lines, more than the %2 a list file may hold")
                  .arg(lineCount(bytes))
                  .arg(kMaxLines);
    if (why.isEmpty()) return true;
    // On failure bytes is left empty and nothing is written.
    bytes.clear();
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
    return false;
}

bool TextFile::writeLines(const QString& path, const QStringList& lines, QByteArray* written,
                          QString* error)
{
    QByteArray bytes;
    if (!encodeLines(path, lines, bytes, error)) return false;
    // Uses SafeFile's defaults: the data is synced, and a link at path is replaced rather than
    // followed.
    if (!SafeFile::write(path, bytes, error)) return false;
    // written is set only after the file is in place.
    if (written) *written = bytes;
    return true;
}

} // namespace qiro
