/*
 * Forwards the events of a drawing window's work-area panel: a resize refits the canvas, mouse
 * presses, moves and releases go to the window's canvas interaction, and a right click pops up the
 * images menu.
 */
#include "WorkArea.h"

#include "CanvasInteraction.h"
#include "DrawingWindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace qiro {

WorkArea::WorkArea(DrawingWindow& window, QWidget* parent) : QWidget(parent), window_(window)
{
    // The background is filled from the palette's Window colour, which setColour changes and
    // colour reads.
    setAutoFillBackground(true);
}

void WorkArea::setColour(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    update();
}

QColor WorkArea::colour() const
{
    return palette().color(QPalette::Window);
}

void WorkArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    window_.fitCanvas();
}

void WorkArea::mousePressEvent(QMouseEvent* event)
{
    window_.interaction().workAreaMousePress(event);
}
void WorkArea::mouseMoveEvent(QMouseEvent* event)
{
    window_.interaction().workAreaMouseMove(event);
}
void WorkArea::mouseReleaseEvent(QMouseEvent* event)
{
    window_.interaction().workAreaMouseRelease(event);
}

void WorkArea::contextMenuEvent(QContextMenuEvent* event)
{
    // With no menu, or an empty one, a right click shows nothing.
    if (QMenu* menu = window_.imagesPopup(); menu && !menu->isEmpty())
        menu->popup(event->globalPos());
}

} // namespace qiro
