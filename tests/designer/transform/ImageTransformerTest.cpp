// The transformations of the selected image of a drawing, through its files.
#include "layers/ImageTransformer.h"
#include "EditDrawing.h"
#include "Pictures.h"
#include "TestFiles.h"
#include "TransformFixtures.h"
#include "document/Drawing.h"
#include "document/DrawingHistory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <numbers>

using namespace qiro;
using namespace qiro::test;

namespace {

// Shared by the angle cases below, which are all given in radians.
constexpr double kPi = std::numbers::pi;
using Kind = TransformStatus::Kind;

// A drawing with a transparent white image 0 and one selected image 1 whose
// files live in a temporary folder.
struct Scene {
    TempDir dir;
    Drawing d;

    // Image 0 fills the whole 200 x 150 drawing and stays selected until add() moves the selection
    // to image 1.
    explicit Scene(Drawing::Kind kind = Drawing::Kind::Arms) : d(200, 150, kind)
    {
        ImageLayer zero;
        zero.colour = newBitmap(200, 150);
        zero.name = "zero";
        zero.origin = "in";
        // OpacityMap takes rows before columns, so this is 150 rows of 200 and matches the bitmap;
        // a value of 0 leaves every pixel of image 0 transparent.
        zero.opacity = OpacityMap(150, 200, 0);
        edit(d).images.push_back(zero);
        edit(d).selected = 0;
        edit(d).images[0].selected = true;
    }

    // Adds image 1 (selected) with its three files; sv and at default to
    // the colour bitmap. The opacity map is rebuilt from sv, with pixel
    // (0, 0) made partly opaque when `partial` is set.
    ImageLayer& add(const QImage& colour, int x, int y, const QImage& sv = {},
                    const QImage& at = {}, bool partial = true)
    {
        ImageLayer img;
        img.colour = colour;
        img.name = "img";
        img.origin = "in";
        img.colourFile = dir.file("imgcl.bmp");
        img.svFile = dir.file("imgsv.bmp");
        img.atFile = dir.file("imgat.bmp");
        img.x = x;
        img.y = y;
        // The map and the sv file are built from the same bitmap, so a fresh scene starts with the
        // two in agreement.
        const QImage shape = sv.isNull() ? colour : sv;
        EXPECT_TRUE(Pictures::writeBmp(colour, img.colourFile));
        EXPECT_TRUE(Pictures::writeBmp(shape, img.svFile));
        EXPECT_TRUE(Pictures::writeBmp(at.isNull() ? colour : at, img.atFile));
        img.opacity = ImageTransforms::opacityFromShape(shape, img.origin);
        // The 50 is a marker: turns keep it, a border crop raises it to 100, and a rebuild from
        // the sv file drops it.
        if (partial) img.opacity.at(0, 0) = 50;
        // Only one image carries the selected flag, which matches the drawing's selected index set
        // just after.
        edit(d).images[0].selected = false;
        img.selected = true;
        edit(d).images.push_back(img);
        edit(d).selected = 1;
        // Marking the drawing saved here means modified() in a test reports only what the
        // transformation did, not this setup.
        d.markSaved();
        // The reference points into the images vector, so it holds only until another image is
        // added; tests use it at once to hide the image.
        return edit(d).images.back();
    }

    ImageLayer& img() { return edit(d).image(1); }
    // Each helper rereads its file from disk, so a test sees what the transformer wrote, not a
    // value held in memory.
    QImage sv() { return Pictures::readBmp(img().svFile); }
    QImage at() { return Pictures::readBmp(img().atFile); }
    QImage colourFile() { return Pictures::readBmp(img().colourFile); }
};

// Colour, opacity, sv and at of one size, colour file = colour.
void expectConsistent(Scene& s, bool atIsColour = true)
{
    // Pass atIsColour = false after resampling or a full transform, where the at file keeps the
    // earlier colour copy and no longer matches the colour.
    const ImageLayer& img = s.img();
    EXPECT_EQ(img.opacity.width(), img.width());
    EXPECT_EQ(img.opacity.height(), img.height());
    EXPECT_EQ(s.sv().size(), img.colour.size());
    EXPECT_EQ(s.colourFile(), img.colour);
    if (atIsColour) {
        EXPECT_EQ(s.at(), img.colour);
    }
}

} // namespace

