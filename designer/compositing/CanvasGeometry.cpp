/*
 * Implements the widget-free canvas arithmetic. hitTest feeds cursorAfter, which picks a cursor
 * code from the zone, the handle and the direction of the mouse from the frame centre. resized and
 * rotated build rubber frames from the frame at the start of the drag through fromCorners, and
 * resizeTarget turns the final frame into a size. The conversions scale by H over the canvas
 * height, and pickGuide and magnetised compare against guides in area coordinates. Integer steps
 * widen to 64 bits before they multiply or subtract.
 */
#include "CanvasGeometry.h"

#include "Arith.h"
#include "ImageTransforms.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace qiro {

namespace {

using i64 = std::int64_t;

// Sums in 64 bits so two large coordinates cannot overflow; the halving truncates toward zero, so
// (0,0) and (-3,-3) give (-1,-1).
QPoint halfway(QPoint a, QPoint b)
{
    return QPoint(int((i64(a.x()) + b.x()) / 2), int((i64(a.y()) + b.y()) / 2));
}

} // namespace

// ---- Hit test and cursors ----

FrameHit CanvasGeometry::hitTest(const SelectionFrame& f, QPoint p)
{
    // Scanning from 8 down means that when several handles are within reach, as on a frame
    // narrower than the reach, the highest-numbered one wins.
    for (int k = 8; k >= 1; --k) {
        const QPoint& h = f.p(k);
        if (std::abs(i64(p.y()) - h.y()) <= kHandleReach &&
            std::abs(i64(p.x()) - h.x()) <= kHandleReach)
            return {FrameHit::Zone::Handle, k};
    }
    // Comparisons are strict, so a point exactly on the box edge that no handle claims counts as
    // outside; the box runs from P1.x to P3.x and from P1.y to P6.y.
    if (f.p(1).x() < p.x() && p.x() < f.p(3).x() && f.p(1).y() < p.y() && p.y() < f.p(6).y())
        return {FrameHit::Zone::Inside, 0};
    return {FrameHit::Zone::Outside, 0};
}

int CanvasGeometry::resizeCursor(int handle)
{
    switch (handle) {
    case 1:
    case 8:
        return 50;
    case 2:
    case 7:
        return 51;
    case 3:
    case 6:
        return 52;
    case 4:
    case 5:
        return 53;
    default:
        return kNoCursor;
    }
}

std::optional<int> CanvasGeometry::directionDegrees(QPoint centre, QPoint mouse)
{
    const std::optional<double> a = ImageTransforms::mouseAngle(centre, mouse);
    if (!a) return std::nullopt;
    // Radians become degrees with halves to even; a negative result such as -90 becomes 270, while
    // 0 stays 0 and is refused by rotationCursorForDegrees.
    int d = int(roundHalfEven(*a * 180.0 / std::numbers::pi));
    if (d < 0) d += 360;
    return d;
}

std::optional<int> CanvasGeometry::rotationCursorForDegrees(int d)
{
    if (d < 1 || d > 360) return std::nullopt;
    // The tests run in order, so each band only needs its upper bound; the first band wraps around
    // 0.
    if (d <= 23 || d >= 339) return 45;
    if (d <= 68) return 48;
    if (d <= 113) return 47;
    if (d <= 158) return 46;
    if (d <= 203) return 44;
    if (d <= 248) return 41;
    if (d <= 293) return 42;
    return 43;
}

int CanvasGeometry::cursorAfter(const FrameHit& hit, int previous, bool resizeAllowed,
                                bool rotateAllowed, const SelectionFrame& frame, QPoint mouse)
{
    switch (hit.zone) {
    case FrameHit::Zone::Inside:
        return kMoveCursor;
    case FrameHit::Zone::Handle:
        // Without resize permission a handle keeps the cursor as it was instead of falling back to
        // the arrow.
        return resizeAllowed ? resizeCursor(hit.handle) : previous;
    case FrameHit::Zone::Outside:
        if (!rotateAllowed) return previous;
        // A mouse on the centre, or a direction of 0, gives no code and the previous cursor stays.
        if (const auto d = directionDegrees(frame.centre, mouse))
            if (const auto code = rotationCursorForDegrees(*d)) return *code;
        return previous;
    }
    // Reached only if zone holds none of the three enumerators.
    return previous;
}

// ---- Rubber frames ----

SelectionFrame CanvasGeometry::fromCorners(QPoint p1, QPoint p3, QPoint p6, QPoint p8,
                                           QPoint centre)
{
    SelectionFrame f;
    // Order matches points[0..7] = P1..P8: P2 lies between P1 and P3, P4 between P1 and P6, P5
    // between P3 and P8, P7 between P6 and P8.
    f.points = {p1, halfway(p1, p3), p3, halfway(p1, p6), halfway(p3, p8), p6, halfway(p6, p8), p8};
    f.centre = centre;
    return f;
}

