// The edit view's gesture handler and painter without a window: drags turned
// into edits of the editor, the cursors shown over what lies under the
// pointer, and which traces show their handles.

#include "curves/ui/CurvesGestures.h"
#include "curves/CurvesEditor.h"
#include "curves/ui/CurvesPainter.h"

#include <QImage>

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qiro::curves;

namespace {

// A two-anchor arch from `left`, 100 units wide, its handles pulled 40
// units up: the curve rises 30 units, so the handles' tips stand clear of it.
Trace arch(QPointF left)
{
    const QPointF right = left + QPointF(100, 0), up(0, -40);
    Trace t;
    t.points = {left, left, left + up, right + up, right, right};
    t.fitLengths();
    return t;
}

// An editor holding two arches side by side, at zoom 100 (view pixels are
// drawing units) or at the zoom given.
void setUp(CurvesEditor& e, int zoom = 100)
{
    e.edit().traces = {arch({900, 1000}), arch({1100, 1000})};
    e.setZoomPercent(zoom);
    e.commit(step::Shape);
}

void dragWith(CurvesGestures& g, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
{
    g.mousePress(from, mods);
    g.mouseMove((from + to) / 2, mods);
    g.mouseMove(to, mods);
    g.mouseRelease(to, mods);
}

TEST(CurvesGestures, DragsMoveWhatTheToolTakesAndRecordOneStep)
{
    using T = CurveTool;
    struct Case {
        const char* name;
        CurveTool tool;
        int zoom;
        int anchor;       // the anchor of the first arch pressed on
        QPoint drag;      // view pixels
        QPointF moved[2]; // the first arch's two anchors, drawing units
        QPointF other;    // the second arch's first anchor
    } cases[] = {
        {"trace", T::SelectTraces, 100, 0, {40, 20}, {{940, 1020}, {1040, 1020}}, {1100, 1000}},
        // At 200 % a view pixel is half a unit.
        {"zoomed", T::SelectTraces, 200, 0, {40, 20}, {{920, 1010}, {1020, 1010}}, {1100, 1000}},
        {"point", T::SelectPoints, 100, 1, {-30, 10}, {{900, 1000}, {970, 1010}}, {1100, 1000}},
        {"everything", T::Hand, 200, 0, {40, 0}, {{920, 1000}, {1020, 1000}}, {1120, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurvesEditor e;
        setUp(e, c.zoom);
        const TraceDrawing before = e.drawing();
        const int steps = e.history().index();
        CurvesGestures g(e);
        g.setTool(c.tool);
        const QPoint from = e.view().toView(before.traces[0].anchor(c.anchor));
        dragWith(g, from, from + c.drag);
        const TraceDrawing& d = e.drawing();
        EXPECT_EQ(d.traces[0].anchor(0), c.moved[0]);
        EXPECT_EQ(d.traces[0].anchor(1), c.moved[1]);
        // Handles go with their anchors.
        EXPECT_EQ(d.traces[0].points[5] - d.traces[0].points[4],
                  before.traces[0].points[5] - before.traces[0].points[4]);
        EXPECT_EQ(d.traces[1].anchor(0), c.other);
        EXPECT_EQ(e.history().index(), steps + 1);
        ASSERT_TRUE(e.undo());
        EXPECT_EQ(e.drawing().traces[0].points, before.traces[0].points);
        EXPECT_EQ(e.drawing().traces[1].points, before.traces[1].points);

        // A click without a move records no step and moves nothing.
        CurvesEditor clicked;
        setUp(clicked, c.zoom);
        CurvesGestures h(clicked);
        h.setTool(c.tool);
        dragWith(h, from, from);
        EXPECT_EQ(clicked.drawing().traces[0].points, before.traces[0].points);
        EXPECT_EQ(clicked.history().index(), steps);
    }
}

// The selection rectangle takes the anchors on its left and top edges, not
// those on its right and bottom ones, whichever way it is drawn.
TEST(CurvesGestures, TheSelectionRectangleLeavesOutItsRightAndBottomEdges)
{
    const struct {
        const char* name;
        QPoint from, to; // from the first arch's first anchor, view pixels
        bool taken;
    } cases[] = {
        {"ends on it", {-10, -10}, {0, 0}, false},
        {"right edge", {-10, -10}, {0, 10}, false},
        {"bottom edge", {-10, -10}, {10, 0}, false},
        {"starts on it", {0, 0}, {10, 10}, true},
        {"drawn back to it", {10, 10}, {0, 0}, true},
        {"left edge, drawn up", {0, 10}, {10, -10}, true},
        {"inside", {-10, -10}, {10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurvesEditor e;
        setUp(e);
        CurvesGestures g(e);
        g.setTool(CurveTool::SelectPoints);
        const QPoint at = e.view().toView(e.drawing().traces[0].anchor(0));
        dragWith(g, at + c.from, at + c.to, Qt::ShiftModifier);
        const bool taken = std::find(e.pointSelection.begin(), e.pointSelection.end(),
                                     TraceEditing::AnchorRef{0, 0}) != e.pointSelection.end();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(e.drawing().traces[0].anchor(0), QPointF(900, 1000)); // nothing moved
    }
}

TEST(CurvesGestures, TheCursorShowsWhatAClickWouldDo)
{
    CurvesEditor e;
    setUp(e);
    e.edit().traces[1].points.resize(3); // the second arch: one anchor, at 1100
    e.edit().traces[1].fitLengths();
    e.commit(step::Remove);
    CurveTool shown = CurveTool::None;
    CurvesGestures g(e, {[&shown](CurveTool t) { shown = t; }, {}, {}, {}});
    const QPoint firstEnd(900, 1000), secondEnd(1000, 1000), lone(1100, 1000), curve(950, 970),
        empty(700, 700);
    struct Case {
        CurveTool tool;
        QPoint at;
        Qt::KeyboardModifiers mods;
        CurveTool expected;
    } cases[] = {
        {CurveTool::CreatePoints, secondEnd, {}, CurveTool::CloseTrace},
        {CurveTool::CreatePoints, empty, {}, CurveTool::CreatePoints},
        {CurveTool::CreatePoints, empty, Qt::ControlModifier, CurveTool::SelectPoints},
        {CurveTool::AddPoint, curve, {}, CurveTool::AddPointValid},
        {CurveTool::AddPoint, empty, {}, CurveTool::AddPoint},
        {CurveTool::DeletePoint, firstEnd, {}, CurveTool::DeletePointValid},
        {CurveTool::DeletePoint, curve, {}, CurveTool::DeletePoint},
        {CurveTool::CutTrace, curve, {}, CurveTool::CutTraceValid},
        {CurveTool::SplitTrace, firstEnd, {}, CurveTool::SplitTrace},
        {CurveTool::InitialisePoint, secondEnd, {}, CurveTool::InitialisePointValid},
        {CurveTool::JoinTraces, lone, {}, CurveTool::JoinTracesValid},
        {CurveTool::WeldTraces, lone, {}, CurveTool::WeldTracesValid},
    };
    for (const Case& c : cases) {
        g.setTool(c.tool);
        g.mouseMove(c.at, c.mods);
        EXPECT_EQ(number(shown), number(c.expected)) << number(c.tool);
    }
    // Once an end of the first arch is chosen, its other end is no target.
    g.setTool(CurveTool::JoinTraces);
    g.mousePress(firstEnd, {});
    g.mouseRelease(firstEnd, {});
    g.mouseMove(secondEnd, {});
    EXPECT_EQ(shown, CurveTool::JoinTraces);
    g.mouseMove(lone, {});
    EXPECT_EQ(shown, CurveTool::JoinTracesValid);
    // Space held shows the hand over anything; let go, the tool again.
    ASSERT_TRUE(g.keyPress(Qt::Key_Space, {}, false));
    g.mouseMove(curve, {});
    EXPECT_EQ(shown, CurveTool::Hand);
    ASSERT_TRUE(g.keyRelease(Qt::Key_Space, false));
    EXPECT_EQ(shown, CurveTool::JoinTraces);
    EXPECT_FALSE(g.keyPress(Qt::Key_A, {}, false));
}

// Whether anything is drawn within 3 pixels of a point.
bool inked(const QImage& image, QPoint at)
{
    for (int y = at.y() - 3; y <= at.y() + 3; ++y)
        for (int x = at.x() - 3; x <= at.x() + 3; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

TEST(CurvesPainter, HandlesShowOnTheChosenTracesOrWithAnEditingTool)
{
    struct Case {
        CurveTool tool;
        std::vector<int> selection;
        int current;
        bool handles[2];
    } cases[] = {
        {CurveTool::None, {0}, -1, {true, false}},
        {CurveTool::None, {}, 1, {false, true}},
        {CurveTool::SelectTraces, {}, -1, {false, false}},
        {CurveTool::SelectPoints, {}, -1, {true, true}},
        {CurveTool::SymmetricInflexion, {}, -1, {true, true}},
    };
    for (const Case& c : cases) {
        CurvesEditor e;
        setUp(e);
        e.traceSelection = c.selection;
        e.currentTrace = c.current;
        CurvesDisplay display;
        display.showGrid = false;
        CurvesGestures g(e);
        g.setTool(c.tool);
        CurvesPainter painter(e, display, g);
        QImage image(1300, 1100, QImage::Format_RGB32);
        QPainter p(&image);
        painter.paint(p, image.size());
        p.end();
        for (int i : {0, 1}) {
            const QPoint tip = e.drawing().traces[size_t(i)].screen[2];
            EXPECT_EQ(inked(image, tip), c.handles[i]) << number(c.tool) << " trace " << i;
        }
    }
}

TEST(CurvesPainter, TheSelectionRectangleShowsWhileTheButtonIsDown)
{
    CurvesEditor e;
    setUp(e);
    CurvesDisplay display;
    display.showGrid = false;
    CurvesGestures g(e);
    g.setTool(CurveTool::SelectPoints);
    CurvesPainter painter(e, display, g);
    const auto draw = [&] {
        QImage image(1300, 1100, QImage::Format_RGB32);
        QPainter p(&image);
        painter.paint(p, image.size());
        return image;
    };
    g.mousePress({600, 600}, {});
    g.mouseMove({700, 650}, {});
    EXPECT_TRUE(inked(draw(), {650, 600}));
    g.mouseMove({1010, 1010}, {});
    g.mouseRelease({1010, 1010}, {});
    EXPECT_FALSE(inked(draw(), {650, 600}));
    // The anchors of the first arch lay inside and are now selected.
    const std::vector<TraceEditing::AnchorRef> both = {{0, 0}, {0, 1}};
    EXPECT_EQ(e.pointSelection, both);
}

} // namespace
