#pragma once
// The crop of the work zone of an armes drawing: the canvas grows or shrinks
// on each of its four sides and everything the drawing holds follows.
//
// The four values are those of the crop window's up-down buttons: a positive
// top or right value, or a negative bottom or left value, enlarges the zone
// on that side; the opposite sign cuts it. The new canvas is
// (W + right - left) x (H + top - bottom) and the old canvas lands at
// (dx, dy) = (-left, top) inside it. A side stays within 1..2000.

#include "document/Drawing.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace qiro {

struct WorkZoneValues {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const WorkZoneValues&) const = default;
};

class WorkZone {
public:
    static constexpr int kMaxSide = 2000;
    // The range of each value: top -H..1000, bottom -1000..H, left -1000..W,
    // right -W..1000.
    static constexpr int kMaxGrowth = 1000;
    enum class Edge { Top, Bottom, Left, Right };
    static int minimum(Edge edge, QSize canvas);
    static int maximum(Edge edge, QSize canvas);

    static QSize newSize(QSize canvas, const WorkZoneValues& v);
    static QPoint offset(const WorkZoneValues& v) { return {-v.left, v.top}; }
    // Every value within its range and both new sides within 1..2000.
    static bool acceptable(QSize canvas, const WorkZoneValues& v);

    // Sets one value when the result stays acceptable; otherwise the values
    // stay as they were and false is returned (the window shows the last
    // valid value again).
    static bool setValue(QSize canvas, WorkZoneValues& v, Edge edge, int value);

    // "Définir": the content of the full preview framed by a white border of
    // margin pixels. The margins are measured against white, each keeping
    // one white row or column; the values are top = margin - top margin,
    // bottom = bottom margin - margin, left = left margin - margin, right =
    // margin - right margin, each brought into its range.
    static WorkZoneValues automatic(const QImage& preview, int margin);

    // The crop: the canvas becomes newSize; the full preview, the buffers
    // and the filter results keep their content at the offset (white
    // elsewhere); the export buffer's map is 100 where the old one was not
    // 0; image 0 becomes a new-size bitmap with its old pixels and opacity
    // at the offset (transparent elsewhere) at (0, 0); every other image
    // moves by the offset. One step of the history. Refused (false, nothing
    // changes) for an écu or values that are not acceptable.
    static bool apply(Drawing& d, const WorkZoneValues& v);

    // The bitmap placed at `at` on a white w x h bitmap (the part outside
    // is dropped).
    static QImage placed(const QImage& src, QSize size, QPoint at);
    static OpacityMap placed(const OpacityMap& src, QSize size, QPoint at);
};

} // namespace qiro
