/*
 * Exercises the colouring layer bottom up: TinctureTexture's per-pixel luminance and contrast
 * rule, its tiling from the top-left, and the fur families that decide which tincture replaces
 * each fur marker. It then checks how Palettes names, adapts, writes and rewrites the eleven
 * tincture pictures, and how TinctureSet loads a palette followed by the fur files beside it.
 * PaletteFolder builds a temporary program folder that the palette and set tests share: addPalette
 * writes a complete palette first and only then deletes files, so a test can create incomplete
 * palettes with exactly the gaps it needs.
 */
#include "ColouringFixtures.h"
#include "TestFiles.h"

#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "colouring/TinctureTexture.h"
#include "shell/Paths.h"

#include "Pictures.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

// One row of the adjust table: an input colour, a luminance l and a contrast c, and the colour
// adjust must return.
struct AdjustCase {
    const char* name;
    Rgb in;
    int l, c;
    Rgb out;
};

class Adjust : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(Adjust, AddsLuminanceThenPushesAwayFromTheMiddle)
{
    // In LuminanceClamps, 10, 250 and 30 each gain 20, and 270 is clamped to 255, giving 30, 255,
    // 50.
    const AdjustCase& a = GetParam();
    EXPECT_EQ(TinctureTexture::adjust(a.in, a.l, a.c), a.out);
}

