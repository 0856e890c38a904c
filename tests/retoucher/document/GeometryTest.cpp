// The zoom's exact conversions, the units of "Nouveau document", the crop
// frame, the save-as sizes and names, and hostile pictures.
#include "Bitmap.h"
#include "CropFrame.h"
#include "HostileFiles.h"
#include "PictureFiles.h"
#include "TestFiles.h"
#include "Units.h"
#include "Zoom.h"

#include <gtest/gtest.h>

using namespace keldoran;

TEST(Zoom, FactorsAndExactConversions)
{
    struct Case {
        int index;
        int display;    // a pointer position on the display
        int picture;    // the pixel it lands on
        int eraser;     // the eraser's half-side
        int sideOf1001; // the display side of a 1001-pixel picture
    };
    const Case cases[] = {
        {1, 3, 12, 32, 250},   {2, 3, 6, 16, 500},   {3, 3, 4, 10, 750},    {4, 3, 3, 8, 1001},
        {5, 3, 2, 5, 1501},    {6, 7, 3, 4, 2002},   {7, 7, 2, 2, 3003},    {8, 7, 1, 2, 4004},
        {9, 13, 2, 1, 6006},   {10, 15, 1, 1, 8008}, {11, 19, 1, 0, 10010}, {12, 23, 1, 0, 12012},
        {12, -5, 0, 0, 12012}, // trunc goes toward zero
    };
    for (const Case& c : cases) {
        // Each row ties an index to the pixel under a display position, the eraser's half-side and
        // the display side of 1001 pixels, all truncated. At index 4 (factor 1), 3 stays 3 and
        // 1001 stays 1001. At index 1, 3 becomes 12 and 1001 becomes 250 (250.25 truncated). At
        // index 12, 1001 becomes 12012, and 23 becomes 1 (1.92 truncated).
        const Zoom z(c.index);
        EXPECT_EQ(z.toPicture(c.display), c.picture) << c.index;
        EXPECT_EQ(z.eraserHalfSide(), c.eraser) << c.index;
        EXPECT_EQ(z.toDisplay(1001), c.sideOf1001) << c.index;
    }
    // A default zoom starts at index 4, factor 1. zoomIn stops at 12 and zoomOut at 1, and each
    // returns false once it cannot move.
    Zoom z;
    EXPECT_EQ(z.index(), 4);
    EXPECT_DOUBLE_EQ(z.factor(), 1.0);
    for (int i = 0; i < 20; ++i)
        z.zoomIn();
    EXPECT_EQ(z.index(), 12);
    EXPECT_FALSE(z.zoomIn());
    for (int i = 0; i < 20; ++i)
        z.zoomOut();
    EXPECT_EQ(z.index(), 1);
    EXPECT_FALSE(z.zoomOut());
}

TEST(Units, MillimetresAndPixelsToTheNearestInteger)
{
    struct Case {
        qint64 mm, px;
    };
    // 1 mm = 3.7795 px.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{2, 8}, Case{100, 378}, Case{132, 499}})
        EXPECT_EQ(millimetresToPixels(c.mm), c.px) << c.mm;
    struct Back {
        qint64 px, mm;
    };
    // The result is rounded to the nearest integer: 132 mm is 498.9, so 499 px; 500 px is 132.3,
    // so 132 mm; 600 px is 158.75, so 159 mm; 1 px is 0.26, so 0 mm; 2 px is 0.53, so 1 mm.
    for (const Back c : {Back{500, 132}, Back{600, 159}, Back{4, 1}, Back{1, 0}, Back{2, 1}})
        EXPECT_EQ(pixelsToMillimetres(c.px), c.mm) << c.px;
}

TEST(CropFrame, FittedKeptAndClamped)
{
    // The picture is scaled into a 360-pixel square, keeping its proportions, and centred. 720 x
    // 360 becomes 360 x 180, with top (360 - 180) / 2 = 90. 100 x 400 becomes 90 x 360, with left
    // 135. A 5 x 5 picture is scaled up to fill the square.
    EXPECT_EQ(CropFrame::fitted(QSize(720, 360)), QRect(0, 90, 360, 180));
    EXPECT_EQ(CropFrame::fitted(QSize(100, 400)), QRect(135, 0, 90, 360));
    EXPECT_EQ(CropFrame::fitted(QSize(5, 5)), QRect(0, 0, 360, 360));
    // Borders are left, top, right and bottom. Width is 10 - 1 - 3 = 6 from x 1; height is 8 - 2 -
    // 4 = 2 from y 2.
    EXPECT_EQ(CropFrame::keptPart(QSize(10, 8), {1, 2, 3, 4}), QRect(1, 2, 6, 2));
    // Borders larger than the picture leave one pixel; negative ones grow
    // the frame beyond it, by at most the picture's side.
    EXPECT_EQ(CropFrame::keptPart(QSize(10, 8), {50, -3, 50, 50}), QRect(9, -3, 1, 1));
    // Left 4 and right 9 add up past the width of 10, so a single column is kept at x 4.
    EXPECT_EQ(CropFrame::keptPart(QSize(10, 8), {4, 0, 9, 0}), QRect(4, 0, 1, 8));
    // Negative borders add: 10 + 2 + 4 = 16 wide and 8 + 3 + 5 = 16 high.
    EXPECT_EQ(CropFrame::keptPart(QSize(10, 8), {-2, -3, -4, -5}), QRect(-2, -3, 16, 16));
    // Each growth is held to the picture's side: 10 + 10 + 10 = 30 and 8 + 8 + 8 = 24, starting at
    // (-10, -8).
    EXPECT_EQ(CropFrame::keptPart(QSize(10, 8), {-50, -50, -50, -50}), QRect(-10, -8, 30, 24));
}