SelectionFrame CanvasGeometry::resized(const SelectionFrame& start, int handle, QPoint mouse,
                                       bool keepProportions)
{
    // The corners in the order "follows the mouse, neighbour, fixed opposite,
    // neighbour" for the handle, as indices into {P1, P3, P6, P8}.
    enum { C1, C3, C6, C8 };
    // Each middle handle shares the order of a corner on its side, so order[0] and order[1] are
    // the two corners of the side it moves: 2 gives C1, C3, 5 gives C3, C8, 4 gives C6, C1 and 7
    // gives C8, C6.
    int order[4];
    switch (handle) {
    case 1:
    case 2:
        order[0] = C1, order[1] = C3, order[2] = C8, order[3] = C6;
        break;
    case 3:
    case 5:
        order[0] = C3, order[1] = C8, order[2] = C6, order[3] = C1;
        break;
    case 4:
    case 6:
        order[0] = C6, order[1] = C1, order[2] = C3, order[3] = C8;
        break;
    case 7:
    case 8:
        order[0] = C8, order[1] = C6, order[2] = C1, order[3] = C3;
        break;
    default:
        // Any other handle number leaves the frame as it started.
        return start;
    }
    QPoint c[4] = {start.p(1), start.p(3), start.p(6), start.p(8)};
    const QPoint first = c[order[0]];
    const QPoint opposite = c[order[2]];

    const bool corner = handle == 1 || handle == 3 || handle == 6 || handle == 8;
    if (corner) {
        QPoint m = mouse;
        const i64 run = i64(opposite.x()) - first.x();
        // Example: first (0,0), opposite (100,50), so run 100 and rise 50; a mouse x of 20 gives y
        // = 50 - trunc(80*50/100) = 10, on the diagonal. A zero run skips the adjustment, so no
        // division by zero happens.
        if (keepProportions && run != 0) {
            // The slope of the start frame's diagonal, kept as a ratio so that
            // the product truncates exactly.
            const i64 rise = i64(opposite.y()) - first.y();
            m.setY(
                clampToInt(i64(opposite.y()) - truncDiv((i64(opposite.x()) - m.x()) * rise, run)));
        }
        c[order[0]] = m;
        // Each neighbour shares one coordinate with the opposite corner and
        // keeps it; it takes the mouse's other coordinate.
        auto onLeft = [](int corner) { return corner == C1 || corner == C6; };
        for (int n : {order[1], order[3]}) {
            // Example: dragging P1 to m with P8 fixed makes P3 (P8.x, m.y) and P6 (m.x, P8.y).
            if (onLeft(n) == onLeft(order[2]))
                c[n] = QPoint(opposite.x(), m.y()); // on the side standing at opposite.x
            else
                c[n] = QPoint(m.x(), opposite.y()); // on the side lying at opposite.y
        }
    } else {
        // The side carrying the handle: the first two corners of the order.
        for (int n : {order[0], order[1]}) {
            // Handles 2 and 7 sit on horizontal sides, so only y moves; 4 and 5 move only x. The
            // opposite side stays where it was.
            if (handle == 2 || handle == 7)
                c[n].setY(mouse.y());
            else
                c[n].setX(mouse.x());
        }
    }
    // Unlike in rotated, the centre is recomputed from the new P1 and P8.
    return fromCorners(c[C1], c[C3], c[C6], c[C8], halfway(c[C1], c[C8]));
}

SelectionFrame CanvasGeometry::rotated(const SelectionFrame& start, double theta)
{
    // Each corner is rounded once from exact arithmetic, so a theta of 0 gives back the start
    // corners unchanged.
    const double cs = std::cos(theta), sn = std::sin(theta);
    const QPoint o = start.centre;
    auto turn = [&](QPoint p) {
        const double dx = double(p.x()) - o.x(), dy = double(p.y()) - o.y();
        // y grows downwards, so this turns clockwise on screen for theta > 0.
        return QPoint(clampToInt(roundHalfEven(o.x() + dx * cs - dy * sn)),
                      clampToInt(roundHalfEven(o.y() + dx * sn + dy * cs)));
    };
    return fromCorners(turn(start.p(1)), turn(start.p(3)), turn(start.p(6)), turn(start.p(8)), o);
}

