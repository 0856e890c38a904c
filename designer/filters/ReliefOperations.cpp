#include "ReliefOperations.h"

#include "Arith.h"
#include "Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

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

// Draws the mask shifted by (dx, dy) over the scratch map: the part of the
// scratch that the shifted mask does not cover keeps what it held.
void drawShifted(const GreyMap& mask, int dx, int dy, GreyMap& scratch)
{
    const int w = mask.width, h = mask.height;
    const int x0 = std::max(0, dx), x1 = std::min(w, w + dx);
    if (x0 >= x1) return;
    for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y)
        std::memcpy(scratch.row(y) + x0, mask.row(y - dy) + (x0 - dx), size_t(x1 - x0));
}

// The loss of one channel under H, S and T: (255 - red) (255 - m) times
// the intensity over 10 (intensity 10: the plain H), as a rounded amount
// subtracted from b, exactly.
inline std::uint8_t lose(int b, int red, int m, int intensity)
{
    const std::int64_t num =
        std::int64_t(2550) * b - std::int64_t(255 - red) * (255 - m) * intensity;
    return clampByte(roundDiv(num, 2550));
}

template <typename F> void eachPixel(const QImage& map, QImage& picture, F f)
{
    const int w = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const quint8* m = map.constScanLine(y);
        quint8* p = picture.scanLine(y);
        for (int x = 0; x < w; ++x, m += 3, p += 3)
            f(m, p); // blue, green, red
    }
}

void maskedLoss(int intensity, const QImage& map, QImage& picture, bool everyPixel)
{
    if (!sameShape(map, picture)) return;
    eachPixel(map, picture, [&](const quint8* m, quint8* p) {
        const int red = m[2];
        if (!everyPixel && red >= 200) return;
        if (red == 255) return; // no loss at all
        for (int c = 0; c < 3; ++c)
            p[c] = lose(p[c], red, m[c], intensity);
    });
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
    GreyMap map(mask.width, mask.height), scratch(mask.width, mask.height);
    for (int j = 1; j <= width; ++j) {
        // x = round(30 j / w) (8 - i / 2); twice x is an integer.
        const int twiceX = int(roundDiv(30 * j, width)) * (16 - intensity);
        for (int d = 1; d <= 8; ++d) {
            int dx, dy;
            directionStep(d, dx, dy);
            drawShifted(mask, dx * j, dy * j, scratch);
            for (size_t k = 0; k < map.bytes.size(); ++k) {
                const int s = scratch.bytes[k];
                if (s >= 30) continue;
                const int v = int(roundDiv(twiceX + 2 * s, 2));
                if (v < map.bytes[k]) map.bytes[k] = std::uint8_t(std::max(0, v));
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
    GreyMap map(mask.width, mask.height), scratch(mask.width, mask.height);
    for (int o = 1; o <= distance; ++o) {
        drawShifted(mask, dx * o, dy * o, scratch);
        const int twiceX = int(roundDiv(30 * o, distance)) * (16 - intensity);
        for (size_t k = 0; k < map.bytes.size(); ++k) {
            const int s = scratch.bytes[k];
            if (s >= 30) continue;
            map.bytes[k] = degressive ? clampByte(roundDiv(twiceX + 2 * s, 2)) : std::uint8_t(s);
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
    const std::int64_t num = std::int64_t(mapRed - mapGreen) * s + std::int64_t(255) * base;
    const int v = clampByte(roundDiv(num, 255));
    const std::int64_t u = std::int64_t(300 - mapGreen) * s;
    if (u < 255) return std::uint8_t(v);
    return std::uint8_t(v <= 128 ? v + 1 : v - 1);
}

void ReliefOperations::applyLight(int strength, const QImage& map, QImage& picture)
{
    if (!sameShape(map, picture)) return;
    strength = std::clamp(strength, 0, kMaxStrength);
    eachPixel(map, picture, [strength](const quint8* m, quint8* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = lightChannel(strength, m[2], m[1], p[c]);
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
    QImage out = newBitmap(w, h);
    if (out.isNull() || picture.isNull()) return out;
    const QImage src = to24(picture);
    const int cw = std::min(w, src.width());
    for (int y = 0; y < std::min(h, src.height()); ++y)
        std::memcpy(out.scanLine(y), src.constScanLine(y), size_t(cw) * 3);
    return out;
}

} // namespace qiro
