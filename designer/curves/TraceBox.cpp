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
    const int w = ((width + 3 * g) / g) * g;
    const int h = ((height + 3 * g) / g) * g;
    return QRect(left - (w - width) / 2, top - (h - height) / 2, w, h);
}

std::optional<QRect> TraceBox::anchors(const TraceDrawing& drawing, int grid)
{
    bool any = false;
    int l = 0, t = 0, r = 0, b = 0;
    for (const Trace& tr : drawing.traces)
        for (int k = 0; k < tr.anchorCount(); ++k) {
            const QPointF p = tr.anchor(k);
            const int x = int(roundHalfEven(p.x())), y = int(roundHalfEven(p.y()));
            if (!any) {
                l = r = x;
                t = b = y;
                any = true;
            }
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    if (!any) return std::nullopt;
    return toGrid(l, t, r - l, b - t, grid);
}

std::optional<QRect> TraceBox::exported(const TraceDrawing& drawing, int grid, int penWidth,
                                        const std::vector<QRect>& extra)
{
    // At zoom 100 % a view pixel is the nearest integer of the drawing unit.
    const ViewTransform unit;
    QRect box;
    const int pen = std::max(1, penWidth) / 2 + 1;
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
