#pragma once
// The canvas of a drawing window: the display composite of the drawing,
// stretched to the canvas (which keeps the drawing's proportions, see
// CanvasFit). Its mouse events go to the window's canvas interaction; a
// right click shows the window's image popup menu.
//
// The composite is built at paint time when a redraw was requested since
// the last paint (DrawingWindow::redraw), so that any number of requests between two
// frames costs one composition; the scaled picture is kept until the
// composite or the canvas size changes.

#include <QImage>
#include <QWidget>

namespace qiro {

class DrawingWindow;

class DrawingCanvas : public QWidget {
    Q_OBJECT
public:
    DrawingCanvas(DrawingWindow& window, QWidget* parent);

    // The display composite was changed (recomposed, or drawn on in place):
    // the screen picture is rebuilt at the next paint.
    void pictureChanged();
    // The picture as the screen shows it (canvas size, RGB32).
    const QImage& shownPicture();

    // Nearest-neighbour scaling of a 24-bit picture to size, as RGB32: pixel
    // (x, y) of the result is pixel (trunc(x W / w), trunc(y H / h)).
    static QImage scaleToScreen(const QImage& picture, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DrawingWindow& window_;
    QImage shown_;
    bool stale_ = true;
};

} // namespace qiro
