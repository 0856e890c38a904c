#pragma once
// What lies under the pointer, in view pixels.
//
// Points: every entry of every trace is tested against the square from
// (x - 3, y - 3) inclusive to (x + 3, y + 3) exclusive. The first anchor
// found wins; a handle found is kept while the search goes on for an anchor.
//
// Curves: every segment is sampled at the 1000 samples of Bezier::samples();
// a sample within 2 pixels in x and in y is a hit. Of all hits the one
// nearest the pointer is kept (ties: the first in trace, segment, sample
// order), with its own parameter, so that a point inserted there lands under
// the pointer.

#include "TraceDrawing.h"

#include <QPoint>
#include <optional>

namespace qiro::curves {

struct PointHit {
    int trace = -1;
    int entry = -1;
    bool anchor = false;
    bool openEnd = false;  // entry 1 or pointCount - 2 of an open trace
    bool interior = false; // entry > 3 and < pointCount - 4
};

struct CurveHit {
    int trace = -1;
    int segment = 0; // 1-based, as the tools count them
    int sample = 0;
    float t = 0;
};

class HitTest {
public:
    static std::optional<PointHit> point(const TraceDrawing& drawing, const QPoint& at);
    static std::optional<CurveHit> curve(const TraceDrawing& drawing, const QPoint& at);
};

} // namespace qiro::curves
