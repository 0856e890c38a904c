#include "ElementArchive.h"

#include "ElementImage.h"
#include "MiniatureArchive.h"

#include "ZipArchive.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace qiro {

std::optional<QStringList> ElementArchive::entries(const QString& archive)
{
    auto names = MiniatureArchive::members(archive);
    if (!names) return std::nullopt;
    names->removeDuplicates();
    std::sort(names->begin(), names->end());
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

std::optional<QList<std::pair<QString, QImage>>> ElementArchive::pictures(const QString& archive)
{
    if (!QFileInfo(archive).isFile()) return std::nullopt;
    ZipArchive zip(archive);
    const auto list = zip.entries();
    if (!list) return std::nullopt;
    // The first stored member of each bare name, as read() matches it.
    QList<std::pair<QString, const ZipEntry*>> members;
    QSet<QString> known;
    for (const ZipEntry& e : *list) {
        if (e.isDir) continue;
        const QString bare = ZipArchive::bareName(e.name);
        if (bare.isEmpty() || known.contains(bare)) continue;
        known.insert(bare);
        members.append({bare, &e});
    }
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Small archives (all of the delivered ones) are read in one pass; a
    // larger one, or one with a damaged member, member by member, through
    // the same opening of the archive.
    std::vector<qsizetype> indices;
    qint64 largest = 0;
    for (const auto& m : members) {
        indices.push_back(m.second - list->data());
        largest = std::max(largest, m.second->size);
    }
    std::optional<std::vector<QByteArray>> all;
    if (largest * qint64(indices.size()) <= kMaxBulkRead) all = zip.heads(indices, largest);
    std::vector<QByteArray> bytes(size_t(members.size()));
    for (qsizetype i = 0; i < members.size(); ++i) {
        const ZipEntry* e = members[i].second;
        if (all)
            bytes[size_t(i)] = (*all)[size_t(i)];
        else if (e->size <= kMaxEntrySize)
            bytes[size_t(i)] = zip.read(e->name, kMaxEntrySize).value_or(QByteArray());
    }
    // The archive is read once, above; the pictures are decoded on several
    // threads, each into its own slot.
    std::vector<QImage> pictures(bytes.size());
    MiniatureArchive::forEachParallel(int(bytes.size()), [&](int i) {
        if (!bytes[size_t(i)].isEmpty())
            pictures[size_t(i)] = ElementImage::decode(bytes[size_t(i)]);
    });
    QList<std::pair<QString, QImage>> out;
    out.reserve(members.size());
    for (qsizetype i = 0; i < members.size(); ++i)
        out.append({members[i].first, pictures[size_t(i)]});
    return out;
}

} // namespace qiro