TEST(TurnSelected, SizesPositionsAndEveryBitmap)
{
    struct Case {
        Turn turn;
        QSize size;
        QPoint position;
    };
    // For a 30 x 10 image at (0, 0), a quarter turn shifts the position by (w - h) div 2 = 10,
    // giving (10, -10); a half turn or a mirror keeps the size and leaves the position alone.
    const Case cases[] = {
        {Turn::Clockwise, {10, 30}, {10, -10}},
        {Turn::CounterClockwise, {10, 30}, {10, -10}},
        {Turn::UpsideDown, {30, 10}, {0, 0}},
        {Turn::Mirror, {30, 10}, {0, 0}},
    };
    for (const Case& c : cases) {
        Scene s;
        const QImage colour = numbered(30, 10);
        QImage sv = colour.copy();
        // Bytes are stored blue, green, red, so this makes the bottom-right pixel (row 9, column
        // 29) pure red 255, 0, 0 in sv only. The sv file then differs from the colour, which shows
        // that it is turned on its own.
        sv.scanLine(9)[3 * 29 + 2] = 255, sv.scanLine(9)[3 * 29 + 1] = 0,
                                sv.scanLine(9)[3 * 29] = 0;
        s.add(colour, 0, 0, sv);
        // The map is copied before the turn, because the turn replaces it in place.
        const OpacityMap map = s.img().opacity;
        const TransformStatus st = ImageTransformer::turnSelected(s.d, c.turn);
        ASSERT_TRUE(st.done()) << int(c.turn);
        EXPECT_EQ(s.img().colour.size(), c.size);
        EXPECT_EQ(QPoint(s.img().x, s.img().y), c.position) << int(c.turn);
        EXPECT_EQ(s.img().colour, ImageTransforms::turned(colour, c.turn));
        EXPECT_EQ(s.img().opacity, ImageTransforms::turned(map, c.turn)); // partial value kept
        EXPECT_EQ(s.sv(), ImageTransforms::turned(sv, c.turn));
        // add() marked the drawing saved, so this shows that the turn itself set the flag.
        EXPECT_TRUE(s.d.modified());
        expectConsistent(s);
    }
}

TEST(TurnSelected, TwoEitherWayAgreeAndFourGiveBackTheImage)
{
    // Each run builds a fresh scene, so the runs cannot affect one another.
    auto run = [](std::initializer_list<Turn> turns) {
        Scene s;
        QImage sv = numbered(7, 4);
        // Pixel (0, 0) of sv becomes pure red, so sv differs from the colour.
        sv.scanLine(0)[2] = 255, sv.scanLine(0)[1] = 0, sv.scanLine(0)[0] = 0;
        s.add(numbered(7, 4), 3, 5, sv);
        for (Turn t : turns)
            EXPECT_TRUE(ImageTransformer::turnSelected(s.d, t).done());
        struct Result {
            QImage colour, sv;
            OpacityMap map;
            QPoint pos;
        };
        return Result{s.img().colour, s.sv(), s.img().opacity, {s.img().x, s.img().y}};
    };
    using enum Turn;
    // The run with no turns is the reference that the four-turn runs must return to.
    const auto start = run({});
    const auto ccw2 = run({CounterClockwise, CounterClockwise});
    const auto cw2 = run({Clockwise, Clockwise});
    EXPECT_EQ(ccw2.colour, cw2.colour);
    EXPECT_EQ(ccw2.sv, cw2.sv);
    EXPECT_EQ(ccw2.map, cw2.map);
    // Four quarter turns either way must give back the position too, so the shifts made by the
    // separate turns cancel out.
    for (const auto& four :
         {run({Clockwise, Clockwise, Clockwise, Clockwise}),
          run({CounterClockwise, CounterClockwise, CounterClockwise, CounterClockwise})}) {
        EXPECT_EQ(four.colour, start.colour);
        EXPECT_EQ(four.sv, start.sv);
        EXPECT_EQ(four.map, start.map);
        EXPECT_EQ(four.pos, start.pos);
    }
}

