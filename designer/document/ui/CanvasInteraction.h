#pragma once
// What the mouse and the keyboard do on a drawing window: moving, resizing
// and rotating the selected image, the guides, the arrow keys, the
// coordinates in the status bar.
//
// The drawing window owns one of these and forwards to it every mouse event
// of its canvas and of its work area (the guides live there) and every key
// event that reaches the window. Handlers reach the drawing and the screen
// through the window's public accessors (TFD::drawing(), canvas(),
// canvasRect(), workArea(), selectionFrame(), displayOptions(), redraw()).
// An event a handler does not use is left to the widget (ignored).

class QKeyEvent;
class QMouseEvent;

namespace qiro {

class TFD;

class CanvasInteraction {
public:
    explicit CanvasInteraction(TFD& window);
    virtual ~CanvasInteraction();
    CanvasInteraction(const CanvasInteraction&) = delete;
    CanvasInteraction& operator=(const CanvasInteraction&) = delete;

    TFD& window() const { return window_; }

    // The canvas (positions in canvas pixels).
    virtual void mousePress(QMouseEvent* event);
    virtual void mouseMove(QMouseEvent* event);
    virtual void mouseRelease(QMouseEvent* event);
    virtual void mouseDoubleClick(QMouseEvent* event);
    // The work area around the canvas (positions in work-area pixels).
    virtual void workAreaMousePress(QMouseEvent* event);
    virtual void workAreaMouseMove(QMouseEvent* event);
    virtual void workAreaMouseRelease(QMouseEvent* event);
    // Keys reaching the drawing window.
    virtual void keyPress(QKeyEvent* event);
    virtual void keyRelease(QKeyEvent* event);
    // The canvas was fitted anew (window resized): guides follow.
    virtual void canvasFitted();

private:
    TFD& window_;
};

} // namespace qiro
