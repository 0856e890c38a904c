// The general filter: the described profile rows and the shift of a column.
#include "filters/GeneralFilter.h"

#include "Bitmap.h"

#include <gtest/gtest.h>

using namespace qiro;

// The profile is 840 columns by 40 rows; these points pin its shape, and the loops check that rows
// 19 to 22 never rise and row 27 never falls from left to right.
TEST(GeneralFilterProfiles, DescribedRows)
{
    const struct {
        int row, x, value;
    } points[] = {
        {0, 0, 253},    {0, 420, 0},  {0, 839, 242}, {10, 0, 1},     {10, 420, 255}, {10, 839, 1},
        {19, 0, 255},   {19, 839, 0}, {20, 0, 255},  {20, 839, 0},   {21, 0, 255},   {21, 839, 0},
        {22, 0, 255},   {22, 839, 0}, {27, 0, 0},    {27, 839, 253}, {30, 0, 0},     {30, 419, 255},
        {30, 420, 255}, {30, 839, 0}, {34, 0, 0},    {34, 419, 254}, {34, 420, 254}, {34, 839, 0},
    };
    for (const auto& p : points)
        EXPECT_EQ(GeneralFilter::profileValue(p.row, p.x), p.value)
            << "row " << p.row << " x " << p.x;
    // 19 to 22 fall, 27 rises, all the way.
    for (int x = 1; x < GeneralFilter::kWidth; ++x) {
        for (int row = 19; row <= 22; ++row)
            EXPECT_LE(GeneralFilter::profileValue(row, x), GeneralFilter::profileValue(row, x - 1));
        EXPECT_GE(GeneralFilter::profileValue(27, x), GeneralFilter::profileValue(27, x - 1));
    }
    const QImage picture = GeneralFilter::profiles();
    EXPECT_EQ(picture.size(), QSize(840, 40));
    // Byte 2 of row 10 equals that row's profile value 1 at column 0.
    EXPECT_EQ(picture.constScanLine(10)[2], 1);
}

TEST(GeneralFilterProfiles, Shift)
{
    const struct {
        int r, percent, shift;
    } cases[] = {
        {1, 40, -50},   {255, 40, 50},   {128, 95, 0}, {255, 95, 120},
        {0, 100, -125}, {255, 100, 125}, {129, 5, 0},  {200, 70, 50}, // 72 * 0.7 = 50.4
    };
    // A red of 128 or 129 gives no shift at the percentages tried, and the sign of the shift
    // follows the side of the middle that the red lies on.
    for (const auto& c : cases)
        EXPECT_EQ(GeneralFilter::shift(c.r, c.percent), c.shift) << c.r << " at " << c.percent;
}

TEST(GeneralFilterProfiles, AppliedAcrossAStretchedWidth)
{
    // Filter 10 at 40 %: the left edge 50 brighter, the middle 50 darker.
    QImage full = newBitmap(840, 2, 100, 100, 100);
    // apply subtracts the shift from every byte: profile row 10 is 1 at column 0, a shift of -50
    // that raises 100 to 150, and 255 at column 420, a shift of 50 that lowers it to 50.
    GeneralFilter::apply(full, 10, 40);
    EXPECT_EQ(full.constScanLine(1)[0], 150);
    EXPECT_EQ(full.constScanLine(1)[3 * 420 + 2], 50);
    // At half the width, column x takes profile column 2 x.
    QImage half = newBitmap(420, 1, 100, 100, 100);
    // On a 420-wide picture, column x reads profile column 2 x, so the profile is stretched over
    // whatever width the picture has.
    GeneralFilter::apply(half, 0, 100);
    for (int x : {0, 100, 210, 419})
        EXPECT_EQ(half.constScanLine(0)[3 * x],
                  std::clamp(100 - GeneralFilter::shift(GeneralFilter::profileValue(0, 2 * x), 100),
                             0, 255));
    // Clamped at both ends; a row out of range changes nothing.
    QImage white = newBitmap(840, 1);
    GeneralFilter::apply(white, 10, 95);
    EXPECT_EQ(white.constScanLine(0)[0], 255);
    QImage same = newBitmap(8, 1, 7, 7, 7);
    GeneralFilter::apply(same, 40, 50);
    // Rows 40 and -1 lie outside the 40-row profile and leave the picture as it was.
    GeneralFilter::apply(same, -1, 50);
    EXPECT_EQ(same.constScanLine(0)[0], 7);

    // Every byte of varied pictures, rows padded or not, against the rule.
    for (const int w : {1, 5, 421, 840, 1203}) {
        // Widths whose 3 w bytes are not a multiple of four leave padding at the end of each
        // QImage row; the check covers only the pixel bytes before it, with a pattern that changes
        // by row and by byte.
        QImage picture = newBitmap(w, 3);
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < 3 * w; ++i)
                picture.scanLine(y)[i] = quint8((i * 37 + y * 101) % 256);
        const QImage before = picture.copy();
        GeneralFilter::apply(picture, 13, 85);
        int wrong = 0;
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < 3 * w; ++i) {
                // Byte i belongs to pixel i / 3, whose profile column is that pixel scaled from w
                // to 840; for w = 421, pixel 420 reads column 420 * 840 / 421 = 838.
                const int s = GeneralFilter::shift(
                    GeneralFilter::profileValue(13, int(std::int64_t(i / 3) * 840 / w)), 85);
                wrong += picture.constScanLine(y)[i] !=
                         std::clamp(before.constScanLine(y)[i] - s, 0, 255);
            }
        EXPECT_EQ(wrong, 0) << w;
    }
}
