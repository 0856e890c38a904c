/*
 * Finds what lies under the pointer from the view pixels of a drawing's traces. point() scans
 * every screen entry of every trace for one inside a small square around the pointer, preferring
 * anchors over handles. curve() evaluates each segment at the shared weights of Bezier::samples()
 * and keeps the sample nearest the pointer. Both read only Trace::screen, so they see the drawing
 * as it was last put into view coordinates.
 */
#include "HitTest.h"

#include "Arith.h"
#include "Bezier.h"

namespace qiro::curves {

std::optional<PointHit> HitTest::point(const TraceDrawing& drawing, const QPoint& at)
{
    std::optional<PointHit> handle;
    for (int i = 0; i < int(drawing.traces.size()); ++i) {
        const Trace& t = drawing.traces[size_t(i)];
        for (int e = 0; e < int(t.screen.size()); ++e) {
            const QPoint& p = t.screen[size_t(e)];
            // The square is half-open: for a pointer at x = 10, entries at x = 7 to 12 hit and x =
            // 13 misses.
            if (p.x() < at.x() - 3 || p.x() >= at.x() + 3 || p.y() < at.y() - 3 ||
                p.y() >= at.y() + 3)
                continue;
            PointHit h;
            h.trace = i;
            h.entry = e;
            // Entries run handle, anchor, handle per point, so entries 1, 4, 7 and so on are
            // anchors.
            h.anchor = e % 3 == 1;
            const int n = t.pointCount();
            h.openEnd = h.anchor && !t.isClosed() && (e == 1 || e == n - 2);
            // For 13 entries (anchors 1, 4, 7, 10) only anchors 4 and 7 are interior: the first
            // and last anchor never are.
            h.interior = h.anchor && e > 3 && e < n - 4;
            // An anchor ends the search at once; only the first handle met is kept as a fallback.
            if (h.anchor) return h;
            if (!handle) handle = h;
        }
    }
    return handle;
}

std::optional<CurveHit> HitTest::curve(const TraceDrawing& drawing, const QPoint& at)
{
    const auto& samples = Bezier::samples();
    std::optional<CurveHit> best;
    double bestDistance = 0;
    for (int i = 0; i < int(drawing.traces.size()); ++i) {
        const Trace& t = drawing.traces[size_t(i)];
        if (t.screen.size() != t.points.size()) continue;
        for (int s = 0; s < t.segmentCount(); ++s) {
            // q points at entries 3s+1 to 3s+4: the segment's start anchor, its two handles and
            // the next anchor.
            const QPoint* q = &t.screen[size_t(3 * s + 1)];
            // Segments far from the pointer cannot hold a hit.
            const int minX = std::min({q[0].x(), q[1].x(), q[2].x(), q[3].x()});
            const int maxX = std::max({q[0].x(), q[1].x(), q[2].x(), q[3].x()});
            const int minY = std::min({q[0].y(), q[1].y(), q[2].y(), q[3].y()});
            const int maxY = std::max({q[0].y(), q[1].y(), q[2].y(), q[3].y()});
            // A Bezier segment lies inside the hull of its four control points, so a pointer more
            // than 3 pixels outside their box cannot be within 2 pixels of a sample.
            if (at.x() < minX - 3 || at.x() > maxX + 3 || at.y() < minY - 3 || at.y() > maxY + 3)
                continue;
            for (int k = 0; k < Bezier::kSamples; ++k) {
                const auto& w = samples[size_t(k)].w;
                const double x = double(w[0]) * q[0].x() + double(w[1]) * q[1].x() +
                                 double(w[2]) * q[2].x() + double(w[3]) * q[3].x();
                const double y = double(w[0]) * q[0].y() + double(w[1]) * q[1].y() +
                                 double(w[2]) * q[2].y() + double(w[3]) * q[3].y();
                const qint64 dx = roundHalfEven(x) - at.x(), dy = roundHalfEven(y) - at.y();
                // The rounded sample decides whether it is a hit; the unrounded squared distance
                // below ranks the hits.
                if (dx < -2 || dx > 2 || dy < -2 || dy > 2) continue;
                const double d = (x - at.x()) * (x - at.x()) + (y - at.y()) * (y - at.y());
                // Only a strictly nearer sample replaces the best, so ties keep the earliest.
                if (best && d >= bestDistance) continue;
                best = CurveHit{i, s + 1, k, samples[size_t(k)].t};
                bestDistance = d;
            }
        }
    }
    return best;
}

} // namespace qiro::curves
