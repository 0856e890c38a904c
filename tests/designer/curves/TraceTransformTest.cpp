// The transformations of traces, on small traces with points worked out by
// hand.
#include "CurveFixtures.h"

#include "curves/TraceTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qiro::curves {
namespace {

using test::corners;
using test::drawingOf;
using test::entries;

void expectPoint(const QPointF& got, const QPointF& want, const char* what = "")
{
    EXPECT_NEAR(got.x(), want.x(), 1e-9) << what;
    EXPECT_NEAR(got.y(), want.y(), 1e-9) << what;
}

TEST(TraceTransform, FlipAboutTheAnchorCentre)
{
    // Anchors span x 10..30: Cx = 20, so x = 12 goes to 28.
    TraceDrawing d = drawingOf({corners({{10, 0}, {12, 5}, {30, 10}})});
    const auto c = TraceTransform::turn(d, {0}, TraceTransform::Turn::FlipVertical);
    ASSERT_TRUE(c);
    expectPoint(*c, {20, 5});
    expectPoint(d.traces[0].anchor(1), {28, 5});
    expectPoint(d.traces[0].anchor(0), {30, 0});
}

struct TurnCase {
    const char* name;
    TraceTransform::Turn how;
    QPointF in, out;
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, MapEveryEntryAboutTheCentre)
{
    // Anchors (-10, -4) and (10, 4): C = (0, 0). The probe is a handle.
    const TurnCase& c = GetParam();
    TraceDrawing d = drawingOf({entries({{0, 0}, {-10, -4}, c.in, {0, 0}, {10, 4}, {0, 0}})});
    TraceTransform::turn(d, {0}, c.how);
    expectPoint(d.traces[0].points[2], c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Turns,
    ::testing::Values(
        TurnCase{"FlipHorizontal", TraceTransform::Turn::FlipHorizontal, {3, 7}, {3, -7}},
        TurnCase{"FlipVertical", TraceTransform::Turn::FlipVertical, {3, 7}, {-3, 7}},
        // From the right of C to below it on screen: clockwise.
        TurnCase{"PivotRight", TraceTransform::Turn::PivotRight, {10, 0}, {0, 10}},
        TurnCase{"PivotRightOfABelowPoint", TraceTransform::Turn::PivotRight, {0, 10}, {-10, 0}},
        TurnCase{"PivotLeft", TraceTransform::Turn::PivotLeft, {10, 0}, {0, -10}}),
    [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST(TraceTransform, TurnsNeedASelection)
{
    TraceDrawing d = drawingOf({corners({{10, 0}, {30, 10}})});
    const TraceDrawing before = d;
    EXPECT_FALSE(TraceTransform::turn(d, {}, TraceTransform::Turn::PivotLeft));
    EXPECT_FALSE(TraceTransform::turn(d, {7}, TraceTransform::Turn::PivotLeft));
    EXPECT_EQ(d, before);
}

TEST(TraceTransform, AnchorCentreRoundsTheAnchorsFirst)
{
    const TraceDrawing d = drawingOf({corners({{10.4, 0.6}, {20.6, 3.4}})});
    // x 10..21, y 1..3.
    expectPoint(*TraceTransform::anchorCentre(d, {0}), {15.5, 2});
}

TEST(TraceTransform, JoinedSymmetrySetsEveryNewEntry)
{
    // Two anchors: entries in0 (0,-5), a0 (0,0), out0 (5,0), in1 (10,5),
    // a1 (20,0), out1 (25,3). Horizontal axis through a1 (y' = 2 * 0 - y).
    TraceDrawing d = drawingOf({entries({{0, -5}, {0, 0}, {5, 0}, {10, 5}, {20, 0}, {25, 3}})});
    ASSERT_TRUE(TraceTransform::joinedSymmetry(d, 0, TraceTransform::Axis::Horizontal));
    const Trace& t = d.traces[0];
    ASSERT_EQ(t.pointCount(), 9);
    EXPECT_EQ(t.segmentCount(), 2);
    const std::vector<QPointF> want{{0, -5},  {0, 0}, {5, 0}, {10, 5}, {20, 0},
                                    {10, -5}, {5, 0}, {0, 0}, {0, 5}};
    for (int e = 0; e < 9; ++e)
        expectPoint(t.points[size_t(e)], want[size_t(e)], std::to_string(e).c_str());
    // The vertical axis: x' = 2 * 20 - x.
    TraceDrawing v = drawingOf({entries({{0, -5}, {0, 0}, {5, 0}, {10, 5}, {20, 0}, {25, 3}})});
    ASSERT_TRUE(TraceTransform::joinedSymmetry(v, 0, TraceTransform::Axis::Vertical));
    expectPoint(v.traces[0].points[5], {30, 5});
    expectPoint(v.traces[0].points[8], {40, -5});
    EXPECT_EQ(int(v.traces[0].segmentLengths.size()), 2);
}

TEST(TraceTransform, JoinedSymmetryNeedsTwoAnchors)
{
    TraceDrawing d = drawingOf({corners({{5, 5}})});
    EXPECT_FALSE(TraceTransform::joinedSymmetry(d, 0, TraceTransform::Axis::Vertical));
    EXPECT_FALSE(TraceTransform::joinedSymmetry(d, 3, TraceTransform::Axis::Vertical));
}

TEST(TraceTransform, MirrorAppendsCopiesBeyondTheDrawnExtent)
{
    // A straight corner trace from (10, 10) to (40, 30): its pixels end at
    // x 40 and y 30 with a pen of 1.
    TraceDrawing d = drawingOf({corners({{10, 10}, {40, 30}}), corners({{100, 100}, {110, 100}})});
    d.traces[0].text = QStringLiteral("NEC PLURIBUS");
    const auto copies = TraceTransform::mirror(d, {0}, TraceTransform::Axis::Horizontal);
    ASSERT_EQ(copies, std::vector<int>{2});
    const Trace& c = d.traces[2];
    EXPECT_EQ(c.name, QStringLiteral("Tr 3"));
    EXPECT_EQ(c.text, QStringLiteral("NEC PLURIBUS"));
    expectPoint(c.anchor(0), {10, 50});
    expectPoint(c.anchor(1), {40, 30});
    const auto right = TraceTransform::mirror(d, {0}, TraceTransform::Axis::Vertical, 3);
    // A pen of 3 covers one more column: R = 41.
    expectPoint(d.traces[size_t(right[0])].anchor(0), {72, 10});
    EXPECT_TRUE(TraceTransform::mirror(d, {}, TraceTransform::Axis::Vertical).empty());
}

// --- The frame --------------------------------------------------------------------------

// A frame from (0, 0) to (100, 50) over a trace whose entries are its four
// corners and middle.
struct FrameFixture {
    TraceDrawing d =
        drawingOf({entries({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {50, 25}, {50, 25}})});
    TransformFrame f;
    FrameFixture() { f.setUp(d, std::vector<int>{0}, QRectF(0, 0, 100, 50)); }
    QPointF at(int e) const { return d.traces[0].points[size_t(e)]; }
};

TEST(TransformFrame, HandlesAndTheirFrameCoordinates)
{
    FrameFixture x;
    expectPoint(x.f.handle(2), {50, 0});
    expectPoint(x.f.handle(7), {50, 50});
    expectPoint(x.f.handle(9), {50, 25});
    ASSERT_EQ(x.f.entries().size(), 6u);
    EXPECT_DOUBLE_EQ(x.f.entries()[2].u, 1.0);
    EXPECT_DOUBLE_EQ(x.f.entries()[2].v, 1.0);
}

TEST(TransformFrame, MoveCarriesTheEntries)
{
    FrameFixture x;
    x.f.press();
    x.f.move({5, -3});
    x.f.apply(x.d);
    expectPoint(x.at(2), {105, 47});
    expectPoint(x.f.handle(9), {55, 22});
}

TEST(TransformFrame, CornerResizeKeepsTheOppositeCornerAndTheEdges)
{
    FrameFixture x;
    x.f.press();
    x.f.resizeCorner(8, {200, 150});
    x.f.apply(x.d);
    expectPoint(x.f.handle(1), {0, 0});
    expectPoint(x.f.handle(3), {200, 0});
    expectPoint(x.f.handle(6), {0, 150});
    expectPoint(x.at(4), {100, 75});
    expectPoint(x.f.handle(9), {100, 75});
    // Dragging corner 1 keeps 8.
    x.f.press();
    x.f.resizeCorner(1, {100, 50});
    expectPoint(x.f.handle(8), {200, 150});
    expectPoint(x.f.handle(3), {200, 50});
    expectPoint(x.f.handle(6), {100, 150});
}

TEST(TransformFrame, ShiftKeepsTheCornerOnTheDiagonal)
{
    FrameFixture x;
    x.f.press();
    // The diagonal from 1 (0, 0) through 8 has the slope 1/2: at x 200 the
    // corner goes to y 100 whatever the pointer's y.
    x.f.resizeCorner(8, {200, 37}, true);
    expectPoint(x.f.handle(8), {200, 100});
}

TEST(TransformFrame, SideResizeMovesOneSide)
{
    FrameFixture x;
    x.f.press();
    x.f.resizeSide(5, {160, 999}); // right side to x 160
    x.f.apply(x.d);
    expectPoint(x.f.handle(3), {160, 0});
    expectPoint(x.f.handle(8), {160, 50});
    expectPoint(x.f.handle(1), {0, 0});
    expectPoint(x.f.handle(5), {160, 25});
    expectPoint(x.at(4), {80, 25});
    x.f.press();
    x.f.resizeSide(2, {-7, -20}); // top side to y -20
    expectPoint(x.f.handle(1), {0, -20});
    expectPoint(x.f.handle(6), {0, 50});
}

TEST(TransformFrame, SymmetricResizeMovesTheOppositeWay)
{
    FrameFixture x;
    x.f.press();
    // Corner 1 by (-10, -5): 8 by (+10, +5), 3 by (+10, -5), 6 by (-10, +5).
    x.f.resizeSymmetric(1, {-10, -5});
    expectPoint(x.f.handle(8), {110, 55});
    expectPoint(x.f.handle(3), {110, -5});
    expectPoint(x.f.handle(6), {-10, 55});
    x.f.press();
    // Corner 3 by (+5, -5) from (110, -5): 6 by (-5, +5), 8 by (+5, +5).
    x.f.resizeSymmetric(3, {115, -10});
    expectPoint(x.f.handle(6), {-15, 60});
    expectPoint(x.f.handle(8), {115, 60});
    expectPoint(x.f.handle(1), {-15, -10});
    // A side: the right side by +10, the left by -10.
    FrameFixture y;
    y.f.press();
    y.f.resizeSymmetric(5, {110, 25});
    expectPoint(y.f.handle(3), {110, 0});
    expectPoint(y.f.handle(1), {-10, 0});
    expectPoint(y.f.handle(9), {50, 25});
}

TEST(TransformFrame, RotationTurnsAboutTheCentreClockwise)
{
    FrameFixture x;
    x.f.press();
    x.f.rotate(std::numbers::pi / 2);
    x.f.apply(x.d);
    // (100, 25) is right of the centre (50, 25); a quarter turn clockwise on
    // screen puts it below.
    expectPoint(x.f.handle(5), {50, 75});
    expectPoint(x.at(1), {75, 75}); // (100, 0): top-right goes bottom-right
    expectPoint(x.at(4), {50, 25});
}

TEST(TransformFrame, ShiftRotationStepsDownTo22AndAHalfDegrees)
{
    const auto deg = [](double d) { return d * std::numbers::pi / 180.0; };
    const struct {
        double sweep, step;
    } cases[] = {{30, 22.5}, {50, 45}, {22.4, 0}, {22.5, 22.5}, {359.9, 337.5}, {-30, 315}};
    for (const auto& c : cases)
        EXPECT_NEAR(TransformFrame::shiftStep(deg(c.sweep)), deg(c.step), 1e-9) << c.sweep;
}

TEST(TransformFrame, ParametricOptionsApplyInTheirOrder)
{
    // Dimensions 200 x 100 about the middle (50, 25), then rotation 90 about
    // the new middle, then position, then the move: the order shows in the
    // result (a move before the position would be lost).
    FrameFixture x;
    TransformFrame::Parameters p;
    p.size = QSizeF(200, 100);
    p.rotation = 90;
    p.position = QPointF(10, 20);
    p.moveBy = QPointF(1, 2);
    x.f.parametric(p);
    x.f.apply(x.d);
    // After the dimensions: (-50, -25)..(150, 75). Turned clockwise about
    // (50, 25): corner 1 goes to (100, -75). Position puts corner 1 at
    // (10, 20), the move at (11, 22).
    expectPoint(x.f.handle(1), {11, 22});
    // Entry 1 was corner 3: (150, -25) -> turned (100, 125) -> +(-89, 97).
    expectPoint(x.at(1), {11, 222});
    expectPoint(x.at(4), {-39, 122});
}

TEST(TransformFrame, ParametricScaleOfAHundredChangesNothing)
{
    FrameFixture x;
    const TraceDrawing before = x.d;
    TransformFrame::Parameters p;
    p.scale = QPointF(100, 100);
    x.f.parametric(p);
    x.f.apply(x.d);
    EXPECT_EQ(x.d, before);
    p.scale = QPointF(50, 200);
    x.f.parametric(p);
    x.f.apply(x.d);
    expectPoint(x.at(1), {75, -25});
    expectPoint(x.at(3), {25, 75});
}

TEST(TransformFrame, ParametricPositionIsRelativeToTheOrigin)
{
    FrameFixture x;
    TransformFrame::Parameters p;
    p.position = QPointF(-10, 0);
    p.origin = QPointF(1000, 1000);
    x.f.parametric(p);
    expectPoint(x.f.handle(1), {990, 1000});
}

TEST(TransformFrame, AFlipOfTheFrameGivesTheFlippedEntries)
{
    // The frame follows a flip: applying it then changes nothing more.
    FrameFixture x;
    // The anchors (100, 0) and (50, 25): C = (75, 12.5).
    const QPointF c = *TraceTransform::turn(x.d, {0}, TraceTransform::Turn::PivotRight);
    expectPoint(c, {75, 12.5});
    const TraceDrawing turned = x.d;
    x.f.map([c](const QPointF& p) {
        return TraceTransform::turned(p, c, TraceTransform::Turn::PivotRight);
    });
    x.f.apply(x.d);
    for (int e = 0; e < 6; ++e)
        expectPoint(x.at(e), turned.traces[0].points[size_t(e)], std::to_string(e).c_str());
    expectPoint(x.f.handle(1), {87.5, -62.5});
}

TEST(TransformFrame, AnchorSelectionMovesAnchorsWithTheirHandles)
{
    TraceDrawing d = drawingOf({corners({{0, 0}, {10, 0}, {20, 0}})});
    TransformFrame f;
    ASSERT_TRUE(f.setUp(d, std::vector<TraceEditing::AnchorRef>{{0, 1}}, QRectF(0, 0, 20, 1)));
    EXPECT_EQ(f.entries().size(), 3u);
    f.press();
    f.move({0, 5});
    f.apply(d);
    expectPoint(d.traces[0].points[3], {10, 5});
    expectPoint(d.traces[0].points[5], {10, 5});
    expectPoint(d.traces[0].anchor(0), {0, 0});
}

TEST(TransformFrame, CursorsByPlace)
{
    // The frame (100, 100)..(200, 160) in view pixels.
    std::array<QPointF, 10> h{};
    h[1] = {100, 100};
    h[3] = {200, 100};
    h[6] = {100, 160};
    h[8] = {200, 160};
    h[2] = {150, 100};
    h[4] = {100, 130};
    h[5] = {200, 130};
    h[7] = {150, 160};
    h[9] = {150, 130};
    const struct {
        QPointF at;
        int cursor;
    } cases[] = {
        {{150, 130}, 16}, // the centre: inside wins over handle 9
        {{101, 101}, 16}, // a corner's square inside the frame
        {{98, 98}, 50},    {{202, 162}, 50},   {{202, 98}, 52},   {{98, 162}, 52},
        {{150, 98}, 51},   {{150, 162}, 51},   {{98, 130}, 53},   {{202, 130}, 53},
        {{400, 130}, 45},  {{400, 400}, 48},   {{150, 400}, 47},  {{-100, 400}, 46},
        {{-100, 130}, 44}, {{-100, -200}, 41}, {{150, -200}, 42}, {{400, -200}, 43},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransformFrame::cursorAt(h, c.at), c.cursor) << c.at.x() << "," << c.at.y();
}

} // namespace
} // namespace qiro::curves
