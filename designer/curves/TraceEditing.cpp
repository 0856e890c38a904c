/*
 * Carries out the editing tools by rewriting each trace's point triples and segment lengths
 * directly. Operations given indices check them first, and most that touch lengths call fitLengths
 * both before, so segmentLengths holds one entry per segment, and after. On closed traces,
 * syncClosed copies an edited first or last triple onto its twin. join and weld go through combine
 * and orient, split and cut through piece, autoWeld through inSquare and weld; operations that add
 * or remove traces end with renumber.
 */
#include "TraceEditing.h"

#include "Arith.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qiro::curves {

namespace {

bool validTrace(const TraceDrawing& d, int i)
{
    return i >= 0 && i < int(d.traces.size());
}

bool validAnchor(const Trace& t, int k)
{
    return k >= 0 && k < t.anchorCount();
}

QPointF lerp(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

// A closed trace keeps its last triple on its first: after a change of
// triple k (first or last), the other one follows.
void syncClosed(Trace& t, int k)
{
    // Open traces and those of one anchor have no second copy to keep; a change to an interior
    // triple (from < 0) needs none either.
    if (!t.isClosed() || t.anchorCount() < 2) return;
    const int last = t.anchorCount() - 1;
    const int from = k == 0 ? 0 : (k == last ? last : -1);
    if (from < 0) return;
    const int to = from == 0 ? last : 0;
    for (int j = 0; j < 3; ++j)
        t.points[size_t(3 * to + j)] = t.points[size_t(3 * from + j)];
}

// Lengths of the segments of `t` (already fitted) for anchors [from, to].
std::vector<int> lengthsBetween(const Trace& t, int from, int to)
{
    std::vector<int> out;
    for (int s = from; s < to; ++s)
        out.push_back(size_t(s) < t.segmentLengths.size() ? t.segmentLengths[size_t(s)] : 0);
    return out;
}

Trace piece(const Trace& t, int from, int to)
{
    Trace p;
    p.text = t.text;
    p.format = t.format;
    // Entries 3*from to 3*(to+1) cover anchors from..to with their handles; the piece is open and
    // unnamed, with the to - from lengths of the segments between those anchors.
    p.points.assign(t.points.begin() + 3 * from, t.points.begin() + 3 * (to + 1));
    p.segmentLengths = lengthsBetween(t, from, to);
    p.fitLengths();
    return p;
}

// The square of half-side 2 drawing units around an end (its centre taken
// to the nearest integer).
QPointF squareCentre(const QPointF& end)
{
    return {double(roundHalfEven(end.x())), double(roundHalfEven(end.y()))};
}

bool inSquare(const QPointF& p, const QPointF& centre)
{
    // Per-axis test, edges included: around a centre (10, 6), an end at (12, 4) is inside and one
    // at (12.1, 6) is not.
    return std::abs(p.x() - centre.x()) <= 2 && std::abs(p.y() - centre.y()) <= 2;
}

// Orients a and b for a join or a weld: a ends at the chosen end, b starts
// at its chosen end.
void orient(Trace& a, bool aFirst, Trace& b, bool bFirst)
{
    // Afterwards a's chosen end is its last anchor and b's chosen end its first, so b's entries
    // can simply follow a's.
    if (aFirst) a.reverse();
    if (!bFirst) b.reverse();
}

} // namespace

QPointF TraceEditing::constrain(const QPointF& from, const QPointF& to)
{
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double h = std::abs(dx), u = std::abs(dy), g = std::max(h, u);
    // From (0, 0) to (10, 8): g / 3 = 3.33 > |10 - 8| = 2, so the diagonal point (10, 10); to (10,
    // 5) instead, 3.33 <= 5 and the horizontal (10, 0).
    if (g / 3 > std::abs(h - u)) return {to.x(), from.y() + (dy < 0 ? -h : h)};
    if (h >= u) return {to.x(), from.y()};
    return {from.x(), to.y()};
}

int TraceEditing::beginTrace(TraceDrawing& d, const TextFormat& format)
{
    Trace t;
    t.format = format;
    d.traces.push_back(t);
    // The new trace gets its name here from its position.
    d.renumber();
    return int(d.traces.size()) - 1;
}

bool TraceEditing::appendAnchor(TraceDrawing& d, int i, const QPointF& p)
{
    // A closed trace takes no more anchors: its last triple must stay on its first.
    if (!validTrace(d, i) || d.traces[size_t(i)].isClosed()) return false;
    d.traces[size_t(i)].appendCorner(p);
    return true;
}

bool TraceEditing::close(TraceDrawing& d, int i)
{
    if (!validTrace(d, i)) return false;
    Trace& t = d.traces[size_t(i)];
    if (t.isClosed() || t.anchorCount() < 2) return false;
    // The extra triple adds a segment back to the first anchor, which fitLengths gives the length
    // 0.
    t.points.insert(t.points.end(), {t.points[0], t.points[1], t.points[2]});
    t.closed = 1;
    t.fitLengths();
    return true;
}

bool TraceEditing::pullHandles(TraceDrawing& d, int i, int k, const QPointF& p)
{
    if (!validTrace(d, i) || !validAnchor(d.traces[size_t(i)], k)) return false;
    Trace& t = d.traces[size_t(i)];
    const QPointF a = t.anchor(k);
    t.points[size_t(3 * k + 2)] = p;
    // Anchor (5, 5) with p at (8, 5) puts the incoming handle at (2, 5).
    t.points[size_t(3 * k)] = 2 * a - p;
    syncClosed(t, k);
    return true;
}

bool TraceEditing::insertPoint(TraceDrawing& d, int i, int s, float t)
{
    if (!validTrace(d, i)) return false;
    Trace& tr = d.traces[size_t(i)];
    if (s < 0 || s >= tr.segmentCount() || !(t > 0 && t < 1)) return false;
    // Makes segmentLengths[s] exist before it is shared out below.
    tr.fitLengths();
    const size_t b = size_t(3 * s + 1);
    const QPointF p0 = tr.points[b], p1 = tr.points[b + 1], p2 = tr.points[b + 2],
                  p3 = tr.points[b + 3];
    const QPointF p01 = lerp(p0, p1, t), p12 = lerp(p1, p2, t), p23 = lerp(p2, p3, t);
    const QPointF p012 = lerp(p01, p12, t), p123 = lerp(p12, p23, t);
    const QPointF sp = lerp(p012, p123, t);
    // The segment's own handles shrink to the outer de Casteljau points, and the new triple
    // (incoming p012, anchor sp, outgoing p123) goes between them, before entry b + 2.
    tr.points[b + 1] = p01;
    tr.points[b + 2] = p23;
    tr.points.insert(tr.points.begin() + qsizetype(b + 2), {p012, sp, p123});
    const int whole = tr.segmentLengths[size_t(s)];
    // The old length is shared in proportion to t, rounded half to even: 10 at t = 0.25 gives 2
    // and 8.
    const int first = int(roundHalfEven(whole * double(t)));
    tr.segmentLengths[size_t(s)] = first;
    tr.segmentLengths.insert(tr.segmentLengths.begin() + s + 1, whole - first);
    tr.fitLengths();
    return true;
}

bool TraceEditing::deletePoint(TraceDrawing& d, int i, int k)
{
    if (!validTrace(d, i) || !validAnchor(d.traces[size_t(i)], k)) return false;
    Trace& t = d.traces[size_t(i)];
    // The last anchor takes the whole trace with it, and the indices of later traces drop by one.
    if (t.anchorCount() == 1) {
        d.traces.erase(d.traces.begin() + i);
        d.renumber();
        return true;
    }
    t.fitLengths();
    const int last = t.anchorCount() - 1;
    // On a closed trace, anchor 0 and the last anchor are the same point stored twice.
    const bool closedEnd = t.isClosed() && (k == 0 || k == last);
    // The segment lengths: the two segments around the anchor become one.
    auto& len = t.segmentLengths;
    if (closedEnd) {
        // The shared anchor goes alone: drop both copies, then close again
        // on the next anchor (its triple copied at the end).
        t.points.erase(t.points.end() - 3, t.points.end());
        t.points.erase(t.points.begin(), t.points.begin() + 3);
        // The two segments touching the shared anchor are the first and the last.
        if (!len.empty()) len.erase(len.end() - 1);
        if (!len.empty()) len.erase(len.begin());
        // Closing again appends the new first triple and a 0 length for the new closing segment;
        // fewer than two anchors leave the trace open.
        if (t.anchorCount() >= 2) {
            t.points.insert(t.points.end(), {t.points[0], t.points[1], t.points[2]});
            len.push_back(0);
        } else {
            t.closed = 0;
        }
    } else {
        t.points.erase(t.points.begin() + 3 * k, t.points.begin() + 3 * k + 3);
        if (k == 0)
            len.erase(len.begin());
        else if (k == last)
            len.erase(len.end() - 1);
        else {
            // Lengths [4, 6, 5] without anchor 1 become [10, 5]; an end anchor takes only its one
            // segment.
            len[size_t(k - 1)] += len[size_t(k)];
            len.erase(len.begin() + k);
        }
    }
    t.fitLengths();
    return true;
}

bool TraceEditing::initialisePoint(TraceDrawing& d, int i, int k)
{
    if (!validTrace(d, i) || !validAnchor(d.traces[size_t(i)], k)) return false;
    Trace& t = d.traces[size_t(i)];
    const QPointF a = t.anchor(k);
    t.points[size_t(3 * k)] = a;
    t.points[size_t(3 * k + 2)] = a;
    syncClosed(t, k);
    return true;
}

bool TraceEditing::moveHandle(TraceDrawing& d, int i, int e, const QPointF& p)
{
    if (!validTrace(d, i)) return false;
    Trace& t = d.traces[size_t(i)];
    // Entries with e % 3 == 1 are anchors and are refused; e / 3 is the anchor owning the handle.
    if (e < 0 || e >= t.pointCount() || e % 3 == 1) return false;
    t.points[size_t(e)] = p;
    syncClosed(t, e / 3);
    return true;
}

bool TraceEditing::moveHandleSymmetric(TraceDrawing& d, int i, int e, const QPointF& p,
                                       double oppositeLength)
{
    if (!moveHandle(d, i, e, p)) return false;
    Trace& t = d.traces[size_t(i)];
    const int k = e / 3;
    const QPointF a = t.anchor(k);
    // Incoming entry 3k pairs with outgoing 3k + 2, and the other way round.
    const int other = e % 3 == 0 ? e + 2 : e - 2;
    const QPointF v = p - a;
    const double n = std::hypot(v.x(), v.y());
    // A handle dragged onto its anchor gives no direction: the other goes
    // vertically.
    const QPointF dir = n > 0 ? v / n : QPointF(0, -1);
    // Anchor (0, 0), p at (3, 4) and length 10: dir = (0.6, 0.8), so the other handle lands at
    // (-6, -8); with p on the anchor it goes to (a.x, a.y + oppositeLength).
    t.points[size_t(other)] = a - dir * oppositeLength;
    syncClosed(t, k);
    return true;
}

void TraceEditing::moveAnchors(TraceDrawing& d, const std::vector<AnchorRef>& anchors,
                               const QPointF& delta)
{
    std::set<std::pair<int, int>> done;
    for (const AnchorRef& r : anchors) {
        if (!validTrace(d, r.trace) || !validAnchor(d.traces[size_t(r.trace)], r.anchor)) continue;
        Trace& t = d.traces[size_t(r.trace)];
        int k = r.anchor;
        // The two copies of a closed trace's shared anchor move once.
        if (t.isClosed() && k == t.anchorCount() - 1) k = 0;
        // A reference given twice moves its anchor only once.
        if (!done.insert({r.trace, k}).second) continue;
        for (int j = 0; j < 3; ++j)
            t.points[size_t(3 * k + j)] += delta;
        syncClosed(t, k);
    }
}

void TraceEditing::moveTraces(TraceDrawing& d, const std::vector<int>& traces, const QPointF& delta)
{
    std::set<int> done;
    for (int i : traces)
        if (validTrace(d, i) && done.insert(i).second) d.traces[size_t(i)].translate(delta);
}

namespace {

// Joins (a new segment between the ends) or welds (the two ends become one
// anchor at a's end, with b's outgoing handle) the open traces a and b,
// oriented so that a ends and b starts at the chosen ends; the result takes
// the lower index.
bool combine(TraceDrawing& d, int a, bool aFirst, int b, bool bFirst, bool weld)
{
    if (!validTrace(d, a) || !validTrace(d, b) || a == b) return false;
    // Worked on copies, and written back only after every check has passed.
    Trace ta = d.traces[size_t(a)], tb = d.traces[size_t(b)];
    if (ta.isClosed() || tb.isClosed() || ta.anchorCount() < 1 || tb.anchorCount() < 1)
        return false;
    // Fitted first so that the appended lengths line up with the segments they belong to.
    ta.fitLengths();
    tb.fitLengths();
    orient(ta, aFirst, tb, bFirst);
    if (weld) {
        // Welding: a's last outgoing handle takes b's outgoing one and b's first triple is
        // dropped, so A + B - 1 anchors keep (A - 1) + (B - 1) segments.
        ta.points.back() = tb.points[2];
        ta.points.insert(ta.points.end(), tb.points.begin() + 3, tb.points.end());
    } else {
        ta.points.insert(ta.points.end(), tb.points.begin(), tb.points.end());
        // The new segment between them is measured later.
        ta.segmentLengths.push_back(0);
    }
    ta.segmentLengths.insert(ta.segmentLengths.end(), tb.segmentLengths.begin(),
                             tb.segmentLengths.end());
    ta.fitLengths();
    // Erasing the higher index shifts every later trace down by one.
    const int keep = std::min(a, b), drop = std::max(a, b);
    d.traces[size_t(keep)] = std::move(ta);
    d.traces.erase(d.traces.begin() + drop);
    d.renumber();
    return true;
}

} // namespace

bool TraceEditing::join(TraceDrawing& d, int a, bool aFirst, int b, bool bFirst)
{
    return combine(d, a, aFirst, b, bFirst, false);
}

bool TraceEditing::weld(TraceDrawing& d, int a, bool aFirst, int b, bool bFirst)
{
    return combine(d, a, aFirst, b, bFirst, true);
}

TraceEditing::WeldCount TraceEditing::autoWeld(TraceDrawing& d, int limit)
{
    WeldCount count;
    bool changed = true;
    // Only welds count toward the limit; each closing closes one trace, which later passes skip.
    while (changed && count.welds < limit) {
        changed = false;
        // Each pass restarts from the first trace after one change, since a weld erases a trace
        // and shifts indices.
        for (int i = 0; i < int(d.traces.size()) && !changed; ++i) {
            Trace& t = d.traces[size_t(i)];
            if (t.isClosed() || t.anchorCount() < 1) continue;
            const int last = t.anchorCount() - 1;
            // Its own ends meet: the trace is closed on its first anchor.
            if (last >= 1 && inSquare(t.anchor(last), squareCentre(t.anchor(0)))) {
                const size_t n = t.points.size();
                // The last anchor moves onto the first and both triples become (last incoming,
                // first anchor, first outgoing); no segment is added.
                t.points[0] = t.points[n - 3];
                t.points[n - 2] = t.points[1];
                t.points[n - 1] = t.points[2];
                t.closed = 1;
                ++count.closings;
                changed = true;
                break;
            }
            for (const bool fromFirst : {true, false}) {
                const QPointF end = squareCentre(fromFirst ? t.anchor(0) : t.anchor(last));
                // Only later traces are searched, so the welded result keeps index i and j is
                // erased.
                for (int j = i + 1; j < int(d.traces.size()); ++j) {
                    const Trace& o = d.traces[size_t(j)];
                    if (o.isClosed() || o.anchorCount() < 1) continue;
                    for (const bool otherFirst : {true, false}) {
                        const QPointF p = otherFirst ? o.anchor(0) : o.anchor(o.anchorCount() - 1);
                        if (!inSquare(p, end)) continue;
                        weld(d, i, fromFirst, j, otherFirst);
                        ++count.welds;
                        changed = true;
                        break;
                    }
                    if (changed) break;
                }
                if (changed) break;
            }
        }
    }
    return count;
}

bool TraceEditing::split(TraceDrawing& d, int i, int k)
{
    if (!validTrace(d, i)) return false;
    Trace& t = d.traces[size_t(i)];
    // With anchors 0..4 and k = 2, the trace keeps 0..1 and segment 0, the new trace 3..4 and
    // segment 3; segments 1 and 2 go.
    if (k < 1 || k > t.anchorCount() - 2) return false;
    t.fitLengths();
    Trace second = piece(t, k + 1, t.anchorCount() - 1);
    Trace first = piece(t, 0, k - 1);
    first.name = t.name;
    t = std::move(first);
    d.traces.push_back(std::move(second));
    d.renumber();
    return true;
}

bool TraceEditing::cut(TraceDrawing& d, int i, int s, float t)
{
    if (!insertPoint(d, i, s, t)) return false;
    Trace& tr = d.traces[size_t(i)];
    // The inserted anchor is s + 1; both pieces hold it, the first as its last anchor, the second
    // as its first.
    const int k = s + 1;
    Trace second = piece(tr, k, tr.anchorCount() - 1);
    Trace first = piece(tr, 0, k);
    tr = std::move(first);
    d.traces.push_back(std::move(second));
    d.renumber();
    return true;
}

QPointF TraceEditing::centre(TraceDrawing& d, const QPointF& centre)
{
    bool any = false;
    double l = 0, r = 0, t = 0, b = 0;
    for (const Trace& tr : d.traces)
        for (int k = 0; k < tr.anchorCount(); ++k) {
            const QPointF p = tr.anchor(k);
            // The first anchor seeds the extent; anchors are taken unrounded here.
            if (!any) {
                l = r = p.x();
                t = b = p.y();
                any = true;
            }
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
    if (!any) return {};
    // Anchors spanning x 0..10 and y 0..4 with centre (50, 50) give the offset (45, 48).
    const QPointF offset = centre - QPointF((l + r) / 2, (t + b) / 2);
    for (Trace& tr : d.traces)
        tr.translate(offset);
    return offset;
}

bool TraceEditing::reverse(TraceDrawing& d, int i)
{
    if (!validTrace(d, i)) return false;
    d.traces[size_t(i)].reverse();
    return true;
}

int TraceEditing::appendTraces(TraceDrawing& d, const TraceDrawing& from)
{
    d.traces.insert(d.traces.end(), from.traces.begin(), from.traces.end());
    d.renumber();
    // The count of traces appended; they take the indices after the existing ones.
    return int(from.traces.size());
}

void TraceEditing::applyFormatToAll(TraceDrawing& d, const TextFormat& format)
{
    for (Trace& t : d.traces)
        t.format = format;
}

void TraceEditing::removeTraces(TraceDrawing& d, std::vector<int> traces)
{
    std::sort(traces.begin(), traces.end());
    traces.erase(std::unique(traces.begin(), traces.end()), traces.end());
    // Erasing from the highest index keeps the pending lower indices valid: [3, 1, 3] becomes [1,
    // 3] and erases 3, then 1.
    for (auto it = traces.rbegin(); it != traces.rend(); ++it)
        if (validTrace(d, *it)) d.traces.erase(d.traces.begin() + *it);
    d.renumber();
}

} // namespace qiro::curves
