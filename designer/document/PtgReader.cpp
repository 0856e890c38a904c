#include "PtgReader.h"

#include "DrawingChange.h"

#include "Fields.h"
#include "ImageNames.h"
#include "LanguageTable.h"
#include "OpenDrawings.h"
#include "Pictures.h"
#include "PtgFormat.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace qiro {

namespace {

enum class Mode { Full, Batch, Render };

PtgReader::Result failed(int message, const QString& text, const QString& detail)
{
    return {nullptr, DocumentStatus::failure(message, text, detail)};
}

// A text member of the working folder, or `fallback` written in its place
// when it cannot be read.
QStringList sideList(const QString& path, const QStringList& fallback)
{
    if (auto lines = TextFile::readLines(path)) return *lines;
    TextFile::writeLines(path, fallback);
    return fallback;
}

// BMP header fields (little-endian) of a member's first bytes.
qint32 le32(const QByteArray& b, int at)
{
    return qint32(quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
                  quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24);
}

// A drawing file checked before anything is extracted: the member list
// (names, and each member's declared size against the cap of its kind),
// the description parsed and checked, the declared sizes together against
// what the described images can hold.
struct Checked {
    std::optional<std::vector<ZipEntry>> entries;
    PtgFormat::Description desc;
    QString base; // the base name the members carry (PtgFormat::memberBase)
    DocumentStatus status;
};

Checked check(ZipArchive& zip, const QString& archive, const QString& fileBase, bool batch)
{
    Checked c;
    auto damaged = [&](const QString& detail) {
        c.status = DocumentStatus::failure(143, msg(143) + archive, detail);
        return std::move(c);
    };
    c.entries = zip.entries();
    if (!c.entries) {
        c.status = DocumentStatus::failure(150, msg(150), zip.errorString());
        return c;
    }
    const auto& entries = *c.entries;
    QString why;
    const auto members = PtgFormat::memberBase(entries, fileBase, &why);
    if (!members) return damaged(why);
    c.base = *members;
    const QString& base = c.base;
    const QString tmpName = base + QStringLiteral(".tmp");
    const ZipEntry* description = nullptr;
    QSet<QString> bareNames;
    for (const ZipEntry& e : entries) {
        if (e.isDir) continue;
        if (ZipArchive::safeRelativePath(e.name).isEmpty())
            return damaged(QStringLiteral("member name \"%1\"").arg(e.name.left(80)));
        // Two members landing on the same file: which one wins is not ours
        // to guess.
        const QString bare = ZipArchive::bareName(e.name);
        if (bareNames.contains(bare))
            return damaged(QStringLiteral("two members named %1").arg(bare));
        bareNames.insert(bare);
        if (e.size > ZipArchive::kMaxMemberSize)
            return damaged(QStringLiteral("%1 is too large").arg(bare));
        if (bare == tmpName) description = &e;
    }
    if (!description) return damaged(QStringLiteral("no member %1").arg(tmpName));
    if (description->size > PtgFormat::kMaxDescriptionSize)
        return damaged(QStringLiteral("%1 declares %2 bytes, more than a description holds")
                           .arg(tmpName)
                           .arg(description->size));
    const auto text = zip.read(description->name, PtgFormat::kMaxDescriptionSize);
    if (!text) return damaged(zip.errorString());
    const qsizetype lines = TextFile::lineCount(*text);
    if (lines > 3 + 7 * qsizetype(PtgFormat::kMaxImages) + PtgFormat::kMaxBlazonLines)
        return damaged(QStringLiteral("%1 holds %2 lines, more than a description holds")
                           .arg(tmpName)
                           .arg(lines));
    auto desc = PtgFormat::parseDescription(TextFile::decodeLines(*text), &why);
    if (!desc) return damaged(QStringLiteral("%1: %2").arg(tmpName, why));
    if (desc->images.empty() && !batch) return damaged(QStringLiteral("the drawing has no image"));
    if (lines - 3 - 7 * qsizetype(desc->images.size()) > PtgFormat::kMaxBlazonLines)
        return damaged(QStringLiteral("%1: the blazon holds more than %2 lines")
                           .arg(tmpName)
                           .arg(PtgFormat::kMaxBlazonLines));

    // A drawing file holds at most four bitmaps an image and five other
    // members; a few more (added by other tools) are tolerated.
    if (entries.size() > 4 * desc->images.size() + 64)
        return damaged(QStringLiteral("%1 members for %2 images")
                           .arg(entries.size())
                           .arg(desc->images.size()));

    // The cap of each member by its kind.
    std::map<QString, qint64> caps;
    caps[base + QStringLiteral(".fil")] = PtgFormat::kMaxSettingsSize;
    caps[base + QStringLiteral(".fge")] = PtgFormat::kMaxSettingsSize;
    caps[base + QStringLiteral("ap.jpg")] = PtgFormat::kMaxThumbnailSize;
    caps[base + QStringLiteral("ap.bmp")] = PtgFormat::maxBitmapFileSize(desc->width, desc->height);
    const qint64 anySize = PtgFormat::maxBitmapFileSize(kMaxPixels, 1);
    qint64 bound = 2 * PtgFormat::maxBitmapFileSize(desc->width, desc->height) +
                   3 * PtgFormat::kMaxSettingsSize + PtgFormat::kMaxDescriptionSize;
    for (const auto& e : desc->images) {
        const qint64 own = PtgFormat::maxBitmapFileSize(e.width, e.height);
        caps[base + e.name + QStringLiteral("cl.bmp")] = own;
        caps[base + e.name + QStringLiteral("T.bmp")] = own;
        // The source drawing and the colour copy may have kept another size.
        caps[base + e.name + QStringLiteral("sv.bmp")] = anySize;
        caps[base + e.name + QStringLiteral("at.bmp")] = anySize;
        bound += 4 * own;
    }
    qint64 declared = 0;
    for (const ZipEntry& e : entries) {
        if (e.isDir) continue;
        const QString bare = ZipArchive::bareName(e.name);
        if (bare == tmpName) continue;
        const auto cap = caps.find(bare);
        const qint64 limit = cap == caps.end() ? PtgFormat::kMaxOtherMemberSize : cap->second;
        if (e.size > limit)
            return damaged(QStringLiteral("%1 declares %2 bytes, more than its kind holds (%3)")
                               .arg(bare)
                               .arg(e.size)
                               .arg(limit));
        declared += e.size; // at most kMaxEntries members of capped size: no overflow
    }
    if (declared > bound)
        return damaged(QStringLiteral("the members (%1 bytes) are larger than the drawing allows")
                           .arg(declared));
    c.desc = std::move(*desc);
    return c;
}

// The bitmaps the reader loads must be BMP files of their image's size:
// their headers are read and checked before anything is extracted.
QString checkBitmapHeaders(ZipArchive& zip, const std::vector<ZipEntry>& entries,
                           const PtgFormat::Description& desc, const QString& base, bool batch)
{
    std::map<QString, qsizetype> index;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].isDir) index[ZipArchive::bareName(entries[i].name)] = qsizetype(i);
    struct Wanted {
        QString member, what, image;
        int w, h;
    };
    std::vector<Wanted> wanted;
    std::vector<qsizetype> indices;
    for (const auto& e : desc.images) {
        if (batch && !e.visible) continue;
        for (const auto& [suffix, what] :
             {std::pair{QStringLiteral("cl.bmp"), QStringLiteral("colour bitmap")},
              std::pair{QStringLiteral("T.bmp"), QStringLiteral("opacity map")}}) {
            const QString member = base + e.name + suffix;
            const auto it = index.find(member);
            if (it == index.end())
                return QStringLiteral("the %1 of \"%2\" (member %3) is missing")
                    .arg(what, e.name, member);
            wanted.push_back({member, what, e.name, e.width, e.height});
            indices.push_back(it->second);
        }
    }
    const auto heads = zip.heads(indices, 26);
    if (!heads) return zip.errorString();
    for (size_t i = 0; i < wanted.size(); ++i) {
        const QByteArray& h = (*heads)[i];
        const Wanted& w = wanted[i];
        if (h.size() < 26 || !h.startsWith("BM"))
            return QStringLiteral("the %1 of \"%2\" (member %3) is not a BMP file")
                .arg(w.what, w.image, w.member);
        const qint64 width = le32(h, 18), height = std::abs(qint64(le32(h, 22)));
        if (width != w.w || height != w.h)
            return QStringLiteral("the %1 of \"%2\" (member %3) is %4 x %5, not %6 x %7")
                .arg(w.what, w.image, w.member)
                .arg(width)
                .arg(height)
                .arg(w.w)
                .arg(w.h);
    }
    return {};
}

