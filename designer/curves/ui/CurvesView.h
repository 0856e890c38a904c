#pragma once
// The edit view of the curves editor: draws the work area (background
// colour and picture, grid, traces with their anchors and handles, or the
// trace rendering) and turns the mouse into the editing tools of
// CurvesEditor (the tools: CurveTool.h).

#include "CurveTool.h"
#include "curves/CurvesEditor.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <optional>

namespace qiro::curves {

class CurvesView : public QWidget {
    Q_OBJECT
public:
    explicit CurvesView(CurvesEditor& editor, QWidget* parent = nullptr);

    CurveTool tool() const { return tool_; }
    void setTool(CurveTool tool);

    bool showTraces = true;
    bool showTexts = true;
    bool showGrid = true;
    bool rendering = false; // "Afficher le dessin des tracés"
    int penWidth = 1;
    int traceColour = kDefaultTraceColour;
    int gridMajorColour = 0x00D9D9B3;
    int gridMinorColour = 0x00FCFDDF;

    // Loads the tool cursors from a folder of NAME.png pictures.
    void loadCursors(const QString& folder);
    // The cursor of a cursor number (the arrow when none is loaded).
    QCursor cursorFor(CurveTool tool) const;
    // The tool a modifier combination gives over what lies under the pointer
    // (the "Combinaisons" table): Ctrl, Alt or both turn the creating,
    // inflexion and selection tools into one another.
    static CurveTool effectiveTool(CurveTool tool, Qt::KeyboardModifiers mods,
                                   const std::optional<PointHit>& hit);

Q_SIGNALS:
    // The drawing changed (a step was recorded) or the view must be redrawn.
    void changed();
    void pointerMoved(const QPointF& model);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    QPointF model(const QPoint& p) const { return editor_.view().toModel(QPointF(p)); }
    void press(const QPoint& at, Qt::KeyboardModifiers mods);
    void drag(const QPoint& at, Qt::KeyboardModifiers mods);
    void release(const QPoint& at, Qt::KeyboardModifiers mods);
    void hover(const QPoint& at, Qt::KeyboardModifiers mods);
    void done(int action);
    void drawGrid(QPainter& p);
    void drawTraces(QPainter& p);
    // The free transformation: the frame in view pixels, its drawing and
    // the gestures on it.
    std::array<QPointF, 10> viewHandles() const;
    void drawFrame(QPainter& p);
    void pressFrame(const QPoint& at);
    void dragFrame(const QPoint& at, Qt::KeyboardModifiers mods);
    void endTransform();

    CurvesEditor& editor_;
    CurveTool tool_ = CurveTool::None;
    bool spaceHeld_ = false; // the hand tool while Space is down
    QHash<QString, QCursor> cursors_;

    // Gesture state.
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
