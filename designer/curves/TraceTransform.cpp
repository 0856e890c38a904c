/*
 * Trace symmetries, flips, pivots and the selection frame of the free and parametric
 * transformations, all working on the points of a TraceDrawing in drawing units. The
 * TraceTransform functions find a centre (anchorCentre) or a pen-widened pixel extent
 * (drawnExtent, through Bezier flattening at zoom 100 %) and then rewrite or append traces in
 * place. TransformFrame keeps the live handles h_, a press copy start_, and one Entry per moved
 * point holding the (u, v) it had when setUp ran. move, the resizes and rotate rebuild h_ from
 * start_, so press() must come before each drag. apply() then puts every entry back from h_[1],
 * h_[3] and h_[6].
 */
#include "TraceTransform.h"

#include "Arith.h"
#include "Bezier.h"
#include "TraceBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace qiro::curves {

namespace {

// Every index that comes from a caller passes through this test, and traces that fail it are
// skipped without any error.
bool valid(const TraceDrawing& d, int i)
{
    return i >= 0 && i < int(d.traces.size());
}

// The covered pixels of a trace's curve at zoom 100 %, widened by the pen.
void widen(std::optional<QRect>& box, Trace t)
{
    if (t.points.empty()) return;
    t.toView(ViewTransform{});
    const Bezier::Flat f = Bezier::flatten(t);
    // When flattening yields no vertices, the box is the single pixel of screen entry 1, the first
    // anchor.
    QRect r = f.vertices.empty() ? QRect(t.screen[1], t.screen[1]) : f.bounds;
    box = box ? box->united(r) : r;
}

std::optional<QRectF> widened(const std::optional<QRect>& box, int penWidth)
{
    if (!box) return std::nullopt;
    // The pen is split around the curve with the odd pixel after it. Pen 4 gives 1 before and 2
    // after, so columns 10..20 become 9..22; pen 1 adds nothing.
    const int pen = std::max(1, penWidth);
    const int before = (pen - 1) / 2, after = pen / 2;
    // Pixel indices: a box of one column has no width.
    return QRectF(QPointF(box->left() - before, box->top() - before),
                  QPointF(box->right() + after, box->bottom() + after));
}

// p - o decomposed on the edge directions e1, e2: (alpha, beta); nullopt
// when the two directions are parallel.
std::optional<std::pair<double, double>> decompose(const QPointF& p, const QPointF& e1,
                                                   const QPointF& e2)
{
    // Cramer's rule. With e1 (2, 0), e2 (0, 3) and p (4, 6): det = 6, alpha = (12 - 0) / 6 = 2,
    // beta = (12 - 0) / 6 = 2.
    const double det = e1.x() * e2.y() - e1.y() * e2.x();
    // A degenerate frame makes every caller return without changing anything.
    if (std::abs(det) < 1e-12) return std::nullopt;
    return std::pair{(p.x() * e2.y() - p.y() * e2.x()) / det,
                     (e1.x() * p.y() - e1.y() * p.x()) / det};
}

QPointF mid(const QPointF& a, const QPointF& b)
{
    return (a + b) / 2.0;
}

QPointF turnAbout(const QPointF& p, const QPointF& c, double radians)
{
    // The usual rotation matrix. Because y grows downwards, a positive angle turns clockwise on
    // screen: (1, 0) about the origin by pi/2 goes to (0, 1), below it.
    const double cs = std::cos(radians), sn = std::sin(radians);
    const QPointF d = p - c;
    return {c.x() + cs * d.x() - sn * d.y(), c.y() + sn * d.x() + cs * d.y()};
}

} // namespace

std::optional<QPointF> TraceTransform::anchorCentre(const TraceDrawing& d,
                                                    const std::vector<int>& traces)
{
    const std::optional<QRect> span = TraceBox::anchorSpan(d, &traces);
    if (!span) return std::nullopt;
    // QRect's right() and bottom() are inclusive pixel indices, so the centre may be a half: left
    // 0 and right 5 give 2.5.
    return QPointF((span->left() + span->right()) / 2.0, (span->top() + span->bottom()) / 2.0);
}

