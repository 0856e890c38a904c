/*
 * Carries out the per-file batch operations on drawing archives and the helpers they share. clean,
 * extract and preview work on the zip members directly: PtgFormat finds the member base, then the
 * description or full preview is read. Changes go back either through a SafeFile copy committed at
 * the end or through ArchiveBuilder::replaceMembers. shape and filters first pass readForRun,
 * which refuses drawings not sized kWidth x kHeight and reads the whole drawing into a working
 * folder that ReadDrawing deletes when it goes out of scope. Member lookups ignore case and return
 * the name as stored in the archive.
 */
#include "DrawingMacros.h"

#include "PictureExport.h"

#include "LanguageTable.h"
#include "compositing/Compositor.h"
#include "compositing/DisplayOptions.h"
#include "compositing/ImageTransforms.h"
#include "filters/FilterResults.h"
#include "layers/ImageInsertion.h"
#include "libraries/DrawingPreviews.h"
#include "ptg/PtgFormat.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "ArchiveBuilder.h"
#include "Bitmap.h"
#include "Pictures.h"
#include "SafeFile.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace qiro {

namespace {

// The stored name of the member whose bare name is `name` (compared without
// regard to case), or "" when the archive has none.
QString storedName(const std::vector<ZipEntry>& entries, const QString& name)
{
    // Directories are passed over, and the first file whose bare name matches wins. With two
    // members differing only in case, the earlier entry is returned.
    for (const ZipEntry& e : entries)
        if (!e.isDir && ZipArchive::bareName(e.name).compare(name, Qt::CaseInsensitive) == 0)
            return e.name;
    return {};
}

// The full preview of a drawing file, read into memory.
QImage readPreview(ZipArchive& archive, const QString& base, QString* error)
{
    // The read is bounded by DrawingPreviews::kMaxMemberSize; a missing or oversized member gives
    // no bytes, and the archive's error text goes into the message.
    const auto bytes =
        archive.read(base + QStringLiteral("ap.bmp"), DrawingPreviews::kMaxMemberSize);
    if (!bytes) {
        *error = QStringLiteral("no full preview (%1)").arg(archive.errorString());
        return {};
    }
    QImage picture = Pictures::decodeBmp(*bytes);
    // Both failure cases return a null image, which is what callers test; error is written only on
    // failure.
    if (picture.isNull()) *error = QStringLiteral("the full preview cannot be read");
    return picture;
}

// The options a drawing is written with when no window gives them: its own
// general filter, its filter results.
DisplayOptions ownOptions(const Drawing& d)
{
    DisplayOptions options;
    // A negative general filter number means no general filter, so the flag follows the sign while
    // the number is copied as it is.
    options.generalFilterOn = d.generalFilterNumber() >= 0;
    options.generalFilterNumber = d.generalFilterNumber();
    options.generalFilterApplication = d.generalFilterApplication();
    options.filters3D = true;
    return options;
}

// A drawing read whole for a run, its working files removed afterwards.
struct ReadDrawing {
    // Holding the drawing here means every early return in shape and filters still reaches the
    // destructor, which deletes the working folder the reader filled.
    std::unique_ptr<Drawing> drawing;
    ~ReadDrawing()
    {
        // An empty working folder is not removed, since QDir on an empty path names the current
        // directory.
        if (drawing && !drawing->workingFolder.isEmpty())
            QDir(drawing->workingFolder).removeRecursively();
    }
};

// The size test of the shape and filter runs, then the full reading.
// Returns false with the outcome set when the file is not processed.
bool readForRun(const QString& path, const QString& tempFolder, ReadDrawing& read,
                MacroOutcome& outcome)
{
    // describe reads only the description, so a drawing of the wrong size is skipped before the
    // full read unpacks anything into tempFolder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const PtgReader::Summary summary = PtgReader::describe(absolute);
    if (!summary.description) {
        outcome = MacroOutcome::failed(summary.status.text);
        return false;
    }
    const auto& d = *summary.description;
    // The skipped outcome carries the drawing's own size so the report can show it.
    if (d.width != DrawingMacros::kWidth || d.height != DrawingMacros::kHeight) {
        outcome = MacroOutcome::skipped(QSize(d.width, d.height));
        return false;
    }
    // The reader unpacks under tempFolder, which may not exist yet.
    QDir().mkpath(tempFolder);
    PtgReader::Result r = PtgReader::read(absolute, tempFolder);
    if (!r.drawing) {
        outcome = MacroOutcome::failed(r.status.text);
        return false;
    }
    // read takes the drawing only on success, so the destructor has a working folder to remove
    // only after a full read.
    read.drawing = std::move(r.drawing);
    return true;
}

} // namespace