TEST(TurnSelected, RefusalsAndTags)
{
    {
        // This scene has only image 0, which is selected. Turning it must report Unchanged with
        // message 0 and leave the drawing unmodified.
        Scene s;
        const QImage before = s.d.image(0).colour;
        const TransformStatus st = ImageTransformer::turnSelected(s.d, Turn::Clockwise);
        EXPECT_EQ(st.kind, Kind::Unchanged);
        EXPECT_EQ(st.message, 0);
        EXPECT_EQ(s.d.image(0).colour.size(), QSize(200, 150));
        EXPECT_FALSE(s.d.modified());
    }
    {
        Scene s;
        // A hidden selected image is refused with message 166, and its size stays 30 x 10.
        s.add(numbered(30, 10), 0, 0).visible = false;
        const TransformStatus st = ImageTransformer::turnSelected(s.d, Turn::Clockwise);
        EXPECT_EQ(st.kind, Kind::Refused);
        EXPECT_EQ(st.message, 166);
        EXPECT_EQ(s.img().colour.size(), QSize(30, 10));
        EXPECT_FALSE(s.d.modified());
    }
    {
        Scene s;
        s.add(numbered(30, 10), 0, 0);
        // Tag 79 leaves the image unchanged, while tag 75 turns it, as the counter-clockwise
        // expectation below shows.
        EXPECT_EQ(ImageTransformer::turnSelectedByTag(s.d, 79).kind, Kind::Unchanged);
        EXPECT_TRUE(ImageTransformer::turnSelectedByTag(s.d, 75).done());
        EXPECT_EQ(s.img().colour,
                  ImageTransforms::turned(numbered(30, 10), Turn::CounterClockwise));
    }
}

TEST(TurnSelected, MissingOrMismatchedSourceDrawingIsRebuiltFromTheColour)
{
    struct Case {
        const char* what;
        bool remove;
    };
    // In both cases the sv file cannot be used as it stands: it is either deleted or has another
    // size.
    for (const Case& c : {Case{"missing", true}, Case{"another size", false}}) {
        Scene s;
        const QImage colour = numbered(6, 4);
        s.add(colour, 0, 0);
        if (c.remove)
            QFile::remove(s.img().svFile);
        else
            Pictures::writeBmp(numbered(3, 3), s.img().svFile);
        s.img().opacity = OpacityMap(1, 1, 100); // a map of the wrong size too
        ASSERT_TRUE(ImageTransformer::turnSelected(s.d, Turn::Clockwise).done()) << c.what;
        // The sv file is rebuilt from the colour and turned with it.
        EXPECT_EQ(s.sv(), ImageTransforms::turned(colour, Turn::Clockwise)) << c.what;
        // OpacityMap(6, 4, 100) is 6 rows by 4 columns, the size of the turned 4 x 6 image. All of
        // it is 100, so the map comes from the rebuilt sv and not from the old 1 x 1 map.
        EXPECT_EQ(s.img().opacity, OpacityMap(6, 4, 100)) << c.what;
        expectConsistent(s);
    }
}

TEST(AutoCrop, MeasuresAgainstTheRedKeyAndKeepsOneBand)
{
    {
        Scene s;
        // Content touches all four sides, so every margin is 0. Cropping is Unchanged with either
        // argument, and size and position stay as they were.
        s.add(fromArt({"a.b", "...", "c.d"}), 4, 5);
        EXPECT_EQ(ImageTransformer::autoCrop(s.d, 1).kind, Kind::Unchanged);
        EXPECT_EQ(s.img().colour.size(), QSize(3, 3));
        EXPECT_EQ(QPoint(s.img().x, s.img().y), QPoint(4, 5));
        EXPECT_EQ(ImageTransformer::autoCrop(s.d, 0).kind, Kind::Unchanged);
    }
    {
        Scene s;
        // The art is 24 rows of 5 with content in rows 20 and 21. Above, 20 key rows leave 19 to
        // cut once one band is kept; below, rows 22 and 23 leave 1 to cut. Row 21 touches both
        // sides, so the margins are {19, 1, 0, 0}.
        Art art(24, std::string(5, '.'));
        art[20] = ".abc.";
        art[21] = "a...b";
        QImage sv = fromArt(art);
        // This changes the blue byte of pixel (22, 0) in sv only. Row 22 survives as the kept
        // band, so the difference appears in the cropped sv, which therefore must be cut by the
        // colour's margins.
        sv.scanLine(22)[0] = 9; // the source drawing differs below the content
        s.add(fromArt(art), 4, 5, sv);
        // Row 20, column 1 holds 'a'. After 19 rows are cut it becomes (1, 1), which is checked
        // below.
        s.img().opacity.at(20, 1) = 50;
        const OpacityMap map = s.img().opacity;
        ASSERT_TRUE(ImageTransformer::autoCrop(s.d, 1).done());
        // The position moves down by the 19 rows cut: 5 + 19 = 24.
        EXPECT_EQ(QPoint(s.img().x, s.img().y), QPoint(4, 24));
        EXPECT_EQ(toArt(s.img().colour), (Art{".....", ".abc.", "a...b", "....."}));
        const Margins m{19, 1, 0, 0};
        EXPECT_EQ(s.sv(), ImageTransforms::cropped(sv, m));
        EXPECT_EQ(s.img().opacity, ImageTransforms::cropped(map, m));
        EXPECT_EQ(s.img().opacity.at(1, 1), 50);
        expectConsistent(s);
    }
}