std::optional<QRectF> TraceTransform::drawnExtent(const TraceDrawing& d,
                                                  const std::vector<int>& traces, int penWidth)
{
    std::optional<QRect> box;
    for (int i : traces)
        if (valid(d, i)) widen(box, d.traces[size_t(i)]);
    return widened(box, penWidth);
}

std::optional<QRectF>
TraceTransform::drawnExtent(const TraceDrawing& d,
                            const std::vector<TraceEditing::AnchorRef>& anchors, int penWidth)
{
    std::optional<QRect> box;
    for (const auto& a : anchors) {
        if (!valid(d, a.trace)) continue;
        const Trace& tr = d.traces[size_t(a.trace)];
        // An anchor outside the trace's range is ignored; so is a trace index that is not valid.
        if (a.anchor < 0 || a.anchor >= tr.anchorCount()) continue;
        // The anchor with its neighbours: the segments on either side.
        const int first = std::max(0, a.anchor - 1);
        const int last = std::min(tr.anchorCount() - 1, a.anchor + 1);
        Trace piece;
        piece.points.assign(tr.points.begin() + 3 * first, tr.points.begin() + 3 * last + 3);
        widen(box, piece);
    }
    return widened(box, penWidth);
}

bool TraceTransform::joinedSymmetry(TraceDrawing& d, int i, Axis axis)
{
    if (!valid(d, i)) return false;
    Trace& t = d.traces[size_t(i)];
    const int n = t.pointCount();
    // Fewer than six entries means fewer than two anchors, so there is no segment to mirror.
    if (n < 6) return false;
    const QPointF last = t.points[size_t(n - 2)];
    const auto mirrored = [&](const QPointF& p) {
        return axis == Axis::Horizontal ? QPointF(p.x(), 2 * last.y() - p.y())
                                        : QPointF(2 * last.x() - p.x(), p.y());
    };
    // The final outgoing handle (entry n - 1) is dropped. The last anchor n - 2 stays and becomes
    // the pivot of the mirror.
    std::vector<QPointF> grown(t.points.begin(), t.points.begin() + (n - 1));
    grown.resize(size_t(2 * n - 3));
    // Every new entry, down to the final outgoing handle (the mirror of the
    // first incoming handle).
    for (int k = 1; k <= n - 2; ++k)
        grown[size_t(n - 2 + k)] = mirrored(t.points[size_t(n - 2 - k)]);
    t.points = std::move(grown);
    // The mirrored half of a closed trace ends elsewhere: the result is open.
    t.closed = 0;
    // The mirrored segments have the lengths of their sources, in reverse.
    const std::vector<int> lengths = t.segmentLengths;
    t.segmentLengths.insert(t.segmentLengths.end(), lengths.rbegin(), lengths.rend());
    t.fitLengths();
    return true;
}

std::vector<int> TraceTransform::mirror(TraceDrawing& d, const std::vector<int>& traces, Axis axis,
                                        int penWidth)
{
    std::vector<int> copies;
    const auto extent = drawnExtent(d, traces, penWidth);
    if (!extent) return copies;
    // The axis lies on the extent's far edge, so the copy lands just beyond the originals. With
    // bottom 100, a point at y = 90 goes to y = 110.
    const double bottom = extent->bottom(), right = extent->right();
    // A set drops duplicate indices, so each trace is copied only once and in ascending order.
    const std::set<int> chosen(traces.begin(), traces.end());
    for (int i : chosen) {
        if (!valid(d, i)) continue;
        // The copy is taken by value before push_back, which may reallocate the vector that the
        // source trace sits in.
        Trace copy = d.traces[size_t(i)];
        for (QPointF& p : copy.points)
            p = axis == Axis::Horizontal ? QPointF(p.x(), 2 * bottom - p.y())
                                         : QPointF(2 * right - p.x(), p.y());
        d.traces.push_back(std::move(copy));
        copies.push_back(int(d.traces.size()) - 1);
    }
    d.renumber();
    return copies;
}

