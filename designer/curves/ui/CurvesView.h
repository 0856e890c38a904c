#pragma once
// The edit view of the curves editor: a widget that owns the work area's
// painter (CurvesPainter) and the mouse and keyboard handler
// (CurvesGestures), forwards its events to them, and shows the cursors of
// the tools (CurveTool.h) loaded from the program's cursor pictures. The
// display options (CurvesDisplay) are its public fields.

#include "CurveTool.h"
#include "CurvesGestures.h"
#include "CurvesPainter.h"
#include "curves/CurvesEditor.h"

#include <QHash>
#include <QWidget>
#include <optional>

namespace qiro::curves {

class CurvesView : public QWidget, public CurvesDisplay {
    Q_OBJECT
public:
    explicit CurvesView(CurvesEditor& editor, QWidget* parent = nullptr);

    CurveTool tool() const { return gestures_.tool(); }
    void setTool(CurveTool tool) { gestures_.setTool(tool); }

    // Loads the tool cursors from a folder of NAME.png pictures.
    void loadCursors(const QString& folder);
    // The cursor of a cursor number (the arrow when none is loaded).
    QCursor cursorFor(CurveTool tool) const;
    // The tool a modifier combination gives over what lies under the
    // pointer (CurvesGestures::effectiveTool).
    static CurveTool effectiveTool(CurveTool tool, Qt::KeyboardModifiers mods,
                                   const std::optional<PointHit>& hit)
    {
        return CurvesGestures::effectiveTool(tool, mods, hit);
    }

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
    CurvesEditor& editor_;
    QHash<QString, QCursor> cursors_;
    CurvesGestures gestures_;
    CurvesPainter painter_;
};

} // namespace qiro::curves
