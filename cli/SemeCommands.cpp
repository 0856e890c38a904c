// The verbs of the semés and partitions: seme, partition.
#include "DrawingFiles.h"
#include "Verbs.h"

#include "colouring/Palettes.h"
#include "colouring/PartitionSession.h"
#include "colouring/SemeCanvas.h"
#include "colouring/SemeMotifs.h"
#include "colouring/TinctureSet.h"
#include "colouring/TinctureTexture.h"
#include "document/Drawing.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QFileInfo>
#include <optional>

namespace qiro::cli {

namespace {

// Needs exactly two integers split by a comma after trimming: "12,34" gives (12, 34); "12" fails
// because the missing second part does not parse; "1,2,3" fails on the count. Negative numbers
// pass.
std::optional<QPoint> pointFrom(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(','));
    bool okX = false, okY = false;
    const int x = parts.value(0).toInt(&okX);
    const int y = parts.value(1).toInt(&okY);
    if (parts.size() != 2 || !okX || !okY) return std::nullopt;
    return QPoint(x, y);
}

QPoint zoneOf(const QString& text)
{
    if (const auto p = pointFrom(text)) return *p;
    // The bad text is cut to 40 characters and escaped, so the usage line cannot act on the
    // terminal.
    throw UsageError{QStringLiteral("--zone takes X,Y in semé pixels, not \"%1\"")
                         .arg(Console::printable(text.left(40)))};
}

QSize sizeOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // A throwaway canvas does the range check: setSize on the two texts refuses anything outside 1
    // to kMaxSide per side or over kMaxPixels in all.
    SemeCanvas probe;
    if (parts.size() != 2 || !probe.setSize(parts[0], parts[1]))
        throw UsageError{
            QStringLiteral("--size takes W,H, whole numbers from 1 to %1 whose product is at most "
                           "%2 pixels (64 M), not \"%3\"")
                .arg(SemeCanvas::kMaxSide)
                .arg(kMaxPixels)
                .arg(Console::printable(text.left(40)))};
    // The size the probe accepted, which makeSeme then gives to its own canvas.
    return probe.size();
}

// "x,y x,y ...": the points of a polygon selection, at least three.
QPolygon polygonOf(const QString& text)
{
    QPolygon polygon;
    for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto p = pointFrom(item);
        // Parsing stops at the first bad item; the count check below turns that into an error.
        if (!p) break;
        polygon << *p;
    }
    // Both checks are needed: "0,0 9,0 x 9,9" stops at two points; "0,0 9,0 9,9 x" keeps three
    // points but has four items, so it is refused as well.
    if (polygon.size() < 3 ||
        polygon.size() != text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size())
        throw UsageError{
            QStringLiteral("--select takes at least three points \"x,y x,y x,y ...\", not \"%1\"")
                .arg(Console::printable(text.left(60)))};
    return polygon;
}

// A zone and what colours it.
struct Zone {
    QPoint at;
    std::optional<markers::Rgb> colour;
    QString tincture;
};

// Walks the options in command-line order, and each --colour or --tincture colours the latest
// --zone: "--zone 5,5 --colour 255,0,0 --zone 9,9 --tincture T" gives two zones. A second
// colouring for one zone, a colouring before any zone, or a zone left without one each throws
// UsageError. Other options are skipped.
std::vector<Zone> zonesOf(const Arguments& args)
{
    std::vector<Zone> zones;
    for (const auto& [option, value] : args.sequence()) {
        if (option == QLatin1String("--zone")) {
            zones.push_back({zoneOf(value), std::nullopt, {}});
            continue;
        }
        const bool colour = option == QLatin1String("--colour");
        if (!colour && option != QLatin1String("--tincture")) continue;
        if (zones.empty())
            throw UsageError{option + QStringLiteral(" comes after the --zone it colours")};
        Zone& z = zones.back();
        if (z.colour || !z.tincture.isEmpty())
            throw UsageError{QStringLiteral("--zone %1,%2 takes one --colour or --tincture")
                                 .arg(z.at.x())
                                 .arg(z.at.y())};
        if (colour)
            z.colour = colourOf(value);
        else
            z.tincture = value;
    }
    for (const Zone& z : zones)
        if (!z.colour && z.tincture.isEmpty())
            throw UsageError{QStringLiteral("--zone %1,%2 needs a --colour or a --tincture")
                                 .arg(z.at.x())
                                 .arg(z.at.y())};
    return zones;
}

} // namespace