TEST(Resample, StartsAgainFromTheColourCopyEachTime)
{
    Scene s;
    const QImage at = fromArt({"abcd", "efgh", "ijkl", "mnop"});
    // sv has a red key pixel at (0, 2) that the at copy lacks, so the sv file and the colour copy
    // can be told apart.
    const QImage sv = fromArt({"ab.d", "efgh", "ijkl", "mnop"});
    s.add(at, 0, 0, sv, at);
    const QByteArray atBytes = readAll(s.img().atFile);

    // Nearest neighbour from 4 to 2 samples source indexes 1 and 3, so the result is "fh" over
    // "np".
    ASSERT_TRUE(ImageTransformer::resampleSelected(s.d, 2, 2).done());
    EXPECT_EQ(toArt(s.img().colour), (Art{"fh", "np"}));
    ASSERT_TRUE(ImageTransformer::resampleSelected(s.d, 4, 4).done());
    // From the copy, not from the 2 x 2 pixels ("ffhh", ...).
    EXPECT_EQ(s.img().colour, at);
    // Resampling reads the at file but never rewrites it.
    EXPECT_EQ(readAll(s.img().atFile), atBytes);
    // The source drawing was resampled in turn (its key pixel was lost at
    // 2 x 2) and the opacity map rebuilt from it.
    EXPECT_EQ(toArt(s.sv()), (Art{"ffhh", "ffhh", "nnpp", "nnpp"}));
    EXPECT_EQ(s.img().opacity, OpacityMap(4, 4, 100));
    expectConsistent(s, false);

    // This starts again from the 4 x 4 copy, so each column doubles: "aabbccdd".
    ASSERT_TRUE(ImageTransformer::resampleSelected(s.d, 8, 4).done());
    EXPECT_EQ(s.img().opacity, ImageTransforms::opacityFromShape(s.sv(), "in"));
    EXPECT_EQ(toArt(s.img().colour)[0], "aabbccdd");
}

TEST(Resample, MissingColourCopyUsesTheColourAndBadSizesAreRefused)
{
    {
        Scene s;
        s.add(fromArt({"ab"}), 0, 0);
        // With the at file gone, resampling falls back to the colour itself: "ab" at 4 x 1 gives
        // "aabb".
        QFile::remove(s.img().atFile);
        ASSERT_TRUE(ImageTransformer::resampleSelected(s.d, 4, 1).done());
        EXPECT_EQ(toArt(s.img().colour), (Art{"aabb"}));
    }
    struct Refusal {
        int w, h;
    };
    // Zero, negative and too-large sizes are all refused with Failed and message 145. Colour, sv
    // and the modified flag stay as they were.
    for (const Refusal& r : {Refusal{0, 5}, Refusal{5, 0}, Refusal{-1, -1},
                             Refusal{kMaxSide + 1, 1}, Refusal{9000, 9000}}) {
        Scene s;
        s.add(fromArt({"ab"}), 0, 0);
        const TransformStatus st = ImageTransformer::resampleSelected(s.d, r.w, r.h);
        EXPECT_EQ(st.kind, Kind::Failed) << r.w << "x" << r.h;
        EXPECT_EQ(st.message, 145);
        EXPECT_EQ(toArt(s.img().colour), (Art{"ab"}));
        EXPECT_EQ(toArt(s.sv()), (Art{"ab"}));
        EXPECT_FALSE(s.d.modified());
    }
}

