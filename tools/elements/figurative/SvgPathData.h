// Reading of SVG path data ("d" attributes) into a QPainterPath, with every
// command of the path grammar (arcs become cubic curves). The paths are
// filled with the non-zero rule, SVG's default.
#pragma once

#include <QPainterPath>
#include <QStringView>

namespace qiro::elements {

// Parses `data`; on a syntax error the path holds what was read before it
// and `ok` (when given) is set to false.
QPainterPath parseSvgPathData(QStringView data, bool* ok = nullptr);

} // namespace qiro::elements