std::optional<QRect> CanvasGeometry::resizeTarget(const SelectionFrame& f)
{
    // The sizes come from P1, P3 and P6 only. A side that went negative because a handle was
    // dragged past the opposite side fails the minimum: a width of 10 is refused and 11 is
    // accepted.
    const i64 w = i64(f.p(3).x()) - f.p(1).x();
    const i64 h = i64(f.p(6).y()) - f.p(1).y();
    if (w <= kMinResizedSide || h <= kMinResizedSide) return std::nullopt;
    // A difference of two ints can exceed the int range, so it is checked before narrowing.
    if (w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max())
        return std::nullopt;
    return QRect(f.p(1).x(), f.p(1).y(), int(w), int(h));
}

int CanvasGeometry::shownDegrees(double theta)
{
    return int(roundHalfEven(theta * 180.0 / std::numbers::pi));
}

bool CanvasGeometry::releasedInPlace(QPoint down, QPoint up)
{
    // A move of 0 or 1 pixel on both axes counts as in place; 2 pixels on either axis is a real
    // release.
    return std::abs(i64(up.x()) - down.x()) < kReleaseSlack &&
           std::abs(i64(up.y()) - down.y()) < kReleaseSlack;
}

// ---- Screen and image ----

int CanvasGeometry::toImage(int v, int height, int canvasHeight)
{
    // An empty canvas maps everything to 0 instead of dividing by zero. Example: H 1000, canvas
    // 250 and v 37 give trunc(37000 / 250) = 148.
    if (canvasHeight <= 0) return 0;
    return int(truncDiv(i64(height) * v, canvasHeight));
}

QPoint CanvasGeometry::toImage(QPoint p, int height, int canvasHeight)
{
    return QPoint(toImage(p.x(), height, canvasHeight), toImage(p.y(), height, canvasHeight));
}

int CanvasGeometry::toScreen(qint64 v, int height, int canvasHeight)
{
    // Example: image coordinate 148 with H 1000 and canvas 250 gives 37. The result is clamped
    // because v is 64-bit.
    if (height <= 0) return 0;
    return clampToInt(truncDiv(i64(v) * canvasHeight, height));
}

// ---- Guides ----

int CanvasGeometry::guidePosition(int v, int canvasOrigin, int height, int canvasHeight)
{
    // Negative before the canvas origin, truncated toward 0: H 100, canvas 250 and one pixel
    // before the origin give trunc(-0.4) = 0.
    if (canvasHeight <= 0) return 0;
    return clampToInt(truncDiv(i64(height) * (i64(v) - canvasOrigin), canvasHeight));
}

std::optional<int> CanvasGeometry::pickGuide(const std::vector<ScreenGuide>& guides, QPoint p)
{
    for (size_t i = 0; i < guides.size(); ++i) {
        const int at = guides[i].vertical ? p.x() : p.y();
        // Returns at the first guide within reach, so where guides overlap the earlier one in the
        // vector wins.
        if (std::abs(i64(at) - guides[i].offset) <= kGuideReach) return int(i);
    }
    return std::nullopt;
}

QPoint CanvasGeometry::magnetised(QPoint release, const QRect& image, int height,
                                  const QRect& canvas, const std::vector<ScreenGuide>& guides)
{
    const int ch = canvas.height();
    // Without a drawing height or a canvas height there is no scale, so the release stays where it
    // is.
    if (height <= 0 || ch <= 0) return release;
    // One axis: the edges on screen in the order they are tried (near edge,
    // centre, far edge); the first that some guide pulls decides, and among
    // the guides pulling it the last one.
    auto pull = [&](bool vertical, int mouse, int origin, i64 pos, i64 size) {
        // Example: X 100, w 50, H 1000 and ch 500 give a left edge of 50, a centre of
        // trunc(250*500/2000) = 62 and a right edge of 75.
        const i64 edges[3] = {truncDiv(pos * ch, height),
                              truncDiv((size + 2 * pos) * ch, 2 * i64(height)),
                              truncDiv((size + pos) * ch, height)};
        for (const i64 edge : edges) {
            std::optional<i64> pulled;
            for (const ScreenGuide& g : guides) {
                if (g.vertical != vertical) continue;
                // Offsets are in area coordinates, so the edge gets the canvas origin added; later
                // guides overwrite earlier ones. Example: guide 160, origin 100 and edge 50 move
                // the release 10 pixels forward.
                if (std::abs(g.offset - (edge + origin)) <= kMagnetReach)
                    pulled = i64(g.offset) + mouse - origin - edge;
            }
            // The first edge with any pull decides, so the centre and far edge are tried only when
            // the near edge is free.
            if (pulled) return clampToInt(*pulled);
        }
        return mouse;
    };
    return QPoint(pull(true, release.x(), canvas.left(), image.x(), image.width()),
                  pull(false, release.y(), canvas.top(), image.y(), image.height()));
}

} // namespace qiro
