#pragma once
// From paths to element pictures, and the pixel conventions every element
// picture keeps:
//  * pure red (255, 0, 0) is the transparent outside, white the paintable
//    zones, black the outlines;
//  * anti-aliasing only in greys (r = g = b) or, on the red side of an
//    outline, in dark reds (r, 0, 0);
//  * pure red never near white: at least two pixels of outline between a
//    pure red pixel and any light pixel, so that a fill never leaks out;
//  * none of the reserved marker colours (green 0,255,0; grey 177,178,179;
//    fill mark 1,255,1; empty overlay 1,2,254);
//  * at most 256 colours, so that the stored GIF is exact.

#include "GeometricArt.h"

#include <QImage>
#include <QSize>
#include <QStringList>

namespace qiro::elements {

// Draws art on a picture: `box` is the picture's size for shield-sized art,
// the box the drawing is fitted into (aspect kept, picture cropped to it) for
// charges. `pen` is the outline's width in pixels.
QImage render(const ElementArt& art, QSize box, double pen);

// The outline width for a picture of the given scale of its model: never
// below 3 pixels, so that the outline keeps a core of 2 black pixels.
double penFor(double standard, double scale);

// Brings anti-aliased colours onto the conventions: near-greys become greys,
// red-black blends dark reds, both on a grid of 52 levels. Format_RGB32.
QImage conform(const QImage& picture);

// The rules above that the picture breaks (empty when it keeps them all).
QStringList conventionProblems(const QImage& picture);

// True when a pixel of the picture's outermost row or column is not the pure
// red of the outside: the figure touches the edge (or is cut by it).
bool touchesEdge(const QImage& picture);

} // namespace qiro::elements
