#pragma once
// The drawing tools' strokes on a working image (24-bit, Format_BGR888):
// pencil dots, lines, the eraser's squares, "Effacer", and what the end of a
// stroke does with a selection.

#include "SelectionMask.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace keldoran {

// A pencil dot of the pen width at `at` (a width of 0 or 1 is one pixel).
void drawDot(QImage& image, QPoint at, int width, QRgb colour);
// A solid line of the pen width from `from` to `to`, both ends included.
void drawLine(QImage& image, QPoint from, QPoint to, int width, QRgb colour);
// The line tool's end point with Shift: vertical (x of the start) when
// |dy| ≥ |dx|, else horizontal (y of the start).
QPoint constrainedEnd(QPoint from, QPoint to);
// The eraser: the square of the half-side around `at` (clipped to the
// picture) restored from the stroke backup.
void eraseSquare(QImage& image, const QImage& backup, QPoint at, int halfSide);
// The end of a stroke with a selection: every pixel outside it is restored
// from the backup. Nothing happens without a selection.
void restoreOutside(QImage& image, const QImage& backup, const SelectionMask& mask);
// "Effacer": every selected pixel takes the colour. Gives the count painted.
qint64 fillSelected(QImage& image, const SelectionMask& mask, QRgb colour);
// The colour of a pixel (opaque); black outside the picture.
QRgb colourAt(const QImage& image, QPoint at);

} // namespace keldoran
