#pragma once
// The lines of partition of heraldry, drawn along a straight segment: the
// straight line and its decorated forms. A decorated segment holds a whole
// number of periods, so both ends lie on the straight line and segments meet.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace qiro::elements {

enum class Line { Straight, Indented, Dancetty, Wavy, Engrailed, Invected, Embattled };

struct LineInfo {
    Line line;
    const char* french; // the entry's name in the archives
    const char* english;
};

const QList<LineInfo>& lineVariants();

// Appends to path a line from its current position to `to`. Decorations lie
// on the left of the direction of travel for positive offsets (inside a
// closed shape drawn by closedShape()); `scale` multiplies the standard size
// of the decoration (1 on an 840 x 1080 shield).
void lineTo(QPainterPath& path, QPointF to, Line line, double scale = 1);

// A closed shape through the corners, each side drawn with `line` but for
// half a period straight at each corner. The corners are taken in the order
// that puts the decorations' inner side inside the shape whichever way they
// were given.
QPainterPath closedShape(QList<QPointF> corners, Line line, double scale = 1);

} // namespace qiro::elements