QPointF TraceTransform::turned(const QPointF& p, const QPointF& c, Turn how)
{
    switch (how) {
    case Turn::FlipHorizontal:
        return {p.x(), 2 * c.y() - p.y()};
    case Turn::FlipVertical:
        return {2 * c.x() - p.x(), p.y()};
    // With centre (0, 0), the point (1, 0) goes to (0, 1); PivotLeft sends it to (0, -1).
    case Turn::PivotRight: // clockwise on screen
        return {c.x() - (p.y() - c.y()), c.y() + (p.x() - c.x())};
    case Turn::PivotLeft:
        return {c.x() + (p.y() - c.y()), c.y() - (p.x() - c.x())};
    }
    // Any value outside the four enumerators leaves the point where it is.
    return p;
}

std::optional<QPointF> TraceTransform::turn(TraceDrawing& d, const std::vector<int>& traces,
                                            Turn how)
{
    // The centre is fixed once before anything moves, so every trace turns about the same point.
    // The set keeps a trace listed twice from being turned twice.
    const auto c = anchorCentre(d, traces);
    if (!c) return std::nullopt;
    const std::set<int> chosen(traces.begin(), traces.end());
    for (int i : chosen) {
        if (!valid(d, i)) continue;
        for (QPointF& p : d.traces[size_t(i)].points)
            p = turned(p, *c, how);
    }
    return c;
}

// --- The frame ---------------------------------------------------------------------------

void TransformFrame::setRect(const QRectF& r)
{
    // A frame of no width or height still has one drawing unit, so that it
    // can be resized in both directions.
    const double w = std::max(1.0, r.width()), h = std::max(1.0, r.height());
    h_[1] = r.topLeft();
    h_[3] = r.topLeft() + QPointF(w, 0);
    h_[6] = r.topLeft() + QPointF(0, h);
    h_[8] = r.topLeft() + QPointF(w, h);
    middles();
    // Resetting the press copy makes a drag with no press start from this rectangle.
    start_ = h_;
}

void TransformFrame::middles()
{
    h_[2] = mid(h_[1], h_[3]);
    h_[4] = mid(h_[1], h_[6]);
    h_[5] = mid(h_[3], h_[8]);
    h_[7] = mid(h_[6], h_[8]);
    // The midpoint of the 1-8 diagonal is the centre of any parallelogram, not only of a
    // rectangle.
    h_[9] = mid(h_[1], h_[8]);
}

bool TransformFrame::setUp(const TraceDrawing& d, const std::vector<int>& traces,
                           const QRectF& frame)
{
    entries_.clear();
    setRect(frame);
    // setRect makes the width and height at least 1, so the divisions are defined. A frame at (10,
    // 20) of 40 x 10 gives a point at (30, 25) the coordinates u = 0.5, v = 0.5.
    const double w = h_[3].x() - h_[1].x(), h = h_[6].y() - h_[1].y();
    for (int i : std::set<int>(traces.begin(), traces.end())) {
        if (!valid(d, i)) continue;
        const Trace& t = d.traces[size_t(i)];
        for (int e = 0; e < t.pointCount(); ++e) {
            const QPointF p = t.points[size_t(e)];
            entries_.push_back({i, e, (p.x() - h_[1].x()) / w, (p.y() - h_[1].y()) / h});
        }
    }
    // The result is false when no valid trace contributed an entry.
    return isSet();
}

