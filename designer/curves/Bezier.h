#pragma once
// The curve mathematics shared by drawing, hit testing and measuring.
//
// Bezier point: t2 = t*t and t3 = t*t2 are rounded to single precision; the
// weights a = 1 - 3t + 3t2 - t3, b = 3t - 6t2 + 3t3, c = 3t2 - 3t3, d = t3
// are applied in extended precision.
//
// Flattening of segment s (view pixels, control points Q0..Q3): with L the
// length of the control polygon, n = nearest(L) div 8 steps (at least 1); t
// grows by 1/n in single precision; each integer Bezier point that differs
// from the previous one is a vertex, and nearest(distance) is added to the
// segment's length. The first previous point is the trace's first anchor.

#include "Trace.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <array>
#include <vector>

namespace qiro::curves {

class Bezier {
public:
    static QPointF point(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                         float t);
    static QPoint pointInt(const QPoint& p0, const QPoint& p1, const QPoint& p2, const QPoint& p3,
                           float t);

    struct Flat {
        std::vector<QPoint> vertices; // the polyline from the first anchor
        std::vector<int> lengths;     // one per segment
        int total = 0;
        QRect bounds; // of the vertices (empty without any)
    };
    // Flattens a trace from its view pixels (`screen`).
    static Flat flatten(const Trace& trace);
    // Flattens and stores the lengths in the trace.
    static void measure(Trace& trace);

    // The 1000 samples of the hit test: t accumulated by 1/1000 in single
    // precision (0 for the first), weights e*e2, 3t*e2, 3*t2*e, t*t2.
    struct Sample {
        float t;
        std::array<float, 4> w;
    };
    static constexpr int kSamples = 1000;
    static const std::array<Sample, kSamples>& samples();
};

} // namespace qiro::curves
