#include "compositing/ImageTransforms.h"

#include "Arith.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace qiro {

namespace {

inline bool isKey(const quint8* p, Rgb key)
{
    return p[2] == key.r && p[1] == key.g && p[0] == key.b;
}

inline bool isRed(const quint8* p)
{
    return p[2] == 255 && p[1] == 0 && p[0] == 0;
}

inline void setRed(quint8* p)
{
    p[0] = 0;
    p[1] = 0;
    p[2] = 255;
}

// Eight red-key pixels (24 bytes) as three machine words, to skip runs of
// key colour eight pixels at a time.
struct RedRun {
    std::uint64_t w[3];
    RedRun()
    {
        quint8 bytes[24];
        for (int k = 0; k < 24; ++k)
            bytes[k] = k % 3 == 2 ? 255 : 0;
        std::memcpy(w, bytes, sizeof w);
    }
    bool matches(const quint8* p) const
    {
        std::uint64_t v[3];
        std::memcpy(v, p, sizeof v);
        return ((v[0] ^ w[0]) | (v[1] ^ w[1]) | (v[2] ^ w[2])) == 0;
    }
};
const RedRun kRedRun;

// First column in [from, to) that is not the red key, or `to`.
int firstNonRed(const quint8* row, int from, int to)
{
    int j = from;
    while (j + 8 <= to && kRedRun.matches(row + 3 * j))
        j += 8;
    while (j < to && isRed(row + 3 * j))
        ++j;
    return j;
}

// Last column in [from, to) that is not the red key, or from - 1.
int lastNonRed(const quint8* row, int from, int to)
{
    int j = to;
    while (j - 8 >= from && kRedRun.matches(row + 3 * (j - 8)))
        j -= 8;
    while (j > from && isRed(row + 3 * (j - 1)))
        --j;
    return j - 1;
}

// Nearest integer with halves to even, as roundHalfEven() gives, without a
// library call per pixel: adding 1.5 * 2^52 leaves the rounded value (in the
// default rounding mode, ties to even) in the low bits of the mantissa. Valid
// for |v| < 2^31, far beyond any coordinate of a capped bitmap.
inline int roundToInt(double v)
{
    const double shifted = v + 6755399441055744.0;
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
}

// A w x h bitmap filled with one colour: the first row is written pixel by
// pixel, the others copied from it (QImage::fill goes through QColor
// conversions per pixel for this format). Null when not acceptable.
QImage filledBitmap(int w, int h, Rgb c)
{
    if (!sizeAcceptable(w, h)) return {};
    QImage img(w, h, QImage::Format_BGR888);
    if (img.isNull()) return {};
    quint8* first = img.scanLine(0);
    for (int j = 0; j < w; ++j) {
        first[3 * j] = c.b;
        first[3 * j + 1] = c.g;
        first[3 * j + 2] = c.r;
    }
    for (int i = 1; i < h; ++i)
        std::memcpy(img.scanLine(i), first, size_t(w) * 3);
    return img;
}

// The forward mapping of a rotation by theta of a w x h bitmap into the
// side x side square: for source pixel (i, j), with dx = j - w/2 and
// dy = h/2 - i, target column round(dx cos + dy sin + side/2) and row
// round(side/2 - (dy cos - dx sin)). The products are tabled per column and
// per row; each target is then two additions and a rounding.
struct RotationMapping {
    int side;
    double half;
    double halfH;
    double cosT;
    double sinT;
    std::vector<double> colCos;
    std::vector<double> colSin;
    double rowSin = 0;
    double rowCos = 0;

