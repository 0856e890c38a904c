// The layout of texts along traces, with letters of known widths so that
// every position can be worked out by hand, then with a real font.
#include "CurveFixtures.h"

#include "curves/TextLayout.h"
#include "curves/TextPainter.h"

#include "ColorWord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qiro::curves {
namespace {

using test::entries;

// Letters 10 wide, a full stop 4, a blank 6; a character height of 30.
class FixedLetters : public LetterMetrics {
public:
    int width(const QString& c) const override
    {
        if (c == QLatin1String(".")) return 4;
        if (c == QLatin1String(" ")) return 6;
        return 10;
    }
    int height() const override { return 30; }
};

// A straight horizontal trace from (100, 500) to (400, 500) with its handles
// at the thirds, so the curve runs at one pixel per step: distance x along it
// is the point (100 + x, 500).
Trace line(const QString& text)
{
    Trace t = entries({{100, 500}, {100, 500}, {200, 500}, {300, 500}, {400, 500}, {400, 500}});
    t.text = text;
    t.toView(ViewTransform{});
    return t;
}

struct Expected {
    int x, y, rotation;
};

struct LayoutCase {
    const char* name;
    QString text;
    void (*setup)(TextFormat&);
    std::vector<Expected> letters;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, PlacesEachLetterWhereTheRulesSay)
{
    const LayoutCase& c = GetParam();
    Trace t = line(c.text);
    c.setup(t.format);
    const auto placed = TextLayout::layout(t, FixedLetters{});
    ASSERT_EQ(placed.size(), c.letters.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].x, c.letters[i].x) << "letter " << i;
        EXPECT_EQ(placed[i].y, c.letters[i].y) << "letter " << i;
        EXPECT_EQ(placed[i].rotation, c.letters[i].rotation) << "letter " << i;
    }
}

