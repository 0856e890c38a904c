#include "MiniatureArchive.h"

#include "ArchiveBuilder.h"
#include "Pictures.h"
#include "SafeFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace qiro {

namespace {

QStringList masksOf(const QString& masks)
{
    QStringList out;
    for (const QString& m : masks.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!m.trimmed().isEmpty()) out << m.trimmed();
    return out;
}

// The encoded miniature of an image file; empty when it cannot be read.
QByteArray miniatureBytes(const QString& path)
{
    const QImage picture = Pictures::load(path);
    if (picture.isNull()) return {};
    return Pictures::encodeBmp(MiniatureArchive::miniature(picture));
}

struct Member {
    QString name;
    QByteArray bytes;
};

// Every member of an archive with its bytes, through one opening of the
// archive: in one pass when the members are small enough together, else
// member by member from the same handle. nullopt when the archive cannot be
// read.
std::optional<QList<Member>> readMembers(const QString& archive)
{
    ZipArchive zip(archive);
    const auto list = zip.entries();
    if (!list) return std::nullopt;
    QList<Member> out;
    std::vector<qsizetype> indices;
    qint64 largest = 0;
    QSet<QString> seen;
    for (qsizetype i = 0; i < qsizetype(list->size()); ++i) {
        const ZipEntry& e = (*list)[size_t(i)];
        const QString bare = ZipArchive::bareName(e.name);
        if (e.isDir || bare.isEmpty() || seen.contains(bare)) continue;
        seen.insert(bare);
        out.append({bare, {}});
        // A member larger than any miniature is read as empty: no bitmap.
        indices.push_back(e.size <= MiniatureArchive::kMaxMemberSize ? i : -1);
        if (e.size <= MiniatureArchive::kMaxMemberSize) largest = std::max(largest, e.size);
    }
    std::vector<qsizetype> wanted;
    for (qsizetype i : indices)
        if (i >= 0) wanted.push_back(i);
    std::optional<std::vector<QByteArray>> bytes;
    if (largest * qint64(wanted.size()) <= MiniatureArchive::kMaxBulkRead)
        bytes = zip.heads(wanted, largest);
    size_t next = 0;
    for (qsizetype k = 0; k < out.size(); ++k) {
        const qsizetype i = indices[size_t(k)];
        if (i < 0) continue;
        if (bytes) {
            out[k].bytes = (*bytes)[next++];
        } else if (auto one = zip.read((*list)[size_t(i)].name, MiniatureArchive::kMaxMemberSize)) {
            out[k].bytes = *one;
        }
    }
    return out;
}

// Writes the members as the whole archive at path.
bool writeArchive(const QString& path, const QString& previous, const QList<Member>& members,
                  QString* error)
{
    // A folder without images has an empty archive: libzip writes no file
    // for an archive without members, so its one record is written here.
    if (members.isEmpty()) {
        QByteArray empty(22, '\0');
        empty.replace(0, 4, "PK\x05\x06");
        return SafeFile::write(path, empty, error);
    }
    ArchiveBuilder builder;
    if (!previous.isEmpty()) builder.reuseFrom(previous);
    for (const Member& m : members)
        builder.add(m.name, m.bytes);
    return builder.commit(path, error);
}

} // namespace

QString MiniatureArchive::miniatureName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot + 1 >= name.size()) return {};
    return name.left(dot) + name.mid(dot + 1) + QStringLiteral(".bmp");
}

QSize MiniatureArchive::miniatureSize(QSize picture)
{
    const qint64 w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return {kSide, kSide};
    // ratio = h / w: a taller picture gets the height, 120 / ratio = 120 w / h.
    if (h > w) return {int(std::max<qint64>(1, kSide * w / h)), kSide};
    return {kSide, int(std::max<qint64>(1, kSide * h / w))};
}

