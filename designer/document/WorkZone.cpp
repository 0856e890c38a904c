/*
 * Crops or extends an armes drawing's canvas on its four sides. minimum and maximum give each edge
 * its range. acceptable adds the limits on the new size, and setValue only commits values that
 * pass it. apply checks the values again. Inside one DrawingChange it resizes the canvas,
 * re-places the filter results and image 0 with its files, and shifts every other image. After
 * that it re-places the preview and the buffers that sit outside the history. Both placed
 * overloads copy only the overlap that spanOf computes, so an offset that leaves nothing in view
 * simply copies nothing.
 */
#include "layers/WorkZone.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "compositing/ImageTransforms.h"
#include "document/DrawingChange.h"

#include <algorithm>
#include <cstring>

namespace qiro {

namespace {

// The caption of "Recadrage des Armes" names the step.
constexpr int kStepWorkZone = 41;

// Rows [from, from + count) of the source that land inside 0..limit-1 when
// moved by offset.
struct Span {
    int source = 0;
    int target = 0;
    int count = 0;
};

// Works on one axis: a negative offset skips source rows and a positive one skips target rows. For
// a source of 100, a target of 80 and offset -30 this gives source 30, target 0, count min(70, 80)
// = 70. With offset 10 it gives source 0, target 10, count min(100, 70) = 70.
Span spanOf(int sourceLength, int targetLength, int offset)
{
    Span s;
    s.source = std::max(0, -offset);
    s.target = std::max(0, offset);
    s.count = std::min(sourceLength - s.source, targetLength - s.target);
    // An offset past either end gives a negative count, which is made 0 so callers copy nothing.
    if (s.count < 0) s.count = 0;
    return s;
}

} // namespace

// Top and right can go down to minus the canvas side, so they can cut at most the whole side;
// bottom and left can grow by up to kMaxGrowth.
int WorkZone::minimum(Edge edge, QSize canvas)
{
    switch (edge) {
    case Edge::Top:
        return -canvas.height();
    case Edge::Right:
        return -canvas.width();
    default:
        return -kMaxGrowth;
    }
}

// Mirrors minimum: bottom and left can cut at most the whole side, while top and right can grow by
// up to kMaxGrowth.
int WorkZone::maximum(Edge edge, QSize canvas)
{
    switch (edge) {
    case Edge::Bottom:
        return canvas.height();
    case Edge::Left:
        return canvas.width();
    default:
        return kMaxGrowth;
    }
}

QSize WorkZone::newSize(QSize canvas, const WorkZoneValues& v)
{
    // Example: a 300 x 200 canvas with top 10, bottom -10, left -5 and right 5 becomes 310 x 220.
    return {canvas.width() + v.right - v.left, canvas.height() + v.top - v.bottom};
}

bool WorkZone::acceptable(QSize canvas, const WorkZoneValues& v)
{
    const auto within = [&](Edge e, int value) {
        return value >= minimum(e, canvas) && value <= maximum(e, canvas);
    };
    if (!within(Edge::Top, v.top) || !within(Edge::Bottom, v.bottom) ||
        !within(Edge::Left, v.left) || !within(Edge::Right, v.right))
        return false;
    // Every value can be in range while the sum still empties a side or pushes it past kMaxSide,
    // so the size is checked on its own.
    const QSize s = newSize(canvas, v);
    return s.width() >= 1 && s.height() >= 1 && s.width() <= kMaxSide && s.height() <= kMaxSide;
}

bool WorkZone::setValue(QSize canvas, WorkZoneValues& v, Edge edge, int value)
{
    // Works on a copy so that a refused value leaves v untouched.
    WorkZoneValues next = v;
    switch (edge) {
    case Edge::Top:
        next.top = value;
        break;
    case Edge::Bottom:
        next.bottom = value;
        break;
    case Edge::Left:
        next.left = value;
        break;
    case Edge::Right:
        next.right = value;
        break;
    }
    if (!acceptable(canvas, next)) return false;
    v = next;
    return true;
}

WorkZoneValues WorkZone::automatic(const QImage& preview, int margin)
{
    const QSize canvas = preview.size();
    const Margins m = ImageTransforms::measureMargins(preview, kWhite);
    const auto clampTo = [&](Edge e, int value) {
        return std::clamp(value, minimum(e, canvas), maximum(e, canvas));
    };
    WorkZoneValues v;
    // Example: a measured top margin of 40 with margin 10 gives top = -30, cutting 30 rows. A
    // bottom margin of 40 gives bottom = 30, which also cuts, so the height drops by 60.
    v.top = clampTo(Edge::Top, margin - m.top);
    v.bottom = clampTo(Edge::Bottom, m.bottom - margin);
    v.left = clampTo(Edge::Left, m.left - margin);
    v.right = clampTo(Edge::Right, margin - m.right);
    // Each value is clamped alone and the resulting size is not checked here; apply checks
    // acceptable again before changing anything.
    return v;
}

QImage WorkZone::placed(const QImage& src, QSize size, QPoint at)
{
    QImage out = newBitmap(size.width(), size.height());
    // A null result from newBitmap, or a null source, is returned as it is without copying.
    if (out.isNull() || src.isNull()) return out;
    // to24 gives the three bytes per pixel that the 3 * column arithmetic below relies on.
    const QImage in = to24(src);
    const Span rows = spanOf(in.height(), size.height(), at.y());
    const Span cols = spanOf(in.width(), size.width(), at.x());
    // The cols.count test skips the loop when no column overlaps; each row is one contiguous copy.
    for (int r = 0; r < rows.count && cols.count > 0; ++r)
        std::memcpy(out.scanLine(rows.target + r) + 3 * cols.target,
                    in.constScanLine(rows.source + r) + 3 * cols.source, size_t(3 * cols.count));
    return out;
}

OpacityMap WorkZone::placed(const OpacityMap& src, QSize size, QPoint at)
{
    // Starts as a map of zeros; only the overlap is copied, one byte per cell.
    OpacityMap out(size.height(), size.width(), 0);
    const Span rows = spanOf(src.height(), size.height(), at.y());
    const Span cols = spanOf(src.width(), size.width(), at.x());
    for (int r = 0; r < rows.count && cols.count > 0; ++r)
        std::memcpy(out.row(rows.target + r) + cols.target, src.row(rows.source + r) + cols.source,
                    size_t(cols.count));
    return out;
}

bool WorkZone::apply(Drawing& d, const WorkZoneValues& v)
{
    // A shield drawing or one without images is refused before any history step is opened.
    if (d.isShield() || d.images().empty()) return false;
    const QSize canvas(d.width(), d.height());
    if (!acceptable(canvas, v)) return false;
    const QSize size = newSize(canvas, v);
    const QPoint at = offset(v);

    // Everything changed through change-> belongs to this single history step.
    DrawingChange change(d, tag(kStepWorkZone));
    change->width = size.width();
    change->height = size.height();
    for (QImage& result : change->filterResults)
        result = placed(result, size, at);

    // Image 0 covers the new canvas; its files follow its bitmap.
    ImageLayer& zero = change->image(0);
    // The shape file is read before any write, because the same path is rewritten below at the new
    // size.
    const QImage shape = zero.svFile.isEmpty() ? QImage() : Pictures::load(zero.svFile);
    zero.colour = placed(zero.colour, size, at);
    zero.opacity = placed(zero.opacity, size, at);
    zero.x = 0;
    zero.y = 0;
    // Both files receive the re-placed colour bitmap, and each path is announced to the change
    // with aboutToWrite before it is overwritten.
    for (const QString& path : {zero.colourFile, zero.atFile})
        if (!path.isEmpty()) {
            change.aboutToWrite(path);
            Pictures::writeBmp(zero.colour, path);
        }
    if (!zero.svFile.isEmpty()) {
        change.aboutToWrite(zero.svFile);
        // When the shape could not be loaded, the colour bitmap is written in its place.
        Pictures::writeBmp(shape.isNull() ? zero.colour : placed(shape, size, at), zero.svFile);
    }

    // Keeps every other image where it was relative to the old content: left -5 and top 10, for
    // instance, move each one by (5, 10).
    for (int i = 1; i <= d.lastIndex(); ++i) {
        change->image(i).x += at.x();
        change->image(i).y += at.y();
    }

    // The pictures and buffers that are not part of the history.
    d.fullPreview = placed(d.fullPreview, size, at);
    d.work.pixels = placed(d.work.pixels, size, at);
    // The work map is not re-placed; it starts empty at the new size.
    d.work.map = OpacityMap(size.height(), size.width(), 0);
    const OpacityMap exportMap = placed(d.exportBuffer.map, size, at);
    d.exportBuffer.pixels = placed(d.exportBuffer.pixels, size, at);
    d.exportBuffer.map = OpacityMap(size.height(), size.width(), 0);
    // The re-placed export map is made binary: any non-zero cell becomes 100 and the rest, the new
    // border included, stay 0.
    for (int r = 0; r < size.height(); ++r) {
        const quint8* from = exportMap.row(r);
        quint8* to = d.exportBuffer.map.row(r);
        for (int c = 0; c < size.width(); ++c)
            to[c] = from[c] != 0 ? 100 : 0;
    }
    // The display bitmap is replaced by a fresh one of the new size; nothing is copied into it.
    d.display = newBitmap(size.width(), size.height());
    return true;
}

} // namespace qiro
