#include "TextFile.h"

#include "TextCodec.h"

#include "SafeFile.h"

#include <QFile>

namespace qiro {

QStringList TextFile::splitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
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
    const qsizetype breaks = bytes.count('\n');
    return breaks + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

QString TextFile::joinLines(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

std::optional<QStringList> TextFile::readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxSize) return std::nullopt;
    // Read in pieces: asking QIODevice for the cap at once would reserve it.
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = f.read(chunk, sizeof chunk);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        if (bytes.size() + n > kMaxSize) return std::nullopt;
        bytes.append(chunk, n);
    }
    if (lineCount(bytes) > kMaxLines) return std::nullopt;
    return decodeLines(bytes);
}

bool TextFile::encodeLines(const QString& path, const QStringList& lines, QByteArray& bytes,
                           QString* error)
{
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
    bytes.clear();
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
    return false;
}

bool TextFile::writeLines(const QString& path, const QStringList& lines, QByteArray* written,
                          QString* error)
{
    QByteArray bytes;
    if (!encodeLines(path, lines, bytes, error)) return false;
    if (!SafeFile::write(path, bytes, error)) return false;
    if (written) *written = bytes;
    return true;
}

} // namespace qiro
