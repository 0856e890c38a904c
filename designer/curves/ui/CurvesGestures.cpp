/*
 * Turns mouse, wheel and key events of the curves view into edits of the drawing held by
 * CurvesEditor. While the editor is transforming, the mouse* entry points drive the transformation
 * frame. Otherwise they call press(), drag() and release(), which share the tool chosen at the
 * press (gestureTool_), the press and last positions, and pendingAction_, the step to commit when
 * the gesture ends. effectiveTool() turns the selected tool into another according to Ctrl, Alt
 * and what lies under the pointer. Finished edits go through done(), which commits the step and
 * then notifies and redraws through the optional hooks.
 */
#include "CurvesGestures.h"

#include "CurvesPainter.h"
#include "curves/CurvesEditor.h"

#include "Arith.h"

#include <algorithm>
#include <cmath>

namespace qiro::curves {

CurvesGestures::CurvesGestures(CurvesEditor& editor, Hooks hooks)
    : editor_(editor), hooks_(std::move(hooks))
{
}

// Converts a view pixel to drawing units with the editor's current transform.
QPointF CurvesGestures::model(const QPoint& p) const
{
    return editor_.view().toModel(QPointF(p));
}

void CurvesGestures::showTool(CurveTool tool) const
{
    // Every hook is optional: an unset one makes its call do nothing, here and in the three
    // wrappers below.
    if (hooks_.showTool) hooks_.showTool(tool);
}

void CurvesGestures::showFrameCursor(int number) const
{
    if (hooks_.showFrameCursor) hooks_.showFrameCursor(number);
}

void CurvesGestures::redraw() const
{
    if (hooks_.redraw) hooks_.redraw();
}

void CurvesGestures::changed() const
{
    if (hooks_.changed) hooks_.changed();
}

// Changing tool abandons both a trace being created and a first end already picked for joining or
// welding.
void CurvesGestures::setTool(CurveTool tool)
{
    tool_ = tool;
    creating_ = -1;
    firstEnd_.reset();
    showTool(tool);
    redraw();
}

std::optional<QRect> CurvesGestures::selectionRectangle() const
{
    // Only a rubber band still held has a rectangle, from the press to the last dragged point,
    // normalised so any drag direction gives positive width and height.
    if (!rubber_ || !pressed_) return std::nullopt;
    return QRect(pressAt_, lastAt_).normalized();
}

// The step is committed first, so the notification and redraw see the recorded state.
void CurvesGestures::done(int action)
{
    editor_.commit(action);
    changed();
    redraw();
}

// --- The free transformation ---------------------------------------------------------

void CurvesGestures::pressFrame(const QPoint& at)
{
    TransformFrame* f = editor_.frame();
    if (!f) return;
    const auto h = CurvesPainter::frameHandles(editor_);
    // The handle under the press picks the drag mode; h[9] is kept in view pixels as the pivot for
    // rotation angles.
    frameGrab_ = TransformFrame::grabAt(h, QPointF(at));
    frameCentreAt_ = h[9];
    f->press();
}

void CurvesGestures::dragFrame(const QPoint& at, Qt::KeyboardModifiers mods)
{
    TransformFrame* f = editor_.frame();
    if (!f) return;
    const QPointF m = model(at);
    const bool shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
    switch (frameGrab_) {
    case TransformFrame::kMove:
    case 9:
        // The offset is measured from the press point in drawing units on each call, not from the
        // previous move.
        f->move(m - model(pressAt_));
        break;
    case TransformFrame::kRotate: {
        // The angle between the press and the current pointer as seen from the pivot, in view
        // pixels. Example: press at (10, 0) from the pivot, pointer at (0, 10) gives π/2; Shift
        // passes the angle through shiftStep().
        const QPointF a = QPointF(pressAt_) - frameCentreAt_, b = QPointF(at) - frameCentreAt_;
        double turn = std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x());
        if (shift) turn = TransformFrame::shiftStep(turn);
        f->rotate(turn);
        break;
    }
    // Handles 1, 3, 6 and 8 go to the corner resize, which gets Shift; every other handle goes to
    // the side resize, and Alt uses resizeSymmetric for both.
    case 1:
    case 3:
    case 6:
    case 8:
        if (alt)
            f->resizeSymmetric(frameGrab_, m);
        else
            f->resizeCorner(frameGrab_, m, shift);
        break;
    default:
        if (alt)
            f->resizeSymmetric(frameGrab_, m);
        else
            f->resizeSide(frameGrab_, m);
        break;
    }
    // Applied after every drag step, so the traces follow the frame while it is dragged.
    editor_.applyFrame();
}

