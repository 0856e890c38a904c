/*
 * Shows one picture in a QLabel, either fitted into a box or at a zoom step, and turns presses
 * into image pixels. setPicture, setZoomPosition and fitInto each store their setting and rebuild
 * the pixmap through refresh, which records the displayed size that imagePoint maps back from; a
 * draggable view also pans the scroll area holding it.
 */
#include "ColouringView.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <cmath>

namespace qiro {

ColouringView::ColouringView(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ColouringView::setPicture(const QImage& picture)
{
    picture_ = picture;
    refresh();
}

void ColouringView::setZoomPosition(int position)
{
    zoom_ = std::clamp(position, kMinZoom, kMaxZoom);
    fit_ = {};
    refresh();
}

void ColouringView::fitInto(QSize box)
{
    fit_ = box;
    refresh();
}

void ColouringView::refresh()
{
    if (picture_.isNull()) {
        clear();
        shown_ = {};
        return;
    }
    if (fit_.isValid()) {
        shown_ = picture_.size().scaled(fit_, Qt::KeepAspectRatio);
        setAlignment(Qt::AlignCenter);
    } else {
        const double z = zoomOf(zoom_);
        // Each side is at least 1 pixel: step -19 gives zoom 0.05, so a 15-pixel-wide picture
        // would round to 0. The label is resized so that its scroll area spans the whole zoomed
        // picture.
        shown_ =
            QSize(std::max(1, int(picture_.width() * z)), std::max(1, int(picture_.height() * z)));
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        resize(shown_);
    }
    setPixmap(
        QPixmap::fromImage(picture_.scaled(shown_, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

std::optional<QPoint> ColouringView::imagePoint(QPoint viewPoint) const
{
    if (picture_.isNull() || shown_.isEmpty()) return std::nullopt;
    QPoint origin(0, 0);
    if (fit_.isValid())
        origin = QPoint((width() - shown_.width()) / 2, (height() - shown_.height()) / 2);
    const QPoint p = viewPoint - origin;
    if (p.x() < 0 || p.y() < 0 || p.x() >= shown_.width() || p.y() >= shown_.height())
        return std::nullopt;
    // Proportional mapping: a 400-pixel picture shown 100 wide maps view x 99 to image x 396; the
    // check below guards the last column against rounding.
    const int x = int(double(p.x()) * picture_.width() / shown_.width());
    const int y = int(double(p.y()) * picture_.height() / shown_.height());
    if (x >= picture_.width() || y >= picture_.height()) return std::nullopt;
    return QPoint(x, y);
}

namespace {

// The scroll area whose viewport holds the view, if any.
QAbstractScrollArea* scrollAreaOf(QWidget* view)
{
    // QScrollArea::setWidget places the view in the area's viewport, so the area is its parent's
    // parent.
    QWidget* viewport = view->parentWidget();
    return viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
}

} // namespace

void ColouringView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && draggable_)
        if (QAbstractScrollArea* area = scrollAreaOf(this)) {
            // Global positions keep the drag's reference fixed while the label moves under the
            // cursor as it scrolls.
            dragFrom_ = event->globalPosition().toPoint();
            scrollFrom_ = {area->horizontalScrollBar()->value(),
                           area->verticalScrollBar()->value()};
        }
    if (event->button() == Qt::LeftButton)
        if (const auto p = imagePoint(event->position().toPoint()))
            Q_EMIT clicked(*p, event->modifiers());
    QLabel::mousePressEvent(event);
}

void ColouringView::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractScrollArea* area = draggable_ ? scrollAreaOf(this) : nullptr;
    if (!area || !(event->buttons() & Qt::LeftButton)) return QLabel::mouseMoveEvent(event);
    const QPoint moved = event->globalPosition().toPoint() - dragFrom_;
    // Subtracting the movement makes the picture follow the cursor: dragging 30 pixels right
    // lowers the horizontal value by 30, and the scroll bars keep it within their range.
    area->horizontalScrollBar()->setValue(scrollFrom_.x() - moved.x());
    area->verticalScrollBar()->setValue(scrollFrom_.y() - moved.y());
}

} // namespace qiro
