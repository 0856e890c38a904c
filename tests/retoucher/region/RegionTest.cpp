// The region of a clicked pixel (magic wand and fill): tolerance per
// channel, connected through four neighbours or anywhere in the picture,
// and the fill restricted to the selection.
#include "Region.h"

#include "Bitmap.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using keldoran::fillRegion;
using keldoran::regionOf;
using keldoran::SelectionMask;
using qiro::test::rgbAt;

namespace {

// Tiny pictures written as rows of letters, one colour per letter.
QRgb colourOf(char c)
{
    // Any letter not listed, the space and 'x' of the pictures included, falls to one shared
    // colour far from the others. So a space and an 'x' are the same colour.
    switch (c) {
    case 'a':
        return qRgb(10, 10, 10);
    case 'b':
        return qRgb(12, 10, 10); // red 2 above a
    case 'g':
        return qRgb(10, 13, 10); // green 3 above a
    case 'k':
        return qRgb(0, 0, 0);
    case 'n':
        return qRgb(250, 251, 255); // near white
    case 'w':
        return qRgb(255, 255, 255);
    default:
        return qRgb(200, 0, 100);
    }
}

// Every row must be as long as the first, which sets the width. The bytes are written blue, green,
// red, three to a pixel, as the layout of the new bitmap is taken to be.
QImage pictureOf(const std::vector<std::string>& rows)
{
    QImage picture = qiro::newBitmap(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = colourOf(rows[size_t(y)][size_t(x)]);
            // scanLine is used for each row, so any padding at the end of a row is skipped.
            uchar* p = picture.scanLine(y) + 3 * x;
            p[0] = uchar(qBlue(c));
            p[1] = uchar(qGreen(c));
            p[2] = uchar(qRed(c));
        }
    return picture;
}

// The mask as rows of '#' (selected) and '.'.
std::vector<std::string> rowsOf(const SelectionMask& mask)
{
    std::vector<std::string> rows;
    // Turning the mask into strings lets a failing case print the whole mask for comparison.
    for (int y = 0; y < mask.height(); ++y) {
        std::string row;
        for (int x = 0; x < mask.width(); ++x)
            row += mask.selected(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The first row gives the width. Any character other than '#' leaves the pixel unselected.
SelectionMask maskOf(const std::vector<std::string>& rows)
{
    SelectionMask mask(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.set(x, y, rows[size_t(y)][size_t(x)] == '#');
    return mask;
}

// at is the clicked pixel. whole set true matches the colour anywhere in the picture; false grows
// only through the four direct neighbours.
struct RegionCase {
    const char* name;
    std::vector<std::string> picture;
    QPoint at;
    int tolerance;
    bool whole;
    std::vector<std::string> expected;
};

// Clicked at (0, 0) with tolerance 0, the connected region is the three top-left 'a's. The whole
// picture adds the right column of 'a's.
const std::vector<std::string> kTwoIslands = {
    "aax a",
    "a xxa",
    "xxxba",
};

} // namespace

TEST(Region, FollowsTheToleranceAndTheReach)
{
    // Worked example for "a tolerance of 2 takes red + 2 in": the click is on (4, 2), an 'a' of
    // red 10. The 'b' to its left has red 12, and 12 − 10 = 2 is within the tolerance. "Ranges
    // stop at 255": white at tolerance 5 covers 250 to 255 on each channel, so near white is taken
    // and black is not.
    const std::vector<RegionCase> cases = {
        {"exact colour, connected", kTwoIslands, {0, 0}, 0, false, {"##...", "#....", "....."}},
        {"exact colour, whole picture", kTwoIslands, {0, 0}, 0, true, {"##..#", "#...#", "....#"}},
        {"a tolerance of 1 leaves red + 2 out",
         kTwoIslands,
         {4, 2},
         1,
         false,
         {"....#", "....#", "....#"}},
        {"a tolerance of 2 takes red + 2 in",
         kTwoIslands,
         {4, 2},
         2,
         false,
         {"....#", "....#", "...##"}},
        {"clicking the odd pixel takes its neighbours within 2",
         kTwoIslands,
         {3, 2},
         2,
         false,
         {"....#", "....#", "...##"}},
        {"diagonal neighbours are not connected", {"ax", "xa"}, {0, 0}, 0, false, {"#.", ".."}},
        {"diagonal neighbours are found in the whole picture",
         {"ax", "xa"},
         {0, 0},
         0,
         true,
         {"#.", ".#"}},
        {"every channel must lie in its range", {"agb"}, {0, 0}, 2, true, {"#.#"}},
        {"a tolerance of 3 takes green + 3", {"agb"}, {0, 0}, 3, true, {"###"}},
        {"ranges stop at 255", {"wnk"}, {0, 0}, 5, false, {"##."}},
        {"ranges stop at 0", {"kaw"}, {0, 0}, 10, true, {"##."}},
        {"a tolerance of 255 takes everything",
         kTwoIslands,
         {2, 0},
         255,
         false,
         {"#####", "#####", "#####"}},
        {"a tolerance above 255 counts as 255", {"kw"}, {0, 0}, 1000, false, {"##"}},
        {"a negative tolerance counts as 0", {"ab"}, {0, 0}, -4, false, {"#."}},
        {"growing goes round corners",
         {"aaaa", "xxxa", "aaaa", "axxx", "aaaa"},
         {0, 0},
         0,
         false,
         {"####", "...#", "####", "#...", "####"}},
        {"a pixel outside the picture selects nothing", {"aa"}, {2, 0}, 0, true, {".."}},
        {"a negative position selects nothing", {"aa"}, {0, -1}, 0, false, {".."}},
    };
    for (const RegionCase& c : cases) {
        const SelectionMask mask = regionOf(pictureOf(c.picture), c.at, c.tolerance, c.whole);
        // A click outside the picture still gives a mask of the picture's size with nothing
        // selected, not a null mask.
        ASSERT_FALSE(mask.isNull()) << c.name;
        EXPECT_EQ(rowsOf(mask), c.expected) << c.name;
    }
}

TEST(Region, PicturesOfOtherFormatsAreReadByTheirColours)
{
    // The first pixel differs from the clicked one only in alpha, and it is selected, so alpha
    // plays no part in the comparison.
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 0));
    picture.setPixel(1, 0, qRgba(10, 20, 30, 255));
    picture.setPixel(2, 0, qRgba(11, 20, 30, 255));
    EXPECT_EQ(rowsOf(regionOf(picture, {1, 0}, 0, false)), (std::vector<std::string>{"##."}));
    // An image with no pixels gives a null mask.
    EXPECT_TRUE(regionOf(QImage(), {0, 0}, 0, false).isNull());
}

TEST(Region, ALargeWindingRegionIsGrownWithoutRecursion)
{
    // A serpentine of width 1 through a 600 x 600 picture: every other row is
    // open, joined at alternating ends, so the region is one path of about
    // 180 000 pixels that a recursive fill could not follow.
    const int n = 600;
    QImage picture = qiro::newBitmap(n, n, 0, 0, 0);
    // Even rows are opened fully in white. Each odd row gets one white joining pixel: at the right
    // end when y / 2 is even, at the left end otherwise.
    for (int y = 0; y < n; y += 2) {
        uchar* row = picture.scanLine(y);
        std::fill(row, row + 3 * n, uchar(255));
        // The last open row, 598, has no row below to join, so no connector follows it.
        if (y + 2 < n) {
            const int x = (y / 2) % 2 == 0 ? n - 1 : 0;
            uchar* p = picture.scanLine(y + 1) + 3 * x;
            p[0] = p[1] = p[2] = 255;
        }
    }
    const SelectionMask mask = regionOf(picture, {0, 0}, 0, false);
    // 300 open rows of 600 pixels, plus 299 joining pixels, gives 180 299.
    EXPECT_EQ(mask.count(), qint64(n / 2) * n + (n / 2 - 1));
    // (599, 597) is the joiner under row 596, whose half, 298, is even, so it sits at the right
    // end.
    EXPECT_TRUE(mask.selected(n - 1, n - 3));
    // Row 599 has no connector, so its pixels stay black and outside the region.
    EXPECT_FALSE(mask.selected(n - 1, n - 1));
}

TEST(Region, FillPaintsTheRegionInsideTheSelection)
{
    const std::vector<std::string> picture = {"aaax", "aaax"};
    // The region is the six 'a' pixels. The 'x' column is left out.
    const SelectionMask region = regionOf(pictureOf(picture), {0, 0}, 0, false);
    const QRgb blue = qRgb(0, 0, 255);
    struct Case {
        const char* name;
        SelectionMask selection;
        qint64 painted;
        std::vector<std::string> expected; // '#': painted blue
    };
    const std::vector<Case> cases = {
        {"no selection paints the region", {}, 6, {"###.", "###."}},
        {"an empty selection is no selection", maskOf({"....", "...."}), 6, {"###.", "###."}},
        {"a selection restricts the fill", maskOf({".##.", "...#"}), 2, {".##.", "...."}},
        {"a selection outside the region paints nothing",
         maskOf({"...#", "...."}),
         0,
         {"....", "...."}},
        {"a selection of another size paints nothing", SelectionMask(3, 2), 0, {"....", "...."}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh picture because the fill changes the bits.
        QImage bits = pictureOf(picture);
        EXPECT_EQ(fillRegion(bits, region, blue, c.selection), c.painted) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool painted = c.expected[size_t(y)][size_t(x)] == '#';
                EXPECT_EQ(rgbAt(bits, x, y),
                          painted ? blue : colourOf(picture[size_t(y)][size_t(x)]))
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(Region, FillLeavesPicturesItCannotPaintAlone)
{
    const SelectionMask region = maskOf({"##"});
    // A picture in this 32-bit format is refused by the fill: 0 is returned and the picture is
    // left unchanged.
    QImage other(2, 1, QImage::Format_RGB32);
    other.fill(Qt::black);
    EXPECT_EQ(fillRegion(other, region, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(other.pixel(0, 0), qRgb(0, 0, 0));
    // A picture smaller than the region is refused as well.
    QImage smaller = qiro::newBitmap(1, 1, 0, 0, 0);
    EXPECT_EQ(fillRegion(smaller, region, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(rgbAt(smaller, 0, 0), qRgb(0, 0, 0));
}
