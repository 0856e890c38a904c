// The trace file: the exact line written, reading it back, the acceptance
// rules of the format and the refusals of hostile lines.

#include "CurveFixtures.h"

#include "curves/VtgFile.h"
#include "curves/VtgFormat.h"

#include "Scrambler.h"
#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;
using namespace qiro::curves::test;

namespace {

// S separates the fields, and M follows the point group at the end of each trace.
const QString S(QChar(0x00A4));
const QString M(QChar(0x00B5));

// The default format's text: font, 17 integers, the position on the curve,
// four carried integers and five carried texts.
const QString kDefaultFormat =
    QStringLiteral("Arial$40$0$0$-1$0$16711680$0$0$0$0$0$10$0$0$400$0$-1$-1$0$0$0$0$$$$$");
// This is the header written for a default drawing: "1<" followed by fields, each ending in S.
// ShortHeaders shows that the first field is the preview width and the fourth the preview colour.
const QString kHeader = "1<1" + S + "65280" + S + "16777215" + S + "0" + S + "0" + S + S + "0" + S +
                        "0" + S + S + S + S + S + S;

TraceDrawing knownDrawing()
{
    // A corner trace places each anchor three times, handles on the anchor, so two anchors write
    // six points.
    Trace t = corners({{10, 20}, {30.5, 40}});
    t.text = QStringLiteral("Devise");
    // fitLengths keeps the single given length, because the count already matches the one segment.
    t.segmentLengths = {27};
    t.fitLengths();
    return drawingOf({t});
}

QString knownTrace(const QString& half)
{
    // The fields are the name, text, format, the point count 6, the segment count 1, two further
    // counts, the lengths in braces, then the points. The whole coordinates are written bare; only
    // 30.5 carries the decimal separator passed in as half.
    return "%Tr 1" + S + "Devise" + S + kDefaultFormat + S + "6" + S + "1" + S + "0" + S + "27" +
           S + "{27}" + S + "{(10" + S + "20)(10" + S + "20)(10" + S + "20)(30" + half + S +
           "40)(30" + half + S + "40)(30" + half + S + "40)}" + M;
}

TEST(VtgFormat, WritesTheDocumentedLineWithEitherSeparator)
{
    // A font name plus 17 + 1 + 4 integers plus five texts makes 28 fields, hence 27 separators.
    EXPECT_EQ(kDefaultFormat.count('$'), 27);
    // The two separators change only the decimal mark in 30.5, never the field structure.
    EXPECT_EQ(VtgFormat::serialise(knownDrawing(), '.').toStdString(),
              (kHeader + knownTrace(".5") + ">").toStdString());
    EXPECT_EQ(VtgFormat::serialise(knownDrawing(), ',').toStdString(),
              (kHeader + knownTrace(",5") + ">").toStdString());
}

TEST(VtgFormat, FileIsTheScrambledLineInWindows1252)
{
    qiro::test::TempDir dir;
    const QString path = dir.file("d.vtg");
    // A successful save returns the drawing as it reads back from what was written.
    const auto reparsed = VtgFile::save(path, knownDrawing(), ViewTransform{}, '.');
    ASSERT_TRUE(reparsed);
    const QString line = kHeader + knownTrace(".5") + ">";
    // The file's bytes are the scrambled line passed through toLatin1, followed by a CRLF.
    QByteArray expected = Scrambler::scramble(line).toLatin1() + "\r\n";
    EXPECT_EQ(qiro::test::readAll(path), expected);
    // What the editor keeps is what the file holds.
    const auto loaded = VtgFile::load(path, ViewTransform{});
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->complete);
    EXPECT_EQ(loaded->drawing, reparsed->drawing);
    EXPECT_EQ(loaded->drawing, knownDrawing());
}

