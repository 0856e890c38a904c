/*
 * Turns the mouse and key events of a drawing window into moves, resizes and rotations of the
 * selected images, and into guide-line drags. Every handler runs inside guarded, which drops the
 * operation in progress when anything throws. A press picks an operation from the cursor under the
 * mouse, moves drive it, and the release ends it. A move edits the drawing through gesture_ during
 * the drag. A resize or rotation only draws a rubber frame until the release applies it through
 * ImageTransformer. Guides answer to Ctrl, and the arrow keys move the selected group by a step
 * that Shift and Ctrl scale.
 */
#include "CanvasInteraction.h"

#include "Cursors.h"
#include "DrawingCanvas.h"
#include "DrawingWindow.h"
#include "GuideLines.h"
#include "LanguageTable.h"
#include "LayerCommands.h"
#include "OptionsWindow.h"
#include "Prompter.h"
#include "WorkArea.h"
#include "compositing/CanvasFit.h"
#include "compositing/CanvasGeometry.h"
#include "compositing/FrameDrawer.h"
#include "compositing/ImageTransforms.h"
#include "layers/ImageTransformer.h"
#include "shell/ShellState.h"
#include "shell/StepFactors.h"
#include "shell/ui/ActionRegistry.h"

#include <QCheckBox>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <exception>

