#pragma once
// What the mouse and the keyboard do on the curves editor's edit view: the
// tools of CurveTool.h turned into edits of the CurvesEditor, the modifier
// combinations, the cursor each position shows, the hand (Space held), the
// wheel, the arrow keys and the free transformation's frame.
//
// The edit view owns one of these and forwards its events to it (positions
// in view pixels, left button only). The handler tells the view what to
// show through its hooks: the cursor of a tool or of the frame, a redraw,
// and `changed` when a step was recorded or a selection changed (the window
// then refreshes its controls). Hooks left empty are not called, so the
// handler runs without a widget.
//
// A press acts according to the tool the pointer shows. A click of a tool
// that edits at once (add, delete, initialise, split, cut, join, weld)
// records its step at the press; a drag records its step on release, and a
// press that did not move records nothing but the anchor the create tool
// put down. While the free transformation runs only the frame reacts:
// drags move, turn or resize it, Enter or a double click end it. The tools'
// press, move and release catch every exception; the drawing keeps the
// state reached.

#include "CurveTool.h"
#include "curves/HitTest.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

namespace qiro::curves {

class CurvesEditor;

class CurvesGestures {
public:
    struct Hooks {
        std::function<void(CurveTool)> showTool;  // the cursor of a tool
        std::function<void(int)> showFrameCursor; // a TransformFrame::cursorAt number
        std::function<void()> redraw;
        std::function<void()> changed;
    };

    explicit CurvesGestures(CurvesEditor& editor, Hooks hooks = {});

    CurveTool tool() const { return tool_; }
    // Chooses a tool: ends the trace under creation and a half-made join.
    void setTool(CurveTool tool);

    // The tool a modifier combination gives over what lies under the pointer
    // (the "Combinaisons" table): Ctrl, Alt or both turn the creating,
    // inflexion and selection tools into one another.
    static CurveTool effectiveTool(CurveTool tool, Qt::KeyboardModifiers mods,
                                   const std::optional<PointHit>& hit);

    // --- Events (view pixels) ------------------------------------------------
    void mousePress(const QPoint& at, Qt::KeyboardModifiers mods);
    void mouseMove(const QPoint& at, Qt::KeyboardModifiers mods);
    void mouseRelease(const QPoint& at, Qt::KeyboardModifiers mods);
    // True when it ended the free transformation.
    bool mouseDoubleClick();
    // A wheel turn at height y of a view `viewHeight` pixels high.
    void wheel(const QPoint& angleDelta, int y, int viewHeight, Qt::KeyboardModifiers mods);
    // False for a key the handler does not use.
    bool keyPress(int key, Qt::KeyboardModifiers mods, bool autoRepeat);
    bool keyRelease(int key, bool autoRepeat);

    // --- State, for drawing ----------------------------------------------------
    bool pressed() const { return pressed_; }
    // The trace being created (-1 when none).
    int creatingTrace() const { return creating_; }
    // The last position of the pointer.
    QPoint hoverAt() const { return hoverAt_; }
    // The selection rectangle while a rectangle is being drawn.
    std::optional<QRect> selectionRectangle() const;

private:
    QPointF model(const QPoint& p) const;
    void press(const QPoint& at, Qt::KeyboardModifiers mods);
    void drag(const QPoint& at, Qt::KeyboardModifiers mods);
    void release(const QPoint& at, Qt::KeyboardModifiers mods);
    void hover(const QPoint& at, Qt::KeyboardModifiers mods);
    void done(int action);
    // The free transformation's frame.
    void pressFrame(const QPoint& at);
    void dragFrame(const QPoint& at, Qt::KeyboardModifiers mods);
    void endTransform();
    // The hooks.
    void showTool(CurveTool tool) const;
    void showFrameCursor(int number) const;
    void redraw() const;
    void changed() const;

    CurvesEditor& editor_;
    Hooks hooks_;
    CurveTool tool_ = CurveTool::None;
    bool spaceHeld_ = false; // the hand tool while Space is down

    bool pressed_ = false;
    bool moved_ = false;
    QPoint pressAt_, lastAt_, hoverAt_;
    int creating_ = -1; // the trace being created
    std::optional<PointHit> grabbed_;
    double oppositeLength_ = 0;
    bool pulling_ = false;             // pulling the handles of an anchor
    bool rubber_ = false;              // a selection rectangle
    std::optional<PointHit> firstEnd_; // join and weld
    int pendingAction_ = 0;
    CurveTool gestureTool_ = CurveTool::None; // the tool of the gesture under way
    int frameGrab_ = 0;     // what the frame's drag acts on (TransformFrame::grabAt)
    QPointF frameCentreAt_; // handle 9 in view pixels at the press
};

} // namespace qiro::curves
