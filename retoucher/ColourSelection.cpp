/*
 * Holds the colour dialog's result as three components that the square, the red bar and the fields
 * change directly, and keeps the colour the dialog was opened with apart from them.
 */
#include "ColourSelection.h"

#include "Bitmap.h"
#include "ColourBar.h"

#include <algorithm>

namespace keldoran {

void ColourSelection::openWith(QRgb colour)
{
    // Alpha is forced opaque so that initial() compares equal with colours built by qRgb, as
    // result() is.
    initial_ = colour | 0xFF000000;
    rgb_[0] = qRed(colour);
    rgb_[1] = qGreen(colour);
    rgb_[2] = qBlue(colour);
}

QImage ColourSelection::square() const
{
    QImage img = qiro::newBitmap(kSquare, kSquare);
    for (int y = 0; y < kSquare; ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < kSquare; ++x, p += 3) {
            // Bytes go blue, green, red, as the other 24-bit code here reads them: blue follows
            // the row and green the column.
            p[0] = uchar(y);
            p[1] = uchar(x);
            p[2] = uchar(rgb_[0]);
        }
    }
    return img;
}

bool ColourSelection::pointAt(QPoint at)
{
    if (at.x() < 0 || at.y() < 0 || at.x() >= kSquare || at.y() >= kSquare) return false;
    rgb_[1] = at.x();
    rgb_[2] = at.y();
    return true;
}

void ColourSelection::setRed(int value)
{
    rgb_[0] = std::clamp(value, 0, 255);
}

void ColourSelection::enterField(int channel, const QString& text)
{
    // An out-of-range channel is clamped to 0..2 before the write.
    rgb_[std::clamp(channel, 0, 2)] = qiro::ColourBar::normalised(text).toInt();
}

} // namespace keldoran
