/*
 * Maps crop borders between picture pixels and the 360 × 360 screen area. fitted places the
 * picture, keptPart turns the borders into the rectangle kept, frameOnScreen draws that rectangle,
 * and grip and dragged turn mouse presses and moves back into borders. The borders pass through
 * clamped, so the frame keeps at least one picture pixel each way and no border adds more than the
 * picture's side. No state is held: a drag is computed from the borders at its start and the total
 * move, not step by step.
 */
#include "CropFrame.h"

#include <algorithm>
#include <cmath>

namespace keldoran {

namespace {

// Screen pixels per picture pixel, the same across and down (the fitted
// rectangle keeps the picture's proportions).
double scaleOf(QSize picture, QRect fitted)
{
    // A zero width gives 1.0, so callers never divide by zero.
    return picture.width() > 0 ? double(fitted.width()) / picture.width() : 1.0;
}

} // namespace

QRect CropFrame::fitted(QSize picture)
{
    if (picture.isEmpty()) return {};
    // Kept 64-bit so that h × 360 cannot overflow. An 800 × 600 picture gives 360 × 270 at (0,
    // 45); a square picture takes the first branch.
    const qint64 w = picture.width(), h = picture.height();
    int fw, fh;
    if (w >= h) {
        fw = kArea;
        fh = int(std::max<qint64>(1, h * kArea / w));
    } else {
        fh = kArea;
        fw = int(std::max<qint64>(1, w * kArea / h));
    }
    return QRect((kArea - fw) / 2, (kArea - fh) / 2, fw, fh);
}

CropBorders CropFrame::clamped(QSize picture, CropBorders b)
{
    const int w = picture.width(), h = picture.height();
    // Left is bounded first, then right against it, so that left + right ≤ side − 1 keeps one
    // pixel. The max(-w, …) keeps each upper bound at or above its lower bound, as std::clamp
    // requires, when a side is zero. With w = 100 and left 99, right is held at 0 or below.
    b.left = std::clamp(b.left, -w, std::max(-w, w - 1));
    b.right = std::clamp(b.right, -w, std::max(-w, w - 1 - b.left));
    b.top = std::clamp(b.top, -h, std::max(-h, h - 1));
    b.bottom = std::clamp(b.bottom, -h, std::max(-h, h - 1 - b.top));
    return b;
}

QRect CropFrame::keptPart(QSize picture, CropBorders borders)
{
    if (picture.isEmpty()) return {};
    const CropBorders b = clamped(picture, borders);
    return QRect(b.left, b.top, picture.width() - b.left - b.right,
                 picture.height() - b.top - b.bottom);
}

QRect CropFrame::frameOnScreen(QSize picture, QRect fitted, CropBorders borders)
{
    const QRect kept = keptPart(picture, borders);
    if (kept.isEmpty()) return {};
    const double s = scaleOf(picture, fitted);
    // Picture coordinates are scaled and rounded to the nearest screen pixel. With s = 0.45,
    // picture x 700 lands 315 pixels right of the fitted left.
    const auto x = [&](int px) { return fitted.left() + int(std::lround(px * s)); };
    const auto y = [&](int py) { return fitted.top() + int(std::lround(py * s)); };
    // At least one screen pixel across, however small the part kept.
    const int left = x(kept.left()), top = y(kept.top());
    const int right = std::max(left + 1, x(kept.left() + kept.width()));
    const int bottom = std::max(top + 1, y(kept.top() + kept.height()));
    // A QRect built from two corners includes both of them, hence the −1 on the exclusive right
    // and bottom.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int CropFrame::grip(QRect frame, QPoint at)
{
    if (frame.isEmpty()) return None;
    const int t = kGripTolerance;
    // right and bottom are one past the frame's last pixel, on the line just outside it.
    const int left = frame.left(), right = frame.left() + frame.width();
    const int top = frame.top(), bottom = frame.top() + frame.height();
    if (at.x() < left - t || at.x() > right + t || at.y() < top - t || at.y() > bottom + t)
        return None;
    int g = None;
    // On a frame too small to tell its sides apart, the nearer one wins.
    const bool nearLeft = std::abs(at.x() - left) <= t, nearRight = std::abs(at.x() - right) <= t;
    const bool nearTop = std::abs(at.y() - top) <= t, nearBottom = std::abs(at.y() - bottom) <= t;
    // On a tie the second side wins: at equal distance from left and right, Right is taken.
    if (nearLeft && nearRight)
        g |= std::abs(at.x() - left) < std::abs(at.x() - right) ? Left : Right;
    else if (nearLeft)
        g |= Left;
    else if (nearRight)
        g |= Right;
    if (nearTop && nearBottom)
        g |= std::abs(at.y() - top) < std::abs(at.y() - bottom) ? Top : Bottom;
    else if (nearTop)
        g |= Top;
    else if (nearBottom)
        g |= Bottom;
    // Whole is taken only inside the frame and away from all of its sides.
    if (g == None && frame.contains(at)) g = Whole;
    return g;
}

CropBorders CropFrame::dragged(QSize picture, QRect fitted, CropBorders start, int grip,
                               QPoint moved)
{
    const double s = scaleOf(picture, fitted);
    // Screen moves become picture moves by dividing by the scale and rounding; at s = 0.45 a
    // 9-pixel drag moves 20 picture pixels.
    const int dx = int(std::lround(moved.x() / s));
    const int dy = int(std::lround(moved.y() / s));
    CropBorders b = clamped(picture, start);
    if (grip & Whole) {
        // The frame moves whole: its size stays, within the borders' bounds.
        // With kept size k on side n, left + right = n − k and each lies in
        // [−n, n − 1]: left lies in [max(−n, 1 − k), min(n − 1, 2n − k)].
        const auto place = [](int side, int near, int far, int d) {
            const int kept = side - near - far;
            // Example: side 100, near 10 and far 20 (kept 70) with d 50. The bounds are [−69, 99],
            // so near becomes 60 and far −30, and the frame slides past the far edge.
            const int at = std::clamp(near + d, std::max(-side, 1 - kept),
                                      std::min(side - 1, 2 * side - kept));
            return std::pair{at, side - kept - at};
        };
        const auto [left, right] = place(picture.width(), b.left, b.right, dx);
        const auto [top, bottom] = place(picture.height(), b.top, b.bottom, dy);
        return {left, top, right, bottom};
    }
    // Each border is capped so that at least one picture pixel stays between it and the opposite
    // border. Dragging the right or bottom edge outwards (a positive move) shrinks that border,
    // hence the subtraction.
    if (grip & Left) b.left = std::min(b.left + dx, picture.width() - 1 - b.right);
    if (grip & Right) b.right = std::min(b.right - dx, picture.width() - 1 - b.left);
    if (grip & Top) b.top = std::min(b.top + dy, picture.height() - 1 - b.bottom);
    if (grip & Bottom) b.bottom = std::min(b.bottom - dy, picture.height() - 1 - b.top);
    // The final clamp bounds borders that went below −side, which the caps above do not catch.
    return clamped(picture, b);
}

} // namespace keldoran
