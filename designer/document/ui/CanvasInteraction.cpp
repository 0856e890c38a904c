#include "CanvasInteraction.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qiro {

CanvasInteraction::CanvasInteraction(TFD& window) : window_(window) {}
CanvasInteraction::~CanvasInteraction() = default;

// Nothing is done with the mouse and the keys yet: every event goes back to
// the widget that received it.
void CanvasInteraction::mousePress(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::mouseMove(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::mouseRelease(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::mouseDoubleClick(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::workAreaMousePress(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::workAreaMouseMove(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::workAreaMouseRelease(QMouseEvent* event)
{
    event->ignore();
}
void CanvasInteraction::keyPress(QKeyEvent* event)
{
    event->ignore();
}
void CanvasInteraction::keyRelease(QKeyEvent* event)
{
    event->ignore();
}
void CanvasInteraction::canvasFitted() {}

} // namespace qiro
