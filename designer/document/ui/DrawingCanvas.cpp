/*
 * Shows the drawing's composed display picture in a widget, scaled to the widget's size, and
 * passes mouse and context-menu events on to the owning window. The scaled copy is kept in shown_
 * and remade only when pictureChanged has marked it stale or the widget size differs. shownPicture
 * first lets the window compose any pending redraw, so a paint takes the latest composition.
 */
#include "DrawingCanvas.h"

#include "CanvasInteraction.h"
#include "DrawingWindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

namespace qiro {

DrawingCanvas::DrawingCanvas(DrawingWindow& window, QWidget* parent)
    : QWidget(parent), window_(window)
{
    // The picture covers the whole widget: nothing to erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void DrawingCanvas::pictureChanged()
{
    // Only marks the copy; the scaling waits for the next paint.
    stale_ = true;
}

const QImage& DrawingCanvas::shownPicture()
{
    window_.composeIfPending();
    // Rescales when the picture changed or when the widget has been resized since the last
    // scaling.
    if (stale_ || shown_.size() != size()) {
        shown_ = scaleToScreen(window_.drawing().display, size());
        stale_ = false;
    }
    return shown_;
}

// Nearest-neighbour scaling. Target column x reads source column x × sw / w, and rows work the
// same way. For sw = 300 and w = 600, x = 1 gives 0 and x = 3 gives 1. The products use 64 bits so
// large sizes do not overflow.
QImage DrawingCanvas::scaleToScreen(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty()) return {};
    const int w = size.width(), h = size.height();
    const int sw = picture.width(), sh = picture.height();
    QImage out(w, h, QImage::Format_RGB32);
    // If the allocation fails, a null image is returned, and paintEvent fills the widget white
    // instead.
    if (out.isNull()) return {};
    // Source column of each target column, as a byte offset in the row.
    std::vector<int> column(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        column[size_t(x)] = int(qint64(x) * sw / w) * 3;
    const bool bgr = picture.format() == QImage::Format_BGR888;
    const QImage source = bgr ? picture : picture.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < h; ++y) {
        const uchar* src = source.constScanLine(int(qint64(y) * sh / h));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uchar* p = src + column[size_t(x)];
            // Bytes are blue, green, red, and alpha is forced to opaque, as WA_OpaquePaintEvent
            // requires.
            dst[x] = 0xFF000000u | (uint(p[2]) << 16) | (uint(p[1]) << 8) | uint(p[0]);
        }
    }
    return out;
}

void DrawingCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QImage* picture = nullptr;
    try {
        picture = &shownPicture();
    } catch (...) {
        // Out of memory while composing: a blank canvas, and the next paint
        // tries again.
        picture = nullptr;
    }
    // The picture has the widget's size, so only the exposed rectangle is copied, at the same
    // coordinates.
    if (!picture || picture->isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(event->rect().topLeft(), *picture, event->rect());
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event)
{
    window_.interaction().mousePress(event);
}
void DrawingCanvas::mouseMoveEvent(QMouseEvent* event)
{
    window_.interaction().mouseMove(event);
}
void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    window_.interaction().mouseRelease(event);
}
void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    window_.interaction().mouseDoubleClick(event);
}

void DrawingCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    // The popup opens only when the window has one and it has entries.
    if (QMenu* menu = window_.imagePopup(); menu && !menu->isEmpty())
        menu->popup(event->globalPos());
}

} // namespace qiro
