/*
 * Creates filled 24-bit bitmaps once the size caps pass, converts other images to that format, and
 * builds tables of row pointers that stay valid only while the image is neither detached nor
 * resized.
 */
#include "Bitmap.h"

#include <cstring>

namespace qiro {

QImage newBitmap(int w, int h, quint8 r, quint8 g, quint8 b)
{
    if (!sizeAcceptable(w, h)) return {};
    QImage img(w, h, QImage::Format_BGR888);
    if (img.isNull()) return {};
    img.fill(QColor(r, g, b));
    return img;
}

QImage to24(const QImage& img)
{
    if (img.isNull()) return {};
    if (img.format() == QImage::Format_BGR888) return img;
    return img.convertToFormat(QImage::Format_BGR888);
}

RowTable::RowTable(QImage& img) : width_(img.width())
{
    // The non-const scanLine() detaches shared pixel data, so these pointers address this image's
    // own copy.
    rows_.reserve(size_t(img.height()));
    for (int y = 0; y < img.height(); ++y)
        rows_.push_back(img.scanLine(y));
}

ConstRows::ConstRows(const QImage& img) : width_(img.width())
{
    rows_.reserve(size_t(img.height()));
    for (int y = 0; y < img.height(); ++y)
        rows_.push_back(img.constScanLine(y));
}

} // namespace qiro
