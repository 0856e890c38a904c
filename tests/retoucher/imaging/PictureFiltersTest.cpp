// The filters' values on single pixels, the restriction to a selection and
// the source copy that brightness and contrast start from.
#include "PictureFilters.h"

#include "Bitmap.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// The helper makes a one-pixel picture of that colour.
QImage pixel(int r, int g, int b)
{
    return qiro::newBitmap(1, 1, quint8(r), quint8(g), quint8(b));
}

QRgb at(const QImage& img, int x = 0, int y = 0)
{
    // Pixels are three bytes in blue, green, red order, so red is read from the third byte and
    // blue from the first.
    const uchar* p = img.constScanLine(y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

QImage noise(int w, int h, quint32 seed)
{
    QImage img = qiro::newBitmap(w, h);
    // A seeded generator gives the same noise for the same seed on each run, so the failures can
    // be repeated.
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        uchar* row = img.scanLine(y);
        for (int i = 0; i < 3 * w; ++i)
            row[i] = uchar(random.bounded(256));
    }
    return img;
}

} // namespace

TEST(PictureFilters, GreyLevels)
{
    // v is the expected grey. The comments give the integer level Y, and v is the square root of Y
    // x 255 rounded to the nearest integer, so Y = 1 already gives 16. The last two cases sit on
    // either side of the step where the division by 420 goes from 0 to 1.
    struct Case {
        int r, g, b, v;
    } cases[] = {
        {255, 0, 0, 141},                                  // Y = 78
        {0, 255, 0, 184},                                  // Y = 133
        {0, 0, 255, 103},                                  // Y = 42
        {255, 255, 255, 255}, {0, 0, 0, 0}, {1, 1, 1, 16}, // Y = 1: sqrt(255) = 15.97
        {100, 150, 200, 190}, // Y = 60000 div 420 = 142: sqrt(142 x 255) = 190.29
        {0, 0, 6, 16},        // Y = 420 div 420 = 1
        {0, 0, 5, 0},         // Y = 350 div 420 = 0
    };
    // Each case checks the lone function and the picture pass on a one-pixel image, and the two
    // must agree.
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFilters::greyLevel(c.r, c.g, c.b), c.v) << c.r << "," << c.g << "," << c.b;
        QImage img = pixel(c.r, c.g, c.b);
        PictureFilters::grey(img);
        EXPECT_EQ(at(img), qRgb(c.v, c.v, c.v));
    }
}

// The picture pass works in single precision and many pixels at a time;
// over every colour it must give the exact integer rule.
TEST(PictureFilters, GreyOfEveryColourFollowsTheIntegerRule)
{
    // 4096 x 4096 = 16,777,216 pixels, one for each 24-bit colour, so each colour is tried exactly
    // once.
    QImage img = qiro::newBitmap(4096, 4096);
    for (int y = 0; y < 4096; ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < 4096; ++x, row += 3) {
            // The colour is the pixel's index, split low byte to blue and high byte to red: x = 5,
            // y = 1 gives 4101 = blue 5, green 16, red 0.
            const int colour = y * 4096 + x;
            row[0] = uchar(colour), row[1] = uchar(colour >> 8), row[2] = uchar(colour >> 16);
        }
    }
    PictureFilters::grey(img);
    for (int y = 0; y < 4096; ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < 4096; ++x, row += 3) {
            const int colour = y * 4096 + x;
            const int v =
                PictureFilters::greyLevel(colour >> 16, (colour >> 8) & 255, colour & 255);
            // FAIL returns from the test at the first mismatch, so one wrong rule does not report
            // millions of pixels.
            if (row[0] != v || row[1] != v || row[2] != v)
                FAIL() << "colour " << std::hex << colour << ": " << int(row[0]) << " not " << v;
        }
    }
}

TEST(PictureFilters, NegativeTwiceGivesThePictureBack)
{
    const QImage original = noise(37, 11, 5);
    QImage img = original.copy();
    // Negative puts 255 - c in each channel, so applying it twice gives each byte back.
    PictureFilters::negative(img);
    EXPECT_EQ(at(img, 3, 4), qRgb(255 - qRed(at(original, 3, 4)), 255 - qGreen(at(original, 3, 4)),
                                  255 - qBlue(at(original, 3, 4))));
    PictureFilters::negative(img);
    EXPECT_EQ(img, original);
}

