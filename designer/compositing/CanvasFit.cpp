/*
 * Places the drawing in the window: the navigation area is the client area minus the rulers, fit
 * centres the largest panel with the drawing's proportions inside it, and the guide and mouse
 * conversions scale by panel size over drawing size, multiplying in 64 bits before each truncating
 * division.
 */
#include "CanvasFit.h"

#include <cstdint>

namespace qiro {

QRect CanvasFit::navigationArea(QSize client)
{
    return QRect(kRuler, kRuler, client.width() - kRuler, client.height() - kRuler);
}

QRect CanvasFit::fit(QSize nav, int width, int height)
{
    const std::int64_t nw = nav.width(), nh = nav.height();
    if (nw <= 0 || nh <= 0 || width <= 0 || height <= 0) return {};
    // H / W > navH / navW, without division.
    if (std::int64_t(height) * nw > nh * width) {
        const int w = int(nh * width / height);
        return QRect(int((nw - w) / 2), 0, w, int(nh));
    }
    const int h = int(nw * height / width);
    return QRect(0, int((nh - h) / 2), int(nw), h);
}

int CanvasFit::guideLeft(int position, int width, const QRect& canvas)
{
    if (width <= 0) return canvas.left();
    return int(std::int64_t(position) * canvas.width() / width) + canvas.left();
}

int CanvasFit::guideTop(int position, int height, const QRect& canvas)
{
    if (height <= 0) return canvas.top();
    return int(std::int64_t(position) * canvas.height() / height) + canvas.top();
}

int CanvasFit::toImage(int screen, int height, int canvasHeight)
{
    if (canvasHeight <= 0) return 0;
    return int(std::int64_t(height) * screen / canvasHeight);
}

} // namespace qiro
