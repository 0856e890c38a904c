#pragma once
// "Détourage": the crop window shows the picture fitted into a 360 × 360
// area (the longer side 360, the other scaled and centred); four borders
// (left, top, right, bottom, in picture pixels) cut the picture. The part
// kept is what lies between them.

#include <QRect>
#include <QSize>

namespace keldoran {

struct CropBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CropFrame {
public:
    static constexpr int kArea = 360;

    // The picture's rectangle inside the 360 × 360 area.
    static QRect fitted(QSize picture);
    // The borders kept inside the picture: each at least 0, and together
    // leaving at least one pixel in each direction.
    static CropBorders clamped(QSize picture, CropBorders borders);
    // The part of the picture kept.
    static QRect keptPart(QSize picture, CropBorders borders);
};

} // namespace keldoran