    RotationMapping(int w, int h, double theta)
        : side(ImageTransforms::rotatedSide(w, h)), half(side / 2.0), halfH(h / 2.0),
          cosT(std::cos(theta)), sinT(std::sin(theta)), colCos(static_cast<size_t>(w)),
          colSin(static_cast<size_t>(w))
    {
        const double halfW = w / 2.0;
        for (int j = 0; j < w; ++j) {
            const double dx = j - halfW;
            colCos[size_t(j)] = dx * cosT;
            colSin[size_t(j)] = dx * sinT;
        }
    }
    void forRow(int i)
    {
        const double dy = halfH - i;
        rowSin = dy * sinT;
        rowCos = dy * cosT;
    }
    void target(int j, int& col, int& row) const
    {
        col = roundToInt((colCos[size_t(j)] + rowSin) + half);
        row = roundToInt(half - (rowCos - colSin[size_t(j)]));
    }
};

// Source (row, column) of result pixel (i, j) for a turn of a w x h source.
struct TurnMap {
    Turn turn;
    int w;
    int h;
    void source(int i, int j, int& si, int& sj) const
    {
        switch (turn) {
        case Turn::Clockwise:
            si = h - 1 - j;
            sj = i;
            break;
        case Turn::CounterClockwise:
            si = j;
            sj = w - 1 - i;
            break;
        case Turn::UpsideDown:
            si = h - 1 - i;
            sj = j;
            break;
        case Turn::Mirror:
            si = i;
            sj = w - 1 - j;
            break;
        }
    }
};

// Carries pixels of N bytes from a w x h source to the turned result.
template <int N, class SrcRow, class DstRow>
void turnPixels(int w, int h, Turn turn, SrcRow srcRow, DstRow dstRow)
{
    const QSize out = ImageTransforms::turnedSize(QSize(w, h), turn);
    const TurnMap map{turn, w, h};
    for (int i = 0; i < out.height(); ++i) {
        quint8* d = dstRow(i);
        if (turn == Turn::UpsideDown) {
            std::memcpy(d, srcRow(h - 1 - i), size_t(w) * N);
            continue;
        }
        for (int j = 0; j < out.width(); ++j) {
            int si = 0;
            int sj = 0;
            map.source(i, j, si, sj);
            std::memcpy(d + size_t(j) * N, srcRow(si) + size_t(sj) * N, N);
        }
    }
}

} // namespace

// --- Measurement and opacity ---------------------------------------------

Margins ImageTransforms::measureMargins(const QImage& bmp, Rgb key)
{
    const int w = bmp.width();
    const int h = bmp.height();
    if (bmp.isNull() || w < 1 || h < 1) return {};
    const ConstRows rows(bmp);
    auto rowHasContent = [&](int i) {
        const quint8* p = rows[i];
        for (int j = 0; j < w; ++j, p += 3)
            if (!isKey(p, key)) return true;
        return false;
    };
    int first = 0;
    while (first < h && !rowHasContent(first))
        ++first;
    if (first == h) return {};
    int last = h - 1;
    while (!rowHasContent(last))
        --last;

    // The first and last content columns over the content rows; each row is
    // only scanned up to the extremes found so far.
    int minCol = w;
    int maxCol = -1;
    for (int i = first; i <= last; ++i) {
        const quint8* row = rows[i];
        for (int j = 0; j < minCol; ++j)
            if (!isKey(row + 3 * j, key)) {
                minCol = j;
                break;
            }
        for (int j = w - 1; j > maxCol; --j)
            if (!isKey(row + 3 * j, key)) {
                maxCol = j;
                break;
            }
    }
    Margins m{first, h - 1 - last, minCol, w - 1 - maxCol};
    m.top = std::max(0, m.top - 1);
    m.bottom = std::max(0, m.bottom - 1);
    m.left = std::max(0, m.left - 1);
    m.right = std::max(0, m.right - 1);
    return m;
}

