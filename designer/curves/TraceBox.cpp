/*
 * Computes drawing-unit boxes around traces: anchorSpan gathers rounded anchors, anchors() and
 * exported() grow their box to the grid through toGrid, and exported measures the flattened curves
 * at zoom 100 % rather than the anchors.
 */
#include "TraceBox.h"

#include "Arith.h"
#include "Bezier.h"

#include <algorithm>

namespace qiro::curves {

QRect TraceBox::toGrid(int left, int top, int width, int height, int grid)
{
    const int g = std::max(1, grid);
    width = std::max(1, width);
    height = std::max(1, height);
    // With g = 4 and a width of 10: (10 + 12) div 4 = 5, so the side becomes 20 and the left edge
    // moves back by (20 - 10) div 2 = 5.
    const int w = ((width + 3 * g) / g) * g;
    const int h = ((height + 3 * g) / g) * g;
    return QRect(left - (w - width) / 2, top - (h - height) / 2, w, h);
}

std::optional<QRect> TraceBox::anchorSpan(const TraceDrawing& drawing,
                                          const std::vector<int>* traces)
{
    std::optional<QRect> span;
    const auto add = [&span](const Trace& tr) {
        for (int k = 0; k < tr.anchorCount(); ++k) {
            const QPointF p = tr.anchor(k);
            const QPoint at(int(roundHalfEven(p.x())), int(roundHalfEven(p.y())));
            span = span ? span->united(QRect(at, at)) : QRect(at, at);
        }
    };
    if (!traces) {
        for (const Trace& tr : drawing.traces)
            add(tr);
    } else {
        for (int i : *traces)
            if (i >= 0 && size_t(i) < drawing.traces.size()) add(drawing.traces[size_t(i)]);
    }
    return span;
}

std::optional<QRect> TraceBox::anchors(const TraceDrawing& drawing, int grid)
{
    const std::optional<QRect> span = anchorSpan(drawing);
    if (!span) return std::nullopt;
    // A point-sized QRect is 1 wide, so the extent between the outer anchors is width - 1: anchors
    // at x 0 and 10 give a span 11 wide and a side of 10.
    return toGrid(span->left(), span->top(), span->width() - 1, span->height() - 1, grid);
}

std::optional<QRect> TraceBox::exported(const TraceDrawing& drawing, int grid, int penWidth,
                                        const std::vector<QRect>& extra)
{
    // At zoom 100 % a view pixel is the nearest integer of the drawing unit.
    const ViewTransform unit;
    QRect box;
    const int pen = std::max(1, penWidth) / 2 + 1;
    // Taken by value so that toView leaves the drawing's own view pixels as they are.
    for (Trace t : drawing.traces) {
        if (t.pointCount() <= 5) continue;
        t.toView(unit);
        const Bezier::Flat f = Bezier::flatten(t);
        if (f.vertices.empty()) continue;
        box |= f.bounds.adjusted(-pen, -pen, pen, pen);
    }
    for (const QRect& r : extra)
        box |= r;
    if (box.isEmpty()) return std::nullopt;
    return toGrid(box.left(), box.top(), box.width(), box.height(), grid);
}

} // namespace qiro::curves
