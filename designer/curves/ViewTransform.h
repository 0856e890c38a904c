#pragma once
// Drawing units (coordinates at zoom 100 %, what the trace file stores) and
// view pixels (integers of the edit view at the current zoom).
//
// p = nearest((m - c) * z + c) for x with cx and y with cy, halves to even;
// back: m = (p - c) / z + c, without rounding (0 when z is 0).

#include "Arith.h"

#include <QPoint>
#include <QPointF>

namespace qiro::curves {

struct ViewTransform {
    double zoom = 1.0;
    double cx = 1000.0;
    double cy = 1000.0;

    // The drawing area is 2000 x 2000 at creation.
    static constexpr int kInitialSide = 2000;

    int toViewX(double m) const { return int(roundHalfEven((m - cx) * zoom + cx)); }
    int toViewY(double m) const { return int(roundHalfEven((m - cy) * zoom + cy)); }
    QPoint toView(const QPointF& m) const { return {toViewX(m.x()), toViewY(m.y())}; }

    double toModelX(double p) const { return zoom == 0 ? 0 : (p - cx) / zoom + cx; }
    double toModelY(double p) const { return zoom == 0 ? 0 : (p - cy) / zoom + cy; }
    QPointF toModel(const QPointF& p) const { return {toModelX(p.x()), toModelY(p.y())}; }

    // The zoom centre of a drawing area of w x h (the formatting panel of a
    // maximised window moves it by 304 pixels).
    void centreOn(int w, int h, bool panelShift = false)
    {
        cx = (w + (panelShift ? 304 : 0)) / 2;
        cy = h / 2;
    }
};

} // namespace qiro::curves