TEST(VtgFormat, ReadsBackEveryField)
{
    TraceDrawing d;
    d.previewWidth = 7;
    d.traceColour = 255;
    d.backgroundColour = 123456;
    d.previewColour = 42;
    d.reservedInt = 3;
    d.backgroundImage = QStringLiteral("/home/u/écu.bmp");
    d.backgroundX = QStringLiteral("-12");
    d.backgroundY = QStringLiteral("40");
    d.reservedTexts = {"a", "", "c", "", "e"};
    // The coordinates include fractions such as 0.125 and −33.3333333333333, which must survive
    // the text round trip with either separator.
    Trace open = corners({{0, 0}, {100, 0.125}, {200, -33.3333333333333}});
    open.format.fontName = QStringLiteral("DejaVu Serif");
    open.format.fontSize = 72;
    open.format.alignment = 0;
    open.format.curvePosition = 1;
    open.format.reservedInts = {1, 2, 3, 4};
    open.format.reservedTexts = {"v", "w", "x", "y", "z"};
    open.points[2] = {30, -40};
    open.segmentLengths = {100, 103};
    open.fitLengths();
    Trace closed = corners({{0, 0}, {50, 0}, {25, 40}});
    ASSERT_TRUE(closed.points.size() == 9);
    // The trace is closed by hand, by appending copies of its first triple.
    closed.points.insert(closed.points.end(),
                         {closed.points[0], closed.points[1], closed.points[2]});
    closed.closed = 1;
    closed.segmentLengths = {50, 47, 47};
    closed.fitLengths();
    d.traces = {open, closed};
    d.renumber();
    // The parser fills view coordinates, so the source gets them too; otherwise the equality check
    // would fail on the screen points.
    d.toView(ViewTransform{});
    for (QChar sep : {QChar('.'), QChar(',')}) {
        const auto parsed = VtgFormat::parse(VtgFormat::serialise(d, sep));
        EXPECT_TRUE(parsed.complete) << parsed.problem.toStdString();
        EXPECT_EQ(parsed.discarded, 0);
        EXPECT_EQ(parsed.drawing, d);
        ASSERT_EQ(parsed.drawing.traces.size(), 2u);
        const Trace& c = parsed.drawing.traces[1];
        EXPECT_EQ(c.closed, 1);
        // The first anchor, entry 1, equals the repeated anchor second from the end.
        EXPECT_EQ(c.points[1], c.points[size_t(c.pointCount() - 2)]);
    }
}

TEST(VtgFormat, ViewPixelsFollowTheZoom)
{
    ViewTransform view;
    view.zoom = 2;
    // The view given to parse sets the screen points; entry 4 is the second anchor.
    const auto parsed = VtgFormat::parse(VtgFormat::serialise(knownDrawing(), '.'), view);
    ASSERT_EQ(parsed.drawing.traces.size(), 1u);
    // (30.5 - 1000) * 2 + 1000 = -939; (40 - 1000) * 2 + 1000 = -920.
    EXPECT_EQ(parsed.drawing.traces[0].screen[4], QPoint(-939, -920));
}

TEST(VtgFormat, SingleAnchorTraceIsWrittenButNotLoaded)
{
    TraceDrawing d = drawingOf({corners({{5, 5}}), corners({{0, 0}, {10, 10}})});
    const QString line = VtgFormat::serialise(d, '.');
    EXPECT_TRUE(line.contains("%Tr 1" + S));
    const auto parsed = VtgFormat::parse(line);
    // The single-anchor trace is counted as discarded without making the parse incomplete. The
    // survivor keeps its written name "Tr 2" instead of being renumbered.
    EXPECT_TRUE(parsed.complete);
    EXPECT_EQ(parsed.discarded, 1);
    ASSERT_EQ(parsed.drawing.traces.size(), 1u);
    EXPECT_EQ(parsed.drawing.traces[0].name, "Tr 2");
}

