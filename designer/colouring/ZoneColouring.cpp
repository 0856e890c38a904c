/*
 * Decides which pixels a click of the colouring tools affects, then paints them. zoneMask() and
 * similarMask() build a FillMask, either by flooding from the click or, in ensemble mode, by
 * testing every pixel. paint() then writes each marked result pixel from its source pixel and a
 * plain colour or a tiled, adjusted texture, under rules picked by the greyed and library options.
 * setOpacity() marks masked pixels opaque or transparent in both the result and the opacity map,
 * and zoneMask() reads that map back to refuse clicks on transparent pixels.
 */
#include "ZoneColouring.h"

#include "colouring/TinctureTexture.h"

#include <cstdlib>
#include <cstring>

namespace qiro {

using markers::Rgb;

namespace {

bool nearBlack(const quint8* p)
{
    // Bytes are in blue, green, red order; channels up to 8 count as black, so dark edge pixels
    // next to outlines also stop a flood.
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

template <class Pick> FillMask markWhere(const QImage& source, Pick pick)
{
    const int w = source.width();
    // Marks every matching pixel whether or not it is connected to the click, which is what
    // ensemble mode needs.
    FillMask mask(w, source.height());
    for (int y = 0; y < source.height(); ++y) {
        const quint8* p = source.constScanLine(y);
        quint8* m = mask.row(y);
        for (int x = 0; x < w; ++x, p += 3)
            m[x] = pick(p) ? 1 : 0;
    }
    return mask;
}

} // namespace

FillMask ZoneColouring::zoneMask(const QImage& source, const OpacityMap& opacity, QPoint click,
                                 const ZoneOptions& o)
{
    const int x0 = click.x();
    const int y0 = click.y();
    if (source.isNull() || x0 < 0 || y0 < 0 || x0 >= source.width() || y0 >= source.height())
        return {};
    // The opacity map is only consulted when its size matches the source; a click on a pixel of
    // opacity 0 selects nothing.
    if (opacity.width() == source.width() && opacity.height() == source.height() &&
        opacity.at(y0, x0) == 0)
        return {};
    const Rgb clicked = Rgb::of(source.constScanLine(y0) + 3 * x0);

    if (o.ensemble) {
        // In library mode every pixel that is not exactly black is taken; in greyed mode, every
        // pixel of exactly the clicked colour.
        if (o.library)
            return markWhere(source, [](const quint8* p) { return !markers::kBlack.at(p); });
        if (o.greyed) return markWhere(source, [&](const quint8* p) { return clicked.at(p); });
        return markWhere(source, [](const quint8* p) {
            return !markers::kBlack.at(p) && !markers::kTransparentRed.at(p);
        });
    }

    FillMask mask(source.width(), source.height());
    const ConstRows rows(source);
    auto pixel = [&](int x, int y) { return rows[y] + 3 * x; };
    if (o.greyed) {
        // The surface is read as the drawing with its light pixels and greys
        // painted white; its colour is the one under the click after that.
        auto seen = [&](const quint8* p) { return lightOrGrey(p) ? markers::kWhite : Rgb::of(p); };
        // In library mode the flood follows the pixels seen as white, whatever lies under the
        // click.
        const Rgb surface = o.library ? markers::kWhite : seen(pixel(x0, y0));
        mask.flood(x0, y0, [&](int x, int y) { return seen(pixel(x, y)) == surface; });
    } else {
        // Everything but the transparent red and the near-blacks (outlines)
        // is the white surface.
        mask.flood(x0, y0, [&](int x, int y) {
            const quint8* p = pixel(x, y);
            // This branch does not look at the library option, so both modes flood the same way.
            return !nearBlack(p) && !markers::kTransparentRed.at(p);
        });
    }
    return mask;
}

FillMask ZoneColouring::similarMask(const QImage& source, QPoint click, int tolerance,
                                    bool ensemble)
{
    const int x0 = click.x();
    const int y0 = click.y();
    if (source.isNull() || x0 < 0 || y0 < 0 || x0 >= source.width() || y0 >= source.height())
        return {};
    const Rgb k = Rgb::of(source.constScanLine(y0) + 3 * x0);
    // Tolerance 0 to 20 becomes a per-channel distance in steps of 10: tolerance 3 accepts pixels
    // within 30 of the clicked red, green and blue.
    const int limit = 10 * std::clamp(tolerance, 0, 20);
    auto similar = [&](const quint8* p) {
        return std::abs(p[2] - k.r) <= limit && std::abs(p[1] - k.g) <= limit &&
               std::abs(p[0] - k.b) <= limit;
    };
    if (ensemble) return markWhere(source, similar);
    FillMask mask(source.width(), source.height());
    const ConstRows rows(source);
    mask.flood(x0, y0, [&](int x, int y) { return similar(rows[y] + 3 * x); });
    return mask;
}

namespace {

// One result pixel f from the source pixel o and the new colour n (all
// blue, green, red); f is left as it is where the rules keep it.
template <bool Greyed, bool Library>
inline void colourPixel(const quint8* o, Rgb n, quint8* f, Rgb clicked)
{
    if constexpr (Greyed && !Library) {
        // Only pixels of exactly the clicked colour change, taking n whole; all others keep f.
        if (clicked.at(o)) n.put(f);
    } else if constexpr (!Library) {
        const quint8 r = o[2];
        // Full red weight: blend B gives n exactly (the common white surface).
        if (r == 255) {
            n.put(f);
            return;
        }
        // Pure black keeps f; any other pixel is mixed with n by blendB, weighted by its red
        // channel.
        if (r == 0 && o[1] == 0 && o[0] == 0) return;
        f[0] = ZoneColouring::blendB(r, o[0], n.b);
        f[1] = ZoneColouring::blendB(r, o[1], n.g);
        f[2] = ZoneColouring::blendB(r, o[2], n.r);
    } else {
        if (o[0] == 255 && o[1] == 255 && o[2] == 255) {
            n.put(f);
            return;
        }
        // White takes n; key reds, their edge greys and black keep f; the rest are blended by red,
        // with blendA when greyed and blendC otherwise.
        if (keptByLibraryBlend(Rgb::of(o))) return;
        const quint8 r = o[2];
        if constexpr (Greyed) {
            f[0] = ZoneColouring::blendA(r, o[0], n.b);
            f[1] = ZoneColouring::blendA(r, o[1], n.g);
            f[2] = ZoneColouring::blendA(r, o[2], n.r);
        } else {
            f[0] = ZoneColouring::blendC(r, n.b);
            f[1] = ZoneColouring::blendC(r, n.g);
            f[2] = ZoneColouring::blendC(r, n.r);
        }
    }
}

template <bool Greyed, bool Library>
void paintRows(QImage& result, const QImage& source, const FillMask& mask, Rgb clicked,
               const TinctureTexture* t, Rgb plain)
{
    const int w = source.width();
    const int tw = t ? t->tileWidth() : 1;
    for (int y = 0; y < source.height(); ++y) {
        const quint8* m = mask.row(y);
        // Rows without a marked pixel are skipped before result is touched; the run search expects
        // mask bytes of exactly 0 or 1.
        const quint8* next = static_cast<const quint8*>(std::memchr(m, 1, size_t(w)));
        if (!next) continue;
        const quint8* o = source.constScanLine(y);
        quint8* f = result.scanLine(y);
        const quint8* tr = t ? t->adjustedRow(y) : nullptr;
        // Run by run of marked pixels.
        while (next) {
            int x = int(next - m);
            // For a row 0 1 1 0 1 the runs are [1, 3) and [4, 5); end is w when a run reaches the
            // end of the row.
            const quint8* stop = static_cast<const quint8*>(std::memchr(next, 0, size_t(w - x)));
            const int end = stop ? int(stop - m) : w;
            if (tr) {
                // tx starts at x % tw and then wraps by counting, so the texture stays aligned to
                // image columns without a division per pixel.
                for (int tx = x % tw; x < end; ++x) {
                    colourPixel<Greyed, Library>(o + 3 * x, Rgb::of(tr + 3 * tx), f + 3 * x,
                                                 clicked);
                    if (++tx == tw) tx = 0;
                }
            } else {
                for (; x < end; ++x)
                    colourPixel<Greyed, Library>(o + 3 * x, plain, f + 3 * x, clicked);
            }
            next =
                stop ? static_cast<const quint8*>(std::memchr(stop, 1, size_t(w - end))) : nullptr;
        }
    }
}

} // namespace

Rgb ZoneColouring::colourOf(Rgb o, Rgb n, Rgb f, Rgb clicked, const ZoneOptions& opt)
{
    // The Rgb fields are laid out as blue, green, red bytes so one pixel follows the same rules as
    // paint(); f comes back unchanged where the rules keep it.
    const quint8 op[3] = {o.b, o.g, o.r};
    quint8 fp[3] = {f.b, f.g, f.r};
    if (opt.greyed && opt.library)
        colourPixel<true, true>(op, n, fp, clicked);
    else if (opt.greyed)
        colourPixel<true, false>(op, n, fp, clicked);
    else if (opt.library)
        colourPixel<false, true>(op, n, fp, clicked);
    else
        colourPixel<false, false>(op, n, fp, clicked);
    return Rgb::of(fp);
}

bool ZoneColouring::paint(QImage& result, const QImage& source, const FillMask& mask, Rgb clicked,
                          const ZoneOptions& options, const Material& material)
{
    // Returns false, painting nothing, when the result, source and mask differ in size.
    if (result.size() != source.size() || mask.width() != source.width() ||
        mask.height() != source.height())
        return false;
    // A missing or null texture falls back to the plain colour.
    const TinctureTexture* t =
        material.texture && !material.texture->isNull() ? material.texture : nullptr;
    // The options are turned into one template instance here, so the per-pixel loop makes no
    // option tests.
    if (options.greyed && options.library)
        paintRows<true, true>(result, source, mask, clicked, t, material.plain);
    else if (options.greyed)
        paintRows<true, false>(result, source, mask, clicked, t, material.plain);
    else if (options.library)
        paintRows<false, true>(result, source, mask, clicked, t, material.plain);
    else
        paintRows<false, false>(result, source, mask, clicked, t, material.plain);
    return true;
}

void ZoneColouring::setOpacity(QImage& result, OpacityMap& opacity, const FillMask& mask,
                               bool opaque)
{
    if (mask.isNull() || result.width() != mask.width() || result.height() != mask.height() ||
        opacity.width() != mask.width() || opacity.height() != mask.height())
        return;
    // Opaque pixels become white with kOpaque; transparent ones become the transparent red with 0,
    // the colour at which the non-greyed flood stops.
    const Rgb colour = opaque ? markers::kWhite : markers::kTransparentRed;
    const quint8 value = opaque ? OpacityMap::kOpaque : 0;
    const int w = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
        const quint8* m = mask.row(y);
        quint8* f = nullptr;
        quint8* a = nullptr;
        for (int x = 0; x < w; ++x) {
            if (!m[x]) continue;
            // Row pointers are fetched only for rows that hold a marked pixel.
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
