#pragma once
// The marker colours: fixed values that carry a meaning inside the 24-bit
// bitmaps of a drawing. Colouring, partitions, semés and filters all read
// them from here, so that no two places disagree on a value.
//
// Pixels are stored blue, green, red (Format_BGR888); the helpers below take a
// pointer to the first (blue) byte of a pixel.

#include <QColor>
#include <QtGlobal>

namespace qiro::markers {

struct Rgb {
    quint8 r, g, b;

    constexpr bool operator==(const Rgb&) const = default;
    // The pixel at p (blue, green, red) holds this colour.
    constexpr bool at(const quint8* p) const { return p[2] == r && p[1] == g && p[0] == b; }
    constexpr void put(quint8* p) const
    {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    QColor color() const { return QColor(r, g, b); }
    static Rgb of(const quint8* p) { return {p[2], p[1], p[0]}; }
    static Rgb of(const QColor& c)
    {
        return {quint8(c.red()), quint8(c.green()), quint8(c.blue())};
    }
};

// Outline of a drawing; never coloured.
inline constexpr Rgb kBlack{0, 0, 0};
// Paintable area of a source drawing; the result of the opaque tool.
inline constexpr Rgb kWhite{255, 255, 255};
// Transparent pixel of colour bitmaps and source drawings; second fur marker.
inline constexpr Rgb kTransparentRed{255, 0, 0};
// First fur marker; grid lines of the partitions window.
inline constexpr Rgb kFurGreen{0, 255, 0};
// Reserved grey.
inline constexpr Rgb kGrey{177, 178, 179};
// A pixel chosen for colouring (drawn masks of the partitions window).
inline constexpr Rgb kFillMark{1, 255, 1};
// Empty pixel of a drawn overlay.
inline constexpr Rgb kEmptyOverlay{1, 2, 254};

inline constexpr Rgb kAll[] = {kBlack, kWhite,    kTransparentRed, kFurGreen,
                               kGrey,  kFillMark, kEmptyOverlay};

inline bool isMarker(Rgb c)
{
    for (const Rgb& m : kAll)
        if (m == c) return true;
    return false;
}

} // namespace qiro::markers
