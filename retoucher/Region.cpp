#include "Region.h"

#include "VectorLoops.h"

#include "Bitmap.h"
#include "RowBands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace keldoran {

namespace {

// Per-channel ranges [lo, hi] of the clicked colour, in the bitmap's byte
// order (blue, green, red).
struct Ranges {
    uchar lo[3];
    uchar hi[3];
};

// What the growth knows of each pixel: out of the ranges, within them and
// not yet taken, or taken into the region.
enum State : std::uint8_t { Outside = 0, Fits = 1, Taken = 2 };

// The n pixels of a row p: Fits where all three channels lie within the
// ranges, Outside elsewhere.
KELDORAN_VECTOR_CLONES void fitRow(const uchar* p, std::uint8_t* state, int n, Ranges r)
{
    for (int x = 0; x < n; ++x) {
        const uchar* q = p + 3 * x;
        state[x] = std::uint8_t((q[0] >= r.lo[0]) & (q[0] <= r.hi[0]) & (q[1] >= r.lo[1]) &
                                (q[1] <= r.hi[1]) & (q[2] >= r.lo[2]) & (q[2] <= r.hi[2]));
    }
}

// The mask's row of n pixels: white where the state is `selected`, black
// elsewhere.
KELDORAN_VECTOR_CLONES void maskRow(const std::uint8_t* state, uchar* out, int n,
                                    std::uint8_t selected)
{
    for (int x = 0; x < n; ++x) {
        const uchar v = state[x] == selected ? 255 : 0;
        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
    }
}

// Paints the n pixels of a row p that both mask rows select (white) with
// colour (three bytes, blue first); gives how many.
KELDORAN_VECTOR_CLONES int paintRow(uchar* p, const uchar* region, const uchar* selection, int n,
                                    const uchar* colour)
{
    const uchar b = colour[0], g = colour[1], r = colour[2];
    int painted = 0;
    for (int x = 0; x < n; ++x) {
        const int i = 3 * x;
        const bool paint = (region[i] & region[i + 1] & region[i + 2] & selection[i] &
                            selection[i + 1] & selection[i + 2]) == 255;
        painted += paint;
        const uchar keep = paint ? 0 : 255;
        p[i] = uchar((p[i] & keep) | (b & ~keep));
        p[i + 1] = uchar((p[i + 1] & keep) | (g & ~keep));
        p[i + 2] = uchar((p[i + 2] & keep) | (r & ~keep));
    }
    return painted;
}

// Grows the region from `at` through 4-connected neighbours, one horizontal
// run at a time, over the states of a picture of w x h. The pending runs
// live on the heap and are bounded by the pixel count (each pixel is taken
// before its run is pushed), so a large region never overflows the call
// stack.
void grow(std::vector<std::uint8_t>& state, int w, int h, QPoint at)
{
    auto fits = [&](int x, int y) { return state[size_t(y) * size_t(w) + size_t(x)] == Fits; };
    std::vector<QPoint> pending;
    pending.push_back(at);
    while (!pending.empty()) {
        const QPoint seed = pending.back();
        pending.pop_back();
        const int y = seed.y();
        if (!fits(seed.x(), y)) continue;
        int x0 = seed.x(), x1 = seed.x();
        while (x0 > 0 && fits(x0 - 1, y))
            --x0;
        while (x1 < w - 1 && fits(x1 + 1, y))
            ++x1;
        std::fill(state.begin() + qsizetype(y) * w + x0, state.begin() + qsizetype(y) * w + x1 + 1,
                  Taken);
        // One seed for each stretch of fitting pixels above and below the run.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::uint8_t* row = state.data() + size_t(ny) * size_t(w);
            bool open = false;
            for (int x = x0; x <= x1; ++x) {
                const bool f = row[x] == Fits;
                if (f && !open) pending.emplace_back(x, ny);
                open = f;
            }
        }
    }
}

} // namespace

SelectionMask regionOf(const QImage& picture, QPoint at, int tolerance, bool whole)
{
    if (picture.isNull()) return {};
    const QImage bits = picture.format() == QImage::Format_BGR888 ? picture : qiro::to24(picture);
    SelectionMask region(bits.width(), bits.height());
    if (region.isNull() || !bits.rect().contains(at)) return region;

    const int t = std::clamp(tolerance, 0, kMaxTolerance);
    const uchar* clicked = bits.constScanLine(at.y()) + 3 * at.x();
    Ranges ranges{};
    for (int c = 0; c < 3; ++c) {
        ranges.lo[c] = uchar(std::max(0, clicked[c] - t));
        ranges.hi[c] = uchar(std::min(255, clicked[c] + t));
    }

    const qiro::ConstRows rows(bits);
    const qiro::RowTable out(region.image());
    const int w = bits.width(), h = bits.height();
    std::vector<std::uint8_t> state(size_t(w) * size_t(h));
    auto stateRow = [&](int y) { return state.data() + size_t(y) * size_t(w); };
    qiro::forEachRow(h, qint64(w) * h, [&](int y) { fitRow(rows[y], stateRow(y), w, ranges); });
    if (!whole) grow(state, w, h, at);
    const std::uint8_t selected = whole ? Fits : Taken;
    qiro::forEachRow(h, qint64(w) * h, [&](int y) { maskRow(stateRow(y), out[y], w, selected); });
    return region;
}

qint64 fillRegion(QImage& picture, const SelectionMask& region, QRgb colour,
                  const SelectionMask& selection)
{
    if (picture.isNull() || region.isNull() || picture.format() != QImage::Format_BGR888 ||
        picture.size() != region.size())
        return 0;
    if (!selection.isNull() && selection.size() != picture.size()) return 0;
    const bool restricted = !selection.isNull() && selection.hasSelection();
    const uchar paint[3] = {uchar(qBlue(colour)), uchar(qGreen(colour)), uchar(qRed(colour))};
    qiro::RowTable rows(picture);
    const qiro::ConstRows inRegion(region.image());
    const qiro::ConstRows inSelection(restricted ? selection.image() : region.image());
    qint64 painted = 0;
    for (int y = 0; y < picture.height(); ++y)
        painted += paintRow(rows[y], inRegion[y], inSelection[y], picture.width(), paint);
    return painted;
}

} // namespace keldoran
