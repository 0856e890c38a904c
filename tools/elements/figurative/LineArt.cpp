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

// Pixels reachable from the border through pixels where `open` is set,
// 4-connected (the way a fill spreads).
std::vector<std::uint8_t> reachableFromBorder(const std::vector<std::uint8_t>& open, int w, int h)
{
    std::vector<std::uint8_t> seen(open.size(), 0);
    std::vector<std::int32_t> stack;
    stack.reserve(size_t(2 * (w + h)));
    const auto push = [&](int i) {
        if (open[size_t(i)] && !seen[size_t(i)]) {
            seen[size_t(i)] = 1;
            stack.push_back(i);
        }
    };
    for (int x = 0; x < w; ++x) {
        push(x);
        push((h - 1) * w + x);
    }
    for (int y = 0; y < h; ++y) {
        push(y * w);
        push(y * w + w - 1);
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w;
        if (x > 0)
            push(i - 1);
        if (x + 1 < w)
            push(i + 1);
        if (i >= w)
            push(i - w);
        if (i + w < w * h)
            push(i + w);
    }
    return seen;
}

} // namespace

void squaredDistances(const std::vector<std::uint8_t>& feature, int w, int h, int cap,
                      std::vector<std::int32_t>& out)
{
    // Phase 1: vertical distance to the nearest feature in each column, by a
    // downward and an upward sweep over whole rows (cache-friendly).
    const std::int32_t far = cap + 1;
    std::vector<std::int32_t> g(size_t(w) * size_t(h));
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
            if (row[q] >= far)
                continue;
            const float fq = float(row[q]) * float(row[q]) + float(q) * float(q);
            float s = 0;
            while (k >= 0) {
                const int p = v[size_t(k)];
                const float fp = float(row[p]) * float(row[p]) + float(p) * float(p);
                s = (fq - fp) / float(2 * (q - p));
                if (s > z[size_t(k)])
                    break;
                --k;
            }
            ++k;
            v[size_t(k)] = q;
            z[size_t(k)] = k == 0 ? -1e30f : s;
            z[size_t(k) + 1] = 1e30f;
        }
        if (k < 0)
            continue;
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
    if (size.isEmpty())
        return result;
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
    std::vector<std::uint8_t> open(N);
    for (int y = 0; y < H; ++y) {
        const uchar* line = mask.constScanLine(y);
        std::uint8_t* o = open.data() + size_t(y) * size_t(W);
        for (int x = 0; x < W; ++x)
            o[x] = line[x] < 128;
    }

    // Outside: the open area reached from the border. Holes: open pixels
    // enclosed by the figure. A hole whose mean width (twice its area over
    // its rim) reaches twice `openHole` becomes outside too (an opening);
    // the narrower ones are detail cuts.
    std::vector<std::uint8_t> outside = reachableFromBorder(open, W, H);
    std::vector<std::uint8_t> detail(N, 0);
    {
        std::vector<std::uint8_t> seen(N, 0);
        std::vector<std::int32_t> stack, component;
        const double wide = 2 * style.openHole * S;
        for (size_t start = 0; start < N; ++start) {
            if (!open[start] || outside[start] || seen[start])
                continue;
            component.clear();
            stack.push_back(std::int32_t(start));
            seen[start] = 1;
            long rim = 0;
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                component.push_back(i);
                const int x = i % W;
                const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < W ? i + 1 : -1, i - W, i + W};
                bool onRim = false;
                for (int n : next) {
                    if (n < 0 || n >= int(N))
                        continue;
                    if (!open[size_t(n)]) {
                        onRim = true;
                    } else if (!seen[size_t(n)]) {
                        seen[size_t(n)] = 1;
                        stack.push_back(n);
                    }
                }
                rim += onRim;
            }
            const bool isOpening = 2.0 * double(component.size()) / double(std::max(1L, rim)) >= wide;
            for (int i : component)
                (isOpening ? outside : detail)[size_t(i)] = 1;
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
    std::vector<std::uint8_t> features(N, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t(y) * size_t(W) + size_t(x);
            if (!(outside[i] || detail[i]))
                continue;
            const auto body = [&](size_t j) { return !(outside[j] || detail[j]); };
            features[i] = (x > 0 && body(i - 1)) || (x + 1 < W && body(i + 1)) ||
                          (y > 0 && body(i - size_t(W))) || (y + 1 < H && body(i + size_t(W)));
        }
    std::vector<std::int32_t> toLine;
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
                        if (d2 <= outer2)
                            continue;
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
