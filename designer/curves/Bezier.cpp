/*
 * Evaluates cubic Bezier segments and flattens traces into polylines. point mixes single and
 * extended precision, and pointInt rounds its result to pixels. flatten walks each segment of the
 * trace's view-pixel control points, and measure copies the per-segment lengths and the total into
 * the trace. samples builds the hit-test weight table once.
 */
#include "Bezier.h"

#include "Arith.h"

#include <cmath>

namespace qiro::curves {

namespace {

long double dist(const QPoint& a, const QPoint& b)
{
    const long double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

QPointF Bezier::point(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                      float t)
{
    const float t2 = t * t;
    const float t3 = t * t2;
    const long double lt = t, lt2 = t2, lt3 = t3;
    const long double a = 1 - 3 * lt + 3 * lt2 - lt3;
    const long double b = 3 * lt - 6 * lt2 + 3 * lt3;
    const long double c = 3 * lt2 - 3 * lt3;
    const long double d = lt3;
    return {double(a * p0.x() + b * p1.x() + c * p2.x() + d * p3.x()),
            double(a * p0.y() + b * p1.y() + c * p2.y() + d * p3.y())};
}

QPoint Bezier::pointInt(const QPoint& p0, const QPoint& p1, const QPoint& p2, const QPoint& p3,
                        float t)
{
    const QPointF p = point(p0, p1, p2, p3, t);
    return {int(roundHalfEven(p.x())), int(roundHalfEven(p.y()))};
}

Bezier::Flat Bezier::flatten(const Trace& trace)
{
    Flat f;
    const auto& q = trace.screen;
    const int segments = trace.segmentCount();
    // View points must match the trace's points one for one. Otherwise, or with a negative segment
    // count, an empty Flat comes back, and measure keeps it only when no segment is expected.
    if (segments < 0 || q.size() != trace.points.size()) return f;
    // Segment s reads q[3s+1] to q[3s+4], so consecutive segments share their end anchor and q[0]
    // is never read here.
    QPoint prev = q[1];
    f.vertices.push_back(prev);
    int minX = prev.x(), maxX = prev.x(), minY = prev.y(), maxY = prev.y();
    for (int s = 0; s < segments; ++s) {
        const QPoint& q0 = q[size_t(3 * s + 1)];
        const QPoint& q1 = q[size_t(3 * s + 2)];
        const QPoint& q2 = q[size_t(3 * s + 3)];
        const QPoint& q3 = q[size_t(3 * s + 4)];
        const long double l = dist(q0, q1) + dist(q1, q2) + dist(q2, q3);
        // Bounded coordinates keep n small; the cap guards the loop anyway.
        std::int64_t n = roundHalfEven(double(l)) / 8;
        if (n <= 0) n = 1;
        if (n > 1000000) n = 1000000;
        const float step = 1.0f / float(n);
        float t = 0;
        int length = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            t += step;
            const QPoint p = pointInt(q0, q1, q2, q3, t);
            // Repeated pixels are skipped, so no vertex repeats the one before it, and a tiny
            // segment may add no vertex and a length of 0.
            if (p == prev) continue;
            // Each step is rounded on its own, so a diagonal step of (1,1) adds 1, not 1.41.
            length += int(roundHalfEven(double(dist(prev, p))));
            prev = p;
            f.vertices.push_back(p);
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        f.lengths.push_back(length);
        f.total += length;
    }
    // QRect from two points is inclusive, so a single vertex gives a 1 x 1 rectangle.
    f.bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    return f;
}

void Bezier::measure(Trace& trace)
{
    const Flat f = flatten(trace);
    if (int(f.lengths.size()) != std::max(0, trace.segmentCount())) return;
    trace.segmentLengths = f.lengths;
    trace.totalLength = f.total;
}

const std::array<Bezier::Sample, Bezier::kSamples>& Bezier::samples()
{
    static const std::array<Sample, kSamples> table = [] {
        std::array<Sample, kSamples> s{};
        float t = 0;
        for (int i = 0; i < kSamples; ++i) {
            // Index 0 has t exactly 0; later samples add 1/1000 in float, so the last one is near
            // 0.999 and never reaches 1.
            if (i > 0) t += 1.0f / 1000.0f;
            const float e = 1 - t;
            const float t2 = t * t;
            const float e2 = e * e;
            // The Bernstein cubic terms (1-t)^3, 3t(1-t)^2, 3t^2(1-t) and t^3, all in float.
            s[size_t(i)] = {t, {e * e2, 3 * t * e2, 3 * t2 * e, t * t2}};
        }
        return s;
    }();
    return table;
}

} // namespace qiro::curves
