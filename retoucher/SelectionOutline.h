#pragma once
// The animated outline of a selection ("marching ants"). The border list
// holds every selected pixel that lies on the picture's edge or has a
// 4-neighbour that is not selected. A 250 ms timer advances a tick counter
// c that restarts at 0 when the outline is (re)started: at the first tick
// the border pixels of one half of the dash pattern (period 8) are shown
// inverted, at every later tick all border pixels are inverted again, so
// dashes and gaps swap at each tick.
//
// The outline is drawn on the display only, never into the picture: saving,
// cropping or filtering meanwhile sees the picture's own pixels.

#include "SelectionMask.h"

#include <QImage>
#include <QPoint>
#include <QVector>

namespace keldoran {

class SelectionOutline {
public:
    static constexpr int kPeriod = 8;
    static constexpr int kIntervalMs = 250;

    // Rebuilt after each change of the mask; the ticks restart.
    void rebuild(const SelectionMask& mask);
    void clear();
    const QVector<QPoint>& border() const { return border_; }
    bool isEmpty() const { return border_.isEmpty(); }

    int tick() const { return tick_; }
    void advance() { ++tick_; }
    void restart() { tick_ = 0; }

    // The border pixels of a mask, row by row.
    static QVector<QPoint> borderOf(const SelectionMask& mask);
    // Whether the border pixel (x, y) is shown inverted after tick c.
    static bool invertedAt(int x, int y, int c);
    // The display of picture (a copy) with the outline shown inverted as at
    // the current tick.
    QImage shownOver(const QImage& picture) const;

private:
    QVector<QPoint> border_;
    int tick_ = 0;
};

} // namespace keldoran