// L = 300; "AB" is W = (10 + 1) x 2 = 22 wide; H = 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    ::testing::Values(
        LayoutCase{"Left", "AB", [](TextFormat&) {}, {{100, 470, 0}, {110, 470, 0}}},
        LayoutCase{"LeftMargin",
                   "AB",
                   [](TextFormat& f) {
                       f.marginOn = 1;
                       f.margin = 15;
                   },
                   {{115, 470, 0}, {125, 470, 0}}},
        LayoutCase{"MarginOffIgnoresItsValue",
                   "AB",
                   [](TextFormat& f) { f.margin = 15; },
                   {{100, 470, 0}, {110, 470, 0}}},
        LayoutCase{
            "Right", "AB", [](TextFormat& f) { f.alignment = 1; }, {{378, 470, 0}, {388, 470, 0}}},
        LayoutCase{
            "Centre", "AB", [](TextFormat& f) { f.alignment = 0; }, {{239, 470, 0}, {249, 470, 0}}},
        LayoutCase{"CentreMargin",
                   "AB",
                   [](TextFormat& f) {
                       f.alignment = 0;
                       f.marginOn = 1;
                       f.margin = 10;
                   },
                   {{249, 470, 0}, {259, 470, 0}}},
        LayoutCase{"CentredOnTheCurve",
                   "AB",
                   [](TextFormat& f) { f.curvePosition = 0; },
                   {{100, 480, 0}, {110, 480, 0}}},
        LayoutCase{"BelowTheCurve",
                   "AB",
                   [](TextFormat& f) { f.curvePosition = 1; },
                   {{100, 490, 0}, {110, 490, 0}}},
        // Approach 5: each letter advances |4 - 10| + 5 = 11.
        LayoutCase{"Approach",
                   "AB",
                   [](TextFormat& f) { f.approach = 5; },
                   {{100, 470, 0}, {111, 470, 0}}},
        // A full stop advances by exactly the approach.
        LayoutCase{"FullStopsAdvanceByTheApproach",
                   "..A",
                   [](TextFormat& f) { f.approach = 7; },
                   {{100, 470, 0}, {107, 470, 0}, {114, 470, 0}}},
        // Blanks: value 9 keeps their width (6), 19 doubles it, 0 a tenth.
        LayoutCase{"SpacesNine",
                   "A A",
                   [](TextFormat& f) {
                       f.spacesOn = 1;
                       f.spaceWidth = 9;
                   },
                   {{100, 470, 0}, {110, 470, 0}, {116, 470, 0}}},
        LayoutCase{"SpacesNineteen",
                   "A A",
                   [](TextFormat& f) {
                       f.spacesOn = 1;
                       f.spaceWidth = 19;
                   },
                   {{100, 470, 0}, {110, 470, 0}, {122, 470, 0}}},
        LayoutCase{"SpacesZero",
                   "A A",
                   [](TextFormat& f) {
                       f.spacesOn = 1;
                       f.spaceWidth = 0;
                   },
                   {{100, 470, 0}, {110, 470, 0}, {111, 470, 0}}},
        // The fixed angle is in degrees: 90 turns the letters upright, and
        // the letter moves by h across the curve.
        LayoutCase{"FixedAngleNinety",
                   "A",
                   [](TextFormat& f) {
                       f.fixedAngleOn = 1;
                       f.fixedAngle = 90;
                   },
                   {{70, 500, 900}}},
        LayoutCase{"FixedAngleMinusThirty",
                   "A",
                   [](TextFormat& f) {
                       f.fixedAngleOn = 1;
                       f.fixedAngle = -30;
                   },
                   {{115, 474, -300}}},
        LayoutCase{"FixedAngleValueWithoutTick",
                   "A",
                   [](TextFormat& f) { f.fixedAngle = 90; },
                   {{100, 470, 0}}},
        LayoutCase{"Inclination",
                   "AB",
                   [](TextFormat& f) { f.inclination = -12; },
                   {{100, 470, -120}, {110, 470, -120}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, StopsAtTheLastLetterThatEndsWithinTheTrace)
{
    // 40 letters of 10 on 300: the 30th ends exactly at the end.
    const auto placed = TextLayout::layout(line(QString(40, QLatin1Char('M'))), FixedLetters{});
    ASSERT_EQ(placed.size(), 30u);
    EXPECT_EQ(placed.back().x, 390);
    EXPECT_EQ(placed.back().index, 29);
}

TEST(TextLayout, RightAlignedTextLongerThanTheTraceDropsItsFirstLetters)
{
    // W = 440, D = -140: the letters ending at or before the start are not
    // drawn; the first drawn one starts on the first anchor.
    Trace t = line(QString(40, QLatin1Char('M')));
    t.format.alignment = 1;
    const auto placed = TextLayout::layout(t, FixedLetters{});
    ASSERT_EQ(placed.size(), 26u);
    EXPECT_EQ(placed.front().index, 14);
    EXPECT_EQ(placed.front().x, 100);
    EXPECT_EQ(placed[1].x, 110);
    EXPECT_EQ(placed.back().index, 39);
}

TEST(TextLayout, TheLimitIsTheLengthOfTheWalkNotTheStoredTotal)
{
    // A stale stored length must not let letters run past the curve.
    Trace t = line(QString(40, QLatin1Char('M')));
    t.totalLength = 100000;
    t.segmentLengths = {100000};
    const auto placed = TextLayout::layout(t, FixedLetters{});
    ASSERT_EQ(placed.size(), 30u);
    for (const PlacedLetter& l : placed)
        EXPECT_LE(l.x, 400);
}

TEST(TextLayout, TabsAndLineBreaksAreNotLetters)
{
    const auto placed = TextLayout::layout(line(QStringLiteral("A\tB\r\nC")), FixedLetters{});
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[2].letter, QStringLiteral("C"));
    EXPECT_EQ(placed[2].x, 120);
}

TEST(TextLayout, NothingWithoutTextOrSegment)
{
    EXPECT_TRUE(TextLayout::layout(line(QString()), FixedLetters{}).empty());
    Trace single = entries({{10, 10}, {10, 10}, {10, 10}});
    single.text = QStringLiteral("ABC");
    single.toView(ViewTransform{});
    EXPECT_TRUE(TextLayout::layout(single, FixedLetters{}).empty());
}

TEST(TextLayout, LettersAndTextsAreCapped)
{
    EXPECT_EQ(TextLayout::letters(QString(5000, QLatin1Char('x'))).size(),
              size_t(TextLayout::kMaxLetters));
    EXPECT_LE(TextLayout::layoutText(QString(100000, QLatin1Char('x'))).size(), 4000);
    // A surrogate pair is one letter.
    const auto l = TextLayout::letters(QString::fromUtf8("a\xF0\x9F\x98\x80z"));
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].size(), 2);
}

