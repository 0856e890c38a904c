/*
 * Draws the pictures of the relief filters. Light fields store a brightening per pixel as red and
 * green moved in opposite directions around 128. Contour pictures darken a shape's inside toward
 * its outline, and textures are grey pictures built from seeded noise. coverage() rasterises a
 * shape given on the 840 x 1080 picture, and boxBlur() turns that 0..1 map into a smooth height or
 * depth for fields and contours. Every random number comes from fixed seeds, so each run draws the
 * same bytes, and the thumbnails preview a picture by applying it through ReliefOperations to a
 * plain bitmap.
 */
#include "FilterArt.h"

#include "filters/ReliefOperations.h"

#include "Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qiro::filters {

namespace {

// A small seeded generator (xorshift64*): the same numbers on every machine.
class Random {
public:
    // Seed 0 starts at state 1, not at the zero state in which xorshift would stay zero forever.
    explicit Random(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    // The three shifts advance the state; the multiply only mixes the returned value and is not
    // stored back.
    std::uint64_t next()
    {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1DULL;
    }
    // A number in [0, 1).
    double unit() { return double(next() >> 11) / double(1ULL << 53); }

private:
    std::uint64_t s_;
};

// Rounds, then clamps to a byte: 300.4 gives 255 and -3.2 gives 0.
std::uint8_t byte(double v)
{
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// The field pixel of a brightening k (k < 0 darkens).
void fieldPixel(quint8* p, int k)
{
    // The clamp keeps 128 - k and 128 + k inside 1..255. For k = 40, green is 88 and red is 168.
    k = std::clamp(k, -127, 127);
    p[0] = 128;             // blue
    p[1] = quint8(128 - k); // green
    p[2] = quint8(128 + k); // red
}

// Inside (1) and outside (0) of a shape on a w x h grid of the 840 x 1080
// picture.
std::vector<float> coverage(const QPainterPath& shape, int w, int h)
{
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Shapes are in 840 x 1080 units and scaled onto the w x h grid. Antialiasing leaves
    // fractional values along the outline, which later blurs start from.
    p.scale(w / 840.0, h / 1080.0);
    p.fillPath(shape, Qt::white);
    p.end();
    std::vector<float> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar* s = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            out[size_t(y) * size_t(w) + size_t(x)] = s[x] / 255.0f;
    }
    return out;
}

// Value noise on a grid of `cell` pixels, smoothly interpolated.
std::vector<float> valueNoise(int w, int h, int cell, std::uint64_t seed)
{
    // Two extra grid points let x0 + 1 exist for the last pixel. For w = 840 and cell = 90, gw is
    // 11 and the last pixel uses points 9 and 10.
    const int gw = w / cell + 2, gh = h / cell + 2;
    Random r(seed);
    std::vector<float> grid(size_t(gw) * size_t(gh));
    for (float& g : grid)
        g = float(r.unit());
    std::vector<float> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const double fy = double(y) / cell;
        const int y0 = int(fy);
        double ty = fy - y0;
        // Smoothstep (3t² - 2t³) has zero slope at grid points, so the bilinear blend below shows
        // no creases along the grid lines.
        ty = ty * ty * (3 - 2 * ty);
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / cell;
            const int x0 = int(fx);
            double tx = fx - x0;
            tx = tx * tx * (3 - 2 * tx);
            auto g = [&](int i, int j) { return grid[size_t(j) * size_t(gw) + size_t(i)]; };
            const double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * tx;
            const double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * tx;
            out[size_t(y) * size_t(w) + size_t(x)] = float(a + (b - a) * ty);
        }
    }
    return out;
}

// Maps v in 0..1 onto lo..hi. tintBlue is taken whole from blue and a third from green. For v =
// 0.5, lo 175, hi 255 and tint 30, grey 215 gives blue 185, green 205 and red 215.
QImage greyPicture(const std::vector<float>& v, int w, int h, double lo, double hi,
                   int tintBlue = 0)
{
    QImage out = newBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        quint8* d = out.scanLine(y);
        for (int x = 0; x < w; ++x, d += 3) {
            const double g = lo + (hi - lo) * v[size_t(y) * size_t(w) + size_t(x)];
            d[0] = byte(g - tintBlue);
            d[1] = byte(g - tintBlue / 3.0);
            d[2] = byte(g);
        }
    }
    return out;
}

} // namespace

