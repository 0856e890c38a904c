#include "TinctureTexture.h"

#include "Bitmap.h"

#include <algorithm>

namespace qiro {

using markers::Rgb;

namespace {

quint8 clamp255(int v)
{
    return quint8(std::clamp(v, 0, 255));
}

} // namespace

TinctureTexture::TinctureTexture(QImage picture, int luminance, int contrast)
    : tile_(to24(picture)), luminance_(std::clamp(luminance, -100, 100)),
      contrast_(std::clamp(contrast, -100, 100))
{
}

Rgb TinctureTexture::adjust(Rgb c, int l, int contrast)
{
    if (l == 0 && contrast == 0) return c;
    const int r = std::clamp(c.r + l, 0, 255);
    const int g = std::clamp(c.g + l, 0, 255);
    const int b = std::clamp(c.b + l, 0, 255);
    // round((r + g + b) / 3): a third never falls on a half.
    const int mean = (r + g + b + 1) / 3;
    const int push = mean < 160 ? -contrast : contrast;
    return {clamp255(r + push), clamp255(g + push), clamp255(b + push)};
}

QImage TinctureTexture::tiled(const QImage& picture, int width, int height)
{
    QImage out = newBitmap(width, height);
    const QImage src = to24(picture);
    if (out.isNull() || src.isNull()) return {};
    const int sw = src.width();
    const int sh = src.height();
    for (int y = 0; y < height; ++y) {
        const quint8* s = src.constScanLine(y % sh);
        quint8* d = out.scanLine(y);
        for (int x = 0; x < width; x += sw) {
            const int n = std::min(sw, width - x);
            std::copy(s, s + 3 * n, d + 3 * x);
        }
    }
    return out;
}

QImage TinctureTexture::render(int width, int height) const
{
    QImage out = tiled(tile_, width, height);
    if (out.isNull() || (luminance_ == 0 && contrast_ == 0)) return out;
    for (int y = 0; y < height; ++y) {
        quint8* p = out.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3)
            adjust(Rgb::of(p), luminance_, contrast_).put(p);
    }
    return out;
}

FurFamily TinctureTexture::familyOf(const QString& label)
{
    if (label.left(4) == QLatin1String("herm")) return FurFamily::Ermine;
    if (label.left(8) == QLatin1String("contre-h")) return FurFamily::CounterErmine;
    return FurFamily::Other;
}

int TinctureTexture::greenTincture(FurFamily f)
{
    switch (f) {
    case FurFamily::Ermine: return 9;        // Sable
    case FurFamily::CounterErmine: return 1; // Argent
    case FurFamily::Other: break;
    }
    return 2; // Azur
}

int TinctureTexture::redTincture(FurFamily f)
{
    return f == FurFamily::CounterErmine ? 9 : 1; // Sable, else Argent
}

QImage TinctureTexture::furRecoloured(const QImage& fur, const QImage& green, const QImage& red)
{
    QImage out = to24(fur);
    const QImage g = to24(green);
    const QImage r = to24(red);
    if (out.isNull() || g.isNull() || r.isNull()) return {};
    out.detach();
    for (int y = 0; y < out.height(); ++y) {
        quint8* p = out.scanLine(y);
        const quint8* gr = g.constScanLine(y % g.height());
        const quint8* rr = r.constScanLine(y % r.height());
        for (int x = 0; x < out.width(); ++x, p += 3) {
            if (markers::kFurGreen.at(p)) {
                const quint8* s = gr + 3 * (x % g.width());
                std::copy(s, s + 3, p);
            } else if (markers::kTransparentRed.at(p)) {
                const quint8* s = rr + 3 * (x % r.width());
                std::copy(s, s + 3, p);
            }
        }
    }
    return out;
}

} // namespace qiro