// An archive path that is no regular file, in the user's terms.
QString notAFile(const QString& archive)
{
    const QFileInfo fi(archive);
    if (fi.isDir()) return QStringLiteral("it is a folder, not a drawing file");
    return QStringLiteral("it is not a regular file");
}

PtgReader::Result readDrawing(const QString& archive, const QString& temp, const QString& name,
                              Mode mode, const ZipProgress& progress)
{
    const bool batch = mode == Mode::Batch;
    // Rendering reads the members it needs into memory and writes nothing.
    const bool render = mode == Mode::Render;
    const QString fileName = name.isEmpty() ? archive : name;
    const QString base = Drawing::baseNameOf(fileName);
    auto damaged = [&](const QString& detail) { return failed(143, msg(143) + archive, detail); };

    if (!QFileInfo::exists(archive)) return failed(148, msg(148) + archive, {});
    if (!QFileInfo(archive).isFile()) return damaged(notAFile(archive));
    if (temp.isEmpty() && !render)
        return failed(150, msg(150), QStringLiteral("no temporary folder"));
    if (!ImageNames::isSafeForFiles(base))
        return damaged(QStringLiteral("the base name \"%1\" cannot be a folder name").arg(base));
    const QString folder = render ? QString() : temp + base + QLatin1Char('/');
    if (!render && OpenDrawings::global().usingWorkingFolder(folder))
        return failed(606, msg(606) + QStringLiteral(" : \r\n") + archive, {});

    // Everything is checked before anything is extracted.
    ZipArchive zip(archive);
    Checked checked = check(zip, archive, base, batch);
    if (!checked.status) return {nullptr, checked.status};
    const std::vector<ZipEntry>& entries = *checked.entries;
    const PtgFormat::Description* desc = &checked.desc;
    // The members may carry the name the file was saved under (it was
    // renamed since): they are looked up by that name and extracted under
    // the file's own, so that the working folder and the next save follow
    // the file's current name.
    const QString& members = checked.base;
    const QString tmpName = base + QStringLiteral(".tmp");
    if (const QString why = checkBitmapHeaders(zip, entries, *desc, members, batch); !why.isEmpty())
        return damaged(why);
    auto workingName = [&](const QString& bare) {
        return bare.startsWith(members) ? base + bare.mid(members.size()) : bare;
    };

    // The bitmaps the reader loads stay in memory as they are extracted.
    QSet<QString> loaded;
    for (const auto& e : desc->images)
        if (!batch || e.visible) {
            loaded.insert(members + e.name + QStringLiteral("cl.bmp"));
            loaded.insert(members + e.name + QStringLiteral("T.bmp"));
        }
    const QString filName = base + QStringLiteral(".fil");
    const QString fgeName = base + QStringLiteral(".fge");
    std::vector<ZipExtraction> jobs;
    std::map<QString, size_t> byName; // by working name
    // A member of another tool that would land on the file of one of the
    // drawing's own members is left out.
    QSet<QString> own;
    for (const ZipEntry& e : entries)
        if (!e.isDir && ZipArchive::bareName(e.name).startsWith(members))
            own.insert(workingName(ZipArchive::bareName(e.name)));
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        if (e.isDir) continue;
        ZipExtraction job;
        job.index = qsizetype(i); // entries come in the archive's order
        job.stored = e.name;
        job.size = e.size;
        const QString bare = ZipArchive::bareName(e.name);
        const QString name = workingName(bare);
        if (!bare.startsWith(members) && own.contains(name)) continue;
        if (render) {
            if (!loaded.contains(bare) && name != filName && name != fgeName) continue;
            job.keep = true;
        } else {
            job.file = folder + name;
            job.keep = loaded.contains(bare);
        }
        byName[name] = jobs.size();
        jobs.push_back(std::move(job));
    }
    if (!render && !QDir().mkpath(folder))
        return failed(150, msg(150),
                      QStringLiteral("cannot create the working folder of %1 in the "
                                     "temporary folder")
                          .arg(base));
    // From here on a failure leaves nothing behind: no open drawing uses the
    // folder (checked above), so what was extracted into it goes with it. A
    // drawing read for rendering extracts nothing there.
    struct FolderGuard {
        QString folder;
        bool keep = false;
        ~FolderGuard()
        {
            if (!keep && !folder.isEmpty()) QDir(folder).removeRecursively();
        }
    } guard{folder, render};
    zip.setProgress(progress);
    if (!zip.extractMembers(jobs)) {
        // The user knows the members, not where the working folder is.
        QString why = zip.errorString();
        if (!folder.isEmpty()) why.replace(folder, QString());
        return failed(150, msg(150), QStringLiteral("while extracting: %1").arg(why));
    }
    auto memberBitmap = [&](const QString& member) {
        const auto it = byName.find(member);
        if (it == byName.end()) return QImage();
        QByteArray& data = jobs[it->second].data;
        QImage img = Pictures::decodeBmp(data);
        data = QByteArray(); // decoded: the bytes are no longer needed
        return img;
    };

    auto d = std::make_unique<Drawing>(desc->width, desc->height, desc->kind);
    if (!d->isAllocated()) return failed(2051, msg(2051), {});
    // The drawing as read is where its history starts, not a step of it.
    DrawingChange change(*d, kStepChange, DrawingChange::Record::Silently);
    change->namingCounter = -1;
    d->tempFolder = temp;
    d->filePath = fileName;
    d->documentFile = archive;
    if (!render) {
        d->workingFolder = folder;
        d->textFilePath = folder + tmpName;
    }

    const QString sep(Fields::kSeparator);
    const QStringList noGeneralFilter = {batch ? QStringLiteral("0") + sep + QStringLiteral("0")
                                               : QStringLiteral(" ") + sep + QStringLiteral(" ")};
    if (render) {
        auto memberLines = [&](const QString& member, const QStringList& fallback) {
            const auto it = byName.find(member);
            return it == byName.end() ? fallback : TextFile::decodeLines(jobs[it->second].data);
        };
        change->filterSettings = memberLines(filName, {});
        change->generalFilter = memberLines(fgeName, noGeneralFilter);
    } else {
        change->filterSettings = sideList(folder + filName, {});
        change->generalFilter = sideList(folder + fgeName, noGeneralFilter);
    }
    if (!batch) {
        const auto [number, application] =
            PtgFormat::parseGeneralFilterLine(d->generalFilter().value(0));
        change->generalFilterNumber = number;
        change->generalFilterApplication = application;
        for (const QString& line : d->filterSettings()) {
            if (line.startsWith(QLatin1String("CH")) || line.startsWith(QLatin1String("TE")))
                change->firstLightField = false;
            if (line.startsWith(QLatin1String("FO"))) change->noContour = false;
        }
    }

    // New index of every image of the file (-1: skipped by the batch reader).
    std::vector<int> newIndex(desc->images.size(), -1);
    int kept = 0;
    for (size_t i = 0; i < desc->images.size(); ++i)
        if (!batch || desc->images[i].visible) newIndex[i] = kept++;

    // The bitmaps are decoded on a few threads; each image's members are
    // touched by one thread only, and the results are the same bytes.
    struct Decoded {
        QImage colour;
        QSize mapSize; // empty when the map could not be read
        OpacityMap opacity;
    };
    std::vector<Decoded> decoded(desc->images.size());
    {
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < desc->images.size(); i = next++) {
                if (newIndex[i] < 0) continue;
                const QString& name = desc->images[i].name;
                const QImage colour = memberBitmap(base + name + QStringLiteral("cl.bmp"));
                if (!colour.isNull()) decoded[i].colour = to24(colour);
                const QImage map = memberBitmap(base + name + QStringLiteral("T.bmp"));
                if (map.isNull()) continue;
                decoded[i].mapSize = map.size();
                decoded[i].opacity = PtgFormat::decodeOpacity(map);
            }
        };
        const size_t helpers =
            std::min<size_t>(3, std::max(1u, std::thread::hardware_concurrency()) - 1);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < helpers && t + 1 < desc->images.size(); ++t)
            threads.emplace_back(work);
        work();
        for (std::thread& t : threads)
            t.join();
    }

    int selected = 0;
    change->images.reserve(size_t(kept));
    for (size_t i = 0; i < desc->images.size(); ++i) {
        if (newIndex[i] < 0) continue;
        const PtgFormat::ImageEntry& e = desc->images[i];
        const QString stem = folder + base + e.name;
        ImageLayer im;
        im.colour = std::move(decoded[i].colour);
        if (im.colour.isNull() || im.colour.size() != QSize(e.width, e.height))
            return damaged(QStringLiteral("the colour bitmap of \"%1\" cannot be read as %2 x %3")
                               .arg(e.name)
                               .arg(e.width)
                               .arg(e.height));
        if (decoded[i].mapSize != QSize(e.width, e.height))
            return damaged(QStringLiteral("the opacity map of \"%1\" cannot be read as %2 x %3")
                               .arg(e.name)
                               .arg(e.width)
                               .arg(e.height));
        im.opacity = std::move(decoded[i].opacity);
        im.name = e.name;
        im.origin = e.origin;
        im.setFiles(stem);
        im.x = e.x;
        im.y = e.y;
        im.visible = e.visible;
        const int index = newIndex[i];
        im.links[0] = index;
        for (int s = 1; s < ImageLayer::kSlots; ++s) {
            const int v = e.links[size_t(s)];
            im.links[size_t(s)] = v < 0 ? -1 : newIndex[size_t(v)];
        }
        if (!batch && e.selected) selected = index;
        change->images.push_back(std::move(im));
        ++change->namingCounter;
    }
    if (!d->images().empty()) {
        change->selected = selected;
        for (int i = 0; i <= d->lastIndex(); ++i)
            change->image(i).selected = i == selected;
    }
    if (!batch) change->blazon = desc->blazon;
    change.finish();
    d->markSaved();
    guard.keep = true;
    return {std::move(d), DocumentStatus::success()};
}

} // namespace

