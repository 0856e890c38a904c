// qiro-cli's verbs of texts on traces and trace transformations: vtg-layout,
// vtg-transform, and the text pictures of vtg-render and vtg-insert.
#include "PdfPages.h"
#include "RunCli.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "Pictures.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

using Outcome = test::CliOutcome;

// A straight trace from (100, 500) to (400, 500), handles at the thirds,
// carrying "AB"; and a trace of three corners spanning x 10..30.
const char* kTraces = "trace\n"
                      "text AB\n"
                      "anchor 100 500 100 500 200 500\n"
                      "anchor 400 500 300 500 400 500\n"
                      "trace\n"
                      "anchor 10 0\n"
                      "anchor 12 5\n"
                      "anchor 30 10\n";

class CurveTextVerbs : public ::testing::Test {
protected:
    Outcome run(const QStringList& args) { return test::runCli(args, work.path()); }
    QString traces()
    {
        const QString desc = work.file("t.txt");
        EXPECT_TRUE(test::writeAll(desc, kTraces));
        const QString vtg = work.file("t.vtg");
        EXPECT_EQ(run({"vtg-write", desc, vtg}).code, 0);
        return vtg;
    }
    // The "point" lines of vtg-info for trace n: ENTRY -> "X\tY".
    QStringList points(const QString& vtg, int n)
    {
        const Outcome r = run({"vtg-info", vtg});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        QStringList out;
        for (const QString& l : r.out.split('\n'))
            if (l.startsWith(QStringLiteral("point\t%1\t").arg(n))) out << l.section('\t', 4, 5);
        return out;
    }
    test::TempDir work;
};

