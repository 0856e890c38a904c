// qiro-cli's trace verbs: writing a description, reading it back, editing,
// hit testing, rendering and inserting into a drawing, and the refusals.
#include "RunCli.h"
#include "TestFiles.h"

#include "curves/Bezier.h"
#include "layers/DrawingCreator.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "Pictures.h"
#include "Scrambler.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

using Outcome = test::CliOutcome;

// A scroll of two curved segments and a closed triangle.
const char* kScroll = "# a motto scroll\n"
                      "trace\n"
                      "text Dieu et mon droit\n"
                      "anchor 100 200 60 200 140 160\n"
                      "anchor 300 200 260 240 340 160\n"
                      "anchor 500 200 460 240 540 200\n"
                      "trace closed\n"
                      "anchor 0 0\n"
                      "anchor 50 0\n"
                      "anchor 25 40\n"
                      "pen 3 255\n";

// Only the work folder and the language table are set up; no program folder is given, so verbs
// that need shapes fail.
class CurveVerbs : public ::testing::Test {
protected:
    void SetUp() override { test::useBuiltLanguageTable(2); }
    Outcome run(const QStringList& args, const QByteArray& input = {})
    {
        // Any input bytes are given to the CLI as standard input.
        return test::runCli(args, work.path(), input);
    }
    QString scroll()
    {
        const QString desc = work.file("scroll.txt");
        // Returns the path of the .vtg file, which also makes sure the two traces of kScroll were
        // written.
        EXPECT_TRUE(test::writeAll(desc, kScroll));
        const QString vtg = work.file("scroll.vtg");
        const Outcome r = run({"vtg-write", desc, vtg});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "traces 2\n");
        return vtg;
    }
    QStringList infoLines(const QString& vtg, const QString& prefix)
    {
        const Outcome r = run({"vtg-info", vtg});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        QStringList out;
        for (const QString& l : r.out.split('\n'))
            if (l.startsWith(prefix)) out << l;
        return out;
    }
    test::TempDir work;
};

TEST_F(CurveVerbs, WriteThenInfo)
{
    const QString vtg = scroll();
    const Outcome r = run({"vtg-info", vtg});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 8);
    // The first lines are the total and then the pen width and value.
    EXPECT_EQ(lines[0], "traces\t2");
    EXPECT_EQ(lines[1], "pen\t3\t255");
    const QStringList traces = infoLines(vtg, "trace\t");
    ASSERT_EQ(traces.size(), 2);
    // Fields 1–5 are number, name, point count, segment count and closed flag: 3 anchors with an
    // in and an out handle each give 9 points and 2 segments; the closed triangle repeats its
    // first anchor, giving 4 x 3 = 12 points and 3 segments.
    EXPECT_EQ(traces[0].section('\t', 0, 5), "trace\t1\tTr 1\t9\t2\t0");
    EXPECT_EQ(traces[1].section('\t', 0, 5), "trace\t2\tTr 2\t12\t3\t1");
    // The lengths were measured: longer than the chords.
    EXPECT_GT(traces[0].section('\t', 6).toInt(), 400);
    // The triangle's chords are 50 plus twice sqrt(25² + 40²), about 47.2 each.
    EXPECT_GT(traces[1].section('\t', 6).toInt(), 50 + 2 * 47);
    // The closed trace has no text, so its text line is empty.
    EXPECT_EQ(infoLines(vtg, "text\t"), QStringList({"text\tDieu et mon droit", "text\t"}));
    const QStringList points = infoLines(vtg, "point\t1\t");
    ASSERT_EQ(points.size(), 9);
    // Points go in, anchor, out for each anchor, so anchor k is point 3k + 1: point 4 is the
    // second anchor (300, 200) and point 8 the last out handle.
    EXPECT_EQ(points[0], "point\t1\t0\tin\t60\t200");
    EXPECT_EQ(points[4], "point\t1\t4\tanchor\t300\t200");
    EXPECT_EQ(points[8], "point\t1\t8\tout\t540\t200");
    // The closed trace ends on its first anchor.
    const QStringList closed = infoLines(vtg, "point\t2\t");
    ASSERT_EQ(closed.size(), 12);
    // From field 3 on (kind and coordinates), point 10, the repeated anchor, equals point 1, the
    // first anchor.
    EXPECT_EQ(closed[10].section('\t', 3), closed[1].section('\t', 3));
    // The description may come on standard input.
    const Outcome piped = run({"vtg-write", "-", work.file("piped.vtg")}, kScroll);
    ASSERT_EQ(piped.code, 0) << piped.err.toStdString();
    // "-" reads the description from standard input, and the result must be byte for byte the
    // file-made one.
    EXPECT_EQ(test::readAll(work.file("piped.vtg")), test::readAll(vtg));
}

