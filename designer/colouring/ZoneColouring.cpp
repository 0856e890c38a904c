#include "ZoneColouring.h"

#include "colouring/TinctureTexture.h"

#include <cstdlib>

namespace qiro {

using markers::Rgb;

namespace {

bool nearBlack(const quint8* p)
{
    return p[0] <= 8 && p[1] <= 8 && p[2] <= 8;
}

// "grisé": light pixels and the greys above 20 count as white.
bool lightOrGrey(const quint8* p)
{
    return (p[0] > 128 && p[1] > 128 && p[2] > 128) || (p[0] == p[1] && p[1] == p[2] && p[0] > 20);
}

// A source pixel that the blends of library images leave alone: a pure red
// (the key and its dark shades), the pinkish greys of an anti-aliased key
// edge (all channels non-zero, green equal to blue, red different) and black.
bool keptByLibraryBlend(Rgb o)
{
    if (o.r > 0 && o.g == 0 && o.b == 0) return true;
    if (o.r != 0 && o.g != 0 && o.b != 0 && o.g == o.b && o.r != o.b) return true;
    return o == markers::kBlack;
}

// round(n / 255) for n >= 0: a quotient by 255 never falls on a half.
inline quint8 div255(int n)
{
    return quint8((n + 127) / 255);
}

template <class Pick>
FillMask markWhere(const QImage& source, Pick pick)
{
    FillMask mask(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const quint8* p = source.constScanLine(y);
        quint8* m = mask.row(y);
        for (int x = 0; x < source.width(); ++x, p += 3)
            m[x] = pick(p) ? 1 : 0;
    }
    return mask;
}

} // namespace

FillMask ZoneColouring::zoneMask(const QImage& source, const Trans& opacity, QPoint click,
                                 const ZoneOptions& o)
{
    const int x0 = click.x();
    const int y0 = click.y();
    if (source.isNull() || x0 < 0 || y0 < 0 || x0 >= source.width() || y0 >= source.height())
        return {};
    if (opacity.width() == source.width() && opacity.height() == source.height() &&
        opacity.at(y0, x0) == 0)
        return {};
    const Rgb clicked = Rgb::of(source.constScanLine(y0) + 3 * x0);

    if (o.ensemble) {
        if (o.library) return markWhere(source, [](const quint8* p) { return !markers::kBlack.at(p); });
        if (o.greyed) return markWhere(source, [&](const quint8* p) { return clicked.at(p); });
        return markWhere(source, [](const quint8* p) {
            return !markers::kBlack.at(p) && !markers::kTransparentRed.at(p);
        });
    }

    FillMask mask(source.width(), source.height());
    auto pixel = [&](int x, int y) { return source.constScanLine(y) + 3 * x; };
    if (o.greyed) {
        // The surface is read as the drawing with its light pixels and greys
        // painted white; its colour is the one under the click after that.
        auto seen = [&](const quint8* p) { return lightOrGrey(p) ? markers::kWhite : Rgb::of(p); };
        const Rgb surface = o.library ? markers::kWhite : seen(pixel(x0, y0));
        mask.flood(x0, y0, [&](int x, int y) { return seen(pixel(x, y)) == surface; });
    } else {
        // Everything but the transparent red and the near-blacks (outlines)
        // is the white surface.
        mask.flood(x0, y0, [&](int x, int y) {
            const quint8* p = pixel(x, y);
            return !nearBlack(p) && !markers::kTransparentRed.at(p);
        });
    }
    return mask;
}

FillMask ZoneColouring::similarMask(const QImage& source, QPoint click, int tolerance, bool ensemble)
{
    const int x0 = click.x();
    const int y0 = click.y();
    if (source.isNull() || x0 < 0 || y0 < 0 || x0 >= source.width() || y0 >= source.height())
        return {};
    const Rgb k = Rgb::of(source.constScanLine(y0) + 3 * x0);
    const int limit = 10 * std::clamp(tolerance, 0, 20);
    auto similar = [&](const quint8* p) {
        return std::abs(p[2] - k.r) <= limit && std::abs(p[1] - k.g) <= limit &&
               std::abs(p[0] - k.b) <= limit;
    };
    if (ensemble) return markWhere(source, similar);
    FillMask mask(source.width(), source.height());
    mask.flood(x0, y0, [&](int x, int y) { return similar(source.constScanLine(y) + 3 * x); });
    return mask;
}

quint8 ZoneColouring::blendA(quint8 r, quint8 o, quint8 n)
{
    const int w = (2 * r) % 256;
    return div255((255 - w) * o + w * n);
}

quint8 ZoneColouring::blendB(quint8 r, quint8 o, quint8 n)
{
    return div255((255 - r) * o + r * n);
}

quint8 ZoneColouring::blendC(quint8 r, quint8 n)
{
    return div255(r * n);
}

Rgb ZoneColouring::colourOf(Rgb o, Rgb n, Rgb f, Rgb clicked, const ZoneOptions& opt)
{
    if (opt.greyed && !opt.library) return o == clicked ? n : f;
    if (!opt.library) {
        if (o == markers::kBlack) return f;
        return {blendB(o.r, o.r, n.r), blendB(o.r, o.g, n.g), blendB(o.r, o.b, n.b)};
    }
    if (o == markers::kWhite) return n;
    if (keptByLibraryBlend(o)) return f;
    if (opt.greyed) return {blendA(o.r, o.r, n.r), blendA(o.r, o.g, n.g), blendA(o.r, o.b, n.b)};
    return {blendC(o.r, n.r), blendC(o.r, n.g), blendC(o.r, n.b)};
}

bool ZoneColouring::paint(QImage& result, const QImage& source, const FillMask& mask, Rgb clicked,
                          const ZoneOptions& options, const Material& material)
{
    if (result.size() != source.size() || mask.width() != source.width() ||
        mask.height() != source.height())
        return false;
    const TinctureTexture* t = material.texture && !material.texture->isNull() ? material.texture : nullptr;
    for (int y = 0; y < source.height(); ++y) {
        const quint8* m = mask.row(y);
        const quint8* o = source.constScanLine(y);
        quint8* f = nullptr;
        for (int x = 0; x < source.width(); ++x) {
            if (!m[x]) continue;
            if (!f) f = result.scanLine(y);
            const Rgb n = t ? t->at(x, y) : material.plain;
            colourOf(Rgb::of(o + 3 * x), n, Rgb::of(f + 3 * x), clicked, options).put(f + 3 * x);
        }
    }
    return true;
}

void ZoneColouring::setOpacity(QImage& result, Trans& opacity, const FillMask& mask, bool opaque)
{
    if (mask.isNull() || result.width() != mask.width() || result.height() != mask.height() ||
        opacity.width() != mask.width() || opacity.height() != mask.height())
        return;
    const Rgb colour = opaque ? markers::kWhite : markers::kTransparentRed;
    const quint8 value = opaque ? Trans::kOpaque : 0;
    for (int y = 0; y < mask.height(); ++y) {
        const quint8* m = mask.row(y);
        quint8* f = nullptr;
        quint8* a = nullptr;
        for (int x = 0; x < mask.width(); ++x) {
            if (!m[x]) continue;
            if (!f) {
                f = result.scanLine(y);
                a = opacity.row(y);
            }
            a[x] = value;
            colour.put(f + 3 * x);
        }
    }
}

} // namespace qiro