// Only readable regular files matching *.ptg are listed, each as an absolute path, sorted by name
// without regard to case.
QStringList DrawingMacros::drawingsIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString& name :
         dir.entryList({QStringLiteral("*.ptg")}, QDir::Files | QDir::Readable,
                       QDir::Name | QDir::IgnoreCase))
        files << dir.absoluteFilePath(name);
    return files;
}

bool DrawingMacros::hasRunSize(const QString& path)
{
    // An unreadable description counts as the right size, so the run goes ahead and reports the
    // read failure for that file.
    const PtgReader::Summary summary = PtgReader::describe(QFileInfo(path).absoluteFilePath());
    return !summary.description ||
           (summary.description->width == kWidth && summary.description->height == kHeight);
}

QSize DrawingMacros::thumbnailSize(int width, int height)
{
    // Degenerate sizes give a 1 x 1 thumbnail rather than a division by zero.
    if (width < 1 || height < 1) return {1, 1};
    // Width is fixed at 140 first. An 840 x 1080 preview gives h = 1080 * 140 / 840 = 180, not
    // above 180, so 140 x 180. A 600 x 1000 preview gives h = 233, so h becomes 180 and w = 600 *
    // 180 / 1000 = 108.
    qint64 w = 140, h = qint64(height) * 140 / width;
    if (h > 180) {
        h = 180;
        w = qint64(width) * 180 / height;
    }
    // The floor of 1 covers very thin previews: 10000 x 1 gives h = 0, raised to 1.
    return {int(qMax<qint64>(1, w)), int(qMax<qint64>(1, h))};
}

QImage DrawingMacros::shapeCanvas(const QImage& bitmap)
{
    // The canvas always has the run size; parts of the source beyond it are cut off.
    QImage canvas = newBitmap(kWidth, kHeight);
    // The source is converted to three bytes per pixel, the layout the row copy below uses with
    // its 3 * w bytes.
    const QImage source = bitmap.convertToFormat(QImage::Format_BGR888);
    // Only the overlap is copied, so a smaller source leaves the rest of the canvas as newBitmap
    // made it.
    const int w = qMin(kWidth, source.width()), h = qMin(kHeight, source.height());
    for (int y = 0; y < h; ++y)
        std::memcpy(canvas.scanLine(y), source.constScanLine(y), size_t(3 * w));
    return canvas;
}

