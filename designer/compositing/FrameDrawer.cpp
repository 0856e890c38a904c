/*
 * Draws a frame's eight sides and handle squares onto a picture with a raster operation that
 * complements pen XOR pixel, so an identical second draw restores the pixels.
 */
#include "FrameDrawer.h"

#include <QPainter>

namespace qiro {

void FrameDrawer::draw(QImage& picture, const SelectionFrame& f, const QColor& colour)
{
    if (picture.isNull()) return;
    QPainter p(&picture);
    // Without antialiasing every pixel gets the exact raster operation, which the second draw
    // needs in order to cancel.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    static constexpr int kLines[8][2] = {{1, 2}, {2, 3}, {1, 4}, {4, 6},
                                         {3, 5}, {5, 8}, {6, 7}, {7, 8}};
    for (const auto& line : kLines)
        p.drawLine(f.p(line[0]), f.p(line[1]));
    for (const QPoint& pt : f.points)
        p.fillRect(QRect(pt.x() - 4, pt.y() - 4, 9, 9), Qt::blue);
}

} // namespace qiro
