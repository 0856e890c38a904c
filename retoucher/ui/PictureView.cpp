/*
 * A widget that draws a PictureDocument's image at the document's zoom and passes mouse input to a
 * ToolSession. Display positions become picture points through toPicture. Press, move, release and
 * double click call the session with the modifiers and a ToolContext from the context callable;
 * nothing happens while context is empty. after() chooses which signals to emit and schedules a
 * repaint. A timer advances the document's selection outline while it is non-empty. paintEvent
 * draws the image, then the outline's inverted pixels, then the session's preview in exclusive-or.
 */
#include "PictureView.h"

#include "Cursors.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace keldoran {

PictureView::PictureView(PictureDocument& document, ToolSession& session, QWidget* parent)
    : QWidget(parent), document_(document), session_(session)
{
    setObjectName(QStringLiteral("ImFond"));
    // Mouse tracking lets moves without a button update the pointer read-out, the cursor and the
    // open polygon edge.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer is only set up here; restartOutline starts it when the outline has a border.
    outlineTimer_.setInterval(SelectionOutline::kIntervalMs);
    connect(&outlineTimer_, &QTimer::timeout, this, [this] {
        document_.outline().advance();
        update();
    });
    refresh();
}

QSize PictureView::sizeHint() const
{
    return document_.zoom().displaySize(document_.size());
}

void PictureView::refresh()
{
    // The widget is fixed to the zoomed picture size, so refresh must be called after the zoom or
    // the picture size changes.
    setFixedSize(sizeHint());
    update();
}

void PictureView::restartOutline()
{
    document_.outline().restart();
    // An empty outline stops the timer so it does not tick for nothing.
    if (document_.outline().isEmpty())
        outlineTimer_.stop();
    else
        outlineTimer_.start();
    update();
}

void PictureView::updateCursor(const QPoint& at)
{
    using qiro::Cursors;
    // Live modifiers are queried because this also runs on plain moves. Shift wins over Alt: with
    // both held, the variant is "P".
    const Modifiers m = modifiersOf(QGuiApplication::queryKeyboardModifiers());
    const QString variant =
        m.shift ? QStringLiteral("P") : (m.alt ? QStringLiteral("M") : QStringLiteral("T"));
    QString name;
    switch (session_.tool()) {
    case RectangleSelection:
    case EllipseSelection:
        name = QStringLiteral("CRRGEL") + variant;
        break;
    case PolygonSelection:
        // When wouldClose(at) is true, the polygon and freehand tools use a closing cursor with no
        // modifier variant.
        name = session_.wouldClose(at) ? QStringLiteral("CRPOLYF")
                                       : QStringLiteral("CRPOLY") + variant;
        break;
    case FreehandSelection:
        name = session_.wouldClose(at) ? QStringLiteral("CRCRAYF")
                                       : QStringLiteral("CRCRAY") + variant;
        break;
    case MagicWand:
        name = QStringLiteral("CRBAGU") + variant;
        break;
    case PickColour:
        name = QStringLiteral("CRPIPET");
        break;
    case Fill:
        name = QStringLiteral("CRPOTPT");
        break;
    case Pencil:
        name = QStringLiteral("QCRAYO");
        break;
    case LineTool:
        name = QStringLiteral("QTRAIT");
        break;
    case Eraser:
        name = QStringLiteral("QGOMME");
        break;
    default:
        // Tools outside this list fall back to the inherited cursor.
        unsetCursor();
        return;
    }
    setCursor(Cursors::named(name));
}

// std::floor, not int(), so that points left of or above the widget map to negative pixels. For
// example, x = -0.5 becomes -1, where truncation would give 0.
QPoint PictureView::toPicture(const QPointF& display) const
{
    // Whole display pixels, then the zoom's exact conversion.
    return document_.zoom().toPicture(
        QPoint(int(std::floor(display.x())), int(std::floor(display.y()))));
}

Modifiers PictureView::modifiersOf(Qt::KeyboardModifiers m) const
{
    // The fields follow the order of Modifiers: shift, then alt, then control.
    return Modifiers{bool(m & Qt::ShiftModifier), bool(m & Qt::AltModifier),
                     bool(m & Qt::ControlModifier)};
}

