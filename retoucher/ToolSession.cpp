/*
 * Turns pointer events into edits of the document's mask or picture, one gesture at a time. A
 * press starts a gesture and sets the shared state (pressed_, the drag points and rect_, the
 * vertex list, and for drawing tools an open picture change in stroke_). Moves then extend it, and
 * a release or double click ends it. Selection gestures end in finishPolygon or a shape painted
 * into the mask with the mode fixed at the start. Drawing gestures end in endStroke. Moves and
 * releases that come without a press are ignored, except that a freehand trace's vertices outlive
 * the release.
 */
#include "ToolSession.h"

#include "DrawingTools.h"
#include "Region.h"

namespace keldoran {

void ToolSession::setTool(int tool)
{
    // Picking the same tool again keeps any gesture under way. Only a real switch cancels it.
    if (tool == tool_) return;
    cancel();
    tool_ = tool;
}

ToolSession::~ToolSession()
{
    // A session destroyed mid-drag leaves no picture change open.
    cancel();
}

void ToolSession::cancel()
{
    if (stroke_) stroke_->cancel(); // a stroke left unfinished is undone
    stroke_.reset();
    pressed_ = false;
    vertices_.clear();
    rect_ = QRect();
}

ToolSession::Preview ToolSession::preview() const
{
    // Open vertices preview even between presses, because a polygon or freehand trace stays open
    // after a release.
    if (!vertices_.isEmpty()) return Preview::Polygon;
    if (!pressed_) return Preview::None;
    switch (tool_) {
    case RectangleSelection:
        return Preview::Rectangle;
    case EllipseSelection:
        return Preview::Ellipse;
    case LineTool:
        return Preview::Line;
    default:
        return Preview::None;
    }
}

QSize ToolSession::dragSize() const
{
    // Signed, unlike a rectangle's size: a line from (10,10) to (4,20) gives (-6,10).
    if (tool_ == LineTool) return QSize(end_.x() - start_.x(), end_.y() - start_.y());
    return rect_.size();
}

bool ToolSession::wouldClose(QPoint at) const
{
    return (tool_ == PolygonSelection || tool_ == FreehandSelection) &&
           closesPolygon(vertices_, at);
}

bool ToolSession::press(QPoint at, Modifiers modifiers, const ToolContext& context)
{
    if (document_.isNull()) return false;
    const QImage& image = document_.image();
    switch (tool_) {
    case RectangleSelection:
    case EllipseSelection:
        pressed_ = true;
        // The mode is fixed at the press, so keys changed during the drag do not alter it.
        mode_ = selectionModeFor(modifiers.shift, modifiers.alt);
        // Shift without a selection draws a square or a circle.
        square_ = modifiers.shift && !document_.hasSelection();
        start_ = end_ = at;
        // A press alone gives a zero-size rubber band at the press point.
        rect_ = dragRect(start_, end_, square_);
        return false;
    case PolygonSelection:
        // The first click fixes the mode for the whole polygon. Modifiers held on later clicks are
        // ignored.
        if (vertices_.isEmpty()) {
            mode_ = selectionModeFor(modifiers.shift, modifiers.alt);
            vertices_ << at;
            return false;
        }
        if (closesPolygon(vertices_, at)) return finishPolygon();
        vertices_ << at;
        return false;
    case FreehandSelection:
        // A trace left open by the last release goes on from this press,
        // or closes when the press lands near its start.
        if (!vertices_.isEmpty() && closesPolygon(vertices_, at)) return finishPolygon();
        pressed_ = true;
        if (vertices_.isEmpty()) mode_ = selectionModeFor(modifiers.shift, modifiers.alt);
        vertices_ << at;
        return false;
    case MagicWand: {
        // Clicks outside the picture do nothing.
        if (!image.rect().contains(at)) return false;
        const SelectionMask region =
            regionOf(image, at, context.options.wand.tolerance, context.options.wand.whole);
        // When painting the region changes nothing, no change is signalled and false is returned.
        if (!paintRegion(document_.mask(), region,
                         selectionModeFor(modifiers.shift, modifiers.alt)))
            return false;
        document_.maskChanged();
        return true;
    }
    case Fill: {
        if (!image.rect().contains(at)) return false;
        const SelectionMask region =
            regionOf(image, at, context.options.fill.tolerance, context.options.fill.whole);
        // With a selection only its pixels are painted.
        PictureChange change(document_);
        // When nothing is filled, the change is cancelled so that no empty undo step is recorded.
        if (fillRegion(change.image(), region, context.foreground, document_.mask()) == 0) {
            change.cancel();
            return false;
        }
        return true;
    }
    case PickColour:
        pressed_ = true;
        // The callback is optional. Alt sends the colour to the background.
        if (context.picked) context.picked(colourAt(image, at), modifiers.alt);
        return false;
    case Pencil:
        pressed_ = true;
        stroke_.emplace(document_, PictureChange::Start::Kept);
        drawDot(stroke_->image(), at, context.options.pencilWidth, context.foreground);
        return true;
    case LineTool:
        pressed_ = true;
        stroke_.emplace(document_, PictureChange::Start::Kept);
        start_ = end_ = at;
        return false;
    case Eraser:
        pressed_ = true;
        stroke_.emplace(document_, PictureChange::Start::Kept);
        // The square's half-side follows the zoom: factor 1 (4 quarters) gives 32/4 = 8 picture
        // pixels, and factor 4 gives 2.
        eraseSquare(stroke_->image(), stroke_->before(), at, document_.zoom().eraserHalfSide());
        return true;
    default:
        return false;
    }
}

bool ToolSession::move(QPoint at, Modifiers modifiers, const ToolContext& context)
{
    if (document_.isNull()) return false;
    // Freehand records every move while the button is held, dropping a point that repeats the last
    // one.
    if (tool_ == FreehandSelection && pressed_) {
        if (vertices_.isEmpty() || vertices_.last() != at) vertices_ << at;
        return false;
    }
    // Other tools ignore hover moves.
    if (!pressed_) return false;
    const QImage& image = document_.image();
    switch (tool_) {
    case RectangleSelection:
    case EllipseSelection:
        end_ = at;
        rect_ = dragRect(start_, end_, square_);
        return false;
    case PickColour:
        if (context.picked && image.rect().contains(at))
            context.picked(colourAt(image, at), modifiers.alt);
        return false;
    case Pencil:
        if (!stroke_) return false;
        drawDot(stroke_->image(), at, context.options.pencilWidth, context.foreground);
        return true;
    case LineTool:
        // Shift constrains the end relative to the start. Only the preview moves until the
        // release.
        end_ = modifiers.shift ? constrainedEnd(start_, at) : at;
        return false;
    case Eraser:
        if (!stroke_) return false;
        eraseSquare(stroke_->image(), stroke_->before(), at, document_.zoom().eraserHalfSide());
        return true;
    default:
        return false;
    }
}

bool ToolSession::release(QPoint at, Modifiers modifiers, const ToolContext& context)
{
    // A release without a matching press is ignored.
    if (document_.isNull() || !pressed_) return false;
    switch (tool_) {
    case RectangleSelection:
    case EllipseSelection: {
        pressed_ = false;
        end_ = at;
        rect_ = dragRect(start_, end_, square_);
        const QRect shape = rect_;
        // Cleared before painting, so the rubber band is gone whatever the result.
        rect_ = QRect();
        // A click or a shape too thin leaves the mask as it is.
        const bool painted = tool_ == RectangleSelection
                                 ? paintRectangle(document_.mask(), shape, mode_)
                                 : paintEllipse(document_.mask(), shape, mode_);
        if (painted) document_.maskChanged();
        return painted;
    }
    case FreehandSelection:
        // Closed by the polygon's rule: released near the start; otherwise
        // the trace stays open for the next press.
        pressed_ = false;
        if (closesPolygon(vertices_, at)) return finishPolygon();
        // The list is never empty here, since the press that set pressed_ added a vertex.
        if (vertices_.last() != at) vertices_ << at;
        return false;
    case PickColour:
        pressed_ = false;
        return false;
    case LineTool:
        end_ = modifiers.shift ? constrainedEnd(start_, at) : at;
        // The line reaches the picture only now, drawn once into the stroke's image.
        if (stroke_)
            drawLine(stroke_->image(), start_, end_, context.options.lineWidth, context.foreground);
        return endStroke();
    case Pencil:
    case Eraser:
        return endStroke();
    default:
        // Click tools such as the wand and fill finished at the press. Only the pressed flag is
        // reset.
        pressed_ = false;
        return false;
    }
}

bool ToolSession::doubleClick(QPoint at, Modifiers, const ToolContext&)
{
    // A double click only finishes an open polygon or freehand trace.
    if ((tool_ != PolygonSelection && tool_ != FreehandSelection) || vertices_.isEmpty())
        return false;
    // The double-click point becomes the last vertex unless it repeats the current last one.
    if (vertices_.last() != at) vertices_ << at;
    return finishPolygon();
}

bool ToolSession::finishPolygon()
{
    // Copied and cleared before painting, so the session is idle whether the paint succeeds or
    // not.
    const QPolygon polygon = vertices_;
    vertices_.clear();
    pressed_ = false;
    if (!paintPolygon(document_.mask(), polygon, mode_)) return false;
    document_.maskChanged();
    return true;
}

bool ToolSession::endStroke()
{
    pressed_ = false;
    if (!stroke_) return false;
    // Pixels outside the selection are restored inside the same change, so the stroke and its
    // clipping form one undo step.
    restoreOutside(stroke_->image(), stroke_->before(), document_.mask());
    stroke_->finish();
    // Reset only after finish, so the change is ended before stroke_ is destroyed.
    stroke_.reset();
    return true;
}

} // namespace keldoran
