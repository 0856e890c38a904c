// The palette generator: seamless tinctures, hatchings, fur sources, and the
// package the build made (three usable palettes and the furs, as the
// colouring window reads them).
#include "PaletteArt.h"
#include "TestFiles.h"

#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "shell/Paths.h"

#include "Bitmap.h"
#include "ZipArchive.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::palettes;

namespace {

// Mean difference of the channels between columns a and b.
double columnStep(const QImage& img, int a, int b)
{
    // Sums the absolute difference of each of the three channels over every row, then divides by 3
    // * height. For example, if every row differs by 3 in each channel, the result is 3.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(img.constScanLine(y)[3 * a + c] - img.constScanLine(y)[3 * b + c]);
    return sum / (3.0 * img.height());
}

TEST(PaletteArt, GrainRepeatsWithoutASeam)
{
    // The same arguments must give identical bytes, which the next line checks.
    const QImage img = grained({120, 60, 30}, 210, 330, 10, 7);
    ASSERT_EQ(img.size(), QSize(210, 330));
    EXPECT_TRUE(img == grained({120, 60, 30}, 210, 330, 10, 7)); // deterministic
    const double inner = columnStep(img, 100, 101);
    // Column 209 is the last, and column 0 is its neighbour when the tile wraps. A step there
    // under twice an ordinary inner step means no visible seam.
    const double seam = columnStep(img, 209, 0);
    EXPECT_GT(inner, 0.5); // there is a grain
    EXPECT_LT(seam, 2 * inner);
    EXPECT_EQ(markerPixels(img), 0);
}

TEST(PaletteArt, HatchingsTileExactly)
{
    for (const char* h : {"dots", "vertical", "horizontal", "grid", "dexter", "sinister", "tenne",
                          "carnation", "steel", "iron"}) {
        const QImage one = hatched(h, 150, 300);
        const QImage four = hatched(h, 300, 600);
        ASSERT_FALSE(one.isNull()) << h;
        // The 300 x 600 image is two tiles in each direction. Its bottom-right quadrant must equal
        // the single tile exactly, so the pattern repeats on a 150 x 300 period.
        EXPECT_TRUE(four.copy(150, 300, 150, 300) == one) << h;
        // Each hatching must differ from the "plain" one.
        EXPECT_FALSE(one == hatched("plain", 150, 300)) << h;
        EXPECT_EQ(markerPixels(one), 0) << h;
    }
    // The three tinctures the classic system lacks have patterns of their own.
    EXPECT_FALSE(hatched("carnation", 150, 150) == hatched("steel", 150, 150));
    EXPECT_FALSE(hatched("iron", 150, 150) == hatched("grid", 150, 150));
    // An unknown hatching name gives a null image.
    EXPECT_TRUE(hatched("stripes", 10, 10).isNull());
}

TEST(PaletteArt, FurSources)
{
    test::TempDir dir;
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"file f09-x.bmp\nscale 2\ngr\n#g\n", true},
        {"file f09-x.bmp\nscale 2\ngr\ng\n", false},  // ragged rows
        {"file f09-x.bmp\nscale 2\ngx\ngr\n", false}, // unknown colour
        {"file x.bmp\nscale 2\ngr\n", false},         // name the fur folder would skip
        {"file f09-x.bmp\nscale 0\ngr\n", false},     // no scale
    };
    // Every case rewrites the same fur.txt in the same folder.
    for (const auto& c : cases) {
        ASSERT_TRUE(test::writeAll(dir.file("fur.txt"), c.text));
        QStringList problems;
        // Success means both a value and an empty problem list; a failure must give no value and
        // at least one problem.
        const auto fur = readFur(dir.file("fur.txt"), problems);
        EXPECT_EQ(fur.has_value(), c.ok) << c.text;
        EXPECT_EQ(problems.isEmpty(), c.ok) << c.text;
        if (!fur) continue;
        // The two-by-two grid at scale 2 gives a 4 x 4 picture. A cell "g" becomes kFurGreen at
        // (1, 1), and a cell "#" becomes kBlack at (0, 3).
        EXPECT_EQ(fur->picture.size(), QSize(4, 4));
        EXPECT_TRUE(onlyFurColours(fur->picture));
        EXPECT_TRUE(markers::kFurGreen.at(fur->picture.constScanLine(1) + 3));
        EXPECT_TRUE(markers::kBlack.at(fur->picture.constScanLine(3)));
    }
}

