// The verbs on drawing files: render, print, info, thumbnail.
#include "DrawingFiles.h"
#include "Verbs.h"

#include "compositing/Compositor.h"
#include "output/PictureExport.h"
#include "ptg/PtgFormat.h"
#include "ptg/PtgReader.h"

#include "Pictures.h"
#include "SafeFile.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

namespace qiro::cli {

namespace {

// A text of the drawing on one output line: its line breaks become spaces.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Console::printable(text.simplified());
}

QString yesNo(bool v)
{
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

// The drawing IN.ptg read and composed as the designer shows it (the
// filter results recomputed unless --no-filters); null after the failure
// was reported.
static std::unique_ptr<Drawing> composedDrawing(const Arguments& args, Console& console)
{
    const bool filters = !args.has("--no-filters");
    // Only the members the picture needs are read, into memory.
    PtgReader::Result read =
        PtgReader::readForRendering(QFileInfo(args.positional[0]).absoluteFilePath());
    if (!read.drawing) {
        fail(console, read.status);
        return nullptr;
    }
    Drawing& d = *read.drawing;
    if (filters) recomputeFilters(d, args);
    // The options a drawing was saved with: the general filter when its line
    // holds numbers, the filter results of the drawing.
    DisplayOptions options;
    options.generalFilterOn = filters && d.generalFilterNumber() >= 0;
    options.generalFilterNumber = d.generalFilterNumber();
    options.generalFilterApplication = d.generalFilterApplication();
    options.filters3D = filters;
    Compositor().composeFullPreview(d, options, options.generalFilterOn, options.filters3D);
    return std::move(read.drawing);
}

int renderDrawing(const Arguments& args, Console& console)
{
    const int quality = args.integer("--quality", 75, 0, 100);
    const QString output = args.positional[1];
    const QString suffix = QFileInfo(output).suffix().toLower();
    static const QStringList kFormats = {"bmp", "png", "jpg", "jpeg", "gif"};
    if (!kFormats.contains(suffix))
        throw UsageError{QStringLiteral("%1: the extension must be .bmp, .png, .jpg, .jpeg or .gif")
                             .arg(output)};
    const bool png = suffix == QLatin1String("png");
    if (args.has("--background") && !png)
        throw UsageError{QStringLiteral("--background is for a .png picture")};
    const std::optional<QColor> background =
        args.has("--background") ? std::optional(backgroundOf(args.value("--background")))
                                 : std::nullopt;

    const std::unique_ptr<Drawing> drawing = composedDrawing(args, console);
    if (!drawing) return Failed;
    const Drawing& d = *drawing;
    QImage picture = scaledForRender(args, d.fullPreview);
    // A PNG keeps the transparency of the drawing's surround, as the export
    // window's PNG does, unless a background flattens it.
    if (png) {
        picture = PictureExport::outputBitmapWithAlpha(
            PictureExport::drawingWithAlpha(d, d.fullPreview), picture.size());
        if (background) picture = PictureExport::flattened(picture, *background);
    }
    QString error;
    if (!Pictures::save(picture, output, quality, &error)) return console.fail(error);
    console.out << "written " << picture.width() << " x " << picture.height() << '\n';
    return Ok;
}

int printDrawing(const Arguments& args, Console& console)
{
    const PrintJob job = printJobOf(args);
    const std::unique_ptr<Drawing> drawing = composedDrawing(args, console);
    if (!drawing) return Failed;
    return printPicture(drawing->fullPreview, job, args.positional[1], console);
}

int describeDrawing(const Arguments& args, Console& console)
{
    // Only what is printed is read: the member list and the description,
    // never a bitmap, and nothing is extracted.
    const QString& path = args.positional[0];
    const PtgReader::Summary summary = PtgReader::describe(QFileInfo(path).absoluteFilePath());
    if (!summary.description) return fail(console, summary.status);
    const PtgFormat::Description& d = *summary.description;
    // As the reader takes them: the last image marked selected, else image 0.
    int selected = 0;
    for (size_t i = 0; i < d.images.size(); ++i)
        if (d.images[i].selected) selected = int(i);
    QTextStream& out = console.out;
    out << "file: " << oneLine(QFileInfo(path).fileName()) << '\n';
    out << "canvas: " << d.width << " x " << d.height << '\n';
    const bool shield = d.kind == Drawing::Kind::Shield;
    out << "kind: " << (shield ? "ecu" : "armes") << " (" << (shield ? 'e' : 'a') << ")\n";
    out << "images: " << d.images.size() << '\n';
    for (size_t i = 0; i < d.images.size(); ++i) {
        const PtgFormat::ImageEntry& im = d.images[i];
        QStringList links{QString::number(i)}; // slot 0: the image itself
        for (int s = 1; s < ImageLayer::kSlots; ++s)
            if (im.links[size_t(s)] != -1) links << QString::number(im.links[size_t(s)]);
        out << "image " << i << ": name \"" << oneLine(im.name) << "\", origin "
            << oneLine(im.origin) << ", size " << im.width << " x " << im.height << ", position "
            << im.x << ", " << im.y << ", visible " << yesNo(im.visible) << ", selected "
            << yesNo(int(i) == selected) << ", associations [" << links.join(QStringLiteral(", "))
            << "]\n";
    }
    out << "blazon: " << oneLine(d.blazon) << '\n';
    printFilters(path, out);
    return Ok;
}

int writeThumbnail(const Arguments& args, Console& console)
{
    const int size = args.integerAt(2, "SIZE", 128, 1, 4096);
    // The thumbnail member is only shown: it is read into memory, never
    // extracted, and the drawing itself is not read.
    const QFileInfo in(args.positional[0]);
    ZipArchive archive(in.absoluteFilePath());
    // A renamed file keeps the member names it was saved with.
    QString member = PtgFormat::storedMember(in.absoluteFilePath(), QStringLiteral("ap.jpg"));
    if (member.isEmpty()) member = in.completeBaseName() + QStringLiteral("ap.jpg");
    const auto bytes = archive.read(member, PtgFormat::kMaxThumbnailSize);
    if (!bytes)
        return console.fail(
            QStringLiteral("%1: no thumbnail (%2)").arg(in.fileName(), archive.errorString()));
    QImage picture = Pictures::loadFromData(*bytes, PtgFormat::kMaxThumbnailPixels);
    if (picture.isNull())
        return console.fail(QStringLiteral("%1: the thumbnail cannot be read").arg(in.fileName()));
    if (picture.width() > size || picture.height() > size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A PNG whatever the name says.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QString error;
    if (!QImageWriter(&png, "png").write(picture))
        return console.fail(QStringLiteral("cannot encode the thumbnail of %1").arg(in.fileName()));
    if (!SafeFile::write(args.positional[1], png.data(), &error)) return console.fail(error);
    return Ok;
}

} // namespace qiro::cli
