#include "Region.h"

#include "Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace keldoran {

namespace {

// Per-channel ranges [lo, hi] of the clicked colour, in the bitmap's byte
// order (blue, green, red).
struct Ranges {
    int lo[3];
    int hi[3];

    bool holds(const uchar* p) const
    {
        return p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] &&
               p[2] <= hi[2];
    }
};

// Grows the region from `at` through 4-connected neighbours, one horizontal
// run at a time. The pending runs live on the heap and are bounded by the
// pixel count (each pixel is marked before its run is pushed), so a large
// region never overflows the call stack.
void grow(const qiro::ConstRows& rows, const Ranges& ranges, QPoint at,
          std::vector<std::uint8_t>& in)
{
    const int w = rows.width(), h = rows.height();
    auto inRange = [&](int x, int y) {
        return !in[size_t(y) * size_t(w) + size_t(x)] && ranges.holds(rows[y] + 3 * x);
    };
    std::vector<QPoint> pending;
    pending.push_back(at);
    while (!pending.empty()) {
        const QPoint seed = pending.back();
        pending.pop_back();
        const int y = seed.y();
        if (!inRange(seed.x(), y)) continue;
        int x0 = seed.x(), x1 = seed.x();
        while (x0 > 0 && inRange(x0 - 1, y))
            --x0;
        while (x1 < w - 1 && inRange(x1 + 1, y))
            ++x1;
        std::fill(in.begin() + qsizetype(y) * w + x0, in.begin() + qsizetype(y) * w + x1 + 1, 1);
        // One seed for each stretch of in-range pixels above and below the run.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool open = false;
            for (int x = x0; x <= x1; ++x) {
                const bool fits = inRange(x, ny);
                if (fits && !open) pending.emplace_back(x, ny);
                open = fits;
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
        ranges.lo[c] = std::max(0, clicked[c] - t);
        ranges.hi[c] = std::min(255, clicked[c] + t);
    }

    const qiro::ConstRows rows(bits);
    const int w = bits.width(), h = bits.height();
    if (whole) {
        qiro::TRGB out(region.image());
        for (int y = 0; y < h; ++y) {
            const uchar* p = rows[y];
            uchar* q = out[y];
            for (int x = 0; x < w; ++x, p += 3, q += 3)
                if (ranges.holds(p)) q[0] = q[1] = q[2] = 255;
        }
        return region;
    }

    std::vector<std::uint8_t> in(size_t(w) * size_t(h), 0);
    grow(rows, ranges, at, in);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = in.data() + size_t(y) * size_t(w);
        uchar* out = region.image().scanLine(y);
        for (int x = 0; x < w; ++x, out += 3)
            if (row[x]) out[0] = out[1] = out[2] = 255;
    }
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
    const uchar b = uchar(qBlue(colour)), g = uchar(qGreen(colour)), r = uchar(qRed(colour));
    qint64 painted = 0;
    qiro::TRGB rows(picture);
    const qiro::ConstRows inRegion(region.image());
    const qiro::ConstRows inSelection(restricted ? selection.image() : region.image());
    for (int y = 0; y < picture.height(); ++y) {
        uchar* p = rows[y];
        const uchar* r0 = inRegion[y];
        const uchar* s0 = inSelection[y];
        for (int x = 0; x < picture.width(); ++x, p += 3, r0 += 3, s0 += 3) {
            if (r0[0] != 255 || r0[1] != 255 || r0[2] != 255) continue;
            if (s0[0] != 255 || s0[1] != 255 || s0[2] != 255) continue;
            p[0] = b;
            p[1] = g;
            p[2] = r;
            ++painted;
        }
    }
    return painted;
}

} // namespace keldoran