TEST(VtgFormat, ReservedCharactersAreStrippedFromTexts)
{
    // Angle brackets, braces, parentheses, "$", "%", S and M are all removed from the text.
    EXPECT_EQ(VtgFormat::stripReserved("a<b>c{d}e(f)g$h%i" + S + "j" + M + "k"), "abcdefghijk");
    Trace t = corners({{0, 0}, {10, 0}});
    t.text = QStringLiteral("Dieu > tout (ou presque)");
    TraceDrawing d = drawingOf({t});
    d.backgroundImage = QStringLiteral("/tmp/image (1).bmp");
    const auto parsed = VtgFormat::parse(VtgFormat::serialise(d, '.'));
    EXPECT_TRUE(parsed.complete);
    ASSERT_EQ(parsed.drawing.traces.size(), 1u);
    // The removed characters leave no gap behind, which is why a double space stays where ">" was.
    EXPECT_EQ(parsed.drawing.traces[0].text, "Dieu  tout ou presque");
    // A path cannot lose characters: it is not stored.
    EXPECT_EQ(parsed.drawing.backgroundImage, "");
}

// The fields are the number of traces kept, whether the parse reached the end, and how many traces
// were dropped.
struct HostileCase {
    const char* what;
    QString line;
    int traces;
    bool complete;
    int discarded;
};

TEST(VtgFormat, HostileAndOldLines)
{
    const QString good = knownTrace(".5");
    QString noPosition = good;
    // This format text ends early, as an older one would; the checks after the loop show the
    // defaults it receives.
    noPosition.replace(kDefaultFormat,
                       QStringLiteral("Arial$40$0$0$-1$0$16711680$0$0$0$0$0$10$0$0$400$0$1"));
    QString badCount = good;
    // Changing the segment count from 1 to 2 no longer matches the one length and six points.
    badCount.replace(S + "6" + S + "1" + S, S + "6" + S + "2" + S);
    QString badPoints = good;
    // Nine points are announced but only six are given.
    badPoints.replace(S + "6" + S + "1" + S, S + "9" + S + "2" + S);
    badPoints.replace("{27}", "{27" + S + "1}");
    QString nan = good;
    nan.replace("(30.5" + S + "40)}", "(nan" + S + "40)}");
    QString huge = good;
    huge.replace("(30.5" + S + "40)}", "(1e300" + S + "40)}");
    QString tooMany = good;
    tooMany.replace(")(30.5" + S + "40)}", ")(30.5" + S + "40)(1" + S + "1)}");
    QString word = good;
    word.replace(S + "27" + S + "{", S + "x" + S + "{");
    QString bigFont = good;
    bigFont.replace("Arial$40$", "Arial$9999$");
    const QString h = kHeader;
    // One byte lost: a header separator, a trace's end mark.
    QString lostSeparator = h;
    lostSeparator.remove(lostSeparator.lastIndexOf(S), 1);
    QString lostEnd = good;
    lostEnd.chop(1);
    // Faulty counts drop just that trace and parsing goes on. An unreadable number, a coordinate
    // past the bound or a word stops the parse, keeping the traces read before it.
    const std::vector<HostileCase> cases = {
        {"two good traces", h + good + good + ">", 2, true, 0},
        {"older format text", h + noPosition + ">", 1, true, 0},
        {"segment count disagrees", h + badCount + good + ">", 1, true, 1},
        {"point group shorter than its count", h + badPoints + good + ">", 1, true, 1},
        {"more points than the count", h + tooMany + good + ">", 1, true, 1},
        {"not a number stops, earlier traces stay", h + good + nan + good + ">", 1, false, 0},
        {"beyond the coordinate bound", h + good + huge + ">", 1, false, 0},
        {"a word for a count", h + good + word + ">", 1, false, 0},
        {"cut in the middle of a trace", h + good + good.left(60), 1, false, 0},
        {"cut after a whole trace", h + good, 1, false, 0},
        {"empty line", "", 0, false, 0},
        {"header only", h + ">", 0, true, 0},
        {"no bracket: the whole line is the body", (h + good).mid(2), 1, true, 0},
        {"zero points", h + "%x" + S + S + kDefaultFormat + S + "0" + S + ">", 0, true, 1},
        {"font size beyond its range is clamped", h + bigFont + ">", 1, true, 0},
        {"header separator lost", lostSeparator + good + good + ">", 2, false, 0},
        {"end mark lost: the next trace is reported", h + lostEnd + good + good + ">", 2, false, 1},
        {"end mark of the last trace lost", h + good + lostEnd + ">", 2, true, 0},
    };
    for (const HostileCase& c : cases) {
        const auto parsed = VtgFormat::parse(c.line);
        EXPECT_EQ(int(parsed.drawing.traces.size()), c.traces) << c.what;
        EXPECT_EQ(parsed.complete, c.complete) << c.what;
        EXPECT_EQ(parsed.discarded, c.discarded) << c.what;
        if (!c.complete) {
            EXPECT_FALSE(parsed.problem.isEmpty()) << c.what;
        }
        // Whatever is kept holds whole triples, matching lengths and a font size of at most 300.
        for (const Trace& t : parsed.drawing.traces) {
            EXPECT_EQ(t.pointCount() % 3, 0) << c.what;
            EXPECT_EQ(int(t.segmentLengths.size()), t.segmentCount()) << c.what;
            EXPECT_LE(t.format.fontSize, 300) << c.what;
        }
    }
    const auto old = VtgFormat::parse(h + noPosition + ">");
    ASSERT_EQ(old.drawing.traces.size(), 1u);
    // A format without the position field is read with curvePosition −1 and alignment 1.
    EXPECT_EQ(old.drawing.traces[0].format.curvePosition, -1);
    EXPECT_EQ(old.drawing.traces[0].format.alignment, 1);
}

