#include "LineArt.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qiro::elements {

namespace {

// Supersampling factor: enough for smooth edges on small pictures, lighter on
// large ones whose pixels are already fine.
int supersampling(QSize size)
{
    const int side = std::max(size.width(), size.height());
    return side <= 160 ? 3 : 2;
}

// The open areas of a mask as runs of pixels along the rows, joined into
// 4-connected regions (union-find over the runs, so the work follows the
// number of runs rather than of pixels).
struct OpenRegions {
    struct Run {
        int y, x0, x1; // pixels x0 .. x1 - 1 of row y
    };
    std::vector<Run> runs;
    std::vector<int> parent;  // per run
    std::vector<char> border; // per root: touches the picture's edge
    std::vector<long> area;   // per root: pixels
    std::vector<long> edges;  // per root: pixel edges facing the figure or the edge

    int root(int i)
    {
        while (parent[size_t(i)] != i) {
            parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
            i = parent[size_t(i)];
        }
        return i;
    }
    void join(int a, int b)
    {
        a = root(a);
        b = root(b);
        if (a == b) return;
        if (a > b) std::swap(a, b);
        parent[size_t(b)] = a;
        border[size_t(a)] = border[size_t(a)] || border[size_t(b)];
        area[size_t(a)] += area[size_t(b)];
        edges[size_t(a)] += edges[size_t(b)];
    }

    OpenRegions(const std::vector<std::uint8_t>& open, int w, int h)
    {
        int previousFirst = 0, previousEnd = 0;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = open.data() + size_t(y) * size_t(w);
            const int first = int(runs.size());
            for (int x = 0; x < w;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                const int x0 = x;
                while (x < w && row[x])
                    ++x;
                const int id = int(runs.size());
                runs.push_back({y, x0, x});
                parent.push_back(id);
                border.push_back(y == 0 || y == h - 1 || x0 == 0 || x == w);
                area.push_back(x - x0);
                edges.push_back(2 + 2 * long(x - x0));
            }
            const int end = int(runs.size());
            // Join with the overlapping runs of the row above; each overlap
            // hides as many edges from both runs.
            int q = previousFirst;
            for (int r = first; r < end; ++r) {
                while (q < previousEnd && runs[size_t(q)].x1 <= runs[size_t(r)].x0)
                    ++q;
                for (int k = q; k < previousEnd && runs[size_t(k)].x0 < runs[size_t(r)].x1; ++k) {
                    const int overlap = std::min(runs[size_t(k)].x1, runs[size_t(r)].x1) -
                                        std::max(runs[size_t(k)].x0, runs[size_t(r)].x0);
                    edges[size_t(root(r))] -= 2L * overlap;
                    join(r, k);
                }
            }
            previousFirst = first;
            previousEnd = end;
        }
    }
};

} // namespace

void squaredDistances(const std::vector<std::uint8_t>& feature, int w, int h, int cap,
                      std::vector<std::int32_t>& out)
{
    // Phase 1: vertical distance to the nearest feature in each column, by a
    // downward and an upward sweep over whole rows (cache-friendly).
    const std::int32_t far = cap + 1;
    // Kept between calls: large pictures would otherwise fault in fresh
    // pages for every buffer of every picture.
    thread_local std::vector<std::int32_t> g;
    g.resize(size_t(w) * size_t(h));
    for (int x = 0; x < w; ++x)
        g[size_t(x)] = feature[size_t(x)] ? 0 : far;
    for (int y = 1; y < h; ++y) {
        const std::uint8_t* f = feature.data() + size_t(y) * size_t(w);
        const std::int32_t* above = g.data() + size_t(y - 1) * size_t(w);
        std::int32_t* row = g.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            row[x] = f[x] ? 0 : std::min(far, above[x] + 1);
    }
    for (int y = h - 2; y >= 0; --y) {
        const std::int32_t* below = g.data() + size_t(y + 1) * size_t(w);
        std::int32_t* row = g.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            row[x] = std::min(row[x], below[x] + 1);
    }

    // Phase 2: along each row, the lower envelope of the parabolas
    // (x - q)^2 + g(q)^2 (Felzenszwalb and Huttenlocher's method).
    out.assign(size_t(w) * size_t(h), far * far);
    std::vector<int> v(static_cast<size_t>(w));
    std::vector<float> z(size_t(w) + 1);
    for (int y = 0; y < h; ++y) {
        const std::int32_t* row = g.data() + size_t(y) * size_t(w);
        std::int32_t* d = out.data() + size_t(y) * size_t(w);
        int k = -1;
        for (int q = 0; q < w; ++q) {
            if (row[q] >= far) continue;
            const float fq = float(row[q]) * float(row[q]) + float(q) * float(q);
            float s = 0;
            while (k >= 0) {
                const int p = v[size_t(k)];
                const float fp = float(row[p]) * float(row[p]) + float(p) * float(p);
                s = (fq - fp) / float(2 * (q - p));
                if (s > z[size_t(k)]) break;
                --k;
            }
            ++k;
            v[size_t(k)] = q;
            z[size_t(k)] = k == 0 ? -1e30f : s;
            z[size_t(k) + 1] = 1e30f;
        }
        if (k < 0) continue;
        int j = 0;
        for (int x = 0; x < w; ++x) {
            while (z[size_t(j) + 1] < float(x))
                ++j;
            const int q = v[size_t(j)];
            const std::int32_t dx = x - q;
            d[x] = std::min<std::int32_t>(far * far, dx * dx + row[q] * row[q]);
        }
    }
}

