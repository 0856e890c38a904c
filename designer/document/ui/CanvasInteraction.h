#pragma once
// What the mouse and the keyboard do on a drawing window: moving, resizing
// and rotating the selected image, the guides, the arrow keys, the
// coordinates in the status bar.
//
// The drawing window owns one of these and forwards to it every mouse event
// of its canvas, of its work area and of its own surface (the ruler strips),
// and every key event that reaches the window. Handlers reach the drawing and
// the screen through the window's public accessors (DrawingWindow::drawing(),
// canvas(), canvasRect(), workArea(), selectionFrame(), displayOptions(),
// redraw()). An event a handler does not use is left to the widget
// (ignored). No exception leaves a handler.
//
// On the canvas a press runs the hit test against the selection frame; the
// cursor code it leaves decides the operation: 40 moves the selected image
// with its association group (never image 0, never a hidden image), 41..48
// rotate it and 50..53 resize it (each only while the options window allows
// it). Moves redraw the drawing, so the frames follow; a resize or a rotation
// draws a rubber frame on the display composite in NOT-XOR mode, erasing the
// previous one by drawing it again, and the release resamples or rotates the
// image through ImageTransformer. While Ctrl is held the mouse works the
// guides instead (GuideLines).

#include "compositing/SelectionFrame.h"
#include "document/DrawingChange.h"

#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace qiro {

class ActionRegistry;
class GuideLines;
class DrawingWindow;

class CanvasInteraction {
public:
    enum class Operation { None, Move, Resize, Rotate };

    explicit CanvasInteraction(DrawingWindow& window);
    virtual ~CanvasInteraction();
    CanvasInteraction(const CanvasInteraction&) = delete;
    CanvasInteraction& operator=(const CanvasInteraction&) = delete;

    DrawingWindow& window() const { return window_; }

    // The canvas (positions in canvas pixels).
    virtual void mousePress(QMouseEvent* event);
    virtual void mouseMove(QMouseEvent* event);
    virtual void mouseRelease(QMouseEvent* event);
    virtual void mouseDoubleClick(QMouseEvent* event);
    // The work area around the canvas (positions in work-area pixels).
    virtual void workAreaMousePress(QMouseEvent* event);
    virtual void workAreaMouseMove(QMouseEvent* event);
    virtual void workAreaMouseRelease(QMouseEvent* event);
    // The window's own surface, the ruler strips (window pixels): a press
    // there in guide mode creates a guide.
    virtual void windowMousePress(QMouseEvent* event);
    virtual void windowMouseMove(QMouseEvent* event);
    virtual void windowMouseRelease(QMouseEvent* event);
    // Keys reaching the drawing window.
    virtual void keyPress(QKeyEvent* event);
    virtual void keyRelease(QKeyEvent* event);
    // The canvas was fitted anew (window resized): guides follow.
    virtual void canvasFitted();

    // --- State ---------------------------------------------------------------
    Operation operation() const { return operation_; }
    // The cursor code shown on the canvas (0: the plain arrow).
    int cursorCode() const { return cursor_; }
    // The rubber frame drawn on the display composite during a resize or a
    // rotation, in image coordinates.
    std::optional<SelectionFrame> rubberFrame() const { return rubber_; }
    // The angle of the rotation in progress (radians, clockwise on screen).
    double rotationAngle() const { return theta_; }
    GuideLines& guides();

    // --- Commands --------------------------------------------------------------
    // "Supprimer les repères": confirmation 697, then every guide goes.
    void deleteGuides();
    // Binds the guide commands (AF30RepAfficher, AF31RepBascule,
    // AF32RepSupprimer, AF33RepMagnetisme).
    static void installCommands(ActionRegistry& registry);

    // The filter warning's silencing flag: clear at every start, kept for
    // the whole run once the box was ticked.
    static bool& filterWarningSilenced();

private:
    // Runs a handler so that no exception reaches Qt's event loop.
    template <typename F> void guarded(F&& f);
    // Operations.
    void press(QMouseEvent* event);
    void move(QMouseEvent* event);
    void release(QMouseEvent* event);
    void startMove();
    void dragMove(QPoint image);
    void endMove(QPoint canvas);
    void startResize(int handle);
    void dragResize(QPoint image, bool keepProportions);
    void endResize(QPoint image, QPoint canvas, bool keepProportions);
    void startRotate(QPoint image);
    void dragRotate(QPoint image);
    void endRotate(QPoint image, QPoint canvas);
    void finishTransform(bool changed);
    // Keys.
    void arrow(int dx, int dy, bool shift, bool ctrl);
    void externalCut();
    // Guides: a press, move or release at a work-area point.
    bool guidePress(QMouseEvent* event, QPoint areaPoint, bool create);
    bool guideMove(QPoint areaPoint);
    bool guideRelease(QPoint areaPoint);

    // Screen helpers.
    QPoint toImage(QPoint canvas) const;
    void applyCursor(int code);
    void showPosition(QPoint image);
    void showAngle(double theta);
    // Draws the frame on the display composite in NOT-XOR mode, erasing
    // the last rubber frame first.
    void drawRubber(const SelectionFrame& frame);

    DrawingWindow& window_;
    std::unique_ptr<GuideLines> guides_;
    Operation operation_ = Operation::None;
    bool buttonDown_ = false;
    int cursor_ = 0;
    QPoint downImage_;  // where the button went down, image pixels
    QPoint downCanvas_; // the same in canvas pixels
    SelectionFrame start_;
    int handle_ = 0;
    struct Moving {
        int index;
        QPoint offset; // mouse - image position at the press
        QPoint from;   // the image position at the press
    };
    std::vector<Moving> moving_;
    // The step of the drag in progress (open from the press to the release).
    std::optional<DrawingChange> gesture_;
    double startAngle_ = 0;
    double theta_ = 0;
    std::optional<SelectionFrame> rubber_;
    int rubberComposition_ = -1; // the composition the rubber frame was drawn on
};

} // namespace qiro
