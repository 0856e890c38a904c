// The pure bitmap operations of the transformations.
#include "compositing/ImageTransforms.h"
#include "TransformFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace qiro;
using namespace qiro::test;

namespace {

// Shared by the angle cases below, which are all given in radians.
constexpr double kPi = std::numbers::pi;

// The rotation's forward mapping written the long way, in polar form with
// arccos, straight from the rule. Where a target coordinate lies within 1e-9
// of a half, rounding decides on floating-point noise in either form: the
// cells such a pixel may reach are marked uncertain and not compared.
struct PolarRotation {
    QImage image;
    // Index is row * s + column, matching the loop in FastMappingAgreesWithPolarForm.
    std::vector<bool> uncertain; // s x s, row-major
};

// This reference is slow on purpose. It works one source pixel at a time, turning it about the
// source centre into a square whose side is the rounded diagonal. It leaves the rest as red key
// and skips key pixels.
PolarRotation rotateByPolarForm(const QImage& src, double theta)
{
    const int w = src.width();
    const int h = src.height();
    // Example: a 7 x 5 source gives sqrt(74) ≈ 8.6, so the square side is 9.
    const int s = int(std::nearbyint(std::sqrt(double(w) * w + double(h) * h)));
    PolarRotation out{newBitmap(s, s, 255, 0, 0), std::vector<bool>(size_t(s) * size_t(s))};
    auto nearHalf = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 1e-9; };
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const Px p = pixelAt(src, i, j);
            if (p == Px{255, 0, 0}) continue;
            // Coordinates are taken from the pixel grid about the centre w / 2, h / 2, with y
            // pointing up so that the angle is mathematical.
            const double dx = j - w / 2.0;
            const double dy = h / 2.0 - i;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The radius is 0 at the exact centre, where acos would divide by zero. Any angle
            // works there, so pi / 2 is used.
            double a = d == 0 ? kPi / 2 : std::acos(dx / d);
            // acos only returns 0 to pi, so pixels below the centre row get the negative angle.
            if (i > h / 2.0) a = -a;
            const double x = std::cos(a - theta) * d + s / 2.0;
            const double y = s / 2.0 - std::sin(a - theta) * d;
            // A target within 1e-9 of a half could round either way, so all four cells that the
            // pixel might reach are marked uncertain.
            if (nearHalf(x) || nearHalf(y)) {
                for (double cx : {std::floor(x), std::ceil(x)})
                    for (double cy : {std::floor(y), std::ceil(y)})
                        if (cx >= 0 && cy >= 0 && cx < s && cy < s)
                            out.uncertain[size_t(cy) * size_t(s) + size_t(cx)] = true;
            }
            // lrint uses the current rounding mode, which is round-half-to-even by default. This
            // matches the halving rule tested in TargetsRoundHalvesToEven.
            const long col = std::lrint(x);
            const long row = std::lrint(y);
            if (col < 0 || row < 0 || col >= s || row >= s) continue;
            quint8* q = out.image.scanLine(int(row)) + 3 * col;
            // Bytes are stored blue, green, red, so red goes in the third byte.
            q[0] = quint8(p.b), q[1] = quint8(p.g), q[2] = quint8(p.r);
        }
    return out;
}

} // namespace