void CurvesGestures::endTransform()
{
    // Does nothing unless a transformation is running; afterwards the selected tool's cursor is
    // shown again.
    if (!editor_.transforming()) return;
    editor_.endTransform();
    showTool(tool_);
    changed();
    redraw();
}

// --- Mouse ---------------------------------------------------------------------------

bool CurvesGestures::mouseDoubleClick()
{
    // Returns false, leaving the event unused, when no transformation is running.
    if (!editor_.transforming()) return false;
    pressed_ = false;
    endTransform();
    return true;
}

void CurvesGestures::mousePress(const QPoint& at, Qt::KeyboardModifiers mods)
{
    // During a transformation the press only grabs a frame handle; moved_ and the tool logic are
    // not touched.
    if (editor_.transforming()) {
        pressed_ = true;
        pressAt_ = lastAt_ = at;
        pressFrame(at);
        return;
    }
    // An exception from an edit clears pressed_, so later moves are not taken for a drag and the
    // release is ignored.
    try {
        pressed_ = true;
        moved_ = false;
        pressAt_ = lastAt_ = at;
        press(at, mods);
    } catch (...) {
        pressed_ = false;
    }
    redraw();
}

void CurvesGestures::mouseMove(const QPoint& at, Qt::KeyboardModifiers mods)
{
    // Exceptions are swallowed so a failed step leaves the view usable, and the redraw still runs.
    try {
        hoverAt_ = at;
        if (editor_.transforming()) {
            // Only the transformation reacts to the mouse while it runs.
            if (pressed_)
                dragFrame(at, mods);
            else
                showFrameCursor(
                    TransformFrame::cursorAt(CurvesPainter::frameHandles(editor_), QPointF(at)));
            redraw();
            return;
        }
        if (pressed_) {
            // moved_ stays true once the pointer has left the press pixel, even if it comes back.
            if (at != pressAt_) moved_ = true;
            drag(at, mods);
            // Updated after drag(), because drag() takes its delta from the previous position.
            lastAt_ = at;
        } else {
            hover(at, mods);
        }
    } catch (...) {
    }
    redraw();
}

void CurvesGestures::mouseRelease(const QPoint& at, Qt::KeyboardModifiers mods)
{
    if (!pressed_) return;
    if (editor_.transforming()) {
        // Releasing the frame only reports the change; the transformation stays active until
        // Return, Enter or a double click ends it.
        pressed_ = false;
        changed();
        redraw();
        return;
    }
    try {
        release(at, mods);
    } catch (...) {
    }
    // The gesture state is reset even when release() throws.
    pressed_ = false;
    rubber_ = false;
    grabbed_.reset();
    pulling_ = false;
    redraw();
}

