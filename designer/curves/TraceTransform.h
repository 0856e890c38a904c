#pragma once
// The geometric transformations of traces, in drawing units: joined and
// non-joined symmetries, flips and quarter-turn pivots about the centre of
// the anchors, and the selection frame of the free and parametric
// transformations (move, resize by a corner, a side or symmetrically,
// rotate, and the parametric options in their order).
//
// The frame has nine handles: 1 top-left, 2 top middle, 3 top-right, 4 left
// middle, 5 right middle, 6 bottom-left, 7 bottom middle, 8 bottom-right,
// 9 the centre; corners 1, 3, 8, 6 go clockwise. Every transformed entry (an
// anchor with its two handles) keeps the frame coordinates (u, v) it had when
// the frame was set up, and is put back at H1 + u (H3 - H1) + v (H6 - H1)
// after each change of the frame: an affine map, so the frame may become any
// parallelogram.

#include "TraceDrawing.h"
#include "TraceEditing.h"

#include <QPointF>
#include <QRectF>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qiro::curves {

class TraceTransform {
public:
    // The centre of the anchors of the traces (each anchor coordinate taken
    // to the nearest integer first): ((min x + max x) / 2, (min y + max y) / 2).
    static std::optional<QPointF> anchorCentre(const TraceDrawing& d,
                                               const std::vector<int>& traces);

    // The drawn extent of the traces at zoom 100 % with a pen of `penWidth`:
    // the pixel rows and columns the curves cover, as a rectangle from the
    // first covered pixel's corner to the last one's far corner.
    static std::optional<QRectF> drawnExtent(const TraceDrawing& d, const std::vector<int>& traces,
                                             int penWidth = 1);
    // The same around selected anchors and the anchors next to them.
    static std::optional<QRectF> drawnExtent(const TraceDrawing& d,
                                             const std::vector<TraceEditing::AnchorRef>& anchors,
                                             int penWidth = 1);

    enum class Axis { Horizontal, Vertical };

    // Joined symmetry of trace i through its last anchor: the trace of n
    // entries grows to 2n - 3, the mirror image of its entries running back
    // from the last anchor, so the last anchor becomes a smooth joint.
    static bool joinedSymmetry(TraceDrawing& d, int i, Axis axis);
    // Non-joined symmetry: a mirrored copy of each trace is appended, the
    // axis on the bottom (horizontal) or right (vertical) edge of the drawn
    // extent. The copies' indices.
    static std::vector<int> mirror(TraceDrawing& d, const std::vector<int>& traces, Axis axis,
                                   int penWidth = 1);

    enum class Turn { FlipHorizontal, FlipVertical, PivotRight, PivotLeft };
    // A flip or a quarter turn of every entry about the anchor centre;
    // returns that centre (nullopt without any anchor: nothing done).
    static std::optional<QPointF> turn(TraceDrawing& d, const std::vector<int>& traces, Turn how);
    // The same map about a centre, for one point (the frame's handles).
    static QPointF turned(const QPointF& p, const QPointF& centre, Turn how);
};

// The frame of the free and parametric transformations.
class TransformFrame {
public:
    // Handles 1..9 (index 0 unused).
    using Handles = std::array<QPointF, 10>;

    // Sets the frame on a rectangle and takes the frame coordinates of the
    // entries of the traces (every entry) or of the anchors (each with its
    // handles).
    bool setUp(const TraceDrawing& d, const std::vector<int>& traces, const QRectF& frame);
    bool setUp(const TraceDrawing& d, const std::vector<TraceEditing::AnchorRef>& anchors,
               const QRectF& frame);
    bool isSet() const { return !entries_.empty(); }

    const Handles& handles() const { return h_; }
    QPointF handle(int n) const { return h_[size_t(n)]; }

    // The copy a drag starts from (taken at every press).
    void press() { start_ = h_; }

    // Moves the frame (and, on apply, the entries) by d.
    void move(const QPointF& d);
    // Corner 1, 3, 6 or 8 follows the pointer; the opposite corner stays and
    // the edges keep their directions. With `keepDiagonal` the corner stays
    // on the diagonal through the opposite corner (the pointer's y replaced).
    void resizeCorner(int handle, const QPointF& pointer, bool keepDiagonal = false);
    // Side 2, 4, 5 or 7 moves parallel to itself through the pointer.
    void resizeSide(int handle, const QPointF& pointer);
    // Alt: the opposite corner or side moves the other way.
    void resizeSymmetric(int handle, const QPointF& pointer);
    // Turns the frame from its press copy about handle 9 by `radians`
    // (positive: clockwise on screen).
    void rotate(double radians);
    // The Shift rotation: the angle in tenths of a degree within 0..3599,
    // rounded down to a multiple of 22.5 degrees.
    static double shiftStep(double radians);

    // Maps every handle (a flip or pivot of the transformed traces: the
    // frame follows them, and apply() then gives the same entries).
    void map(const std::function<QPointF(const QPointF&)>& f);

    // Puts every transformed entry back from its frame coordinates.
    void apply(TraceDrawing& d) const;

    // The parametric transformation (TFTRF): options applied in this order,
    // each only when set.
    struct Parameters {
        std::optional<QSizeF> size;      // "Dimensions": the frame keeps its middle
        std::optional<QPointF> scale;    // "Echelle", percent (100, 100 changes nothing)
        std::optional<double> rotation;  // "Rotation", degrees, clockwise on screen
        std::optional<QPointF> position; // "Position": the frame's top-left, relative to origin
        std::optional<QPointF> moveBy;   // "Déplacement : +..."
        QPointF origin;                  // the zoom centre the position is relative to
    };
    void parametric(const Parameters& p);

    // The cursor shown at a pointer (view pixels, with the view's map of
    // the handles): 49 the centre, 50 / 52 the corners, 51 top and bottom
    // middles, 53 left and right middles, 16 inside the frame (even over a
    // handle), else a rotation cursor 41..48 by the pointer's direction from
    // handle 9.
    static int cursorAt(const std::array<QPointF, 10>& viewHandles, const QPointF& pointer);
    // What a press there acts on: kMove inside the frame, a handle 1..9, or
    // kRotate.
    static constexpr int kMove = -1, kRotate = 0;
    static int grabAt(const std::array<QPointF, 10>& viewHandles, const QPointF& pointer);
    // Whether a point lies in the parallelogram of the four corners.
    static bool inside(const std::array<QPointF, 10>& handles, const QPointF& p);

    struct Entry {
        int trace;
        int entry;
        double u, v;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void setRect(const QRectF& r);
    void middles();
    void setCorner(int n, const QPointF& p) { h_[size_t(n)] = p; }

    Handles h_{};
    Handles start_{};
    std::vector<Entry> entries_;
};

} // namespace qiro::curves
