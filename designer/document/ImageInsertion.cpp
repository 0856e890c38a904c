#include "ImageInsertion.h"

#include "DrawingChange.h"

#include "ImageNames.h"
#include "OpenDrawings.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>

namespace qiro {

namespace {

ImageInsertion::ShieldObserver& shieldObserver()
{
    static ImageInsertion::ShieldObserver observer;
    return observer;
}

// The file stem (folder + base name + name) of the new image's files. Files
// of the first variant go to the temporary folder shared by every drawing:
// when another open drawing (or another image of this one) already uses one
// of the three names, a number is appended so that nobody's files are
// overwritten.
QString fileStem(const Drawing& d, const QString& folder, const QString& name, int target)
{
    const QString base = folder + d.baseName() + name;
    auto taken = [&](const QString& stem) {
        for (const char* suffix : {"cl.bmp", "sv.bmp", "at.bmp"}) {
            const QString path = stem + QLatin1String(suffix);
            if (OpenDrawings::global().holdsImageFile(path, &d)) return true;
            for (int i = 0; i <= d.lastIndex(); ++i) {
                if (i == target) continue;
                const ImageLayer& im = d.image(i);
                if (im.colourFile == path || im.svFile == path || im.atFile == path) return true;
            }
        }
        return false;
    };
    QString stem = base;
    for (int n = 1; taken(stem); ++n)
        stem = base + QStringLiteral("~%1").arg(n);
    return stem;
}

} // namespace

void ImageInsertion::normaliseColours(QImage& bitmap)
{
    bitmap = to24(bitmap);
    for (int y = 0; y < bitmap.height(); ++y) {
        quint8* p = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3) {
            const quint8 b = p[0], g = p[1], r = p[2];
            if (r == g && g == b) continue;
            if (g < 3) {
                p[0] = p[1] = 0;
            } else if (g > 10) {
                p[0] = p[1] = r;
            }
        }
    }
}

OpacityMap ImageInsertion::opacityFor(const QImage& bitmap, const QString& origin)
{
    OpacityMap map(bitmap.height(), bitmap.width(), OpacityMap::kOpaque);
    if (origin != QLatin1String("in")) return map;
    const QImage img = to24(bitmap);
    for (int y = 0; y < img.height(); ++y) {
        const quint8* p = img.constScanLine(y);
        quint8* m = map.row(y);
        for (int x = 0; x < img.width(); ++x, p += 3)
            if (p[0] == 0 && p[1] == 0 && p[2] > 5) m[x] = 0;
    }
    return map;
}

int ImageInsertion::add(Drawing& d, const QImage& bitmap, const QString& name,
                        const QString& origin, Variant variant, Mode mode)
{
    if (bitmap.width() == 0 || !sizeAcceptable(bitmap.width(), bitmap.height())) return -1;
    if (!name.isEmpty() && !ImageNames::isSafeForFiles(name)) return -1;

    QImage colour = to24(bitmap);
    if (colour.isNull()) return -1;
    if (variant == Variant::WorkingFolder) {
        colour = colour.copy(); // never normalise the caller's pixels
        normaliseColours(colour);
    }

    const bool replaceShield = mode == Mode::Shield && !d.images().empty();
    const int target = replaceShield ? 0 : d.lastIndex() + 1;
    int counter = replaceShield ? d.namingCounter() : d.namingCounter() + 1;
    QString finalName = name;
    if (finalName.isEmpty()) {
        finalName = QStringLiteral("imag%1").arg(counter);
        while (!d.nameIsFree(finalName))
            finalName = QStringLiteral("imag%1").arg(++counter);
    }

    const QString folder = variant == Variant::TemporaryFolder ? d.tempFolder : d.workingFolder;
    if (folder.isEmpty() || !QDir().mkpath(folder)) return -1;
    const QString stem = fileStem(d, folder, finalName, target);

    ImageLayer im;
    im.colour = colour;
    im.name = finalName;
    im.origin = origin;
    im.setFiles(stem);
    // The source drawing and the colour copy start as the bitmap itself; the
    // colour file holds the 24-bit colour bitmap.
    const QByteArray bmp = Pictures::encodeBmp(colour);
    if (bmp.isEmpty()) return -1;
    DrawingChange change(d, kStepAddImage);
    for (const QString& path : {im.svFile, im.atFile, im.colourFile}) {
        change.aboutToWrite(path);
        if (!SafeFile::write(path, bmp, nullptr, SafeFile::Sync::No, SafeFile::Links::Replace))
            return -1;
    }
    im.x = centre(d.width(), colour.width());
    im.y = centre(d.height(), colour.height());
    im.opacity = opacityFor(colour, origin);
    im.visible = true;
    im.resetLinks(target);

    if (replaceShield) {
        // Image 0 keeps its place in the stack; its list holds only itself.
        change->images[0] = std::move(im);
    } else {
        change->namingCounter = counter;
        change->images.push_back(std::move(im));
    }
    if (replaceShield && name.isEmpty()) change->namingCounter = counter;
    d.select(target);
    change->image(target).visible = true;
    if (replaceShield && shieldObserver()) shieldObserver()(bitmap, finalName);
    return target;
}

void ImageInsertion::setShieldObserver(ShieldObserver observer)
{
    shieldObserver() = std::move(observer);
}

} // namespace qiro
