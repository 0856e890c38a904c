#pragma once
// The selection tools' shapes painted into the selection mask: rectangle,
// ellipse and polygon (the freehand tool's vertices are a polygon too), and
// the rules for Shift and Alt: without either the mask is cleared first,
// Shift adds (also with Alt), Alt alone subtracts.

#include "SelectionMask.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>

namespace keldoran {

enum class SelectionMode { Replace, Add, Subtract };

SelectionMode selectionModeFor(bool shift, bool alt);

// The shape of a rectangle or ellipse dragged from `from` to `to`: the
// rectangle between the two points (the far corner excluded). With `square`
// the height follows the width (its sign kept).
QRect dragRect(QPoint from, QPoint to, bool square);
// Only shapes at least 2 pixels wide and high are painted.
bool paintable(const QRect& shape);

// Each paints the shape into the mask: white, or black when subtracting; the
// mask is cleared first when replacing. A rectangle or ellipse too small to
// paint changes nothing (not even the clearing). Each gives whether the mask
// was painted.
bool paintRectangle(SelectionMask& mask, const QRect& shape, SelectionMode mode);
bool paintEllipse(SelectionMask& mask, const QRect& shape, SelectionMode mode);
bool paintPolygon(SelectionMask& mask, const QPolygon& polygon, SelectionMode mode);

// The magic wand's region painted into the mask by the mode: it becomes the
// mask, is added to it, or is taken out of it. A region of another size
// changes nothing.
bool paintRegion(SelectionMask& mask, const SelectionMask& region, SelectionMode mode);

// A polygon under construction closes on a click within 5 pixels (strictly,
// in x and in y) of its first vertex, once it has at least three vertices.
bool closesPolygon(const QPolygon& vertices, QPoint click);

} // namespace keldoran