QImage MiniatureArchive::miniature(const QImage& picture)
{
    if (picture.isNull()) return {};
    return picture
        .scaled(miniatureSize(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

QStringList MiniatureArchive::imageFiles(const QString& folder, const QString& masks,
                                         QStringList* skipped)
{
    QStringList files = QDir(folder).entryList(masksOf(masks), QDir::Files | QDir::Readable,
                                               QDir::Name | QDir::IgnoreCase);
    const auto control = [](const QString& name) {
        return std::any_of(name.begin(), name.end(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
        });
    };
    files.removeIf([&](const QString& name) {
        if (!control(name)) return false;
        if (skipped) *skipped << name;
        return true;
    });
    return files;
}

QString MiniatureArchive::archiveOf(const QString& folder)
{
    const QDir dir(folder);
    const QStringList found =
        dir.entryList({QStringLiteral("*.ptb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return found.isEmpty() ? QString() : dir.absoluteFilePath(found.first());
}

QString MiniatureArchive::newArchivePath(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString name = QFileInfo(clean).fileName();
    if (name.isEmpty()) name = QStringLiteral("miniatures");
    return clean + QLatin1Char('/') + name + QStringLiteral(".ptb");
}

void MiniatureArchive::forEachParallel(int count, const std::function<void(int)>& fn)
{
    if (count <= 0) return;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(4, count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++)
            fn(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

namespace {

// The miniatures of the given files of a folder, made on several threads a
// chunk at a time and handed to `take` (index in files, encoded bytes) in
// file order as each chunk is done, so that no more than a chunk of them is
// ever held here; the progress moves with every chunk.
void forEachMiniature(const QDir& dir, const QStringList& files,
                      const MiniatureArchive::Progress& progress, int total,
                      const std::function<void(qsizetype, QByteArray)>& take)
{
    constexpr int kChunk = 64;
    // One slot per file of the chunk, written by the thread that makes it (a
    // std::vector: no copy-on-write detaching under concurrent writes).
    std::vector<QByteArray> out(kChunk);
    for (int first = 0; first < files.size(); first += kChunk) {
        const int n = std::min<int>(kChunk, int(files.size()) - first);
        MiniatureArchive::forEachParallel(n, [&](int i) {
            out[size_t(i)] = miniatureBytes(dir.absoluteFilePath(files[first + i]));
        });
        for (int i = 0; i < n; ++i)
            take(first + i, std::exchange(out[size_t(i)], QByteArray()));
        if (progress) progress(first + n, total);
    }
}

// All the miniatures of the given files at once (empty for a file that
// cannot be read), for an update that merges them with the stored ones.
std::vector<QByteArray> makeMiniatures(const QDir& dir, const QStringList& files,
                                       const MiniatureArchive::Progress& progress)
{
    std::vector<QByteArray> out(size_t(files.size()));
    forEachMiniature(dir, files, progress, int(files.size()),
                     [&](qsizetype i, QByteArray bytes) { out[size_t(i)] = std::move(bytes); });
    return out;
}

} // namespace

bool MiniatureArchive::create(const QString& folder, const QString& masks, const Progress& progress,
                              QString* error, QStringList* skipped)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        if (error) *error = folder;
        return false;
    }
    const QStringList files = imageFiles(folder, masks, skipped);
    // Each miniature goes to the archive's compressing workers as soon as it
    // is made: a folder of thousands of pictures never has all its
    // miniatures in memory at once, only their compressed members.
    ArchiveBuilder builder;
    QSet<QString> names;
    forEachMiniature(dir, files, progress, int(files.size()), [&](qsizetype i, QByteArray bytes) {
        const QString name = miniatureName(files[i]);
        // An image that cannot be read is skipped.
        if (name.isEmpty() || bytes.isEmpty() || names.contains(name)) return;
        names.insert(name);
        builder.add(name, std::move(bytes));
    });
    if (names.isEmpty()) return writeArchive(newArchivePath(folder), {}, {}, error);
    return builder.commit(newArchivePath(folder), error);
}

MiniatureArchive::Update MiniatureArchive::update(const QString& folder, const QString& masks,
                                                  const Progress& progress, QString* error,
                                                  QStringList* skipped)
{
    const QString archive = archiveOf(folder);
    if (archive.isEmpty()) return Update::Unchanged;
    const auto stored = members(archive);
    if (!stored) {
        if (error) *error = archive;
        return Update::Failed;
    }
    // The miniature every image file should have, in file order.
    const QStringList files = imageFiles(folder, masks, skipped);
    QStringList wanted;
    QStringList wantedFiles;
    QSet<QString> seen;
    for (const QString& f : files) {
        const QString name = miniatureName(f);
        if (name.isEmpty() || seen.contains(name)) continue;
        seen.insert(name);
        wanted << name;
        wantedFiles << f;
    }
    const QSet<QString> have(stored->begin(), stored->end());
    QStringList missingFiles;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (!have.contains(wanted[i])) missingFiles << wantedFiles[i];
    const QSet<QString> want(wanted.begin(), wanted.end());
    const bool extra =
        std::any_of(have.begin(), have.end(), [&](const QString& n) { return !want.contains(n); });
    const bool duplicates = stored->size() != have.size();
    if (missingFiles.isEmpty() && !extra && !duplicates) return Update::Unchanged;

    const std::vector<QByteArray> made = makeMiniatures(QDir(folder), missingFiles, progress);
    QHash<QString, QByteArray> added;
    for (qsizetype i = 0; i < missingFiles.size(); ++i)
        if (!made[size_t(i)].isEmpty())
            added.insert(miniatureName(missingFiles[i]), made[size_t(i)]);
    // Images that cannot be read get no miniature: when nothing else changes,
    // the archive is left as it is instead of being written again at every
    // display.
    if (added.isEmpty() && !extra && !duplicates) return Update::Unchanged;

    const auto old = readMembers(archive);
    if (!old) {
        if (error) *error = archive;
        return Update::Failed;
    }
    QHash<QString, QByteArray> kept;
    for (const Member& m : *old)
        if (want.contains(m.name) && !kept.contains(m.name)) kept.insert(m.name, m.bytes);
    QList<Member> members;
    for (const QString& name : std::as_const(wanted)) {
        if (kept.contains(name))
            members.append({name, kept.value(name)});
        else if (added.contains(name))
            members.append({name, added.value(name)});
    }
    return writeArchive(archive, archive, members, error) ? Update::Updated : Update::Failed;
}

int MiniatureArchive::removeArchives(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.ptb")}, QDir::Files))
        if (QFile::remove(dir.absoluteFilePath(name))) ++removed;
    return removed;
}

std::optional<QStringList> MiniatureArchive::members(const QString& archive)
{
    if (!QFileInfo(archive).isFile()) return std::nullopt;
    ZipArchive zip(archive);
    const auto list = zip.entries();
    if (!list) return std::nullopt;
    QStringList names;
    for (const ZipEntry& e : *list) {
        const QString bare = ZipArchive::bareName(e.name);
        if (!e.isDir && !bare.isEmpty()) names << bare;
    }
    return names;
}

bool MiniatureArchive::visit(const QString& archive,
                             const std::function<void(const QString&, const QImage&)>& fn)
{
    if (!QFileInfo(archive).isFile()) return false;
    ZipArchive zip(archive);
    const auto list = zip.entries();
    if (!list) return false;
    QSet<QString> seen;
    for (const ZipEntry& e : *list) {
        const QString bare = ZipArchive::bareName(e.name);
        if (e.isDir || bare.isEmpty() || seen.contains(bare)) continue;
        seen.insert(bare);
        QImage picture;
        if (e.size <= kMaxMemberSize)
            if (const auto bytes = zip.read(e.name, kMaxMemberSize))
                picture = Pictures::decodeBmp(*bytes);
        fn(bare, picture);
    }
    return true;
}

std::optional<QHash<QString, QImage>> MiniatureArchive::read(const QString& archive)
{
    if (!QFileInfo(archive).isFile()) return std::nullopt;
    const auto stored = readMembers(archive);
    if (!stored) return std::nullopt;
    std::vector<QImage> pictures(size_t(stored->size()));
    forEachParallel(int(stored->size()), [&](int i) {
        const QByteArray& bytes = (*stored)[i].bytes;
        if (!bytes.isEmpty()) pictures[size_t(i)] = Pictures::decodeBmp(bytes);
    });
    QHash<QString, QImage> out;
    out.reserve(stored->size());
    for (qsizetype i = 0; i < stored->size(); ++i)
        if (!pictures[size_t(i)].isNull()) out.insert((*stored)[i].name, pictures[size_t(i)]);
    return out;
}

} // namespace qiro