PtgReader::Summary PtgReader::describe(const QString& archivePath, const QString& fileName)
{
    const QString base = Drawing::baseNameOf(fileName.isEmpty() ? archivePath : fileName);
    Summary summary;
    if (!QFileInfo::exists(archivePath)) {
        summary.status = DocumentStatus::failure(148, msg(148) + archivePath);
        return summary;
    }
    if (!QFileInfo(archivePath).isFile()) {
        summary.status =
            DocumentStatus::failure(143, msg(143) + archivePath, notAFile(archivePath));
        return summary;
    }
    ZipArchive zip(archivePath);
    Checked checked = check(zip, archivePath, base, false);
    summary.status = checked.status;
    if (summary.status) summary.description = std::move(checked.desc);
    return summary;
}

PtgReader::Result PtgReader::read(const QString& archivePath, const QString& tempFolder,
                                  const QString& fileName, const ZipProgress& progress)
{
    return readDrawing(archivePath, tempFolder, fileName, Mode::Full, progress);
}

PtgReader::Result PtgReader::readForRendering(const QString& archivePath, const QString& fileName)
{
    return readDrawing(archivePath, {}, fileName, Mode::Render, {});
}

PtgReader::Result PtgReader::readVisible(const QString& archivePath, const QString& tempFolder,
                                         const QString& fileName, const ZipProgress& progress)
{
    return readDrawing(archivePath, tempFolder, fileName, Mode::Batch, progress);
}

} // namespace qiro
