#pragma once
// Pictures of traces: the trace rendering ("Afficher le dessin des tracés")
// and the exported trace image.

#include "TraceDrawing.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>

namespace qiro::curves {

class TraceRenderer {
public:
    // Draws every trace of more than one anchor as a poly-Bezier through
    // its view pixels: pen of `width` pixels, colour word `colour`, offset
    // subtracted from every point. Traces longer in all than
    // kMaxStrokedLength view pixels are drawn with a pen of one pixel.
    static void draw(QPainter& painter, const TraceDrawing& drawing, int width, int colour,
                     const QPoint& offset = {});

    // The exported trace picture: the traces at zoom 100 % drawn with the
    // preview pen on the background colour, in the export box, then cropped
    // to what was drawn with a border of 10 pixels. A null image when there
    // is nothing to draw, or when the box is beyond the caps of every
    // picture (then `refused`, when given, receives its size; nothing of
    // that size is allocated), or when a pen wider than one pixel would
    // stroke traces too long (tooLongToStroke). 24-bit.
    static QImage tracePicture(const TraceDrawing& drawing, int grid, int penWidth, int penColour,
                               int backgroundColour, QSize* refused = nullptr);

    // A pen wider than one pixel is stroked as an outline that the
    // rasteriser fills, at a cost that grows with the length stroked (about
    // a quarter of a second per million pixels), whatever the picture's
    // size. No heraldic trace comes near this length.
    static constexpr qint64 kMaxStrokedLength = 2000000;
    // The length of the traces' control polygons in view pixels (at least
    // the length of the curves drawn through them) of every trace drawn.
    static qint64 strokedLength(const TraceDrawing& drawing);
    // True when the traces at zoom 100 % are too long for a pen of penWidth.
    static bool tooLongToStroke(const TraceDrawing& drawing, int penWidth);

    // Which cap of every picture (kMaxSide pixels a side, kMaxPixels in
    // all) a picture of width x height breaks; a few anchors far apart ask
    // for gigabytes, so the size is checked before anything is allocated.
    enum class Limit { None, Side, Area };
    static Limit limitOf(qint64 width, qint64 height);

    // The rows and columns holding a pixel other than the background, with
    // `border` pixels on every side (within the picture); nullopt when every
    // pixel is the background.
    static std::optional<QRect> content(const QImage& picture, QRgb background, int border);
};

} // namespace qiro::curves