bool TransformFrame::setUp(const TraceDrawing& d,
                           const std::vector<TraceEditing::AnchorRef>& anchors, const QRectF& frame)
{
    entries_.clear();
    setRect(frame);
    const double w = h_[3].x() - h_[1].x(), h = h_[6].y() - h_[1].y();
    std::set<std::pair<int, int>> done;
    const auto take = [&](int i, int k) {
        // Each anchor is taken once, whether it is listed twice or pulled in again by the
        // closed-trace rule below.
        if (!done.insert({i, k}).second) return;
        const Trace& t = d.traces[size_t(i)];
        for (int e = 3 * k; e < 3 * k + 3; ++e) {
            const QPointF p = t.points[size_t(e)];
            entries_.push_back({i, e, (p.x() - h_[1].x()) / w, (p.y() - h_[1].y()) / h});
        }
    };
    for (const auto& a : anchors) {
        if (!valid(d, a.trace)) continue;
        const Trace& t = d.traces[size_t(a.trace)];
        if (a.anchor < 0 || a.anchor >= t.anchorCount()) continue;
        take(a.trace, a.anchor);
        // The shared end anchor of a closed trace moves as one.
        if (t.isClosed() && (a.anchor == 0 || a.anchor == t.anchorCount() - 1)) {
            take(a.trace, 0);
            take(a.trace, t.anchorCount() - 1);
        }
    }
    return isSet();
}

void TransformFrame::move(const QPointF& d)
{
    // Each call starts from start_, so the callers pass the total offset since the press rather
    // than a step.
    for (size_t n = 1; n < h_.size(); ++n)
        h_[n] = start_[n] + d;
}

namespace {

// The corners in clockwise order from a dragged corner: the corner, the next
// one, the opposite one, the one before.
std::array<int, 4> clockwiseFrom(int corner)
{
    switch (corner) {
    case 3:
        return {3, 8, 6, 1};
    case 8:
        return {8, 6, 1, 3};
    case 6:
        return {6, 1, 3, 8};
    default:
        return {1, 3, 8, 6};
    }
}

} // namespace

void TransformFrame::resizeCorner(int handle, const QPointF& pointer, bool keepDiagonal)
{
    const auto [c, a, o, b] = clockwiseFrom(handle);
    const QPointF so = start_[size_t(o)], sc = start_[size_t(c)];
    QPointF p = pointer;
    // The pointer's y is moved onto the line through the opposite and dragged corners, rounded by
    // roundHalfEven. On a square's diagonal, x = 20 gives y = 20. A vertical diagonal is left as
    // the pointer gives it.
    if (keepDiagonal && sc.x() != so.x()) {
        const double slope = (sc.y() - so.y()) / (sc.x() - so.x());
        p.setY(double(roundHalfEven(so.y() + (p.x() - so.x()) * slope)));
    }
    // Edges keep their directions: from the opposite corner, the new corner
    // is alpha e1 + beta e2; the side corners take one part each.
    const QPointF e1 = start_[size_t(a)] - so; // edge from the opposite corner to a
    const QPointF e2 = start_[size_t(b)] - so;
    // For the square 0..10 with corner 8 dragged to (20, 15): e1 = (0, 10), e2 = (10, 0), alpha =
    // 1.5 and beta = 2. So H6 = (0, 15) and H3 = (20, 0).
    const auto ab = decompose(p - so, e1, e2);
    if (!ab) return;
    h_ = start_;
    h_[size_t(c)] = p;
    h_[size_t(a)] = so + ab->first * e1;
    h_[size_t(b)] = so + ab->second * e2;
    middles();
}

namespace {

// A side handle: its two corners and the corner next to each on the other
// side.
struct Side {
    int c1, c2, o1, o2;
};

std::optional<Side> sideOf(int handle)
{
    switch (handle) {
    case 2:
        return Side{1, 3, 6, 8};
    case 7:
        return Side{6, 8, 1, 3};
    case 4:
        return Side{1, 6, 3, 8};
    case 5:
        return Side{3, 8, 1, 6};
    default:
        return std::nullopt;
    }
}

} // namespace

