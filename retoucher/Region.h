#pragma once
// The region of a clicked pixel, shared by the magic wand and the fill
// ("Pot de peinture"): the pixels whose three channels all lie within the
// tolerance of the clicked pixel's channels, either anywhere in the picture
// ("Appliquer à toute l'image") or grown from the clicked pixel through its
// four neighbours (left, up, right, down).

#include "SelectionMask.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace keldoran {

// Tolerances run from 0 (the exact colour) to 255 (every colour).
inline constexpr int kMaxTolerance = 255;

// The region of the pixel at `at` as a mask of the picture's size. A
// tolerance outside 0..255 is clamped; a point outside the picture gives an
// empty (all black) mask; a null picture gives a null mask.
SelectionMask regionOf(const QImage& picture, QPoint at, int tolerance, bool whole);

// Paints every pixel of `region` with `colour` (red, green and blue of the
// QRgb; alpha ignored). When `selection` holds a selection only the pixels
// selected in both are painted, as the fill tool leaves everything outside
// the selection untouched. The picture must be a 24-bit bitmap
// (Format_BGR888) of the region's size, and a selection given must have
// that size too; anything else is left alone.
// Gives the number of pixels painted.
qint64 fillRegion(QImage& picture, const SelectionMask& region, QRgb colour,
                  const SelectionMask& selection = {});

} // namespace keldoran