OpacityMap ImageTransforms::opacityFromShape(const QImage& shape, const QString& origin)
{
    const int w = shape.width();
    const int h = shape.height();
    OpacityMap map(h, w, OpacityMap::kOpaque);
    if (shape.isNull()) return map;
    const QImage in = to24(shape);
    // "in": the red key, a pure red shade (g = b = 0, r > 5) or a red tinted
    // grey (g = b != 0, b != r, r > 5). Since r > 5, g = b = 0 already implies
    // b != r, so one test covers the three cases. Other origins: the key only.
    // Bitwise tests keep the loops free of branches.
    // Runs of red key at both ends of a row (the background of rotations)
    // are transparent under both rules and skipped eight pixels at a time.
    auto fill = [&](auto clear) {
        for (int i = 0; i < h; ++i) {
            const quint8* row = in.constScanLine(i);
            quint8* o = map.row(i);
            const int lo = firstNonRed(row, 0, w);
            const int hi = lo == w ? w - 1 : lastNonRed(row, lo, w);
            std::memset(o, 0, size_t(lo));
            std::memset(o + hi + 1, 0, size_t(w - 1 - hi));
            const quint8* p = row + 3 * lo;
            for (int j = lo; j <= hi; ++j, p += 3)
                o[j] = clear(p[2], p[1], p[0]) ? 0 : OpacityMap::kOpaque;
        }
    };
    if (origin == QLatin1String("in"))
        fill([](unsigned r, unsigned g, unsigned b) { return (r > 5) & (g == b) & (b != r); });
    else
        fill([](unsigned r, unsigned g, unsigned b) { return (r == 255) & (g == 0) & (b == 0); });
    return map;
}

// --- Rotation by any angle -------------------------------------------------

int ImageTransforms::rotatedSide(int w, int h)
{
    // w^2 + h^2 is exact in a double for capped sides; its square root is an
    // integer or irrational, so no exact half can arise.
    return int(roundHalfEven(std::sqrt(double(w) * w + double(h) * h)));
}