// Separable sliding-window mean, first along rows into tmp, then along columns back into map.
// Samples past an edge repeat the edge pixel, and each output costs one add and one subtract
// whatever r is. map must hold w * h values.
void boxBlur(std::vector<float>& map, int w, int h, int r, int passes)
{
    std::vector<float> tmp(map.size());
    const float n = float(2 * r + 1);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            const float* s = map.data() + size_t(y) * size_t(w);
            float* d = tmp.data() + size_t(y) * size_t(w);
            float sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += s[std::clamp(k, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                d[x] = sum / n;
                // Slides the window one step: adds the pixel entering on the right and drops the
                // one leaving on the left, both clamped.
                sum += s[std::min(x + r + 1, w - 1)] - s[std::max(x - r, 0)];
            }
        }
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += tmp[size_t(std::clamp(k, 0, h - 1)) * size_t(w) + size_t(x)];
            for (int y = 0; y < h; ++y) {
                map[size_t(y) * size_t(w) + size_t(x)] = sum / n;
                sum += tmp[size_t(std::min(y + r + 1, h - 1)) * size_t(w) + size_t(x)] -
                       tmp[size_t(std::max(y - r, 0)) * size_t(w) + size_t(x)];
            }
        }
    }
}

std::vector<LightField> commonFields(const QString& prefix)
{
    using S = LightField::Surface;
    return {
        {prefix + "01 dome haut.bmp", S::Dome, 0, -1, 1.2, 60},
        {prefix + "02 dome haut gauche.bmp", S::Dome, -1, -1, 1.2, 60},
        {prefix + "03 dome haut droite.bmp", S::Dome, 1, -1, 1.2, 60},
        {prefix + "04 dome face.bmp", S::Dome, 0, 0, 1, 50},
        {prefix + "05 cylindre gauche.bmp", S::Cylinder, -1, 0, 1, 60},
        {prefix + "06 cylindre droite.bmp", S::Cylinder, 1, 0, 1, 60},
        {prefix + "07 rasant bas.bmp", S::Dome, 0, 1, 0.8, 45},
    };
}

QImage drawField(const LightField& f, int w, int h, const QPainterPath& shape)
{
    QImage out = newBitmap(w, h);
    // Only the light's direction matters: it is normalised, so lz ends in -1..1 and the divisor 1
    // - lz/2 below stays at least 0.5.
    const double len = std::sqrt(f.lx * f.lx + f.ly * f.ly + f.lz * f.lz);
    const double lx = f.lx / len, ly = f.ly / len, lz = f.lz / len;
    std::vector<float> height;
    std::vector<float> inside;
    // A cushion's height is its blurred coverage, 1 deep inside and falling across the outline.
    // The radius follows the width: w = 840 blurs with radius 35.
    if (f.surface == LightField::Surface::Cushion) {
        inside = coverage(shape, w, h);
        height = inside;
        boxBlur(height, w, h, std::max(2, w / 24), 3);
    }
    for (int y = 0; y < h; ++y) {
        quint8* d = out.scanLine(y);
        for (int x = 0; x < w; ++x, d += 3) {
            // Normal of the surface at this pixel.
            double nx = 0, ny = 0, nz = 1;
            // u and v map pixel centres into (-1, 1): for w = 840, x = 0 gives about -0.9988.
            const double u = (2.0 * x + 1) / w - 1, v = (2.0 * y + 1) / h - 1;
            if (f.surface == LightField::Surface::Dome) {
                // A shallow sphere cap: the slope grows toward the edges.
                nx = 0.75 * u;
                ny = 0.75 * v;
            } else if (f.surface == LightField::Surface::Cylinder) {
                nx = 0.85 * u;
            } else {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (inside[i] < 0.5f) continue; // white: no field outside the shape
                auto hAt = [&](int xx, int yy) {
                    xx = std::clamp(xx, 0, w - 1);
                    yy = std::clamp(yy, 0, h - 1);
                    return double(height[size_t(yy) * size_t(w) + size_t(xx)]);
                };
                // Central differences of the height, taken across two pixels, become the normal's
                // tilt.
                const double scale = w / 12.0;
                nx = -(hAt(x + 1, y) - hAt(x - 1, y)) * scale;
                ny = -(hAt(x, y + 1) - hAt(x, y - 1)) * scale;
            }
            // nz is 1, so nl is at least 1 and the division never fails.
            const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            const double lambert = (nx * lx + ny * ly + nz * lz) / nl;
            // Lambert of a flat surface facing the viewer is lz: around it
            // the picture neither brightens nor darkens.
            const int k = int(std::lround((lambert - lz) / (1 - lz * 0.5) * f.strength * 1.6));
            fieldPixel(d, k);
        }
    }
    return out;
}

