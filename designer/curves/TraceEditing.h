#pragma once
// The operations of the editing tools, on the traces of a drawing in drawing
// units. Each leaves every trace with one segment length per segment (new
// segments get a share of the length they came from, or 0, until the next
// measure) and the names renumbered where traces come or go. Indices out of
// range make an operation do nothing and return false.

#include "HitTest.h"
#include "TraceDrawing.h"

#include <QPointF>
#include <QString>
#include <vector>

namespace qiro::curves {

class TraceEditing {
public:
    // The Shift constraint of a new anchor or a dragged handle relative to
    // `from`: with h = |dx|, u = |dy|, g = max(h, u), the 45° diagonal when
    // g / 3 > |h - u| (|dy| = |dx| in the click's direction), else the
    // horizontal when h >= u, else the vertical.
    static QPointF constrain(const QPointF& from, const QPointF& to);

    // Creating: a new empty trace with the given format; its index.
    static int beginTrace(TraceDrawing& d, const TextFormat& format);
    // A corner anchor at p at the end of trace i.
    static bool appendAnchor(TraceDrawing& d, int i, const QPointF& p);
    // Closes trace i on its first anchor: a copy of the first triple is
    // appended. Needs two anchors at least.
    static bool close(TraceDrawing& d, int i);
    // Pulls the handles of anchor k: the outgoing handle to p, the incoming
    // one to its mirror image through the anchor.
    static bool pullHandles(TraceDrawing& d, int i, int k, const QPointF& p);

    // Inserts an anchor into segment s (0-based) of trace i at parameter t
    // by de Casteljau's construction: the curve keeps its shape.
    static bool insertPoint(TraceDrawing& d, int i, int s, float t);
    // The same at a curve hit (its 1-based segment and its own parameter).
    static bool insertPoint(TraceDrawing& d, const CurveHit& hit)
    {
        return insertPoint(d, hit.trace, hit.segment - 1, hit.t);
    }
    // Removes anchor k of trace i; a trace of one anchor goes entirely. The
    // shared end anchor of a closed trace goes alone: the trace stays closed
    // on its next anchor.
    static bool deletePoint(TraceDrawing& d, int i, int k);
    // Both handles of anchor k onto the anchor (and on the coinciding triple
    // of a closed trace).
    static bool initialisePoint(TraceDrawing& d, int i, int k);
    // Moves one handle (entry e, not an anchor) to p. Symmetric: the other
    // handle of the anchor goes on the line through the anchor and p, on the
    // other side, at `oppositeLength` from the anchor.
    static bool moveHandle(TraceDrawing& d, int i, int e, const QPointF& p);
    static bool moveHandleSymmetric(TraceDrawing& d, int i, int e, const QPointF& p,
                                    double oppositeLength);

    struct AnchorRef {
        int trace;
        int anchor;
        bool operator==(const AnchorRef&) const = default;
    };
    // Moves anchors with their handles, and whole traces, by delta.
    static void moveAnchors(TraceDrawing& d, const std::vector<AnchorRef>& anchors,
                            const QPointF& delta);
    static void moveTraces(TraceDrawing& d, const std::vector<int>& traces, const QPointF& delta);

    // Joins the open traces a and b by a new segment between the chosen ends
    // (aFirst / bFirst: the first anchor was chosen). a is reversed when its
    // first anchor was chosen, b when its last was; b's entries follow a's;
    // the result takes the lower index.
    static bool join(TraceDrawing& d, int a, bool aFirst, int b, bool bFirst);
    // The same orientation, but the two ends become one anchor at a's end,
    // with b's outgoing handle.
    static bool weld(TraceDrawing& d, int a, bool aFirst, int b, bool bFirst);

    struct WeldCount {
        int welds = 0;
        int closings = 0;
    };
    // Automatic welding: open traces whose ends lie within 2 drawing units
    // are welded, a trace whose ends meet is closed; passes repeat until
    // nothing is found or kMaxWelds welds were made. Run it on a copy to
    // count without changing anything.
    static constexpr int kMaxWelds = 5000;
    static WeldCount autoWeld(TraceDrawing& d, int limit = kMaxWelds);

    // Splits trace i at the interior anchor k: the anchor and its two
    // segments go; the trace keeps anchors 0..k-1, a new trace (appended, same
    // text and format) takes k+1..last; both open, lengths sliced.
    static bool split(TraceDrawing& d, int i, int k);
    // Cuts trace i at a new anchor inserted in segment s at t: the trace
    // keeps anchors up to the new one, a new trace (appended) runs from it.
    static bool cut(TraceDrawing& d, int i, int s, float t);

    // Moves every trace so that the centre of the anchors' extent lies at
    // centre; the offset applied (0 without any anchor).
    static QPointF centre(TraceDrawing& d, const QPointF& centre);
    static bool reverse(TraceDrawing& d, int i);
    // Appends the traces of another drawing (a shape, an added file).
    static int appendTraces(TraceDrawing& d, const TraceDrawing& from);
    // Every trace takes the format.
    static void applyFormatToAll(TraceDrawing& d, const TextFormat& format);
    // Removes the traces (any order, duplicates allowed).
    static void removeTraces(TraceDrawing& d, std::vector<int> traces);
};

} // namespace qiro::curves