TEST_F(CurveVerbs, EditOperations)
{
    const QString vtg = scroll();
    const QString out = work.file("edited.vtg");
    struct Case {
        QStringList ops;
        QStringList traces; // "trace" lines of the file after (without the total)
    };
    const std::vector<Case> cases = {
        {{"add-point", "200", "200"}, {"1\tTr 1\t12\t3\t0", "2\tTr 2\t12\t3\t1"}},
        {{"delete-point", "1", "2"}, {"1\tTr 1\t6\t1\t0", "2\tTr 2\t12\t3\t1"}},
        {{"delete-point", "2", "1"}, {"1\tTr 1\t9\t2\t0", "2\tTr 2\t9\t2\t1"}},
        // Two pieces of a single anchor: written, but not read back.
        {{"split", "1", "2"}, {"1\tTr 2\t12\t3\t1"}},
        {{"add-point", "200", "200", "split", "1", "2"}, {"1\tTr 2\t12\t3\t1", "2\tTr 3\t6\t1\t0"}},
        {{"cut", "200", "200"}, {"1\tTr 1\t6\t1\t0", "2\tTr 2\t12\t3\t1", "3\tTr 3\t9\t2\t0"}},
        {{"reverse", "1"}, {"1\tTr 1\t9\t2\t0", "2\tTr 2\t12\t3\t1"}},
        {{"shape", "0"}, {}},
    };
    for (const Case& c : cases) {
        const Outcome r = run(QStringList{"vtg-edit", vtg, out} + c.ops);
        // shape needs the shapes file from a program folder, which these runs do not give, so it
        // must fail.
        if (c.ops[0] == "shape") {
            // No program folder with the shapes here.
            EXPECT_EQ(r.code, 1) << c.ops.join(' ').toStdString();
            EXPECT_TRUE(r.err.contains("shapes file")) << r.err.toStdString();
            continue;
        }
        ASSERT_EQ(r.code, 0) << c.ops.join(' ').toStdString() << r.err.toStdString();
        QStringList got;
        for (const QString& l : infoLines(out, "trace\t"))
            got << l.section('\t', 1, 5);
        // Joining with " | " shows both whole lists when they differ.
        EXPECT_EQ(got.join(" | ").toStdString(), c.traces.join(" | ").toStdString())
            << c.ops.join(' ').toStdString();
    }
    // Reversing moves the last anchor first.
    ASSERT_EQ(run({"vtg-edit", vtg, out, "reverse", "1"}).code, 0);
    // After reversing, point 1, the first anchor, holds what was the last anchor, (500, 200).
    EXPECT_EQ(infoLines(out, "point\t1\t1\t")[0], "point\t1\t1\tanchor\t500\t200");
}

