#pragma once
// Small source drawings for the colouring tests, drawn from rows of letters:
// "." white, "#" black, "r" transparent red, "g" mid grey (128), "n" a
// near-black (5, 5, 5), "m" the fill-mark colour, "k" a pinkish key edge
// (200, 90, 90).

#include "Bitmap.h"
#include "colouring/MarkerColours.h"

#include <QImage>
#include <QStringList>

namespace qiro::test {

inline QImage drawn(const QStringList& rows)
{
    QImage img = newBitmap(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < img.height(); ++y) {
        quint8* p = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x, p += 3) {
            markers::Rgb c = markers::kWhite;
            switch (rows[y][x].toLatin1()) {
            case '#':
                c = markers::kBlack;
                break;
            case 'r':
                c = markers::kTransparentRed;
                break;
            case 'g':
                c = {128, 128, 128};
                break;
            case 'n':
                c = {5, 5, 5};
                break;
            case 'm':
                c = markers::kFillMark;
                break;
            case 'k':
                c = {200, 90, 90};
                break;
            default:
                break;
            }
            c.put(p);
        }
    }
    return img;
}

inline markers::Rgb at(const QImage& img, int x, int y)
{
    return markers::Rgb::of(img.constScanLine(y) + 3 * x);
}

} // namespace qiro::test
