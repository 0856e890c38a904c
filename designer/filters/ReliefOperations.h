#pragma once
// The pixel operations of the filters: the dark mask that casts shadows and
// halos, the maps built from it, the merges of light fields and contours,
// and the operations that lay a map over a picture (light L, halo H, shadow
// S, texture T, contour C).
//
// All bitmaps are 24-bit (BGR888) and of the same size unless said
// otherwise; a bitmap of another size or format is left alone. Every ratio is
// computed exactly in integers ("round" = nearest, halves to even; "trunc"
// toward zero), so that the results are the same bytes on every machine.

#include <QImage>
#include <cstdint>
#include <vector>

namespace qiro {

// A grey map of one byte a pixel (the shadow and halo maps are grey: every
// channel of their pixels holds the same value).
struct GreyMap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes; // row after row, 255 = white
    GreyMap() = default;
    GreyMap(int w, int h, std::uint8_t fill = 255)
        : width(w), height(h), bytes(size_t(w) * size_t(h), fill)
    {
    }
    std::uint8_t* row(int y) { return bytes.data() + size_t(y) * size_t(width); }
    const std::uint8_t* row(int y) const { return bytes.data() + size_t(y) * size_t(width); }
    // The map as a 24-bit picture of grey pixels.
    QImage toBitmap() const;
    // The red channel of a picture (a result read back from a drawing).
    static GreyMap fromRed(const QImage& bitmap);
};

class ReliefOperations {
public:
    // The eight directions of the shadow and the halo: 1 up, then clockwise
    // (2 up-right … 8 up-left). Offset of one step in direction d (1..8).
    static void directionStep(int direction, int& dx, int& dy);

    // Grey level q of the dark mask for a pixel: with
    // L = (130 R + 220 G + 70 B) div 420 and q = round(sqrt(L / 255) * 255),
    // q when q <= 30, else 255 (white). Only L <= 3 gives a dark pixel.
    static std::uint8_t maskLevel(int red, int green, int blue);
    // The dark mask of a picture.
    static GreyMap darkMask(const QImage& picture);

    // The halo map (width 1..8, intensity 1..8) of a dark mask.
    static GreyMap haloMap(const GreyMap& mask, int width, int intensity);
    // The shadow map (distance 1..20, direction 1..8, intensity 1..8).
    static GreyMap shadowMap(const GreyMap& mask, int distance, int direction, int intensity,
                             bool degressive);

    // H(map, picture): where the map's red is below 200 each channel loses
    // (255 - red) (255 - map) / 255.
    static void applyHalo(const QImage& map, QImage& picture);
    // S(i, map, picture): as H with the loss times i / 10.
    static void applyShadow(int intensity, const QImage& map, QImage& picture);
    // T(i, map, picture): as S on every pixel, whatever the red.
    static void applyTexture(int intensity, const QImage& map, QImage& picture);
    // C(map, picture): each channel + map - 255, clamped.
    static void applyContour(const QImage& map, QImage& picture);
    // L(s, map, picture), see lightChannel.
    static void applyLight(int strength, const QImage& map, QImage& picture);
    // One channel of L: the base b moves by (mR - mG) s / 255 (clamped,
    // rounded: v), then one level toward the middle (v + 1 when v <= 128,
    // v - 1 above) when u = round((300 - mG) s) reaches 255. A weaker u
    // (strengths up to 5) leaves v as it is: the step works on bytes, and a
    // displacement below 255 would wrap round 0 or 255.
    static std::uint8_t lightChannel(int strength, int mapRed, int mapGreen, int base);

    // Light strength s = trunc(100 * product of (value * 15 / 100)) over the
    // slider values of the checked fields, exactly; 100 for no field;
    // capped at kMaxStrength (the light saturates long before).
    static constexpr int kMaxStrength = 1000000;
    static int lightStrength(const std::vector<int>& sliderValues);
    // Merges a further light field into the light map: where the field is
    // white the map keeps its pixel, elsewhere each channel becomes
    // round((map + 2 field) / 3).
    static void mergeLight(QImage& map, const QImage& field);
    // Merges a further contour: each channel becomes
    // clamp(trunc(map - (255 - contour) * 3 value / 20)).
    static void mergeContour(QImage& map, const QImage& contour, int sliderValue);

    // A picture stretched to w x h (a light field or a texture).
    static QImage stretched(const QImage& picture, int w, int h);
    // A picture drawn unscaled at the top-left of a white w x h bitmap (a
    // contour).
    static QImage placed(const QImage& picture, int w, int h);
};

} // namespace qiro
