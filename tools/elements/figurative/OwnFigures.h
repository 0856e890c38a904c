// Charges drawn from our own outlines where no icon shows them truly.
#pragma once

#include "Art.h"

namespace qiro::elements {

// A closed smooth outline through `points` (Catmull-Rom curves).
QPainterPath smoothOutline(const std::vector<QPointF>& points);

// The lion rampant facing dexter, crowned or not.
Art lionRampant(bool crowned = false);

} // namespace qiro::elements
