#pragma once
// The model of the partitions window: overlays lying over the whole drawing
// on which the user draws partition lines and strokes (drawing overlays) or
// cuts polygons away (selection overlays), the tools that draw on them, the
// four views of the drawing with the overlays laid on the edited image, and
// "Valider", which burns the visible overlays into the image through one
// step of the drawing's history. The window and qiro-cli partition both work
// through it.
//
// Coordinates are drawing pixels; the image lies at its position (X, Y) in
// the drawing. Points outside the drawing are ignored pixel by pixel.

#include "Bitmap.h"
#include "colouring/ImageFiles.h"
#include "colouring/MarkerColours.h"

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QString>
#include <vector>

namespace qiro {

class Drawing;

// One overlay: a bitmap of the drawing's size, with, for a drawing overlay,
// the map of what was drawn on it (100 drawn, 0 empty).
struct Overlay {
    enum class Kind { Drawing, Selection };
    QImage bitmap; // W x H, BGR888
    QString name;
    Kind kind = Kind::Drawing;
    bool selected = false;
    bool visible = true;
    OpacityMap map; // H x W; drawing overlays only

    bool isSelection() const { return kind == Kind::Selection; }
    // "d" or "s", the kind as the overlay list writes it.
    QChar kindLetter() const { return isSelection() ? QChar('s') : QChar('d'); }
};
using OverlayStack = std::vector<Overlay>; // index 0 at the bottom

class PartitionSession {
public:
    // The tool numbers of the window's actions (hde700 … hde704).
    enum class Tool { Pencil = 700, Line = 701, Eraser = 702, Pipette = 703, Polygon = 704 };
    // The four views of the "Vue" group, in its order.
    enum class View { Mask = 0, Real = 1, Image = 2, Total = 3 };
    static constexpr int kMinZoom = -19;
    static constexpr int kMaxZoom = 40;
    // Cursors of the polygon tool: placing points, and closing the polygon.
    static constexpr int kPolygonCursor = 64;
    static constexpr int kCloseCursor = 65;

    // Why the window does not open on the drawing's selected image: nothing
    // (message 0) when it may.
    using Refusal = ImageRefusal;
    static Refusal check(const Drawing& d);

    // Takes the selected image of d (check() passed): its colour bitmap, its
    // source drawing and its opacity map; one drawing overlay, current and
    // visible. False when its files cannot be read.
    bool open(Drawing& d);
    void close();
    bool isOpen() const { return drawing_ != nullptr; }
    int width() const { return w_; } // the drawing's
    int height() const { return h_; }

    // --- Overlays --------------------------------------------------------
    const OverlayStack& overlays() const { return overlays_; }
    int current() const { return current_; }
    const Overlay& currentOverlay() const { return overlays_[size_t(current_)]; }
    // A new drawing (or selection) overlay at the top, current and visible.
    int addDrawingOverlay();
    int addSelectionOverlay();
    void setCurrent(int index);
    void setVisible(int index, bool visible);
    // Up and down: the current overlay swaps with its neighbour and stays
    // current; false at the top (bottom).
    bool moveUp();
    bool moveDown();
    // Only when there are at least two overlays: the current one goes, the
    // one below it (the first when it was the first) becomes current.
    bool mayRemove() const { return overlays_.size() >= 2; }
    bool removeCurrent();
    void renameCurrent(const QString& name);

    // --- Tools -------------------------------------------------------------
    Tool tool() const { return tool_; }
    // Chooses a tool; the pencil, line and eraser on a selection overlay make
    // a new drawing overlay and give message 287 to show (0 otherwise). The
    // polygon tool starts a new polygon.
    int chooseTool(Tool t);
    int penWidth = 1;
    markers::Rgb penColour = markers::kBlack;
    bool invertSelection = false;

