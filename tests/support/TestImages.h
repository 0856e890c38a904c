#pragma once
// Pixel checks for tests that look at 24-bit bitmaps and opacity maps.

#include "Bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QRgb>
#include <gtest/gtest.h>

namespace qiro::test {

// The colour of pixel (x, y) of a 24-bit bitmap.
inline QRgb rgbAt(const QImage& img, int x, int y)
{
    const quint8* p = img.constScanLine(y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

// True when every pixel has the colour.
inline bool allOf(const QImage& img, QRgb colour)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (rgbAt(img, x, y) != colour) return false;
    return true;
}

// True when every value of the map is v.
inline bool allOf(const OpacityMap& map, int v)
{
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.at(y, x) != v) return false;
    return true;
}

// The file Qt's own writer makes of the picture in the format ("png", "jpg"…),
// progressive when asked (JPEG).
inline QByteArray encodedWithQt(const QImage& img, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(img)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

} // namespace qiro::test
