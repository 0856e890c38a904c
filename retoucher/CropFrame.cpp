#include "CropFrame.h"

#include <algorithm>

namespace keldoran {

QRect CropFrame::fitted(QSize picture)
{
    if (picture.isEmpty()) return {};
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
    b.left = std::clamp(b.left, 0, std::max(0, w - 1));
    b.right = std::clamp(b.right, 0, std::max(0, w - 1 - b.left));
    b.top = std::clamp(b.top, 0, std::max(0, h - 1));
    b.bottom = std::clamp(b.bottom, 0, std::max(0, h - 1 - b.top));
    return b;
}

QRect CropFrame::keptPart(QSize picture, CropBorders borders)
{
    if (picture.isEmpty()) return {};
    const CropBorders b = clamped(picture, borders);
    return QRect(b.left, b.top, picture.width() - b.left - b.right,
                 picture.height() - b.top - b.bottom);
}

} // namespace keldoran