const std::vector<ContourStyle>& contourStyles()
{
    // A function-local static is built once, on first call, and the returned reference stays valid
    // for the rest of the run.
    static const std::vector<ContourStyle> styles = {
        {QStringLiteral(" bord fin"), 14, 60, false},
        {QStringLiteral(" bord large"), 40, 90, false},
        {QStringLiteral(" ombre basse"), 30, 70, true},
    };
    return styles;
}

QImage drawContour(const QPainterPath& shape, const ContourStyle& s)
{
    const int w = 840, h = 1080;
    const std::vector<float> inside = coverage(shape, w, h);
    // Distance to the outline inside the shape, from a blurred coverage:
    // 1 deep inside, falling to about 0.5 at the outline.
    std::vector<float> depth = inside;
    // Three passes of radius width/3 reach about the style's width inside the outline. A width of
    // 14 gives r = 4, which spreads over 12 pixels.
    const int r = std::max(1, int(s.width / 3));
    boxBlur(depth, w, h, r, 3);
    QImage out = newBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        quint8* d = out.scanLine(y);
        for (int x = 0; x < w; ++x, d += 3) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            // Pixels outside the shape keep newBitmap's fill.
            if (inside[i] < 0.5f) continue;
            // At a straight outline the blurred depth is about 0.5, so t is 1 there and falls to 0
            // where the depth reaches 1.
            double t = std::clamp((1.0 - depth[i]) * 2.0, 0.0, 1.0); // 1 at the outline
            if (s.fromBelow) {
                // Only where the inside lies up and to the left: the lower
                // and right sides of the shape.
                auto at = [&](int xx, int yy) {
                    return depth[size_t(std::clamp(yy, 0, h - 1)) * size_t(w) +
                                 size_t(std::clamp(xx, 0, w - 1))];
                };
                // The depth rises inward, so on the lower and right sides both differences are
                // negative. The factor 40 makes a modest gradient reach the full lean of 1.
                const double gx = at(x + 2, y) - at(x - 2, y), gy = at(x, y + 2) - at(x, y - 2);
                const double lean = std::clamp(-(gx + gy) * 40.0, 0.0, 1.0);
                t *= lean;
            }
            // Squaring t keeps the dark band close to the outline. With darkest 60, t = 0.5 gives
            // 255 - 195 × 0.25 ≈ 206.
            const std::uint8_t v = byte(255 - (255 - s.darkest) * t * t);
            d[0] = d[1] = d[2] = v;
        }
    }
    return out;
}