void TransformFrame::resizeSide(int handle, const QPointF& pointer)
{
    const auto s = sideOf(handle);
    if (!s) return;
    const QPointF c1 = start_[size_t(s->c1)];
    const QPointF along = start_[size_t(s->c2)] - c1;  // the side itself
    const QPointF across = c1 - start_[size_t(s->o1)]; // the adjacent edge
    // Only the across part of the pointer is used, so the side moves parallel to itself. For
    // handle 5 of the square 0..10 with the pointer at (15, 4): beta = 0.5, and H3 and H8 move by
    // (5, 0).
    const auto ab = decompose(pointer - c1, along, across);
    if (!ab) return;
    h_ = start_;
    h_[size_t(s->c1)] = c1 + ab->second * across;
    h_[size_t(s->c2)] = start_[size_t(s->c2)] + ab->second * across;
    middles();
}

void TransformFrame::resizeSymmetric(int handle, const QPointF& pointer)
{
    if (const auto s = sideOf(handle)) {
        const QPointF c1 = start_[size_t(s->c1)];
        const QPointF along = start_[size_t(s->c2)] - c1;
        const QPointF across = c1 - start_[size_t(s->o1)];
        const auto ab = decompose(pointer - c1, along, across);
        if (!ab) return;
        const QPointF d = ab->second * across;
        h_ = start_;
        h_[size_t(s->c1)] += d;
        h_[size_t(s->c2)] += d;
        h_[size_t(s->o1)] -= d;
        h_[size_t(s->o2)] -= d;
        middles();
        return;
    }
    // The opposite corner moves by the inverse of the pointer's offset, so the centre stays put.
    // Dragging corner 8 of the square 0..10 to (12, 12) puts H1 at (-2, -2), H3 at (12, -2) and H6
    // at (-2, 12).
    const auto [c, a, o, b] = clockwiseFrom(handle);
    const QPointF d = pointer - start_[size_t(c)];
    const QPointF no = start_[size_t(o)] - d;
    const QPointF e1 = start_[size_t(a)] - start_[size_t(o)];
    const QPointF e2 = start_[size_t(b)] - start_[size_t(o)];
    const auto ab = decompose(pointer - no, e1, e2);
    if (!ab) return;
    h_ = start_;
    h_[size_t(c)] = pointer;
    h_[size_t(o)] = no;
    h_[size_t(a)] = no + ab->first * e1;
    h_[size_t(b)] = no + ab->second * e2;
    middles();
}

void TransformFrame::rotate(double radians)
{
    // The turn is about the centre at the press, not about the live handle 9.
    const QPointF c = start_[9];
    for (size_t n = 1; n < h_.size(); ++n)
        h_[n] = turnAbout(start_[n], c, radians);
}

double TransformFrame::shiftStep(double radians)
{
    // The angle is brought into 0..3599 tenths before it is truncated to a step of 225. 50 degrees
    // gives 500, then 450, which is 45 degrees; -10 degrees gives 3500, then 3375, which is 337.5
    // degrees.
    long long tenths = roundHalfEven(radians * 1800.0 / std::numbers::pi);
    tenths = ((tenths % 3600) + 3600) % 3600;
    return double((tenths / 225) * 225) / 1800.0 * std::numbers::pi;
}

void TransformFrame::map(const std::function<QPointF(const QPointF&)>& f)
{
    for (size_t n = 1; n < h_.size(); ++n)
        h_[n] = f(h_[n]);
    // The press copy follows the mapped frame, so the next drag starts from it.
    start_ = h_;
}

void TransformFrame::apply(TraceDrawing& d) const
{
    // Only H1, H3 and H6 are used. Handles the drag left as they were put each entry back where
    // setUp found it.
    const QPointF e1 = h_[3] - h_[1], e2 = h_[6] - h_[1];
    for (const Entry& e : entries_) {
        if (!valid(d, e.trace)) continue;
        Trace& t = d.traces[size_t(e.trace)];
        if (e.entry < 0 || e.entry >= t.pointCount()) continue;
        t.points[size_t(e.entry)] = h_[1] + e.u * e1 + e.v * e2;
    }
}