TEST_F(CurveTextVerbs, LayoutPrintsEachPlacedLetter)
{
    const Outcome r = run({"vtg-layout", traces()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    const QStringList a = lines[0].split('\t'), b = lines[1].split('\t');
    ASSERT_EQ(a.size(), 7);
    EXPECT_EQ(a.mid(0, 5), (QStringList{"letter", "1", "1", "A", "100"}));
    // Above the curve by the character height; following the horizontal.
    EXPECT_LT(a[5].toInt(), 460);
    EXPECT_EQ(a[6], "0");
    EXPECT_EQ(b.mid(0, 4), (QStringList{"letter", "1", "2", "B"}));
    EXPECT_GT(b[4].toInt(), 120); // after the width of an A at 40 points
    EXPECT_EQ(b[5], a[5]);
}

TEST_F(CurveTextVerbs, FlipsAndPivots)
{
    const QString vtg = traces();
    const QString out = work.file("o.vtg");
    Outcome r = run({"vtg-transform", vtg, out, "flip-v", "--traces", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "traces 2\n");
    // Cx = 20: x 12 goes to 28; the first trace did not move.
    EXPECT_EQ(points(out, 2).value(4), "28\t5");
    EXPECT_EQ(points(out, 1).value(1), "100\t500");
    // A right pivot about C = (20, 5): (30, 10) goes to (15, 15).
    r = run({"vtg-transform", vtg, out, "pivot-right", "--traces", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(points(out, 2).value(7), "15\t15");
}

TEST_F(CurveTextVerbs, Mirrors)
{
    const QString vtg = traces();
    const QString out = work.file("o.vtg");
    Outcome r = run({"vtg-transform", vtg, out, "mirror-h", "--traces", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "traces 3\n");
    // The drawn extent ends at y 10: (10, 0) goes to (10, 20).
    EXPECT_EQ(points(out, 3).value(1), "10\t20");
    r = run({"vtg-transform", vtg, out, "mirror-joined-v", "--traces", "1"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList joined = points(out, 1);
    ASSERT_EQ(joined.size(), 9);
    EXPECT_EQ(joined[7], "700\t500"); // the first anchor mirrored through x 400
}

TEST_F(CurveTextVerbs, ParametricOptionsInTheirOrder)
{
    const QString vtg = traces();
    const QString out = work.file("o.vtg");
    // The second trace's drawn extent is (10, 0)..(30, 10). Position first
    // would be undone by nothing; the move comes after it.
    Outcome r = run({"vtg-transform", vtg, out, "param", "--traces", "2", "--move", "-5", "-7",
                     "--position", "100", "200"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(points(out, 2).value(1), "95\t193");
    r = run({"vtg-transform", vtg, out, "param", "--traces", "2", "--size", "40", "20"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // About the middle (20, 5): (10, 0) goes to (0, -5), (30, 10) to (40, 15).
    EXPECT_EQ(points(out, 2).value(1), "0\t-5");
    EXPECT_EQ(points(out, 2).value(7), "40\t15");
    r = run({"vtg-transform", vtg, out, "param", "--traces", "2", "--rotate", "180"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(points(out, 2).value(1), "30\t10");
}

TEST_F(CurveTextVerbs, Refusals)
{
    const QString vtg = traces();
    const QString out = work.file("o.vtg");
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"vtg-transform", vtg, out, "twist"}, 2},
        {{"vtg-transform", vtg, out, "param"}, 2},
        {{"vtg-transform", vtg, out, "flip-h", "--size", "1", "2"}, 2},
        {{"vtg-transform", vtg, out, "param", "--size", "0", "2"}, 2},
        {{"vtg-transform", vtg, out, "param", "--size", "7"}, 2},
        {{"vtg-transform", vtg, out, "param", "--rotate", "left"}, 2},
        {{"vtg-transform", vtg, out, "flip-h", "--traces", "9"}, 2},
        {{"vtg-transform", vtg, out, "flip-h", "--traces", "x"}, 2},
        {{"vtg-transform", work.file("absent.vtg"), out, "flip-h"}, 1},
        // A wrong command line is told first, whatever the file.
        {{"vtg-transform", work.file("absent.vtg"), out, "twist"}, 2},
        {{"vtg-transform", work.file("absent.vtg"), out, "param"}, 2},
        {{"vtg-layout", work.file("absent.vtg")}, 1},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(CurveTextVerbs, TextPictureGoesIntoTheArms)
{
    const QString vtg = traces();
    const QString png = work.file("text.png");
    Outcome r = run({"vtg-render", vtg, png, "--what", "texts"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage text = Pictures::load(png);
    ASSERT_FALSE(text.isNull());
    // Black letters on white, cropped with a border of 10.
    EXPECT_EQ(text.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    bool ink = false;
    for (int y = 0; y < text.height() && !ink; ++y)
        for (int x = 0; x < text.width() && !ink; ++x)
            ink = (text.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_TRUE(ink);
    EXPECT_LT(text.height(), 120);

    const QString ptg = work.file("Ecu.ptg");
    {
        auto d = DrawingCreator::create(Drawing::Kind::Shield, 600, 400, "Ecu",
                                        work.path() + "/temp/", {});
        ASSERT_TRUE(d);
        d->filePath = d->documentFile = ptg;
        ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
    }
    r = run({"vtg-insert", ptg, vtg, work.file("Out.ptg"), "--what", "texts"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    PtgReader::Result read = PtgReader::read(work.file("Out.ptg"), work.path() + "/read/");
    ASSERT_TRUE(read.drawing);
    EXPECT_EQ(read.drawing->image(1).colour.size(), text.size());
}

TEST_F(CurveTextVerbs, PrintedTextPictureKeepsItsProportionsAtTheChosenSize)
{
    if (!test::havePdfRasteriser()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString vtg = traces();
    const QString png = work.file("texts.png");
    ASSERT_EQ(run({"vtg-render", vtg, png, "--what", "texts"}).code, 0);
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    const QString pdf = work.file("texts.pdf");
    const Outcome r = run({"vtg-print", vtg, pdf, "--width-mm", "120", "--landscape"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("page 297 x 210 mm, picture ")) << r.out.toStdString();
    // The letters' box, measured on the picture and on the printed page: the
    // page holds the picture 120 mm wide, both sides at the same scale.
    constexpr int kDpi = 200;
    const double mmPerPixel = 120.0 / picture.width();
    const QRect drawn = test::inkBox(picture, 250);
    const QRectF printed = test::inkBoxMm(test::rasterisePdf(pdf, kDpi), kDpi, 250);
    ASSERT_FALSE(printed.isEmpty());
    const double tolerance = 3 * 25.4 / kDpi + 2 * mmPerPixel;
    EXPECT_NEAR(printed.width(), drawn.width() * mmPerPixel, tolerance);
    EXPECT_NEAR(printed.height(), drawn.height() * mmPerPixel, tolerance);
    // Centred on the sheet: the picture's left edge at (297 - 120) / 2.
    EXPECT_NEAR(printed.left(), (297 - 120) / 2.0 + drawn.left() * mmPerPixel, tolerance);
}

} // namespace
