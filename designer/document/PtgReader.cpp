#include "PtgReader.h"

#include "Fields.h"
#include "ImageNames.h"
#include "LanguageTable.h"
#include "OpenDrawings.h"
#include "Pictures.h"
#include "PtgFormat.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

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

// One member to extract: its index and stored name, the file it becomes, and
// (for the bitmaps the reader loads) its bytes kept in memory.
struct Extraction {
    zip_uint64_t index = 0;
    QString stored;
    QString file;
    qint64 declared = 0;
    bool keep = false;
    QByteArray data;
    bool ok = false;
    QString error;
};

struct ZipDiscard {
    void operator()(zip_t* za) const { zip_discard(za); }
};

// Reads the member whole. It must hold exactly the bytes it declares (the
// caller bounded the declared sizes) and pass libzip's CRC check, which
// runs when the end is read.
bool readMember(zip_t* za, Extraction& job, QByteArray& out)
{
    const char* name = zip_get_name(za, job.index, ZIP_FL_ENC_GUESS);
    if (!name || QString::fromUtf8(name) != job.stored) {
        job.error = QStringLiteral("the member list changed while reading");
        return false;
    }
    zip_file_t* zf = zip_fopen_index(za, job.index, 0);
    if (!zf) {
        job.error = QString::fromUtf8(zip_strerror(za));
        return false;
    }
    out.resize(qsizetype(job.declared));
    qint64 done = 0;
    bool ok = true;
    while (ok && done < job.declared) {
        const zip_int64_t n = zip_fread(
            zf, out.data() + done, zip_uint64_t(std::min<qint64>(job.declared - done, 1 << 20)));
        if (n <= 0)
            ok = false;
        else
            done += n;
    }
    char extra;
    if (ok && zip_fread(zf, &extra, 1) != 0) ok = false; // more data, or a bad CRC
    if (!ok)
        job.error = QStringLiteral("%1: %2").arg(
            job.stored, done < job.declared ? QStringLiteral("less data than declared")
                                            : QString::fromUtf8(zip_file_strerror(zf)));
    zip_fclose(zf);
    return ok;
}

// Extracts every member on worker threads, each with its own archive handle.
// Progress events are sent from the calling thread only, as members finish.
bool extractMembers(const QString& archive, std::vector<Extraction>& jobs,
                    const ZipProgress& progress, QString& error)
{
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<size_t> finished;
    auto worker = [&] {
        int code = 0;
        std::unique_ptr<zip_t, ZipDiscard> za(
            zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code));
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Extraction& job = jobs[i];
            try {
                QByteArray data;
                if (!za) {
                    job.error = QStringLiteral("cannot open %1").arg(archive);
                } else if (readMember(za.get(), job, data)) {
                    QFile f(job.file);
                    job.ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                             f.write(data) == data.size() && f.flush();
                    if (!job.ok) job.error = QStringLiteral("cannot write %1").arg(job.file);
                    if (job.ok && job.keep) job.data = std::move(data);
                }
            } catch (const std::exception& e) {
                job.ok = false;
                job.error = QString::fromUtf8(e.what());
            }
            {
                std::lock_guard lock(mutex);
                finished.push_back(i);
            }
            changed.notify_one();
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    try {
        for (unsigned t = 0; t < count; ++t)
            threads.emplace_back(worker);
    } catch (...) {
        // Fewer threads; with none the calling thread extracts alone below.
    }
    if (progress.onTotal) {
        qint64 total = 0;
        for (const Extraction& job : jobs)
            total += job.declared;
        progress.onTotal(total);
    }
    if (threads.empty()) worker();
    size_t reported = 0;
    while (reported < jobs.size()) {
        std::vector<size_t> done;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return finished.size() > reported; });
            done.assign(finished.begin() + qsizetype(reported), finished.end());
        }
        for (size_t i : done)
            if (progress.onBytes) progress.onBytes(jobs[i].declared);
        reported += done.size();
    }
    for (std::thread& t : threads)
        t.join();
    if (progress.onEnd) progress.onEnd();
    for (const Extraction& job : jobs)
        if (!job.ok) {
            error = job.error;
            return false;
        }
    return true;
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
    const auto desc =
        PtgFormat::parseDescription(TextFile::splitLines(TextCodec::decode(*text)), &why);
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
    std::vector<Extraction> jobs;
    std::map<QString, size_t> byName;
    for (size_t i = 0; i < entries->size(); ++i) {
        const ZipEntry& e = (*entries)[i];
        if (e.isDir) continue;
        Extraction job;
        job.index = zip_uint64_t(i); // entries come in the archive's order
        job.stored = e.name;
        const QString bare = ZipArchive::bareName(e.name);
        job.file = folder + bare;
        job.declared = e.size;
        job.keep = loaded.contains(bare);
        byName[bare] = jobs.size();
        jobs.push_back(std::move(job));
    }
    if (!QDir().mkpath(folder))
        return failed(150, msg(150), QStringLiteral("cannot create %1").arg(folder));
    QString extractError;
    if (!extractMembers(archive, jobs, progress, extractError))
        return failed(150, msg(150), extractError);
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
    d->namingCounter = -1;
    d->tempFolder = temp;
    d->filePath = fileName;
    d->documentFile = archive;
    d->workingFolder = folder;
    d->textFilePath = folder + tmpName;

    const QString sep(Fields::kSeparator);
    d->filterSettings = sideList(folder + base + QStringLiteral(".fil"), {});
    d->generalFilter = sideList(folder + base + QStringLiteral(".fge"),
                                {batch ? QStringLiteral("0") + sep + QStringLiteral("0")
                                       : QStringLiteral(" ") + sep + QStringLiteral(" ")});
    if (!batch) {
        const auto [number, application] =
            PtgFormat::parseGeneralFilterLine(d->generalFilter.value(0));
        d->generalFilterNumber = number;
        d->generalFilterApplication = application;
        for (const QString& line : d->filterSettings) {
            if (line.startsWith(QLatin1String("CH")) || line.startsWith(QLatin1String("TE")))
                d->firstLightField = false;
            if (line.startsWith(QLatin1String("FO"))) d->noContour = false;
        }
    }

    // New index of every image of the file (-1: skipped by the batch reader).
    std::vector<int> newIndex(desc->images.size(), -1);
    int kept = 0;
    for (size_t i = 0; i < desc->images.size(); ++i)
        if (!batch || desc->images[i].visible) newIndex[i] = kept++;

    int selected = 0;
    d->images.reserve(size_t(kept));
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
        im.colourFile = stem + QStringLiteral("cl.bmp");
        im.svFile = stem + QStringLiteral("sv.bmp");
        im.atFile = stem + QStringLiteral("at.bmp");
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
        d->images.push_back(std::move(im));
        ++d->namingCounter;
    }
    if (!d->images.empty()) {
        d->selected = selected;
        for (int i = 0; i <= d->lastIndex(); ++i)
            d->image(i).selected = i == selected;
    }
    if (!batch) d->blazon = desc->blazon;
    d->modified = false;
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
