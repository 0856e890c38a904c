/*
 * Checks the shared numeric helpers: exact halves round to even for doubles and integer ratios,
 * truncation goes toward zero, and clamps saturate. It also checks colour words and BGR bitmaps
 * with their row tables and opacity maps.
 */
#include "Arith.h"
#include "Bitmap.h"
#include "ColorWord.h"

#include <gtest/gtest.h>

using namespace qiro;

TEST(Arith, RoundingRules)
{
    const struct {
        double v;
        std::int64_t r;
    } halves[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : halves)
        EXPECT_EQ(roundHalfEven(c.v), c.r) << c.v;

    const struct {
        std::int64_t n, d, round, trunc;
    } ratios[] = {{5, 2, 2, 2},    {7, 2, 4, 3},     {-5, 2, -2, -2}, {-7, 2, -4, -3},
                  {25, 2, 12, 12}, {1, 3, 0, 0},     {2, 3, 1, 0},    {5, -2, -2, -2},
                  {0, 7, 0, 0},    {150, 100, 2, 1}, {250, 100, 2, 2}};
    // roundDiv also sends ties to even (7/2 = 3.5 gives 4, 25/2 = 12.5 gives 12), while truncDiv
    // drops the fraction toward zero (-7/2 gives -3).
    for (const auto& c : ratios) {
        EXPECT_EQ(roundDiv(c.n, c.d), c.round) << c.n << "/" << c.d;
        EXPECT_EQ(truncDiv(c.n, c.d), c.trunc) << c.n << "/" << c.d;
    }
    EXPECT_EQ(clampByte(-3), 0);
    EXPECT_EQ(clampByte(256), 255);
    EXPECT_EQ(clampToInt(-(std::int64_t(1) << 40)), std::numeric_limits<int>::min());
    EXPECT_EQ(clampToInt(std::int64_t(1) << 40), std::numeric_limits<int>::max());
    EXPECT_EQ(clampToInt(-17), -17);
}

TEST(ColorWord, RedIsTheLowByte)
{
    // 14412528 is 0xDBEAF0: red 0xF0 = 240, green 0xEA = 234, blue 0xDB = 219.
    EXPECT_EQ(colorFromWord(14412528), QColor(240, 234, 219));
    EXPECT_EQ(wordFromColor(QColor(186, 197, 171)), 11257274u);
    EXPECT_EQ(wordFromColor(colorFromWord(0x00123456)), 0x00123456u);
}

TEST(Bitmap, RowTablesAndOpacityMaps)
{
    QImage img = newBitmap(3, 2, 10, 20, 30);
    ASSERT_EQ(img.format(), QImage::Format_BGR888);
    RowTable rows(img);
    EXPECT_EQ(rows[1][0], 30); // blue first
    EXPECT_EQ(rows[1][2], 10);
    // Byte 3*2+1 is the green of pixel 2, and the change shows in the image, so the table writes
    // into its pixels.
    rows[0][3 * 2 + 1] = 99;
    EXPECT_EQ(img.pixelColor(2, 0), QColor(10, 99, 30));

    // Built as height 2 then width 3; kOpaque reads back as 100.
    OpacityMap t(2, 3);
    t.at(1, 2) = OpacityMap::kOpaque;
    EXPECT_EQ(t.row(1)[2], 100);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.width(), 3);

    EXPECT_TRUE(newBitmap(0, 5).isNull());
    EXPECT_TRUE(newBitmap(kMaxSide + 1, 1).isNull());
    // Each side is within kMaxSide, but their product is over the pixel cap.
    EXPECT_TRUE(newBitmap(kMaxSide, kMaxSide).isNull()); // beyond the pixel cap
}
