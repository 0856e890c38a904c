/*
 * Tests the quick colour grid's hit-testing and picture, and ColourBar's colour arithmetic: bar
 * colours by column and row, single-channel bars and the normalising of typed channel values.
 */
#include "ColouringFixtures.h"

#include "colouring/QuickColourGrid.h"

#include "ColourBar.h"

#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

TEST(QuickColourGrid, CellsAndSeparators)
{
    const struct {
        QPoint p;
        std::optional<Rgb> colour;
    } cases[] = {
        {{1, 1}, Rgb{255, 0, 0}},         // row 1, column 1
        {{14, 12}, Rgb{255, 0, 0}},       // its last pixel
        {{16, 1}, Rgb{225, 0, 0}},        // row 1, column 2
        {{118, 206}, Rgb{105, 105, 105}}, // row 16, column 8
        {{20, 200}, Rgb{0, 0, 0}},        // row 16, column 2: black is a colour here
        {{1, 79}, Rgb{255, 255, 255}},    // row 7, column 1
        {{0, 5}, std::nullopt},           // separators
        {{15, 5}, std::nullopt},          {{5, 13}, std::nullopt},
        {{105, 5}, std::nullopt},         {{119, 5}, std::nullopt}, // outside
        {{5, 207}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickColourGrid::colourAt(c.p), c.colour) << c.p.x() << "," << c.p.y();
    // 119 x 207: x 119 and y 207 already fall outside, where colourAt returns no colour.
    const QImage grid = QuickColourGrid::picture();
    EXPECT_EQ(grid.size(), QSize(119, 207));
    EXPECT_EQ(test::at(grid, 30, 0), markers::kBlack);
    EXPECT_EQ(test::at(grid, 31, 14), (Rgb{195, 195, 0}));
}

// Drops the alpha byte so a pixel read from the bar compares by colour only.
QRgb rgb(const QColor& c)
{
    return c.rgb() & 0xFFFFFF;
}

TEST(ColourBar, Corners)
{
    // Column 0 is white and column 9 carries the full hue. The hue changes in segments of 31 rows:
    // yellow at 31, green at 62 and so on to magenta at 155.
    EXPECT_EQ(ColourBar::barColour(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(ColourBar::barColour(9, 0), QColor(255, 0, 0));
    // The middle columns carry the pure hues at the start of each segment.
    EXPECT_EQ(ColourBar::barColour(9, 31), QColor(255, 255, 0));
    EXPECT_EQ(ColourBar::barColour(9, 62), QColor(0, 255, 0));
    EXPECT_EQ(ColourBar::barColour(9, 93), QColor(0, 255, 255));
    EXPECT_EQ(ColourBar::barColour(9, 124), QColor(0, 0, 255));
    EXPECT_EQ(ColourBar::barColour(9, 155), QColor(255, 0, 255));
    // The right half darkens: column 17 is the darkest.
    const QColor dark = ColourBar::barColour(17, 0);
    EXPECT_LT(dark.red(), 40);
    const QImage bar = ColourBar::bar();
    ASSERT_EQ(bar.size(), QSize(18, 187));
    EXPECT_EQ(rgb(bar.pixelColor(9, 62)), rgb(QColor(0, 255, 0)));
}

TEST(ColourBar, ChannelBars)
{
    // channelBar(channel, r, g, b) is 5 x 125 and sweeps only the chosen channel down the rows as
    // round(row / 125 x 255): row 50 gives 102 and row 25 gives 51.
    const QImage red = ColourBar::channelBar(0, 7, 8, 9);
    ASSERT_EQ(red.size(), QSize(5, 125));
    EXPECT_EQ(test::at(red, 0, 0), (Rgb{0, 8, 9}));
    EXPECT_EQ(test::at(red, 4, 124), (Rgb{253, 8, 9})); // round(124 / 125 x 255) = 252.96
    EXPECT_EQ(test::at(ColourBar::channelBar(1, 7, 8, 9), 2, 50), (Rgb{7, 102, 9}));
    EXPECT_EQ(test::at(ColourBar::channelBar(2, 7, 8, 9), 2, 25), (Rgb{7, 8, 51}));
}

TEST(ColourBar, TypedValuesAreNormalised)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"300", "255"}, {"abc", "0"}, {"", "255"}, {"-4", "0"}, {"17", "17"}, {"0", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(ColourBar::normalised(c.in), c.out) << c.in;
}

} // namespace
