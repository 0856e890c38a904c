#pragma once
// The material a click of the tincture or semé tool lays: a picture repeated
// edge to edge from the top-left corner of the image, with the luminance and
// contrast adjustment applied to every pixel taken from it. The picture is
// kept at its own size, beside its adjusted copy (made once with the
// texture); pixels are tiled as they are read, so a click costs only the
// pixels it colours.

#include "Bitmap.h"
#include "colouring/MarkerColours.h"

#include <QImage>
#include <QString>

namespace qiro {

// The fur families: which tinctures take a fur's two marker colours.
enum class FurFamily { Ermine, CounterErmine, Other };

class TinctureTexture {
public:
    TinctureTexture() = default;
    // picture: any 24-bit bitmap; luminance and contrast: the doubled
    // settings, -100 to 100.
    TinctureTexture(QImage picture, int luminance, int contrast);

    bool isNull() const { return tile_.isNull(); }
    const QImage& tile() const { return tile_; }
    int luminance() const { return luminance_; }
    int contrast() const { return contrast_; }

    // The adjusted colour of image pixel (x, y), x and y >= 0.
    markers::Rgb at(int x, int y) const
    {
        return adjust(markers::Rgb::of(row(y) + 3 * (x % tile_.width())), luminance_, contrast_);
    }
    // The adjusted picture's row that image row y (>= 0) takes: pixel x of
    // the image is its pixel x % tileWidth(), the colour at() gives.
    const quint8* adjustedRow(int y) const { return adjustedRows_[y % adjustedRows_.height()]; }
    // The picture's row that image row y (>= 0) takes, and its width: pixel
    // loops walk it with a counter instead of a division a pixel.
    const quint8* row(int y) const { return rows_[y % rows_.height()]; }
    int tileWidth() const { return tile_.width(); }
    // The whole texture for a target of width x height.
    QImage render(int width, int height) const;

    // The adjustment of one pixel with L and C from -100 to 100: L is added to
    // every channel (clamped); the pixel is then pushed away from the middle,
    // darker by C when its mean is below 160, lighter by C otherwise.
    static markers::Rgb adjust(markers::Rgb c, int l, int contrast)
    {
        if (l == 0 && contrast == 0) return c;
        const int r = clamp255(c.r + l);
        const int g = clamp255(c.g + l);
        const int b = clamp255(c.b + l);
        // round((r + g + b) / 3): a third never falls on a half.
        const int push = (r + g + b + 1) / 3 < 160 ? -contrast : contrast;
        return {quint8(clamp255(r + push)), quint8(clamp255(g + push)), quint8(clamp255(b + push))};
    }
    // picture repeated edge to edge from the top-left corner over width x
    // height (a larger picture is cropped).
    static QImage tiled(const QImage& picture, int width, int height);

    // The family of a fur by its label: "herm…" ermine, "contre-h…"
    // counter-ermine, anything else the other furs.
    static FurFamily familyOf(const QString& label);
    // Tincture indices taking the green and the red marker pixels.
    static int greenTincture(FurFamily f);
    static int redTincture(FurFamily f);
    // fur with its green pixels taken from green and its red ones from red,
    // both tiled to the fur's size; a blend of the two markers and black
    // (blue 0, red + green at most 255: an anti-aliased edge) takes the two
    // tinctures by its shares; every other pixel (black outlines) kept.
    static QImage furRecoloured(const QImage& fur, const QImage& green, const QImage& red);

private:
    static int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

    QImage tile_;
    ConstRows rows_;
    QImage adjusted_; // the tile with every pixel adjusted (shares tile_ when L = C = 0)
    ConstRows adjustedRows_;
    int luminance_ = 0;
    int contrast_ = 0;
};

} // namespace qiro
