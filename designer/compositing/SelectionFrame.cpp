/*
 * Builds the handles of an axis-aligned rectangle: corners on its edges, midpoints at truncated
 * half sides, and the centre from P1 and P8.
 */
#include "SelectionFrame.h"

namespace qiro {

SelectionFrame SelectionFrame::of(int x, int y, int w, int h)
{
    SelectionFrame f;
    f.points = {QPoint(x, y),
                QPoint(x + w / 2, y),
                QPoint(x + w, y),
                QPoint(x, y + h / 2),
                QPoint(x + w, y + h / 2),
                QPoint(x, y + h),
                QPoint(x + w / 2, y + h),
                QPoint(x + w, y + h)};
    // Example: x 0 and w 5 give P2.x 2 and centre x 2.
    f.centre = QPoint((f.p(1).x() + f.p(8).x()) / 2, (f.p(1).y() + f.p(8).y()) / 2);
    return f;
}

} // namespace qiro
