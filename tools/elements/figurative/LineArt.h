// Turns filled silhouettes into heraldic line drawings: the outside pure red
// (255, 0, 0), the figure's body white (the paintable zone), a black contour
// around it and black detail lines where the silhouette has narrow cuts.
// Wide enclosed openings (the ring of a key, the arch of a gate) show the
// field: they stay red inside a contour of their own.
//
// The work is done on a supersampled binary mask with linear-time distance
// transforms (two separable passes), then averaged down: anti-aliasing
// yields greys between black and white and dark reds between black and red,
// never anything else.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QSize>

#include <cstdint>
#include <vector>

namespace qiro::elements {

// A figure to draw, in the pixel coordinates of the final picture: its parts
// in order, each painted (non-zero rule) or, for a cut, cleared out of what
// was painted before it.
struct SilhouettePart {
    QPainterPath path;
    bool cut = false;
};
using Silhouette = std::vector<SilhouettePart>;

struct LineArtStyle {
    double outline = 3.4;  // width of the contour in pixels (at least 3)
    double detail = 1.1;   // black grown around each cut, in pixels on each side
    double openHole = 4.0; // an enclosed opening deeper than this radius shows the field
    double blur = 0.0;     // width of a soft dark-red fringe outside the contour
};

// The style suited to a picture whose smaller side is `side` pixels.
LineArtStyle lineArtStyleFor(int side, bool blurred);

QImage drawLineArt(const Silhouette& figure, QSize size, const LineArtStyle& style);

// Squared Euclidean distance of every pixel of a w x h grid to the nearest
// pixel where `feature` is non-zero, computed exactly up to `cap` pixels;
// farther pixels get a value above cap * cap. Linear in w * h.
void squaredDistances(const std::vector<std::uint8_t>& feature, int w, int h, int cap,
                      std::vector<std::int32_t>& out);

} // namespace qiro::elements