QImage ImageTransforms::rotateUncut(const QImage& src, double theta)
{
    if (src.isNull() || !std::isfinite(theta)) return {};
    const QImage in = to24(src);
    RotationMapping map(in.width(), in.height(), theta);
    QImage out = filledBitmap(map.side, map.side, kRedKey);
    if (out.isNull()) return {};
    RowTable dst(out);
    const auto side = unsigned(map.side);
    for (int i = 0; i < in.height(); ++i) {
        const quint8* p = in.constScanLine(i);
        map.forRow(i);
        for (int j = 0; j < in.width(); ++j, p += 3) {
            if (isRed(p)) continue;
            int col = 0;
            int row = 0;
            map.target(j, col, row);
            if (unsigned(col) >= side || unsigned(row) >= side) continue;
            quint8* q = dst[row] + 3 * col;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
    return out;
}

void ImageTransforms::fillHoles(QImage& bmp)
{
    if (bmp.isNull()) return;
    const int w = bmp.width();
    if (w < 3) return;
    for (int i = 0; i < bmp.height(); ++i) {
        quint8* row = bmp.scanLine(i);
        // Key state of the left, current and right pixels, rolled along the
        // row. A filled pixel is left "not key" for its right neighbour's
        // test, as the in-place rule reads it; it can only be filled when its
        // right neighbour is not key, which then cannot be filled itself.
        bool left = isRed(row);
        bool here = isRed(row + 3);
        for (int j = 1; j < w - 1; ++j) {
            quint8* p = row + 3 * j;
            const bool right = isRed(p + 3);
            if (here && !left && !right) {
                p[0] = quint8((int(p[-3]) + int(p[3])) / 2);
                p[1] = quint8((int(p[-2]) + int(p[4])) / 2);
                p[2] = quint8((int(p[-1]) + int(p[5])) / 2);
                here = isRed(p);
            }
            left = here;
            here = right;
        }
    }
}

QImage ImageTransforms::cutToContent(const QImage& bmp)
{
    return cropped(bmp, measureMargins(bmp, kRedKey));
}

void ImageTransforms::removeSpurs(QImage& bmp)
{
    if (bmp.isNull()) return;
    const int w = bmp.width();
    const int h = bmp.height();
    RowTable rows(bmp);
    for (int i = 1; i < h - 1; ++i) {
        const quint8* up = rows[i - 1];
        quint8* row = rows[i];
        const quint8* down = rows[i + 1];
        for (int j = 1; j < w - 1; ++j) {
            quint8* p = row + 3 * j;
            if (isRed(p)) continue;
            if ((isRed(p - 3) && isRed(p + 3)) || (isRed(up + 3 * j) && isRed(down + 3 * j)))
                setRed(p);
        }
    }
}

QImage ImageTransforms::rotate(const QImage& src, double theta)
{
    // The same result as rotateUncut, fillHoles, cutToContent and
    // removeSpurs in turn, without building and scanning the whole square:
    //  - a target coordinate is monotonic along a source row, so the targets
    //    of a row's first and last non-key pixels bound all of its targets,
    //    and the box of those bounds (plus the band the cut keeps) holds the
    //    cut result; only that box is allocated;
    //  - the first and last column written in every target row are kept:
    //    holes and spurs can only lie between them, the content's box (and so
    //    the cut) follows from them, and hole filling never moves them.
    if (src.isNull() || !std::isfinite(theta)) return {};
    const QImage in = to24(src);
    const int w = in.width();
    const int h = in.height();
    RotationMapping map(w, h, theta);
    const int s = map.side;
    if (!sizeAcceptable(s, s)) return {};

    // First and last non-key column of every source row (-1: none).
    std::vector<int> first(static_cast<size_t>(h), -1);
    std::vector<int> last(static_cast<size_t>(h), -1);
    int boxLeft = s, boxRight = -1, boxTop = s, boxBottom = -1;
    for (int i = 0; i < h; ++i) {
        const quint8* row = in.constScanLine(i);
        const int a = firstNonRed(row, 0, w);
        if (a == w) continue;
        const int b = lastNonRed(row, a, w);
        first[size_t(i)] = a;
        last[size_t(i)] = b;
        map.forRow(i);
        for (int j : {a, b}) {
            int col = 0;
            int r = 0;
            map.target(j, col, r);
            boxLeft = std::min(boxLeft, col);
            boxRight = std::max(boxRight, col);
            boxTop = std::min(boxTop, r);
            boxBottom = std::max(boxBottom, r);
        }
    }
    if (boxRight < 0) return filledBitmap(s, s, kRedKey); // no content: nothing is cut

    // Every kept target lies in the box clamped to the square; widen it by the
    // band of key the cut keeps.
    const int ox = std::max(0, boxLeft - 1);
    const int oy = std::max(0, boxTop - 1);
    const int bw = std::min(s - 1, boxRight + 1) - ox + 1;
    const int bh = std::min(s - 1, boxBottom + 1) - oy + 1;
    QImage out = filledBitmap(bw, bh, kRedKey);
    if (out.isNull()) return {};
    RowTable dst(out);
    quint8* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    for (int i = 0; i < h; ++i) {
        if (first[size_t(i)] < 0) continue;
        map.forRow(i);
        const quint8* p = in.constScanLine(i) + 3 * first[size_t(i)];
        for (int j = first[size_t(i)]; j <= last[size_t(i)]; ++j, p += 3) {
            if (isRed(p)) continue;
            int col = 0;
            int row = 0;
            map.target(j, col, row);
            col -= ox;
            row -= oy;
            // Outside the box means outside the square: dropped.
            if (unsigned(col) >= unsigned(bw) || unsigned(row) >= unsigned(bh)) continue;
            quint8* q = bits + row * stride + 3 * col;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }

    // Holes, between the first and last content pixel of each row; those two
    // bound the row's content for the cut and the spurs, and hole filling
    // never moves them.
    std::vector<int> rowMin(static_cast<size_t>(bh), bw);
    std::vector<int> rowMax(static_cast<size_t>(bh), -1);
    int top = bh, bottom = -1, left = bw, right = -1;
    for (int r = 0; r < bh; ++r) {
        quint8* row = dst[r];
        const int lo = firstNonRed(row, 0, bw);
        if (lo == bw) continue;
        const int hi = lastNonRed(row, lo, bw);
        rowMin[size_t(r)] = lo;
        rowMax[size_t(r)] = hi;
        top = std::min(top, r);
        bottom = r;
        left = std::min(left, lo);
        right = std::max(right, hi);
        bool before = false; // pixel lo is content
        bool here = hi > lo ? isRed(row + 3 * (lo + 1)) : false;
        for (int j = lo + 1; j < hi; ++j) {
            quint8* p = row + 3 * j;
            const bool after = isRed(p + 3);
            if (here && !before && !after) {
                p[0] = quint8((int(p[-3]) + int(p[3])) / 2);
                p[1] = quint8((int(p[-2]) + int(p[4])) / 2);
                p[2] = quint8((int(p[-1]) + int(p[5])) / 2);
                here = isRed(p);
            }
            before = here;
            here = after;
        }
    }

    // Every target fell outside the square: nothing to cut.
    if (bottom < 0) return filledBitmap(s, s, kRedKey);

    // The cut: one band of key kept around the content, within the square
    // (the box may be wider than the content where a bound fell outside it).
    const int cutLeft = std::max(0, left - 1);
    const int cutTop = std::max(0, top - 1);
    const int cutRight = std::min(bw - 1, right + 1);
    const int cutBottom = std::min(bh - 1, bottom + 1);
    if (cutLeft != 0 || cutTop != 0 || cutRight != bw - 1 || cutBottom != bh - 1) {
        out = out.copy(cutLeft, cutTop, cutRight - cutLeft + 1, cutBottom - cutTop + 1);
        if (out.isNull()) return {};
    }
    const int fw = out.width();
    const int fh = out.height();

    // Spurs, in place, row by row; only content pixels can change.
    RowTable rows(out);
    for (int r = 1; r < fh - 1; ++r) {
        const int br = r + cutTop;
        const int lo = std::max(1, rowMin[size_t(br)] - cutLeft);
        const int hi = std::min(fw - 2, rowMax[size_t(br)] - cutLeft);
        const quint8* up = rows[r - 1];
        quint8* row = rows[r];
        const quint8* down = rows[r + 1];
        for (int j = lo; j <= hi; ++j) {
            quint8* p = row + 3 * j;
            if (isRed(p)) continue;
            if ((isRed(p - 3) && isRed(p + 3)) || (isRed(up + 3 * j) && isRed(down + 3 * j)))
                setRed(p);
        }
    }
    return out;
}

RotatedImage ImageTransforms::rotateImage(const QImage& colour, const QImage& shape, double theta,
                                          const QString& origin)
{
    RotatedImage r;
    // One after the other on this thread: handing the source drawing to a
    // second thread gains little on a busy machine, where that thread may
    // start late and the caller waits for it.
    QImage c = rotate(colour, theta);
    QImage s = c.isNull() ? QImage() : rotate(shape, theta);
    OpacityMap map = s.isNull() ? OpacityMap() : opacityFromShape(s, origin);
    if (c.isNull() || s.isNull()) return r;
    // Brought to the colour bitmap's size at the right and bottom. The added
    // pixels are the red key, transparent under every origin, so the map is
    // extended with 0 rather than rebuilt.
    if (s.size() != c.size()) {
        s = fitted(s, c.width(), c.height(), kRedKey);
        if (s.isNull()) return r;
        OpacityMap m(c.height(), c.width(), 0);
        const int cw = std::min(c.width(), map.width());
        for (int i = 0; i < std::min(c.height(), map.height()); ++i)
            std::memcpy(m.row(i), map.row(i), size_t(cw));
        map = std::move(m);
    }
    r.colour = std::move(c);
    r.shape = std::move(s);
    r.opacity = std::move(map);
    return r;
}

std::optional<int> ImageTransforms::quarterTurnsOf(double theta)
{
    constexpr double quarter = std::numbers::pi / 2;
    if (!std::isfinite(theta) || std::abs(theta) > 1e12) return std::nullopt;
    const double k = std::nearbyint(theta / quarter);
    if (std::abs(theta - k * quarter) > 1e-9) return std::nullopt;
    const auto n = static_cast<long long>(k);
    return int(((n % 4) + 4) % 4);
}

// --- Quarter turns and flips -------------------------------------------------

QSize ImageTransforms::turnedSize(QSize size, Turn turn)
{
    if (turn == Turn::Clockwise || turn == Turn::CounterClockwise) return size.transposed();
    return size;
}

QImage ImageTransforms::turned(const QImage& src, Turn turn)
{
    if (src.isNull()) return {};
    const QImage in = to24(src);
    const QSize size = turnedSize(in.size(), turn);
    QImage out(size, QImage::Format_BGR888);
    if (out.isNull()) return {};
    turnPixels<3>(
        in.width(), in.height(), turn, [&](int r) { return in.constScanLine(r); },
        [&](int r) { return out.scanLine(r); });
    return out;
}

OpacityMap ImageTransforms::turned(const OpacityMap& src, Turn turn)
{
    const QSize size = turnedSize(QSize(src.width(), src.height()), turn);
    OpacityMap out(size.height(), size.width());
    if (src.isEmpty()) return out;
    turnPixels<1>(
        src.width(), src.height(), turn, [&](int r) { return src.row(r); },
        [&](int r) { return out.row(r); });
    return out;
}

// --- Resampling, cutting, extending --------------------------------------------

QImage ImageTransforms::stretched(const QImage& src, int w, int h)
{
    if (src.isNull() || !sizeAcceptable(w, h)) return {};
    const QImage in = to24(src);
    QImage out(w, h, QImage::Format_BGR888);
    if (out.isNull()) return {};
    const qint64 sw = in.width();
    const qint64 sh = in.height();
    std::vector<int> colOffset(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j)
        colOffset[size_t(j)] = int(((2 * qint64(j) + 1) * sw) / (2 * qint64(w))) * 3;
    const size_t rowBytes = size_t(w) * 3;
    qint64 previous = -1;
    for (int i = 0; i < h; ++i) {
        quint8* d = out.scanLine(i);
        const qint64 sy = ((2 * qint64(i) + 1) * sh) / (2 * qint64(h));
        if (sy == previous) {
            // An enlargement repeats source rows: copy the row just made.
            std::memcpy(d, out.constScanLine(i - 1), rowBytes);
            continue;
        }
        previous = sy;
        const quint8* s = in.constScanLine(int(sy));
        for (int j = 0; j < w; ++j, d += 3) {
            const quint8* p = s + colOffset[size_t(j)];
            d[0] = p[0];
            d[1] = p[1];
            d[2] = p[2];
        }
    }
    return out;
}

QImage ImageTransforms::fitted(const QImage& src, int w, int h, Rgb fill)
{
    if (src.isNull()) return {};
    const QImage in = to24(src);
    if (in.width() == w && in.height() == h) return in;
    QImage out = filledBitmap(w, h, fill);
    if (out.isNull()) return {};
    const int cw = std::min(w, in.width());
    const int ch = std::min(h, in.height());
    for (int i = 0; i < ch; ++i)
        std::memcpy(out.scanLine(i), in.constScanLine(i), size_t(cw) * 3);
    return out;
}

QImage ImageTransforms::cropped(const QImage& src, const Margins& m)
{
    if (src.isNull()) return {};
    const QImage in = to24(src);
    if (m == Margins{}) return in;
    const int w = in.width() - m.left - m.right;
    const int h = in.height() - m.top - m.bottom;
    if (m.left < 0 || m.top < 0 || w < 1 || h < 1) return {};
    QImage out(w, h, QImage::Format_BGR888);
    if (out.isNull()) return {};
    for (int i = 0; i < h; ++i)
        std::memcpy(out.scanLine(i), in.constScanLine(i + m.top) + size_t(m.left) * 3,
                    size_t(w) * 3);
    return out;
}

OpacityMap ImageTransforms::cropped(const OpacityMap& src, const Margins& m)
{
    const int w = src.width() - m.left - m.right;
    const int h = src.height() - m.top - m.bottom;
    if (m.left < 0 || m.top < 0 || w < 1 || h < 1) return {};
    OpacityMap out(h, w);
    for (int i = 0; i < h; ++i)
        std::memcpy(out.row(i), src.row(i + m.top) + m.left, size_t(w));
    return out;
}

// --- Parametrized crop -----------------------------------------------------------

CropSettings ImageTransforms::borderOf(int margin, bool transparentAdd)
{
    return CropSettings{-margin, margin, -margin, margin, transparentAdd};
}

QSize ImageTransforms::croppedSize(QSize size, const CropSettings& crop)
{
    return QSize(clampToInt(qint64(size.width()) + crop.right - crop.left),
                 clampToInt(qint64(size.height()) + crop.bottom - crop.top));
}

QPoint ImageTransforms::contentOffset(const CropSettings& crop)
{
    return QPoint(-crop.left, -crop.top);
}

bool ImageTransforms::cropAcceptable(QSize size, const CropSettings& crop)
{
    for (int v : {crop.top, crop.bottom, crop.left, crop.right})
        if (v < -CropSettings::kLimit || v > CropSettings::kLimit) return false;
    const QSize s = croppedSize(size, crop);
    return sizeAcceptable(s.width(), s.height());
}

QImage ImageTransforms::placedForCrop(const QImage& src, const CropSettings& crop)
{
    if (src.isNull() || !cropAcceptable(src.size(), crop)) return {};
    const QImage in = to24(src);
    const QSize size = croppedSize(in.size(), crop);
    QImage out = filledBitmap(size.width(), size.height(), crop.transparentAdd ? kRedKey : kWhite);
    if (out.isNull()) return {};
    const QPoint at = contentOffset(crop);
    // Rows and columns of the old bitmap that land inside the new one.
    const int j0 = std::max(0, -at.x());
    const int j1 = std::min(in.width(), size.width() - at.x());
    const int i0 = std::max(0, -at.y());
    const int i1 = std::min(in.height(), size.height() - at.y());
    for (int i = i0; i < i1 && j0 < j1; ++i)
        std::memcpy(out.scanLine(i + at.y()) + size_t(j0 + at.x()) * 3,
                    in.constScanLine(i) + size_t(j0) * 3, size_t(j1 - j0) * 3);
    return out;
}

OpacityMap ImageTransforms::placedForCrop(const OpacityMap& src, const CropSettings& crop)
{
    const QSize old(src.width(), src.height());
    if (!cropAcceptable(old, crop)) return {};
    const QSize size = croppedSize(old, crop);
    OpacityMap out(size.height(), size.width(), crop.transparentAdd ? 0 : OpacityMap::kOpaque);
    const QPoint at = contentOffset(crop);
    const int j0 = std::max(0, -at.x());
    const int j1 = std::min(old.width(), size.width() - at.x());
    const int i0 = std::max(0, -at.y());
    const int i1 = std::min(old.height(), size.height() - at.y());
    for (int i = i0; i < i1; ++i) {
        const quint8* s = src.row(i);
        quint8* d = out.row(i + at.y());
        for (int j = j0; j < j1; ++j)
            d[j + at.x()] = s[j] == 0 ? 0 : OpacityMap::kOpaque;
    }
    return out;
}

// --- Geometry shared with the canvas ------------------------------------------

std::optional<double> ImageTransforms::mouseAngle(QPoint centre, QPoint mouse)
{
    const double dx = double(mouse.x()) - centre.x();
    const double dy = double(mouse.y()) - centre.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return std::nullopt;
    const double a = std::acos(std::clamp(dx / d, -1.0, 1.0));
    return dy < 0 ? -a : a;
}

} // namespace qiro