TEST(CurveWalk, PositionsAlongTheCurveAndPastItsEnd)
{
    // Two segments: right 300, then down 300 (handles at the thirds).
    Trace t = entries({{100, 100},
                       {100, 100},
                       {200, 100},
                       {300, 100},
                       {400, 100},
                       {400, 200},
                       {400, 300},
                       {400, 400},
                       {400, 400}});
    t.toView(ViewTransform{});
    const CurveWalk walk(t);
    EXPECT_EQ(walk.length(), 600);
    EXPECT_EQ(walk.at(0).segment, 0);
    EXPECT_NEAR(walk.at(150).t, 0.5, 0.01);
    EXPECT_EQ(walk.at(450).segment, 1);
    EXPECT_NEAR(walk.at(450).t, 0.5, 0.01);
    // Past the end: the end of the last segment, never the first segment.
    EXPECT_EQ(walk.at(10000).segment, 1);
    EXPECT_FLOAT_EQ(walk.at(10000).t, 0.99999f);
}

TEST(TextLayout, ALetterAtTheVeryEndStaysOnTheLastSegment)
{
    // "AB" right-aligned on the two segments: the last letter ends at the
    // end; it follows the downward segment and is turned by -90 degrees.
    Trace t = entries({{100, 100},
                       {100, 100},
                       {200, 100},
                       {300, 100},
                       {400, 100},
                       {400, 200},
                       {400, 300},
                       {400, 400},
                       {400, 400}});
    t.text = QStringLiteral("AB");
    t.format.alignment = 1;
    t.toView(ViewTransform{});
    const auto placed = TextLayout::layout(t, FixedLetters{});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].rotation, -900);
    // On the vertical at x = 400, moved by h = 30 to the right (the letters'
    // up direction points to the right there).
    EXPECT_EQ(placed[1].x, 430);
}

TEST(TextLayout, LettersFollowTheClosingSegmentOfAClosedTrace)
{
    // A square run clockwise on screen: right, down, left, then up along the
    // closing segment.
    Trace t = entries({{100, 100},
                       {100, 100},
                       {133, 100},
                       {167, 100},
                       {200, 100},
                       {200, 133},
                       {200, 167},
                       {200, 200},
                       {167, 200},
                       {133, 200},
                       {100, 200},
                       {100, 167},
                       {100, 133},
                       {100, 100},
                       {133, 100}},
                      1);
    t.text = QString(40, QLatin1Char('I'));
    t.toView(ViewTransform{});
    const auto placed = TextLayout::layout(t, FixedLetters{});
    ASSERT_FALSE(placed.empty());
    std::set<int> rotations;
    for (const PlacedLetter& l : placed)
        rotations.insert(l.rotation);
    EXPECT_TRUE(rotations.count(0));
    EXPECT_TRUE(rotations.count(-900));
    EXPECT_TRUE(rotations.count(-1800));
    EXPECT_TRUE(rotations.count(900)); // going up the closing segment
    EXPECT_EQ(placed.back().rotation, 900);
}

TEST(TextLayout, AZeroLengthTangentKeepsThePreviousAngle)
{
    // A segment whose four points coincide has no direction anywhere.
    Trace t = entries({{50, 50}, {50, 50}, {50, 50}, {50, 50}, {50, 50}, {50, 50}});
    t.toView(ViewTransform{});
    EXPECT_DOUBLE_EQ(TextLayout::tangentAngle(t, 0, 0.5f, 1.25), 1.25);
    // A real direction: straight down on screen is -90 degrees.
    Trace down = entries({{0, 0}, {0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 30}});
    down.toView(ViewTransform{});
    EXPECT_NEAR(TextLayout::tangentAngle(down, 0, 0.5f, 0), -M_PI / 2, 1e-6);
    // Near the end the direction is taken just before t.
    EXPECT_NEAR(TextLayout::tangentAngle(down, 0, 0.99999f, 0), -M_PI / 2, 1e-6);
}

TEST(TextLayout, ZoomScalesTheApproachAndTheMargin)
{
    // At zoom 2 the trace's view pixels are twice as far apart; approach 5
    // becomes 10 and the margin 15 becomes 30.
    Trace t = line(QStringLiteral("AB"));
    t.format.approach = 5;
    t.format.marginOn = 1;
    t.format.margin = 15;
    ViewTransform z2;
    z2.zoom = 2;
    z2.cx = 100;
    z2.cy = 500;
    t.toView(z2);
    const auto placed = TextLayout::layout(t, FixedLetters{}, 2.0);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].x, 130);
    EXPECT_EQ(placed[1].x, 130 + 6 + 10);
}

// --- Real fonts ------------------------------------------------------------------------

