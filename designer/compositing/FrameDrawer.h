#pragma once
// Selection frames drawn on the display composite in NOT-XOR mode (each
// pixel becomes the complement of pixel XOR colour): drawing the same frame
// a second time gives back the pixels it covered, so the canvas can erase a
// frame without recomposing.

#include "SelectionFrame.h"

#include <QColor>
#include <QImage>

namespace qiro {

class FrameDrawer {
public:
    // Lines P1-P2, P2-P3, P1-P4, P4-P6, P3-P5, P5-P8, P6-P7, P7-P8 with a
    // 2-pixel pen of the colour, then a blue square of 9 x 9 pixels centred
    // on each of the eight points.
    static void draw(QImage& picture, const SelectionFrame& frame, const QColor& colour);
};

} // namespace qiro