void PictureView::after(bool changed, bool released)
{
    if (changed) {
        // A selection tool restarts the outline and signals on any change. Other tools signal a
        // picture change only when released is true, so a pencil stroke is reported once, at the
        // release.
        if (isSelectionTool(session_.tool())) {
            restartOutline();
            Q_EMIT selectionChanged();
        } else if (released) {
            Q_EMIT pictureChanged();
        }
    }
    // The drag size is sent whenever a preview is shown, even if nothing changed.
    if (session_.preview() != ToolSession::Preview::None) Q_EMIT dragging(session_.dragSize());
    update();
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !context) return;
    const ToolContext c = context();
    const bool changed =
        session_.press(toPicture(event->position()), modifiersOf(event->modifiers()), c);
    // A fill or a wand is whole at the press.
    after(changed, session_.tool() == Fill || session_.tool() == MagicWand ||
                       session_.tool() == PolygonSelection);
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = toPicture(event->position());
    lastPointer_ = at;
    Q_EMIT pointerMoved(at);
    updateCursor(at);
    if (!context) return;
    // Without the left button, moves reach the session only during a polygon preview, so the open
    // edge can follow the pointer between clicks.
    if (!(event->buttons() & Qt::LeftButton) && session_.preview() != ToolSession::Preview::Polygon)
        return;
    const bool changed = session_.move(at, modifiersOf(event->modifiers()), context());
    // A selection change during a move is not reported here; the outline is restarted after the
    // release.
    after(changed && !isSelectionTool(session_.tool()), false);
    if (session_.preview() == ToolSession::Preview::Polygon) update();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !context) return;
    const bool changed =
        session_.release(toPicture(event->position()), modifiersOf(event->modifiers()), context());
    after(changed, true);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !context) return;
    const bool changed = session_.doubleClick(toPicture(event->position()),
                                              modifiersOf(event->modifiers()), context());
    // A double click the session does not handle is replayed as a press, so the second click of a
    // fast pair still acts.
    if (!changed) {
        mousePressEvent(event);
        return;
    }
    after(changed, true);
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Zoom& zoom = document_.zoom();
    const QImage& image = document_.image();
    // The whole image is scaled into the zoomed rectangle, which matches the widget's fixed size.
    p.drawImage(QRect(QPoint(0, 0), zoom.displaySize(image.size())), image);

    // The outline: each border pixel shown inverted at this tick.
    const SelectionOutline& outline = document_.outline();
    const int tick = outline.tick();
    // A tick of 0 draws no outline.
    if (tick > 0) {
        for (const QPoint& px : outline.border()) {
            // Border points outside the image are skipped, which keeps the scan-line read below
            // within the image.
            if (!SelectionOutline::invertedAt(px.x(), px.y(), tick) || !image.rect().contains(px))
                continue;
            // Pixels are read at 3 bytes each, with s[2] taken as red and s[0] as blue, so the
            // document image must use that layout.
            const uchar* s = image.constScanLine(px.y()) + 3 * px.x();
            const int x0 = zoom.toDisplay(px.x()), y0 = zoom.toDisplay(px.y());
            const int x1 = zoom.toDisplay(px.x() + 1), y1 = zoom.toDisplay(px.y() + 1);
            // Each picture pixel fills at least one display pixel, even when two neighbouring
            // pixels convert to the same display coordinate.
            p.fillRect(QRect(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)),
                       QColor(255 - s[2], 255 - s[1], 255 - s[0]));
        }
    }

    // The rubber band, dotted and in exclusive-or over the display.
    const auto disp = [&](QPoint pt) {
        return QPoint(zoom.toDisplay(pt.x()), zoom.toDisplay(pt.y()));
    };
    QPen pen(Qt::white, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Exclusive-or with white inverts whatever lies under the preview, so it stays visible on any
    // colour.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    switch (session_.preview()) {
    case ToolSession::Preview::Rectangle:
        // Both corners are converted through the zoom rather than scaling the size, so the frame
        // lands on zoomed pixel edges.
        p.drawRect(
            QRect(disp(session_.previewRect().topLeft()),
                  disp(session_.previewRect().topLeft() +
                       QPoint(session_.previewRect().width(), session_.previewRect().height()))));
        break;
    case ToolSession::Preview::Ellipse:
        p.drawEllipse(
            QRect(disp(session_.previewRect().topLeft()),
                  disp(session_.previewRect().topLeft() +
                       QPoint(session_.previewRect().width(), session_.previewRect().height()))));
        break;
    case ToolSession::Preview::Polygon: {
        QPolygon poly;
        for (const QPoint& v : session_.previewPolygon())
            poly << disp(v);
        // Only the polygon tool appends the last pointer position, giving the open edge from the
        // last vertex to the pointer.
        if (session_.tool() == PolygonSelection) poly << disp(lastPointer_);
        p.drawPolyline(poly);
        break;
    }
    case ToolSession::Preview::Line: {
        // The line preview takes a solid pen as wide as the zoomed line width, at least 1, and 1
        // when there is no context. The exclusive-or mode still applies.
        p.setPen(QPen(Qt::white,
                      std::max(1, zoom.toDisplay(context ? context().options.lineWidth : 1))));
        p.drawLine(disp(session_.previewLine().p1()), disp(session_.previewLine().p2()));
        break;
    }
    case ToolSession::Preview::None:
        break;
    }
}

} // namespace keldoran