std::optional<DrawingMacros::Cleaned> DrawingMacros::cleanDescription(const QStringList& lines,
                                                                      QString* error)
{
    // Parsing validates the whole description and gives the visible and selected flags and links
    // the rewrite needs.
    const auto parsed = PtgFormat::parseDescription(lines, error);
    if (!parsed) return std::nullopt;
    const auto& images = parsed->images;
    const int n = int(images.size());
    Cleaned out;
    // New index of each image, -1 for a dropped one; image 0 always stays.
    std::vector<int> renumbered(size_t(n), -1);
    // kept counts surviving images, and each image's position among them is its new index. With
    // images 0 visible, 1 hidden and 2 visible, renumbered is [0, -1, 1] and kept is 2.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (i == 0 || images[size_t(i)].visible)
            renumbered[size_t(i)] = kept++;
        else
            out.droppedNames << images[size_t(i)].name;
    }
    // With nothing dropped the lines come back unchanged, so clean writes nothing.
    if (out.droppedNames.isEmpty()) {
        out.lines = lines;
        return out;
    }
    // Each image occupies seven lines after the three header lines; block(i, l) is line l of image
    // i, and value() gives an empty string past the end.
    auto block = [&](int i, int line) { return lines.value(3 + 7 * i + line); };
    // Selection is checked on kept images only, so a selection held only by a dropped image is
    // caught.
    bool anySelected = false;
    for (int i = 0; i < n; ++i)
        if (renumbered[size_t(i)] >= 0 && images[size_t(i)].selected) anySelected = true;

    out.lines << QString::number(kept - 1) << lines.value(1) << lines.value(2);
    for (int i = 0; i < n; ++i) {
        if (renumbered[size_t(i)] < 0) continue;
        const PtgFormat::ImageEntry& im = images[size_t(i)];
        for (int l = 0; l < 5; ++l)
            out.lines << block(i, l);
        // A dropped selected image leaves image 0 selected, as the reader
        // would choose.
        out.lines << (i == 0 && !anySelected ? QStringLiteral("1") : block(i, 5));
        QString last = im.visible ? QStringLiteral("1") : QStringLiteral("0");
        for (size_t s = 0; s < im.links.size(); ++s) {
            const int v = im.links[s];
            int to = -1;
            if (s == 0)
                to = renumbered[size_t(i)];
            else if (v >= 0 && v < n)
                to = renumbered[size_t(v)];
            last += QLatin1Char(',') + QString::number(to);
        }
        out.lines << last;
    }
    // Whatever follows the image blocks is kept as it was.
    out.lines << lines.mid(3 + 7 * n);
    return out;
}

// Works on the archive without reading the drawing. The hidden images are found from the base +
// ".tmp" description member, and their picture members are collected. Both the removals and the
// new description then go into a temporary copy. Nothing is written when no image is hidden.
MacroOutcome DrawingMacros::clean(const QString& path)
{
    ZipArchive archive(path);
    const auto entries = archive.entries();
    if (!entries) return MacroOutcome::failed(archive.errorString());
    QString why;
    const auto stored = PtgFormat::memberBase(*entries, Drawing::baseNameOf(path), &why);
    if (!stored) return MacroOutcome::failed(why);
    const QString& base = *stored;
    // The description member is looked up without regard to case, and its stored spelling is used
    // when it is written back.
    const QString tmpMember = storedName(*entries, base + QStringLiteral(".tmp"));
    if (tmpMember.isEmpty()) return MacroOutcome::failed(QStringLiteral("no description member"));
    // The read is capped at PtgFormat::kMaxDescriptionSize.
    const auto bytes = archive.read(tmpMember, PtgFormat::kMaxDescriptionSize);
    if (!bytes) return MacroOutcome::failed(archive.errorString());
    QString error;
    const auto cleaned = cleanDescription(TextFile::decodeLines(*bytes), &error);
    if (!cleaned) return MacroOutcome::failed(error);
    if (cleaned->droppedNames.isEmpty()) return MacroOutcome::processed();

    QStringList removed;
    // Each dropped image may own up to four picture members; any absent from the archive are not
    // in the removal list.
    for (const QString& name : cleaned->droppedNames)
        for (const char* suffix : {"at.bmp", "cl.bmp", "sv.bmp", "T.bmp"}) {
            const QString stored = storedName(*entries, base + name + QLatin1String(suffix));
            if (!stored.isEmpty()) removed << stored;
        }
    // The removals and the new description go into a copy that replaces the
    // drawing only once all of them succeeded.
    SafeFile out(path);
    if (!out.open()) return MacroOutcome::failed(out.errorString());
    // QFile::copy does not overwrite, so any leftover temporary file is deleted first.
    QFile::remove(out.temporaryPath());
    if (!QFile::copy(path, out.temporaryPath()))
        return MacroOutcome::failed(QStringLiteral("cannot copy %1").arg(path));
    // The member removals act on the copy at the temporary path, not on the drawing itself.
    ZipArchive copy(out.temporaryPath());
    for (const QString& stored : removed)
        if (!copy.remove(stored)) return MacroOutcome::failed(copy.errorString());
    // The joined lines are encoded with TextCodec and replace the description member in the copy.
    const QByteArray text = TextCodec::encode(TextFile::joinLines(cleaned->lines));
    if (!ArchiveBuilder::replaceMembers(out.temporaryPath(), {{tmpMember, text}}, &error))
        return MacroOutcome::failed(error);
    if (!out.commit()) return MacroOutcome::failed(out.errorString());
    return MacroOutcome::processed();
}

