/*
 * Paints the tools' strokes straight into 24-bit images whose rows hold three bytes per pixel in
 * blue, green, red order. The eraser and the end of a stroke copy bytes back from a backup of the
 * same shape, and the selection mask decides which pixels "Effacer" paints and which a stroke
 * keeps.
 */
#include "DrawingTools.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace keldoran {

namespace {

// Both images must be non-null with equal size and format, so a byte offset computed for one is
// valid in the other.
bool sameShape(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.size() == b.size() && a.format() == b.format();
}

} // namespace

void drawDot(QImage& image, QPoint at, int width, QRgb colour)
{
    if (image.isNull()) return;
    if (width <= 1) {
        if (!image.rect().contains(at)) return;
        // A one-pixel dot is written byte by byte, blue first, without QPainter; a point outside
        // the picture draws nothing.
        uchar* p = image.scanLine(at.y()) + 3 * at.x();
        p[0] = uchar(qBlue(colour));
        p[1] = uchar(qGreen(colour));
        p[2] = uchar(qRed(colour));
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour));
    // A round pen tip of the width centred on the pixel.
    painter.drawEllipse(QRect(at.x() - width / 2, at.y() - width / 2, width, width));
}

void drawLine(QImage& image, QPoint from, QPoint to, int width, QRgb colour)
{
    if (image.isNull()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgb(colour));
    pen.setWidth(std::max(1, width));
    // Wider pens get round caps, matching the round tip of drawDot.
    pen.setCapStyle(width <= 1 ? Qt::SquareCap : Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

QPoint constrainedEnd(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    // Ties go vertical: from (0,0) to (4,4) the end is (0,4), to (3,5) it is (0,5), and to (5,3)
    // it is (5,0).
    if (std::abs(dy) >= std::abs(dx)) return {from.x(), to.y()};
    return {to.x(), from.y()};
}

void eraseSquare(QImage& image, const QImage& backup, QPoint at, int halfSide)
{
    if (!sameShape(image, backup) || halfSide < 0) return;
    // Both corners are inclusive, so the side is 2 * halfSide + 1: halfSide 2 at (10,10) restores
    // x and y from 8 to 12, and halfSide 0 restores one pixel.
    const QRect square = QRect(QPoint(at.x() - halfSide, at.y() - halfSide),
                               QPoint(at.x() + halfSide, at.y() + halfSide))
                             .intersected(image.rect());
    if (square.isEmpty()) return;
    for (int y = square.top(); y <= square.bottom(); ++y)
        std::memcpy(image.scanLine(y) + 3 * square.left(),
                    backup.constScanLine(y) + 3 * square.left(), size_t(3) * square.width());
}

void restoreOutside(QImage& image, const QImage& backup, const SelectionMask& mask)
{
    // A mask of another size also leaves the image untouched.
    if (!sameShape(image, backup) || mask.size() != image.size() || !mask.hasSelection()) return;
    for (int y = 0; y < image.height(); ++y) {
        uchar* out = image.scanLine(y);
        const uchar* in = backup.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (!mask.selected(x, y)) std::memcpy(out + 3 * x, in + 3 * x, 3);
    }
}

qint64 fillSelected(QImage& image, const SelectionMask& mask, QRgb colour)
{
    // Gives 0 without painting when the mask's size differs from the image's.
    if (image.isNull() || mask.size() != image.size()) return 0;
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        uchar* out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (mask.selected(x, y)) {
                out[3 * x] = uchar(qBlue(colour));
                out[3 * x + 1] = uchar(qGreen(colour));
                out[3 * x + 2] = uchar(qRed(colour));
                ++count;
            }
    }
    return count;
}

QRgb colourAt(const QImage& image, QPoint at)
{
    if (image.isNull() || !image.rect().contains(at)) return qRgb(0, 0, 0);
    const uchar* p = image.constScanLine(at.y()) + 3 * at.x();
    return qRgb(p[2], p[1], p[0]);
}

} // namespace keldoran
