// The retoucher's picture verbs through the built qiro-cli: filters with and
// without a mask, contours, selection shaping, cuts of a picture and of a
// folder, capture saving, and their wrong command lines.
#include "RunCli.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

using qiro::test::runCli;

namespace {

// Loads the file the CLI wrote and returns one pixel, so each check reads the written result and
// not a picture held in memory.
QRgb at(const QString& path, int x, int y)
{
    return qiro::Pictures::load(path).pixel(x, y);
}

// Each test gets a fresh TempDir, so only p.bmp and m.bmp exist at the start. A file a case names
// but never writes, such as dot.bmp in WrongCommandLines, is absent.
class RetouchImagingCommands : public testing::Test {
protected:
    void SetUp() override
    {
        // 4 x 2: red on the left half, grey (100) on the right.
        QImage p = qiro::newBitmap(4, 2, 100, 100, 100);
        // Rows are written three bytes per pixel, so offsets 0 and 3 are columns 0 and 1, the left
        // half of the 4-pixel row; both rows get the same bytes.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                std::memcpy(p.scanLine(y) + 3 * x, "\x00\x00\xff", 3);
        ASSERT_TRUE(qiro::Pictures::writeBmp(p, dir.file("p.bmp")));
        QImage m = qiro::newBitmap(4, 2, 0, 0, 0);
        // Offset 9 is 3 bytes x 3, so (3, 0) is the only selected pixel. The masked filter cases
        // therefore change (3, 0) and leave (0, 0) pure red.
        std::memset(m.scanLine(0) + 9, 255, 3); // (3, 0) selected
        ASSERT_TRUE(qiro::Pictures::writeBmp(m, dir.file("m.bmp")));
    }
    qiro::test::TempDir dir;
};

} // namespace

TEST_F(RetouchImagingCommands, Filters)
{
    // Grey 100 becomes 155 under negative (255 - 100), 50 under brightness -50 and 70 under
    // contrast 30. The last two rows carry a mask, and they show both spellings, --mask FILE and
    // --mask=FILE. Under the mask, 60 brings (3, 0) to 160 and (0, 0) stays 255, 0, 0.
    struct Case {
        QStringList args;
        QRgb left, right; // pixels (0, 0) and (3, 0) of the result
    } cases[] = {
        {{"negative", "p.bmp", "o.bmp"}, qRgb(0, 255, 255), qRgb(155, 155, 155)},
        {{"grey", "p.bmp", "o.bmp"}, qRgb(141, 141, 141), qRgb(160, 160, 160)},
        {{"brightness", "-50", "p.bmp", "o.bmp"}, qRgb(205, 0, 0), qRgb(50, 50, 50)},
        {{"contrast", "30", "p.bmp", "o.bmp"}, qRgb(225, 0, 0), qRgb(70, 70, 70)},
        {{"negative", "p.bmp", "o.bmp", "--mask", "m.bmp"}, qRgb(255, 0, 0), qRgb(155, 155, 155)},
        {{"brightness", "60", "p.bmp", "o.png", "--mask=m.bmp"},
         qRgb(255, 0, 0),
         qRgb(160, 160, 160)},
    };
    for (const Case& c : cases) {
        const auto r = runCli(QStringList{"retouch"} + c.args, dir.path());
        ASSERT_EQ(r.code, 0) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, "written 4 x 2\n");
        // The output name is taken from the arguments, so the PNG case is read from o.png. Every
        // other case overwrites o.bmp in turn, which is read back before the next run.
        const QString out = dir.file(c.args.contains("o.png") ? "o.png" : "o.bmp");
        EXPECT_EQ(at(out, 0, 0), c.left) << c.args.join(' ').toStdString();
        EXPECT_EQ(at(out, 3, 0), c.right) << c.args.join(' ').toStdString();
    }
}

