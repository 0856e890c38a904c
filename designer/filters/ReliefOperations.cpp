#include "ReliefOperations.h"

#include "Arith.h"
#include "Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace qiro {

namespace {

bool usable(const QImage& a)
{
    return !a.isNull() && a.format() == QImage::Format_BGR888;
}

bool sameShape(const QImage& a, const QImage& b)
{
    return usable(a) && usable(b) && a.size() == b.size();
}

// The loss of one channel under H, S and T: (255 - red) (255 - m) times
// the intensity over 10 (intensity 10: the plain H), as a rounded amount
// subtracted from b, exactly.
inline std::uint8_t lose(int b, int red, int m, int intensity)
{
    // In int: |num| stays below 2550 * 255 + 255 * 255 * 20 (intensity <= 20).
    const int num = 2550 * b - (255 - red) * (255 - m) * intensity;
    if (num <= 0) return 0;
    int q = num / 2550;
    const int r = num - q * 2550;
    q += (r > 1275) | ((r == 1275) & (q & 1)); // halves to even
    return std::uint8_t(q > 255 ? 255 : q);
}

// f on every pixel pair (blue, green, red). Every pixel depends on its own
// two pixels only, so the rows of a large picture are split over a few
// threads: the bytes are the same whatever the split.
template <typename F> void eachPixel(const QImage& map, QImage& picture, F f)
{
    const int w = picture.width(), h = picture.height();
    quint8* bits = picture.bits(); // detaches here, on the calling thread
    const qsizetype bpl = picture.bytesPerLine(), mbpl = map.bytesPerLine();
    const quint8* mbits = map.constBits();
    auto rows = [&](int r0, int r1) {
        for (int y = r0; y < r1; ++y) {
            const quint8* m = mbits + y * mbpl;
            quint8* p = bits + y * bpl;
            for (int x = 0; x < w; ++x, m += 3, p += 3)
                f(m, p);
        }
    };
    const int n = int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    if (n < 2 || qint64(w) * h < 256 * 1024) {
        rows(0, h);
        return;
    }
    std::vector<std::thread> threads;
    const int per = (h + n - 1) / n;
    int done = per;
    try {
        for (; done < h; done += per)
            threads.emplace_back(rows, done, std::min(h, done + per));
    } catch (...) {
        // No more threads: this one does the rest.
    }
    rows(0, std::min(h, per));
    if (done < h) rows(done, h);
    for (std::thread& t : threads)
        t.join();
}

// lose() for a loss amount = (255 - red) (255 - m) intensity known not to
// be negative, cut once as amount = 2550 q + r: b - q, one less when r is
// above the half, or at the half when b - q is odd (halves to even).
inline std::uint8_t loseAmount(int b, int q, int r)
{
    int v = b - q;
    v -= (r > 1275) | ((r == 1275) & v);
    return std::uint8_t(v < 0 ? 0 : v);
}

void maskedLoss(int intensity, const QImage& map, QImage& picture, bool everyPixel)
{
    if (!sameShape(map, picture)) return;
    if (intensity < 0 || intensity > 20) {
        eachPixel(map, picture, [&](const quint8* m, quint8* p) {
            const int red = m[2];
            if (!everyPixel && red >= 200) return;
            if (red == 255) return; // no loss at all
            for (int c = 0; c < 3; ++c)
                p[c] = lose(p[c], red, m[c], intensity);
        });
        return;
    }
    // A grey map pixel (the shadow, halo and most textures) loses one
    // amount on its three channels: what each byte becomes under each red
    // is looked up, row `red` of the table.
    std::vector<std::uint8_t> grey(256 * 256);
    for (int red = 0; red < 256; ++red) {
        const int amount = (255 - red) * (255 - red) * intensity;
        const int q = amount / 2550, r = amount - q * 2550;
        std::uint8_t* row = grey.data() + 256 * red;
        for (int b = 0; b < 256; ++b)
            row[b] = loseAmount(b, q, r);
    }
    eachPixel(map, picture, [&](const quint8* m, quint8* p) {
        const int red = m[2];
        if (!everyPixel && red >= 200) return;
        if (red == 255) return; // no loss at all
        if (m[0] == red && m[1] == red) {
            const std::uint8_t* row = grey.data() + 256 * red;
            p[0] = row[p[0]];
            p[1] = row[p[1]];
            p[2] = row[p[2]];
            return;
        }
        for (int c = 0; c < 3; ++c) {
            const int amount = (255 - red) * (255 - m[c]) * intensity;
            const int q = amount / 2550;
            p[c] = loseAmount(p[c], q, amount - q * 2550);
        }
    });
}

// A pixel of the dark mask below 30, the level that casts shadows and
// halos; the others cast nothing.
struct DarkPixel {
    int x, y;
    std::uint8_t s;
};

std::vector<DarkPixel> darkPixels(const GreyMap& mask)
{
    std::vector<DarkPixel> out;
    for (int y = 0; y < mask.height; ++y) {
        const std::uint8_t* m = mask.row(y);
        for (int x = 0; x < mask.width; ++x)
            if (m[x] < 30) out.push_back({x, y, m[x]});
    }
    return out;
}

} // namespace

