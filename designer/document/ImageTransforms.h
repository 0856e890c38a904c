#pragma once
// Pure bitmap operations behind the geometric transformations of an image:
// margin measurement, opacity rebuild, rotation by any angle, quarter turns
// and flips, nearest-neighbour resampling, cutting and extending, and the
// placement of the parametrized crop.
//
// Every bitmap is a 24-bit QImage (Format_BGR888, row 0 at the top); every
// opacity map a OpacityMap of the same size. A function whose result would exceed
// the caps of Bitmap.h (or fall below 1 x 1) returns a null image and
// allocates nothing.

#include "Bitmap.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace qiro {

// A colour as three channel values.
struct Rgb {
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    bool operator==(const Rgb&) const = default;
};

// Pure red: the background of rotations, the colour against which the
// automatic crop measures, transparent in every rebuilt opacity map.
inline constexpr Rgb kRedKey{255, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Widths, in pixels, of the bands of key colour around a bitmap's content.
struct Margins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const Margins&) const = default;
};

// The four geometric turns, valued by the tags of the actions that run them.
enum class Turn {
    CounterClockwise = 75, // result (i, j) = source (j, w-1-i); h wide, w high
    Clockwise = 76,        // result (i, j) = source (h-1-j, i); h wide, w high
    UpsideDown = 77,       // flip about the horizontal axis: (h-1-i, j)
    Mirror = 78,           // flip about the vertical axis: (i, w-1-j)
};

// The parametrized crop: each margin from -600 to 600. A negative top or left,
// or a positive bottom or right, adds that many rows or columns on that side;
// the other signs cut.
struct CropSettings {
    static constexpr int kLimit = 600;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool transparentAdd = false; // added areas red key (transparent) or white (opaque)
    bool operator==(const CropSettings&) const = default;
};

// The bitmaps of an image after a rotation: all three of one size.
struct RotatedImage {
    QImage colour;
    QImage shape; // the source drawing
    OpacityMap opacity;
};

class ImageTransforms {
public:
    // --- Measurement and opacity ------------------------------------------

    // Margins of the content against the key colour: top is the index of the
    // first row holding another colour, bottom the number of rows after the
    // last such row, left and right likewise with columns; all 0 when nothing
    // differs. Each margin is then reduced by 1 (not below 0), so that one
    // band of key colour stays around the content.
    static Margins measureMargins(const QImage& bmp, Rgb key);

    // The opacity map of a shape bitmap (the source drawing) by origin code.
    // "in": transparent (0) where the pixel is the red key, or red > 5 with
    // green = blue = 0, or red > 5 with green = blue, blue != 0, blue != red;
    // any other origin: transparent exactly on the red key. Opaque (100)
    // elsewhere.
    static OpacityMap opacityFromShape(const QImage& shape, const QString& origin);

    // --- Rotation by any angle --------------------------------------------

    // Side of the square that receives a w x h bitmap turned by any angle:
    // round(sqrt(w^2 + h^2)), halves to even.
    static int rotatedSide(int w, int h);

    // Steps 1 and 2 of a rotation by theta radians (positive clockwise on
    // screen): an s x s red-key bitmap (s = rotatedSide) onto which every
    // source pixel that is not the red key is carried by a forward mapping
    // (row i, column j, dx = j - w/2, dy = h/2 - i):
    //   column = round(dx cos(theta) + dy sin(theta) + s/2)
    //   row    = round(s/2 - (dy cos(theta) - dx sin(theta)))
    // which is the polar form "angle of (dx, dy) minus theta, same distance"
    // expanded, without its arccos (so the pixel at the exact centre needs no
    // special case). Halves round to even; where the exact value is a half,
    // the last bit of the floating-point sum decides, as it would in the
    // polar form. Pixels are visited row by row; a later one overwrites an
    // earlier one on the same target. Null when s x s exceeds the caps.
    static QImage rotateUncut(const QImage& src, double theta);

    // In every row, a red-key pixel of columns 1..w-2 whose left and right
    // neighbours are both not the red key takes, per channel, the integer
    // mean (left + right) div 2. Runs left to right in place.
    static void fillHoles(QImage& bmp);

