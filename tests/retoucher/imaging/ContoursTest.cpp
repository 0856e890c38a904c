// Contours on tiny pictures: a thin line, a thick area, the other colour,
// the selection, and every pixel against the rule written out pixel by pixel.
#include "Contours.h"

#include "Bitmap.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// Marked pixels are overwritten with this blue in every test below.
const QColor kBackground(0, 0, 255);

// Writes three bytes per pixel in blue, green, red order, the same layout that at reads back.
void put(QImage& img, int x, int y, QRgb c)
{
    uchar* p = img.scanLine(y) + 3 * x;
    p[0] = uchar(qBlue(c));
    p[1] = uchar(qGreen(c));
    p[2] = uchar(qRed(c));
}

// Returns the pixel as an opaque qRgb, so it compares directly with QColor::rgb().
QRgb at(const QImage& img, int x, int y)
{
    const uchar* p = img.constScanLine(y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

// The rule, one pixel at a time.
QImage reference(const QImage& src, const ContourColours& colours, const QColor& bg)
{
    // A pixel counts if its colour matches any enabled entry; the alpha byte is forced to 0xff so
    // the comparison holds whatever alpha the stored value carries.
    auto has = [&](int x, int y) {
        const QRgb c = at(src, x, y);
        for (int i = 0; i < ContourColours::kEntries; ++i)
            if (colours[i].enabled && colours[i].colour.rgb() == (c | 0xff000000)) return true;
        return false;
    };
    // Starting from a copy keeps the outer ring of pixels and every unmarked pixel as in the
    // source, because the loops below start at 1 and stop one short of each edge.
    QImage out = src.copy();
    for (int r = 1; r < src.height() - 1; ++r)
        for (int c = 1; c < src.width() - 1; ++c) {
            // Every neighbour is read from src, not out, so a pixel marked earlier in the scan
            // never changes how its neighbours are judged.
            const bool C = has(c, r), N = has(c, r - 1), S = has(c, r + 1), E = has(c + 1, r),
                       W = has(c - 1, r), NE = has(c + 1, r - 1), NW = has(c - 1, r - 1),
                       SE = has(c + 1, r + 1), SW = has(c - 1, r + 1);
            // Only the first term needs the pixel itself. Example for the thin line at row 2:
            // pixel (3,1) has S=(3,2) and SE=(4,2), so it is marked; pixel (3,2) on the line has
            // only W and E, with no diagonal beside them, so it stays.
            if ((C && W && NW) || (W && SW) || (N && NW) || (N && NE) || (E && NE) || (E && SE) ||
                (S && SE) || (S && SW))
                put(out, c, r, bg.rgb());
        }
    return out;
}

} // namespace

TEST(Contours, AThinLineGetsItsTwoSidesMarked)
{
    // The test expects the default colour table to include this red.
    QImage img = qiro::newBitmap(9, 5);
    for (int x = 2; x <= 6; ++x)
        put(img, x, 2, qRgb(255, 0, 0));
    const QImage out = Contours::pass(img, ContourColours(), kBackground);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x) {
            QRgb expected = at(img, x, y); // the line and the pixels beyond its ends
            // Beyond the line's ends only a lone diagonal neighbour matches. For example, (1,1)
            // has SE but not S or E, so it keeps its colour.
            if ((y == 1 || y == 3) && x >= 2 && x <= 6) expected = kBackground.rgb();
            EXPECT_EQ(at(out, x, y), expected) << x << "," << y;
        }
}

TEST(Contours, AThickAreaIsMarkedButNotTheOuterBorder)
{
    // Every inner pixel of a solid area has N and NE set, so all of them are marked.
    QImage img = qiro::newBitmap(6, 5, 255, 0, 0);
    const QImage out = Contours::pass(img, ContourColours(), kBackground);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inner = x > 0 && y > 0 && x < 5 && y < 4;
            EXPECT_EQ(at(out, x, y), inner ? kBackground.rgb() : qRgb(255, 0, 0)) << x << "," << y;
        }
}

TEST(Contours, OnlyEnabledColoursAndSelectedPixels)
{
    QImage img = qiro::newBitmap(6, 5, 10, 20, 30);
    ContourColours colours;
    colours[0].enabled = false;
    EXPECT_EQ(Contours::pass(img, colours, kBackground), img); // nothing enabled
    // Every inner pixel matches this colour, yet the mask limits marking to (2,2).
    colours[ContourColours::kOther] = {true, QColor(10, 20, 30)};
    SelectionMask mask(6, 5);
    mask.set(2, 2, true);
    const QImage out = Contours::pass(img, colours, kBackground, &mask);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(at(out, x, y), x == 2 && y == 2 ? kBackground.rgb() : qRgb(10, 20, 30));
    // Pictures too small to have inner pixels stay as they are.
    const QImage thin = qiro::newBitmap(2, 9, 255, 0, 0);
    // With width 2, no column lies strictly inside, so the column loop never runs.
    EXPECT_EQ(Contours::pass(thin, ContourColours(), kBackground), thin);
}

TEST(Contours, EveryPixelFollowsTheRule)
{
    // Few colours, so that areas and pairs of every kind occur.
    const QRgb palette[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255), qRgb(9, 9, 9)};
    // The fixed seed makes all four random pictures the same on every run.
    QRandomGenerator random(3);
    for (int round = 0; round < 4; ++round) {
        QImage img = qiro::newBitmap(23 + round, 17);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                put(img, x, y, palette[random.bounded(4)]);
        ContourColours colours;
        // The two flags take all four on/off combinations across the rounds.
        colours[3].enabled = round % 2 == 1; // green too
        colours[8].enabled = round >= 2;     // white too
        EXPECT_EQ(Contours::pass(img, colours, kBackground), reference(img, colours, kBackground))
            << round;
    }
}

TEST(Contours, TheColourTable)
{
    ContourColours colours;
    EXPECT_TRUE(colours[0].enabled);
    EXPECT_EQ(colours[1].colour, QColor(255, 255, 128));
    EXPECT_EQ(colours[7].colour, QColor(192, 192, 192));
    EXPECT_EQ(ContourColours::caption(colours[1].colour), "(255,255,128)");
    // Spaces in the list are accepted, and entries not in the list are switched off.
    ASSERT_TRUE(colours.enableList("2, 6,9"));
    for (int i = 0; i < ContourColours::kEntries; ++i)
        EXPECT_EQ(colours[i].enabled, i == 2 || i == 6 || i == 9);
    EXPECT_FALSE(colours.enableList("1,10"));
    EXPECT_FALSE(colours.enableList("x"));
    EXPECT_TRUE(colours[2].enabled); // a refused list changes nothing
}
