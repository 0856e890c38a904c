/*
 * Converts between small text pictures and 24-bit images for the tests, one character per pixel,
 * and builds images whose pixels all differ. artColour is the single mapping: fromArt paints
 * through it, and toArt inverts it by trying each printable character, so art drawn in characters
 * 32 to 126 round-trips. Each pixel is three bytes, blue first, so r, g and b go to p[2], p[1] and
 * p[0].
 */
#include "TransformFixtures.h"

namespace qiro::test {

void artColour(char c, quint8& r, quint8& g, quint8& b)
{
    if (c == '.') {
        r = 255, g = 0, b = 0;
    } else if (c == 'W') {
        r = g = b = 255;
    } else {
        // For any other character the red byte equals its code, so no two characters share a
        // colour; 'A' (65) gives (65, 190, 204), since 65 * 7 = 455 and 455 % 251 = 204.
        const int k = static_cast<unsigned char>(c);
        r = quint8(k), g = quint8(255 - k), b = quint8((k * 7) % 251);
    }
}

QImage fromArt(const Art& rows)
{
    const int h = int(rows.size());
    // The width comes from the first row, so every row must be that long; no rows gives a 0 x 0
    // image.
    const int w = h ? int(rows[0].size()) : 0;
    QImage img(w, h, QImage::Format_BGR888);
    for (int i = 0; i < h; ++i) {
        quint8* p = img.scanLine(i);
        for (int j = 0; j < w; ++j, p += 3)
            artColour(rows[size_t(i)][size_t(j)], p[2], p[1], p[0]);
    }
    return img;
}

Art toArt(const QImage& img)
{
    Art out;
    for (int i = 0; i < img.height(); ++i) {
        std::string row;
        const quint8* p = img.constScanLine(i);
        for (int j = 0; j < img.width(); ++j, p += 3) {
            char found = '?';
            for (int c = 32; c < 127 && found == '?'; ++c) {
                quint8 r, g, b;
                artColour(char(c), r, g, b);
                if (r == p[2] && g == p[1] && b == p[0]) found = char(c);
            }
            row += found;
        }
        out.push_back(row);
    }
    return out;
}

QImage numbered(int w, int h)
{
    QImage img(w, h, QImage::Format_BGR888);
    for (int i = 0; i < h; ++i) {
        quint8* p = img.scanLine(i);
        for (int j = 0; j < w; ++j, p += 3) {
            // n counts pixels in reading order: n = 200 gives blue 200 & 127 = 72, green 1 + 128 =
            // 129 and red 0 + 17 = 17.
            const int n = i * w + j;
            // Green (128..255) always above blue (0..127): never the red key,
            // never transparent under either opacity rule.
            p[0] = quint8(n & 0x7F);
            p[1] = quint8(((n >> 7) & 0x7F) + 128);
            p[2] = quint8(((n >> 14) & 0xFF) + 17);
        }
    }
    return img;
}

Px pixelAt(const QImage& img, int row, int col)
{
    const quint8* p = img.constScanLine(row) + 3 * col;
    return {p[2], p[1], p[0]};
}

} // namespace qiro::test
