// qiro-cli's semé and partition verbs on tiny motifs and drawings.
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

#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

using Outcome = test::CliOutcome;

// Reads three bytes at 3 x x in row y as an Rgb. It assumes a picture stored at three bytes per
// pixel.
Rgb at(const QImage& img, int x, int y)
{
    return Rgb::of(img.constScanLine(y) + 3 * x);
}

class SemeVerbs : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::useBuiltLanguageTable(2);
        // Palette 'A' is written to the program folder with every tincture k flat, coloured (20k,
        // 40, 200) and numbered k. Tincture 6 is therefore (120, 40, 200).
        std::array<Palettes::Tile, Palettes::kTinctures> tiles;
        for (int k = 0; k < Palettes::kTinctures; ++k) {
            tiles[size_t(k)].state = Palettes::Tile::State::Flat;
            tiles[size_t(k)].colour = QColor(20 * k, 40, 200);
            tiles[size_t(k)].tincture = k;
        }
        ASSERT_TRUE(Palettes::write(paths, 'A', tiles, Palettes::Adaptation::Repeat));
        // A 3 x 2 motif: a red field, a yellow charge, a black outline, a
        // shaded green detail.
        motif = newBitmap(3, 2, 255, 0, 0);
        Rgb{255, 255, 0}.put(motif.scanLine(0) + 3);
        markers::kBlack.put(motif.scanLine(0) + 6);
        Rgb{0, 128, 0}.put(motif.scanLine(1) + 6);
        ASSERT_TRUE(Pictures::writeBmp(motif, work.file("motif.bmp")));
    }

    // args is taken by value so that --program-folder can be added. That points each run at the
    // folder holding the palette, and the run happens in work, so relative names resolve there.
    Outcome run(QStringList args)
    {
        args << "--program-folder" << folder.path();
        return test::runCli(args, work.path());
    }

    // folder stands as the program folder, holding palettes. work is the current folder for inputs
    // and outputs.
    test::TempDir folder;
    test::TempDir work;
    Paths paths{folder.path()};
    QImage motif;
};

