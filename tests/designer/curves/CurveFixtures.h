#pragma once
// Small traces for the curve tests.

#include "curves/TraceDrawing.h"

#include <QPointF>
#include <initializer_list>

namespace qiro::curves::test {

// A trace through corner anchors (handles on their anchors).
inline Trace corners(std::initializer_list<QPointF> anchors)
{
    Trace t;
    for (const QPointF& p : anchors)
        t.appendCorner(p);
    return t;
}

// A trace from explicit entries (in, anchor, out per anchor).
inline Trace entries(std::initializer_list<QPointF> points, int closed = 0)
{
    Trace t;
    t.points = points;
    t.closed = closed;
    t.fitLengths();
    return t;
}

inline TraceDrawing drawingOf(std::initializer_list<Trace> traces)
{
    TraceDrawing d;
    d.traces = traces;
    d.renumber();
    d.toView(ViewTransform{});
    return d;
}

} // namespace qiro::curves::test