// Shift plays no part here, and without Ctrl or Alt the tool is returned unchanged. Example: with
// the create tool, Ctrl gives Symmetric inflexion over a point and Select points elsewhere;
// Ctrl+Alt gives Select points over an anchor and Select traces elsewhere.
CurveTool CurvesGestures::effectiveTool(CurveTool tool, Qt::KeyboardModifiers mods,
                                        const std::optional<PointHit>& hit)
{
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
    if (!ctrl && !alt) return tool;
    // A hit is an anchor or a handle; point is true for either.
    const bool point = hit.has_value(), anchor = hit && hit->anchor, handle = hit && !hit->anchor;
    switch (tool) {
    case CurveTool::CreatePoints:
        if (ctrl && alt) return anchor ? CurveTool::SelectPoints : CurveTool::SelectTraces;
        if (ctrl) return point ? CurveTool::SymmetricInflexion : CurveTool::SelectPoints;
        // Alt alone changes the create tool only over a handle.
        return handle ? CurveTool::AsymmetricInflexion : tool;
    case CurveTool::AddPoint:
        return ctrl && !alt && point ? CurveTool::AddPointDesignation : tool;
    case CurveTool::DeletePoint:
        return ctrl && !alt && point ? CurveTool::DeletePointDesignation : tool;
    case CurveTool::SymmetricInflexion:
        if (ctrl && alt) return point ? tool : CurveTool::SelectTraces;
        if (ctrl) return anchor ? CurveTool::SelectPoints : tool;
        return handle ? CurveTool::AsymmetricInflexion : tool;
    case CurveTool::AsymmetricInflexion:
        if (ctrl && alt) return point ? tool : CurveTool::SelectTraces;
        return ctrl && anchor ? CurveTool::SelectPoints : tool;
    case CurveTool::SelectPoints:
        if (ctrl && alt) return CurveTool::SelectTraces;
        if (ctrl) return CurveTool::SymmetricInflexion;
        return handle ? CurveTool::AsymmetricInflexion : tool;
    case CurveTool::CutTrace:
        if (ctrl && alt) return tool;
        if (ctrl) return point ? CurveTool::CutDesignation : tool;
        // With Alt alone, the cut tool over a point selects traces.
        return point ? CurveTool::SelectTraces : tool;
    case CurveTool::InitialisePoint:
        return ctrl && !alt && point ? CurveTool::InitialiseDesignation : tool;
    default:
        return tool;
    }
}

// Shows the cursor the next press would use: the effective tool, its "valid" variant when the
// target under the pointer fits, or Hand while Space is held.
void CurvesGestures::hover(const QPoint& at, Qt::KeyboardModifiers mods)
{
    const TraceDrawing& d = editor_.drawing();
    const CurveTool tool = effectiveTool(tool_, mods, HitTest::point(d, at));
    CurveTool shown = tool;
    switch (tool) {
    case CurveTool::CreatePoints: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->openEnd) shown = CurveTool::CloseTrace;
        break;
    }
    case CurveTool::AddPoint:
        if (HitTest::curve(d, at)) shown = CurveTool::AddPointValid;
        break;
    case CurveTool::DeletePoint: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->anchor) shown = CurveTool::DeletePointValid;
        break;
    }
    case CurveTool::JoinTraces:
    case CurveTool::WeldTraces: {
        const auto hit = HitTest::point(d, at);
        // The end must belong to a trace other than the first end already picked; before the first
        // pick, any open end qualifies.
        if (hit && hit->openEnd && (!firstEnd_ || hit->trace != firstEnd_->trace))
            shown = tool_ == CurveTool::JoinTraces ? CurveTool::JoinTracesValid
                                                   : CurveTool::WeldTracesValid;
        break;
    }
    case CurveTool::SplitTrace: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->interior) shown = CurveTool::SplitTraceValid;
        break;
    }
    case CurveTool::CutTrace:
        if (HitTest::curve(d, at)) shown = CurveTool::CutTraceValid;
        break;
    case CurveTool::InitialisePoint: {
        const auto hit = HitTest::point(d, at);
        if (hit && hit->anchor) shown = CurveTool::InitialisePointValid;
        break;
    }
    default:
        break;
    }
    showTool(spaceHeld_ ? CurveTool::Hand : shown);
}