TEST(PictureFilters, BrightnessAndContrastValues)
{
    struct Case {
        bool contrast;
        int value;
        QRgb in, out;
    } cases[] = {
        {true, 50, qRgb(100, 100, 100), qRgb(50, 50, 50)},
        {true, 50, qRgb(200, 200, 200), qRgb(250, 250, 250)},
        {true, 50, qRgb(160, 160, 160), qRgb(210, 210, 210)},
        {true, 50, qRgb(159, 160, 160), qRgb(209, 210, 210)}, // m = round(159.67) = 160
        {true, 50, qRgb(159, 159, 160), qRgb(109, 109, 110)}, // m = round(159.33) = 159
        {true, -30, qRgb(250, 10, 240), qRgb(220, 0, 210)}, // m = round(166.67) = 167: moves by -30
        {true, 200, qRgb(0, 0, 0), qRgb(0, 0, 0)},          // below 160: moves by -200
        {false, 60, qRgb(10, 200, 250), qRgb(70, 255, 255)},
        {false, -200, qRgb(10, 200, 250), qRgb(0, 0, 50)},
        {false, 0, qRgb(1, 2, 3), qRgb(1, 2, 3)},
    };
    for (const Case& c : cases) {
        const QImage source = pixel(qRed(c.in), qGreen(c.in), qBlue(c.in));
        // The target starts null; the filter fills it from the source.
        QImage target;
        if (c.contrast)
            PictureFilters::contrast(source, target, c.value);
        else
            PictureFilters::brightness(source, target, c.value);
        EXPECT_EQ(at(target), c.out)
            << (c.contrast ? "contrast " : "brightness ") << c.value << " on " << qRed(c.in) << ","
            << qGreen(c.in) << "," << qBlue(c.in);
        EXPECT_EQ(at(source), c.in); // the source copy is never written
    }
}

TEST(PictureFilters, OnlySelectedPixelsChange)
{
    const QImage original = noise(9, 7, 11);
    SelectionMask mask(9, 7);
    // The selection is the 3 x 3 block x 1..3, y 2..4.
    for (int y = 2; y < 5; ++y)
        for (int x = 1; x < 4; ++x)
            mask.set(x, y, true);

    // Negative can never leave a channel as it was, because 255 - c = c has no integer solution,
    // so each selected pixel must differ.
    auto check = [&](const QImage& result, const char* what) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                if (!mask.selected(x, y))
                    ASSERT_EQ(at(result, x, y), at(original, x, y)) << what << " " << x << "," << y;
                else
                    ASSERT_NE(at(result, x, y), at(original, x, y)) << what << " " << x << "," << y;
    };
    QImage img = original.copy();
    PictureFilters::negative(img, &mask);
    check(img, "negative");
    img = original.copy();
    // Grey is checked only outside the selection, since a pixel that is already grey would not
    // change; inside, equal red and blue at a selected pixel show the pass ran.
    PictureFilters::grey(img, &mask);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            if (!mask.selected(x, y)) {
                EXPECT_EQ(at(img, x, y), at(original, x, y));
            }
    EXPECT_EQ(qRed(at(img, 2, 3)), qBlue(at(img, 2, 3)));

    // Brightness into a target that holds an earlier preview: the
    // unselected pixels come back from the source.
    QImage target = original.copy();
    // The first pass puts +120 everywhere in the target. The masked pass with 0 must copy the
    // unselected pixels back from the source and leave the selected ones at +0, so the whole
    // target equals the original.
    PictureFilters::brightness(original, target, 120, nullptr);
    PictureFilters::brightness(original, target, 0, &mask);
    EXPECT_EQ(target, original);

    // An empty mask, or one of another size, restricts nothing.
    const SelectionMask empty(9, 7), other(3, 3);
    for (const SelectionMask* m : {&empty, &other}) {
        img = original.copy();
        PictureFilters::negative(img, m);
        QImage all = original.copy();
        PictureFilters::negative(all);
        EXPECT_EQ(img, all);
    }
}
