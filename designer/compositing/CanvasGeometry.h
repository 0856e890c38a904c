#pragma once
// The arithmetic of the canvas interaction, free of any widget: where the
// mouse is against the selection frame, which cursor that gives, how the
// rubber frame follows a resize or a rotation, when a release counts, how
// screen pixels become image pixels, where a guide lies and how magnetism
// pulls a moved image onto a guide.
//
// Coordinates: "image" coordinates are pixels of the W x H drawing; "canvas"
// coordinates are pixels of the canvas widget, which shows the drawing
// stretched with its proportions kept, so one factor (H / canvas height)
// serves both axes; "area" coordinates are pixels of the work area around
// the canvas, where the guide lines live. Every division truncates toward
// zero and is computed exactly in integers.

#include "SelectionFrame.h"

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

namespace qiro {

// Where a point lies against a selection frame.
struct FrameHit {
    enum class Zone { Handle, Inside, Outside };
    Zone zone = Zone::Outside;
    int handle = 0; // 1..8 when zone is Handle, else 0
    bool operator==(const FrameHit&) const = default;
};

// A guide line as the screen shows it: a vertical guide by its left, a
// horizontal one by its top, in area coordinates.
struct ScreenGuide {
    bool vertical = true;
    int offset = 0;
};

class CanvasGeometry {
public:
    // Cursor codes (see Cursors): 0 the plain arrow, 40 move, 41..48 rotate
    // (one per direction), 50..53 resize.
    static constexpr int kNoCursor = 0;
    static constexpr int kMoveCursor = 40;

    static constexpr int kHandleReach = 5;     // |dx| and |dy| at most this grab a handle
    static constexpr int kGuideReach = 6;      // a press this close picks a guide
    static constexpr int kMagnetReach = 10;    // screen pixels at which a guide pulls
    static constexpr int kMinResizedSide = 10; // a resized side must exceed this
    static constexpr int kReleaseSlack = 2;    // a release closer than this does nothing

    // --- Hit test and cursors ---------------------------------------------

    // Handles 8, 7, ..., 1 first (the first within kHandleReach on both
    // axes wins), then strictly inside P1..P8's box, else outside.
    static FrameHit hitTest(const SelectionFrame& frame, QPoint p);
    // 50 for handles 1 and 8, 51 for 2 and 7, 52 for 3 and 6, 53 for 4 and 5.
    static int resizeCursor(int handle);
    // The direction from centre to mouse in whole degrees, clockwise on
    // screen from the rightward direction: the rounded angle, negative ones
    // brought into 1..360 by adding 360 (0 means "rightward" and 180 the
    // leftward). Nothing when the mouse is on the centre.
    static std::optional<int> directionDegrees(QPoint centre, QPoint mouse);
    // The rotation cursor of a direction: 1-23 and 339-360 give 45, 24-68
    // 48, 69-113 47, 114-158 46, 159-203 44, 204-248 41, 249-293 42,
    // 294-338 43. Nothing for 0 (or anything outside 1..360).
    static std::optional<int> rotationCursorForDegrees(int degrees);
    // The cursor after a hit test: inside gives 40; a handle while resizing is
    // allowed its resize cursor; outside while rotating is allowed the
    // rotation cursor of the direction from the frame's centre; in every
    // other case the previous code stays.
    static int cursorAfter(const FrameHit& hit, int previous, bool resizeAllowed,
                           bool rotateAllowed, const SelectionFrame& frame, QPoint mouse);
    static bool isMoveCursor(int code) { return code == kMoveCursor; }
    static bool isRotationCursor(int code) { return code >= 41 && code <= 48; }
    static bool isResizeCursor(int code) { return code >= 50 && code <= 53; }

    // --- Rubber frames ----------------------------------------------------

    // A frame from its four corners: midpoints P2, P4, P5, P7 halfway
    // between their corners (truncated), the centre as given.
    static SelectionFrame fromCorners(QPoint p1, QPoint p3, QPoint p6, QPoint p8, QPoint centre);
    // The frame while handle (1..8) is dragged to mouse, from the frame at the
    // start of the drag. A corner handle takes the mouse and its neighbours
    // slide along the sides meeting at the fixed opposite corner; with
    // keepProportions the mouse's y is first put on the start frame's
    // diagonal: opposite.y - trunc((opposite.x - mouse.x) * k), k the
    // diagonal's slope. A middle handle moves its side to the mouse's y
    // (handles 2, 7) or x (4, 5); proportions play no part. The centre is
    // ((P1 + P8) div 2).
    static SelectionFrame resized(const SelectionFrame& start, int handle, QPoint mouse,
                                  bool keepProportions);
    // The start frame's corners P1, P3, P6, P8 turned by theta (radians,
    // clockwise on screen) about its centre, each rounded to the nearest
    // pixel; the midpoints recomputed; the centre unchanged.
    static SelectionFrame rotated(const SelectionFrame& start, double theta);
    // The size a resize asks for, (P3.x - P1.x) x (P6.y - P1.y) placed at P1,
    // when both sides exceed kMinResizedSide; else nothing (the image stays).
    static std::optional<QRect> resizeTarget(const SelectionFrame& frame);
    // The angle as the status bar shows it: whole degrees, halves to even.
    static int shownDegrees(double theta);

    // A release strictly closer than kReleaseSlack to the press on both axes.
    static bool releasedInPlace(QPoint down, QPoint up);

    // --- Screen and image ---------------------------------------------------

    // trunc(H v / canvasHeight): a canvas coordinate (or a distance) in image
    // pixels; 0 for an empty canvas.
    static int toImage(int v, int height, int canvasHeight);
    static QPoint toImage(QPoint p, int height, int canvasHeight);
    // trunc(v canvasHeight / H): an image coordinate on the canvas.
    static int toScreen(qint64 v, int height, int canvasHeight);
    // The screen pixels of one arrow press: step factor x multiplier.
    static int arrowStep(bool shift, bool ctrl) { return (shift ? 10 : 1) * (ctrl ? 5 : 1); }

    // --- Guides --------------------------------------------------------------

    // Position in image pixels of a guide released at area coordinate v
    // (the canvas starting at canvasOrigin on the same axis):
    // trunc(H (v - canvasOrigin) / canvasHeight).
    static int guidePosition(int v, int canvasOrigin, int height, int canvasHeight);
    // The first guide (in order) whose line lies within kGuideReach of the
    // area point, vertical guides compared by x and horizontal ones by y.
    static std::optional<int> pickGuide(const std::vector<ScreenGuide>& guides, QPoint areaPoint);

    // Magnetism at the release of a move. image is the selected image (X, Y,
    // w, h in image pixels), canvas the canvas in area coordinates, release
    // the release point in canvas coordinates. Horizontally: the image's left
    // edge on screen, trunc(X ch / H), is tested against every vertical guide
    // (within kMagnetReach of guide left - canvas left; the last such guide
    // wins); if none pulls, its centre trunc((w / 2 + X) ch / H); if still
    // none, its right edge trunc((w + X) ch / H). A pull moves the release by
    // the distance from that edge to the guide. Vertically the same with
    // horizontal guides. The result is the adjusted release point.
    static QPoint magnetised(QPoint release, const QRect& image, int height, const QRect& canvas,
                             const std::vector<ScreenGuide>& guides);
};

} // namespace qiro