TEST(RotateSelected, MultiplesOfNinetyDegreesAreExactTurnsKeepingTheCentre)
{
    struct Case {
        double theta;
        QSize size;
        std::vector<Turn> turns;
        QPoint position;
    };
    // The centre of a 30 x 11 image at (0, 0) is (15, 5): a turned image
    // 11 x 30 lands at (15 - 5, 5 - 15). (A quarter turn by menu would put
    // it at (9, -9), turning about (w - h) div 2.)
    const Case cases[] = {
        {kPi / 2, {11, 30}, {Turn::Clockwise}, {10, -10}},
        {-kPi / 2, {11, 30}, {Turn::CounterClockwise}, {10, -10}},
        {3 * kPi / 2, {11, 30}, {Turn::CounterClockwise}, {10, -10}},
        {kPi, {30, 11}, {Turn::Clockwise, Turn::Clockwise}, {0, 0}},
    };
    for (const Case& c : cases) {
        Scene s;
        const QImage colour = numbered(30, 11);
        s.add(colour, 0, 0);
        const OpacityMap map = s.img().opacity;
        ASSERT_TRUE(ImageTransformer::rotateSelected(s.d, c.theta).done()) << c.theta;
        QImage expected = colour;
        OpacityMap expectedMap = map;
        for (Turn t : c.turns) {
            expected = ImageTransforms::turned(expected, t);
            expectedMap = ImageTransforms::turned(expectedMap, t);
        }
        EXPECT_EQ(s.img().colour, expected) << c.theta;
        EXPECT_EQ(s.img().opacity, expectedMap) << c.theta;
        EXPECT_EQ(QPoint(s.img().x, s.img().y), c.position) << c.theta;
        expectConsistent(s);
    }
    {
        Scene s;
        s.add(numbered(30, 11), 0, 0);
        // A full turn counts as zero quarters, so nothing is done and the drawing stays
        // unmodified.
        EXPECT_EQ(ImageTransformer::rotateSelected(s.d, 2 * kPi).kind, Kind::Unchanged);
        EXPECT_FALSE(s.d.modified());
    }
    {
        // The frame's centre truncates toward zero: a 5 x 5 image at (-3, -4)
        // has its centre at (0, -1), and turned half round lands at (-2, -3).
        Scene s;
        s.add(numbered(5, 5), -3, -4);
        ASSERT_TRUE(ImageTransformer::rotateSelected(s.d, kPi).done());
        EXPECT_EQ(QPoint(s.img().x, s.img().y), QPoint(-2, -3));
    }
}

TEST(RotateSelected, AQuarterRotationCutsRedMarginsLikeAnyAngle)
{
    // A 10 x 6 image of red key around a 2 x 2 content at columns 4-5, rows
    // 2-3: turned by 90 degrees and cut to the content with one band of red
    // key, 4 x 4, centred on the frame's centre (5, 3).
    const Art art = {"..........", "..........", "....ab....",
                     "....cd....", "..........", ".........."};
    // The second angle is just off a quarter and takes the general rotation, yet it must give the
    // same cut result as the exact turn.
    for (const double theta : {kPi / 2, kPi / 2 + 1e-4}) {
        Scene s;
        // With partial = false the opacity comes from the shape alone, so the corner key pixel is
        // 0 and the content is 100.
        s.add(fromArt(art), 0, 0, {}, {}, false);
        ASSERT_TRUE(ImageTransformer::rotateSelected(s.d, theta).done()) << theta;
        // Turning "ab" over "cd" clockwise gives "ca" over "db".
        EXPECT_EQ(toArt(s.img().colour), (Art{"....", ".ca.", ".db.", "...."})) << theta;
        // The cut 4 x 4 result is centred on (5, 3): 5 - 4 / 2 = 3 and 3 - 4 / 2 = 1.
        EXPECT_EQ(QPoint(s.img().x, s.img().y), QPoint(3, 1)) << theta;
        EXPECT_EQ(s.img().opacity.at(1, 1), 100) << theta;
        EXPECT_EQ(s.img().opacity.at(0, 0), 0) << theta;
        expectConsistent(s);
    }
}

TEST(RotateSelected, AnyAngleRotatesBothBitmapsAndKeepsTheCentre)
{
    struct Case {
        double degrees;
        std::optional<QPoint> centre;
        QPoint expectedCentre;
    };
    // With no centre given, the 40 x 16 image at (5, 10) turns about (5 + 20, 10 + 8) = (25, 18).
    // An explicit centre is used as given.
    for (const Case& c : {Case{30, std::nullopt, {25, 18}}, Case{-17, QPoint(100, 60), {100, 60}},
                          Case{135, std::nullopt, {25, 18}}}) {
        Scene s;
        Art art(16, std::string(40, 'a'));
        art[0] = std::string(40, '.');
        const QImage colour = fromArt(art);
        Art svArt = art;
        // The bottom row of sv is white while the colour's is 'a', so a wrong bitmap passed as the
        // shape would show.
        svArt[15] = std::string(40, 'W');
        const QImage sv = fromArt(svArt);
        s.add(colour, 5, 10, sv);
        const double theta = c.degrees * kPi / 180;
        ASSERT_TRUE(ImageTransformer::rotateSelected(s.d, theta, c.centre).done()) << c.degrees;
        const RotatedImage r = ImageTransforms::rotateImage(colour, sv, theta, "in");
        EXPECT_EQ(s.img().colour, r.colour);
        EXPECT_EQ(s.sv(), r.shape);
        EXPECT_EQ(s.img().opacity, r.opacity);
        // The new position is the centre minus half the rotated size, in integer division.
        EXPECT_EQ(s.img().x, c.expectedCentre.x() - r.colour.width() / 2) << c.degrees;
        EXPECT_EQ(s.img().y, c.expectedCentre.y() - r.colour.height() / 2) << c.degrees;
        EXPECT_TRUE(s.d.modified());
        expectConsistent(s);
    }
}

