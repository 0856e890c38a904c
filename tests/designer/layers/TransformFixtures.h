#pragma once
// Small bitmaps drawn as text for the transformation tests: one character a
// pixel, '.' the red key, 'W' white, any other character a colour of its own.

#include "Bitmap.h"

#include <QImage>
#include <string>
#include <vector>

namespace qiro::test {

using Art = std::vector<std::string>;

// The colour of a character: '.' = (255, 0, 0), 'W' = white, others distinct
// colours that are neither red key nor grey.
void artColour(char c, quint8& r, quint8& g, quint8& b);
QImage fromArt(const Art& rows);
// Back to characters; a colour of no character gives '?'.
Art toArt(const QImage& img);
// A w x h bitmap whose every pixel has its own colour (up to 2^22 pixels),
// opaque under every opacity rule.
QImage numbered(int w, int h);
// (r, g, b) of pixel (row, col).
struct Px {
    int r, g, b;
    bool operator==(const Px&) const = default;
};
Px pixelAt(const QImage& img, int row, int col);

} // namespace qiro::test