TEST(PaletteArt, FurPatternsDrawSmoothTilesWhoseSecondRowFollowsTheFirst)
{
    using Kind = FurPattern::Kind;
    const struct {
        Kind kind;
        bool shifted, mirrored, exchanged;
    } cases[] = {
        {Kind::Ermine, true, false, false}, {Kind::Vair, true, false, false},
        {Kind::Vair, false, true, false},   {Kind::Vair, false, false, false},
        {Kind::Vair, true, false, true},    {Kind::Potent, true, false, false},
        {Kind::Potent, false, true, false},
    };
    // Each tile is pitch wide and two rows tall, so the second row can be checked against the
    // first.
    const int pitch = 60, row = 48;
    for (const auto& c : cases) {
        const FurPattern f{c.kind, pitch, row, c.shifted, c.mirrored, c.exchanged};
        const QImage tile = drawFur(f);
        const std::string what = std::to_string(int(c.kind)) + (c.shifted ? " shifted" : "") +
                                 (c.mirrored ? " mirrored" : "") +
                                 (c.exchanged ? " exchanged" : "");
        ASSERT_EQ(tile.size(), QSize(pitch, 2 * row)) << what;
        EXPECT_TRUE(onlyFurColours(tile)) << what;
        EXPECT_TRUE(tile == drawFur(f)) << what; // deterministic
        auto green = [&](int x, int y) { return int(tile.constScanLine(y)[3 * x + 1]); };
        int pure = 0, blended = 0;
        for (int y = 0; y < 2 * row; ++y)
            for (int x = 0; x < pitch; ++x) {
                const int g = green(x, y);
                (g == 0 || g == 255 ? pure : blended)++;
                // The second row is the first moved as the pattern says.
                if (y < row) continue;
                // Maps a second-row pixel to its source in the first row. With mirrored, row 48
                // and y = 50, sy = 47 - 2 = 45. With shifted, pitch 60 and x = 10, sx = 40.
                int sy = y - row, sx = x;
                if (c.mirrored) sy = row - 1 - sy;
                if (c.shifted) sx = (x + pitch / 2) % pitch;
                const int first = green(sx, sy);
                // With exchanged, the two markers swap, so green 255 becomes 0 and an anti-aliased
                // 100 becomes 155.
                EXPECT_EQ(g, c.exchanged ? 255 - first : first) << what << " at " << x << ", " << y;
            }
        // Pure pixels have green exactly 0 or 255. Blended ones must be fewer than a tenth of
        // them.
        EXPECT_GT(pure, 10 * blended) << what; // mostly the two exact markers
        // Curves and slopes are anti-aliased; the potent's edges fall on whole pixels.
        if (c.kind == Kind::Potent)
            EXPECT_EQ(blended, 0) << what;
        else
            EXPECT_GT(blended, 0) << what;
    }
    // An ermine spot is the first marker on a field of the second.
    const QImage ermine = drawFur({Kind::Ermine, pitch, row, true, false, false});
    // The tile's corner is field and must be kTransparentRed. The centre of the first row, at (30,
    // 24), must be kFurGreen.
    EXPECT_TRUE(markers::kTransparentRed.at(ermine.constScanLine(0)));
    EXPECT_TRUE(markers::kFurGreen.at(ermine.constScanLine(row / 2) + 3 * (pitch / 2)));
}

TEST(PaletteArt, FurPatternSources)
{
    test::TempDir dir;
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"file f09-x.bmp\npattern vair 40 30 shifted,exchanged\n", true},
        {"file f09-x.bmp\npattern ermine 40 30 same\n", true},
        {"file f09-x.bmp\npattern lozenge 40 30 same\n", false},           // unknown figure
        {"file f09-x.bmp\npattern vair 40 30 twisted\n", false},           // unknown second row
        {"file f09-x.bmp\npattern vair 4 30 same\n", false},               // too small to draw
        {"file f09-x.bmp\npattern vair 40 same\n", false},                 // a side missing
        {"file f09-x.bmp\npattern vair 40 30 same\nscale 2\ngr\n", false}, // both kinds
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(test::writeAll(dir.file("fur.txt"), c.text));
        QStringList problems;
        const auto fur = readFur(dir.file("fur.txt"), problems);
        EXPECT_EQ(fur.has_value(), c.ok) << c.text;
        EXPECT_EQ(problems.isEmpty(), c.ok) << c.text;
        // A 40 x 30 pattern gives a 40 x 60 picture, because the tile holds two rows.
        if (fur) EXPECT_EQ(fur->picture.size(), QSize(40, 60)) << c.text;
    }
}

TEST(PalettePackage, HoldsThreeUsablePalettesAndTheFurs)
{
    test::TempDir dir;
    ZipArchive zip(test::builtPackagesFolder() + "/ezxpal.zip");
    ASSERT_TRUE(zip.extractAll(dir.path(), ZipArchive::Folders::KeepFolders));
    const Paths paths(dir.path());
    // Exactly three palettes, in this order.
    EXPECT_EQ(Palettes::names(paths), QStringList({"Palette A", "Palette B", "Palette C"}));
    for (const QString& name : Palettes::names(paths)) {
        TinctureSet set;
        ASSERT_EQ(set.load(paths, name), TinctureSet::Status::Ok) << name.toStdString();
        ASSERT_GE(set.size(), 19);
        // The first kTinctures entries follow Palettes::tinctureNames in order, each with a full
        // picture and a small tile.
        for (int k = 0; k < Palettes::kTinctures; ++k) {
            EXPECT_EQ(set.entries()[size_t(k)].label, Palettes::tinctureNames()[k]);
            EXPECT_EQ(set.picture(k).size(), QSize(1050, 1650));
            EXPECT_EQ(set.tileImage(k).size(), QSize(80, 60));
        }
    }
    TinctureSet set;
    set.load(paths, "Palette B");
    QStringList furs;
    // Entries past kTinctures are the furs. Each must use only fur colours, and they must appear
    // in the order listed below.
    for (int n = Palettes::kTinctures; n < set.size(); ++n) {
        furs << set.entries()[size_t(n)].label;
        EXPECT_TRUE(onlyFurColours(set.picture(n))) << furs.back().toStdString();
    }
    EXPECT_EQ(furs, QStringList({"hermine", "contre-hermine", "vair", "contre-vair", "vair-en-pal",
                                 "vair-en-pointe", "potence", "contre-potence"}));
    // A fur texture takes its family's tinctures: ermine's field is Argent.
    const TinctureTexture ermine = set.texture(Palettes::kTinctures, 0, 0);
    // The first pixel of the first fur's tile must equal the first pixel of tincture 1's picture.
    EXPECT_EQ(markers::Rgb::of(ermine.tile().constScanLine(0)),
              markers::Rgb::of(set.picture(1).constScanLine(0)));
}

} // namespace
