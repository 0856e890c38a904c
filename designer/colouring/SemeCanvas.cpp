/*
 * Keeps two 24-bit images of a motif tiled over the chosen size: untouched_, which is never
 * coloured and so keeps each pixel's zone class, and canvas_, which takes the colours. colour()
 * classifies the clicked untouched pixel with MotifClass::of(). It then repaints every pixel of
 * that class over the whole canvas from its untouched value, so colouring a class again replaces
 * its earlier colour. setSize() only sets the size that the next loadMotif() or blank() uses.
 */
#include "SemeCanvas.h"

#include "colouring/TinctureTexture.h"

#include "Bitmap.h"

#include <algorithm>

namespace qiro {

using markers::Rgb;

namespace {

bool inRange(quint8 v, bool present)
{
    // Values from 41 to 99 belong to neither side, so a channel in that range puts a pixel outside
    // every class.
    return present ? v >= 100 : v <= 40;
}

// An integer of 1 to kMaxSide written in digits only (a separator or a
// fraction is not a size).
std::optional<int> sideOf(const QString& text)
{
    // " 1200 " gives 1200. "1 200", "12.5" and "+5" give nothing, and "99999" passes the length
    // test but exceeds kMaxSide.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int v = t.toInt();
    if (v < 1 || v > SemeCanvas::kMaxSide) return std::nullopt;
    return v;
}

} // namespace

const char* MotifClass::name() const
{
    if (r) return g ? "yellow" : b ? "magenta" : "red";
    if (g) return b ? "cyan" : "green";
    return "blue";
}

bool MotifClass::contains(Rgb p) const
{
    return inRange(p.r, r) && inRange(p.g, g) && inRange(p.b, b);
}

std::optional<MotifClass> MotifClass::of(Rgb p)
{
    // The class comes from which channels are nonzero, and red with green drops blue: (255, 200,
    // 30) is yellow, and contains() accepts it since 30 is at most 40. White yields yellow too,
    // but contains() rejects its blue of 255.
    const bool hasR = p.r != 0, hasG = p.g != 0, hasB = p.b != 0;
    if (!hasR && !hasG && !hasB) return std::nullopt;
    if (hasR) return MotifClass{true, hasG, !hasG && hasB};
    if (hasG) return MotifClass{false, true, hasB};
    return MotifClass{false, false, true};
}

SemeCanvas::SemeCanvas()
{
    blank();
    unsaved_ = false;
}

bool SemeCanvas::setSize(const QString& width, const QString& height)
{
    const auto w = sideOf(width);
    const auto h = sideOf(height);
    if (!w || !h) return false;
    return setSize(QSize(*w, *h));
}

bool SemeCanvas::setSize(QSize s)
{
    if (s.width() < 1 || s.height() < 1 || s.width() > kMaxSide || s.height() > kMaxSide ||
        !sizeAcceptable(s.width(), s.height()))
        return false;
    size_ = s;
    return true;
}

bool SemeCanvas::loadMotif(const QImage& motif)
{
    if (motif.isNull()) return false;
    // Both images are converted to 24 bits so the scanline loops can step three bytes per pixel.
    const QImage tiled = to24(TinctureTexture::tiled(to24(motif), size_.width(), size_.height()));
    if (tiled.isNull()) return false;
    untouched_ = tiled;
    // A separate copy, so colouring canvas_ never alters the classes kept in untouched_.
    canvas_ = tiled.copy();
    return true;
}

void SemeCanvas::blank()
{
    canvas_ = newBitmap(size_.width(), size_.height());
    untouched_ = canvas_;
}

QPoint SemeCanvas::toCanvas(QPoint p, QSize displayed) const
{
    // A zero displayed size gives (-1, -1), which colour() treats as outside. Otherwise each axis
    // scales: a canvas 1050 wide shown 525 wide maps x 100 to 200.
    if (displayed.width() <= 0 || displayed.height() <= 0) return {-1, -1};
    return {int(qint64(p.x()) * canvas_.width() / displayed.width()),
            int(qint64(p.y()) * canvas_.height() / displayed.height())};
}

int SemeCanvas::shadeOf(Rgb p, const MotifClass& c)
{
    int level = 0;
    if (c.r) level = std::max<int>(level, p.r);
    if (c.g) level = std::max<int>(level, p.g);
    if (c.b) level = std::max<int>(level, p.b);
    return level;
}

qint64 SemeCanvas::colour(QPoint p, const Material& material, std::optional<MotifClass>* clicked)
{
    // Reset first, so every early return reports no class.
    if (clicked) clicked->reset();
    if (untouched_.isNull() || p.x() < 0 || p.y() < 0 || p.x() >= untouched_.width() ||
        p.y() >= untouched_.height())
        return 0;
    const Rgb at = Rgb::of(untouched_.constScanLine(p.y()) + 3 * p.x());
    const std::optional<MotifClass> cls = MotifClass::of(at);
    if (clicked) *clicked = cls;
    // A pixel outside every class (white, a grey) gives nothing to colour.
    if (!cls || !cls->contains(at)) return 0;
    if (material.texture && material.texture->isNull()) return 0;
    // A canvas of another size is rebuilt from the untouched copy before colouring.
    if (canvas_.size() != untouched_.size()) canvas_ = untouched_.copy();

    qint64 count = 0;
    for (int y = 0; y < untouched_.height(); ++y) {
        const quint8* u = untouched_.constScanLine(y);
        quint8* c = canvas_.scanLine(y);
        for (int x = 0, w = untouched_.width(); x < w; ++x, u += 3, c += 3) {
            const Rgb o = Rgb::of(u);
            if (o == markers::kBlack || !cls->contains(o)) continue;
            const Rgb n = material.texture ? material.texture->at(x, y) : material.plain;
            // For example, (200, 180, 0) in the yellow class has level 200 and is blended. Only
            // pixels at level 255 take the material unchanged.
            const int level = shadeOf(o, *cls);
            if (level == 255) {
                n.put(c);
            } else {
                Rgb shaded{ZoneColouring::blendC(quint8(level), n.r),
                           ZoneColouring::blendC(quint8(level), n.g),
                           ZoneColouring::blendC(quint8(level), n.b)};
                shaded.put(c);
            }
            ++count;
        }
    }
    // The canvas is marked unsaved only when at least one pixel was coloured.
    if (count > 0) unsaved_ = true;
    return count;
}

} // namespace qiro
