#pragma once
// Boxes around the traces of a drawing, in drawing units.
//
// Both boxes are enlarged to the grid: with g the grid step, a side s
// becomes ((s + 3g) div g) * g and the box widens equally on both sides
// (left' = left - (s' - s) div 2).

#include "TraceDrawing.h"

#include <QRect>
#include <optional>
#include <vector>

namespace qiro::curves {

class TraceBox {
public:
    // Grid enlargement of a box (sides at least 1 before it).
    static QRect toGrid(int left, int top, int width, int height, int grid);

    // The smallest rectangle holding the anchors (taken to the nearest
    // integer) of the given traces, or of every trace when traces is null;
    // indices outside the drawing are passed over. nullopt without any anchor.
    static std::optional<QRect> anchorSpan(const TraceDrawing& drawing,
                                           const std::vector<int>* traces = nullptr);

    // The box of the anchors over all traces, enlarged to the grid: what
    // centring uses. nullopt without any anchor.
    static std::optional<QRect> anchors(const TraceDrawing& drawing, int grid);

    // The box of an exported picture: the flattened curves at zoom 100 %
    // widened by the pen, joined with any extra boxes (the letters of the
    // texts), then enlarged to the grid. Anchors alone would clip a curve
    // that bulges beyond them. Traces of a single anchor are not drawn and
    // do not count. nullopt when nothing would be drawn.
    static std::optional<QRect> exported(const TraceDrawing& drawing, int grid, int penWidth,
                                         const std::vector<QRect>& extra = {});
};

} // namespace qiro::curves
