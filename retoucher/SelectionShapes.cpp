#include "SelectionShapes.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace keldoran {

namespace {

// Paints with a painter on the mask's bitmap: white, or black to subtract.
template <typename Draw> void paintShape(SelectionMask& mask, SelectionMode mode, Draw draw)
{
    if (mode == SelectionMode::Replace) mask.clear();
    QPainter p(&mask.image());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(mode == SelectionMode::Subtract ? Qt::black : Qt::white);
    draw(p);
}

} // namespace

SelectionMode selectionModeFor(bool shift, bool alt)
{
    if (shift) return SelectionMode::Add;
    if (alt) return SelectionMode::Subtract;
    return SelectionMode::Replace;
}

QRect dragRect(QPoint from, QPoint to, bool square)
{
    int dx = to.x() - from.x();
    int dy = to.y() - from.y();
    if (square) dy = (dy < 0 ? -1 : 1) * std::abs(dx);
    const int left = dx < 0 ? from.x() + dx : from.x();
    const int top = dy < 0 ? from.y() + dy : from.y();
    return QRect(left, top, std::abs(dx), std::abs(dy));
}

bool paintable(const QRect& shape)
{
    return shape.width() >= 2 && shape.height() >= 2;
}

bool paintRectangle(SelectionMask& mask, const QRect& shape, SelectionMode mode)
{
    if (mask.isNull() || !paintable(shape)) return false;
    paintShape(mask, mode, [&](QPainter& p) { p.drawRect(shape); });
    return true;
}

bool paintEllipse(SelectionMask& mask, const QRect& shape, SelectionMode mode)
{
    if (mask.isNull() || !paintable(shape)) return false;
    if (mode == SelectionMode::Replace) mask.clear();
    // A pixel belongs to the ellipse inscribed in the shape when its centre
    // lies inside: in doubled coordinates, with W and H the shape's sides,
    // (2x + 1 − cx)² H² + (2y + 1 − cy)² W² ≤ W² H², exactly in integers, so
    // the ellipse is symmetric in both directions.
    // 128 bits: a shape dragged far outside the picture stays exact.
    using Wide = __int128;
    const Wide w = shape.width(), h = shape.height();
    const Wide cx = 2 * Wide(shape.left()) + w, cy = 2 * Wide(shape.top()) + h;
    const QRect area = shape.intersected(QRect(QPoint(0, 0), mask.size()));
    const bool on = mode != SelectionMode::Subtract;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Wide dy = 2 * Wide(y) + 1 - cy;
        for (int x = area.left(); x <= area.right(); ++x) {
            const Wide dx = 2 * Wide(x) + 1 - cx;
            if (dx * dx * h * h + dy * dy * w * w <= w * w * h * h) mask.set(x, y, on);
        }
    }
    return true;
}

bool paintPolygon(SelectionMask& mask, const QPolygon& polygon, SelectionMode mode)
{
    if (mask.isNull() || polygon.size() < 3) return false;
    paintShape(mask, mode, [&](QPainter& p) { p.drawPolygon(polygon, Qt::OddEvenFill); });
    return true;
}

bool paintRegion(SelectionMask& mask, const SelectionMask& region, SelectionMode mode)
{
    if (mask.isNull() || region.size() != mask.size()) return false;
    if (mode == SelectionMode::Replace) {
        mask = region;
        return true;
    }
    const bool on = mode == SelectionMode::Add;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (region.selected(x, y)) mask.set(x, y, on);
    return true;
}

bool closesPolygon(const QPolygon& vertices, QPoint click)
{
    if (vertices.size() < 3) return false;
    const QPoint first = vertices.first();
    return std::abs(click.x() - first.x()) < 5 && std::abs(click.y() - first.y()) < 5;
}

} // namespace keldoran