MacroOutcome DrawingMacros::extract(const QString& path, const QString& destination,
                                    const ExportSettings& settings)
{
    // The output name uses the base name from the path, while member lookups use the stored base
    // from the archive, which may differ in case.
    const QString base = Drawing::baseNameOf(path);
    QString error;
    const auto stored = PtgFormat::memberBaseOf(path, &error);
    if (!stored) return MacroOutcome::failed(error);
    ZipArchive archive(path);
    const QImage preview = readPreview(archive, *stored, &error);
    if (preview.isNull()) return MacroOutcome::failed(error);
    // extractedSize applies the remembered percentage only when the export window's output
    // differed from its current size; outputBitmap returns a null image when that size is beyond
    // its limits.
    const QImage picture =
        PictureExport::outputBitmap(preview, settings.extractedSize(preview.size()));
    if (picture.isNull())
        return MacroOutcome::failed(QStringLiteral("the size is beyond the caps"));
    const QString target =
        QDir(destination)
            .filePath(base + QStringLiteral("ap") + ExportSettings::extension(settings.format));
    const DocumentStatus written =
        PictureExport::write(picture, target, settings.format, settings.quality);
    return written ? MacroOutcome::processed() : MacroOutcome::failed(written.detail);
}

MacroOutcome DrawingMacros::preview(const QString& path)
{
    // The thumbnail is rebuilt from the full preview and written straight into the drawing archive
    // by replaceMembers.
    ZipArchive archive(path);
    const auto entries = archive.entries();
    if (!entries) return MacroOutcome::failed(archive.errorString());
    QString error;
    const auto stored = PtgFormat::memberBase(*entries, Drawing::baseNameOf(path), &error);
    if (!stored) return MacroOutcome::failed(error);
    const QString& base = *stored;
    const QImage preview = readPreview(archive, base, &error);
    if (preview.isNull()) return MacroOutcome::failed(error);
    const QSize size = thumbnailSize(preview.width(), preview.height());
    const QImage thumb = ImageTransforms::stretched(preview, size.width(), size.height());
    // Encoding uses quality 75; an empty result means encoding failed.
    const QByteArray jpeg = Pictures::encodeJpeg(thumb, 75);
    if (jpeg.isEmpty()) return MacroOutcome::failed(QStringLiteral("cannot encode the thumbnail"));
    // An existing thumbnail member keeps its stored spelling; otherwise a new member is named from
    // the base.
    QString member = storedName(*entries, base + QStringLiteral("ap.jpg"));
    if (member.isEmpty()) member = base + QStringLiteral("ap.jpg");
    if (!ArchiveBuilder::replaceMembers(path, {{member, jpeg}}, &error))
        return MacroOutcome::failed(error);
    return MacroOutcome::processed();
}

