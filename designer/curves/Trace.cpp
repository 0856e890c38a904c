/*
 * Keeps a trace's entries, view pixels and segment lengths in step; fitLengths pads new segments
 * with 0 until they are measured.
 */
#include "Trace.h"

#include <algorithm>
#include <numeric>

namespace qiro::curves {

void Trace::appendCorner(const QPointF& p)
{
    points.insert(points.end(), {p, p, p});
    fitLengths();
}

void Trace::toView(const ViewTransform& view)
{
    screen.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        screen[i] = view.toView(points[i]);
}

void Trace::reverse()
{
    std::reverse(points.begin(), points.end());
    std::reverse(screen.begin(), screen.end());
    std::reverse(segmentLengths.begin(), segmentLengths.end());
}

void Trace::translate(const QPointF& d)
{
    for (QPointF& p : points)
        p += d;
}

void Trace::fitLengths()
{
    // Never below zero: a trace of fewer than two anchors keeps no length and a total of 0.
    segmentLengths.resize(size_t(std::max(0, segmentCount())), 0);
    totalLength = std::accumulate(segmentLengths.begin(), segmentLengths.end(), 0);
}

} // namespace qiro::curves
