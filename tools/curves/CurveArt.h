#pragma once
// The delivered data of the curves editor, computed from our own geometry:
// the closed shapes of "sourcesv/formes.txt", the mottos file, the fill
// patterns of the letters and the tool cursors.

#include "curves/TraceDrawing.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::curves::art {

// Where the shapes are centred (the zoom centre of a new editor).
constexpr double kCentreX = 1000, kCentreY = 1000;

// A closed trace from an outline of absolute commands "M x y", "L x y",
// "C x1 y1 x2 y2 x y", "Q x1 y1 x y", "Z" (a quadratic becomes the cubic
// that draws it exactly), scaled by `scale` about (ox, oy) and moved so that
// (ox, oy) lands on the centre. Empty trace when the outline is malformed.
Trace traceFromOutline(const QString& outline, double scale, double ox, double oy,
                       QString* error = nullptr);

// The seven shapes of the editor's shape commands, in order: square,
// circle, triangle, heart, six-pointed star, eight-pointed star, crescent.
QList<Trace> basicShapes();

// One drawing line per shape (unscrambled), lengths measured at zoom 100 %.
QString shapeLine(const Trace& shape);

// The mottos file's lines (unscrambled): each motto followed by "%".
QStringList mottoLines(const QStringList& mottos);

// Fill pattern n (0 .. kPatterns - 1): 50 x 30, 24-bit.
constexpr int kPatterns = 8;
QImage pattern(int n);

// The tool cursors: resource names and pictures (32 x 32 with alpha; the
// hot spot is kHotSpot).
constexpr int kHotSpot = 7;
QStringList cursorNames();
QImage cursor(const QString& name);

} // namespace qiro::curves::art