    // The bitmap without its margins against the red key (measureMargins).
    static QImage cutToContent(const QImage& bmp);

    // For rows 1..h-2 and columns 1..w-2, in row order and in place: a pixel
    // that is not the red key becomes the red key when both its left and
    // right neighbours are, or else when both its upper and lower neighbours
    // are (a pixel cleared earlier in the pass counts as red key).
    static void removeSpurs(QImage& bmp);

    // The whole rotation of a bitmap: exactly rotateUncut, fillHoles,
    // cutToContent and removeSpurs in turn, computed on the content's box
    // instead of the whole square. Null when the rotated square exceeds the
    // caps.
    static QImage rotate(const QImage& src, double theta);

    // Rotation of an image's colour bitmap and source drawing together: both
    // are rotated, the source drawing is cut or extended (with the red key)
    // at its right and bottom to the rotated colour bitmap's size, and the
    // opacity map is rebuilt from it. Null bitmaps when a rotation fails.
    static RotatedImage rotateImage(const QImage& colour, const QImage& shape, double theta,
                                    const QString& origin);

    // The number of clockwise quarter turns (0..3) when theta is a multiple
    // of pi/2 (within 1e-9 radian), else nothing. Such rotations go through
    // the exact quarter-turn mapping: the any-angle mapping loses and doubles
    // rows and columns at exactly 90 degrees.
    static std::optional<int> quarterTurnsOf(double theta);

    // --- Quarter turns and flips ------------------------------------------

    static QImage turned(const QImage& src, Turn turn);
    static OpacityMap turned(const OpacityMap& src, Turn turn);
    // Size after the turn.
    static QSize turnedSize(QSize size, Turn turn);

    // --- Resampling, cutting, extending -----------------------------------

    // Nearest-neighbour stretch to w x h: result (i, j) takes source
    // (((2i + 1) sh) div (2h), ((2j + 1) sw) div (2w)), the source pixel under
    // the centre of the target pixel; pure colours stay pure, so the red key
    // survives any stretch. Null when w x h is not acceptable.
    static QImage stretched(const QImage& src, int w, int h);

    // The bitmap brought to w x h by cutting or extending it at its right and
    // bottom; added pixels take the fill colour. Null when not acceptable.
    static QImage fitted(const QImage& src, int w, int h, Rgb fill);

    // The part of the bitmap or map inside the margins.
    static QImage cropped(const QImage& src, const Margins& m);
    static OpacityMap cropped(const OpacityMap& src, const Margins& m);

    // --- Parametrized crop ------------------------------------------------

    // "Définir": a border of margin pixels added on every side.
    static CropSettings borderOf(int margin, bool transparentAdd = false);
    // Size after the crop: (w + right - left) x (h + bottom - top).
    static QSize croppedSize(QSize size, const CropSettings& crop);
    // Where the old content's top-left corner lands in the new bitmap:
    // (-left, -top). The image's position moves by minus this offset.
    static QPoint contentOffset(const CropSettings& crop);
    // True when every margin is within the limit and the new size acceptable.
    static bool cropAcceptable(QSize size, const CropSettings& crop);
    // A bitmap of the cropped size filled white (opaque add) or with the red
    // key (transparent add), the source drawn at contentOffset. Null when
    // not acceptable.
    static QImage placedForCrop(const QImage& src, const CropSettings& crop);
    // The map after the crop: a kept value 0 stays 0 and every other kept
    // value becomes 100; added areas are 0 (transparent add) or 100 (opaque).
    static OpacityMap placedForCrop(const OpacityMap& src, const CropSettings& crop);

    // --- Geometry shared with the canvas -----------------------------------

    // Angle in radians of the mouse around the centre, growing clockwise on
    // screen: arccos(dx / d), negated when dy < 0 (dy grows downwards).
    // Nothing when the mouse is exactly on the centre (no direction).
    static std::optional<double> mouseAngle(QPoint centre, QPoint mouse);
};

} // namespace qiro