MacroOutcome DrawingMacros::shape(const QString& path, const QImage& shape, const QString& name,
                                  const QString& programFolder, const QString& tempFolder)
{
    // The whole drawing is read, and ImageInsertion in shield mode puts the shape in place of
    // image 0. The filter results are then recomputed and the drawing is written with its own
    // options.
    if (shape.isNull()) return MacroOutcome::failed(QStringLiteral("no shape recorded"));
    ReadDrawing read;
    MacroOutcome outcome;
    if (!readForRun(path, tempFolder, read, outcome)) return outcome;
    Drawing& d = *read.drawing;
    // The selection is saved before the insertion changes it, and restored after.
    const int selected = d.selected();
    if (ImageInsertion::add(d, shape, name, QStringLiteral("in"),
                            ImageInsertion::Variant::WorkingFolder,
                            ImageInsertion::Mode::Shield) < 0)
        return MacroOutcome::failed(QStringLiteral("the shape cannot replace image 0"));
    // The insertion selects image 0; the drawing keeps its own selection.
    d.select(selected);
    // Filter results are recomputed after image 0 is replaced and before writing, so the written
    // results match the new image.
    FilterResults::recompute(d, programFolder, true);
    const DocumentStatus written = PtgWriter::write(d, ownOptions(d), false);
    if (!written) return MacroOutcome::failed(written.text);
    return MacroOutcome::processed();
}

MacroOutcome DrawingMacros::filters(const QString& path, const QStringList& settings,
                                    const QString& programFolder, const QString& tempFolder)
{
    // The settings size is checked before the drawing is read. The filters are then resolved
    // against the program folder's sources, computed on the unfiltered drawing and stored with the
    // requested lines. Last, the full preview, display and side members are refreshed; the drawing
    // is not rewritten whole.
    const FilterSettings wanted = FilterSettings::parse(settings);
    // The drawing keeps every line asked for, files this installation lacks
    // included, as the filters window does.
    const QStringList lines = wanted.lines();
    // Settings the drawing file cannot hold are refused before any filter is
    // computed: thousands of lines would otherwise cost seconds for each
    // drawing, only to be refused when it is written.
    {
        QByteArray bytes;
        QString why;
        // why is set either by a failed encoding or by a size over kMaxSettingsSize; either way
        // the run fails before the drawing is read.
        if (TextFile::encodeLines(path, lines, bytes, &why) &&
            bytes.size() > PtgFormat::kMaxSettingsSize)
            why =
                QStringLiteral("%1.fil would take %2 bytes, more than the %3 a drawing file holds")
                    .arg(Drawing::baseNameOf(path))
                    .arg(bytes.size())
                    .arg(PtgFormat::kMaxSettingsSize);
        if (!why.isEmpty())
            return MacroOutcome::failed(msg(3320).arg(path) + QStringLiteral(" (") + why +
                                        QLatin1Char(')'));
    }
    ReadDrawing read;
    MacroOutcome outcome;
    if (!readForRun(path, tempFolder, read, outcome)) return outcome;
    Drawing& d = *read.drawing;
    const FilterSources sources(programFolder);
    const bool shield = d.isShield();
    // Resolution depends on whether the drawing is a shield and on a code the sources derive from
    // the wanted settings.
    const FilterSettings resolved =
        FilterResults::resolve(wanted, sources, shield, sources.codeForSettings(wanted));
    FilterResults computer;
    const FilterResults::Computed computed =
        computer.compute(FilterResults::unfiltered(d), resolved, sources, shield);
    FilterResults::store(d, computed, resolved, false, &lines);
    const DisplayOptions options = ownOptions(d);
    // The full preview is recomposed from the new results with the drawing's own general filter,
    // and display receives a separate copy of it before the side members are written.
    Compositor().composeFullPreview(d, options, options.generalFilterOn, true);
    d.display = d.fullPreview.copy();
    const DocumentStatus written = PtgWriter::refreshSideMembers(d, options);
    // A non-empty detail is appended in parentheses to the status text.
    if (!written)
        return MacroOutcome::failed(written.detail.isEmpty()
                                        ? written.text
                                        : written.text + QStringLiteral(" (") + written.detail +
                                              QLatin1Char(')'));
    return MacroOutcome::processed();
}

} // namespace qiro