TEST_F(SemeVerbs, ColoursTheClassUnderEachZone)
{
    const QString out = work.file("seme.bmp");
    const Outcome r =
        run({"seme",     "motif.bmp", out,        "--size", "7,4",        "--zone",   "0,0",
             "--colour", "0,0,200",   "--zone",   "4,0",    "--tincture", "Or",       "--zone",
             "2,0",      "--colour",  "1,1,1",    "--zone", "5,1",        "--colour", "0,100,0",
             "--zone",   "70,0",      "--colour", "9,9,9"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The 7 x 4 seme repeats the 3 x 2 motif, and a zone takes the class of its motif pixel: 4,0
    // falls on yellow (1, 0) and 5,1 on green (2, 1). Red covers columns 0, 3 and 6 in all 4 rows,
    // plus columns 1 and 4 in rows 1 and 3: 12 + 4 = 16. Black gives class none, as does 70,0, and
    // neither colours anything.
    EXPECT_EQ(r.out, "zone 0,0: class red, coloured 16\n"
                     "zone 4,0: class yellow, coloured 4\n"
                     "zone 2,0: class none, coloured 0\n"
                     "zone 5,1: class green, coloured 4\n"
                     "zone 70,0: class none, coloured 0\n");
    const QImage seme = Pictures::readBmp(out);
    ASSERT_EQ(seme.size(), QSize(7, 4));
    // The red class has taken the zone's colour, at the first red pixel and at the far corner
    // alike.
    EXPECT_EQ(at(seme, 0, 1), (Rgb{0, 0, 200}));
    EXPECT_EQ(at(seme, 6, 3), (Rgb{0, 0, 200}));
    // Or: tincture 6 of the flat palette, as its JPEG picture keeps it.
    const Rgb gold = at(seme, 1, 2);
    EXPECT_NEAR(gold.r, 120, 4);
    EXPECT_NEAR(gold.g, 40, 4);
    EXPECT_NEAR(gold.b, 200, 4);
    // The black outline is never coloured, even though a zone was given on it.
    EXPECT_EQ(at(seme, 2, 0), markers::kBlack);
    EXPECT_EQ(at(seme, 5, 1), (Rgb{0, 50, 0})); // the shade kept: 100 x 128 / 255
}

TEST_F(SemeVerbs, MotifFromAnArchiveAndTheDefaultSize)
{
    // The motif is named as ARCHIVE:ENTRY. With no --size the seme is 1050 x 1650, that is 350 x
    // 825 copies of the motif. Each copy has one yellow pixel, hence 350 x 825 pixels coloured.
    // The tincture here is given by its number, 2.
    ZipArchive zip(work.file("ysmac.zip"));
    ASSERT_TRUE(zip.addData("sac01_Test.bmp", Pictures::encodeBmp(motif)));
    const Outcome r =
        run({"seme", "ysmac.zip:sac01_Test.bmp", "out.bmp", "--zone", "1,0", "--tincture", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString("zone 1,0: class yellow, coloured %1\n").arg(350 * 825));
    EXPECT_EQ(Pictures::readBmp(work.file("out.bmp")).size(), QSize(1050, 1650));
}

TEST_F(SemeVerbs, WrongCommandLinesAndFailures)
{
    // Sizes 0,5 and 10001,5 are both refused. --colour must follow a --zone, and each zone takes
    // exactly one of --colour or --tincture. These exit 2. The unreadable motif, the unknown
    // tincture and an output in a missing folder exit 1, the last with any wording.
    struct Case {
        QStringList args;
        int code;
        const char* error;
    } cases[] = {
        {{"seme", "motif.bmp", "o.bmp", "--size", "0,5"}, 2, "--size takes W,H"},
        {{"seme", "motif.bmp", "o.bmp", "--size", "10001,5"}, 2, "--size takes W,H"},
        {{"seme", "motif.bmp", "o.bmp", "--colour", "1,2,3"}, 2, "comes after the --zone"},
        {{"seme", "motif.bmp", "o.bmp", "--zone", "1,1"}, 2, "needs a --colour or a --tincture"},
        {{"seme", "motif.bmp", "o.bmp", "--zone", "1,1", "--colour", "1,2,3", "--tincture", "Or"},
         2,
         "takes one"},
        {{"seme", "motif.bmp", "o.bmp", "--zone", "a", "--colour", "1,2,3"}, 2, "--zone takes X,Y"},
        {{"seme", "none.bmp", "o.bmp"}, 1, "cannot read the motif"},
        {{"seme", "motif.bmp", "o.bmp", "--zone", "0,0", "--tincture", "Licorne"},
         1,
         "no tincture"},
        {{"seme", "motif.bmp", "missing/o.bmp"}, 1, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        ASSERT_EQ(r.errLines().size(), 1) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << r.err.toStdString();
        // Each refusal is one line starting "qiro-cli: " and holding the fragment; an empty
        // fragment matches any line.
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    }
    // No case, failing, may have left o.bmp behind.
    EXPECT_FALSE(QFile::exists(work.file("o.bmp")));
}

class PartitionVerb : public SemeVerbs {
protected:
    // An écu of 12 x 8 whose image 1 is a white 6 x 4 library element.
    QString drawing(QPoint* position)
    {
        // DrawingCreator makes the 12 x 8 shield with its temp folder under work, and a 6 x 4
        // element is inserted as image 1. Its position is handed back so that overlay pixels can
        // be placed over it. filePath and documentFile are both set before PtgWriter saves the
        // file.
        const QString path = work.file("Ecu.ptg");
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, 12, 8, "Ecu", work.path() + "/temp/", {});
        EXPECT_TRUE(d);
        EXPECT_TRUE(LayerOperations::insertLibraryElement(*d, newBitmap(6, 4), "piece").done());
        *position = {d->image(1).x, d->image(1).y};
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }

    PtgReader::Result read(const QString& ptg)
    {
        // The counter gives each read its own folder, read1/, read2/ and so on, so no two reads in
        // one test share a folder.
        return PtgReader::read(ptg, work.path() + "/read" + QString::number(++reads) + "/");
    }
    int reads = 0;
};

TEST_F(PartitionVerb, DrawnLinesAndSelections)
{
    QPoint o;
    const QString in = drawing(&o);
    // A vertical black line through the element's third column; everything
    // else of the overlay is the empty blue.
    const Rgb& e = markers::kEmptyOverlay;
    // The overlay has the drawing's 12 x 8 size. Column o.x() + 2 is the element's column 2, and
    // its 8 rows make the "8 pixels drawn" of the output.
    QImage overlay = newBitmap(12, 8, e.r, e.g, e.b);
    for (int y = 0; y < 8; ++y)
        markers::kBlack.put(overlay.scanLine(y) + 3 * (o.x() + 2));
    ASSERT_TRUE(Pictures::writeBmp(overlay, work.file("line.bmp")));
    // The selection cuts away the element's right half.
    const QString polygon = QString("%1,-5 20,-5 20,20 %1,20").arg(o.x() + 4);
    const Outcome r = run(
        {"partition", in, "out.ptg", "--image", "1", "--draw", "line.bmp", "--select", polygon});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        QString("overlay 1: drawing, 8 pixels drawn\noverlay 2: selection, %1 pixels cut away\n")
            .arg(8 * (12 - o.x() - 4)));
    PtgReader::Result res = read(work.file("out.ptg"));
    ASSERT_TRUE(res.drawing);
    const ImageLayer& im = res.drawing->image(1);
    // In each element row: column 2 is drawn black and column 1 is still white. Opacity, indexed
    // row first, is 100 at column 3 and 0 at column 4. The cut column 5 reads transparent red, and
    // svFile carries the drawn line as well.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(at(im.colour, 2, y), markers::kBlack) << y;
        EXPECT_EQ(at(im.colour, 1, y), markers::kWhite) << y;
        EXPECT_EQ(im.opacity.at(y, 3), 100) << y;
        EXPECT_EQ(im.opacity.at(y, 4), 0) << y;
        EXPECT_EQ(at(im.colour, 5, y), markers::kTransparentRed) << y;
        EXPECT_EQ(at(Pictures::readBmp(im.svFile), 2, y), markers::kBlack) << y;
    }

    // Inverted: only the inside of the polygon stays.
    const Outcome inv =
        run({"partition", in, "inv.ptg", "--image", "1", "--invert", "--select", polygon});
    ASSERT_EQ(inv.code, 0) << inv.err.toStdString();
    PtgReader::Result ri = read(work.file("inv.ptg"));
    ASSERT_TRUE(ri.drawing);
    EXPECT_EQ(ri.drawing->image(1).opacity.at(0, 0), 0);
    EXPECT_EQ(ri.drawing->image(1).opacity.at(0, 5), 100);
}

TEST_F(PartitionVerb, Refusals)
{
    QPoint o;
    const QString in = drawing(&o);
    // A 5 x 5 picture, used where the 12 x 8 size of the drawing is required.
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(5, 5), work.file("small.bmp")));
    // A missing --image and too few points exit 2, with the same wording when one of three points
    // is malformed. Image 4 does not exist, image 0 is the shield, and drawings of the wrong size
    // or unreadable exit 1.
    struct Case {
        QStringList args;
        int code;
        const char* error;
    } cases[] = {
        {{"partition", in, "o.ptg"}, 2, "needs --image"},
        {{"partition", in, "o.ptg", "--image", "1", "--select", "1,1 2,2"},
         2,
         "at least three points"},
        {{"partition", in, "o.ptg", "--image", "1", "--select", "1,1 2,x 3,3"},
         2,
         "at least three points"},
        {{"partition", in, "o.ptg", "--image", "4"}, 1, "no image 4"},
        {{"partition", in, "o.ptg", "--image", "0"}, 1, ""}, // the shield image
        {{"partition", in, "o.ptg", "--image", "1", "--draw", "small.bmp"},
         1,
         "the drawing 12 x 8"},
        {{"partition", in, "o.ptg", "--image", "1", "--draw", "none.bmp"}, 1, "cannot read"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        ASSERT_EQ(r.errLines().size(), 1) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    }
    // Every case failed, so o.ptg must not exist.
    EXPECT_FALSE(QFile::exists(work.file("o.ptg")));
}

} // namespace