TEST(RotateSelected, RefusalsChangeNothing)
{
    struct Case {
        const char* what;
        QImage colour;
        double theta;
    };
    // A 19000 x 1 bitmap needs a square of side about 19000, which is refused, as are a NaN angle
    // and an infinite angle. All three report Failed with 145 and change nothing.
    const Case cases[] = {
        {"rotated square beyond the caps", newBitmap(19000, 1, 0, 0, 0), 0.5},
        {"not a number", numbered(4, 4), std::nan("")},
        {"infinite", numbered(4, 4), HUGE_VAL},
    };
    for (const Case& c : cases) {
        Scene s;
        s.add(c.colour, 0, 0, {}, {}, false);
        const TransformStatus st = ImageTransformer::rotateSelected(s.d, c.theta);
        EXPECT_EQ(st.kind, Kind::Failed) << c.what;
        EXPECT_EQ(st.message, 145) << c.what;
        EXPECT_EQ(s.img().colour.size(), c.colour.size()) << c.what;
        EXPECT_FALSE(s.d.modified()) << c.what;
    }
}

TEST(CropSelected, BorderAddTypesAndRefusals)
{
    struct Case {
        bool transparent;
        Rgb corner;
        quint8 cornerOpacity;
    };
    for (const Case& c : {Case{false, kWhite, 100}, Case{true, kRedKey, 0}}) {
        Scene s;
        const QImage colour = numbered(100, 80);
        s.add(colour, 50, 40);
        // borderOf(30) adds 30 on each side: 100 x 80 becomes 160 x 140, and (50, 40) moves to
        // (20, 10).
        ASSERT_TRUE(
            ImageTransformer::cropSelected(s.d, ImageTransforms::borderOf(30, c.transparent))
                .done());
        const ImageLayer& img = s.img();
        EXPECT_EQ(img.colour.size(), QSize(160, 140));
        EXPECT_EQ(QPoint(img.x, img.y), QPoint(20, 10));
        EXPECT_EQ(pixelAt(img.colour, 0, 0), (Px{c.corner.r, c.corner.g, c.corner.b}));
        EXPECT_EQ(pixelAt(img.colour, 30, 30), pixelAt(colour, 0, 0));
        // pixelAt takes the row first, so (139, 159) is the bottom-right corner. The sv file gets
        // the same border colour as the colour bitmap.
        EXPECT_EQ(pixelAt(s.sv(), 139, 159), (Px{c.corner.r, c.corner.g, c.corner.b}));
        EXPECT_EQ(img.opacity.at(0, 0), c.cornerOpacity);
        EXPECT_EQ(img.opacity.at(30, 30), 100); // was 50: partly opaque becomes opaque
        expectConsistent(s);
    }
    {
        Scene s;
        s.add(numbered(10, 8), 0, 0).visible = false;
        EXPECT_EQ(ImageTransformer::cropSelected(s.d, ImageTransforms::borderOf(3)).message, 166);
    }
    // Width is w - left + right, so {0, 0, 5, -5} gives 10 - 5 - 5 = 0. An amount of 601 is
    // refused like the limit case in ImageTransformsTest.
    for (const CropSettings& bad :
         {CropSettings{0, 601, 0, 0, false}, CropSettings{0, 0, 5, -5, false}}) {
        Scene s;
        s.add(numbered(10, 8), 0, 0);
        const TransformStatus st = ImageTransformer::cropSelected(s.d, bad);
        EXPECT_EQ(st.kind, Kind::Failed);
        EXPECT_EQ(st.message, 145);
        EXPECT_EQ(s.img().colour.size(), QSize(10, 8));
    }
}

