/*
 * Draws the retoucher's colour palette as a grid of kRows by kColumns cells, with the last pixel
 * of each cell pitch left as a grid line, and maps a point of that picture back to its colour.
 * cell() reads the RGB table and adds full opacity. picture() and colourAt() use the same pitch
 * arithmetic and the same onGrid rule, so the colour found under a point is the colour drawn
 * there. Grid lines and points outside the picture give no colour.
 */
#include "ColourPalette.h"

#include "Bitmap.h"

#include <algorithm>

namespace keldoran {

namespace {

// Row by row, as RGB.
constexpr QRgb kCells[ColourPalette::kRows][ColourPalette::kColumns] = {
    {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0xE6E6E6, 0xD9D9D9,
     0xCCCCCC, 0xBFBFBF, 0xB3B3B3, 0xA6A6A6, 0x999999, 0x8C8C8C, 0x808080},
    {0xE10000, 0xE1E100, 0x00E100, 0x00E1E1, 0x0000E1, 0xE100E1, 0x737373, 0x666666, 0x595959,
     0x4D4D4D, 0x404040, 0x333333, 0x262626, 0x1A1A1A, 0x0D0D0D, 0x000000},
    {0xC30000, 0xC3C300, 0x00C300, 0x00C3C3, 0x0000C3, 0xC300C3, 0xFFE1E1, 0xC3FFFF, 0x87FFFF,
     0x4BFFFF, 0xE1FFE1, 0xFFC3FF, 0xFF87FF, 0xFFFFE1, 0xFFFFA5, 0xFFFF69},
    {0xA50000, 0xA5A500, 0x00A500, 0x00A5A5, 0x0000A5, 0xA500A5, 0xFFC3C3, 0xC3E1E1, 0x87E1E1,
     0x4BE1E1, 0xC3FFC3, 0xE1C3E1, 0xC387C3, 0xC3C3E1, 0xE1E1A5, 0xE1E169},
    {0x870000, 0x878700, 0x008700, 0x008787, 0x000087, 0x870087, 0xFFA5A5, 0xC3C3C3, 0x87C3C3,
     0x4BC3C3, 0xA5FFA5, 0xC3C3C3, 0xA587A5, 0xA5A5E1, 0xC3C3A5, 0xC3C369},
    {0x690000, 0x696900, 0x006900, 0x006969, 0x000069, 0x690069, 0xFF8787, 0xC3A5A5, 0x87A5A5,
     0x4BA5A5, 0x87FF87, 0xA5C3A5, 0x878787, 0x8787E1, 0x8787A5, 0xA5A569},
    {0x4B0000, 0x4B4B00, 0x004B00, 0x004B4B, 0x00004B, 0x4B004B, 0xFF6969, 0xC38787, 0x878787,
     0x4B8787, 0x69FF69, 0x87C387, 0x698769, 0x6969E1, 0x6969A5, 0x878769},
    {0x2D0000, 0x2D2D00, 0x002D00, 0x002D2D, 0x00002D, 0x2D002D, 0xFF4B4B, 0xC36969, 0x876969,
     0x4B6969, 0x4BFF4B, 0x69C369, 0x4B874B, 0x4B4BE1, 0x4B4BA5, 0x4B4B69},
};

} // namespace

QRgb ColourPalette::cell(int column, int row)
{
    // Out-of-range indices are clamped to the nearest edge cell. The table holds only RGB, so the
    // alpha byte is added here to make the colour opaque.
    return 0xFF000000 | kCells[std::clamp(row, 0, kRows - 1)][std::clamp(column, 0, kColumns - 1)];
}

bool ColourPalette::onGrid(QPoint at)
{
    // With a pitch P, the grid lines lie at P-1, 2P-1 and so on, the last pixel of each cell along
    // that axis.
    return (at.x() + 1) % kCellPitchX == 0 || (at.y() + 1) % kCellPitchY == 0;
}

QImage ColourPalette::picture()
{
    // Grid pixels are skipped below, so they keep the colour newBitmap filled in.
    QImage img = qiro::newBitmap(kWidth, kHeight, 0, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        // The last pixel row lies below the eighth row's grid line and
        // repeats that row's colours.
        const int row = std::min(y / kCellPitchY, kRows - 1);
        // The y < kRows * kCellPitchY bound keeps the rows below the last grid line from being
        // taken as grid, so they are painted.
        const bool gridRow = y < kRows * kCellPitchY && (y + 1) % kCellPitchY == 0;
        if (gridRow) continue;
        uchar* p = img.scanLine(y);
        for (int x = 0; x < kWidth; ++x, p += 3) {
            if ((x + 1) % kCellPitchX == 0) continue;
            const QRgb c = cell(x / kCellPitchX, row);
            // Bytes are written blue, green, red, the order of the three-byte pixels this loop
            // steps through.
            p[0] = uchar(qBlue(c));
            p[1] = uchar(qGreen(c));
            p[2] = uchar(qRed(c));
        }
    }
    return img;
}

std::optional<QRgb> ColourPalette::colourAt(QPoint at)
{
    if (at.x() < 0 || at.y() < 0 || at.x() >= kWidth || at.y() >= kHeight) return std::nullopt;
    if (onGrid(at)) return std::nullopt;
    // The same min as in picture() maps the rows below the grid line to the eighth row, so a point
    // there gets the colour drawn there.
    return cell(at.x() / kCellPitchX, std::min(at.y() / kCellPitchY, kRows - 1));
}

} // namespace keldoran
