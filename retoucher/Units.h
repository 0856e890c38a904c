#pragma once
// "Nouveau document" sizes in pixels or millimetres: 1 mm = 3.7795 pixels,
// a switch of unit converting the shown value to the nearest integer
// (halves away from zero), in exact integer arithmetic.

#include <QtGlobal>

namespace keldoran {

inline qint64 millimetresToPixels(qint64 mm)
{
    return (mm * 37795 + (mm >= 0 ? 5000 : -5000)) / 10000;
}

inline qint64 pixelsToMillimetres(qint64 px)
{
    return (px * 10000 * 2 + (px >= 0 ? 37795 : -37795)) / (2 * 37795);
}

} // namespace keldoran
