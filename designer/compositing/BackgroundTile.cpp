/*
 * Builds once, in a function-local static, a kSide square checkerboard of two pale tones and
 * returns it on every later call.
 */
#include "BackgroundTile.h"

#include "Bitmap.h"

namespace qiro {

const QImage& BackgroundTile::shield()
{
    static const QImage tile = [] {
        QImage t = newBitmap(kSide, kSide);
        constexpr int kSquare = kSide / 4;
        for (int y = 0; y < kSide; ++y) {
            quint8* p = t.scanLine(y);
            for (int x = 0; x < kSide; ++x, p += 3) {
                // Squares are kSide/4 wide, so four by four; e.g. the square at column 1, row 0 is
                // dark.
                const bool dark = ((x / kSquare) + (y / kSquare)) % 2 != 0;
                p[0] = dark ? 236 : 252; // blue
                p[1] = dark ? 230 : 250; // green
                p[2] = dark ? 230 : 250; // red
            }
        }
        return t;
    }();
    return tile;
}

} // namespace qiro
