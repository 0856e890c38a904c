#pragma once
// The material a click of the tincture or semé tool lays: a picture repeated
// edge to edge from the top-left corner of the image, with the luminance and
// contrast adjustment applied to every pixel taken from it. The picture is
// kept at its own size; pixels are tiled and adjusted as they are read, so
// a click costs only the pixels it colours.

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
        const quint8* p = tile_.constScanLine(y % tile_.height()) + 3 * (x % tile_.width());
        return adjust(markers::Rgb::of(p), luminance_, contrast_);
    }
    // The whole texture for a target of width x height.
    QImage render(int width, int height) const;

    // The adjustment of one pixel with L and C from -100 to 100: L is added to
    // every channel (clamped); the pixel is then pushed away from the middle,
    // darker by C when its mean is below 160, lighter by C otherwise.
    static markers::Rgb adjust(markers::Rgb c, int l, int contrast);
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
    // both tiled to the fur's size; every other pixel (outlines) kept.
    static QImage furRecoloured(const QImage& fur, const QImage& green, const QImage& red);

private:
    QImage tile_;
    int luminance_ = 0;
    int contrast_ = 0;
};

} // namespace qiro