std::vector<Texture> drawTextures(int w, int h)
{
    // Each texture draws from its own fixed seeds, so changing one leaves the others' pixels
    // unchanged.
    std::vector<Texture> out;
    {
        // Grain: fine speckles.
        Random r(1);
        std::vector<float> v(size_t(w) * size_t(h));
        for (float& x : v)
            x = float(r.unit());
        boxBlur(v, w, h, 1, 1);
        for (float& x : v)
            x = std::clamp((x - 0.5f) * 3.0f + 0.5f, 0.0f, 1.0f);
        out.push_back({QStringLiteral("grain.jpg"), greyPicture(v, w, h, 170, 255)});
    }
    {
        // Parchment: large soft stains, a little yellow.
        std::vector<float> a = valueNoise(w, h, 90, 2), b = valueNoise(w, h, 23, 3),
                           c = valueNoise(w, h, 6, 4);
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = 0.55f * a[i] + 0.3f * b[i] + 0.15f * c[i];
        out.push_back({QStringLiteral("parchemin.jpg"), greyPicture(a, w, h, 175, 255, 30)});
    }
    {
        // Stone: cells with dark joints and a grain.
        Random r(5);
        // Sixty random cell centres. Each pixel scans all of them, so the cost grows with w × h ×
        // 60.
        const int cells = 60;
        std::vector<QPointF> seeds;
        for (int i = 0; i < cells; ++i)
            seeds.push_back({r.unit() * w, r.unit() * h});
        std::vector<float> g = valueNoise(w, h, 4, 6), m = valueNoise(w, h, 40, 7);
        std::vector<float> v(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // 1e18 exceeds any squared distance on the picture, so the first centre always
                // replaces both values.
                double d1 = 1e18, d2 = 1e18;
                for (const QPointF& s : seeds) {
                    const double dx = s.x() - x, dy = s.y() - y, d = dx * dx + dy * dy;
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
                // The gap between the nearest and second nearest centre is 0 on a cell boundary
                // and reaches 1 six pixels away, so joints come out as dark lines.
                const double joint = std::clamp((std::sqrt(d2) - std::sqrt(d1)) / 6.0, 0.0, 1.0);
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                v[i] = float(joint * (0.6 + 0.25 * g[i] + 0.15 * m[i]));
            }
        out.push_back({QStringLiteral("pierre.jpg"), greyPicture(v, w, h, 120, 255)});
    }
    {
        // Cloth: an over-and-under weave of threads 6 pixels wide.
        std::vector<float> n = valueNoise(w, h, 3, 8);
        std::vector<float> v(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Six-pixel cells alternate in a checkerboard between vertical and horizontal
                // threads.
                const int cx = x / 6, cy = y / 6;
                const bool warp = (cx + cy) % 2 == 0;
                const double along = warp ? (y % 6) / 5.0 : (x % 6) / 5.0;
                const double across = warp ? (x % 6) / 5.0 : (y % 6) / 5.0;
                // across runs 0..1 over the six pixels, so sin(across·π) is 0 at the thread edges
                // and 1 in the middle. along only varies the brightness between 0.75 and 1.
                const double thread = std::sin(across * 3.14159265358979) *
                                      (0.75 + 0.25 * std::sin(along * 3.14159265358979));
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                v[i] = float(0.8 * thread + 0.2 * n[i]);
            }
        out.push_back({QStringLiteral("toile.jpg"), greyPicture(v, w, h, 150, 255)});
    }
    {
        // Metal: brushed streaks along the rows.
        Random r(9);
        std::vector<float> v(size_t(w) * size_t(h));
        for (float& x : v)
            x = float(r.unit());
        // Long streaks: blur along the rows only.
        std::vector<float> row(static_cast<size_t>(w));
        for (int y = 0; y < h; ++y) {
            float* p = v.data() + size_t(y) * size_t(w);
            // Three sliding means of radius 24 along the row. row holds the results so the window
            // never reads values already overwritten; memcpy then puts them back.
            for (int pass = 0; pass < 3; ++pass) {
                float sum = 0;
                const int rr = 24;
                for (int k = -rr; k <= rr; ++k)
                    sum += p[std::clamp(k, 0, w - 1)];
                for (int x = 0; x < w; ++x) {
                    row[size_t(x)] = sum / (2 * rr + 1);
                    sum += p[std::min(x + rr + 1, w - 1)] - p[std::max(x - rr, 0)];
                }
                std::memcpy(p, row.data(), size_t(w) * sizeof(float));
            }
            // Averaging 49 values squeezes the noise toward 0.5, and the factor 9 stretches it
            // back into visible streaks.
            for (int x = 0; x < w; ++x)
                p[x] = std::clamp((p[x] - 0.5f) * 9.0f + 0.5f, 0.0f, 1.0f);
        }
        const std::vector<float> sheen = valueNoise(w, h, 120, 10);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = 0.7f * v[i] + 0.3f * sheen[i];
        out.push_back({QStringLiteral("metal.jpg"), greyPicture(v, w, h, 160, 255, 8)});
    }
    return out;
}

QImage fieldThumbnail(const QImage& field, int size)
{
    // A mid grey lets both brightening and darkening show in the preview.
    QImage grey = newBitmap(size, size, 150, 150, 150);
    ReliefOperations::applyLight(150, ReliefOperations::stretched(field, size, size), grey);
    return grey;
}

QImage contourThumbnail(const QImage& contour, int size)
{
    // The whole shield picture fitted into the square, on a light grey.
    const QImage small = contour.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_BGR888);
    QImage out = newBitmap(size, size, 210, 210, 210);
    QImage map = newBitmap(size, size);
    QPainter p(&map);
    // The shield picture is centred: 840 x 1080 fitted into 60 becomes 47 x 60 placed at x = 6.
    // The margins keep newBitmap's fill.
    p.drawImage((size - small.width()) / 2, (size - small.height()) / 2, small);
    p.end();
    ReliefOperations::applyContour(map, out);
    return out;
}

QImage textureThumbnail(const QImage& texture, int w, int h)
{
    QImage out = newBitmap(w, h, 215, 190, 120);
    // Crops the texture's top-left corner instead of scaling it, so the preview shows the grain at
    // its real size. A texture smaller than w x h is passed whole to placed().
    ReliefOperations::applyTexture(
        10,
        ReliefOperations::placed(
            texture.copy(0, 0, std::min(w, texture.width()), std::min(h, texture.height())), w, h),
        out);
    return out;
}

} // namespace qiro::filters