TEST(TransformSelected, StepsRunInTheirOrder)
{
    Scene s;
    const QImage colour = numbered(30, 10);
    s.add(colour, 0, 0);
    // The preset starts from the image's own position and size with only the scale box ticked;
    // each box set here adds a step.
    TransformSettings t = ImageTransformer::presetFor(s.img());
    t.position = true, t.x = 10, t.y = 20;
    t.displacement = true, t.dx = 5, t.dy = -5;
    t.dimensions = true, t.width = 40, t.height = 20;
    t.scale = true, t.scaleX = 50, t.scaleY = 200;
    t.rotation = true, t.angle = 450;
    // Angle 450 reduces to a quarter turn, as the clockwise expectation below shows.
    ASSERT_TRUE(ImageTransformer::transformSelected(s.d, t).done());
    // Position (15, 15); 40 x 20; scaled 20 x 40 from the colour copy (not from
    // the 40 x 20 pixels); turned by 90 about the centre (25, 35).
    const QImage scaled = ImageTransforms::stretched(colour, 20, 40);
    // This guard makes the test meaningful: scaling from the copy and scaling from the resized
    // pixels must differ, or the check below could not tell the two paths apart.
    ASSERT_NE(scaled,
              ImageTransforms::stretched(ImageTransforms::stretched(colour, 40, 20), 20, 40));
    EXPECT_EQ(s.img().colour, ImageTransforms::turned(scaled, Turn::Clockwise));
    // Centre (15 + 20 / 2, 15 + 40 / 2) = (25, 35). The turned image is 40 x 20, so it lands at
    // (25 - 20, 35 - 10) = (5, 25).
    EXPECT_EQ(QPoint(s.img().x, s.img().y), QPoint(5, 25));
    EXPECT_TRUE(s.d.modified());
    expectConsistent(s, false);
}

TEST(TransformSelected, AFailedWriteChangesNothing)
{
    // The colour file cannot be written (its folder is a file): the source
    // drawing is written first, then the colour file fails.
    Scene s;
    const QImage colour = numbered(30, 10);
    s.add(colour, 4, 6);
    // A plain file named "blocker" takes the place where a folder would be, so any path beneath it
    // cannot be created.
    ASSERT_TRUE(writeAll(s.dir.file("blocker"), "x"));
    edit(s.d).image(1).colourFile = s.dir.file("blocker") + "/imgcl.bmp";
    // The setup changed the colour path, so the drawing is marked saved again; the unmodified
    // check below then covers only the transform.
    s.d.markSaved();
    const QByteArray svBefore = readAll(s.img().svFile);
    const OpacityMap mapBefore = s.img().opacity;
    // The history count must stay the same, so a failed transform records no undo step.
    const int steps = s.d.history().count();

    TransformSettings t = ImageTransformer::presetFor(s.img());
    t.position = true, t.x = 50, t.y = 60;
    t.dimensions = true, t.width = 12, t.height = 8;
    const TransformStatus st = ImageTransformer::transformSelected(s.d, t);
    EXPECT_EQ(st.kind, Kind::Failed);
    EXPECT_EQ(st.message, 145);
    EXPECT_EQ(QPoint(s.img().x, s.img().y), QPoint(4, 6));
    EXPECT_EQ(s.img().colour, colour);
    EXPECT_EQ(s.img().opacity, mapBefore);
    EXPECT_EQ(readAll(s.img().svFile), svBefore);
    EXPECT_FALSE(s.d.modified());
    EXPECT_EQ(s.d.history().count(), steps);
}

TEST(TransformSelected, AnglesAndScaleAlone)
{
    struct Case {
        int angle;
        QSize size;
    };
    // -90 and 360 are exact turns, giving 10 x 30 and an unchanged 30 x 10. For 30 the size comes
    // from the general rotation by kPi / 6.
    for (const Case& c : {Case{-90, {10, 30}}, Case{360, {30, 10}}, Case{30, {}}}) {
        Scene s;
        s.add(numbered(30, 10), 0, 0);
        TransformSettings t = ImageTransformer::presetFor(s.img());
        t.rotation = true;
        t.angle = c.angle;
        ASSERT_TRUE(ImageTransformer::transformSelected(s.d, t).done()) << c.angle;
        const QSize expected =
            c.size.isValid() ? c.size : ImageTransforms::rotate(numbered(30, 10), kPi / 6).size();
        EXPECT_EQ(s.img().colour.size(), expected) << c.angle;
    }
    {
        Scene s;
        s.add(numbered(30, 10), 0, 0);
        TransformSettings t = ImageTransformer::presetFor(s.img());
        // The preset already ticks scale, so a scaleX of 10 percent alone turns 30 columns into 3
        // and leaves the height at 10.
        t.scaleX = 10; // 3 x 10
        ASSERT_TRUE(ImageTransformer::transformSelected(s.d, t).done());
        EXPECT_EQ(s.img().colour.size(), QSize(3, 10));
    }
}