TEST_F(RetouchImagingCommands, Contours)
{
    QImage p = qiro::newBitmap(5, 5, 255, 0, 0); // all red
    ASSERT_TRUE(qiro::Pictures::writeBmp(p, dir.file("red.bmp")));
    // On an all-red 5 x 5, the centre (2, 2) takes the --background colour and the edge pixel (0,
    // 2) keeps its red.
    auto r =
        runCli({"retouch", "contours", "red.bmp", "o.bmp", "--background", "0,0,255"}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(at(dir.file("o.bmp"), 2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(at(dir.file("o.bmp"), 0, 2), qRgb(255, 0, 0));
    // Only green enabled: nothing to mark.
    r = runCli({"retouch", "contours", "red.bmp", "o.bmp", "--entries", "3"}, dir.path());
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(at(dir.file("o.bmp"), 2, 2), qRgb(255, 0, 0));
    // The other colour, entry 9.
    r = runCli({"retouch", "contours", "red.bmp", "o.bmp", "--entries", "9", "--other", "255,0,0"},
               dir.path());
    ASSERT_EQ(r.code, 0);
    // With entry 9 and --other set to the picture's own red, the centre comes out white. That is
    // neither the red it had nor the blue background of the first run.
    EXPECT_EQ(at(dir.file("o.bmp"), 2, 2), qRgb(255, 255, 255));
}

TEST_F(RetouchImagingCommands, SelectionShaping)
{
    // The mask selects one pixel, (30, 20), of a 60 x 40 picture. Each run prints "selected COUNT
    // LEFT TOP RIGHT BOTTOM". Dilate 10 gives 529 = 23 x 23, from 19 to 41 = 30 ± 11, so dilate N
    // grows the selection by N + 1. Dilate 0 gives 3 x 3 = 9.
    QImage m = qiro::newBitmap(60, 40, 0, 0, 0);
    std::memset(m.scanLine(20) + 3 * 30, 255, 3);
    ASSERT_TRUE(qiro::Pictures::writeBmp(m, dir.file("dot.bmp")));
    // Contract 0 turns the 3 x 3 of d1.bmp back into the single pixel (30, 20), so contract N also
    // works with N + 1. Contract 5 empties it, and an empty selection prints a count of 0 with -1
    // for every bound.
    struct Case {
        QStringList args;
        QString out;
    } cases[] = {
        {{"dilate", "10", "dot.bmp", "d.bmp"}, "selected 529 19 9 41 31\n"},
        {{"dilate", "0", "dot.bmp", "d1.bmp"}, "selected 9 29 19 31 21\n"},
        {{"contract", "0", "d1.bmp", "c.bmp"}, "selected 1 30 20 30 20\n"},
        {{"contract", "5", "d1.bmp", "c.bmp"}, "selected 0 -1 -1 -1 -1\n"},
        {{"fringe", "2", "d1.bmp", "f.bmp"},
         "selected 49 27 17 33 23\n"}, // f = 1: 7 x 7 less nothing
    };
    // Cases run in order and later ones read files that earlier ones wrote. Contract and fringe
    // start from d1.bmp, and the dilate after the loop reads c.bmp, which the last contract case
    // leaves empty.
    for (const Case& c : cases) {
        const auto r = runCli(QStringList{"retouch"} + c.args, dir.path());
        ASSERT_EQ(r.code, 0) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    }
    // A written mask reads back as the same selection.
    EXPECT_EQ(at(dir.file("d.bmp"), 19, 9), qRgb(255, 255, 255));
    // (19, 9) is the top left corner of the bound printed for d.bmp, and (18, 9) lies just outside
    // it.
    EXPECT_EQ(at(dir.file("d.bmp"), 18, 9), qRgb(0, 0, 0));

    // c.bmp holds the empty result of contract 5. Dilating it ends with exit 1 and the single line
    // naming the file.
    const auto r = runCli({"retouch", "dilate", "3", "c.bmp", "x.bmp"}, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines(), QStringList{"qiro-cli: c.bmp selects nothing"});
}

TEST_F(RetouchImagingCommands, CutAPicture)
{
    // 1960 x 1420 is shown at half size: panel positions are half the
    // picture's.
    ASSERT_TRUE(qiro::Pictures::writeBmp(qiro::newBitmap(1960, 1420), dir.file("scan.jpeg.bmp")));
    // Each panel position matches picture position (N + 1) x 2. So vline 99 gives 200, vline 499
    // gives 1000 and hline 299 gives 600. Two vertical cuts and one horizontal cut make 3 x 2 = 6
    // pieces, numbered row by row. Piece 3 therefore starts at x 1000 and piece 6 is 1960 - 1000
    // by 1420 - 600.
    auto r = runCli({"retouch", "cut", "scan.jpeg.bmp", "--vline", "99", "--vline", "499",
                     "--hline", "299", "--digits", "4"},
                    dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Pieces go to a decoupe folder in the working folder and are printed as full paths. The name
    // keeps "scan.jpeg" and drops only the final .bmp, and --digits 4 pads the number to 0001.
    const QString out = dir.file("decoupe");
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // One fit line, then one line per piece: 1 + 6.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "fit 0 0 980 710");
    EXPECT_EQ(lines[1], "piece 1 " + out + "/scan.jpeg_0001.bmp 200 600 0 0");
    EXPECT_EQ(lines[3], "piece 3 " + out + "/scan.jpeg_0003.bmp 960 600 1000 0");
    EXPECT_EQ(lines[6], "piece 6 " + out + "/scan.jpeg_0006.bmp 960 820 1000 600");
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(qiro::Pictures::load(out + "/scan.jpeg_0006.bmp").size(), QSize(960, 820));

    // Rectangles, the last given first; a dry run writes nothing.
    r = runCli({"retouch", "cut", "p.bmp", "--rect", "0,0,10,10", "--rect", "900,0,500,500",
                "--out", "pieces", "--dry-run"},
               dir.path());
    // The rectangle 0,0,10,10 lies inside the 110 rows above the shown picture, and no piece is
    // listed for it. 900,0,500,500 runs past the 980-wide panel and gives the 1 x 2 piece at x 3.
    // A folder given with --out is printed as given, and the number has two digits when --digits
    // is not given.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 4 x 2 is shown 980 x 490 at top 110: a panel pixel is 2 / 490 of a row.
    EXPECT_EQ(r.out, "fit 0 110 980 490\npiece 1 pieces/p_01.bmp 1 2 3 0\n");
    // The dry run printed piece paths under pieces, yet the folder was never created.
    EXPECT_FALSE(QFileInfo(dir.file("pieces")).exists());
}

TEST_F(RetouchImagingCommands, CutAFolder)
{
    QDir().mkpath(dir.file("scans"));
    ASSERT_TRUE(qiro::Pictures::writeBmp(qiro::newBitmap(40, 20), dir.file("scans/a.bmp")));
    ASSERT_TRUE(qiro::Pictures::save(qiro::newBitmap(30, 30), dir.file("scans/b.png")));
    ASSERT_TRUE(qiro::test::writeAll(dir.file("scans/broken.jpg"), "no picture"));
    // The 2,1 grid cuts a.bmp and b.png into two pieces each. broken.jpg holds text: it is counted
    // as skipped, not failed.
    const auto r = runCli({"retouch", "cut-folder", "scans", "--grid", "2,1"}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // For a folder, decoupe is made inside the folder being cut, not in the working folder.
    const QString out = dir.file("scans/decoupe");
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The count 3 includes broken.jpg, so every file of the folder is numbered, pictures or not.
    EXPECT_EQ(lines.front(), "picture 1/3 a.bmp");
    EXPECT_TRUE(lines.contains("skipped broken.jpg: not a picture")) << r.out.toStdString();
    EXPECT_EQ(lines.back(), "cut 2, skipped 1, failed 0");
    // Sorted by name and limited to files, the list holds only the pieces. The pieces of b.png are
    // written as .bmp too.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              QStringList({"a_01.bmp", "a_02.bmp", "b_01.bmp", "b_02.bmp"}));
}

TEST_F(RetouchImagingCommands, Captures)
{
    // Each --from file is saved in turn, numbered from --start and padded to four digits. The
    // second file, m.bmp, keeps its one white pixel at (3, 0). The last line gives the number the
    // next capture would take.
    auto r = runCli({"retouch", "capture", "--from", "p.bmp", "--from", "m.bmp", "--folder", "caps",
                     "--name", "img", "--start", "7"},
                    dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "caps/img0007.bmp\ncaps/img0008.bmp\nnext 9\n");
    EXPECT_EQ(at(dir.file("caps/img0008.bmp"), 3, 0), qRgb(255, 255, 255));

    // Automatic saving off: images/capture.bmp of the program folder, again.
    for (int i = 0; i < 2; ++i) {
        // Without --folder both runs print the same path under the working folder and both print
        // next 1, so no number carries over from one run to the next.
        r = runCli({"retouch", "capture", "--from", "p.bmp"}, dir.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, dir.file("images/capture.bmp") + "\nnext 1\n");
    }
    // A number wider than the width keeps its digits.
    r = runCli({"retouch", "capture", "--from", "p.bmp", "--folder", "caps//", "--digits", "2",
                "--start", "123"},
               dir.path());
    // The doubled slash of caps// prints as one, and with no --name the file is the number alone.
    // 123 keeps its three digits under --digits 2.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "caps/123.bmp\nnext 124\n");
}

TEST_F(RetouchImagingCommands, WrongCommandLines)
{
    // Exit 2 goes with refused values and combinations of options and with a missing --from. Exit
    // 1 goes with a missing input and a mask that fails. dot.bmp is never written in this fixture,
    // yet the mask error reads "is not a picture". Each case must leave exactly that one line on
    // standard error.
    struct Case {
        QStringList args;
        int code;
        const char* err;
    } cases[] = {
        {{"brightness", "300", "p.bmp", "o.bmp"},
         2,
         "qiro-cli: V takes a whole number from -200 to 200, not \"300\""},
        {{"negative", "nothing.bmp", "o.bmp"}, 1, "qiro-cli: nothing.bmp: no such file"},
        {{"grey", "p.bmp", "o.bmp", "--mask", "dot.bmp"},
         1,
         "qiro-cli: --mask: dot.bmp is not a picture"},
        {{"cut", "p.bmp", "--grid", "2,1", "--vline", "5"},
         2,
         "qiro-cli: give either --grid, or --vline and --hline, or --rect"},
        {{"cut", "p.bmp", "--grid", "0,3"},
         2,
         "qiro-cli: --grid takes 2 whole numbers from 1 to 25 separated by commas, not \"0,3\""},
        {{"cut", "p.bmp", "--digits", "7"},
         2,
         "qiro-cli: --digits takes a whole number from 2 to 6, not \"7\""},
        {{"contours", "p.bmp", "o.bmp", "--entries", "10"},
         2,
         "qiro-cli: --entries takes entry numbers from 0 to 9 separated by commas, not \"10\""},
        {{"capture"}, 2, "qiro-cli: capture needs --from FILE"},
        {{"dilate", "51", "m.bmp", "o.bmp"},
         2,
         "qiro-cli: N takes a whole number from 0 to 50, not \"51\""},
    };
    for (const Case& c : cases) {
        const auto r = runCli(QStringList{"retouch"} + c.args, dir.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.errLines(), QStringList{c.err}) << c.args.join(' ').toStdString();
    }
}