// One-click edits (add, delete, split, cut, initialise, join, close) commit at once through
// done(). Gestures that continue in drag() only set pendingAction_, which release() commits.
void CurvesGestures::press(const QPoint& at, Qt::KeyboardModifiers mods)
{
    TraceDrawing& d = editor_.edit();
    const bool shift = mods & Qt::ShiftModifier;
    pendingAction_ = 0;
    const auto point = HitTest::point(d, at);
    // The tool chosen here is kept for drag() and release(), so the gesture acts as it began even
    // if keys change meanwhile.
    const CurveTool tool = spaceHeld_ ? CurveTool::Hand : effectiveTool(tool_, mods, point);
    gestureTool_ = tool;
    switch (tool) {
    case CurveTool::CreatePoints: {
        QPointF m = model(at);
        // creating_ is −1 when no trace is being drawn; an index past the end is also treated as
        // none, and a new trace starts.
        if (creating_ >= 0 && creating_ < int(d.traces.size())) {
            const Trace& t = d.traces[size_t(creating_)];
            // Entry 1 is anchor 0, since anchors sit at entries 3k+1. Clicking the first anchor of
            // the trace being drawn closes it once it has two anchors or more.
            if (point && point->trace == creating_ && point->entry == 1 && t.anchorCount() >= 2) {
                TraceEditing::close(d, creating_);
                creating_ = -1;
                // pressed_ is cleared so the rest of this gesture is ignored; the edit is already
                // committed.
                pressed_ = false;
                done(step::Close);
                return;
            }
            if (point && point->openEnd && point->trace != creating_) {
                const int other = point->trace;
                // Passes false for the trace being drawn and, for the other trace, whether its
                // first anchor was clicked.
                TraceEditing::join(d, creating_, false, other, point->entry == 1);
                creating_ = -1;
                pressed_ = false;
                done(step::Join);
                return;
            }
            if (shift && t.anchorCount() > 0)
                m = TraceEditing::constrain(t.anchor(t.anchorCount() - 1), m);
            TraceEditing::appendAnchor(d, creating_, m);
        } else if (point && point->openEnd) {
            // Continue an open trace from the end clicked.
            creating_ = point->trace;
            // Picking the first end reverses the trace, so later anchors are appended at the end.
            if (point->entry == 1) TraceEditing::reverse(d, creating_);
            pressed_ = false;
            editor_.refresh();
            return;
        } else {
            creating_ = TraceEditing::beginTrace(d, editor_.currentFormat);
            TraceEditing::appendAnchor(d, creating_, m);
        }
        editor_.currentTrace = creating_;
        editor_.refresh();
        // The new anchor is committed on release even without a drag; a drag meanwhile pulls its
        // handles.
        pendingAction_ = step::CreatePoint;
        return;
    }
    case CurveTool::AddPoint:
        if (const auto hit = HitTest::curve(d, at); hit && TraceEditing::insertPoint(d, *hit)) {
            editor_.currentTrace = hit->trace;
            done(step::AddPoint);
        }
        return;
    case CurveTool::DeletePoint:
        if (point && point->anchor &&
            TraceEditing::deletePoint(d, point->trace, point->entry / 3)) {
            // Both selections are cleared, since they hold indices the deletion may invalidate.
            editor_.pointSelection.clear();
            editor_.traceSelection.clear();
            done(step::DeletePoint);
        }
        return;
    case CurveTool::SymmetricInflexion:
    case CurveTool::AsymmetricInflexion:
        if (!point) return;
        grabbed_ = point;
        editor_.currentTrace = point->trace;
        if (point->anchor) {
            // Grabbing an anchor pulls its handles out in drag(); grabbing a handle moves that
            // handle.
            pulling_ = true;
        } else {
            const Trace& t = d.traces[size_t(point->trace)];
            // The opposite handle is two entries away: entry 6 pairs with 8, and 8 with 6. Its
            // current length is kept for the symmetric move.
            const int other = point->entry % 3 == 0 ? point->entry + 2 : point->entry - 2;
            const QPointF a = t.anchor(point->entry / 3);
            const QPointF o = t.points[size_t(other)];
            oppositeLength_ = std::hypot(o.x() - a.x(), o.y() - a.y());
        }
        pendingAction_ = tool == CurveTool::SymmetricInflexion ? step::SymmetricInflexion
                                                               : step::AsymmetricInflexion;
        return;
    case CurveTool::SelectPoints: {
        if (point && point->anchor && !shift) {
            const TraceEditing::AnchorRef ref{point->trace, point->entry / 3};
            auto& sel = editor_.pointSelection;
            // An already selected anchor keeps the whole selection, so it moves with the others;
            // an unselected one replaces the selection.
            if (std::find(sel.begin(), sel.end(), ref) == sel.end()) sel = {ref};
            editor_.currentTrace = point->trace;
            pendingAction_ = step::MovePoints;
        } else if (point && point->anchor && shift) {
            const TraceEditing::AnchorRef ref{point->trace, point->entry / 3};
            auto& sel = editor_.pointSelection;
            const auto it = std::find(sel.begin(), sel.end(), ref);
            if (it == sel.end())
                sel.push_back(ref);
            else
                sel.erase(it);
        } else {
            // The rubber band adds to the current selection, which is not cleared first.
            rubber_ = true;
        }
        return;
    }
    case CurveTool::SelectTraces: {
        // A point hit is tried first, then a hit on a curve.
        int trace = point ? point->trace : -1;
        if (trace < 0)
            if (const auto c = HitTest::curve(d, at)) trace = c->trace;
        if (trace >= 0) {
            auto& sel = editor_.traceSelection;
            const auto it = std::find(sel.begin(), sel.end(), trace);
            if (shift) {
                if (it == sel.end())
                    sel.push_back(trace);
                else
                    sel.erase(it);
            } else if (it == sel.end()) {
                sel = {trace};
            }
            editor_.currentTrace = trace;
            pendingAction_ = step::MoveTraces;
        } else {
            rubber_ = true;
        }
        return;
    }
    case CurveTool::JoinTraces:
    case CurveTool::WeldTraces:
        if (!point || !point->openEnd) return;
        // The first click only remembers an end. A later click on the same trace keeps it; one on
        // another trace attempts the join or weld and forgets it, whatever the result.
        if (!firstEnd_) {
            firstEnd_ = point;
            return;
        }
        if (point->trace != firstEnd_->trace) {
            const bool ok = tool == CurveTool::JoinTraces
                                ? TraceEditing::join(d, firstEnd_->trace, firstEnd_->entry == 1,
                                                     point->trace, point->entry == 1)
                                : TraceEditing::weld(d, firstEnd_->trace, firstEnd_->entry == 1,
                                                     point->trace, point->entry == 1);
            firstEnd_.reset();
            if (ok) done(tool == CurveTool::JoinTraces ? step::Join : step::Weld);
        }
        return;
    case CurveTool::SplitTrace:
        if (point && point->interior && TraceEditing::split(d, point->trace, point->entry / 3))
            done(step::Split);
        return;
    case CurveTool::CutTrace:
        if (const auto hit = HitTest::curve(d, at);
            hit && TraceEditing::cut(d, hit->trace, hit->segment - 1, hit->t))
            done(step::Cut);
        return;
    case CurveTool::InitialisePoint:
        if (point && point->anchor &&
            TraceEditing::initialisePoint(d, point->trace, point->entry / 3))
            done(step::InitialisePoint);
        return;
    case CurveTool::Hand:
        // The hand and background moves act directly in drag(); pendingAction_ only lets release()
        // record a moved gesture as a step.
        pendingAction_ = step::MoveTraces;
        return;
    case CurveTool::MoveBackground:
        pendingAction_ = step::MoveTraces;
        return;
    default:
        return;
    }
}

