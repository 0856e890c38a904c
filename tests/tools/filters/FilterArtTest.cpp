// The drawn filter sources: contours follow the shape, light fields keep
// the engine's convention, textures are light with darker grain, and the
// same call gives the same bytes.
#include "FilterArt.h"
#include "GeometricArt.h"

#include "filters/ReliefOperations.h"

#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::filters;

namespace {

QPainterPath square()
{
    return elements::parseOutline("M 40 160 L 800 160 L 800 920 L 40 920 Z");
}

int red(const QImage& img, int x, int y)
{
    return img.constScanLine(y)[3 * x + 2];
}

} // namespace

TEST(FilterArt, ContoursDarkenOnlyAlongTheInsideOfTheOutline)
{
    for (const ContourStyle& style : contourStyles()) {
        const QImage c = drawContour(square(), style);
        ASSERT_EQ(c.size(), QSize(840, 1080));
        EXPECT_EQ(red(c, 20, 500), 255) << "outside";
        EXPECT_EQ(red(c, 420, 540), 255) << "deep inside";
        // Just inside the bottom edge it is darker than further in.
        EXPECT_LT(red(c, 420, 917), red(c, 420, 917 - int(style.width)) + 1);
        EXPECT_LT(red(c, 420, 917), 240) << style.suffix.toStdString();
        if (!style.fromBelow)
            EXPECT_LT(red(c, 420, 163), 240) << "top edge";
        else
            EXPECT_GT(red(c, 420, 163), 240) << "a shadow from below leaves the top";
    }
}

TEST(FilterArt, LightFieldsBrightenTowardTheLight)
{
    for (const LightField& f : commonFields("chsec")) {
        const QImage img = drawField(f, 84, 108);
        const quint8* p = img.constScanLine(54) + 3 * 42;
        // Red + green = 256 (k and -k around 128), blue 128.
        EXPECT_EQ(p[2] + p[1], 256) << f.name.toStdString();
        EXPECT_EQ(p[0], 128);
        EXPECT_EQ(img, drawField(f, 84, 108)) << "the same bytes again";
    }
    const LightField top = commonFields("chsec").front();
    const QImage img = drawField(top, 84, 108);
    // Lit from above: the upper half brightens (red above green), the
    // lower half darkens.
    EXPECT_GT(red(img, 42, 5), 128);
    EXPECT_LT(red(img, 42, 102), 128);
    // A cushion is white (no field) outside its shape.
    LightField cushion{"c.bmp", LightField::Surface::Cushion, -1, -1, 1.4, 70};
    const QImage c = drawField(cushion, 84, 108, square());
    EXPECT_EQ(red(c, 1, 1), 255);
    EXPECT_EQ(c.constScanLine(1)[4], 255);
}

TEST(FilterArt, FiveLightTextures)
{
    const std::vector<Texture> textures = drawTextures(200, 150);
    ASSERT_EQ(textures.size(), 5u);
    for (const Texture& t : textures) {
        EXPECT_EQ(t.picture.size(), QSize(200, 150));
        long sum = 0;
        int darkest = 255;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                sum += red(t.picture, x, y);
                darkest = std::min(darkest, red(t.picture, x, y));
            }
        EXPECT_GT(sum / (200 * 150), 170) << t.name.toStdString();
        EXPECT_LT(darkest, 235) << t.name.toStdString() << " has a grain";
    }
}
