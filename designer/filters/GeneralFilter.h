#pragma once
// The general filter: forty horizontal light profiles of 840 columns (the
// red channel of a built-in 840 x 40 picture, one row a profile) laid
// across a whole picture at an application percentage.
//
// Row 0 runs from 253 at the left edge down to 0 in the middle and back up
// to 242 (a light centre with darkened edges), row 10 the reverse (1 at the
// edges, 255 in the middle); rows 19 to 22 fall from 255 at the left to 0 at
// the right; row 27 rises from 0 to 253; rows 30 and 34 peak at the centre
// (255 and 254) from 0 at the edges. The others are variations of these.

#include <QImage>

namespace qiro {

class GeneralFilter {
public:
    static constexpr int kWidth = 840;
    static constexpr int kProfiles = 40;

    // The red value of profile `row` at column x (0..839); 128 (no effect)
    // outside the table.
    static int profileValue(int row, int x);
    // The built-in picture: 840 x 40, grey rows (red = green = blue).
    static QImage profiles();

    // The shift of a profile value r at p percent: trunc((r - 128) p / 100)
    // limited to -125..125.
    static int shift(int r, int percent);
    // Applies profile `row` at `percent` to every pixel: the profile is
    // stretched to the picture's width by dropping or repeating columns
    // (column x takes profile column trunc(x 840 / width)), and each channel
    // of column x becomes clamp(c - shift). Nothing for a row or percent out
    // of range.
    static void apply(QImage& picture, int row, int percent);
};

} // namespace qiro
