#pragma once
// What one click of the colouring tools does to the pixels: which pixels of
// the source drawing it chooses (the fill mask) and how each chosen pixel of
// the result takes the new colour while the anti-aliased outlines of the
// drawing keep their shading.
//
// Every bitmap is 24-bit (BGR888) and of the image's size; the source
// drawing ("sv") is only read.

#include "Bitmap.h"
#include "colouring/FillMask.h"
#include "colouring/MarkerColours.h"

#include <QImage>
#include <QPoint>

namespace qiro {

class TinctureTexture;

// The options of the colouring window that change what a click does.
struct ZoneOptions {
    bool ensemble = true; // the whole image, not only the connected zone
    bool greyed = false;  // "grisé": the drawing's greys count as zones
    bool library = false; // origin code "in": a library image with its red key
};

// The new colour of a pixel: a plain colour or a texture.
struct Material {
    const TinctureTexture* texture = nullptr; // null: the plain colour
    markers::Rgb plain{0, 0, 0};
};

class ZoneColouring {
public:
    // The mask of the tincture, semé and plain-colour tools for a click at
    // (x, y) in image pixels; a null mask when the point is outside the
    // image or on a pixel that the opacity map makes transparent.
    static FillMask zoneMask(const QImage& source, const OpacityMap& opacity, QPoint click,
                             const ZoneOptions& options);
    // The mask of the transparent and opaque tools: the pixels whose
    // channels are all within 10 x tolerance of the clicked one (all of them,
    // or only the 4-connected ones with "ensemble" unticked); null outside.
    static FillMask similarMask(const QImage& source, QPoint click, int tolerance, bool ensemble);

    // Colours the marked pixels of result from the source pixels: clicked is
    // the source colour under the click. Returns false when the sizes differ.
    static bool paint(QImage& result, const QImage& source, const FillMask& mask,
                      markers::Rgb clicked, const ZoneOptions& options, const Material& material);
    // The transparent (opaque false) or opaque tool on the marked pixels:
    // the opacity becomes 0 and the pixel transparent red, or 100 and white.
    static void setOpacity(QImage& result, OpacityMap& opacity, const FillMask& mask, bool opaque);

    // The blends of an outline pixel o with the new colour n, per channel;
    // r is the red channel of o. Quotients by 255 never fall on a half, so
    // adding 127 rounds them.
    static quint8 blendA(quint8 r, quint8 o, quint8 n)
    {
        const int w = (2 * r) % 256; // r = 128 weighs 0, not 255
        return quint8(((255 - w) * o + w * n + 127) / 255);
    }
    static quint8 blendB(quint8 r, quint8 o, quint8 n)
    {
        return quint8(((255 - r) * o + r * n + 127) / 255);
    }
    static quint8 blendC(quint8 r, quint8 n) { return quint8((r * n + 127) / 255); }
    // The colour of one result pixel: o the source pixel, n the new colour,
    // f the result's pixel now. Gives f when the pixel is left as it is.
    static markers::Rgb colourOf(markers::Rgb o, markers::Rgb n, markers::Rgb f,
                                 markers::Rgb clicked, const ZoneOptions& options);
};

} // namespace qiro
