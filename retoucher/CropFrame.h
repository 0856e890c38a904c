#pragma once
// "Détourage": the crop window shows the picture fitted into a 360 × 360
// area (the longer side 360, the other scaled and centred) with a frame over
// it; four borders (left, top, right, bottom, in picture pixels) place the
// frame: a positive border cuts that many pixels from its side, a negative
// one adds them, so that the frame may grow beyond the picture. The part
// kept is what lies inside the frame; what it holds beyond the picture is
// filled when the crop is made.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace keldoran {

struct CropBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CropBorders&) const = default;
};

class CropFrame {
public:
    static constexpr int kArea = 360;
    // A press within this many screen pixels of a side or a corner of the
    // frame takes it.
    static constexpr int kGripTolerance = 5;

    // What a press takes hold of: sides (combined at the corners), the
    // whole frame (inside it), or nothing.
    enum Grip { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, Whole = 16 };

    // The picture's rectangle inside the 360 × 360 area.
    static QRect fitted(QSize picture);
    // The borders kept within their bounds: each adds at most the picture's
    // own side, and together they leave at least one pixel in each
    // direction.
    static CropBorders clamped(QSize picture, CropBorders borders);
    // The part of the picture kept, in picture pixels (beyond the picture
    // where the frame grew).
    static QRect keptPart(QSize picture, CropBorders borders);

    // The frame on the screen, the fitted picture placed at fitted (the
    // result of fitted(), moved to where it is shown).
    static QRect frameOnScreen(QSize picture, QRect fitted, CropBorders borders);
    // What a press at `at` (screen) takes of that frame.
    static int grip(QRect frame, QPoint at);
    // The borders after dragging what grip holds by `moved` screen pixels
    // from where the drag started (start: the borders then).
    static CropBorders dragged(QSize picture, QRect fitted, CropBorders start, int grip,
                               QPoint moved);
};

} // namespace keldoran