int makeSeme(const Arguments& args, Console& console)
{
    // Both paths and the zones are checked before the motif is read, so a bad command line fails
    // with exit 2 before any file work.
    const QString out = QFileInfo(args.positional[1]).absoluteFilePath();
    const std::vector<Zone> zones = zonesOf(args);
    SemeCanvas canvas;
    // Without --size the canvas keeps its default size.
    if (args.has("--size")) canvas.setSize(sizeOf(args.value("--size")));

    const Motif motif = SemeMotifs::load(args.positional[0]);
    if (motif.picture.isNull())
        return console.fail(
            QStringLiteral("cannot read the motif %1").arg(Console::printable(args.positional[0])));
    if (!canvas.loadMotif(motif.picture))
        return console.fail(QStringLiteral("cannot lay the motif over the size"));

    // The tinctures, only when a zone takes one.
    TinctureSet set;
    QString palette;
    // The palette and tincture set are loaded only if some zone names a tincture; plain colours
    // need no program paths.
    bool needTinctures = false;
    for (const Zone& z : zones)
        needTinctures = needTinctures || !z.tincture.isEmpty();
    if (needTinctures) {
        const Paths paths = programPaths(args);
        const QStringList names = Palettes::names(paths);
        // With no palettes at all, palette stays empty, the set is never loaded, and a failed
        // lookup is reported against "any palette".
        palette = names.isEmpty() ? QString() : paletteOf(args, paths, names);
        if (!palette.isEmpty()) set.load(paths, palette);
    }

    for (const Zone& z : zones) {
        // Declared inside the loop because material keeps a pointer to it, which has to stay valid
        // through canvas.colour in the same pass.
        TinctureTexture texture;
        Material material;
        if (z.colour) {
            material.plain = *z.colour;
        } else {
            // A negative entry means the name is not in the loaded set.
            const int entry = tinctureEntry(set, z.tincture);
            if (entry < 0)
                return console.fail(
                    QStringLiteral("no tincture \"%1\" in %2")
                        .arg(Console::printable(z.tincture),
                             palette.isEmpty() ? QStringLiteral("any palette") : palette));
            texture = set.texture(entry, 0, 0);
            if (texture.isNull())
                return console.fail(msg(151) + ' ' + set.entries()[size_t(entry)].path);
            material.texture = &texture;
        }
        std::optional<MotifClass> cls;
        // Zones are coloured in command-line order on one canvas, so a later zone works on what
        // earlier zones coloured.
        const qint64 n = canvas.colour(z.at, material, &cls);
        console.out << "zone " << z.at.x() << ',' << z.at.y() << ": class "
                    << (cls && n > 0 ? cls->name() : "none") << ", coloured " << n << '\n';
    }

    QString error;
    const QByteArray bytes = Pictures::encodeBmp(canvas.canvas());
    // An empty encoding also fails; if SafeFile gave no text, a generic "cannot write" line names
    // the output.
    if (bytes.isEmpty() || !SafeFile::write(out, bytes, &error))
        return console.fail(error.isEmpty() ? QStringLiteral("cannot write %1").arg(out) : error);
    return Ok;
}

int partitionImage(const Arguments& args, Console& console)
{
    const QString in = QFileInfo(args.positional[0]).absoluteFilePath();
    const QString out = QFileInfo(args.positional[1]).absoluteFilePath();
    if (!args.has("--image")) throw UsageError{QStringLiteral("partition needs --image N")};
    // Required, 0 to 1000000; the presence check gives a clearer message than the fallback 0
    // would.
    const int image = args.integer("--image", 0, 0, 1000000);
    // Checked before anything is read: a wrong polygon is a wrong command line.
    for (const auto& [option, value] : args.sequence())
        if (option == QLatin1String("--select")) polygonOf(value);

    // Called for its side effect; the returned paths are not needed.
    programPaths(args); // the language of the refusals
    Loaded loaded;
    if (!loadWithImage(in, image, loaded, console)) return Failed;
    Drawing& d = *loaded.result.drawing;
    // Refusals are checked before the session is opened, so a refused drawing is never touched.
    const PartitionSession::Refusal refusal = PartitionSession::check(d);
    if (refusal.refused()) return console.fail(refusal.text);
    PartitionSession session;
    if (!session.open(d)) return console.fail(msg(151));
    // Set before the loop because each --select reads it when its overlay is built.
    session.invertSelection = args.has("--invert");

    // One counter for both overlay kinds, so the numbers follow the command-line order of --draw
    // and --select.
    int number = 0;
    for (const auto& [option, value] : args.sequence()) {
        if (option == QLatin1String("--draw")) {
            const QImage picture = to24(Pictures::load(value));
            if (picture.isNull())
                return console.fail(
                    QStringLiteral("cannot read %1").arg(Console::printable(value)));
            // A drawing overlay has to match the drawing pixel for pixel.
            if (picture.size() != QSize(d.width(), d.height()))
                return console.fail(QStringLiteral("%1 is %2 x %3, the drawing %4 x %5")
                                        .arg(Console::printable(value))
                                        .arg(picture.width())
                                        .arg(picture.height())
                                        .arg(d.width())
                                        .arg(d.height()));
            Overlay overlay = PartitionSession::drawingOverlay(picture);
            qint64 drawn = 0;
            for (int y = 0; y < overlay.map.height(); ++y)
                for (int x = 0; x < overlay.map.width(); ++x)
                    drawn += overlay.map.at(y, x) != 0;
            session.addOverlay(std::move(overlay));
            console.out << "overlay " << ++number << ": drawing, " << drawn << " pixels drawn\n";
        } else if (option == QLatin1String("--select")) {
            Overlay overlay = session.selectionOverlay(polygonOf(value), session.invertSelection);
            qint64 selected = 0;
            for (int y = 0; y < overlay.bitmap.height(); ++y) {
                const quint8* q = overlay.bitmap.constScanLine(y);
                // The bitmap has three bytes per pixel, so q moves by 3; the count is the sum of
                // kTransparentRed.at over every pixel.
                for (int x = 0; x < overlay.bitmap.width(); ++x, q += 3)
                    selected += markers::kTransparentRed.at(q);
            }
            session.addOverlay(std::move(overlay));
            console.out << "overlay " << ++number << ": selection, " << selected
                        << " pixels cut away\n";
        }
    }
    QString error;
    // Overlays take effect only here, after all are added; if apply fails, nothing is saved.
    if (!session.apply(&error)) return console.fail(error);
    return save(d, out, console);
}

} // namespace qiro::cli