void CurvesGestures::drag(const QPoint& at, Qt::KeyboardModifiers mods)
{
    TraceDrawing& d = editor_.edit();
    const bool shift = mods & Qt::ShiftModifier;
    const CurveTool tool = gestureTool_;
    const double z = editor_.view().zoom;
    // The pointer's travel since the previous event, in drawing units: at zoom 2, a 10-pixel move
    // gives 5 units. A zero zoom divides by 1.
    const QPointF delta = QPointF(at - lastAt_) / (z == 0 ? 1 : z);
    switch (tool) {
    case CurveTool::CreatePoints:
        // pendingAction_ is set only after an anchor was appended, so only that anchor's handles
        // follow the pointer.
        if (creating_ >= 0 && pendingAction_) {
            const Trace& t = d.traces[size_t(creating_)];
            const int k = t.anchorCount() - 1;
            QPointF m = model(at);
            if (shift) m = TraceEditing::constrain(t.anchor(k), m);
            TraceEditing::pullHandles(d, creating_, k, m);
            editor_.refresh();
        }
        return;
    case CurveTool::SymmetricInflexion:
    case CurveTool::AsymmetricInflexion:
        if (!grabbed_) return;
        {
            const Trace& t = d.traces[size_t(grabbed_->trace)];
            const int k = grabbed_->entry / 3;
            QPointF m = model(at);
            if (shift) m = TraceEditing::constrain(t.anchor(k), m);
            if (pulling_)
                TraceEditing::pullHandles(d, grabbed_->trace, k, m);
            else if (tool == CurveTool::SymmetricInflexion)
                TraceEditing::moveHandleSymmetric(d, grabbed_->trace, grabbed_->entry, m,
                                                  oppositeLength_);
            else
                TraceEditing::moveHandle(d, grabbed_->trace, grabbed_->entry, m);
            editor_.refresh();
        }
        return;
    case CurveTool::SelectPoints:
        // Moves only when the press set a move step, not during a rubber band or after a Shift
        // toggle.
        if (!rubber_ && pendingAction_) {
            TraceEditing::moveAnchors(d, editor_.pointSelection, delta);
            editor_.refresh();
        }
        return;
    case CurveTool::SelectTraces:
        if (!rubber_ && pendingAction_) {
            TraceEditing::moveTraces(d, editor_.traceSelection, delta);
            editor_.refresh();
        }
        return;
    case CurveTool::Hand:
        editor_.moveAll(delta, false);
        return;
    case CurveTool::MoveBackground:
        editor_.setBackgroundPosition(editor_.backgroundPosition() + delta);
        return;
    default:
        return;
    }
}