TEST(CropFrame, GripsOfTheFrame)
{
    const QRect frame(100, 100, 50, 40); // right edge at 150, bottom at 140
    using G = CropFrame::Grip;
    struct Case {
        QPoint at;
        int grip;
    };
    // At 96, four pixels outside the left edge, the point still grips it; at 94, six outside, it
    // grips nothing. Near two edges the grips combine; inside the frame, the whole frame is
    // gripped.
    const Case cases[] = {
        {{100, 120}, G::Left},
        {{96, 120}, G::Left},
        {{94, 120}, G::None},
        {{150, 120}, G::Right},
        {{125, 104}, G::Top},
        {{125, 144}, G::Bottom},
        {{102, 98}, G::Left | G::Top},
        {{151, 141}, G::Right | G::Bottom},
        {{149, 100}, G::Right | G::Top},
        {{125, 120}, G::Whole},
        {{200, 120}, G::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropFrame::grip(frame, c.at), c.grip) << c.at.x() << "," << c.at.y();
    // A frame narrower than the tolerance: the nearer side.
    EXPECT_EQ(CropFrame::grip(QRect(100, 100, 4, 40), {101, 120}), G::Left);
    // A point at 101 is 1 from the left edge and 3 from the right edge at 104, so it grips Left;
    // 104 lies on the right edge.
    EXPECT_EQ(CropFrame::grip(QRect(100, 100, 4, 40), {104, 120}), G::Right);
}

TEST(CropFrame, DraggingSidesCornersAndTheWholeFrame)
{
    // A 200 × 100 picture fitted at 360 × 180: 1.8 screen pixels a pixel.
    const QSize picture(200, 100);
    // 200 x 100 fits as (0, 90, 360, 180); shifted by 70, it starts at (70, 160).
    const QRect fit = CropFrame::fitted(picture).translated(70, 70);
    EXPECT_EQ(CropFrame::frameOnScreen(picture, fit, {}), QRect(70, 160, 360, 180));
    // A left border of 10 pixels is 18 screen pixels: 70 + 18 = 88 and 360 - 18 = 342. A bottom of
    // -5 adds 9: 180 + 9 = 189.
    EXPECT_EQ(CropFrame::frameOnScreen(picture, fit, {10, 0, 0, -5}), QRect(88, 160, 342, 189));
    using G = CropFrame::Grip;
    struct Case {
        CropBorders start;
        int grip;
        QPoint moved; // screen pixels
        CropBorders expected;
    };
    // Moves are divided by 1.8: 18 becomes 10, -36 becomes -20 and 9 becomes 5. Dragging the top
    // by 500 stops at 99 of 100 rows. Moving the whole frame by (18, -18) shifts 10 pixels from
    // right to left and from top to bottom. Moving it by -1000 keeps its 180-pixel width over
    // column 0 only: -179 + 180 = 1.
    const Case cases[] = {
        {{}, G::Left, {18, 0}, {10, 0, 0, 0}},              // cuts the left
        {{}, G::Left, {-36, 50}, {-20, 0, 0, 0}},           // grows beyond it
        {{}, G::Right | G::Bottom, {-9, 9}, {0, 0, 5, -5}}, // a corner
        {{}, G::Top, {0, 500}, {0, 99, 0, 0}},              // keeps one row
        {{10, 10, 10, 10}, G::Whole, {18, -18}, {20, 0, 0, 20}},
        // Moved whole, the frame keeps a column of the picture.
        {{10, 10, 10, 10}, G::Whole, {-1000, 0}, {-179, 10, 199, 10}},
        {{5, 5, 5, 5}, G::None, {50, 50}, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        const CropBorders b = CropFrame::dragged(picture, fit, c.start, c.grip, c.moved);
        EXPECT_EQ(b, c.expected) << c.grip << ": " << b.left << " " << b.top << " " << b.right
                                 << " " << b.bottom;
        // Whatever the drag, the kept part keeps at least one pixel each way.
        const QRect kept = CropFrame::keptPart(picture, b);
        EXPECT_GE(kept.width(), 1);
        EXPECT_GE(kept.height(), 1);
    }
}

TEST(PictureFiles, SizeForAPercentage)
{
    struct Case {
        const char* percent;
        QSize expected; // empty: refused
    };
    // Sides are truncated: 50% of 333 x 101 is 166.5 x 50.5, so 166 x 50. At 0.5%, the height of
    // 0.505 truncates to 0, so the size is refused. 4500% would be 14985 x 4545, which is refused.
    // Exponents, signs, extra dots and non-ASCII digits are refused too.
    const Case cases[] = {
        {"100", QSize(333, 101)},
        {"50", QSize(166, 50)},
        {"12.5", QSize(41, 12)},
        {"250", QSize(832, 252)},
        {"0.5", QSize()}, // a side of 0
        {"", QSize()},
        {"1.2.3", QSize()},
        {"-5", QSize()},
        {"5e3", QSize()},
        {"0", QSize()},
        {"99999999999", QSize()},
        {"4400", QSize(14652, 4444)},
        {"4500", QSize()}, // the pixel cap
        {"٣٠", QSize()},   // digits of other scripts
    };
    for (const Case& c : cases) {
        const auto size =
            PictureFiles::sizeForPercentage(QSize(333, 101), QString::fromUtf8(c.percent));
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(size.has_value()) << c.percent;
        } else {
            ASSERT_TRUE(size.has_value()) << c.percent;
            EXPECT_EQ(*size, c.expected) << c.percent;
        }
    }
}

TEST(PictureFiles, NamesAndQuickFormats)
{
    // Refused: an empty name, a leading dot, either slash, and tab or newline. Spaces, accented
    // letters and inner dots are allowed.
    for (const char* bad : {"", ".hidden.bmp", "a/b.bmp", "a\\b.bmp", "tab\there.bmp", "nl\n.bmp"})
        EXPECT_FALSE(PictureFiles::acceptableName(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"blason.bmp", "écu 2.jpg", "a.b.gif"})
        EXPECT_TRUE(PictureFiles::acceptableName(QString::fromUtf8(good))) << good;
    // The extension is matched regardless of case; only .bmp and .jpg give a format here.
    EXPECT_EQ(PictureFiles::quickFormat("/x/a.BMP"), PictureFiles::Format::Bmp);
    EXPECT_EQ(PictureFiles::quickFormat("/x/a.jpg"), PictureFiles::Format::Jpeg);
    EXPECT_FALSE(PictureFiles::quickFormat("/x/a.jpeg").has_value());
    EXPECT_FALSE(PictureFiles::quickFormat("/x/a.gif").has_value());
    EXPECT_FALSE(PictureFiles::quickFormat("Sans titre 1").has_value());
}

TEST(PictureFiles, HostilePicturesOpenAsNothing)
{
    qiro::test::TempDir dir;
    // A BMP header claiming 100000 x 100000 pixels, a GIF whose screen is
    // 65535 x 65535, damaged PNG and TIFF data, a text file.
    QByteArray bmp("BM");
    bmp.append(QByteArray(12, '\0'));
    // Writes the value's four bytes least significant first, as BMP headers store them.
    const auto le32 = [](qint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xFF);
        return b;
    };
    // After the 14-byte file header, the info header begins with its size of 40, then a width and
    // a height of 100000 each.
    bmp.append(le32(40)).append(le32(100000)).append(le32(100000));
    bmp.append(QByteArray(2, '\1')).append(QByteArray(1, '\x18')).append(QByteArray(40, '\0'));
    const std::pair<const char*, QByteArray> files[] = {
        {"huge.bmp", bmp},
        {"screen.gif", qiro::test::hugeScreenGif(65535, 65535)},
        {"damaged.png", qiro::test::damagedPicture("png")},
        {"damaged.tif", qiro::test::damagedPicture("tiff")},
        {"text.jpg", QByteArray("not a picture at all")},
        {"empty.bmp", QByteArray()},
    };
    // Each file is written and then opened; anything that does open must be within the size caps.
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(qiro::test::writeAll(dir.file(name), bytes));
        const QImage image = PictureFiles::open(dir.file(name));
        // Nothing, or a picture within the caps.
        if (!image.isNull()) {
            EXPECT_TRUE(qiro::sizeAcceptable(image.width(), image.height())) << name;
        }
    }
    // The oversized BMP and a file that does not exist both open as nothing.
    EXPECT_TRUE(PictureFiles::open(dir.file("huge.bmp")).isNull());
    EXPECT_TRUE(PictureFiles::open(dir.file("missing.bmp")).isNull());
}
