#pragma once
// One trace: a curve of cubic Bezier segments that may carry a text.
//
// Point entries come in triples, one per anchor k: entry 3k is the incoming
// handle, 3k+1 the anchor, 3k+2 the outgoing handle. Segment s runs over
// entries 3s+1 .. 3s+4. The incoming handle of the first anchor and the
// outgoing handle of the last take part in no segment. A closed trace's last
// triple coincides with its first.
//
// `points` (drawing units) is the truth; `screen` is its view-pixel form,
// rebuilt by toView(). The counts of the file are derived:
// pointCount = points.size(), segmentCount = anchors - 1.
// `segmentLengths` holds one length per segment once measured (Bezier.h).

#include "TextFormat.h"
#include "ViewTransform.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <vector>

namespace qiro::curves {

struct Trace {
    QString name;
    QString text;
    TextFormat format;
    int closed = 0;
    int totalLength = 0;
    std::vector<int> segmentLengths;
    std::vector<QPointF> points;
    std::vector<QPoint> screen;

    int pointCount() const { return int(points.size()); }
    int anchorCount() const { return int(points.size()) / 3; }
    int segmentCount() const { return anchorCount() - 1; }
    bool isClosed() const { return closed != 0; }

    QPointF anchor(int k) const { return points[size_t(3 * k + 1)]; }
    // Entry index of anchor k.
    static int anchorEntry(int k) { return 3 * k + 1; }

    // Appends an anchor with both handles on it (a corner point).
    void appendCorner(const QPointF& p);
    // Recomputes the view pixels of every entry.
    void toView(const ViewTransform& view);
    // Reverses the direction: the entries and the segment lengths in reverse
    // order (each anchor's handles swap roles).
    void reverse();
    // Moves every entry by d (drawing units).
    void translate(const QPointF& d);
    // Keeps `segmentLengths` one per segment (new ones 0) and the total
    // their sum.
    void fitLengths();

    bool operator==(const Trace&) const = default;
};

} // namespace qiro::curves
