// qiro-cli's colouring verbs on a tiny drawing: clicks with each tool, the
// refusals of the colouring window, wrong command lines and the palette
// listing.
#include "RunCli.h"
#include "TestFiles.h"

#include "Bitmap.h"
#include "colouring/MarkerColours.h"
#include "colouring/Palettes.h"
#include "layers/DrawingCreator.h"
#include "layers/LayerOperations.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

using Outcome = test::CliOutcome;

// Each test gets a fresh program folder and a fresh work folder; SetUp fills the program folder
// with palette A and two furs before any verb runs.
class ColourVerbs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done first so that messages looked up later, such as msg(172) in the refusal test, come
        // from the built table.
        test::useBuiltLanguageTable(2);
        // A palette whose tinctures are flat colours, and one fur.
        std::array<Palettes::Tile, Palettes::kTinctures> tiles;
        // Tincture k gets the flat colour (20k, 40, 200); for Gueules, k = 5 gives (100, 40, 200),
        // which the tincture test checks within 3.
        for (int k = 0; k < Palettes::kTinctures; ++k) {
            tiles[size_t(k)].state = Palettes::Tile::State::Flat;
            tiles[size_t(k)].colour = QColor(20 * k, 40, 200);
            tiles[size_t(k)].tincture = k;
        }
        // The letter 'A' is what later shows as "Palette A" in the palette listing and in
        // Palettes::fullFolder.
        ASSERT_TRUE(Palettes::write(paths, 'A', tiles, Palettes::Adaptation::Repeat));
        ASSERT_TRUE(QDir().mkpath(paths.furs()));
        QImage fur = newBitmap(2, 2, 255, 0, 0);
        // The first row of each fur picture starts with the fur marker; both fur files hold this
        // same picture.
        markers::kFurGreen.put(fur.scanLine(0));
        // The part of the file name after the dash is the fur name that the palettes verb lists:
        // "hermine" here, "vair" below.
        ASSERT_TRUE(Pictures::writeBmp(fur, paths.furs() + "f01-hermine.bmp"));
        ASSERT_TRUE(Pictures::writeBmp(fur, paths.furs() + "f02-vair.bmp"));
    }

    Outcome run(QStringList args)
    {
        // Every run points the CLI at the fixture's program folder, so palettes and furs come from
        // SetUp, and it runs with the work folder as its current folder.
        args << "--program-folder" << folder.path();
        return test::runCli(args, work.path());
    }

    // An écu of 12 x 8 whose image 1 is a library element: two white zones
    // split by a black column, the lower-left corner transparent red.
    QString drawing()
    {
        const QString path = work.file("Ecu.ptg");
        // The drawing's own files go under work/temp/, apart from the read-back folder used by
        // colourOf.
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, 12, 8, "Ecu", work.path() + "/temp/", {});
        EXPECT_TRUE(d);
        QImage element = newBitmap(6, 4);
        // Pixels are 3 bytes, so offset 3 * 2 is column 2: painting it black in all 4 rows leaves
        // zones of columns 0–1 and 3–5.
        for (int y = 0; y < 4; ++y)
            markers::kBlack.put(element.scanLine(y) + 3 * 2);
        // Offset 0 of row 3 is pixel (0, 3), the lower-left corner, so the left zone keeps 2 x 4 -
        // 1 = 7 white pixels.
        markers::kTransparentRed.put(element.scanLine(3));
        // On an empty drawing the inserted element becomes image 1, the index every colour verb
        // below uses.
        EXPECT_TRUE(LayerOperations::insertLibraryElement(*d, element, "piece").done());
        // Both paths are set so the writer saves to Ecu.ptg in the work folder.
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }

    QImage colourOf(const QString& ptg, int image)
    {
        // Reads into its own work/read/ folder, so it does not mix with the temp folder the
        // drawing was made in; on failure the test is marked failed and a null image is returned.
        PtgReader::Result r = PtgReader::read(ptg, work.path() + "/read/");
        EXPECT_TRUE(r.drawing);
        if (!r.drawing) return {};
        return r.drawing->image(image).colour;
    }

    // Same 3-bytes-per-pixel layout as the element: pixel x starts at byte 3 * x of row y.
    static Rgb at(const QImage& img, int x, int y) { return Rgb::of(img.constScanLine(y) + 3 * x); }

    test::TempDir folder;
    test::TempDir work;
    // Declared after folder, so folder is already built when paths takes its path.
    Paths paths{folder.path()};
};