void CurvesGestures::release(const QPoint& at, Qt::KeyboardModifiers)
{
    TraceDrawing& d = editor_.edit();
    if (rubber_) {
        // From the press to the release point, whichever way it was drawn:
        // the left and top edges inclusive, the right and bottom exclusive.
        const int left = std::min(pressAt_.x(), at.x()), right = std::max(pressAt_.x(), at.x());
        const int top = std::min(pressAt_.y(), at.y()), bottom = std::max(pressAt_.y(), at.y());
        const auto inside = [=](const QPoint& p) {
            return p.x() >= left && p.y() >= top && p.x() < right && p.y() < bottom;
        };
        // An anchor counts when its view position, screen entry 3k+1, lies inside; handles are not
        // tested.
        for (int i = 0; i < int(d.traces.size()); ++i) {
            const Trace& t = d.traces[size_t(i)];
            bool any = false;
            for (int k = 0; k < t.anchorCount(); ++k) {
                if (!inside(t.screen[size_t(3 * k + 1)])) continue;
                any = true;
                // Anchors are only added, so a rubber band extends the selection.
                if (gestureTool_ == CurveTool::SelectPoints) {
                    const TraceEditing::AnchorRef ref{i, k};
                    if (std::find(editor_.pointSelection.begin(), editor_.pointSelection.end(),
                                  ref) == editor_.pointSelection.end())
                        editor_.pointSelection.push_back(ref);
                }
            }
            if (any && gestureTool_ == CurveTool::SelectTraces &&
                std::find(editor_.traceSelection.begin(), editor_.traceSelection.end(), i) ==
                    editor_.traceSelection.end())
                editor_.traceSelection.push_back(i);
        }
        if (gestureTool_ == CurveTool::SelectTraces) editor_.rememberRectangleSelection();
        // A rubber band commits no step; it only reports the change.
        changed();
        return;
    }
    if (!pendingAction_) return;
    // A press that did not move records only what the press made.
    if (moved_ || pendingAction_ == step::CreatePoint) done(pendingAction_);
    pendingAction_ = 0;
}

