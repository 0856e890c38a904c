#pragma once
// What the pointer does to a picture with the current tool: press, move,
// release and double click, in picture pixels. The selection tools paint the
// mask (Shift adds, Alt subtracts, neither replaces); the drawing tools open
// a change of the picture at the press that keeps its pixels, draw, and at
// the release restore what lies outside a selection and end the change (one
// undo step).
//
// Rubber bands (the dragged rectangle or ellipse, the open polygon, the line
// being drawn) are previews that the window draws over the display; none of
// them is ever drawn into the picture before the release.

#include "PictureDocument.h"
#include "SelectionShapes.h"
#include "Tools.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <functional>
#include <optional>

namespace keldoran {

struct ToolContext {
    QRgb foreground = qRgb(0, 0, 0);
    ToolOptions options;
    // The colour-pick tool's result: the colour, and whether it is for the
    // background (Alt held).
    std::function<void(QRgb colour, bool background)> picked;
};

class ToolSession {
public:
    enum class Preview { None, Rectangle, Ellipse, Polygon, Line };

    explicit ToolSession(PictureDocument& document) : document_(document) {}
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    int tool() const { return tool_; }
    // Choosing another tool drops any shape under way.
    void setTool(int tool);

    // Each gives whether the picture or the mask changed.
    bool press(QPoint at, Modifiers modifiers, const ToolContext& context);
    bool move(QPoint at, Modifiers modifiers, const ToolContext& context);
    bool release(QPoint at, Modifiers modifiers, const ToolContext& context);
    bool doubleClick(QPoint at, Modifiers modifiers, const ToolContext& context);

    bool pressed() const { return pressed_; }
    Preview preview() const;
    QRect previewRect() const { return rect_; }
    QPolygon previewPolygon() const { return vertices_; }
    QLine previewLine() const { return QLine(start_, end_); }
    // The width and height of the shape being dragged (the "Infos" page);
    // for a line, its run and rise (x and y from its start, y downwards).
    QSize dragSize() const;
    // Whether a polygon is open and the pointer would close it (the cursor's
    // closing form).
    bool wouldClose(QPoint at) const;

private:
    bool finishPolygon();
    bool endStroke();
    void cancel();

    PictureDocument& document_;
    int tool_ = NoTool;
    bool pressed_ = false;
    bool square_ = false;
    SelectionMode mode_ = SelectionMode::Replace;
    QPoint start_, end_;
    QRect rect_;
    QPolygon vertices_;
    std::optional<PictureChange> stroke_; // a drawing tool's, from press to release
};

} // namespace keldoran