namespace qiro {

namespace {

using G = CanvasGeometry;

bool shiftHeld(Qt::KeyboardModifiers m)
{
    // keyPress sets the StepFactors shift factor while Shift is down, so a Shift press the canvas
    // saw counts even when the event's modifiers lack it.
    return (m & Qt::ShiftModifier) || StepFactors::global().shift != 1;
}

// Ctrl held: the multiplier of the arrow keys, and guide mode for the mouse.
bool ctrlHeld(Qt::KeyboardModifiers m)
{
    // The guide mode of StepFactors also counts as Ctrl held.
    return (m & Qt::ControlModifier) || StepFactors::global().guideMode();
}

bool magnetismOn()
{
    OptionsWindow* o = OptionsWindow::instance();
    // False when no options window exists.
    return o && o->magnetism();
}

void show(const TransformStatus& s)
{
    // Message 0 means there is nothing to show; information picks the kind of prompt.
    if (s.message == 0) return;
    if (s.information)
        prompts().information(msg(s.message));
    else
        prompts().error(msg(s.message));
}

} // namespace

CanvasInteraction::CanvasInteraction(DrawingWindow& window)
    : window_(window), guides_(std::make_unique<GuideLines>(window))
{
    // A new drawing window shows the guides.
    GuideLines::setShownEverywhere(true);
}

CanvasInteraction::~CanvasInteraction() = default;

GuideLines& CanvasInteraction::guides()
{
    return *guides_;
}

bool& CanvasInteraction::filterWarningSilenced()
{
    // One flag shared by every window and kept for the whole run, so the filter warning can be
    // silenced once for all of them.
    static bool silenced = false;
    return silenced;
}

// ---- Helpers ----

template <typename F> void CanvasInteraction::guarded(F&& f)
{
    try {
        f();
        return;
    } catch (const std::exception& e) {
        // The failure is only logged; the reset below follows either catch branch.
        qWarning() << "canvas:" << e.what();
    } catch (...) {
        qWarning() << "canvas: unknown failure";
    }
    // The operation in progress is dropped and the drawing redrawn, which
    // also takes a rubber frame away.
    operation_ = Operation::None;
    buttonDown_ = false;
    moving_.clear();
    gesture_.reset(); // what the gesture did so far stays, as one step
    rubber_.reset();
    guides_->disableAll();
    window_.redraw(true);
}

QPoint CanvasInteraction::toImage(QPoint canvas) const
{
    // The conversion uses the drawing height and the canvas rectangle height, both read on each
    // call.
    return G::toImage(canvas, window_.drawing().height(), window_.canvasRect().height());
}

void CanvasInteraction::applyCursor(int code)
{
    // WA_SetCursor is checked so that a cursor the widget lost is set again even when the code is
    // unchanged.
    if (code == cursor_ && window_.canvas()->testAttribute(Qt::WA_SetCursor)) return;
    cursor_ = code;
    window_.canvas()->setCursor(Cursors::cursorFor(code));
}

void CanvasInteraction::showPosition(QPoint image)
{
    if (!window_.hasStatusBar()) return;
    // The position goes to status field 1 and the angle to field 2; both are skipped when there is
    // no status bar.
    window_.showStatus(1, msg(307) + QString::number(image.x()) + QStringLiteral(" - Y: ") +
                              QString::number(image.y()));
}

void CanvasInteraction::showAngle(double theta)
{
    if (!window_.hasStatusBar()) return;
    window_.showStatus(2, msg(351) + QString::number(G::shownDegrees(theta)) + QChar(0x00B0));
}

void CanvasInteraction::drawRubber(const SelectionFrame& frame)
{
    DrawingWindow& w = window_;
    if (w.redrawPending() || !rubber_ || rubberComposition_ != w.compositions()) {
        // The composite is not the one the last rubber frame went on: start
        // again from a fresh one, which carries the selection frame in red.
        w.redraw(true);
        w.flushRedraw();
        rubber_ = w.selectionFrame();
        rubberComposition_ = w.compositions();
    }
    QImage& picture = w.drawing().display;
    FrameDrawer::draw(picture, *rubber_, Qt::red); // NOT-XOR again: erased
    FrameDrawer::draw(picture, frame, Qt::red);
    // The new frame is kept so that the next call can erase it by drawing it again.
    rubber_ = frame;
    w.repaintCanvas();
}

// ---- Canvas ----

void CanvasInteraction::mousePress(QMouseEvent* event)
{
    guarded([&] { press(event); });
}

void CanvasInteraction::mouseMove(QMouseEvent* event)
{
    guarded([&] { move(event); });
}

void CanvasInteraction::mouseRelease(QMouseEvent* event)
{
    guarded([&] { release(event); });
}

void CanvasInteraction::mouseDoubleClick(QMouseEvent* event)
{
    // Ignored so the double click goes on to the parent and starts nothing here.
    event->ignore();
}

void CanvasInteraction::press(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Ctrl while idle belongs to the guides, and the canvas rectangle's top-left moves the
    // position into work-area coordinates.
    if (ctrlHeld(event->modifiers()) && operation_ == Operation::None) {
        if (!guidePress(event, pos + window_.canvasRect().topLeft(), false)) event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const DisplayOptions options = window_.displayOptions();
    bool& silenced = filterWarningSilenced();
    // Every press asks until the check box is ticked, and the press that asks starts nothing.
    if ((options.filters3D || options.generalFilterOn) && !silenced) {
        // Every change recomposes the filters: the user is told once.
        prompts().askWithCheck(msg(489) + QStringLiteral("\r\n") + msg(490), msg(505), silenced,
                               Prompter::Kind::Information, Prompter::Buttons::Ok);
        return;
    }
    Drawing& d = window_.drawing();
    // A drawing without images takes no mouse operation.
    if (d.images().empty()) return;
    const QPoint image = toImage(pos);
    const SelectionFrame frame = window_.selectionFrame();
    const FrameHit hit = G::hitTest(frame, image);
    const ShellState& shell = ShellState::global();
    applyCursor(
        G::cursorAfter(hit, cursor_, shell.resizeWithMouse, shell.rotateWithMouse, frame, image));
    buttonDown_ = true;
    downImage_ = image;
    downCanvas_ = pos;
    // Reset so that a press that starts nothing leaves the release nothing to end.
    operation_ = Operation::None;
    // A cursor left from an earlier hover starts nothing that is not allowed
    // now, and a resize needs a handle under the mouse.
    if (G::isMoveCursor(cursor_))
        startMove();
    else if (G::isRotationCursor(cursor_) && shell.rotateWithMouse)
        startRotate(image);
    else if (G::isResizeCursor(cursor_) && shell.resizeWithMouse &&
             hit.zone == FrameHit::Zone::Handle)
        startResize(hit.handle);
}

void CanvasInteraction::move(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A guide drag goes on whatever the modifiers, so letting Ctrl go mid-drag does not drop it.
    if (guides_->dragging()) {
        guideMove(pos + window_.canvasRect().topLeft());
        event->accept();
        return;
    }
    // Ctrl while idle, with no guide dragged, is passed on unhandled.
    if (ctrlHeld(event->modifiers()) && operation_ == Operation::None) {
        event->ignore();
        return;
    }
    event->accept();
    if (window_.drawing().images().empty()) return;
    const QPoint image = toImage(pos);
    showPosition(image);
    if (buttonDown_) {
        switch (operation_) {
        case Operation::Move:
            dragMove(image);
            break;
        case Operation::Resize:
            dragResize(image, shiftHeld(event->modifiers()));
            break;
        case Operation::Rotate:
            dragRotate(image);
            break;
        case Operation::None:
            break;
        }
        return;
    }
    // Hover: the cursor tells what a press would do.
    const SelectionFrame frame = window_.selectionFrame();
    const ShellState& shell = ShellState::global();
    applyCursor(G::cursorAfter(G::hitTest(frame, image), cursor_, shell.resizeWithMouse,
                               shell.rotateWithMouse, frame, image));
}

void CanvasInteraction::release(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A guide being dragged is stored even when Ctrl was let go first.
    if (guides_->dragging()) {
        guideRelease(pos + window_.canvasRect().topLeft());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || !buttonDown_) {
        event->ignore();
        return;
    }
    event->accept();
    buttonDown_ = false;
    const QPoint image = toImage(pos);
    // The operation is read and cleared before it ends, so every end path leaves the interaction
    // idle.
    const Operation op = operation_;
    operation_ = Operation::None;
    switch (op) {
    case Operation::Move:
        endMove(pos);
        break;
    case Operation::Resize:
        endResize(image, pos, shiftHeld(event->modifiers()));
        break;
    case Operation::Rotate:
        endRotate(image, pos);
        break;
    case Operation::None:
        break;
    }
}

// ---- Move ----

void CanvasInteraction::startMove()
{
    Drawing& d = window_.drawing();
    // A hidden selection is refused with a message, and buttonDown_ is cleared so later moves
    // ignore the drag.
    if (!d.image(d.selected()).visible) {
        buttonDown_ = false;
        prompts().information(msg(166));
        return;
    }
    moving_.clear();
    for (int i : d.groupOfSelected()) {
        // Image 0 never follows the mouse.
        if (i <= 0 || i > d.lastIndex()) continue;
        const ImageLayer& im = d.image(i);
        // Each entry keeps the index, the grab offset from the image's corner and the starting
        // position.
        moving_.push_back({i, downImage_ - QPoint(im.x, im.y), QPoint(im.x, im.y)});
    }
    // A group holding only image 0 starts no move and opens no step.
    if (moving_.empty()) return;
    operation_ = Operation::Move;
    // The whole drag, from the press to the release, is one step.
    gesture_.emplace(d, kStepMove);
}

void CanvasInteraction::dragMove(QPoint image)
{
    if (!gesture_) return;
    DrawingContent& c = gesture_->content();
    for (const Moving& m : moving_) {
        // Indexes past the content's last image are skipped.
        if (m.index > c.lastIndex()) continue;
        ImageLayer& im = c.image(m.index);
        // Example: an image at (50, 20) grabbed at (60, 30) has offset (10, 10); with the mouse at
        // (100, 40) it lands at (90, 30).
        im.x = image.x() - m.offset.x();
        im.y = image.y() - m.offset.y();
    }
    window_.redraw(true);
}

void CanvasInteraction::endMove(QPoint canvas)
{
    Drawing& d = window_.drawing();
    if (magnetismOn() && d.selected() >= 0 && d.selected() <= d.lastIndex()) {
        const ImageLayer& sel = d.image(d.selected());
        // Magnetism pulls the release point, in canvas coordinates, toward the selected image's
        // rectangle and the guides on screen. One more dragMove applies it before the step closes.
        const QPoint pulled =
            G::magnetised(canvas, QRect(sel.x, sel.y, sel.width(), sel.height()), d.height(),
                          window_.canvasRect(), guides_->screenGuides());
        dragMove(toImage(pulled));
    }
    // A click that moved nothing records no step and leaves the drawing
    // unmodified.
    gesture_.reset();
    moving_.clear();
    window_.redraw(true);
}

// ---- Resize ----

void CanvasInteraction::startResize(int handle)
{
    handle_ = handle;
    // Every drag is computed from this snapshot and the handle, not from the previous rubber
    // frame.
    start_ = window_.selectionFrame();
    rubber_.reset();
    operation_ = Operation::Resize;
}

void CanvasInteraction::dragResize(QPoint image, bool keepProportions)
{
    drawRubber(G::resized(start_, handle_, image, keepProportions));
}

void CanvasInteraction::endResize(QPoint image, QPoint canvas, bool keepProportions)
{
    // A release in place, measured on the image or on the canvas, changes nothing.
    if (G::releasedInPlace(downImage_, image) || G::releasedInPlace(downCanvas_, canvas)) {
        finishTransform(false);
        return;
    }
    const SelectionFrame frame = G::resized(start_, handle_, image, keepProportions);
    const std::optional<QRect> target = G::resizeTarget(frame);
    // A frame that gives no target rectangle is dropped like a release in place.
    if (!target) {
        finishTransform(false);
        return;
    }
    Drawing& d = window_.drawing();
    DrawingChange change(d, kStepResize); // the resampling and the placing: one step
    const TransformStatus s =
        ImageTransformer::resampleSelected(d, target->width(), target->height());
    // Only a successful resample moves the image to the target's corner and finishes the change;
    // on failure the status is shown and the change is not finished.
    if (s.done()) {
        ImageLayer& im = change->image(d.selected());
        im.x = target->x();
        im.y = target->y();
        change.finish();
    } else {
        show(s);
    }
    finishTransform(s.done());
}

void CanvasInteraction::finishTransform(bool changed)
{
    rubber_.reset();
    // window_.changed() follows a real change; otherwise only a redraw is made.
    if (changed)
        window_.changed();
    else
        window_.redraw(true); // takes the rubber frame away
}

// ---- Rotate ----

void CanvasInteraction::startRotate(QPoint image)
{
    start_ = window_.selectionFrame();
    // On the centre itself the mouse gives no direction: no rotation starts.
    const std::optional<double> a = ImageTransforms::mouseAngle(start_.centre, image);
    if (!a) return;
    startAngle_ = *a;
    // theta_ is measured from the angle at the press, so it starts at 0.
    theta_ = 0;
    rubber_.reset();
    operation_ = Operation::Rotate;
}

void CanvasInteraction::dragRotate(QPoint image)
{
    const std::optional<double> a = ImageTransforms::mouseAngle(start_.centre, image);
    if (!a) return; // the frame stays as it is
    // The angle is relative to the press, so the frame turns by how far the mouse has gone round
    // the centre.
    theta_ = *a - startAngle_;
    showAngle(theta_);
    drawRubber(G::rotated(start_, theta_));
}

void CanvasInteraction::endRotate(QPoint image, QPoint canvas)
{
    if (G::releasedInPlace(downImage_, image) || G::releasedInPlace(downCanvas_, canvas)) {
        finishTransform(false);
        return;
    }
    // When the release falls on the centre, the angle from the last drag is kept.
    if (const std::optional<double> a = ImageTransforms::mouseAngle(start_.centre, image)) {
        theta_ = *a - startAngle_;
        showAngle(theta_);
    }
    Drawing& d = window_.drawing();
    // The rotation turns about the centre of the frame taken at the press.
    const TransformStatus s = ImageTransformer::rotateSelected(d, theta_, start_.centre);
    if (!s.done()) show(s);
    finishTransform(s.done());
}

// ---- Work area and window (guides) ----

void CanvasInteraction::workAreaMousePress(QMouseEvent* event)
{
    guarded([&] {
        // Work-area events already arrive in work-area coordinates and never create a guide.
        if (!guidePress(event, event->position().toPoint(), false)) event->ignore();
    });
}

void CanvasInteraction::workAreaMouseMove(QMouseEvent* event)
{
    guarded([&] {
        if (!guideMove(event->position().toPoint())) event->ignore();
    });
}

void CanvasInteraction::workAreaMouseRelease(QMouseEvent* event)
{
    guarded([&] {
        if (!guideRelease(event->position().toPoint())) event->ignore();
    });
}

void CanvasInteraction::windowMousePress(QMouseEvent* event)
{
    guarded([&] {
        // Window coordinates are moved into the work area's by its position, and only these
        // presses can create a guide.
        const QPoint area = event->position().toPoint() - window_.workArea()->pos();
        if (!guidePress(event, area, true)) event->ignore();
    });
}

void CanvasInteraction::windowMouseMove(QMouseEvent* event)
{
    guarded([&] {
        if (!guideMove(event->position().toPoint() - window_.workArea()->pos())) event->ignore();
    });
}

void CanvasInteraction::windowMouseRelease(QMouseEvent* event)
{
    guarded([&] {
        if (!guideRelease(event->position().toPoint() - window_.workArea()->pos())) event->ignore();
    });
}

bool CanvasInteraction::guidePress(QMouseEvent* event, QPoint area, bool create)
{
    // Only a left press with Ctrl while guides are shown is taken; false makes the caller ignore
    // the event.
    if (event->button() != Qt::LeftButton || !ctrlHeld(event->modifiers()) ||
        !GuideLines::shownEverywhere())
        return false;
    event->accept();
    // Every guide is disabled before one is created or picked.
    guides_->disableAll();
    if (create) {
        // The ruler strips: the left one makes a vertical guide, the top one
        // a horizontal guide, each standing under the mouse.
        const QPoint inWindow = area + window_.workArea()->pos();
        if (inWindow.x() < CanvasFit::kRuler)
            guides_->create(true, area.x());
        else if (inWindow.y() < CanvasFit::kRuler)
            guides_->create(false, area.y());
        // A press in neither strip creates nothing but is still taken.
        return true;
    }
    // A press on no guide leaves every guide disabled.
    if (const std::optional<int> picked = guides_->pick(area)) guides_->enable(*picked);
    return true;
}

bool CanvasInteraction::guideMove(QPoint area)
{
    // False when no guide is being dragged, so the caller ignores the event.
    if (!guides_->dragging()) return false;
    guides_->dragTo(area);
    return true;
}

bool CanvasInteraction::guideRelease(QPoint area)
{
    // Same rule as guideMove: without a drag the release is not taken.
    if (!guides_->dragging()) return false;
    guides_->release(area);
    return true;
}

void CanvasInteraction::canvasFitted()
{
    // The guides are placed only once both the work area and the canvas exist.
    if (window_.workArea() && window_.canvas()) guides_->place();
}

void CanvasInteraction::deleteGuides()
{
    // Nothing is deleted unless the user answers yes.
    if (!prompts().yesNo(msg(697))) return;
    guides_->clear();
}

// ---- Keys ----

void CanvasInteraction::keyPress(QKeyEvent* event)
{
    guarded([&] {
        StepFactors& f = StepFactors::global();
        const Qt::KeyboardModifiers m = event->modifiers();
        switch (event->key()) {
        case Qt::Key_Shift:
            // The factors stay set until keyRelease; the modifier keys themselves are ignored so
            // they still reach the window.
            f.shift = 10;
            event->ignore();
            return;
        case Qt::Key_Control:
            f.ctrl = 5;
            event->ignore();
            return;
        case Qt::Key_Left:
            arrow(-1, 0, shiftHeld(m), ctrlHeld(m));
            break;
        case Qt::Key_Right:
            arrow(1, 0, shiftHeld(m), ctrlHeld(m));
            break;
        case Qt::Key_Up:
            // Up is -1 in canvas terms; arrow converts each component for the image.
            arrow(0, -1, shiftHeld(m), ctrlHeld(m));
            break;
        case Qt::Key_Down:
            arrow(0, 1, shiftHeld(m), ctrlHeld(m));
            break;
        default:
            event->ignore();
            return;
        }
        event->accept();
    });
}

void CanvasInteraction::keyRelease(QKeyEvent* event)
{
    guarded([&] {
        StepFactors& f = StepFactors::global();
        switch (event->key()) {
        case Qt::Key_Shift:
            f.shift = 1;
            event->ignore();
            return;
        case Qt::Key_Control:
            f.ctrl = 1;
            event->ignore();
            return;
        case Qt::Key_Delete:
            event->accept();
            // Delete acts on the release, once per press, never on auto-repeat.
            if (!event->isAutoRepeat()) externalCut();
            return;
        default:
            event->ignore();
            return;
        }
    });
}

void CanvasInteraction::arrow(int dx, int dy, bool shift, bool ctrl)
{
    Drawing& d = window_.drawing();
    // Keys do nothing during a mouse operation or on a drawing without images.
    if (d.images().empty() || operation_ != Operation::None) return;
    // The step comes from Shift and Ctrl, then each component is converted with G::toImage using
    // the drawing and canvas heights.
    const int s = G::arrowStep(shift, ctrl);
    const int h = d.height(), ch = window_.canvasRect().height();
    const QPoint step(G::toImage(dx * s, h, ch), G::toImage(dy * s, h, ch));
    // A step that converts to zero opens no history step.
    if (step.isNull()) return;
    // The keyboard moves every member, image 0 and hidden images included.
    DrawingChange change(d, kStepMove);
    for (int i : d.groupOfSelected()) {
        if (i < 0 || i > d.lastIndex()) continue;
        ImageLayer& im = change->image(i);
        im.x += step.x();
        im.y += step.y();
    }
    // Each key press becomes one history step.
    change.finish();
    window_.redraw(true);
}

void CanvasInteraction::externalCut()
{
    // The command "Couper (externe)": the bitmap to the desktop clipboard,
    // then the delete with its confirmation.
    if (window_.drawing().images().empty() || operation_ != Operation::None) return;
    LayerCommands::externalCut(window_);
}

// ---- Commands ----

void CanvasInteraction::installCommands(ActionRegistry& r)
{
    // "totre" was clicked (it has toggled itself): its state applies.
    r.setHandler(QStringLiteral("AF30RepAfficher"),
                 [](QAction*) { GuideLines::setShownEverywhere(GuideLines::shownEverywhere()); });
    // Flips the guide display shared by every window.
    r.setHandler(QStringLiteral("AF31RepBascule"),
                 [](QAction*) { GuideLines::setShownEverywhere(!GuideLines::shownEverywhere()); });
    r.setHandler(QStringLiteral("AF32RepSupprimer"), [](QAction*) {
        // Acts on the active drawing window only; with none active nothing happens.
        if (DrawingWindow* w = DrawingWindow::active()) w->interaction().deleteGuides();
    });
    r.setHandler(QStringLiteral("AF33RepMagnetisme"), [](QAction*) {
        // Toggles the options window's magnetism check box when that window exists.
        if (OptionsWindow* o = OptionsWindow::instance()) o->magnetismBox()->toggle();
    });
}

} // namespace qiro