void TransformFrame::parametric(const Parameters& p)
{
    start_ = h_;
    if (p.size) {
        const QPointF m = h_[9];
        QPointF e1 = h_[3] - h_[1], e2 = h_[6] - h_[1];
        const double l1 = std::hypot(e1.x(), e1.y()), l2 = std::hypot(e2.x(), e2.y());
        // Each edge keeps its direction but takes the length that was asked for. An edge of zero
        // length falls back to the x or y axis.
        e1 = l1 > 0 ? e1 * (p.size->width() / l1) : QPointF(p.size->width(), 0);
        e2 = l2 > 0 ? e2 * (p.size->height() / l2) : QPointF(0, p.size->height());
        h_[1] = m - (e1 + e2) / 2.0;
        h_[3] = h_[1] + e1;
        h_[6] = h_[1] + e2;
        h_[8] = h_[1] + e1 + e2;
        middles();
    }
    // The scale is taken about handle 9, which therefore stays where it is.
    if (p.scale && (p.scale->x() != 100 || p.scale->y() != 100)) {
        const QPointF m = h_[9];
        for (size_t n = 1; n < h_.size(); ++n)
            h_[n] = QPointF(m.x() + (h_[n].x() - m.x()) * p.scale->x() / 100.0,
                            m.y() + (h_[n].y() - m.y()) * p.scale->y() / 100.0);
    }
    if (p.rotation) {
        // rotate reads start_, so the press copy has to hold the sized and scaled frame first.
        start_ = h_;
        rotate(*p.rotation * std::numbers::pi / 180.0);
    }
    if (p.position) {
        // Handle 1 is placed at origin + position, and every handle shifts by the same offset.
        const QPointF d = p.origin + *p.position - h_[1];
        for (size_t n = 1; n < h_.size(); ++n)
            h_[n] += d;
    }
    if (p.moveBy)
        for (size_t n = 1; n < h_.size(); ++n)
            h_[n] += *p.moveBy;
    start_ = h_;
}

bool TransformFrame::inside(const std::array<QPointF, 10>& h, const QPointF& p)
{
    const auto ab = decompose(p - h[1], h[3] - h[1], h[6] - h[1]);
    // The bounds are inclusive, so a point on an edge or corner counts as inside.
    return ab && ab->first >= 0 && ab->first <= 1 && ab->second >= 0 && ab->second <= 1;
}

int TransformFrame::grabAt(const std::array<QPointF, 10>& h, const QPointF& pointer)
{
    // Since the test comes first and includes the edges, a handle can be grabbed only from the
    // part of its 5 x 5 pixel square that lies outside the parallelogram.
    if (inside(h, pointer)) return kMove;
    for (int n = 9; n >= 1; --n)
        if (std::abs(pointer.x() - h[size_t(n)].x()) <= 2 &&
            std::abs(pointer.y() - h[size_t(n)].y()) <= 2)
            return n;
    return kRotate;
}

int TransformFrame::cursorAt(const std::array<QPointF, 10>& h, const QPointF& pointer)
{
    const int n = grabAt(h, pointer);
    if (n == kMove) return 16;
    if (n != kRotate) {
        switch (n) {
        case 9:
            return 49;
        case 1:
        case 8:
            return 50;
        case 3:
        case 6:
            return 52;
        case 2:
        case 7:
            return 51;
        default:
            return 53;
        }
    }
    // Rotation: the pointer's direction from the centre, clockwise on screen
    // from the right, in 45-degree sectors.
    double deg =
        std::atan2(pointer.y() - h[9].y(), pointer.x() - h[9].x()) * 180.0 / std::numbers::pi;
    if (deg < 0) deg += 360;
    const int a = int(deg);
    if (a <= 23 || a >= 339) return 45;
    if (a <= 68) return 48;
    if (a <= 113) return 47;
    if (a <= 158) return 46;
    if (a <= 203) return 44;
    if (a <= 248) return 41;
    if (a <= 293) return 42;
    return 43;
}

} // namespace qiro::curves
