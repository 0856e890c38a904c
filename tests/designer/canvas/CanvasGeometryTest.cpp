// The arithmetic of the canvas interaction: hit test, cursors, rubber frames,
// release rules, screen-to-image steps, guide positions and magnetism.

#include "compositing/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace qiro;

namespace {

using G = CanvasGeometry;
using Zone = FrameHit::Zone;

constexpr double kPi = std::numbers::pi;

// Image at (100, 100), 200 x 100: P1 (100,100), P3 (300,100), P6 (100,200),
// P8 (300,200), centre (200,150).
const SelectionFrame kFrame = SelectionFrame::of(100, 100, 200, 100);

TEST(CanvasHitTest, HandlesAtTheirFivePixelBoundThenInsideOrOutside)
{
    struct Case {
        QPoint p;
        FrameHit expected;
    };
    const Case cases[] = {
        {{305, 205}, {Zone::Handle, 8}}, // 5 from P8 on both axes: grabbed
        {{295, 195}, {Zone::Handle, 8}},
        {{306, 205}, {Zone::Outside, 0}}, // 6 in x: not
        {{305, 206}, {Zone::Outside, 0}}, // 6 in y: not
        {{294, 194}, {Zone::Inside, 0}},
        {{95, 95}, {Zone::Handle, 1}},
        {{200, 96}, {Zone::Handle, 2}},
        {{104, 150}, {Zone::Handle, 4}},
        {{200, 150}, {Zone::Inside, 0}},
        {{100, 170}, {Zone::Outside, 0}}, // on the left side, away from P4 and P6
        {{180, 100}, {Zone::Outside, 0}}, // on the top side: strictly inside only
        {{400, 150}, {Zone::Outside, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::hitTest(kFrame, c.p), c.expected) << c.p.x() << "," << c.p.y();

    // On a small image several handles are within reach: 8 is tried first,
    // then 7 and so on down to 1.
    const SelectionFrame small = SelectionFrame::of(0, 0, 6, 6);
    EXPECT_EQ(G::hitTest(small, {3, 3}), (FrameHit{Zone::Handle, 8}));
    EXPECT_EQ(G::hitTest(small, {-2, 6}), (FrameHit{Zone::Handle, 7}));
    EXPECT_EQ(G::hitTest(small, {-3, -3}), (FrameHit{Zone::Handle, 1}));
}

TEST(CanvasCursors, ResizeCodesByHandle)
{
    const int expected[9] = {0, 50, 51, 52, 53, 53, 52, 51, 50};
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(G::resizeCursor(k), expected[k]) << k;
}

TEST(CanvasCursors, RotationCodesByDirection)
{
    struct Case {
        int degrees;
        std::optional<int> code;
    };
    const Case cases[] = {
        {0, std::nullopt}, {1, 45},   {23, 45},  {24, 48},  {68, 48},
        {69, 47},          {113, 47}, {114, 46}, {158, 46}, {159, 44},
        {203, 44},         {204, 41}, {248, 41}, {249, 42}, {293, 42},
        {294, 43},         {338, 43}, {339, 45}, {360, 45}, {361, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::rotationCursorForDegrees(c.degrees), c.code) << c.degrees;

    // Whole degrees clockwise on screen (y grows downwards) from the right.
    const QPoint o(50, 50);
    EXPECT_EQ(G::directionDegrees(o, {60, 50}), 0);
    EXPECT_EQ(G::directionDegrees(o, {50, 60}), 90);
    EXPECT_EQ(G::directionDegrees(o, {40, 50}), 180);
    EXPECT_EQ(G::directionDegrees(o, {50, 40}), 270);
    EXPECT_EQ(G::directionDegrees(o, {60, 40}), 315);
    EXPECT_EQ(G::directionDegrees(o, o), std::nullopt);
}

TEST(CanvasCursors, CodeAfterTheHitTest)
{
    const QPoint below(200, 260), right(400, 150);
    const FrameHit inside{Zone::Inside, 0}, handle3{Zone::Handle, 3}, outside{Zone::Outside, 0};
    struct Case {
        FrameHit hit;
        QPoint mouse;
        bool resize, rotate;
        int expected;
    };
    const Case cases[] = {
        {inside, {200, 150}, false, false, 40},
        {handle3, {300, 100}, true, false, 52},
        {handle3, {300, 100}, false, true, 7}, // resize forbidden: unchanged
        {outside, below, false, false, 7},     // rotation forbidden: unchanged
        {outside, below, false, true, 47},
        {outside, right, false, true, 7}, // exactly rightward (0 degrees): unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::cursorAfter(c.hit, 7, c.resize, c.rotate, kFrame, c.mouse), c.expected)
            << c.mouse.x() << "," << c.mouse.y();
}

TEST(CanvasRubberFrame, ResizeByEachHandle)
{
    struct Case {
        int handle;
        QPoint mouse;
        QPoint p1, p3, p6, p8;
    };
    const Case cases[] = {
        {8, {350, 260}, {100, 100}, {350, 100}, {100, 260}, {350, 260}},
        {1, {80, 90}, {80, 90}, {300, 90}, {80, 200}, {300, 200}},
        {3, {320, 40}, {100, 40}, {320, 40}, {100, 200}, {320, 200}},
        {6, {120, 230}, {120, 100}, {300, 100}, {120, 230}, {300, 230}},
        {2, {999, 70}, {100, 70}, {300, 70}, {100, 200}, {300, 200}},
        {7, {-5, 230}, {100, 100}, {300, 100}, {100, 230}, {300, 230}},
        {4, {60, -8}, {60, 100}, {300, 100}, {60, 200}, {300, 200}},
        {5, {330, 999}, {100, 100}, {330, 100}, {100, 200}, {330, 200}},
    };
    for (const Case& c : cases) {
        const SelectionFrame f = G::resized(kFrame, c.handle, c.mouse, false);
        EXPECT_EQ(f.p(1), c.p1) << c.handle;
        EXPECT_EQ(f.p(3), c.p3) << c.handle;
        EXPECT_EQ(f.p(6), c.p6) << c.handle;
        EXPECT_EQ(f.p(8), c.p8) << c.handle;
        // Midpoints and centre follow the corners.
        EXPECT_EQ(f.p(2), QPoint((c.p1.x() + c.p3.x()) / 2, c.p1.y())) << c.handle;
        EXPECT_EQ(f.p(7), QPoint((c.p6.x() + c.p8.x()) / 2, c.p6.y())) << c.handle;
        EXPECT_EQ(f.centre, QPoint((c.p1.x() + c.p8.x()) / 2, (c.p1.y() + c.p8.y()) / 2));
    }
}

TEST(CanvasRubberFrame, ShiftKeepsTheStartProportionsOnCornersOnly)
{
    struct Case {
        int handle;
        QPoint mouse;
        QPoint p1, p8;
    };
    // The start frame is 200 x 100: every corner drag stays 2:1.
    const Case cases[] = {
        {8, {400, 999}, {100, 100}, {400, 250}},
        {8, {201, 0}, {100, 100}, {201, 150}}, // 101 x 50.5: truncated to 50
        {1, {0, 999}, {0, 50}, {300, 200}},
        {3, {500, 0}, {100, 0}, {500, 200}},
        {6, {-100, 0}, {-100, 100}, {300, 300}},
        {7, {0, 260}, {100, 100}, {300, 260}}, // middle handle: Shift plays no part
    };
    for (const Case& c : cases) {
        const SelectionFrame f = G::resized(kFrame, c.handle, c.mouse, true);
        EXPECT_EQ(f.p(1), c.p1) << c.handle << " " << c.mouse.x();
        EXPECT_EQ(f.p(8), c.p8) << c.handle << " " << c.mouse.x();
    }
}

TEST(CanvasRubberFrame, RotationTurnsTheCornersAboutTheCentre)
{
    const SelectionFrame square = SelectionFrame::of(0, 0, 100, 100); // centre (50, 50)
    const SelectionFrame quarter = G::rotated(square, kPi / 2);       // clockwise on screen
    EXPECT_EQ(quarter.p(1), QPoint(100, 0));
    EXPECT_EQ(quarter.p(3), QPoint(100, 100));
    EXPECT_EQ(quarter.p(8), QPoint(0, 100));
    EXPECT_EQ(quarter.p(6), QPoint(0, 0));
    EXPECT_EQ(quarter.p(2), QPoint(100, 50));
    EXPECT_EQ(quarter.centre, QPoint(50, 50));
    const SelectionFrame eighth = G::rotated(square, kPi / 4);
    EXPECT_EQ(eighth.p(1), QPoint(50, -21)); // 50 sqrt 2 = 70.7 above the centre
    EXPECT_EQ(eighth.p(8), QPoint(50, 121));
    EXPECT_EQ(G::rotated(square, 0), square);
    EXPECT_EQ(G::shownDegrees(kPi / 2), 90);
    EXPECT_EQ(G::shownDegrees(-kPi / 4), -45);
}

TEST(CanvasRelease, ResizeNeedsBothSidesAboveTenAndAMove)
{
    EXPECT_FALSE(G::resizeTarget(SelectionFrame::of(5, 5, 50, 10)));
    EXPECT_FALSE(G::resizeTarget(SelectionFrame::of(5, 5, 10, 50)));
    EXPECT_EQ(G::resizeTarget(SelectionFrame::of(5, 6, 11, 11)), QRect(5, 6, 11, 11));
    // A frame turned inside out has a negative side: nothing.
    EXPECT_FALSE(G::resizeTarget(G::resized(kFrame, 8, {50, 300}, false)));

    EXPECT_TRUE(G::releasedInPlace({10, 10}, {11, 9}));
    EXPECT_FALSE(G::releasedInPlace({10, 10}, {12, 10}));
    EXPECT_FALSE(G::releasedInPlace({10, 10}, {10, 8}));
}

TEST(CanvasSteps, ArrowStepsUnderTheFitScale)
{
    struct Case {
        bool shift, ctrl;
        int height, canvasHeight;
        int expected;
    };
    const Case cases[] = {
        {false, false, 300, 300, 1}, {true, false, 300, 300, 10},  {false, true, 300, 300, 5},
        {true, true, 300, 300, 50},  {false, false, 400, 700, 0},  {true, false, 400, 700, 5},
        {true, true, 400, 700, 28},  {false, false, 1080, 540, 2},
    };
    for (const Case& c : cases) {
        const int s = G::arrowStep(c.shift, c.ctrl);
        EXPECT_EQ(G::toImage(s, c.height, c.canvasHeight), c.expected);
        EXPECT_EQ(G::toImage(-s, c.height, c.canvasHeight), -c.expected) << "toward zero";
    }
    EXPECT_EQ(G::toImage(5, 300, 0), 0);
    EXPECT_EQ(G::toScreen(400, 400, 700), 700);
}

TEST(CanvasGuides, PositionsAndPicking)
{
    // trunc(H (v - origin) / canvas height), toward zero on both sides.
    EXPECT_EQ(G::guidePosition(150, 100, 300, 300), 50);
    EXPECT_EQ(G::guidePosition(50, 100, 300, 300), -50);
    EXPECT_EQ(G::guidePosition(99, 100, 1080, 540), -2);
    EXPECT_EQ(G::guidePosition(100, 100, 1080, 540), 0);
    EXPECT_EQ(G::guidePosition(100, 100, 1080, 0), 0);

    const std::vector<ScreenGuide> guides = {{true, 40}, {false, 40}, {true, 44}};
    EXPECT_EQ(G::pickGuide(guides, {46, 0}), 0) << "6 away: picked, the first wins";
    EXPECT_EQ(G::pickGuide(guides, {47, 0}), 2);
    EXPECT_EQ(G::pickGuide(guides, {51, 0}), std::nullopt);
    EXPECT_EQ(G::pickGuide(guides, {0, 34}), 1);
    EXPECT_EQ(G::pickGuide(guides, {0, 33}), std::nullopt);
}

TEST(CanvasMagnetism, EdgesThenCentreThenFarEdgeWithinTenPixels)
{
    const QRect canvas(20, 10, 300, 300); // 1:1 for a drawing 300 high
    const QRect image(108, 50, 40, 30);   // left edge on screen at 20 + 108 = 128
    const QPoint release(130, 60);
    struct Case {
        std::vector<ScreenGuide> guides;
        QPoint expected;
    };
    const Case cases[] = {
        {{{true, 120}}, {122, 60}},              // 8 left of the edge: pulled onto it
        {{{true, 117}}, {130, 60}},              // 11: stays
        {{{true, 138}}, {140, 60}},              // 10 right of it: pulled
        {{{true, 125}, {true, 130}}, {132, 60}}, // both within reach: the last wins
        {{{true, 150}}, {132, 60}},              // the centre (148) is pulled
        {{{true, 170}}, {132, 60}},              // the right edge (168) is pulled
        {{{true, 126}, {true, 150}}, {128, 60}}, // the left edge goes first
        {{{false, 55}}, {130, 55}},              // the top edge (60) on a horizontal guide
        {{{false, 77}}, {130, 62}},              // the centre (75)
        {{{false, 91}}, {130, 61}},              // the bottom edge (90)
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::magnetised(release, image, 300, canvas, c.guides), c.expected)
            << c.guides.front().offset;

    // Under a fit scale the edges are taken on screen: 600 high shown 300.
    const QRect big(216, 100, 80, 60); // left edge at 20 + 108
    EXPECT_EQ(G::magnetised(release, big, 600, canvas, {{true, 120}}), QPoint(122, 60));
}

} // namespace