TEST_F(ColourVerbs, PlainColourOnTheConnectedZone)
{
    const QString in = drawing();
    const QString out = work.file("Out.ptg");
    const Outcome r = run({"colour", in, out, "--image", "1", "--tool", "colour", "--colour",
                           "0,0,255", "--connected", "--at", "0,0", "--at", "2,0", "--at", "40,1"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The 7 fits the left zone's 8 pixels less the red corner; the click on the black column and
    // the one at x 40, beyond the 6-pixel width, mark nothing.
    EXPECT_EQ(r.out, "click 0,0: marked 7\nclick 2,0: marked 0\nclick 40,1: marked 0\n");
    const QImage img = colourOf(out, 1);
    ASSERT_EQ(img.size(), QSize(6, 4));
    EXPECT_EQ(at(img, 1, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(img, 2, 1), markers::kBlack);
    // Column 4 is in the right zone, which --connected keeps out of the fill started at 0,0.
    EXPECT_EQ(at(img, 4, 1), markers::kWhite);
}

TEST_F(ColourVerbs, TinctureEnsembleAndTransparent)
{
    const QString in = drawing();
    const QString out = work.file("Out.ptg");
    // Gueules (index 5) over the whole image: every pixel but black.
    Outcome r = run({"colour", in, out, "--image", "1", "--tincture", "Gueules", "--at", "4,2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "click 4,2: marked 20\n");
    const QImage img = colourOf(out, 1);
    const Rgb gueules = at(img, 4, 2);
    EXPECT_NEAR(gueules.r, 100, 3);
    EXPECT_NEAR(gueules.b, 200, 3);
    EXPECT_EQ(at(img, 0, 3), markers::kTransparentRed); // the key stays

    // The second run starts from the first run's output, so it sees the Gueules zones, not the
    // white ones.
    r = run({"colour", out, work.file("T.ptg"), "--image", "1", "--tool", "transparent",
             "--connected", "--tolerance", "0", "--at", "5,0"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // With tolerance 0 and --connected, 5,0 takes only the right zone: 3 columns x 4 rows = 12
    // pixels.
    EXPECT_EQ(r.out, "click 5,0: marked 12\n");
    EXPECT_EQ(at(colourOf(work.file("T.ptg"), 1), 5, 0), markers::kTransparentRed);
}

TEST_F(ColourVerbs, RefusalsAndWrongCommandLines)
{
    const QString in = drawing();
    const QString out = work.file("Out.ptg");
    // Image 0 is refused with exit code 1 and message 172, and no output file is made.
    Outcome r = run({"colour", in, out, "--image", "0", "--at", "1,1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith("qiro-cli: " + msg(172))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // Each of these command lines is wrong (no --at, no --image, one coordinate, unknown tool,
    // tolerance 21, a two-part colour) and must end with exit code 2.
    for (const QStringList& args :
         {QStringList{"colour", in, out, "--image", "1"},
          QStringList{"colour", in, out, "--at", "1,1"},
          QStringList{"colour", in, out, "--image", "1", "--at", "1"},
          QStringList{"colour", in, out, "--image", "1", "--at", "1,1", "--tool", "brush"},
          QStringList{"colour", in, out, "--image", "1", "--at", "1,1", "--tolerance", "21"},
          QStringList{"colour", in, out, "--image", "1", "--at", "1,1", "--colour", "1,2"}}) {
        r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    // Checked again: none of the wrong command lines may have created the output.
    EXPECT_FALSE(QFile::exists(out));
}

// A tincture click needs a palette of eleven pictures: with one missing, or
// no palette at all, the verb refuses instead of saving the drawing as it was.
TEST_F(ColourVerbs, TinctureWithoutUsablePaletteWritesNothing)
{
    const QString in = drawing();
    const QString out = work.file("Out.ptg");
    const QString full = Palettes::fullFolder(paths, "Palette A");
    const QStringList files = Palettes::files(full);
    ASSERT_EQ(files.size(), Palettes::kTinctures);
    // Removing one file leaves 10 of the 11 pictures, which makes the palette unusable.
    ASSERT_TRUE(QFile::remove(full + files.last()));
    Outcome r = run({"colour", in, out, "--image", "1", "--at", "4,2"});
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.errLines()[0].contains("Palette A")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    // This time the whole palettes folder is gone, so there is no palette at all.
    ASSERT_TRUE(QDir(paths.plus() + "palettes").removeRecursively());
    r = run({"colour", in, out, "--image", "1", "--at", "4,2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // Another tool needs no palette.
    r = run({"colour", in, out, "--image", "1", "--tool", "colour", "--at", "4,2"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

TEST_F(ColourVerbs, PalettesListsTincturesAndFurs)
{
    // The listing has one line per palette and one per fur, fields split by tabs.
    const Outcome r = run({"palettes"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // A palette line gives its index, its name, whether it is usable, then the names of all its
    // tinctures.
    EXPECT_EQ(lines[0], "palette\t0\tPalette A\tusable\t" + Palettes::tinctureNames().join('\t'));
    EXPECT_EQ(lines[1], "fur\thermine\termine\tSable\tArgent");
    EXPECT_EQ(lines[2], "fur\tvair\tother\tAzur\tArgent");
}

} // namespace