TEST(VtgFormat, ShortHeaders)
{
    // The header ends after four values; every later header field takes its default.
    const QString four = "1<2" + S + "3" + S + "4" + S + "5" + S;
    struct Case {
        QString line;
        int reservedInt;
    } cases[] = {
        {four + knownTrace(".5") + ">", 0},
        {four + "100" + knownTrace(".5") + ">", 0},
        {four + "abc" + knownTrace(".5") + ">", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = VtgFormat::parse(c.line);
        EXPECT_TRUE(parsed.complete) << c.line.toStdString();
        EXPECT_EQ(parsed.drawing.previewWidth, 2);
        EXPECT_EQ(parsed.drawing.previewColour, 5);
        EXPECT_EQ(parsed.drawing.reservedInt, c.reservedInt);
        EXPECT_EQ(parsed.drawing.backgroundX, "0");
        EXPECT_EQ(parsed.drawing.traces.size(), 1u);
    }
}

// The background position is kept within +-1,000,000 at both ends: the
// most negative integer, whose magnitude an int cannot hold, is no
// exception.
TEST(VtgFormat, BackgroundPositionWithinBothLimits)
{
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"-2147483648", "0"}, {"2147483647", "0"},      {"-1000001", "0"},
        {"1000001", "0"},     {"-1000000", "-1000000"}, {"1000000", "1000000"},
    };
    for (const auto& c : cases) {
        TraceDrawing d = knownDrawing();
        d.backgroundX = QString::fromLatin1(c.stored);
        d.backgroundY = QString::fromLatin1(c.stored);
        const auto parsed = VtgFormat::parse(VtgFormat::serialise(d, '.'));
        EXPECT_TRUE(parsed.complete) << c.stored;
        EXPECT_EQ(parsed.drawing.backgroundX, QString::fromLatin1(c.read)) << c.stored;
        EXPECT_EQ(parsed.drawing.backgroundY, QString::fromLatin1(c.read)) << c.stored;
    }
}

TEST(VtgFormat, TooManyTracesStopTheParse)
{
    QString line = kHeader;
    const QString one = knownTrace(".5");
    // Three traces beyond kMaxTraces are offered; the parse keeps exactly kMaxTraces and reports
    // that it did not finish.
    for (int i = 0; i < VtgFormat::kMaxTraces + 3; ++i)
        line += one;
    const auto parsed = VtgFormat::parse(line + ">");
    EXPECT_FALSE(parsed.complete);
    EXPECT_EQ(int(parsed.drawing.traces.size()), VtgFormat::kMaxTraces);
}