TEST(TransformSelected, Refusals)
{
    struct Case {
        const char* what;
        Drawing::Kind kind;
        bool onImageZero;
        bool hidden;
        TransformSettings settings;
        Kind result;
        int message;
        bool information;
    };
    // With scale switched off and no other box ticked, the transform has nothing to do.
    TransformSettings none;
    none.scale = false;
    TransformSettings moveOnly;
    moveOnly.scale = false, moveOnly.displacement = true, moveOnly.dx = 3;
    TransformSettings zeroWidth = moveOnly;
    zeroWidth.dimensions = true, zeroWidth.width = 0, zeroWidth.height = 10;
    TransformSettings scaledToNothing = moveOnly;
    scaledToNothing.scale = true, scaledToNothing.scaleX = 1; // trunc(30 / 100) = 0
    TransformSettings overflow = moveOnly;
    // Setting x to the int maximum cannot be combined with the displacement of 3 without overflow,
    // so the transform is refused instead of wrapping.
    overflow.position = true, overflow.x = std::numeric_limits<int>::max();
    TransformSettings tooBig = moveOnly;
    tooBig.dimensions = true, tooBig.width = kMaxSide + 1, tooBig.height = 1;

    const Case cases[] = {
        {"hidden image", Drawing::Kind::Arms, false, true, moveOnly, Kind::Refused, 166, false},
        {"image 0 of an écu", Drawing::Kind::Shield, true, false, moveOnly, Kind::Refused, 173,
         true},
        {"image 0 of armes", Drawing::Kind::Arms, true, false, moveOnly, Kind::Done, 0, false},
        {"no box ticked", Drawing::Kind::Arms, false, false, none, Kind::Unchanged, 0, false},
        {"width 0", Drawing::Kind::Arms, false, false, zeroWidth, Kind::Failed, 145, false},
        {"scaled to nothing", Drawing::Kind::Arms, false, false, scaledToNothing, Kind::Failed, 145,
         false},
        {"position overflow", Drawing::Kind::Arms, false, false, overflow, Kind::Failed, 145,
         false},
        {"beyond the caps", Drawing::Kind::Arms, false, false, tooBig, Kind::Failed, 145, false},
    };
    for (const Case& c : cases) {
        Scene s(c.kind);
        s.add(numbered(30, 10), 7, 8).visible = !c.hidden;
        // This selects image 0 by index while its selected flag stays false.
        if (c.onImageZero) edit(s.d).selected = 0;
        // target refers to whichever image the drawing reports as selected, so the position checks
        // follow image 0 or image 1.
        const ImageLayer& target = s.d.image(s.d.selected());
        const QPoint before(target.x, target.y);
        const TransformStatus st = ImageTransformer::transformSelected(s.d, c.settings);
        EXPECT_EQ(st.kind, c.result) << c.what;
        EXPECT_EQ(st.message, c.message) << c.what;
        EXPECT_EQ(st.information, c.information) << c.what;
        if (c.result != Kind::Done) {
            EXPECT_EQ(QPoint(target.x, target.y), before) << c.what;
            EXPECT_FALSE(s.d.modified()) << c.what;
        } else {
            // The moveOnly settings shift x by 3, so a done transform moves the target by (3, 0).
            EXPECT_EQ(QPoint(target.x, target.y), before + QPoint(3, 0)) << c.what;
        }
    }
}

TEST(TransformSelected, WindowHelpers)
{
    ImageLayer img;
    img.colour = numbered(100, 80);
    img.x = -4;
    img.y = 9;
    const TransformSettings p = ImageTransformer::presetFor(img);
    EXPECT_EQ(QPoint(p.x, p.y), QPoint(-4, 9));
    EXPECT_EQ(QSize(p.width, p.height), QSize(100, 80));
    EXPECT_TRUE(p.scale);
    EXPECT_EQ(p.scaleX, 100);
    EXPECT_FALSE(p.position || p.displacement || p.dimensions || p.rotation);
    // Each expected value is one more than the exact ratio: 50 * 80 / 100 = 40, 40 * 100 / 80 =
    // 50, and 100 * 80 / 100 = 80.
    EXPECT_EQ(ImageTransformer::proportionalHeight(50, QSize(100, 80)), 41);
    EXPECT_EQ(ImageTransformer::proportionalWidth(40, QSize(100, 80)), 51);
    EXPECT_EQ(ImageTransformer::proportionalHeight(100, QSize(100, 80)), 81);
}
