#pragma once
// The drawing of the delivered semé motifs: charges drawn with painter paths
// in quincunx on a field, and the repeating divisions, every zone filled with
// a class colour and bounded by a black outline.

#include "colouring/MarkerColours.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace qiro::motifs {

// The class colours the motifs use: the field, the charges, their details.
inline constexpr markers::Rgb kField{255, 0, 0};
inline constexpr markers::Rgb kCharge{0, 255, 0};
inline constexpr markers::Rgb kDetail{0, 0, 255};

// The designs drawMotif() knows.
QStringList designs();
// The motif of a design on a tile of width x height; a null image for an
// unknown design.
QImage drawMotif(const QString& design, int width, int height);

// The pixels that break the motif rules: neither black, nor a member of their
// own zone class, nor a dark shade of an outline (every channel under 100).
qint64 strayPixels(const QImage& motif);
// The tile joins itself without a seam: its opposite edges continue each
// other (the outlines and zones of the first and last rows and columns match
// in kind).
bool seamless(const QImage& motif);

} // namespace qiro::motifs