LineArtStyle lineArtStyleFor(int side, bool blurred)
{
    LineArtStyle s;
    s.outline = std::clamp(0.011 * side, 3.4, 7.0);
    s.detail = std::clamp(0.0045 * side, 0.7, 3.0);
    s.openHole = std::max(0.045 * side, 1.5 * s.outline);
    s.blur = blurred ? std::clamp(0.02 * side, 2.0, 8.0) : 0.0;
    return s;
}

QImage drawLineArt(const Silhouette& figure, QSize size, const LineArtStyle& style)
{
    QImage result(size, QImage::Format_RGB32);
    if (size.isEmpty()) return result;
    const int S = supersampling(size);
    const int W = size.width() * S, H = size.height() * S;
    const size_t N = size_t(W) * size_t(H);

    // The binary silhouette at S times the final resolution.
    QImage mask(W, H, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(S, S);
        p.setPen(Qt::NoPen);
        for (const SilhouettePart& part : figure) {
            p.setBrush(part.cut ? Qt::black : Qt::white);
            p.drawPath(part.path);
        }
    }
    thread_local std::vector<std::uint8_t> open, outside, detail, features;
    thread_local std::vector<std::int32_t> toLine;
    open.resize(N);
    for (int y = 0; y < H; ++y) {
        const uchar* line = mask.constScanLine(y);
        std::uint8_t* o = open.data() + size_t(y) * size_t(W);
        for (int x = 0; x < W; ++x)
            o[x] = line[x] < 128;
    }

    // Outside: the open area reached from the border. Holes: open areas
    // enclosed by the figure. A hole whose mean width (four times its area
    // over its perimeter: 1.6 times the radius of a disc, twice the width of
    // a slit) reaches 3.5 times `openHole` becomes outside too (an opening);
    // the narrower ones are detail cuts.
    outside.assign(N, 0);
    detail.assign(N, 0);
    {
        OpenRegions regions(open, W, H);
        const double wide = 3.5 * style.openHole * S;
        for (size_t r = 0; r < regions.runs.size(); ++r) {
            const int root = regions.root(int(r));
            const bool isOutside = regions.border[size_t(root)] ||
                                   4.0 * double(regions.area[size_t(root)]) /
                                           double(std::max(1L, regions.edges[size_t(root)])) >=
                                       wide;
            const auto& run = regions.runs[r];
            std::uint8_t* target =
                (isOutside ? outside : detail).data() + size_t(run.y) * size_t(W);
            std::fill(target + run.x0, target + run.x1, std::uint8_t(1));
        }
    }

    // One distance transform serves both sides of every line: the features
    // are the outside and cut pixels that touch the body. A body pixel within
    // `inner` of them is black (the inner half of the contour, the grown
    // cuts); an outside pixel within `outer` is black too (the outer half of
    // the contour), then fades to red over the blur width.
    const double inner = style.detail * S;
    const double outer = std::max(0.5, style.outline - style.detail) * S;
    const double blur = style.blur * S;
    // Every open pixel is outside or a cut, so the body is what is not open.
    features.assign(N, 0);
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* o = open.data() + size_t(y) * size_t(W);
        const std::uint8_t* above = y > 0 ? o - W : o;
        const std::uint8_t* below = y + 1 < H ? o + W : o;
        std::uint8_t* f = features.data() + size_t(y) * size_t(W);
        for (int x = 0; x < W; ++x)
            f[x] = o[x] &&
                   (!above[x] || !below[x] || (x > 0 && !o[x - 1]) || (x + 1 < W && !o[x + 1]));
    }
    squaredDistances(features, W, H, int(std::ceil(std::max(inner, outer + blur))), toLine);
    const std::vector<std::int32_t>& toCut = toLine;
    const std::vector<std::int32_t>& toBody = toLine;

    const double inner2 = inner * inner, outer2 = outer * outer;
    const double n = double(S) * double(S);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            double red = 0, white = 0;
            for (int sy = 0; sy < S; ++sy) {
                const size_t row = size_t(y * S + sy) * size_t(W) + size_t(x * S);
                for (int sx = 0; sx < S; ++sx) {
                    const size_t i = row + size_t(sx);
                    if (outside[i]) {
                        const double d2 = toBody[i];
                        if (d2 <= outer2) continue;
                        if (blur > 0) {
                            const double t = (std::sqrt(d2) - outer) / blur;
                            red += t >= 1 ? 1.0 : t;
                        } else {
                            red += 1;
                        }
                    } else if (toCut[i] > inner2) {
                        white += 1;
                    }
                }
            }
            if (red > 0) {
                // Dark reds in 32 steps keep the palette small.
                const int r = int(std::lround(red / n * 32)) * 255 / 32;
                line[x] = qRgb(r, 0, 0);
            } else {
                const int g = int(std::lround(white / n * 255));
                line[x] = qRgb(g, g, g);
            }
        }
    }
    return result;
}

} // namespace qiro::elements