// In NegativeContrast, 250 is light, so it is pushed up by -100, which lowers it to 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, Adjust,
    ::testing::Values(AdjustCase{"Nothing", {10, 200, 30}, 0, 0, {10, 200, 30}},
                      AdjustCase{"LuminanceClamps", {10, 250, 30}, 20, 0, {30, 255, 50}},
                      AdjustCase{"DarkenClamps", {10, 250, 30}, -20, 0, {0, 230, 10}},
                      // Mean 159 is dark: pushed down; 160 is light: pushed up.
                      AdjustCase{"DarkIsPushedDown", {159, 159, 159}, 0, 10, {149, 149, 149}},
                      AdjustCase{"LightIsPushedUp", {160, 160, 160}, 0, 10, {170, 170, 170}},
                      // The mean is taken after the luminance: 150 + 10 = 160.
                      AdjustCase{"MeanAfterLuminance", {150, 150, 150}, 10, 10, {170, 170, 170}},
                      // Mean of 158, 159, 161 is 159.33 -> 159: dark.
                      AdjustCase{"MeanRounds", {158, 159, 161}, 0, 5, {153, 154, 156}},
                      AdjustCase{"NegativeContrast", {250, 250, 250}, 0, -100, {150, 150, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 3 x 2 tile whose pixel (x, y) is (10x, 100 + y, 0), so every output pixel shows which tile
// column and row it came from.
TEST(Texture, TilesFromTheTopLeftAndCrops)
{
    QImage tile = newBitmap(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            Rgb{quint8(10 * x), quint8(100 + y), 0}.put(tile.scanLine(y) + 3 * x);
    const QImage out = TinctureTexture::tiled(tile, 7, 5);
    // The 7 x 5 output holds two full tiles across plus one extra column, and two full tiles down
    // plus one extra row; the last partial tiles are cut off.
    ASSERT_EQ(out.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(test::at(out, x, y), (Rgb{quint8(10 * (x % 3)), quint8(100 + y % 2), 0}))
                << x << "," << y;
    // A larger picture is cropped.
    EXPECT_EQ(TinctureTexture::tiled(tile, 2, 1).size(), QSize(2, 1));
    // The texture reads the same pixels, adjusted.
    const TinctureTexture t(tile, 10, 0);
    // Pixel (5, 3) reads tile column 5 % 3 = 2 and row 3 % 2 = 1, so it is (20, 101, 0); adding
    // luminance 10 gives (30, 111, 10).
    EXPECT_EQ(t.at(5, 3), (Rgb{30, 111, 10}));
    // render must give the same value at that pixel as at(), so both paths of the texture have to
    // agree.
    EXPECT_EQ(test::at(t.render(7, 5), 5, 3), (Rgb{30, 111, 10}));
}

// One fur label and the family and green and red tincture indices expected for it.
struct FamilyCase {
    const char* label;
    FurFamily family;
    int green, red;
};

class Family : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Family, ByTheLabel)
{
    const FamilyCase& c = GetParam();
    // Matching is case sensitive and needs at least "herm": "Hermine" and "her" both fall back to
    // Other with tinctures 2 and 1.
    const FurFamily f = TinctureTexture::familyOf(QString::fromUtf8(c.label));
    EXPECT_EQ(f, c.family);
    EXPECT_EQ(TinctureTexture::greenTincture(f), c.green);
    EXPECT_EQ(TinctureTexture::redTincture(f), c.red);
}

// Ermine and CounterErmine swap their tinctures: 9 and 1 for Ermine, 1 and 9 for CounterErmine.
INSTANTIATE_TEST_SUITE_P(Cases, Family,
                         ::testing::Values(FamilyCase{"hermine", FurFamily::Ermine, 9, 1},
                                           FamilyCase{"herm", FurFamily::Ermine, 9, 1},
                                           FamilyCase{"contre-hermine", FurFamily::CounterErmine, 1,
                                                      9},
                                           FamilyCase{"contre-vair", FurFamily::Other, 2, 1},
                                           FamilyCase{"vair", FurFamily::Other, 2, 1},
                                           FamilyCase{"Hermine", FurFamily::Other, 2, 1},
                                           FamilyCase{"her", FurFamily::Other, 2, 1}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // '-' becomes '_'.
                             std::string s = info.param.label;
                             for (char& ch : s)
                                 if (ch == '-') ch = '_';
                             // The parameter index is appended to every name.
                             return s + std::to_string(info.index);
                         });

TEST(Texture, FurMarkersTakeTheirTincturesAndOutlinesStay)
{
    // A 2 x 3 fur with black at (0, 0) and the pixels drawn as r at (1, 0), (0, 2) and (1, 2).
    const QImage fur = test::drawn({"#r", "..", "rr"});
    QImage green = fur.copy();
    // Puts the fur green marker on both pixels of row 1: byte 0 is x = 0 and byte 3 is x = 1.
    markers::kFurGreen.put(green.scanLine(1));
    markers::kFurGreen.put(green.scanLine(1) + 3);
    // The tincture pictures differ in size: a 1 x 1 sable and a 2 x 1 argent.
    const QImage sable = newBitmap(1, 1, 0, 0, 10); // red 0, green 0, blue 10
    const QImage argent = newBitmap(2, 1, 230, 230, 230);
    const QImage out = TinctureTexture::furRecoloured(green, sable, argent);
    // The black outline pixel keeps its colour.
    EXPECT_EQ(test::at(out, 0, 0), markers::kBlack);
    // Red marker pixels take the second tincture, argent, and green marker pixels take the first,
    // sable.
    EXPECT_EQ(test::at(out, 1, 0), (Rgb{230, 230, 230}));
    EXPECT_EQ(test::at(out, 0, 1), (Rgb{0, 0, 10}));
    EXPECT_EQ(test::at(out, 1, 2), (Rgb{230, 230, 230}));
}

// Anti-aliased fur edges: a pixel mixing the two markers, or a marker and black, gets the same mix
// of what those colours become.
TEST(Texture, FurEdgePixelsBlendTheirTwoTincturesByTheirShares)
{
    // One row: green, red, black, a half blend of green and red, a blend of
    // red and black, and a colour that is no blend (blue set), which stays.
    QImage fur = newBitmap(6, 1);
    // Each entry is written at byte 3x of the single row.
    const Rgb row[6] = {markers::kFurGreen, markers::kTransparentRed,
                        markers::kBlack,    {128, 127, 0},
                        {102, 0, 0},        {40, 40, 40}};
    for (int x = 0; x < 6; ++x)
        row[x].put(fur.scanLine(0) + 3 * x);
    const QImage sable = newBitmap(1, 1, 0, 0, 10);
    const QImage argent = newBitmap(1, 1, 230, 230, 230);
    const QImage out = TinctureTexture::furRecoloured(fur, sable, argent);
    EXPECT_EQ(test::at(out, 0, 0), (Rgb{0, 0, 10}));
    EXPECT_EQ(test::at(out, 1, 0), (Rgb{230, 230, 230}));
    EXPECT_EQ(test::at(out, 2, 0), markers::kBlack);
    // {128, 127, 0} is about half green and half red, so red is about half of argent's 230, which
    // is 115, and blue is about (10 + 230) / 2 = 120.
    const Rgb half = test::at(out, 3, 0);
    EXPECT_NEAR(half.r, 115, 1);
    EXPECT_NEAR(half.b, 120, 1);
    // Red 102 is 102 / 255 = 0.4 of full red, so green is about 0.4 x 230 = 92.
    const Rgb dark = test::at(out, 4, 0); // two fifths argent, the rest black
    EXPECT_NEAR(dark.g, 92, 1);
    // Blue 40 makes this colour no blend of the markers, so it is copied through unchanged.
    EXPECT_EQ(test::at(out, 5, 0), (Rgb{40, 40, 40}));
}

// A palette folder of 11 flat pictures and a fur folder in a program folder.
struct PaletteFolder {
    // Holds the temporary program folder; it is declared before paths, so it is built first and
    // paths can use its path.
    test::TempDir dir;
    Paths paths{dir.path()};

    // count is how many full-size pictures to keep, and display false removes tincture 3's display
    // picture.
    void addPalette(QChar letter, int count = Palettes::kTinctures, bool display = true)
    {
        // Tile k is flat, shows tincture k, and has a colour that changes with k.
        std::array<Palettes::Tile, Palettes::kTinctures> tiles;
        for (int k = 0; k < Palettes::kTinctures; ++k) {
            tiles[size_t(k)].state = Palettes::Tile::State::Flat;
            tiles[size_t(k)].colour = QColor(20 * k, 100, 200 - 10 * k);
            tiles[size_t(k)].tincture = k;
        }
        QString error;
        // Writing the full palette first and then deleting files gives palettes with exact gaps,
        // from files that write itself produced.
        ASSERT_TRUE(Palettes::write(paths, letter, tiles, Palettes::Adaptation::Repeat, &error))
            << error.toStdString();
        const QString name = Palettes::paletteName(letter);
        // Removes the full-size pictures from index count onward, so count 10 leaves ten.
        for (int k = count; k < Palettes::kTinctures; ++k)
            QFile::remove(Palettes::fullFolder(paths, name) + Palettes::fileName(letter, k));
        if (!display)
            QFile::remove(Palettes::displayFolder(paths, name) + Palettes::fileName(letter, 3));
    }
    void addFur(const QString& name, const QImage& picture)
    {
        // mkpath also succeeds if the furs folder already exists, so several furs can be added one
        // after another.
        ASSERT_TRUE(QDir().mkpath(paths.furs()));
        ASSERT_TRUE(Pictures::writeBmp(picture, paths.furs() + name));
    }
};

TEST(Palettes, NamesLettersAndFiles)
{
    // The file name is the letter, the index plus one on two digits, a dash and the tincture name:
    // index 5 gives "B06-Gueules.jpg".
    EXPECT_EQ(Palettes::fileName('B', 5), "B06-Gueules.jpg");
    EXPECT_EQ(Palettes::fileName('A', 0), "A01-Acier.jpg");
    EXPECT_EQ(Palettes::fileName('Z', 10), "Z11-Sinople.jpg");
    // Only names of the form "Palette" plus a space and a single letter count, so "Palettes" and
    // "Palette XY" add nothing.
    const QString used =
        Palettes::usedLetters({"Palette A", "Palette C", "Palettes", "Palette XY"});
    EXPECT_EQ(used, "AC");
    EXPECT_EQ(Palettes::firstFreeLetter(used), QChar('B'));
    // A null QChar means all 26 letters are taken.
    EXPECT_TRUE(Palettes::firstFreeLetter("ABCDEFGHIJKLMNOPQRSTUVWXYZ").isNull());
}

TEST(Palettes, RepeatAndStretchAdaptations)
{
    // 500 x 800 is repeated in 4 rows and 4 columns, cropped to 1050 x 1650.
    QImage picture = newBitmap(500, 800, 0, 0, 0);
    // Only pixel (0, 0) is white, so a white pixel marks where a copy of the picture starts.
    Rgb{255, 255, 255}.put(picture.scanLine(0));
    const QImage repeated = Palettes::adapted(picture, Palettes::Adaptation::Repeat);
    ASSERT_EQ(repeated.size(), QSize(1050, 1650));
    // With Repeat, copies start at multiples of 500 across and 800 down, so (500, 800) and (1000,
    // 1600) are white and (1001, 1600) is not.
    EXPECT_EQ(test::at(repeated, 500, 800), markers::kWhite);
    EXPECT_EQ(test::at(repeated, 1000, 1600), markers::kWhite);
    EXPECT_EQ(test::at(repeated, 1001, 1600), markers::kBlack);
    const QImage stretched = Palettes::adapted(picture, Palettes::Adaptation::Stretch);
    ASSERT_EQ(stretched.size(), QSize(1050, 1650));
    // Stretch scales one picture instead of repeating it, so (1000, 1600) is black there.
    EXPECT_EQ(test::at(stretched, 1000, 1600), markers::kBlack);
}

TEST(Palettes, WrittenOnlyWithElevenDifferentTinctures)
{
    PaletteFolder f;
    std::array<Palettes::Tile, Palettes::kTinctures> tiles;
    for (int k = 0; k < Palettes::kTinctures; ++k) {
        tiles[size_t(k)].state = Palettes::Tile::State::Flat;
        tiles[size_t(k)].colour = Qt::blue;
        tiles[size_t(k)].tincture = k;
    }
    // Tiles 3 and 4 both name tincture 4, so only ten different tinctures remain.
    tiles[3].tincture = 4; // Fer twice, no Carnation
    EXPECT_FALSE(Palettes::write(f.paths, 'D', tiles, Palettes::Adaptation::Repeat));
    // A refused write creates no palette folder.
    EXPECT_FALSE(QDir(Palettes::fullFolder(f.paths, "Palette D")).exists());
    tiles[3].tincture = 3;
    ASSERT_TRUE(Palettes::write(f.paths, 'D', tiles, Palettes::Adaptation::Repeat));
    const QStringList files = Palettes::files(Palettes::fullFolder(f.paths, "Palette D"));
    // The files come back in tincture order, so index 5 is Gueules.
    ASSERT_EQ(files.size(), 11);
    EXPECT_EQ(files[5], "D06-Gueules.jpg");
    const QImage full = Pictures::load(Palettes::fullFolder(f.paths, "Palette D") + files[5]);
    // Full-size pictures are 1050 x 1650 and display pictures are 80 x 60.
    EXPECT_EQ(full.size(), QSize(1050, 1650));
    const QImage shown = Pictures::load(Palettes::displayFolder(f.paths, "Palette D") + files[5]);
    EXPECT_EQ(shown.size(), QSize(80, 60));
    EXPECT_TRUE(Palettes::usable(f.paths, "Palette D"));
    EXPECT_TRUE(Palettes::remove(f.paths, 'D'));
    // Removing the only palette leaves no palette names.
    EXPECT_TRUE(Palettes::names(f.paths).isEmpty());
}

TEST(Palettes, AModifiedTileReplacesTheFileItShowed)
{
    // A palette made by hand, whose files are not named after the tinctures.
    PaletteFolder f;
    f.addPalette('E');
    const QString full = Palettes::fullFolder(f.paths, "Palette E");
    const QString display = Palettes::displayFolder(f.paths, "Palette E");
    QStringList shown = Palettes::files(full);
    ASSERT_EQ(shown.size(), 11);
    for (int k = 0; k < shown.size(); ++k) {
        // New names of the form "E00 my colour.jpg", with k on two digits, that no longer follow
        // the tincture names.
        const QString own = QStringLiteral("E%1 my colour.jpg").arg(k, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::rename(full + shown[k], full + own));
        ASSERT_TRUE(QFile::rename(display + shown[k], display + own));
    }
    shown = Palettes::files(full);
    // Only tile 2 is made Flat; the other tiles keep the state they get by default.
    std::array<Palettes::Tile, Palettes::kTinctures> tiles;
    for (int k = 0; k < Palettes::kTinctures; ++k)
        tiles[size_t(k)].tincture = k;
    tiles[2].state = Palettes::Tile::State::Flat;
    tiles[2].colour = QColor(0, 0, 0);
    // The list of file names passed last makes the write reuse the renamed files instead of
    // creating tincture-named ones.
    ASSERT_TRUE(Palettes::write(f.paths, 'E', tiles, Palettes::Adaptation::Repeat, nullptr, shown));
    // Both folders keep exactly the hand-made names.
    EXPECT_EQ(Palettes::files(full), shown);
    EXPECT_EQ(Palettes::files(display), shown);
    const QImage rewritten = Pictures::load(full + shown[2]);
    ASSERT_FALSE(rewritten.isNull());
    // Tile 2 was painted black, so at (500, 800) its rewritten picture reads nearly black.
    EXPECT_LT(qGray(rewritten.pixel(500, 800)), 10);
}

TEST(TinctureSet, TincturesThenConformingFurs)
{
    PaletteFolder f;
    // All eleven full-size pictures are kept, but tincture 3 has no display picture.
    f.addPalette('A', 11, false);
    const QImage fur = test::drawn({"r#", ".."});
    // Furs are added out of order, but the set lists hermine before vair.
    f.addFur("f02-vair.bmp", fur);
    f.addFur("f01-hermine.bmp", fur);
    f.addFur("notes.bmp", fur); // neither "f…" nor "-" fourth: skipped, kept
    TinctureSet set;
    ASSERT_EQ(set.load(f.paths, "Palette A"), TinctureSet::Status::Ok);
    // Eleven tinctures plus two furs make 13; notes.bmp is not counted.
    ASSERT_EQ(set.size(), 13);
    EXPECT_EQ(set.entries()[0].label, "Acier");
    EXPECT_EQ(set.entries()[10].label, "Sinople");
    // A fur's label is its file name after the dash, without the extension.
    EXPECT_EQ(set.entries()[11].label, "hermine");
    EXPECT_EQ(set.entries()[12].label, "vair");
    EXPECT_TRUE(set.isFur(11));
    EXPECT_FALSE(set.isFur(10));
    EXPECT_TRUE(QFile::exists(f.paths.furs() + "notes.bmp"));
    // The missing display picture leaves its tile blank; the others are there.
    EXPECT_TRUE(set.tileImage(3).isNull());
    // Tile sizes match the 80 x 60 display pictures.
    EXPECT_EQ(set.tileImage(2).size(), QSize(80, 60));
    // Ermine: red pixels Argent (1).
    const TinctureTexture t = set.texture(11, 0, 0);
    ASSERT_FALSE(t.isNull());
    EXPECT_EQ(t.at(1, 0), markers::kBlack);
    const Rgb argent = test::at(set.picture(1), 0, 0);
    // The red marker at (0, 0) takes the Argent picture's colour, read from tincture 1.
    EXPECT_EQ(t.at(0, 0), argent);
    // Previews are 60 x 50 for tinctures and furs alike.
    EXPECT_EQ(set.preview(2, 0, 0).size(), QSize(60, 50));
    EXPECT_EQ(set.preview(12, 0, 0).size(), QSize(60, 50));
}

TEST(TinctureSet, AnUnusablePaletteGivesAnEmptySet)
{
    PaletteFolder f;
    // Only ten full-size pictures are kept, which makes the palette unusable.
    f.addPalette('B', 10);
    TinctureSet set;
    // A NotUsable load leaves the set empty.
    EXPECT_EQ(set.load(f.paths, "Palette B"), TinctureSet::Status::NotUsable);
    EXPECT_TRUE(set.isEmpty());
    // Without a fur folder the tinctures are there and no fur.
    f.addPalette('C');
    // Loading again into the same set fills it from palette C; with no furs folder the status
    // reports that, but the tinctures still load.
    EXPECT_EQ(set.load(f.paths, "Palette C"), TinctureSet::Status::NoFurFolder);
    EXPECT_EQ(set.size(), 11);
}

} // namespace
