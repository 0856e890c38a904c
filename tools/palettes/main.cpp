// qiro-palettes: draws the delivered palettes and furs and packs them as the
// data package the designer installs at start-up.
//
//   qiro-palettes --sources DIR --package OUT.zip [--sheet OUT.png]
//
// DIR holds palettes.txt (the eleven tinctures) and furs/*.txt (one fur
// tile each). The package holds, for the palettes A (grained colours), B
// (flat colours) and C (hatchings), the full-size pictures under
// sources/plus/palettes/ and the display pictures under
// sources/plus_aff/palettes22/, and the furs under sources/fourrures/. Any
// broken rule (names, sizes, a marker colour in a tincture, a fur colour
// that is no marker) is printed and fails the run; nothing is written then.

#include "PaletteArt.h"
#include "ZipWriter.h"

#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "colouring/TinctureTexture.h"

#include "JpegCodec.h"
#include "Pictures.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

using namespace qiro;
using namespace qiro::palettes;

namespace {

// Amplitude of palette A's grain: grained() moves each pixel up to this far either side of the
// tincture's colour.
constexpr int kGrain = 10;

// A picture and its caption for the contact sheets; main fills these with each palette's read-back
// picture and each fur tile.
struct Shown {
    QString label;
    QImage picture;
};

// Lays the pictures out in rows of 11 cells, each 130 px square plus a 16 px strip, with the
// caption centred at the cell's foot. With 33 tincture pictures and 8 furs that gives ceil(41 /
// 11) = 4 rows and a 1430 x 584 sheet. main adds eleven pictures per palette, so palettes A, B and
// C each fill one row and the furs start on the fourth.
QImage sheetOf(const std::vector<Shown>& shown)
{
    const int cell = 130, columns = 11;
    const int rows = int((shown.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * (cell + 16), QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter p(&sheet);
    for (size_t i = 0; i < shown.size(); ++i) {
        const int x = int(i % columns) * cell, y = int(i / columns) * (cell + 16);
        // The source rectangle matches the target, so each picture is drawn at 1:1, cropped to its
        // top-left 120 x 120 pixels rather than scaled.
        p.drawImage(QRect(x + 5, y + 5, cell - 10, cell - 10), shown[i].picture,
                    QRect(0, 0, cell - 10, cell - 10));
        p.drawText(QRect(x, y + cell - 4, cell, 18), Qt::AlignCenter, shown[i].label);
    }
    return sheet;
}

// The furs at 100 %: each tiled over a 300 x 360 piece of field in its
// family's two tinctures and in two other pairs, as a drawing shows them.
QImage furSheetOf(const std::vector<Shown>& furs, const std::vector<TinctureSource>& tinctures)
{
    // Each fur gets one band: a 20 px caption above a 300 x 360 tiled field, three fields across
    // with 10 px gaps. The sheet is 940 wide and, for 8 furs, 8 x 390 + 10 = 3130 high. The pairs
    // index tinctures directly, so every tincture they name must be present.
    constexpr int kW = 300, kH = 360, kGap = 10, kLabel = 20;
    struct Pair {
        int green, red;
    };
    const Pair others[2] = {{5, 6}, {10, 1}}; // Gueules on Or, Sinople on Argent
    QImage sheet(3 * (kW + kGap) + kGap, int(furs.size()) * (kH + kLabel + kGap) + kGap,
                 QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter p(&sheet);
    // A 4 x 4 flat picture of tincture k, handed to furRecoloured for each of the tile's two
    // markers.
    auto tincture = [&](int k) { return flat(tinctures[size_t(k)].colour, 4, 4); };
    for (size_t i = 0; i < furs.size(); ++i) {
        const FurFamily family = TinctureTexture::familyOf(furs[i].label);
        // The first column uses the tinctures TinctureTexture gives the fur's family, which is
        // found from the fur's label; the other two columns use the fixed pairs above.
        const Pair pairs[3] = {
            {TinctureTexture::greenTincture(family), TinctureTexture::redTincture(family)},
            others[0],
            others[1]};
        for (int c = 0; c < 3; ++c) {
            const QImage tile = TinctureTexture::furRecoloured(
                furs[i].picture, tincture(pairs[c].green), tincture(pairs[c].red));
            const int x = kGap + c * (kW + kGap), y = kGap + int(i) * (kH + kLabel + kGap);
            p.drawImage(QPoint(x, y + kLabel), TinctureTexture::tiled(tile, kW, kH));
            p.drawText(QRect(x, y, kW, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                       furs[i].label + ": " + tinctures[size_t(pairs[c].green)].name + " / " +
                           tinctures[size_t(pairs[c].red)].name);
        }
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text on the sheet needs a platform, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"sources", "Folder of palettes.txt and furs/.", "DIR"});
    parser.addOption({"package", "The data package to write.", "OUT.zip"});
    parser.addOption({"sheet", "A contact sheet of every tincture and fur.", "OUT.png"});
    parser.addOption({"fur-sheet", "The furs at 100 % in three pairs of tinctures.", "OUT.png"});
    parser.process(app);
    const QString sources = parser.value("sources");
    const QString package = parser.value("package");
    // Exit code 2 marks a usage error; 1 below marks broken rules or a failed write.
    if (sources.isEmpty() || package.isEmpty()) {
        std::fprintf(stderr, "qiro-palettes: --sources and --package are required\n");
        return 2;
    }

    QStringList problems;
    // readTinctures appends its own faults; the count and the order of names are then checked
    // against Palettes, so a renamed or swapped tincture fails here.
    const auto tinctures = readTinctures(sources + "/palettes.txt", problems);
    if (int(tinctures.size()) != Palettes::kTinctures)
        problems << QStringLiteral("palettes.txt holds %1 tinctures, not 11").arg(tinctures.size());
    // Bounded by both sizes, so a short or long palettes.txt never indexes past either list; a
    // 10-line file reports its count and checks only those ten names.
    for (size_t k = 0; k < tinctures.size() && k < size_t(Palettes::kTinctures); ++k)
        if (tinctures[k].name != Palettes::tinctureNames()[int(k)])
            problems << QStringLiteral("tincture %1 is %2, not %3")
                            .arg(k + 1)
                            .arg(tinctures[k].name, Palettes::tinctureNames()[int(k)]);

    elements::ZipWriter zip;
    std::vector<Shown> shown;
    const int w = Palettes::kFullWidth, h = Palettes::kFullHeight;
    // The palettes are drawn only when the tinctures passed, because the loop reads tinctures[k]
    // for all eleven. The furs below are read either way, so their faults join the same report.
    if (problems.isEmpty()) {
        for (const QChar letter : {QChar('A'), QChar('B'), QChar('C')}) {
            const QString name = Palettes::paletteName(letter);
            for (int k = 0; k < Palettes::kTinctures; ++k) {
                const TinctureSource& t = tinctures[size_t(k)];
                // Seed k + 1 gives each tincture its own grain, the same on every run.
                const QImage full = letter == 'A' ? grained(t.colour, w, h, kGrain, quint32(k + 1))
                                    : letter == 'B' ? flat(t.colour, w, h)
                                                    : hatched(t.hatching, w, h);
                const QString file = Palettes::fileName(letter, k);
                const QByteArray big = JpegCodec::encode(full, Palettes::kQuality);
                // The display picture is the top-left crop of the full picture, not a scaled copy.
                const QByteArray small = JpegCodec::encode(
                    full.copy(0, 0, Palettes::kDisplayWidth, Palettes::kDisplayHeight),
                    Palettes::kQuality);
                // What the program will read back must hold no marker colour.
                const QImage readBack = JpegCodec::decode(big);
                if (readBack.size() != QSize(w, h)) problems << file + ": wrong size";
                if (const qint64 n = markerPixels(readBack))
                    problems << file + QStringLiteral(": %1 marker pixels").arg(n);
                // The display JPEG is encoded separately, so its own decoding is checked as well.
                if (const qint64 n = markerPixels(JpegCodec::decode(small)))
                    problems << file + QStringLiteral(" (display): %1 marker pixels").arg(n);
                // The file name must give back this tincture's name through TinctureSet::labelOf.
                if (TinctureSet::labelOf(file) != t.name)
                    problems << file + ": its label is not " + t.name;
                zip.add("sources/plus/palettes/" + name + "/" + file, big, false);
                zip.add("sources/plus_aff/palettes22/" + name + "/" + file, small, false);
                // The sheet shows the decoded JPEG, the pixels the program will read, not the
                // drawn picture.
                shown.push_back({QString(letter) + " " + t.name, readBack});
            }
        }
    }
    // Sorted by name, so the package, the sheets and the reports list the furs in the same order
    // on every run.
    const QStringList furFiles =
        QDir(sources + "/furs").entryList({"*.txt"}, QDir::Files, QDir::Name);
    if (furFiles.size() < 8) problems << "fewer than 8 furs in furs/";
    QStringList written;
    std::vector<Shown> furs;
    for (const QString& f : furFiles) {
        const auto fur = readFur(sources + "/furs/" + f, problems);
        // A fur that fails to read has already added its faults; it is left out, and the run fails
        // below.
        if (!fur) continue;
        if (!onlyFurColours(fur->picture)) problems << f + ": a colour that is no fur marker";
        // File names are compared without case, so A.bmp and a.bmp count as one file. The second
        // copy is still added, but the fault stops the run before anything is written.
        if (written.contains(fur->file, Qt::CaseInsensitive))
            problems << f + ": " + fur->file + " twice";
        written << fur->file;
        zip.add("sources/fourrures/" + fur->file, Pictures::encodeBmp(fur->picture), true);
        shown.push_back({TinctureSet::labelOf(fur->file), fur->picture});
        furs.push_back(shown.back());
    }

    // The package exists only in memory until zip.write, so returning here after printing every
    // problem leaves no package and no sheet.
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "qiro-palettes: %s\n", qPrintable(p));
        return 1;
    }
    QString error;
    if (!zip.write(package, &error)) {
        std::fprintf(stderr, "qiro-palettes: %s\n", qPrintable(error));
        return 1;
    }
    // The sheets are written after the package, so a sheet that cannot be saved returns 1 with the
    // package already written.
    if (parser.isSet("sheet") && !sheetOf(shown).save(parser.value("sheet"))) {
        std::fprintf(stderr, "qiro-palettes: cannot write %s\n", qPrintable(parser.value("sheet")));
        return 1;
    }
    if (parser.isSet("fur-sheet") && int(tinctures.size()) == Palettes::kTinctures &&
        !furSheetOf(furs, tinctures).save(parser.value("fur-sheet"))) {
        std::fprintf(stderr, "qiro-palettes: cannot write %s\n",
                     qPrintable(parser.value("fur-sheet")));
        return 1;
    }
    return 0;
}