// Scrolls the drawing rather than zooming: each wheel event moves it by 10 view pixels converted
// to drawing units and rounded, whatever the event's size. Shift and Alt each multiply the step by
// 5. Example: at zoom 2 with Shift, the step is round(50 / 2) = 25 units.
void CurvesGestures::wheel(const QPoint& angleDelta, int y, int viewHeight,
                           Qt::KeyboardModifiers mods)
{
    if (editor_.transforming()) return;
    const double z = editor_.view().zoom;
    const int factor = ((mods & Qt::ShiftModifier) ? 5 : 1) * ((mods & Qt::AltModifier) ? 5 : 1);
    const double step = double(roundHalfEven(10.0 * factor / (z == 0 ? 1 : z)));
    // Horizontal and vertical deltas are added; a positive sum gives a negative step, and a zero
    // sum does nothing.
    const int turn = angleDelta.y() + angleDelta.x();
    if (turn == 0) return;
    const double sign = turn > 0 ? -1 : 1;
    // Near the top or the bottom of the view the wheel scrolls sideways.
    const bool sideways = y < 100 || y > viewHeight - 100;
    editor_.moveAll(sideways ? QPointF(sign * step, 0) : QPointF(0, sign * step), false);
    changed();
    redraw();
}

bool CurvesGestures::keyPress(int key, Qt::KeyboardModifiers mods, bool autoRepeat)
{
    // While transforming, every key is consumed, and only Return or Enter acts, ending the
    // transformation.
    if (editor_.transforming()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) endTransform();
        return true;
    }
    // Only the first press of Space counts; auto-repeats fall through to the switch and return
    // false.
    if (key == Qt::Key_Space && !autoRepeat) {
        spaceHeld_ = true;
        showTool(CurveTool::Hand);
        return true;
    }
    QPointF d;
    // One view pixel, times 5 with Shift and 5 with Ctrl, in drawing units. Example: at zoom 0.5
    // with both, the step is 25 / 0.5 = 50 units.
    const double s = ((mods & Qt::ShiftModifier) ? 5 : 1) * ((mods & Qt::ControlModifier) ? 5 : 1) /
                     editor_.view().zoom;
    switch (key) {
    case Qt::Key_Left:
        d = {-s, 0};
        break;
    case Qt::Key_Right:
        d = {s, 0};
        break;
    case Qt::Key_Up:
        d = {0, -s};
        break;
    case Qt::Key_Down:
        d = {0, s};
        break;
    default:
        return false;
    }
    // The point selection takes precedence; with nothing selected, the arrow key is still consumed
    // but changes nothing.
    if (!editor_.pointSelection.empty()) {
        TraceEditing::moveAnchors(editor_.edit(), editor_.pointSelection, d);
        done(step::MovePoints);
    } else if (!editor_.traceSelection.empty()) {
        TraceEditing::moveTraces(editor_.edit(), editor_.traceSelection, d);
        done(step::MoveTraces);
    }
    return true;
}

bool CurvesGestures::keyRelease(int key, bool autoRepeat)
{
    // Only a real Space release that follows a held Space restores the selected tool's cursor.
    if (key != Qt::Key_Space || autoRepeat || !spaceHeld_) return false;
    spaceHeld_ = false;
    showTool(tool_);
    return true;
}

} // namespace qiro::curves