// The writer refuses what the reader would refuse or cut, and keeps the old
// file: at each limit the drawing comes back whole, one past it nothing is
// written.
TEST(VtgFile, WriterKeepsToTheReadersLimits)
{
    const auto withTraces = [](int n) {
        TraceDrawing d = knownDrawing();
        // The first trace is copied n times and then renumbered so the names stay in order.
        d.traces.assign(size_t(n), d.traces.front());
        d.renumber();
        return d;
    };
    const auto withPoints = [](int n, double at = 1) {
        TraceDrawing d = knownDrawing();
        // All n points become (at, −at); fitLengths and toView then keep the lengths and screen
        // points in step with them.
        d.traces.front().points.assign(size_t(n), QPointF(at, -at));
        d.traces.front().fitLengths();
        d.toView(ViewTransform{});
        return d;
    };
    const auto with = [](auto change) {
        TraceDrawing d = knownDrawing();
        change(d.traces.front());
        return d;
    };
    const auto text = [&](int n) { return with([n](Trace& t) { t.text = QString(n, 'x'); }); };
    const auto name = [&](int n) { return with([n](Trace& t) { t.name = QString(n, 'n'); }); };
    const auto font = [&](int n) {
        return with([n](Trace& t) { t.format.fontName = QString(n, 'f'); });
    };
    // Every trace's text at its cap: more bytes than a trace file may hold.
    TraceDrawing large = withTraces(8500);
    for (Trace& t : large.traces)
        t.text = QString(VtgFormat::kMaxText, 'x');

    const struct {
        const char* what;
        TraceDrawing drawing;
        const char* refusal; // empty: written and read back whole
    } cases[] = {
        {"text at its cap", text(VtgFormat::kMaxText), ""},
        {"text one past", text(VtgFormat::kMaxText + 1), "trace 1: its text is longer"},
        {"name at its cap", name(VtgFormat::kMaxName), ""},
        {"name one past", name(VtgFormat::kMaxName + 1), "trace 1: its name is longer"},
        {"font name one past", font(VtgFormat::kMaxName + 1), "its font name is longer"},
        {"traces at the cap", withTraces(VtgFormat::kMaxTraces), ""},
        {"one trace past", withTraces(VtgFormat::kMaxTraces + 1), "10001 traces"},
        {"points at the cap", withPoints(VtgFormat::kMaxPoints), ""},
        {"one anchor past", withPoints(VtgFormat::kMaxPoints + 3), "600003 points"},
        {"a point at the bound", withPoints(6, VtgFormat::kMaxCoordinate), ""},
        {"a point past it", withPoints(6, VtgFormat::kMaxCoordinate + 1), "beyond 1000000 units"},
        {"a point not finite", withPoints(6, qInf()), "beyond"},
        {"too large a file", large, "bytes, more than the 33554432"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qiro::test::TempDir dir;
        const QString path = dir.file("d.vtg");
        // The file is pre-filled so that a refused save can be shown to leave it unchanged.
        ASSERT_TRUE(qiro::test::writeAll(path, "old\r\n"));
        QString error;
        const auto reparsed = VtgFile::save(path, c.drawing, ViewTransform{}, '.', &error);
        // An empty refusal means the save must succeed and load back equal and complete.
        if (*c.refusal == 0) {
            ASSERT_TRUE(reparsed) << error.toStdString();
            const auto loaded = VtgFile::load(path, ViewTransform{});
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(loaded->complete) << loaded->problem.toStdString();
            EXPECT_EQ(loaded->drawing, c.drawing);
        } else {
            EXPECT_FALSE(reparsed);
            // A refusal is a single line: "cannot write", the path, a colon, then the reason.
            EXPECT_TRUE(error.startsWith("cannot write " + path + ": ")) << error.toStdString();
            EXPECT_TRUE(error.contains(c.refusal)) << error.toStdString();
            EXPECT_FALSE(error.contains('\n'));
            EXPECT_EQ(qiro::test::readAll(path), "old\r\n");
        }
    }
}

TEST(VtgFormat, UnreadableFileIsReported)
{
    qiro::test::TempDir dir;
    QString error;
    // Loading a file that does not exist fails, and the error names the file.
    EXPECT_FALSE(VtgFile::load(dir.file("absent.vtg"), ViewTransform{}, &error));
    EXPECT_TRUE(error.contains("absent.vtg"));
}

} // namespace