QImage GreyMap::toBitmap() const
{
    QImage out = newBitmap(width, height);
    if (out.isNull()) return out;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = row(y);
        quint8* d = out.scanLine(y);
        for (int x = 0; x < width; ++x, d += 3)
            d[0] = d[1] = d[2] = s[x];
    }
    return out;
}

GreyMap GreyMap::fromRed(const QImage& bitmap)
{
    if (!usable(bitmap)) return {};
    GreyMap m(bitmap.width(), bitmap.height());
    for (int y = 0; y < m.height; ++y) {
        const quint8* s = bitmap.constScanLine(y);
        std::uint8_t* d = m.row(y);
        for (int x = 0; x < m.width; ++x)
            d[x] = s[3 * x + 2];
    }
    return m;
}

void ReliefOperations::directionStep(int direction, int& dx, int& dy)
{
    static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const int d = std::clamp(direction, 1, 8) - 1;
    dx = kDx[d];
    dy = kDy[d];
}

std::uint8_t ReliefOperations::maskLevel(int red, int green, int blue)
{
    const int level = (130 * red + 220 * green + 70 * blue) / 420;
    // q = round(sqrt(L / 255) * 255) = round(sqrt(255 L)); it stays at or
    // below 30 exactly for L = 0..3 (sqrt(1020) = 31.9 already rounds to 32).
    static constexpr std::uint8_t kDark[4] = {0, 16, 23, 28};
    return level <= 3 ? kDark[level] : 255;
}

GreyMap ReliefOperations::darkMask(const QImage& picture)
{
    if (!usable(picture)) return {};
    GreyMap mask(picture.width(), picture.height());
    for (int y = 0; y < mask.height; ++y) {
        const quint8* p = picture.constScanLine(y);
        std::uint8_t* m = mask.row(y);
        for (int x = 0; x < mask.width; ++x, p += 3)
            // A pixel is dark only when every channel is small: a quick
            // test first (L <= 3 needs each channel below 10).
            if ((p[0] | p[1] | p[2]) < 16) m[x] = maskLevel(p[2], p[1], p[0]);
    }
    return mask;
}

GreyMap ReliefOperations::haloMap(const GreyMap& mask, int width, int intensity)
{
    width = std::clamp(width, 1, 8);
    intensity = std::clamp(intensity, 1, 8);
    GreyMap map(mask.width, mask.height);
    const std::vector<DarkPixel> dark = darkPixels(mask);
    // The rule: for each ring j and direction d in turn, the mask drawn
    // shifted by j steps over a scratch map (what it does not cover keeps
    // the scratch's earlier bytes), then every scratch byte s below 30
    // lowers the map to round((x2 + 2 s) / 2), x2 the ring's twice x. Only
    // the dark pixels of the mask matter, where their shift lands: a
    // scratch byte left from an earlier shift was already applied with a
    // ring's x2 no larger (x2 grows with j), which lowered the map at least
    // as much.
    for (int j = 1; j <= width; ++j) {
        // x = round(30 j / w) (8 - i / 2); twice x is an integer.
        const int twiceX = int(roundDiv(30 * j, width)) * (16 - intensity);
        std::uint8_t level[30];
        for (int s = 0; s < 30; ++s)
            level[s] = std::uint8_t(std::clamp<std::int64_t>(roundDiv(twiceX + 2 * s, 2), 0, 255));
        for (int d = 1; d <= 8; ++d) {
            int dx, dy;
            directionStep(d, dx, dy);
            const int ox = dx * j, oy = dy * j;
            for (const DarkPixel& p : dark) {
                const unsigned x = unsigned(p.x + ox), y = unsigned(p.y + oy);
                if (x >= unsigned(map.width) || y >= unsigned(map.height)) continue;
                std::uint8_t& m = map.row(int(y))[x];
                m = std::min(m, level[p.s]);
            }
        }
    }
    return map;
}

