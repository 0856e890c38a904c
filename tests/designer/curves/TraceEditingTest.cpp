// The editing operations on small traces, and the undo history.

#include "CurveFixtures.h"

#include "curves/Bezier.h"
#include "curves/CurvesHistory.h"
#include "curves/CurvesMessages.h"
#include "curves/HitTest.h"
#include "curves/TraceEditing.h"
#include "curves/VtgFormat.h"

#include "Fields.h"

#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;
using namespace qiro::curves::test;

namespace {

// Every trace keeps one length per segment and its counts in step: what the
// file reader demands.
void expectConsistent(const TraceDrawing& d, const char* what)
{
    // Each trace's entries come in triples per anchor, so the count must be a multiple of three;
    // the trace names must run "Tr 1", "Tr 2"… by position, so any edit that adds or removes
    // traces has to renumber them.
    for (size_t i = 0; i < d.traces.size(); ++i) {
        const Trace& t = d.traces[i];
        EXPECT_EQ(t.pointCount() % 3, 0) << what;
        // The clamp covers an empty trace, which reports a segment count of -1 and must then hold
        // no lengths at all.
        EXPECT_EQ(int(t.segmentLengths.size()), std::max(0, t.segmentCount())) << what;
        EXPECT_EQ(t.name, QString("Tr %1").arg(i + 1)) << what;
        // A closed trace repeats its first triple (in-handle, anchor, out-handle) as its last
        // three entries.
        if (t.isClosed()) {
            const size_t n = t.points.size();
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(t.points[size_t(j)], t.points[n - 3 + size_t(j)]) << what;
        }
    }
}

// The click is snapped relative to the origin to horizontal, vertical or the diagonal. The
// diagonal cases all have |dx| 30 and |dy| 25, land at 30 on both axes and keep each sign. A click
// on the origin stays there.
TEST(TraceEditing, ShiftConstraint)
{
    const QPointF o(100, 100);
    struct Case {
        QPointF click, expected;
    } cases[] = {
        {{130, 112}, {130, 100}}, // |30 - 12| = 18 is not below 30 / 3
        {{130, 125}, {130, 130}}, // the diagonal, in the click's direction
        {{70, 125}, {70, 130}},   {{130, 75}, {130, 70}}, {{110, 160}, {100, 160}}, // the vertical
        {{100, 100}, {100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceEditing::constrain(o, c.click), c.expected)
            << c.click.x() << "," << c.click.y();
}

TEST(TraceEditing, CreateAndClose)
{
    TraceDrawing d;
    // A new trace has no entries, and its segment count is -1 rather than 0.
    const int i = TraceEditing::beginTrace(d, TextFormat{});
    EXPECT_EQ(d.traces[0].pointCount(), 0);
    EXPECT_EQ(d.traces[0].segmentCount(), -1);
    EXPECT_FALSE(TraceEditing::close(d, i)); // nothing to close yet
    for (QPointF p : {QPointF(0, 0), QPointF(50, 0), QPointF(25, 40)})
        ASSERT_TRUE(TraceEditing::appendAnchor(d, i, p));
    // Anchor 1 sits at (50, 0), and its in-handle is entry 3. Pulling to (60, 10) puts the
    // in-handle at the mirror image: 2·(50, 0) − (60, 10) = (40, −10).
    ASSERT_TRUE(TraceEditing::pullHandles(d, i, 1, {60, 10}));
    EXPECT_EQ(d.traces[0].points[3], QPointF(40, -10));
    // Closing three anchors (nine entries) appends a copy of the first triple, which gives 12
    // entries. After that, appending is refused.
    ASSERT_TRUE(TraceEditing::close(d, i));
    EXPECT_EQ(d.traces[0].pointCount(), 12);
    EXPECT_EQ(d.traces[0].closed, 1);
    EXPECT_FALSE(TraceEditing::appendAnchor(d, i, {1, 1}));
    expectConsistent(d, "closed");
}

TEST(TraceEditing, InsertedPointKeepsTheShapeAndLandsUnderTheClick)
{
    // The anchors are (0, 0) and (120, 0), with both handles raised to y −90.
    const Trace curve = entries({{0, 0}, {0, 0}, {0, -90}, {120, -90}, {120, 0}, {120, 0}});
    TraceDrawing d = drawingOf({curve});
    // A click close to the start, where the documented inversion of t gave
    // the first anchor back.
    const QPoint click = Bezier::pointInt({0, 0}, {0, -90}, {120, -90}, {120, 0}, 0.03f);
    // The hit's t is the parameter used by the split, so the halves are checked against the old
    // curve at hit->t·u.
    const auto hit = HitTest::curve(d, click);
    ASSERT_TRUE(hit);
    ASSERT_TRUE(TraceEditing::insertPoint(d, *hit));
    const Trace& t = d.traces[0];
    ASSERT_EQ(t.anchorCount(), 3);
    EXPECT_NE(t.anchor(1), t.anchor(0));
    EXPECT_NEAR(t.anchor(1).x(), click.x(), 1.0);
    EXPECT_NEAR(t.anchor(1).y(), click.y(), 1.0);
    // Both halves follow the old curve.
    for (float u : {0.1f, 0.5f, 0.9f}) {
        const QPointF a = Bezier::point(t.points[1], t.points[2], t.points[3], t.points[4], u);
        // The first new segment covers the old one from 0 to hit->t, so its u maps linearly to
        // hit->t·u.
        const float tt = hit->t * u;
        const QPointF b =
            Bezier::point(curve.points[1], curve.points[2], curve.points[3], curve.points[4], tt);
        EXPECT_NEAR(a.x(), b.x(), 1e-3);
        EXPECT_NEAR(a.y(), b.y(), 1e-3);
    }
    expectConsistent(d, "insert");
    // Index 5 is beyond this trace's segments, and a t of zero would put the new anchor on the
    // existing first one; both are refused.
    EXPECT_FALSE(TraceEditing::insertPoint(d, 0, 5, 0.5f));
    EXPECT_FALSE(TraceEditing::insertPoint(d, 0, 0, 0.0f));
}

TEST(TraceEditing, DeletePoints)
{
    // Each case names the trace and the anchor to delete, then gives the expected trace count, the
    // kept trace's anchor count and its closed flag.
    struct Case {
        const char* what;
        TraceDrawing drawing;
        int trace, anchor;
        int traces;  // after
        int anchors; // of the trace after (when it stays)
        int closed;
    };
    Trace square = corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TraceDrawing closedSquare = drawingOf({square});
    // The closed square counts five anchors, the fifth repeating the first. Deleting either of
    // those two leaves four anchors, still closed: three distinct anchors plus the repeat.
    TraceEditing::close(closedSquare, 0);
    const std::vector<Case> cases = {
        {"the only anchor removes the trace",
         drawingOf({corners({{1, 1}}), corners({{0, 0}, {5, 5}})}), 0, 0, 1, 2, 0},
        {"an interior anchor", drawingOf({corners({{0, 0}, {5, 5}, {9, 0}})}), 0, 1, 1, 2, 0},
        {"the first anchor", drawingOf({corners({{0, 0}, {5, 5}, {9, 0}})}), 0, 0, 1, 2, 0},
        {"the last anchor", drawingOf({corners({{0, 0}, {5, 5}, {9, 0}})}), 0, 2, 1, 2, 0},
        {"the shared first anchor of a closed trace", closedSquare, 0, 0, 1, 4, 1},
        {"the shared last anchor of a closed trace", closedSquare, 0, 4, 1, 4, 1},
    };
    // Each case is taken by value, so it edits its own copy. That matters because closedSquare is
    // shared by two cases and by the check below.
    for (Case c : cases) {
        ASSERT_TRUE(TraceEditing::deletePoint(c.drawing, c.trace, c.anchor)) << c.what;
        ASSERT_EQ(int(c.drawing.traces.size()), c.traces) << c.what;
        const Trace& t = c.drawing.traces[0];
        EXPECT_EQ(t.anchorCount(), c.anchors) << c.what;
        EXPECT_EQ(t.closed, c.closed) << c.what;
        expectConsistent(c.drawing, c.what);
    }
    // Deleting the shared anchor of the square leaves the three others.
    TraceDrawing d = closedSquare;
    TraceEditing::deletePoint(d, 0, 0);
    EXPECT_EQ(d.traces[0].anchor(0), QPointF(10, 0));
    EXPECT_EQ(d.traces[0].anchor(1), QPointF(10, 10));
    EXPECT_EQ(d.traces[0].anchor(2), QPointF(0, 10));
    // There is no trace 3.
    EXPECT_FALSE(TraceEditing::deletePoint(d, 3, 0));
}

TEST(TraceEditing, InitialiseAndInflexions)
{
    // The entries are in0 (−5, 0), a0 (0, 0), out0 (5, 0), in1 (15, 5), a1 (20, 0) and out1 (25,
    // 0).
    TraceDrawing d = drawingOf({entries({{-5, 0}, {0, 0}, {5, 0}, {15, 5}, {20, 0}, {25, 0}})});
    // Out0 moves to (0, 10), and in0 is put on the opposite side at distance 5: (0, 0) − 5·(0, 1)
    // = (0, −5).
    ASSERT_TRUE(TraceEditing::moveHandleSymmetric(d, 0, 2, {0, 10}, 5));
    EXPECT_EQ(d.traces[0].points[2], QPointF(0, 10));
    EXPECT_EQ(d.traces[0].points[0], QPointF(0, -5));
    // The plain move changes only in1; out1 keeps (25, 0).
    ASSERT_TRUE(TraceEditing::moveHandle(d, 0, 3, {1, 2}));
    EXPECT_EQ(d.traces[0].points[5], QPointF(25, 0));
    EXPECT_FALSE(TraceEditing::moveHandle(d, 0, 4, {1, 2})); // an anchor is no handle
    // Initialising anchor 1 puts both of its handles back on the anchor (20, 0).
    ASSERT_TRUE(TraceEditing::initialisePoint(d, 0, 1));
    EXPECT_EQ(d.traces[0].points[3], QPointF(20, 0));
    EXPECT_EQ(d.traces[0].points[5], QPointF(20, 0));
}

TEST(TraceEditing, SplitSlicesTheLengthsAndSurvivesSaving)
{
    // The five anchors are 80 apart, so measuring gives four lengths of 80.
    TraceDrawing d = drawingOf({corners({{0, 0}, {80, 0}, {80, 80}, {160, 80}, {160, 0}})});
    d.traces[0].text = QStringLiteral("Fidèle");
    for (Trace& t : d.traces)
        Bezier::measure(t);
    ASSERT_EQ(d.traces[0].segmentLengths, std::vector<int>({80, 80, 80, 80}));
    EXPECT_FALSE(TraceEditing::split(d, 0, 0)); // not interior
    EXPECT_FALSE(TraceEditing::split(d, 0, 4));
    // Splitting at anchor 2, (80, 80), drops that anchor and both segments that meet there. Each
    // piece keeps two anchors and one length, and the new trace takes the text.
    ASSERT_TRUE(TraceEditing::split(d, 0, 2));
    ASSERT_EQ(d.traces.size(), 2u);
    EXPECT_EQ(d.traces[0].anchorCount(), 2);
    EXPECT_EQ(d.traces[1].anchorCount(), 2);
    EXPECT_EQ(d.traces[1].anchor(0), QPointF(160, 80));
    EXPECT_EQ(d.traces[1].text, "Fidèle");
    EXPECT_EQ(d.traces[0].segmentLengths, std::vector<int>({80}));
    EXPECT_EQ(d.traces[1].segmentLengths, std::vector<int>({80}));
    expectConsistent(d, "split");
    const auto reparsed = VtgFormat::parse(VtgFormat::serialise(d, '.'));
    EXPECT_EQ(reparsed.drawing.traces.size(), 2u);
    // At the second anchor of a three-anchor trace: two one-anchor traces.
    TraceDrawing small = drawingOf({corners({{0, 0}, {1, 1}, {2, 2}})});
    // Splitting a three-anchor trace at its middle anchor leaves two single-anchor traces, each
    // with no segment.
    ASSERT_TRUE(TraceEditing::split(small, 0, 1));
    EXPECT_EQ(small.traces[0].anchorCount(), 1);
    EXPECT_EQ(small.traces[1].anchorCount(), 1);
    expectConsistent(small, "split small");
}

TEST(TraceEditing, CutKeepsTheNewAnchorInBothPieces)
{
    TraceDrawing d = drawingOf({corners({{0, 0}, {100, 0}, {100, 100}})});
    // Cutting segment 0 at t 0.5 creates the anchor (50, 0). It ends the first piece and starts
    // the second, which continues to (100, 0) and (100, 100).
    ASSERT_TRUE(TraceEditing::cut(d, 0, 0, 0.5f));
    ASSERT_EQ(d.traces.size(), 2u);
    EXPECT_EQ(d.traces[0].anchorCount(), 2);
    EXPECT_EQ(d.traces[1].anchorCount(), 3);
    EXPECT_EQ(d.traces[0].anchor(1), d.traces[1].anchor(0));
    EXPECT_EQ(d.traces[0].anchor(1), QPointF(50, 0));
    expectConsistent(d, "cut");
}

TEST(TraceEditing, JoinAndWeldOrientTheTraces)
{
    struct Case {
        const char* what;
        bool weld;
        bool aFirst, bFirst;
        std::vector<QPointF> anchors;
    };
    const std::vector<Case> cases = {
        {"join last to first", false, false, true, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
        {"join first to first", false, true, true, {{10, 0}, {0, 0}, {20, 0}, {30, 0}}},
        {"join last to last", false, false, false, {{0, 0}, {10, 0}, {30, 0}, {20, 0}}},
        // Welding trace 2 (A) onto trace 1 (B): A oriented, then B's
        // anchors but its first.
        {"weld last to first", true, false, true, {{20, 0}, {30, 0}, {10, 0}}},
        {"weld first to last", true, true, false, {{30, 0}, {20, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // Trace 0 is a bystander, so the result lands at index 1 once one trace has gone.
        TraceDrawing d = drawingOf(
            {corners({{100, 100}}), corners({{0, 0}, {10, 0}}), corners({{20, 0}, {30, 0}})});
        // Weld takes trace 2 before trace 1, while join takes 1 before 2. A join keeps both end
        // anchors (four in all); a weld keeps only A's end (three).
        const bool ok = c.weld ? TraceEditing::weld(d, 2, c.aFirst, 1, c.bFirst)
                               : TraceEditing::join(d, 1, c.aFirst, 2, c.bFirst);
        ASSERT_TRUE(ok) << c.what;
        ASSERT_EQ(d.traces.size(), 2u) << c.what;
        std::vector<QPointF> got;
        for (int k = 0; k < d.traces[1].anchorCount(); ++k)
            got.push_back(d.traces[1].anchor(k));
        EXPECT_EQ(got, c.anchors) << c.what;
        EXPECT_EQ(d.traces[1].segmentCount(), int(c.anchors.size()) - 1) << c.what;
        expectConsistent(d, c.what);
    }
    TraceDrawing d = drawingOf({corners({{0, 0}, {1, 0}})});
    // Joining a trace to itself is refused.
    EXPECT_FALSE(TraceEditing::join(d, 0, true, 0, false)); // with itself
}

TEST(TraceEditing, AutomaticWelding)
{
    // Three pieces of one line, ends within 2 units, and a trace whose own
    // ends meet.
    TraceDrawing d = drawingOf({corners({{0, 0}, {10, 0}}), corners({{21, 1}, {11, 1}}),
                                corners({{22, 0}, {30, 0}}),
                                corners({{100, 100}, {120, 100}, {110, 120}, {101, 101}})});
    // Two runs on equal drawings must give equal counts and equal results.
    TraceDrawing copy = d;
    const auto counted = TraceEditing::autoWeld(copy);
    EXPECT_EQ(counted.welds, 2);
    EXPECT_EQ(counted.closings, 1);
    const auto done = TraceEditing::autoWeld(d);
    EXPECT_EQ(done.welds, counted.welds);
    EXPECT_EQ(d, copy);
    // The three line pieces meet within √2 units at (10, 0)/(11, 1) and (21, 1)/(22, 0). Two welds
    // each drop one anchor, so 2 + 2 + 2 − 2 = 4 anchors remain. The fourth trace's ends (100,
    // 100) and (101, 101) close it.
    ASSERT_EQ(d.traces.size(), 2u);
    EXPECT_EQ(d.traces[0].anchorCount(), 4);
    EXPECT_EQ(d.traces[1].closed, 1);
    expectConsistent(d, "autoweld");
    // Nothing near: nothing done.
    TraceDrawing apart = drawingOf({corners({{0, 0}, {10, 0}}), corners({{20, 0}, {30, 0}})});
    const auto none = TraceEditing::autoWeld(apart);
    EXPECT_EQ(none.welds + none.closings, 0);
}

TEST(TraceEditing, AutomaticWeldingStopsAfterTheCap)
{
    EXPECT_EQ(TraceEditing::kMaxWelds, 5000);
    // A chain of pieces that could all be welded, with a smaller cap (the
    // 5000 of the tool take seconds).
    TraceDrawing d;
    // The 43 pieces touch end to end. Each weld removes one trace, so a cap of 40 leaves 3.
    const int limit = 40, pieces = limit + 3;
    for (int i = 0; i < pieces; ++i)
        d.traces.push_back(corners({{double(i * 10), 0}, {double(i * 10 + 10), 0}}));
    // Names must follow position before any edit, as expectConsistent demands elsewhere.
    d.renumber();
    const auto count = TraceEditing::autoWeld(d, limit);
    EXPECT_EQ(count.welds, limit);
    EXPECT_EQ(int(d.traces.size()), pieces - limit);
}

TEST(TraceEditing, CentreMoveReverse)
{
    TraceDrawing d = drawingOf({corners({{0, 0}, {100, 50}}), corners({{20, 10}, {40, 10}})});
    // The anchors span (0, 0)–(100, 50), so the centre is (50, 25); moving it to (1000, 1000)
    // shifts everything by (950, 975).
    const QPointF offset = TraceEditing::centre(d, {1000, 1000});
    EXPECT_EQ(offset, QPointF(950, 975));
    EXPECT_EQ(d.traces[0].anchor(0), QPointF(950, 975));
    // Trace 1 is listed twice but moves only once: (20, 10) + (950, 975) + (1, 2) = (971, 987).
    TraceEditing::moveTraces(d, {1, 1}, {1, 2});
    EXPECT_EQ(d.traces[1].anchor(0), QPointF(971, 987));
    // Anchor 1 of trace 0, (1050, 1025), moves by (−1, 0), and its out-handle at entry 5 goes with
    // it.
    TraceEditing::moveAnchors(d, {{0, 1}}, {-1, 0});
    EXPECT_EQ(d.traces[0].anchor(1), QPointF(1049, 1025));
    EXPECT_EQ(d.traces[0].points[5], QPointF(1049, 1025));
    ASSERT_TRUE(TraceEditing::reverse(d, 0));
    EXPECT_EQ(d.traces[0].anchor(0), QPointF(1049, 1025));
    TraceDrawing empty;
    // An empty drawing has no centre, so the offset is the null point.
    EXPECT_EQ(TraceEditing::centre(empty, {5, 5}), QPointF());
}

class History : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message table gets 460 empty lines. Only the lines at 400 plus a step code are
        // filled, with the two languages separated by Fields::kSeparator; language 2 selects the
        // second part. The part before "$" does not appear in the names below.
        const QString sep(Fields::kSeparator);
        QStringList lines;
        for (int n = 0; n < 460; ++n)
            lines << QString();
        lines[400 + step::CreatePoint] = "x$Créer un point" + sep + "x$Create a point";
        lines[400 + step::Join] = "y$Réunir" + sep + "y$Join";
        lines[400 + step::Centre] = "Centrer" + sep + "Centre";
        CurvesMessages::table().setLines(lines);
        CurvesMessages::table().setLanguage(2);
    }
    // The trace count is what identifies each snapshot in the checks.
    static CurvesSnapshot state(int action, int traces)
    {
        CurvesSnapshot s;
        s.action = action;
        for (int i = 0; i < traces; ++i)
            s.traces.push_back(corners({{double(i), 0}}));
        return s;
    }
};

TEST_F(History, UndoRedoAndStepNames)
{
    CurvesHistory h;
    // The reset state is the base, so there is nothing to undo yet.
    h.reset(state(0, 0));
    EXPECT_FALSE(h.undo());
    h.push(state(step::CreatePoint, 1));
    h.push(state(step::Join, 2));
    h.push(state(step::Centre, 3));
    // Undo names are listed newest first.
    EXPECT_EQ(h.undoNames(), QStringList({"Centre", "Join", "Create a point"}));
    const CurvesSnapshot* s = h.undo();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->traces.size(), 2u);
    EXPECT_EQ(h.redoNames(), QStringList({"Centre"}));
    // Asking for five steps when only two remain stops at the base state.
    s = h.undo(5); // down to the start
    ASSERT_TRUE(s);
    EXPECT_EQ(s->traces.size(), 0u);
    EXPECT_EQ(h.redoNames(), QStringList({"Create a point", "Join", "Centre"}));
    EXPECT_TRUE(h.undoNames().isEmpty());
    s = h.redo(2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->traces.size(), 2u);
    // A new change drops what could have been redone.
    h.push(state(step::CreatePoint, 7));
    EXPECT_TRUE(h.redoNames().isEmpty());
    EXPECT_FALSE(h.redo());
    // The size is the base plus the three snapshots still reachable.
    EXPECT_EQ(h.size(), 4);
    EXPECT_EQ(h.undoNames(), QStringList({"Create a point", "Join", "Create a point"}));
}

} // namespace