TEST_F(CurveVerbs, WeldJoinAndAutomaticWelding)
{
    const QString desc = work.file("pieces.txt");
    // Three two-anchor pieces with nearby ends, the middle one running backwards.
    ASSERT_TRUE(test::writeAll(desc, "trace\nanchor 0 0\nanchor 10 0\n"
                                     "trace\nanchor 21 1\nanchor 11 1\n"
                                     "trace\nanchor 22 0\nanchor 30 0\n"));
    const QString vtg = work.file("pieces.vtg");
    ASSERT_EQ(run({"vtg-write", desc, vtg}).code, 0);
    const QString out = work.file("out.vtg");
    Outcome r = run({"vtg-edit", vtg, out, "autoweld"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Two welds merge the three pieces into one trace: 6 anchors less 2 gives 4, that is 12 points
    // and 3 segments.
    EXPECT_EQ(r.out, "autoweld\t2 weld(s)\t0 closing(s)\ntraces 1\n");
    EXPECT_EQ(infoLines(out, "trace\t")[0].section('\t', 3, 4), "12\t3");
    // join keeps both ends and adds a segment between trace 1's end and trace 3's start: 4
    // anchors, length 30 from x 0 to 30; piece 2 becomes trace 2.
    r = run({"vtg-edit", vtg, out, "join", "1", "last", "3", "first"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(infoLines(out, "trace\t"),
              QStringList({"trace\t1\tTr 1\t12\t3\t0\t30", "trace\t2\tTr 2\t6\t1\t0\t10"}));
    // weld merges the two end anchors into one, so 3 anchors remain: 9 points, 2 segments.
    r = run({"vtg-edit", vtg, out, "weld", "1", "last", "2", "last"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(infoLines(out, "trace\t")[0].section('\t', 3, 4), "9\t2");
}

TEST_F(CurveVerbs, HitTests)
{
    const QString vtg = scroll();
    struct Case {
        QString x, y, expected;
    } cases[] = {
        {"300", "200", "anchor\t1\t4\tinterior\n"},
        {"100", "200", "anchor\t1\t1\tend\n"},
        {"140", "160", "handle\t1\t2\n"},
        {"200", "201", "curve\t1\t1\t"},
        {"200", "190", "none\n"},
        {"25,5", "0", "curve\t2\t1\t"},
    };
    for (const Case& c : cases) {
        const Outcome r = run({"vtg-hit", vtg, c.x, c.y});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(c.expected))
            << c.x.toStdString() << " " << r.out.toStdString();
    }
}

TEST_F(CurveVerbs, RenderCropsToTheDrawnCurves)
{
    const QString vtg = scroll();
    const QString png = work.file("s.png");
    Outcome r = run({"vtg-render", vtg, png});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QImage img = Pictures::load(png);
    ASSERT_FALSE(img.isNull());
    // Curves from x 0 to 500 (the last outgoing handle is no part of a
    // segment) and y 0 to the scroll's lowest point, pen 3, a border of 10.
    double lowest = 0;
    // Samples the first segment's cubic at 1001 steps and keeps the greatest y, the scroll's
    // lowest point.
    for (int i = 0; i <= 1000; ++i)
        lowest = std::max(lowest, curves::Bezier::point({100, 200}, {140, 160}, {260, 240},
                                                        {300, 200}, float(i / 1000.0))
                                      .y());
    // 500 wide plus the pen of 3 plus a border of 10 on each side.
    EXPECT_NEAR(img.width(), 500 + 3 + 20, 3);
    EXPECT_NEAR(img.height(), lowest + 3 + 20, 3);
    EXPECT_EQ(r.out, QString("picture\t%1 x %2\n").arg(img.width()).arg(img.height()));
    // The corners are the background, the pen is red.
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    bool red = false;
    // The curves start at x 0, so with the border of 10 the pen falls on column 10 or 11.
    for (int y = 0; y < img.height() && !red; ++y)
        red = img.pixelColor(10, y) == QColor(255, 0, 0) ||
              img.pixelColor(11, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);

    r = run({"vtg-render", vtg, png, "--percent", "50"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Pictures::load(png).width(), img.width() / 2);
    // Giving both --width and --height sets the exact size; --width alone is refused, as the
    // refusal table shows.
    r = run({"vtg-render", vtg, png, "--width", "40", "--height", "30"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Pictures::load(png).size(), QSize(40, 30));
}

TEST_F(CurveVerbs, Refusals)
{
    const QString vtg = scroll();
    const QString lone = work.file("lone.txt");
    ASSERT_TRUE(test::writeAll(lone, "trace\nanchor 1 1\n"));
    ASSERT_EQ(run({"vtg-write", lone, work.file("lone.vtg")}).code, 0);
    // A broken file: the line cut in the middle of its second trace.
    const QString line = Scrambler::unscramble(TextFile::readLines(vtg)->value(0));
    ASSERT_TRUE(TextFile::writeLines(work.file("cut.vtg"),
                                     {Scrambler::scramble(line.left(line.indexOf("%Tr 2") + 30))}));
    struct Case {
        QStringList args;
        int code;
        const char* err;
    } cases[] = {
        {{"vtg-render", work.file("lone.vtg"), work.file("x.png")}, 1, "nothing to export"},
        {{"vtg-render", work.file("lone.vtg"), work.file("x.png"), "--what", "texts"},
         1,
         "nothing to export"},
        {{"vtg-render", vtg, work.file("x.png"), "--what", "words"}, 2, "--what"},
        {{"vtg-render", vtg, work.file("x.png"), "--width", "10"}, 2, "--height"},
        {{"vtg-info", work.file("absent.vtg")}, 1, "cannot read"},
        {{"vtg-info", work.file("cut.vtg")}, 1, "read only in part"},
        {{"vtg-edit", work.file("cut.vtg"), work.file("o.vtg"), "reverse", "1"},
         1,
         "read only in part"},
        {{"vtg-edit", vtg, work.file("o.vtg"), "reverse", "9"}, 2, "trace number"},
        {{"vtg-edit", vtg, work.file("o.vtg"), "split", "1", "1"}, 1, "cannot be done"},
        {{"vtg-edit", vtg, work.file("o.vtg"), "join", "1", "first", "2", "first"},
         1,
         "cannot be done"},
        {{"vtg-edit", vtg, work.file("o.vtg"), "join", "1", "top"}, 2, "takes"},
        {{"vtg-edit", vtg, work.file("o.vtg"), "add-point", "0", "500"}, 1, "no curve"},
        {{"vtg-edit", vtg, work.file("o.vtg"), "twist"}, 2, "unknown operation"},
        {{"vtg-write", lone + "x", work.file("o.vtg")}, 1, "cannot read"},
    };
    // Each refusal must give its exit code, 2 for a wrong command line and 1 for a failure while
    // running, with one line on standard error containing the expected words.
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.err))
            << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    }
    // No refused edit may have created o.vtg.
    EXPECT_FALSE(QFileInfo::exists(work.file("o.vtg")));
    // The broken file still shows what was read before the cut.
    const Outcome partial = run({"vtg-info", work.file("cut.vtg")});
    EXPECT_TRUE(partial.out.startsWith("traces\t1\n")) << partial.out.toStdString();
    // Bad descriptions name their line.
    const QString bad = work.file("bad.txt");
    ASSERT_TRUE(test::writeAll(bad, "trace\nanchor 1 one\n"));
    const Outcome r = run({"vtg-write", bad, work.file("o.vtg")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("line 2")) << r.err.toStdString();
}

TEST_F(CurveVerbs, InsertIntoADrawing)
{
    const QString vtg = scroll();
    const QString ptg = work.file("Ecu.ptg");
    {
        // A 600 x 400 shield, large enough for the scroll picture, saved so vtg-insert can read
        // it.
        auto d = DrawingCreator::create(Drawing::Kind::Shield, 600, 400, "Ecu",
                                        work.path() + "/temp/", {});
        ASSERT_TRUE(d);
        d->filePath = d->documentFile = ptg;
        ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
    }
    const QString out = work.file("Out.ptg");
    const Outcome r = run({"vtg-insert", ptg, vtg, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("inserted: index 1, name \"reprendrevtg\""))
        << r.out.toStdString();
    PtgReader::Result read = PtgReader::read(out, work.path() + "/read/");
    ASSERT_TRUE(read.drawing);
    // The drawing now holds images up to index 1, the inserted one.
    ASSERT_EQ(read.drawing->lastIndex(), 1);
    // The image is the rendered picture.
    ASSERT_EQ(run({"vtg-render", vtg, work.file("s.bmp")}).code, 0);
    const QImage rendered = Pictures::load(work.file("s.bmp"));
    // Both sides are turned to RGB32 so only the pixels are compared, not the formats the two
    // pictures were stored in.
    EXPECT_EQ(read.drawing->image(1).colour.convertToFormat(QImage::Format_RGB32),
              rendered.convertToFormat(QImage::Format_RGB32));
}

} // namespace
