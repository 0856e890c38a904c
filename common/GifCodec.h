#pragma once
// GIF reading and writing through giflib.

#include <QByteArray>
#include <QImage>

#include "Truncation.h"

namespace qiro {

class GifCodec {
public:
    // True when data starts with "GIF87a" or "GIF89a".
    static bool hasSignature(const QByteArray& data);
    // The first frame as a Format_BGR888 image, or a null image. The frame is
    // placed at its offset on the logical screen, filled with the background
    // colour of the global palette (white without one); the screen grows to
    // hold a frame that overflows it. Transparent pixels keep the colour their
    // index has in the palette. Indices beyond the palette are black.
    // A maxPixels above 0 lowers the pixel cap (of the grown screen).
    // A frame whose data ends early gives a null image without truncation;
    // with it, the screen's rows down to the first one the data did not
    // reach, and *truncation says how many of how many.
    static QImage decode(const QByteArray& data, qint64 maxPixels = 0,
                         Truncation* truncation = nullptr);
    // A GIF87a file of one frame. A picture of at most 256 distinct colours is
    // written with exactly those colours; a richer one is reduced to a palette
    // of 256 colours (variance-based median cut refined by k-means), without
    // dithering. Empty for a null image or a picture wider or higher than GIF
    // allows.
    static QByteArray encode(const QImage& img);
};

} // namespace qiro