TEST(MarginMeasurement, Cases)
{
    struct Case {
        const char* what;
        Art art;
        Rgb key;
        Margins expected;
    };
    // Margins are {top, bottom, left, right}. Each side cuts all key lines but one, so a single
    // band of key leaves 0. Example: "against white" has two white rows above 'a', so it cuts 1;
    // it has one row below, so it cuts 0.
    const Case cases[] = {
        {"all key", {"...", "..."}, kRedKey, {0, 0, 0, 0}},
        {"content touching every side", {"a..", "..b"}, kRedKey, {0, 0, 0, 0}},
        {"one band kept on each side",
         {"......", "......", "....a.", "......", "......"},
         kRedKey,
         {1, 1, 3, 0}},
        {"one band of key counts as none", {"...", ".a.", "..."}, kRedKey, {0, 0, 0, 0}},
        {"against white", {"WWWW", "WWWW", "WWaW", "WWWW"}, kWhite, {1, 0, 1, 0}},
        {"red is content against white", {"WWW", "WW."}, kWhite, {0, 0, 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageTransforms::measureMargins(fromArt(c.art), c.key), c.expected) << c.what;

    // 20 key rows above the content: 19 are measured.
    Art tall(25, std::string(4, '.'));
    tall[20] = "a..b";
    EXPECT_EQ(ImageTransforms::measureMargins(fromArt(tall), kRedKey), (Margins{19, 3, 0, 0}));
}

TEST(OpacityRebuild, LibraryAndImportedRules)
{
    struct Case {
        int r, g, b;
        quint8 library;  // origin "in"
        quint8 imported; // origin "ex"
    };
    const Case cases[] = {
        {255, 0, 0, 0, 0},                                  // the red key: transparent for both
        {254, 0, 0, 0, 100},                                // pure red shade
        {6, 0, 0, 0, 100},                                  // red just above 5
        {5, 0, 0, 100, 100},                                // red 5 is not enough
        {200, 50, 50, 0, 100},                              // red tinted grey (g = b, b != r)
        {6, 1, 1, 0, 100},                                  // same, faintest
        {50, 50, 50, 100, 100},                             // grey: g = b = r
        {255, 255, 255, 100, 100}, {200, 50, 60, 100, 100}, // g != b
        {200, 0, 1, 100, 100},     {0, 0, 0, 100, 100},     {255, 0, 1, 100, 100},
    };
    // One pixel per case in a single row, so column j of the map answers case j.
    QImage shape(int(std::size(cases)), 1, QImage::Format_BGR888);
    for (int j = 0; j < shape.width(); ++j) {
        quint8* p = shape.scanLine(0) + 3 * j;
        p[0] = quint8(cases[j].b), p[1] = quint8(cases[j].g), p[2] = quint8(cases[j].r);
    }
    const OpacityMap in = ImageTransforms::opacityFromShape(shape, "in");
    const OpacityMap ex = ImageTransforms::opacityFromShape(shape, "ex");
    ASSERT_EQ(in.width(), shape.width());
    ASSERT_EQ(in.height(), 1);
    for (int j = 0; j < shape.width(); ++j) {
        const Case& c = cases[j];
        EXPECT_EQ(in.at(0, j), c.library) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(ex.at(0, j), c.imported) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(Rotation, SquareSideIsRoundedDiagonal)
{
    struct Case {
        int w, h, side;
    };
    // Rounded diagonals: sqrt(20000) ≈ 141.4 gives 141, sqrt(1000) ≈ 31.6 gives 32, and
    // sqrt(2440000) ≈ 1562.05 gives 1562.
    for (const Case& c : {Case{100, 100, 141}, Case{30, 10, 32}, Case{3, 4, 5}, Case{1, 1, 1},
                          Case{1000, 1200, 1562}})
        EXPECT_EQ(ImageTransforms::rotatedSide(c.w, c.h), c.side) << c.w << "x" << c.h;

    const QImage r = ImageTransforms::rotateUncut(numbered(100, 100), kPi / 4);
    EXPECT_EQ(r.size(), QSize(141, 141));
}

TEST(Rotation, TargetsRoundHalvesToEven)
{
    // At angle 0 the mapping is exact: column round(j - 2.5 + 3), row
    // round(3 - (1.5 - i)) for a 5 x 3 source in a 6 x 6 square. Halves go to
    // the even neighbour, so columns 1 and 2 meet on 2, 3 and 4 on 4, rows 0
    // and 1 on 2; the later pixel wins.
    const QImage r = ImageTransforms::rotateUncut(fromArt({"abcde", "fghij", "klmno"}), 0.0);
    // Only every other column and row receives a pixel, and the rest stay red key.
    EXPECT_EQ(toArt(r), (Art{"......", "......", "f.h.j.", "......", "k.m.o.", "......"}));
}

TEST(Rotation, FastMappingAgreesWithPolarForm)
{
    struct Case {
        int w, h;
        double degrees;
    };
    for (const Case& c : {Case{7, 5, 30}, Case{40, 25, 17}, Case{33, 20, -100}, Case{64, 48, 200},
                          Case{10, 9, 45}, Case{50, 31, 123.4}}) {
        const QImage src = numbered(c.w, c.h);
        const double theta = c.degrees * kPi / 180;
        const QImage fast = ImageTransforms::rotateUncut(src, theta);
        const PolarRotation slow = rotateByPolarForm(src, theta);
        // Both sides must use the same rounded-diagonal square.
        ASSERT_EQ(fast.size(), slow.image.size());
        int differing = 0;
        int comparedContent = 0;
        for (int i = 0; i < fast.height(); ++i)
            for (int j = 0; j < fast.width(); ++j) {
                // Cells the reference could not decide are skipped in both images.
                if (slow.uncertain[size_t(i) * size_t(fast.width()) + size_t(j)]) continue;
                const Px p = pixelAt(fast, i, j);
                differing += p == pixelAt(slow.image, i, j) ? 0 : 1;
                // This counts only compared non-key pixels, so an empty result cannot pass by
                // agreeing on key alone.
                comparedContent += p == Px{255, 0, 0} ? 0 : 1;
            }
        EXPECT_EQ(differing, 0) << c.w << "x" << c.h << " by " << c.degrees;
        // Most of the picture is compared, not left uncertain.
        EXPECT_GT(comparedContent, c.w * c.h / 2) << c.w << "x" << c.h << " by " << c.degrees;
    }
}

TEST(Rotation, RedKeyPixelsAreNotCarried)
{
    // The 3 x 3 source goes into a square of round(sqrt(18)) = 4.
    const Art r = toArt(ImageTransforms::rotateUncut(fromArt({"...", ".a.", "..."}), 0.3));
    int content = 0;
    for (const std::string& row : r)
        content += int(std::count(row.begin(), row.end(), 'a'));
    // The surrounding key pixels are skipped, so the one content pixel survives alone and nothing
    // is written over it.
    EXPECT_EQ(content, 1);
    EXPECT_EQ(r.size(), size_t(4));
}

TEST(Rotation, HoleFilling)
{
    QImage img = fromArt({".a.b..c", "a..b.c."});
    // Pixel (0, 2) lies between a and b; column 0 and the last column are
    // never filled; two key pixels in a row are left alone.
    ImageTransforms::fillHoles(img);
    const Px a = pixelAt(fromArt({"a"}), 0, 0);
    const Px b = pixelAt(fromArt({"b"}), 0, 0);
    const Px c = pixelAt(fromArt({"c"}), 0, 0);
    // The fill colour is the per-channel integer mean of the two neighbours, truncated.
    const Px mid{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
    const Px mid2{(b.r + c.r) / 2, (b.g + c.g) / 2, (b.b + c.b) / 2};
    EXPECT_EQ(pixelAt(img, 0, 0), (Px{255, 0, 0}));
    EXPECT_EQ(pixelAt(img, 0, 2), mid);
    EXPECT_EQ(pixelAt(img, 0, 4), (Px{255, 0, 0}));
    EXPECT_EQ(pixelAt(img, 1, 1), (Px{255, 0, 0}));
    EXPECT_EQ(pixelAt(img, 1, 4), mid2);
    EXPECT_EQ(pixelAt(img, 1, 6), (Px{255, 0, 0}));
}

TEST(Rotation, SpurRemoval)
{
    struct Case {
        const char* what;
        Art before;
        Art after;
    };
    const Case cases[] = {
        {"one-pixel horizontal line goes",
         {".....", ".....", ".aaa.", ".....", "....."},
         {".....", ".....", ".....", ".....", "....."}},
        {"two-pixel thick block stays",
         {"....", ".aa.", ".aa.", "...."},
         {"....", ".aa.", ".aa.", "...."}},
        {"vertical one-pixel line goes",
         {"...", ".a.", ".a.", ".a.", "..."},
         {"...", "...", "...", "...", "..."}},
        {"border rows and columns are left", {"a.a", "...", "a.a"}, {"a.a", "...", "a.a"}},
        // In place: (1, 1) and (1, 3) go first, which leaves (2, 1), then (2, 2)
        // and (2, 3) with key on both sides; all at once only (2, 2) would go.
        {"a cleared pixel counts as key further on",
         {".....", ".a.a.", ".aaa.", "....."},
         {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        QImage img = fromArt(c.before);
        // removeSpurs changes the bitmap in place; the expected art covers the order effect noted
        // in the last case.
        ImageTransforms::removeSpurs(img);
        EXPECT_EQ(toArt(img), c.after) << c.what;
    }
}

TEST(Rotation, WholeRotationIsCutToContentWithOneKeyBand)
{
    // A 10 x 10 block centred in 20 x 20 goes into a square of round(sqrt(800)) = 28.
    Art block(20, std::string(20, '.'));
    for (int i = 5; i < 15; ++i)
        block[size_t(i)] = ".....aaaaaaaaaa.....";
    const QImage r = ImageTransforms::rotate(fromArt(block), 30 * kPi / 180);
    ASSERT_FALSE(r.isNull());
    // The 10 x 10 block turned by 30 degrees spans 13.66 pixels, in a square of 28.
    EXPECT_GE(r.width(), 15);
    EXPECT_LE(r.width(), 17);
    EXPECT_EQ(r.width(), r.height());
    // The cut leaves one band of key around the content (the spur pass that
    // follows may clear the single-pixel tips of the corners, widening it).
    const Margins m = ImageTransforms::measureMargins(r, kRedKey);
    EXPECT_LE(std::max({m.top, m.bottom, m.left, m.right}), 1);
    const Art art = toArt(r);
    EXPECT_EQ(art.front(), std::string(size_t(r.width()), '.'));
    EXPECT_EQ(art.back(), std::string(size_t(r.width()), '.'));
    for (const std::string& row : art)
        EXPECT_TRUE(row.front() == '.' && row.back() == '.') << row;
    // No hole is left inside a solid rectangle.
    const std::string& middle = art[art.size() / 2];
    const size_t first = middle.find('a');
    const size_t last = middle.rfind('a');
    EXPECT_EQ(middle.substr(first, last - first + 1).find('.'), std::string::npos) << middle;
}

TEST(Rotation, WholeRotationIsItsFourSteps)
{
    // rotate() works on the content's box only; it must give exactly the
    // square filled, holed, cut and de-spurred.
    auto steps = [](const QImage& src, double theta) {
        // The reference order is rotate, fill holes, cut, and remove spurs; rotate() must match it
        // exactly at every angle.
        QImage r = ImageTransforms::rotateUncut(src, theta);
        ImageTransforms::fillHoles(r);
        r = ImageTransforms::cutToContent(r);
        ImageTransforms::removeSpurs(r);
        return r;
    };
    // A disc of content on the red key, with a key hole and a thin line.
    QImage disc = numbered(37, 29);
    for (int i = 0; i < disc.height(); ++i)
        for (int j = 0; j < disc.width(); ++j) {
            const double u = (j - 18) / 18.0;
            const double v = (i - 14) / 14.0;
            // Key lies outside the ellipse and in a rectangular hole over rows 11 to 13 and
            // columns 9 to 19.
            const bool key = u * u + v * v > 1 || (i > 10 && i < 14 && j > 8 && j < 20);
            // Row 20 stays content across the full width, even outside the disc, which gives a
            // one-pixel line for the spur pass.
            if (key && !(i == 20)) {
                quint8* p = disc.scanLine(i) + 3 * j;
                p[0] = 0, p[1] = 0, p[2] = 255;
            }
        }
    struct Case {
        const char* what;
        QImage src;
    };
    const Case cases[] = {
        {"disc", disc},
        {"full rectangle", numbered(30, 11)},
        {"one pixel", numbered(1, 1)},
        {"one row", numbered(9, 1)},
        {"all key", fromArt({"...", "..."})},
        {"one content pixel in a corner", fromArt({"a...", "....", "...."})},
    };
    for (const Case& c : cases)
        for (double degrees : {1.0, 30.0, 45.0, 89.0, 135.5, -60.0, 200.0, 314.0}) {
            const double theta = degrees * kPi / 180;
            EXPECT_EQ(ImageTransforms::rotate(c.src, theta), steps(c.src, theta))
                << c.what << " by " << degrees;
        }
}

TEST(Rotation, ImageBitmapsStayOneSize)
{
    // The source drawing has less content than the colour bitmap: it is cut
    // to its own content, then brought to the colour bitmap's size.
    const QImage colour = fromArt(Art(10, std::string(16, 'a')));
    Art shapeArt(10, std::string(16, '.'));
    for (int i = 2; i < 8; ++i)
        shapeArt[size_t(i)] = "..bbbbbbbbbbbb..";
    const RotatedImage r =
        ImageTransforms::rotateImage(colour, fromArt(shapeArt), 20 * kPi / 180, "in");
    ASSERT_FALSE(r.colour.isNull());
    // The shape is cut to its own content and then fitted to the colour size, so the two bitmaps
    // match.
    EXPECT_EQ(r.shape.size(), r.colour.size());
    EXPECT_EQ(r.opacity.width(), r.colour.width());
    EXPECT_EQ(r.opacity.height(), r.colour.height());
    EXPECT_EQ(r.opacity, ImageTransforms::opacityFromShape(r.shape, "in"));
    // The colour result is the same as rotating the colour alone, so the shape has no effect on
    // it.
    EXPECT_EQ(r.colour, ImageTransforms::rotate(colour, 20 * kPi / 180));
}

TEST(Rotation, RefusesSquaresBeyondTheCaps)
{
    // The square side for 19000 x 1 is about 19000, which is beyond the caps. Both the uncut and
    // the full rotation give a null image.
    const QImage wide = newBitmap(19000, 1, 0, 0, 0);
    EXPECT_TRUE(ImageTransforms::rotateUncut(wide, 0.5).isNull());
    EXPECT_TRUE(ImageTransforms::rotate(wide, 0.5).isNull());
    EXPECT_TRUE(ImageTransforms::rotateUncut(numbered(3, 3), std::nan("")).isNull());
}

TEST(Rotation, QuarterTurnDetection)
{
    struct Case {
        double theta;
        std::optional<int> quarters;
    };
    // Angles are brought into 0 to 3 quarters: -kPi / 2 and -5 * kPi / 2 both give 3. An angle off
    // by 1e-6 is no longer a quarter turn.
    const Case cases[] = {
        {0, 0},
        {kPi / 2, 1},
        {kPi, 2},
        {-kPi / 2, 3},
        {3 * kPi / 2, 3},
        {2 * kPi, 0},
        {-5 * kPi / 2, 3},
        {0.5, std::nullopt},
        {kPi / 2 + 1e-6, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageTransforms::quarterTurnsOf(c.theta), c.quarters) << c.theta;
}

TEST(QuarterTurns, MappingsOfBitmapsAndMaps)
{
    const Art src = {"abc", "def"};
    struct Case {
        Turn turn;
        Art expected;
    };
    const Case cases[] = {
        {Turn::Clockwise, {"da", "eb", "fc"}},
        {Turn::CounterClockwise, {"cf", "be", "ad"}},
        {Turn::UpsideDown, {"def", "abc"}},
        {Turn::Mirror, {"cba", "fed"}},
    };
    OpacityMap map(2, 3);
    // The map is 2 rows by 3 columns holding 'a' to 'f' in row order, so it can be checked against
    // the same letter art as the bitmap.
    for (int k = 0; k < 6; ++k)
        map.at(k / 3, k % 3) = quint8('a' + k);
    for (const Case& c : cases) {
        EXPECT_EQ(toArt(ImageTransforms::turned(fromArt(src), c.turn)), c.expected) << int(c.turn);
        const OpacityMap t = ImageTransforms::turned(map, c.turn);
        ASSERT_EQ(t.height(), int(c.expected.size()));
        ASSERT_EQ(t.width(), int(c.expected[0].size()));
        for (int i = 0; i < t.height(); ++i)
            for (int j = 0; j < t.width(); ++j)
                EXPECT_EQ(char(t.at(i, j)), c.expected[size_t(i)][size_t(j)]) << int(c.turn);
    }
}

TEST(QuarterTurns, Compositions)
{
    const QImage img = numbered(7, 4);
    auto apply = [](QImage i, std::initializer_list<Turn> turns) {
        for (Turn t : turns)
            i = ImageTransforms::turned(i, t);
        return i;
    };
    using enum Turn;
    EXPECT_EQ(apply(img, {CounterClockwise, CounterClockwise}), apply(img, {Clockwise, Clockwise}));
    // Upside down followed by mirror equals a half turn.
    EXPECT_EQ(apply(img, {Clockwise, Clockwise}), apply(img, {UpsideDown, Mirror}));
    EXPECT_EQ(apply(img, {Clockwise, Clockwise, Clockwise, Clockwise}), img);
    EXPECT_EQ(apply(img, {CounterClockwise, CounterClockwise, CounterClockwise, CounterClockwise}),
              img);
    EXPECT_EQ(apply(img, {Clockwise, CounterClockwise}), img);
    EXPECT_EQ(apply(img, {UpsideDown, UpsideDown}), img);
    EXPECT_EQ(apply(img, {Mirror, Mirror}), img);
    EXPECT_EQ(ImageTransforms::turnedSize(QSize(7, 4), Clockwise), QSize(4, 7));
    EXPECT_EQ(ImageTransforms::turnedSize(QSize(7, 4), Mirror), QSize(7, 4));
}

TEST(Resampling, NearestNeighbourUnderThePixelCentre)
{
    // Each target pixel takes the source pixel under its centre. From 3 to 5 columns the centres
    // fall at 0.3, 0.9, 1.5, 2.1 and 2.7, which gives "aabcc".
    EXPECT_EQ(toArt(ImageTransforms::stretched(fromArt({"ab", "cd"}), 4, 4)),
              (Art{"aabb", "aabb", "ccdd", "ccdd"}));
    EXPECT_EQ(toArt(ImageTransforms::stretched(fromArt({"abcd", "efgh", "ijkl", "mnop"}), 2, 2)),
              (Art{"fh", "np"}));
    EXPECT_EQ(toArt(ImageTransforms::stretched(fromArt({"abc"}), 5, 1)), (Art{"aabcc"}));
    // Pure colours stay pure: the red key survives any stretch.
    const Art odd = toArt(ImageTransforms::stretched(fromArt({".a.", "b.c", ".d."}), 7, 5));
    for (const std::string& row : odd)
        EXPECT_EQ(row.find('?'), std::string::npos) << row;

    struct Refusal {
        int w, h;
    };
    for (const Refusal& r : {Refusal{0, 5}, Refusal{5, 0}, Refusal{-3, 4}, Refusal{kMaxSide + 1, 1},
                             Refusal{10000, 10000}})
        EXPECT_TRUE(ImageTransforms::stretched(fromArt({"a"}), r.w, r.h).isNull())
            << r.w << "x" << r.h;
}

TEST(CutAndExtend, FittedAndCropped)
{
    const QImage img = fromArt({"abc", "def"});
    // fitted keeps the top-left corner: it cuts to the new size, or pads to the right and below
    // with the given colour.
    EXPECT_EQ(toArt(ImageTransforms::fitted(img, 2, 1, kRedKey)), (Art{"ab"}));
    EXPECT_EQ(toArt(ImageTransforms::fitted(img, 4, 3, kRedKey)), (Art{"abc.", "def.", "...."}));
    EXPECT_EQ(toArt(ImageTransforms::fitted(img, 4, 1, kWhite)), (Art{"abcW"}));
    // A width of 0 gives a null image.
    EXPECT_TRUE(ImageTransforms::fitted(img, 0, 1, kRedKey).isNull());
    EXPECT_EQ(toArt(ImageTransforms::cropped(img, Margins{1, 0, 1, 0})), (Art{"ef"}));
    EXPECT_EQ(toArt(ImageTransforms::cutToContent(fromArt({"....", "....", "..a.", "...."}))),
              (Art{"...", ".a.", "..."}));
}

TEST(ParametrizedCrop, SizesAndPlacement)
{
    struct Case {
        const char* what;
        CropSettings crop;
        QSize size;
        QPoint offset;
        bool acceptable;
    };
    const Case cases[] = {
        {"Définir 30", ImageTransforms::borderOf(30), {160, 140}, {30, 30}, true},
        {"cut top and left", {10, 0, 5, 0, false}, {95, 70}, {-5, -10}, true},
        {"cut bottom and right", {0, -3, 0, -2, false}, {98, 77}, {0, 0}, true},
        {"nothing", {}, {100, 80}, {0, 0}, true},
        {"width would be negative", {0, 0, 60, -60, false}, {-20, 80}, {-60, 0}, false},
        {"width would be 0", {0, 0, 50, -50, false}, {0, 80}, {-50, 0}, false},
        {"beyond the limit", {-601, 0, 0, 0, false}, {100, 681}, {0, 601}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageTransforms::croppedSize(QSize(100, 80), c.crop), c.size) << c.what;
        EXPECT_EQ(ImageTransforms::contentOffset(c.crop), c.offset) << c.what;
        EXPECT_EQ(ImageTransforms::cropAcceptable(QSize(100, 80), c.crop), c.acceptable) << c.what;
    }
}

TEST(ParametrizedCrop, AddTypesAndOpacity)
{
    const QImage img = fromArt({"ab", "cd"});
    OpacityMap map(2, 2, 100);
    map.at(0, 1) = 0;
    map.at(1, 0) = 50;
    const CropSettings grow{-1, 0, 0, 1, false};     // one row on top, one column at the right
    const CropSettings growClear{-1, 0, 0, 1, true}; // same, transparent
    EXPECT_EQ(toArt(ImageTransforms::placedForCrop(img, grow)), (Art{"WWW", "abW", "cdW"}));
    EXPECT_EQ(toArt(ImageTransforms::placedForCrop(img, growClear)), (Art{"...", "ab.", "cd."}));

    auto rows = [](const OpacityMap& t) {
        std::vector<std::vector<int>> v;
        for (int i = 0; i < t.height(); ++i)
            v.emplace_back(t.row(i), t.row(i) + t.width());
        return v;
    };
    using Rows = std::vector<std::vector<int>>;
    // Added cells are 100 when the border is opaque. The 50 becomes 100 while the 0 stays, so
    // partial opacity becomes full.
    EXPECT_EQ(rows(ImageTransforms::placedForCrop(map, grow)),
              (Rows{{100, 100, 100}, {100, 0, 100}, {100, 100, 100}}));
    // With a transparent border the added cells are 0; the 50 still rises to 100.
    EXPECT_EQ(rows(ImageTransforms::placedForCrop(map, growClear)),
              (Rows{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}));
    // A cut keeps the rest: here the left column and the top row go.
    const CropSettings cut{1, 0, 1, 0, false};
    EXPECT_EQ(toArt(ImageTransforms::placedForCrop(img, cut)), (Art{"d"}));
    EXPECT_EQ(rows(ImageTransforms::placedForCrop(map, cut)), (Rows{{100}}));
    // Cutting 2 columns from a width of 2 leaves nothing, so the result is null.
    EXPECT_TRUE(ImageTransforms::placedForCrop(img, CropSettings{0, 0, 2, 0, false}).isNull());
}

TEST(CanvasGeometry, MouseAngleAroundTheCentre)
{
    const QPoint centre(50, 40);
    struct Case {
        QPoint mouse;
        double angle;
    };
    // Screen y grows downward, so a mouse below the centre gives +pi / 2 and one above gives -pi /
    // 2.
    for (const Case& c : {Case{{60, 40}, 0.0}, Case{{50, 45}, kPi / 2}, Case{{50, 30}, -kPi / 2},
                          Case{{40, 40}, kPi}, Case{{55, 45}, kPi / 4}}) {
        const std::optional<double> a = ImageTransforms::mouseAngle(centre, c.mouse);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(*a, c.angle, 1e-12);
    }
    // A mouse exactly on the centre has no direction, so no angle is returned.
    EXPECT_FALSE(ImageTransforms::mouseAngle(centre, centre).has_value());
}
