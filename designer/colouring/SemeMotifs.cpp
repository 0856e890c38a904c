/*
 * Gathers the motif pictures of one category as keyed, labelled 24-bit images. They are decoded
 * either from the members of a zip archive or from the files of the user's motif folder.
 * archiveOf() maps a category index to an archive path, and list() hands off to fromArchive() or
 * to the folder scan. Both sort names without regard to case, skip what does not decode, and stop
 * at kMaxMotifs pictures. load() reads one motif back from a file or an ARCHIVE.zip:ENTRY source.
 */
#include "SemeMotifs.h"

#include "shell/Paths.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace qiro {

namespace {

constexpr QChar kSeparator(0x00A4); // "¤"

void sortByName(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

const std::vector<MotifCategory>& SemeMotifs::categories()
{
    // Indices here are category numbers, and the entry without an archive must stay last: list()
    // recognises the user's folder by its position.
    static const std::vector<MotifCategory> list = {
        {"Autres motifs", "yautr"}, {"Semés a..c", "ysmac"},  {"Repartitions", "yrepa"},
        {"Semés cr..cr", "ysmcr"},  {"Semés d..f", "ysmdf"},  {"Semés g..m", "ysmgm"},
        {"Semés n..z", "ysmnz"},    {"Semés pers.", nullptr},
    };
    return list;
}

QString SemeMotifs::archiveOf(const Paths& paths, int category)
{
    if (category < 0 || category >= int(categories().size())) return {};
    const char* archive = categories()[size_t(category)].archive;
    if (!archive) return {};
    return paths.motifs() + QLatin1String(archive) + QStringLiteral(".zip");
}

QString SemeMotifs::labelOf(const QString& name)
{
    const QString bare = QFileInfo(name).fileName();
    const int dot = bare.lastIndexOf(QLatin1Char('.'));
    // For "abcdefLion.bmp" this gives "abcdefLion", then "Lion"; dot > 0 keeps a name beginning
    // with a dot whole before its first six characters are dropped.
    return (dot > 0 ? bare.left(dot) : bare).mid(6);
}

QString SemeMotifs::archiveRefusal(qsizetype count, qint64 largest)
{
    // The count is tested before the size, so only the first limit exceeded is reported.
    if (count > kMaxMotifs)
        return QStringLiteral("%1 motifs, more than the %2 a motif archive may show")
            .arg(count)
            .arg(kMaxMotifs);
    if (largest > kMaxMotifBytes)
        return QStringLiteral("a motif of %1 bytes, more than the %2 a motif may hold")
            .arg(largest)
            .arg(kMaxMotifBytes);
    return {};
}

std::vector<Motif> SemeMotifs::fromArchive(const QString& archive)
{
    std::vector<Motif> out;
    ZipArchive zip(archive);
    const auto entries = zip.entries();
    if (!entries) return out;
    QStringList names;
    for (const ZipEntry& e : *entries)
        if (!e.isDir && e.size <= kMaxMotifBytes) names << e.name;
    sortByName(names);
    // Shown only: the members are read into memory, never written to disk.
    for (const QString& name : names) {
        // The cap counts decoded motifs only, so unreadable members do not use up places.
        if (int(out.size()) >= kMaxMotifs) break;
        const auto bytes = zip.read(name, kMaxMotifBytes);
        if (!bytes) continue;
        const QImage picture = to24(Pictures::loadFromData(*bytes));
        if (picture.isNull()) continue;
        out.push_back({archive + kSeparator + name, labelOf(name), picture});
    }
    return out;
}

std::vector<Motif> SemeMotifs::list(const Paths& paths, int category)
{
    const QString archive = archiveOf(paths, category);
    if (!archive.isEmpty()) return fromArchive(archive);
    std::vector<Motif> out;
    // A wrong index, negative or past the end, also reaches this test and yields an empty list.
    if (category != int(categories().size()) - 1) return out;
    const QDir folder(paths.personalMotifs());
    QStringList names = folder.entryList(QDir::Files);
    sortByName(names);
    for (const QString& name : names) {
        if (int(out.size()) >= kMaxMotifs) break;
        const QString file = folder.filePath(name);
        const QImage picture = to24(Pictures::load(file));
        if (!picture.isNull()) out.push_back({file, labelOf(name), picture});
    }
    return out;
}

Motif SemeMotifs::load(const QString& source)
{
    // ARCHIVE.zip:ENTRY, else a file.
    const int colon = source.indexOf(QStringLiteral(".zip:"), 0, Qt::CaseInsensitive);
    if (colon > 0) {
        // colon is the index of the dot: "a/b.zip:x.bmp" gives 3, so the archive is "a/b.zip" and
        // the entry "x.bmp". A source beginning with ".zip:" is read as a plain file.
        const QString archive = source.left(colon + 4);
        const QString entry = source.mid(colon + 5);
        ZipArchive zip(archive);
        const auto bytes = zip.read(entry, kMaxMotifBytes);
        if (!bytes) return {};
        return {archive + kSeparator + entry, labelOf(entry), to24(Pictures::loadFromData(*bytes))};
    }
    return {source, labelOf(source), to24(Pictures::load(source))};
}

} // namespace qiro