    // The mouse on the drawing, in drawing pixels; shift: the Shift key is
    // held. A press, the moves while the button is held, the release. The
    // result is a message to show (166: the current overlay is hidden), 0
    // otherwise.
    int press(QPoint p, bool shift = false);
    void move(QPoint p, bool shift = false);
    void release(QPoint p, bool shift = false);
    // The line the line tool shows while its button is held (null when none).
    QLine rubberLine() const { return rubber_; }
    // The polygon tool: its points, and the cursor over p.
    const QPolygon& polygon() const { return polygon_; }
    int polygonCursor(QPoint p) const;
    // The pipette: the colour of picture (a view) at p becomes the pen's.
    bool pick(const QImage& picture, QPoint p);

    // --- Geometry shared with the window ------------------------------------
    // A view point divided by the zoom of the bar position, truncated.
    static QPoint toDrawing(QPoint viewPoint, int zoomPosition);
    // The displayed length of n pixels at a zoom position.
    static int displayed(int n, int zoomPosition);
    // Half the eraser's side: trunc(8 / zoom), modulo 256.
    static int eraserReach(int zoomPosition);
    // Shift held: the point on the vertical (|dy| >= |dx|) or horizontal line
    // through the reference.
    static QPoint constrain(QPoint p, QPoint reference);
    // The grid's divisions: 2 to 30, then 35, 40, 45, 50.
    static const std::vector<int>& divisions();
    static constexpr int kDefaultDivisionsIndex = 4; // "6"

    // --- Views and Valider ----------------------------------------------------
    // The working image and map: the image with the visible overlays laid on
    // it (selections clear the opacity, drawn pixels copy their colour).
    void working(QImage& colour, OpacityMap& opacity) const;
    // The view of the drawing: the composition with the working image in the
    // edited image's place, on white, the grid (divisions 0: none) and the
    // red dotted frame of the image's bounds.
    QImage view(View v, int gridDivisions) const;
    // "Valider": the visible overlays burnt into the image's colour bitmap
    // (files "cl" and "at"), source drawing ("sv") and opacity map; one step of
    // the drawing's history. On failure nothing changes and error says why.
    bool apply(QString* error = nullptr);

    // Burns the overlays into an image at (x, y) of the drawing: selections
    // first (transparent red, opacity 0), then drawn pixels (their colour,
    // opacity 100), in index order, visible overlays only.
    // source may be null (the views leave the source drawing alone).
    static void burn(const OverlayStack& overlays, int x, int y, QImage& colour, QImage* source,
                     OpacityMap& opacity);
    // Overlays made from outside pictures (qiro-cli): a drawing overlay from a
    // picture of the drawing's size whose empty-overlay blue pixels are empty;
    // a selection overlay from a polygon.
    static Overlay drawingOverlay(const QImage& picture);
    Overlay selectionOverlay(const QPolygon& polygon, bool inverted) const;
    // Adds a made overlay at the top, current and visible.
    void addOverlay(Overlay overlay);

private:
    Overlay newOverlay(Overlay::Kind kind);
    void drawPoint(QPoint p);
    void drawLine(QPoint a, QPoint b);
    void erase(QPoint p);
    void updateMap(Overlay& o);
    void polygonClick(QPoint p, bool shift);
    void closePolygon();
    bool drawingTool() const
    {
        return tool_ == Tool::Pencil || tool_ == Tool::Line || tool_ == Tool::Eraser;
    }

    Drawing* drawing_ = nullptr;
    int index_ = -1;
    int w_ = 0;
    int h_ = 0;
    QImage colour_;      // the image's colour bitmap
    QImage source_;      // its source drawing
    OpacityMap opacity_; // its opacity map
    OverlayStack overlays_;
    int current_ = 0;
    int counter_ = 0;
    Tool tool_ = Tool::Pipette;
    bool held_ = false;
    QPoint start_;
    QPoint previousStart_{-1, -1};
    QLine rubber_;
    QPolygon polygon_;
    bool newSelection_ = true;

public:
    int zoomPosition = 0; // the eraser's reach follows the view's zoom
};

} // namespace qiro
