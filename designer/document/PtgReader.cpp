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

#include <map>

namespace qiro {

namespace {

enum class Mode { Full, Batch };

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

PtgReader::Result readDrawing(const QString& archive, const QString& temp, const QString& name,
                              Mode mode, const ZipProgress& progress)
{
    const bool batch = mode == Mode::Batch;
    const QString fileName = name.isEmpty() ? archive : name;
    const QString base = Drawing::baseNameOf(fileName);
    auto damaged = [&](const QString& detail) { return failed(143, msg(143) + archive, detail); };

    if (!QFileInfo(archive).isFile()) return failed(148, msg(148) + archive, {});
    if (temp.isEmpty()) return failed(150, msg(150), QStringLiteral("no temporary folder"));
    if (!ImageNames::isSafeForFiles(base))
        return damaged(QStringLiteral("the base name \"%1\" cannot be a folder name").arg(base));
    const QString folder = temp + base + QLatin1Char('/');
    if (OpenDrawings::global().usingWorkingFolder(folder))
        return failed(606, msg(606) + QStringLiteral(" : \r\n") + archive, folder);

    // The description first, read into memory and checked, before anything
    // is extracted.
    ZipArchive zip(archive);
    const auto entries = zip.entries();
    if (!entries) return failed(150, msg(150), zip.errorString());
    const QString tmpName = base + QStringLiteral(".tmp");
    qint64 declared = 0;
    const ZipEntry* description = nullptr;
    QSet<QString> bareNames;
    for (const ZipEntry& e : *entries) {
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
        declared += e.size; // at most kMaxEntries members of capped size: no overflow
        if (bare == tmpName) description = &e;
    }
    if (!description) return damaged(QStringLiteral("no member %1").arg(tmpName));
    if (description->size > TextFile::kMaxSize)
        return damaged(QStringLiteral("%1 is too large").arg(tmpName));
    const auto text = zip.read(description->name);
    if (!text) return damaged(zip.errorString());
    QString why;
    const auto desc = PtgFormat::parseDescription(TextFile::decodeLines(*text), &why);
    if (!desc) return damaged(why);
    if (desc->images.empty() && !batch) return damaged(QStringLiteral("the drawing has no image"));

    qint64 bound = 2 * PtgFormat::bmpFileSize(desc->width, desc->height) + 3 * TextFile::kMaxSize;
    for (const auto& e : desc->images)
        bound += 4 * PtgFormat::bmpFileSize(e.width, e.height);
    if (declared > bound)
        return damaged(QStringLiteral("the members (%1 bytes) are larger than the drawing allows")
                           .arg(declared));

    // The bitmaps the reader loads stay in memory as they are extracted.
    QSet<QString> loaded;
    for (const auto& e : desc->images)
        if (!batch || e.visible) {
            loaded.insert(base + e.name + QStringLiteral("cl.bmp"));
            loaded.insert(base + e.name + QStringLiteral("T.bmp"));
        }
    // A drawing file holds at most four bitmaps an image and five other
    // members; a few more (added by other tools) are tolerated.
    if (entries->size() > 4 * desc->images.size() + 64)
        return damaged(QStringLiteral("%1 members for %2 images")
                           .arg(entries->size())
                           .arg(desc->images.size()));
    std::vector<ZipExtraction> jobs;
    std::map<QString, size_t> byName;
    for (size_t i = 0; i < entries->size(); ++i) {
        const ZipEntry& e = (*entries)[i];
        if (e.isDir) continue;
        ZipExtraction job;
        job.index = qsizetype(i); // entries come in the archive's order
        job.stored = e.name;
        job.size = e.size;
        const QString bare = ZipArchive::bareName(e.name);
        job.file = folder + bare;
        job.keep = loaded.contains(bare);
        byName[bare] = jobs.size();
        jobs.push_back(std::move(job));
    }
    if (!QDir().mkpath(folder))
        return failed(150, msg(150), QStringLiteral("cannot create %1").arg(folder));
    zip.setProgress(progress);
    if (!zip.extractMembers(jobs)) return failed(150, msg(150), zip.errorString());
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
    d->workingFolder = folder;
    d->textFilePath = folder + tmpName;

    const QString sep(Fields::kSeparator);
    change->filterSettings = sideList(folder + base + QStringLiteral(".fil"), {});
    change->generalFilter = sideList(folder + base + QStringLiteral(".fge"),
                                     {batch ? QStringLiteral("0") + sep + QStringLiteral("0")
                                            : QStringLiteral(" ") + sep + QStringLiteral(" ")});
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

    int selected = 0;
    change->images.reserve(size_t(kept));
    for (size_t i = 0; i < desc->images.size(); ++i) {
        if (newIndex[i] < 0) continue;
        const PtgFormat::ImageEntry& e = desc->images[i];
        const QString stem = folder + base + e.name;
        Insv im;
        im.colour = memberBitmap(base + e.name + QStringLiteral("cl.bmp"));
        if (im.colour.isNull() || im.colour.size() != QSize(e.width, e.height))
            return damaged(QStringLiteral("the colour bitmap of \"%1\" is missing or not %2 x %3")
                               .arg(e.name)
                               .arg(e.width)
                               .arg(e.height));
        const QImage map = memberBitmap(base + e.name + QStringLiteral("T.bmp"));
        if (map.isNull() || map.size() != QSize(e.width, e.height))
            return damaged(QStringLiteral("the opacity map of \"%1\" is missing or not %2 x %3")
                               .arg(e.name)
                               .arg(e.width)
                               .arg(e.height));
        im.colour = to24(im.colour);
        im.opacity = PtgFormat::decodeOpacity(map);
        im.name = e.name;
        im.origin = e.origin;
        im.setFiles(stem);
        im.x = e.x;
        im.y = e.y;
        im.visible = e.visible;
        const int index = newIndex[i];
        im.links[0] = index;
        for (int s = 1; s < Insv::kSlots; ++s) {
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
    return {std::move(d), DocumentStatus::success()};
}

} // namespace

PtgReader::Result PtgReader::read(const QString& archivePath, const QString& tempFolder,
                                  const QString& fileName, const ZipProgress& progress)
{
    return readDrawing(archivePath, tempFolder, fileName, Mode::Full, progress);
}

PtgReader::Result PtgReader::readVisible(const QString& archivePath, const QString& tempFolder,
                                         const QString& fileName, const ZipProgress& progress)
{
    return readDrawing(archivePath, tempFolder, fileName, Mode::Batch, progress);
}

} // namespace qiro
