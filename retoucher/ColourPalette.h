#pragma once
// The fixed palette of the colour window: 16 columns by 8 rows of 11 x 10
// cells, each followed by a one-pixel black grid line, drawn as a 192 x 89
// picture whose last pixel row repeats the eighth row's colours.

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <optional>

namespace keldoran {

class ColourPalette {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 8;
    static constexpr int kCellPitchX = 12; // 11 pixels of colour, 1 of grid
    static constexpr int kCellPitchY = 11; // 10 pixels of colour, 1 of grid
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 89;

    // The colour of cell (column 0..15, row 0..7).
    static QRgb cell(int column, int row);
    // The palette picture (24-bit).
    static QImage picture();
    // Whether (x, y) of the picture lies on a grid line.
    static bool onGrid(QPoint at);
    // The colour a press at (x, y) takes: none on a grid line or outside.
    static std::optional<QRgb> colourAt(QPoint at);
};

} // namespace keldoran
