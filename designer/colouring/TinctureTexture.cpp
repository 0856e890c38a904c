#include "TinctureTexture.h"

#include "Bitmap.h"

#include <algorithm>

namespace qiro {

using markers::Rgb;

namespace {

// adjust for fixed L and C as three tables: the clamped L shift, and that
// shift pushed darker or lighter by C. Gives the same colours as adjust,
// read from the tables instead of computed per pixel.
class Adjuster {
public:
    Adjuster(int l, int c)
    {
        for (int v = 0; v < 256; ++v) {
            const int shifted = std::clamp(v + l, 0, 255);
            shifted_[v] = quint8(shifted);
            darker_[v] = quint8(std::clamp(shifted - c, 0, 255));
            lighter_[v] = quint8(std::clamp(shifted + c, 0, 255));
        }
    }
    // The adjusted colour of the pixel at p (blue, green, red).
    Rgb operator()(const quint8* p) const
    {
        // round(mean) < 160 exactly when the sum + 1 is below 480.
        const bool dark = shifted_[p[0]] + shifted_[p[1]] + shifted_[p[2]] + 1 < 480;
        const quint8* t = dark ? darker_ : lighter_;
        return {t[p[2]], t[p[1]], t[p[0]]};
    }

private:
    quint8 shifted_[256];
    quint8 darker_[256];
    quint8 lighter_[256];
};

} // namespace

TinctureTexture::TinctureTexture(QImage picture, int luminance, int contrast)
    : tile_(to24(picture)), luminance_(std::clamp(luminance, -100, 100)),
      contrast_(std::clamp(contrast, -100, 100))
{
    if (tile_.isNull()) return;
    rows_ = ConstRows(tile_);
    adjusted_ = tile_;
    if (luminance_ != 0 || contrast_ != 0) {
        adjusted_.detach();
        const Adjuster adjust(luminance_, contrast_);
        for (int y = 0; y < adjusted_.height(); ++y) {
            quint8* p = adjusted_.scanLine(y);
            for (int x = 0; x < adjusted_.width(); ++x, p += 3)
                adjust(p).put(p);
        }
    }
    adjustedRows_ = ConstRows(adjusted_);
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
    return tiled(adjusted_, width, height);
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
    case FurFamily::Ermine:
        return 9; // Sable
    case FurFamily::CounterErmine:
        return 1; // Argent
    case FurFamily::Other:
        break;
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
    const int w = out.width(), gw = g.width(), rw = r.width();
    for (int y = 0; y < out.height(); ++y) {
        quint8* p = out.scanLine(y);
        const quint8* gr = g.constScanLine(y % g.height());
        const quint8* rr = r.constScanLine(y % r.height());
        for (int x = 0; x < w; ++x, p += 3) {
            // A pixel of blue 0 whose red and green add up to at most 255 is
            // a blend of the two markers and black (an anti-aliased edge):
            // it takes the two tinctures by its shares. The pure markers take
            // their tincture exactly; black and every other colour stay.
            const int share = p[1], redShare = p[2];
            if (p[0] != 0 || share + redShare > 255 || share + redShare == 0) continue;
            const quint8* s = gr + 3 * (x % gw);
            const quint8* t = rr + 3 * (x % rw);
            if (share == 255)
                std::copy(s, s + 3, p);
            else if (redShare == 255)
                std::copy(t, t + 3, p);
            else
                for (int c = 0; c < 3; ++c)
                    p[c] = quint8((share * s[c] + redShare * t[c] + 127) / 255);
        }
    }
    return out;
}

} // namespace qiro
