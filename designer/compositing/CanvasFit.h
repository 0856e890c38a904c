#pragma once
// Fitting the canvas into the drawing window: the display composite is shown
// stretched in a panel that keeps the drawing's proportions, as large as the
// navigation area allows, centred in it. There is no other zoom. Every
// division truncates toward zero and is computed exactly in integers.

#include <QRect>
#include <QSize>

namespace qiro {

class CanvasFit {
public:
    // Width of the ruler strips at the left and at the top of the window.
    static constexpr int kRuler = 15;

    // The navigation area in the client area: everything but the rulers.
    static QRect navigationArea(QSize client);
    // The canvas panel inside a navigation area of size nav (coordinates
    // relative to the area) for a drawing of width x height.
    static QRect fit(QSize nav, int width, int height);
    // Guide lines: the position of a vertical guide at image column
    // `position` (relative to the navigation area), and of a horizontal one.
    static int guideLeft(int position, int width, const QRect& canvas);
    static int guideTop(int position, int height, const QRect& canvas);
    // An image coordinate from a mouse position on the canvas panel
    // (both axes use the vertical factor: the panel keeps the proportions).
    static int toImage(int screen, int height, int canvasHeight);
};

} // namespace qiro
