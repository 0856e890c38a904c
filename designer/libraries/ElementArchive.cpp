#include "ElementArchive.h"

#include "ElementImage.h"

#include "ZipArchive.h"

#include <QFileInfo>

#include <algorithm>

namespace qiro {

std::optional<QStringList> ElementArchive::entries(const QString& archive)
{
    if (!QFileInfo(archive).isFile()) return std::nullopt;
    ZipArchive zip(archive);
    const auto list = zip.entries();
    if (!list) return std::nullopt;
    QStringList names;
    for (const ZipEntry& e : *list) {
        if (e.isDir) continue;
        const QString bare = ZipArchive::bareName(e.name);
        if (bare.isEmpty() || names.contains(bare)) continue;
        names << bare;
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString ElementArchive::hintOf(const QString& entry)
{
    if (entry.size() <= kPrefixLength + kExtensionLength) return {};
    return entry.mid(kPrefixLength, entry.size() - kPrefixLength - kExtensionLength);
}

std::optional<QByteArray> ElementArchive::read(const QString& archive, const QString& entry)
{
    if (ZipArchive::bareName(entry) != entry) return std::nullopt;
    ZipArchive zip(archive);
    const auto list = zip.entries();
    if (!list) return std::nullopt;
    // The stored member whose bare name is the entry: its declared size is
    // checked before anything is read.
    const auto it = std::find_if(list->begin(), list->end(), [&](const ZipEntry& e) {
        return !e.isDir && ZipArchive::bareName(e.name) == entry;
    });
    if (it == list->end() || it->size > kMaxEntrySize) return std::nullopt;
    return zip.read(it->name);
}

QImage ElementArchive::picture(const QString& archive, const QString& entry)
{
    const auto bytes = read(archive, entry);
    return bytes ? ElementImage::decode(*bytes) : QImage();
}

} // namespace qiro
