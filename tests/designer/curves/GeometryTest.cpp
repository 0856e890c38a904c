// Bezier points, flattening and lengths, the boxes and the hit tests.

#include "CurveFixtures.h"

#include "curves/Bezier.h"
#include "curves/HitTest.h"
#include "curves/TraceBox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qiro::curves;
using namespace qiro::curves::test;

namespace {

TEST(Bezier, PointsAtTheEndsAndInside)
{
    const QPointF p0(0, 0), p1(0, 100), p2(100, 100), p3(100, 0);
    EXPECT_EQ(Bezier::point(p0, p1, p2, p3, 0), p0);
    EXPECT_EQ(Bezier::point(p0, p1, p2, p3, 1), p3);
    EXPECT_EQ(Bezier::point(p0, p1, p2, p3, 0.5f), QPointF(50, 75));
    // The integer form rounds halves to even: 12.5 -> 12 ... with t = 0.5
    // on a line from 0 to 25 the point is 12.5.
    EXPECT_EQ(Bezier::pointInt({0, 0}, {0, 0}, {25, 0}, {25, 0}, 0.5f), QPoint(12, 0));
    EXPECT_EQ(Bezier::pointInt({0, 0}, {0, 0}, {27, 0}, {27, 0}, 0.5f), QPoint(14, 0));
}

TEST(Bezier, SamplesAreTheBernsteinWeights)
{
    const auto& s = Bezier::samples();
    EXPECT_EQ(s[0].t, 0.0f);
    EXPECT_EQ(s[0].w[0], 1.0f);
    EXPECT_EQ(s[0].w[3], 0.0f);
    for (int k : {1, 250, 500, 999}) {
        const auto& w = s[size_t(k)].w;
        EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0, 1e-5) << k;
        EXPECT_NEAR(s[size_t(k)].t, k / 1000.0, 1e-4) << k;
    }
}

TEST(Bezier, FlatteningMeasuresStraightAndCurvedSegments)
{
    struct Case {
        const char* what;
        Trace trace;
        std::vector<int> lengths;
    };
    const std::vector<Case> cases = {
        // Control polygon 80 long: 10 steps, every vertex new.
        {"straight", corners({{0, 0}, {80, 0}}), {80}},
        {"two straight segments", corners({{0, 0}, {80, 0}, {80, 60}}), {80, 60}},
        // A short segment still takes one step.
        {"shorter than a step", corners({{0, 0}, {3, 4}}), {5}},
        {"a single anchor has no segment", corners({{5, 5}}), {}},
    };
    for (const Case& c : cases) {
        Trace t = c.trace;
        t.toView(ViewTransform{});
        const Bezier::Flat f = Bezier::flatten(t);
        EXPECT_EQ(f.lengths, c.lengths) << c.what;
        Bezier::measure(t);
        EXPECT_EQ(t.segmentLengths, c.lengths) << c.what;
        int total = 0;
        for (int l : c.lengths)
            total += l;
        EXPECT_EQ(t.totalLength, total) << c.what;
        EXPECT_EQ(f.vertices.front(), t.screen[1]) << c.what;
        EXPECT_EQ(f.vertices.back(), t.screen[size_t(t.pointCount() - 2)]) << c.what;
    }
    // A curved segment: its length is that of the curve, within the
    // rounding of the vertices, against a fine sampling.
    Trace arc = entries({{0, 0}, {0, 0}, {0, -66}, {100, -66}, {100, 0}, {100, 0}});
    arc.toView(ViewTransform{});
    Bezier::measure(arc);
    double reference = 0;
    QPointF prev(0, 0);
    for (int i = 1; i <= 10000; ++i) {
        const QPointF p = Bezier::point({0, 0}, {0, -66}, {100, -66}, {100, 0}, float(i / 10000.0));
        reference += std::hypot(p.x() - prev.x(), p.y() - prev.y());
        prev = p;
    }
    EXPECT_NEAR(arc.totalLength, reference, 3.0);
}

TEST(TraceBox, AnchorBoxIsWidenedToTheGrid)
{
    TraceDrawing d = drawingOf({corners({{10, 20}, {110, 50}})});
    // 100 x 30 with g = 15: 135 x 75, widened by 17 and 22 on the left and top.
    EXPECT_EQ(TraceBox::anchors(d, 15), QRect(10 - 17, 20 - 22, 135, 75));
    // Sides of at least 1.
    // ((1 + 30) div 10) * 10 = 30, widened by 29 div 2 = 14.
    EXPECT_EQ(TraceBox::anchors(drawingOf({corners({{5, 5}})}), 10), QRect(5 - 14, 5 - 14, 30, 30));
    EXPECT_FALSE(TraceBox::anchors(TraceDrawing{}, 15));
}