GreyMap ReliefOperations::shadowMap(const GreyMap& mask, int distance, int direction, int intensity,
                                    bool degressive)
{
    distance = std::clamp(distance, 1, 20);
    intensity = std::clamp(intensity, 1, 8);
    int dx, dy;
    directionStep(direction, dx, dy);
    const int w = mask.width, h = mask.height;
    GreyMap map(w, h);
    const std::vector<DarkPixel> dark = darkPixels(mask);
    auto valueOf = [&](int o, int s) {
        if (!degressive) return std::uint8_t(s);
        const int twiceX = int(roundDiv(30 * o, distance)) * (16 - intensity);
        return clampByte(roundDiv(twiceX + 2 * s, 2));
    };
    // The rule: for each offset o in turn, the mask drawn shifted by o steps
    // over a scratch map (what it does not cover keeps the scratch's
    // earlier bytes), then every scratch byte s below 30 sets the map to
    // the value of o and s. The dark pixels of the mask are laid where
    // their shift lands, offset after offset, so the last one wins.
    for (int o = 1; o <= distance; ++o) {
        std::uint8_t value[30];
        for (int s = 0; s < 30; ++s)
            value[s] = valueOf(o, s);
        const int ox = dx * o, oy = dy * o;
        for (const DarkPixel& p : dark) {
            const unsigned x = unsigned(p.x + ox), y = unsigned(p.y + oy);
            if (x < unsigned(w) && y < unsigned(h)) map.row(int(y))[x] = value[p.s];
        }
    }
    // A pixel that the later shifts no longer cover (near the edges the
    // shadow falls toward) still holds, in the scratch, the byte of the
    // last shift that covered it; each later offset sets the map from it
    // again, so the last offset's value stays. Only the degressive shadow
    // gives another value for it.
    if (!degressive) return map;
    // The last offset covering (x, y), at most `distance`; 0 for none.
    auto lastCover = [&](int x, int y) {
        int c = distance;
        if (dx > 0) c = std::min(c, x);
        if (dx < 0) c = std::min(c, w - 1 - x);
        if (dy > 0) c = std::min(c, y);
        if (dy < 0) c = std::min(c, h - 1 - y);
        return c;
    };
    for (int y = 0; y < h; ++y) {
        // The band along the edges where fewer than `distance` shifts
        // cover: whole rows, or a few columns of the other rows.
        const bool rowBand = (dy > 0 && y < distance) || (dy < 0 && y >= h - distance);
        int x0 = 0, x1 = w;
        if (!rowBand) {
            if (dx > 0)
                x1 = std::min(w, distance);
            else if (dx < 0)
                x0 = std::max(0, w - distance);
            else
                continue;
        }
        for (int x = x0; x < x1; ++x) {
            const int c = lastCover(x, y);
            if (c < 1 || c >= distance) continue;
            const int s = mask.row(y - dy * c)[x - dx * c];
            if (s < 30) map.row(y)[x] = valueOf(distance, s);
        }
    }
    return map;
}

void ReliefOperations::applyHalo(const QImage& map, QImage& picture)
{
    maskedLoss(10, map, picture, false);
}

void ReliefOperations::applyShadow(int intensity, const QImage& map, QImage& picture)
{
    maskedLoss(intensity, map, picture, false);
}

void ReliefOperations::applyTexture(int intensity, const QImage& map, QImage& picture)
{
    if (intensity == 0) return;
    maskedLoss(intensity, map, picture, true);
}

void ReliefOperations::applyContour(const QImage& map, QImage& picture)
{
    if (!sameShape(map, picture)) return;
    eachPixel(map, picture, [](const quint8* m, quint8* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = quint8(std::max(0, p[c] + m[c] - 255));
    });
}

