#pragma once
// The quick colour grid of the colouring window's plain-colour page: 16 rows
// of 8 cells, 15 pixels wide and 13 high, with black separators on every
// column that is a multiple of 15 and every row that is a multiple of 13.

#include "colouring/MarkerColours.h"

#include <QImage>
#include <QPoint>
#include <optional>

namespace qiro {

class QuickColourGrid {
public:
    static constexpr int kWidth = 119;
    static constexpr int kHeight = 207;
    static constexpr int kCellWidth = 15;
    static constexpr int kCellHeight = 13;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 16;

    // The colour of cell (column, row), both from 1.
    static markers::Rgb cell(int column, int row);
    // The colour under point p of the grid; nothing on a separator or
    // outside the cells.
    static std::optional<markers::Rgb> colourAt(QPoint p);
    // The grid as drawn (kWidth x kHeight, 24-bit).
    static QImage picture();
};

} // namespace qiro
