/*
 * Reads and writes trace files on disk. Reading checks that the path is a regular file no larger
 * than kMaxFileSize, reads its lines through TextFile and unscrambles each one; load() then parses
 * only the first line. Saving runs the other way: refusal check, serialise, scramble, encode, size
 * check, then the write through SafeFile. It finishes by parsing the written line again, so the
 * caller gets what a later load() would give.
 */
#include "VtgFile.h"

#include "SafeFile.h"
#include "Scrambler.h"
#include "TextFile.h"

#include <QFileInfo>

namespace qiro::curves {

std::optional<QStringList> VtgFile::readUnscrambled(const QString& path, QString* error)
{
    const QFileInfo info(path);
    // The size is checked before anything is read, so an oversized file, a directory or a missing
    // path fails without reading content.
    if (!info.isFile() || info.size() > kMaxFileSize) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    auto lines = TextFile::readLines(path);
    if (!lines) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    for (QString& l : *lines)
        l = Scrambler::unscramble(l);
    return lines;
}

std::optional<VtgFormat::Parsed> VtgFile::load(const QString& path, const ViewTransform& view,
                                               QString* error)
{
    const auto lines = readUnscrambled(path, error);
    if (!lines) return std::nullopt;
    return VtgFormat::parse(lines->value(0), view);
}

std::optional<VtgFormat::Parsed> VtgFile::save(const QString& path, const TraceDrawing& drawing,
                                               const ViewTransform& view, QChar decimal,
                                               QString* error)
{
    // What load() would refuse or cut is not written: the old file stays.
    const auto refuse = [&](const QString& why) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return std::nullopt;
    };
    if (const QString why = VtgFormat::refusal(drawing); !why.isEmpty()) return refuse(why);
    const QString line = VtgFormat::serialise(drawing, decimal);
    QByteArray bytes;
    if (!TextFile::encodeLines(path, {Scrambler::scramble(line)}, bytes, error))
        return std::nullopt;
    if (bytes.size() > kMaxFileSize)
        return refuse(QStringLiteral("%1 bytes, more than the %2 a trace file may hold")
                          .arg(bytes.size())
                          .arg(kMaxFileSize));
    if (!SafeFile::write(path, bytes, error)) return std::nullopt;
    // Parsing the line rather than returning the drawing gives back the capped and clamped values
    // the file now holds.
    return VtgFormat::parse(line, view);
}

} // namespace qiro::curves