std::uint8_t ReliefOperations::lightChannel(int s, int mapRed, int mapGreen, int base)
{
    // round(num / 255) never meets a half (255 is odd): floor((2 num + 255)
    // / 510) for num > 0. In int: s <= kMaxStrength keeps 2 num below 2^31.
    const std::int64_t num = std::int64_t(mapRed - mapGreen) * s + std::int64_t(255) * base;
    const int v = num <= 0 ? 0 : int(std::min<std::int64_t>(255, (2 * num + 255) / 510));
    const std::int64_t u = std::int64_t(300 - mapGreen) * s;
    if (u < 255) return std::uint8_t(v);
    return std::uint8_t(v <= 128 ? v + 1 : v - 1);
}

void ReliefOperations::applyLight(int strength, const QImage& map, QImage& picture)
{
    if (!sameShape(map, picture)) return;
    strength = std::clamp(strength, 0, kMaxStrength);
    // The step of u = 255 is taken wherever (300 - green) s >= 255, that is
    // for every green once s >= 6 (300 - 255 = 45).
    if (strength > 1000) {
        eachPixel(map, picture, [strength](const quint8* m, quint8* p) {
            for (int c = 0; c < 3; ++c)
                p[c] = lightChannel(strength, m[2], m[1], p[c]);
        });
        return;
    }
    eachPixel(map, picture, [strength](const quint8* m, quint8* p) {
        const int d = (m[2] - m[1]) * strength; // |d| <= 255 000
        const bool step = (300 - m[1]) * strength >= 255;
        for (int c = 0; c < 3; ++c) {
            const int num = d + 255 * p[c];
            int v = num <= 0 ? 0 : (2 * num + 255) / 510;
            if (v > 255) v = 255;
            p[c] = quint8(!step ? v : (v <= 128 ? v + 1 : v - 1));
        }
    });
}

int ReliefOperations::lightStrength(const std::vector<int>& values)
{
    // 100 * prod(15 v) / 100^n as a fraction num / den, kept small by
    // cancelling common factors. Beyond the cap (dozens of strong fields)
    // the product goes on from the cap; a tiny product (dozens of weak
    // fields) goes on from its value in millionths.
    using U = unsigned __int128;
    U num = 100, den = 1;
    for (int v : values) {
        v = std::clamp(v, 0, 20);
        if (v == 0) return 0;
        num *= U(15 * v);
        den *= 100;
        U a = num, b = den;
        while (b) {
            const U t = a % b;
            a = b;
            b = t;
        }
        num /= a;
        den /= a;
        if (num / den >= U(kMaxStrength)) {
            num = kMaxStrength;
            den = 1;
        } else if (den > U(1) << 80) {
            num = num * 1000000 / den;
            den = 1000000;
        }
    }
    return int(num / den);
}

void ReliefOperations::mergeLight(QImage& map, const QImage& field)
{
    if (!sameShape(map, field)) return;
    eachPixel(field, map, [](const quint8* f, quint8* m) {
        if (f[0] == 255 && f[1] == 255 && f[2] == 255) return;
        for (int c = 0; c < 3; ++c)
            m[c] = quint8(roundDiv(m[c] + 2 * f[c], 3));
    });
}

void ReliefOperations::mergeContour(QImage& map, const QImage& contour, int value)
{
    if (!sameShape(map, contour)) return;
    value = std::clamp(value, 0, 20);
    eachPixel(contour, map, [value](const quint8* k, quint8* m) {
        for (int c = 0; c < 3; ++c)
            m[c] = clampByte(truncDiv(20 * m[c] - (255 - k[c]) * 3 * value, 20));
    });
}

QImage ReliefOperations::stretched(const QImage& picture, int w, int h)
{
    if (picture.isNull() || !sizeAcceptable(w, h)) return {};
    QImage s = picture.size() == QSize(w, h)
                   ? picture
                   : picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return to24(s);
}

QImage ReliefOperations::placed(const QImage& picture, int w, int h)
{
    // A picture of the very size covers the whole bitmap: it is the bitmap.
    if (picture.size() == QSize(w, h) && sizeAcceptable(w, h)) return to24(picture);
    QImage out = newBitmap(w, h);
    if (out.isNull() || picture.isNull()) return out;
    const QImage src = to24(picture);
    const int cw = std::min(w, src.width());
    for (int y = 0; y < std::min(h, src.height()); ++y)
        std::memcpy(out.scanLine(y), src.constScanLine(y), size_t(cw) * 3);
    return out;
}

} // namespace qiro
