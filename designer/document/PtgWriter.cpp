#include "PtgWriter.h"

#include "ArchiveBuilder.h"
#include "BmpCodec.h"
#include "DrawingChange.h"
#include "ImageNames.h"
#include "LanguageTable.h"
#include "OpenDrawings.h"
#include "Pictures.h"
#include "PtgFormat.h"
#include "SafeFile.h"
#include "TextFile.h"
#include "WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace qiro {

namespace {

// A member's copy in the working folder (the archive holds the user's work).
bool writeFile(const QString& path, const QByteArray& bytes)
{
    return SafeFile::write(path, bytes, nullptr, SafeFile::Sync::No, SafeFile::Links::Replace);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
                               QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The bytes of the source drawing or the colour copy of an image for the
// member at dest. A file already at dest as a plain 24-bit BMP is taken as
// it is; otherwise the recorded file is loaded and written to dest as a
// 24-bit BMP. A recorded file that cannot be read is replaced by the colour
// bitmap, so that the member exists and the drawing stays readable.
bool sideBitmap(const ImageLayer& im, const QString& recorded, const QString& dest,
                QByteArray& bytes)
{
    if (samePath(recorded, dest)) {
        bytes = readFile(dest);
        if (BmpCodec::isPlain24(bytes)) return true;
    }
    QImage img = recorded.isEmpty() ? QImage() : Pictures::load(recorded);
    if (img.isNull()) img = im.colour;
    bytes = Pictures::encodeBmp(to24(img));
    return !bytes.isEmpty() && writeFile(dest, bytes);
}

// Why the text members of d, written with the options, would make a file
// the reader refuses (message 3320 with the file and the reason); success
// when they are readable. Checked before anything is written: the old file
// stays as it was.
DocumentStatus readable(const Drawing& d, const DisplayOptions& options, const QString& file)
{
    QByteArray settings, general, description;
    QString why;
    if (!TextFile::encodeLines(file, d.filterSettings(), settings, &why) ||
        !TextFile::encodeLines(file, {PtgFormat::generalFilterLine(options)}, general, &why) ||
        !TextFile::encodeLines(file, PtgFormat::describe(d), description, &why))
        return DocumentStatus::failure(3320, msg(3320).arg(file), why);
    why =
        PtgFormat::refusalOfTextMembers(Drawing::baseNameOf(file), settings, general, description);
    if (!why.isEmpty()) return DocumentStatus::failure(3320, msg(3320).arg(file), why);
    return DocumentStatus::success();
}

} // namespace

QString PtgWriter::target(const Drawing& d)
{
    const QString& path = d.documentFile.isEmpty() ? d.filePath : d.documentFile;
    return path.isEmpty() ? QString() : PtgFormat::fileFor(path);
}

DocumentStatus PtgWriter::write(Drawing& d, const DisplayOptions& options, bool relocate,
                                const ZipProgress& progress, Compositor* compositor)
{
    const QString file = target(d);
    auto saveFailure = [&](const QString& detail) {
        return DocumentStatus::failure(237, msg(237) + file, detail);
    };
    if (file.isEmpty() || QFileInfo(file).isRelative())
        return saveFailure(QStringLiteral("the drawing has no file in a folder yet"));
    if (d.tempFolder.isEmpty()) return saveFailure(QStringLiteral("no temporary folder"));

    QSet<QString> names;
    for (const ImageLayer& im : d.images()) {
        if (names.contains(im.name)) return DocumentStatus::failure(196, msg(196), im.name);
        names.insert(im.name);
        if (!ImageNames::isSafeForFiles(im.name))
            return DocumentStatus::failure(2050, ImageNames::refusal(im.name));
    }
    const QString base = Drawing::baseNameOf(file);
    if (!ImageNames::isSafeForFiles(base))
        return DocumentStatus::failure(2050, ImageNames::refusal(base));
    const QString folder = d.tempFolder + base + QLatin1Char('/');
    if (OpenDrawings::global().usingWorkingFolder(folder, &d))
        return DocumentStatus::failure(605, msg(605), folder);
    if (const DocumentStatus r = readable(d, options, file); !r) return r;
    if (!QDir().mkpath(folder))
        return saveFailure(QStringLiteral("cannot create the folder %1").arg(folder));

    // Writing is not a step: the general filter line and the relocated file
    // paths follow from the state that is saved.
    DrawingChange change(d, kStepChange, DrawingChange::Record::Silently);
    change->generalFilter = QStringList{PtgFormat::generalFilterLine(options)};
    ArchiveBuilder archive;
    archive.reuseFrom(file);
    QByteArray bytes;
    auto member = [&](const QString& suffix) { return base + suffix; };
    // A text member is written into the working folder by the text-file
    // rules; the archive gets exactly the bytes of the file.
    auto addText = [&](const QString& suffix, const QStringList& lines) {
        if (!TextFile::writeLines(folder + member(suffix), lines, &bytes)) return false;
        archive.add(member(suffix), bytes);
        return true;
    };
    auto addBytes = [&](const QString& name, const QByteArray& data) {
        if (data.isEmpty() || !writeFile(folder + name, data)) return false;
        archive.add(name, data);
        return true;
    };

    if (!addText(QStringLiteral(".fil"), d.filterSettings()) ||
        !addText(QStringLiteral(".fge"), d.generalFilter()) ||
        !addText(QStringLiteral(".tmp"), PtgFormat::describe(d)))
        return saveFailure(QStringLiteral("cannot write the text members in %1").arg(folder));

    for (int i = 0; i <= d.lastIndex(); ++i) {
        ImageLayer& im = change->image(i);
        const QString stem = base + im.name;
        const QString cl = stem + QStringLiteral("cl.bmp");
        if (!addBytes(cl, Pictures::encodeBmp(im.colour)))
            return saveFailure(QStringLiteral("cannot write %1").arg(folder + cl));
        if (relocate) im.colourFile = folder + cl;
        if (i >= 1) {
            for (QString* recorded : {&im.svFile, &im.atFile}) {
                const QString name = stem + (recorded == &im.svFile ? QStringLiteral("sv.bmp")
                                                                    : QStringLiteral("at.bmp"));
                if (!sideBitmap(im, *recorded, folder + name, bytes))
                    return saveFailure(QStringLiteral("cannot write %1").arg(folder + name));
                archive.add(name, bytes);
                if (relocate) *recorded = folder + name;
            }
        }
        const QString t = stem + QStringLiteral("T.bmp");
        if (!addBytes(t, PtgFormat::encodeOpacity(im.opacity)))
            return saveFailure(QStringLiteral("cannot write %1").arg(folder + t));
    }

    Compositor own;
    Compositor& c = compositor ? *compositor : own;
    c.composeFullPreview(d, options, options.generalFilterOn, options.filters3D);
    if (!addBytes(member(QStringLiteral("ap.bmp")), Pictures::encodeBmp(d.fullPreview)) ||
        !addBytes(member(QStringLiteral("ap.jpg")),
                  Pictures::encodeJpeg(PtgFormat::thumbnail(d.fullPreview), 75)))
        return saveFailure(QStringLiteral("cannot write the previews in %1").arg(folder));

    QString error;
    if (!archive.commit(file, &error, progress)) return saveFailure(error);

    const QString previous = d.workingFolder;
    d.documentFile = file;
    d.workingFolder = folder;
    d.textFilePath = folder + member(QStringLiteral(".tmp"));
    change.finish();
    d.markSaved();
    // Under a new name: the steps before this save keep their files.
    if (relocate && !OpenDrawings::global().usingWorkingFolder(previous, &d))
        WorkingFolder::keepPrevious(d, previous);
    return DocumentStatus::success();
}

DocumentStatus PtgWriter::refreshSideMembers(Drawing& d, const DisplayOptions& options)
{
    const QString file = d.documentFile;
    auto failure = [&](const QString& detail) {
        return DocumentStatus::failure(237, msg(237) + file, detail);
    };
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return failure(QStringLiteral("no document file"));
    if (d.tempFolder.isEmpty() && d.workingFolder.isEmpty())
        return failure(QStringLiteral("no temporary folder"));
    const QString base = Drawing::baseNameOf(file);
    const QString folder =
        d.workingFolder.isEmpty() ? d.tempFolder + base + QLatin1Char('/') : d.workingFolder;
    if (const DocumentStatus r = readable(d, options, file); !r) return r;
    if (!QDir().mkpath(folder)) return failure(QStringLiteral("cannot create %1").arg(folder));

    // The other members stay as they are: the replaced ones keep the base
    // name they all carry, which is not the file's when it was renamed.
    QString why;
    const auto stored = PtgFormat::memberBaseOf(file, &why);
    if (!stored) return failure(why);

    DrawingChange change(d, kStepChange, DrawingChange::Record::Silently);
    change->generalFilter = QStringList{PtgFormat::generalFilterLine(options)};
    std::vector<std::pair<QString, QByteArray>> members;
    QByteArray bytes;
    if (!TextFile::writeLines(folder + base + QStringLiteral(".fil"), d.filterSettings(), &bytes))
        return failure(QStringLiteral("cannot write the filter settings"));
    members.emplace_back(*stored + QStringLiteral(".fil"), bytes);
    if (!TextFile::writeLines(folder + base + QStringLiteral(".fge"), d.generalFilter(), &bytes))
        return failure(QStringLiteral("cannot write the general filter"));
    members.emplace_back(*stored + QStringLiteral(".fge"), bytes);
    const QByteArray preview = Pictures::encodeBmp(d.display);
    const QByteArray thumb = Pictures::encodeJpeg(PtgFormat::thumbnail(d.display), 75);
    if (preview.isEmpty() || thumb.isEmpty() ||
        !writeFile(folder + base + QStringLiteral("ap.bmp"), preview) ||
        !writeFile(folder + base + QStringLiteral("ap.jpg"), thumb))
        return failure(QStringLiteral("cannot write the previews"));
    members.emplace_back(*stored + QStringLiteral("ap.bmp"), preview);
    members.emplace_back(*stored + QStringLiteral("ap.jpg"), thumb);
    QString error;
    if (!ArchiveBuilder::replaceMembers(file, members, &error)) return failure(error);
    return DocumentStatus::success();
}

} // namespace qiro