TEST(TraceBox, ExportBoxHoldsBulgingCurves)
{
    // The curve bulges 75 units above its two anchors.
    TraceDrawing d =
        drawingOf({entries({{0, 0}, {0, 0}, {0, -100}, {100, -100}, {100, 0}, {100, 0}})});
    const auto anchors = TraceBox::anchors(d, 15);
    const auto box = TraceBox::exported(d, 15, 4);
    ASSERT_TRUE(anchors && box);
    EXPECT_GT(anchors->top(), -75);
    EXPECT_LE(box->top(), -75 - 2);
    EXPECT_GE(box->bottom(), 2);
    EXPECT_EQ(box->width() % 15, 0);
    EXPECT_EQ(box->height() % 15, 0);
    // Letter boxes widen it.
    const auto withText = TraceBox::exported(d, 15, 4, {QRect(-300, 0, 10, 10)});
    EXPECT_LE(withText->left(), -300);
    // Nothing drawn: single anchors only.
    EXPECT_FALSE(TraceBox::exported(drawingOf({corners({{1, 1}})}), 15, 1));
}

TEST(HitTest, PointSquareAndAnchorsBeforeHandles)
{
    Trace t = entries({{98, 100}, {100, 100}, {130, 100}, {170, 100}, {200, 100}, {200, 100}});
    TraceDrawing d = drawingOf({t});
    struct Case {
        QPoint at;
        int entry; // -1: no hit
    } cases[] = {
        // The square runs from x - 3 inclusive to x + 3 exclusive.
        {{100, 100}, 1}, {{103, 100}, 1},  {{97, 100}, 0},  {{97, 97}, -1},
        {{98, 98}, 1},   {{100, 104}, -1}, {{130, 100}, 2}, {{200, 103}, 4},
    };
    for (const Case& c : cases) {
        const auto hit = HitTest::point(d, c.at);
        if (c.entry < 0) {
            EXPECT_FALSE(hit) << c.at.x() << "," << c.at.y();
            continue;
        }
        ASSERT_TRUE(hit) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(hit->entry, c.entry) << c.at.x() << "," << c.at.y();
    }
    // (95, 100): the square [92, 98) leaves out the handle at 98;
    // (96, 100): [93, 99) holds it, and no anchor.
    EXPECT_FALSE(HitTest::point(d, {95, 100}));
    const auto handle = HitTest::point(d, {96, 100});
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->entry, 0);
    EXPECT_FALSE(handle->anchor);
    // Near both the handle at 98 and the anchor at 100: the anchor.
    const auto both = HitTest::point(d, {99, 100});
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->anchor);
    EXPECT_TRUE(both->openEnd);
    EXPECT_FALSE(both->interior);
}

TEST(HitTest, InteriorAnchorsAndCurveHits)
{
    TraceDrawing d =
        drawingOf({corners({{0, 0}, {100, 0}, {200, 0}}), corners({{0, 50}, {200, 50}})});
    const auto middle = HitTest::point(d, {100, 0});
    ASSERT_TRUE(middle);
    EXPECT_TRUE(middle->interior);
    EXPECT_FALSE(middle->openEnd);

    const auto onFirst = HitTest::curve(d, {150, 1});
    ASSERT_TRUE(onFirst);
    EXPECT_EQ(onFirst->trace, 0);
    EXPECT_EQ(onFirst->segment, 2);
    const auto onSecond = HitTest::curve(d, {40, 48});
    ASSERT_TRUE(onSecond);
    EXPECT_EQ(onSecond->trace, 1);
    EXPECT_EQ(onSecond->segment, 1);
    // The nearest sample: its point lies under the pointer.
    const QPointF p = Bezier::point({0, 50}, {0, 50}, {200, 50}, {200, 50}, onSecond->t);
    EXPECT_NEAR(p.x(), 40, 0.5);
    EXPECT_FALSE(HitTest::curve(d, {150, 4}));
    EXPECT_FALSE(HitTest::curve(d, {150, 25}));
}

} // namespace
