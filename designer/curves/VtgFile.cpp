#include "VtgFile.h"

#include "Scrambler.h"
#include "TextFile.h"

#include <QFileInfo>

namespace qiro::curves {

std::optional<QStringList> VtgFile::readUnscrambled(const QString& path, QString* error)
{
    const QFileInfo info(path);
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
    const QString line = VtgFormat::serialise(drawing, decimal);
    if (!TextFile::writeLines(path, {Scrambler::scramble(line)}, nullptr, error))
        return std::nullopt;
    return VtgFormat::parse(line, view);
}

} // namespace qiro::curves