TEST(TextPainter, AMottoAlongACurveReadsFromLeftToRight)
{
    // An arch: the letters go left to right, turning from up-right to
    // down-right past the top.
    Trace t = entries({{100, 400}, {100, 400}, {200, 200}, {500, 200}, {600, 400}, {600, 400}});
    t.text = QStringLiteral("SEMPER FIDELIS");
    t.toView(ViewTransform{});
    const auto placed = TextPainter::layout(t);
    ASSERT_EQ(placed.size(), 14u);
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_GT(placed[i].x, placed[i - 1].x) << i;
    EXPECT_GT(placed.front().rotation, 300);
    EXPECT_LT(placed.back().rotation, -100);
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_LE(placed[i].rotation, placed[i - 1].rotation) << i;
}

TEST(TextPainter, FontFollowsTheFormat)
{
    TextFormat f;
    f.fontSize = 30;
    f.styleCode = 110; // bold, italic
    f.weight = 400;
    const QFont font = TextPainter::font(f, 2.0);
    EXPECT_EQ(font.pixelSize(), 80); // 60 points at 96 pixels an inch
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    f.styleCode = 11000;
    f.weight = 900;
    const QFont heavy = TextPainter::font(f);
    EXPECT_EQ(heavy.weight(), QFont::Black);
    EXPECT_TRUE(heavy.underline());
    EXPECT_TRUE(heavy.strikeOut());
    // A character width stretches the letters: wider letters, wider advance.
    TextFormat wide;
    wide.widthValue = 60;
    EXPECT_GT(
        QFontMetrics(TextPainter::font(wide)).horizontalAdvance(QStringLiteral("MMMM")),
        QFontMetrics(TextPainter::font(TextFormat{})).horizontalAdvance(QStringLiteral("MMMM")));
}

QImage drawOne(const TextFormat& f)
{
    TraceDrawing d;
    Trace t = entries({{20, 80}, {20, 80}, {120, 80}, {220, 80}, {320, 80}, {320, 80}});
    t.text = QStringLiteral("HH");
    t.format = f;
    d.traces = {t};
    return TextPainter::textPicture(d, 15, 0xFFFFFF);
}

int countColour(const QImage& img, QRgb c)
{
    int n = 0;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += (rgb.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
}

TEST(TextPainter, LettersAreFilledWithTheTextColourAndStrokedWithTheBorder)
{
    TextFormat f;
    f.textColour = 0x0000FF; // red as a colour word
    const QImage plain = drawOne(f);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.format(), QImage::Format_BGR888);
    EXPECT_GT(countColour(plain, qRgb(255, 0, 0)), 200);
    EXPECT_EQ(countColour(plain, qRgb(0, 0, 255)), 0);

    f.borderWidth = 3;
    f.borderColour = 0xFF0000; // blue
    const QImage bordered = drawOne(f);
    EXPECT_GT(countColour(bordered, qRgb(0, 0, 255)), 100);
    EXPECT_GT(countColour(bordered, qRgb(255, 0, 0)), 50);
}

TEST(TextPainter, APatternFillsTheLetters)
{
    TextFormat f;
    f.textColour = 0x008000;
    f.patternIndex = 4; // checks of the text colour on white
    const QImage img = drawOne(f);
    const int ink = countColour(img, qRgb(0, 128, 0));
    const QImage solid = [] {
        TextFormat s;
        s.textColour = 0x008000;
        return drawOne(s);
    }();
    EXPECT_GT(ink, 50);
    EXPECT_LT(ink, countColour(solid, qRgb(0, 128, 0)));
    for (int n = 0; n < TextPainter::kPatternCount; ++n) {
        const QImage p = TextPainter::pattern(n, 0);
        EXPECT_EQ(p.size(), QSize(50, 30));
        EXPECT_GT(countColour(p, qRgb(0, 0, 0)), 0) << n;
    }
}

TEST(TextPainter, NoTextNoPicture)
{
    TraceDrawing d;
    d.traces = {entries({{20, 80}, {20, 80}, {120, 80}, {220, 80}, {320, 80}, {320, 80}})};
    EXPECT_FALSE(TextPainter::hasText(d));
    EXPECT_TRUE(TextPainter::textPicture(d, 15, 0xFFFFFF).isNull());
    d.traces[0].text = QStringLiteral("\t\r\n");
    EXPECT_FALSE(TextPainter::hasText(d));
}

} // namespace
} // namespace qiro::curves
