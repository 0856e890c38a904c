#pragma once
// The geometric elements drawn from exact geometry: shield shapes, positions,
// partitions, pieces, bordures and geometric charges. Each drawing is a set
// of paths in model units (the 840 x 1080 shield picture, or a 1000 x 1000
// square for charges) that Rendering turns into a picture of any size.

#include "Lines.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace qiro::elements {

// What a picture is made of.
struct ElementArt {
    enum class Ground {
        Red,        // transparent red around the white body
        White,      // the whole picture paintable (partitions)
        ShieldMask, // white outside the shield, red (transparent) inside
    };
    Ground ground = Ground::Red;
    QPainterPath body;  // white zones, outlined black
    QPainterPath lines; // black lines drawn over everything (details, partition lines)
    QRectF model;       // model area shown; charges are cropped to what they draw
    bool crop = false;  // true for charges: the picture is fitted to the drawing
};

struct ShieldShape {
    QString french;
    QString english;
    QPainterPath outline; // on the 840 x 1080 picture
};

// The model of the shield-sized pictures.
inline QRectF shieldModel()
{
    return {0, 0, 840, 1080};
}

// Reads "M x y", "L x y", "C x1 y1 x2 y2 x y", "Q x1 y1 x y", "Z" (absolute);
// an empty path on a syntax error.
QPainterPath parseOutline(const QString& text);
// The shapes of shields.txt; false and error on a bad line.
bool loadShields(const QString& file, QList<ShieldShape>& shapes, QString* error);

// The shield picture of a shape (the mask image 0 needs).
ElementArt shieldArt(const ShieldShape& shape);
// The positions of the shield: their names and pictures.
struct Position {
    const char* french;
    QPointF point;
};
const QList<Position>& positions();
ElementArt positionArt(const Position& position);

// One entry of a geometric element: the drawing named in geometric.txt with
// its argument ("3", "6/1"…); `line` is the line of partition for the
// entries given as "lines". False when the drawing is unknown.
bool geometricArt(const QString& drawing, const QString& argument, Line line,
                  const QList<ShieldShape>& shields, ElementArt& art);
// True when the drawing exists (for the generator's check of geometric.txt).
bool isKnownDrawing(const QString& drawing);

} // namespace qiro::elements
