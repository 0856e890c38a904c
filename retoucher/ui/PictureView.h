#pragma once
// The display of a picture window (the image control in its scroll box): the
// working image scaled by the zoom, with the selection's animated outline
// and the rubber band of the tool at work drawn over it. Nothing drawn here
// ever reaches the picture itself.
//
// The pointer goes to the picture's tool session in picture pixels.

#include "ToolSession.h"

#include <QTimer>
#include <QWidget>
#include <functional>

namespace keldoran {

class PictureView : public QWidget {
    Q_OBJECT
public:
    PictureView(PictureDocument& document, ToolSession& session, QWidget* parent = nullptr);

    // What the tools read at each event (colours and options).
    std::function<ToolContext()> context;

    QSize sizeHint() const override;
    // The display follows a new zoom or picture size.
    void refresh();
    // The outline restarts after the mask changed.
    void restartOutline();
    // The cursor of the current tool.
    void updateCursor(const QPoint& at = QPoint(-1, -1));

Q_SIGNALS:
    // The picture changed (a stroke ended, a fill): an undo step is recorded.
    void pictureChanged();
    // The mask changed.
    void selectionChanged();
    // The pointer is over picture pixel `at` (the options window's "Infos").
    void pointerMoved(QPoint at);
    // The size of the shape being dragged.
    void dragging(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPoint toPicture(const QPointF& display) const;
    Modifiers modifiersOf(Qt::KeyboardModifiers m) const;
    void after(bool changed, bool released);

    PictureDocument& document_;
    ToolSession& session_;
    QTimer outlineTimer_;
    QPoint lastPointer_;
};

} // namespace keldoran
