// The pixel operations of the filters, case by case from their formulas.
#include "filters/ReliefOperations.h"

#include "Bitmap.h"

#include <cmath>
#include <gtest/gtest.h>

#include <cstring>

using namespace qiro;

namespace {

// One pixel in the byte order of the bitmap rows, blue first; the defaulted equality and the
// stream operator let EXPECT_EQ compare and print whole pixels.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bgr& p)
{
    return os << "(b" << p.b << " g" << p.g << " r" << p.r << ")";
}

// newBitmap takes red, green and blue, while Bgr lists blue first, so the arguments are swapped
// back here.
QImage pixel(Bgr v)
{
    return newBitmap(1, 1, quint8(v.r), quint8(v.g), quint8(v.b));
}

// Reads the three bytes of pixel x from row y in their stored order.
Bgr at(const QImage& img, int x = 0, int y = 0)
{
    const quint8* p = img.constScanLine(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

} // namespace

// A pixel's level is its weighted integer mean; the mask is round(sqrt(level / 255) * 255), kept
// only when it is at most 30 and otherwise white. Level 3 gives 27.66, so 28 and dark; level 4
// gives 31.94, so 32, which becomes 255.
TEST(DarkMask, OnlyLevelsUpToThreeAreDark)
{
    const struct {
        Bgr p;
        int level; // (130 R + 220 G + 70 B) div 420
    } cases[] = {
        {{0, 0, 0}, 0}, {{0, 0, 3}, 0}, {{0, 2, 0}, 1}, {{5, 0, 2}, 1}, {{0, 4, 0}, 2},
        {{0, 6, 0}, 3}, {{0, 7, 1}, 3}, {{0, 8, 0}, 4}, {{9, 9, 9}, 9}, {{255, 255, 255}, 255},
    };
    for (const auto& c : cases) {
        // The assertion stops a case whose table level disagrees with the formula, so an error in
        // the table cannot pass for an error in the operation.
        ASSERT_EQ((130 * c.p.r + 220 * c.p.g + 70 * c.p.b) / 420, c.level);
        const int q = int(std::nearbyint(std::sqrt(c.level / 255.0) * 255));
        const int expected = q <= 30 ? q : 255;
        EXPECT_EQ(ReliefOperations::maskLevel(c.p.r, c.p.g, c.p.b), expected) << c.p;
        // darkMask on a one-pixel image must give the same byte as maskLevel for that pixel.
        EXPECT_EQ(ReliefOperations::darkMask(pixel(c.p)).bytes[0], expected) << c.p;
    }
}

// Example: at s 150, a map of red 255 and green 128 moves base 100 by 74.7 to 175; u = 172 * 150
// is capped at 255, and 175 is above 128, so (175 + 255) & 255 = 174.
TEST(LightField, ChannelsFromTheFormula)
{
    // The documented rule, with the byte step taken only at u = 255.
    auto expected = [](int s, int mR, int mG, int b) {
        const double c = std::min(255.0, std::max(0.0, (mR - mG) / 255.0 * s + b));
        const int v = int(std::nearbyint(c));
        const long u = std::min(255L, std::max(0L, std::lround((300.0 - mG) * s)));
        if (u < 255) return v;
        // Adding 255 and keeping the low byte subtracts one, and subtracting 255 adds one, so
        // values at or below 128 rise by one and values above it fall by one.
        return v <= 128 ? (v - int(u)) & 255 : (v + int(u)) & 255;
    };
    const struct {
        int s, mR, mG, b, out;
    } cases[] = {
        {150, 255, 128, 100, 174}, // d = 74.7: v = 175, above 128: one down
        {150, 128, 255, 100, 26},  // d = -74.7: v = 25, one up
        {150, 128, 128, 128, 129}, // neutral field: one level toward the middle
        {150, 128, 128, 129, 128},
        {225, 255, 0, 200, 254}, // clamped at 255, then one down
        {225, 0, 255, 10, 1},    // clamped at 0, then one up
        {0, 255, 0, 77, 77},     // strength 0 changes nothing
        // Weak strengths: u below 255 leaves the moved value as it is (no wrap
        // of black to 56 or of white to 199).
        {2, 128, 200, 0, 0},
        {2, 128, 200, 255, 254}, // d = -0.56 moves it, no step
        {5, 250, 250, 60, 60},
        {6, 250, 250, 60, 61}, // u = 300: the step is back
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReliefOperations::lightChannel(c.s, c.mR, c.mG, c.b), c.out)
            << "s " << c.s << " m " << c.mR << "/" << c.mG << " b " << c.b;
        EXPECT_EQ(expected(c.s, c.mR, c.mG, c.b), c.out) << "reference for b " << c.b;
        QImage p = pixel({c.b, c.b, c.b});
        // The map pixel carries green mG and red mR with blue 0, and the grey base shows the same
        // result in all three channels.
        ReliefOperations::applyLight(c.s, pixel({0, c.mG, c.mR}), p);
        EXPECT_EQ(at(p), (Bgr{c.out, c.out, c.out}));
    }
}

// The strength is 100 times the product of 0.15 times each checked value: 7 gives 105, two tens
// give 1.5 * 1.5 * 100 = 225, and a 0 anywhere makes it 0.
TEST(LightField, StrengthOfTheCheckedFields)
{
    const struct {
        std::vector<int> values;
        int strength;
    } cases[] = {
        {{}, 100},  {{10}, 150},  {{10, 10}, 225},      {{1}, 15},      {{1, 1}, 2}, {{20}, 300},
        {{7}, 105}, {{0, 20}, 0}, {{20, 20, 20}, 2700}, {{3, 3, 3}, 9}, // 0.45^3 = 0.091125
    };
    // Sixty values of 20 would make 3 to the sixtieth power times 100, far past the range of an
    // int, and the result is expected at kMaxStrength.
    for (const auto& c : cases)
        EXPECT_EQ(ReliefOperations::lightStrength(c.values), c.strength) << c.values.size();
    // Many strong fields stay at the cap instead of overflowing.
    EXPECT_EQ(ReliefOperations::lightStrength(std::vector<int>(60, 20)),
              ReliefOperations::kMaxStrength);
}

// Merging weighs the new field twice against the map, (map + 2 * field) / 3 rounded, except that
// white field pixels leave the map as it is.
TEST(LightField, MergeKeepsWhiteAndWeighsTheNewField)
{
    QImage map = pixel({10, 20, 30});
    ReliefOperations::mergeLight(map, pixel({255, 255, 255}));
    EXPECT_EQ(at(map), (Bgr{10, 20, 30}));
    ReliefOperations::mergeLight(map, pixel({100, 100, 100}));
    // round((10 + 200) / 3) = 70, round(220 / 3) = 73, round(230 / 3) = 77
    EXPECT_EQ(at(map), (Bgr{70, 73, 77}));
}

TEST(MapOperations, HaloShadowTextureContour)
{
    // Shadow and halo lose (255 - red) * (255 - channel) * intensity / 2550 only where the map's
    // red is below 200, the halo at intensity 10; the texture always loses; a contour gives max(0,
    // base + map - 255).
    const Bgr base{200, 100, 50};
    const struct {
        const char* what;
        char op; // H, S, T, C
        int intensity;
        Bgr map;
        Bgr out;
    } cases[] = {
        {"H light map", 'H', 0, {0, 0, 200}, base},
        {"H black", 'H', 0, {0, 0, 0}, {0, 0, 0}},
        // k = 155 / 255, loss 155 * 155 / 255 = 94.2
        {"H grey 100", 'H', 0, {100, 100, 100}, {106, 6, 0}},
        {"S light map", 'S', 4, {0, 0, 250}, base},
        // loss 155 * 155 * 4 / 2550 = 37.7
        {"S grey 100 at 4", 'S', 4, {100, 100, 100}, {162, 62, 12}},
        // T ignores the 200 threshold: loss 55 * 55 * 10 / 2550 = 11.9
        {"T light map", 'T', 10, {200, 200, 200}, {188, 88, 38}},
        {"T intensity 0", 'T', 0, {0, 0, 0}, base},
        // loss 127 * 127 * 10 / 2550 = 63.25
        {"T grey 128", 'T', 10, {128, 128, 128}, {137, 37, 0}},
        {"C", 'C', 0, {255, 200, 100}, {200, 45, 0}},
        {"C white", 'C', 0, {255, 255, 255}, base},
    };
    for (const auto& c : cases) {
        QImage p = pixel(base);
        const QImage m = pixel(c.map);
        switch (c.op) {
        case 'H':
            ReliefOperations::applyHalo(m, p);
            break;
        case 'S':
            ReliefOperations::applyShadow(c.intensity, m, p);
            break;
        case 'T':
            ReliefOperations::applyTexture(c.intensity, m, p);
            break;
        default:
            ReliefOperations::applyContour(m, p);
            break;
        }
        EXPECT_EQ(at(p), c.out) << c.what;
    }
}

// The merged map loses (255 - contour) * 3 * value / 20, truncated and floored at 0; only the red
// byte is checked.
TEST(MapOperations, ContourMerge)
{
    const struct {
        int map, contour, value, out;
    } cases[] = {
        {200, 100, 10, 0},  // 200 - 155 * 30 / 20 = -32.5
        {250, 240, 4, 241}, // 250 - 15 * 12 / 20 = 241
        {250, 243, 3, 244}, // 250 - 5.4, truncated
        {200, 235, 5, 185}, // 200 - 20 * 15 / 20
        {180, 0, 0, 180},   // value 0 changes nothing
    };
    for (const auto& c : cases) {
        QImage map = pixel({c.map, c.map, c.map});
        ReliefOperations::mergeContour(map, pixel({c.contour, c.contour, c.contour}), c.value);
        EXPECT_EQ(at(map).r, c.out) << c.map << " " << c.contour << " " << c.value;
    }
}

namespace {

// A white w x w picture with one black pixel in the middle.
QImage dot(int w)
{
    QImage p = newBitmap(w, w);
    // Pixel (w / 2, w / 2) starts at byte 3 * (w / 2) of its row, and zeroing its three bytes
    // makes it black.
    std::memset(p.scanLine(w / 2) + 3 * (w / 2), 0, 3);
    return p;
}

} // namespace

// A black dot's mask is 0, so without degressive its shadow is 0 at one and two steps in each
// direction and white everywhere else; with degressive the value grows with each step instead.
TEST(ShadowMap, EachDirection)
{
    for (bool degressive : {false, true}) {
        for (int direction = 1; direction <= 8; ++direction) {
            int dx, dy;
            ReliefOperations::directionStep(direction, dx, dy);
            const GreyMap map = ReliefOperations::shadowMap(ReliefOperations::darkMask(dot(9)), 2,
                                                            direction, 4, degressive);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x) {
                    int expected = 255;
                    // x = round(30 / 2 * o) * (8 - 4 / 2): 90, then 180
                    if (x == 4 + dx && y == 4 + dy) expected = degressive ? 90 : 0;
                    if (x == 4 + 2 * dx && y == 4 + 2 * dy) expected = degressive ? 180 : 0;
                    EXPECT_EQ(map.row(y)[x], expected)
                        << "direction " << direction << " at " << x << "," << y;
                }
        }
    }
    // Direction 1 goes up, 3 right.
    int dx, dy;
    // dx * 10 + dy packs the step into one number: -1 is (0, -1), up, and 10 is (1, 0), right.
    ReliefOperations::directionStep(1, dx, dy);
    EXPECT_EQ(dx * 10 + dy, -1);
    ReliefOperations::directionStep(3, dx, dy);
    EXPECT_EQ(dx * 10 + dy, 10);
}

// A halo spreads the dot j = 1 .. width steps along each of the eight directions with the value
// round(round(30 / width * j) * (8 - intensity / 2)); width 3, intensity 3 and j 1 give 10 * 6.5 =
// 65.
TEST(HaloMap, Widths)
{
    for (int width : {1, 3, 4, 8})
        for (int intensity : {1, 3, 8}) {
            const GreyMap map =
                ReliefOperations::haloMap(ReliefOperations::darkMask(dot(21)), width, intensity);
            for (int j = 1; j <= width; ++j) {
                const double x = std::nearbyint(30.0 / width * j) * (8 - intensity / 2.0);
                const int expected = int(std::nearbyint(x));
                for (int d = 1; d <= 8; ++d) {
                    int dx, dy;
                    ReliefOperations::directionStep(d, dx, dy);
                    EXPECT_EQ(map.row(10 + j * dy)[10 + j * dx], expected)
                        << "width " << width << " intensity " << intensity << " j " << j;
                }
            }
            // Nothing beyond the width, nothing off the eight rays.
            EXPECT_EQ(map.row(10)[10 + width + 1 > 20 ? 0 : 10 + width + 1], 255);
            // The first check looks one step past the halo on the right, with a guard keeping the
            // index inside the 21-wide picture; (12, 9) is two right and one up, on none of the
            // eight rays.
            EXPECT_EQ(map.row(10 - 1)[10 + 2], 255);
        }
}

TEST(ShadowAndHalo, AWhitePictureCastsNothing)
{
    // White has level 255, so its mask holds no dark pixel, and every map stays 255 on all 600
    // bytes.
    const GreyMap mask = ReliefOperations::darkMask(newBitmap(30, 20));
    for (const GreyMap& m :
         {ReliefOperations::haloMap(mask, 8, 8), ReliefOperations::shadowMap(mask, 20, 4, 8, false),
          ReliefOperations::shadowMap(mask, 20, 6, 1, true)})
        EXPECT_EQ(std::count(m.bytes.begin(), m.bytes.end(), 255), 30 * 20);
}

TEST(MapOperations, LargePicturesGiveTheSameBytesAsOnePixelAtATime)
{
    // Large enough for the rows to be split over threads.
    const int w = 700, h = 500;
    QImage base = newBitmap(w, h), map = newBitmap(w, h);
    // A fixed seed and a linear congruential step make the noise the same on every run; only the
    // top byte is kept.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return quint8(seed >> 24);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x) {
            base.scanLine(y)[x] = next();
            map.scanLine(y)[x] = next();
        }
    // Every other row of the map grey, as shadow, halo and texture maps are.
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; ++x) {
            quint8* m = map.scanLine(y) + 3 * x;
            // The chained assignment copies red into blue and green, which makes the pixel grey.
            m[0] = m[1] = m[2];
        }
    QImage light = base.copy(), texture = base.copy(), contour = base.copy();
    QImage shadow = base.copy(), halo = base.copy();
    // Each operation runs on its own copy of the same base, so the loop below compares all five
    // results against one base pixel.
    ReliefOperations::applyLight(150, map, light);
    ReliefOperations::applyTexture(7, map, texture);
    ReliefOperations::applyContour(map, contour);
    ReliefOperations::applyShadow(3, map, shadow);
    ReliefOperations::applyHalo(map, halo);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const quint8* m = map.constScanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                const int b = base.constScanLine(y)[3 * x + c];
                wrong += light.constScanLine(y)[3 * x + c] !=
                         ReliefOperations::lightChannel(150, m[2], m[1], b);
                // The texture loses by the map's red and by the same channel of the map, with no
                // 200 threshold.
                const double t = b - (255 - m[2]) * (255 - m[c]) * 7 / 2550.0;
                wrong += texture.constScanLine(y)[3 * x + c] !=
                         std::clamp(int(std::nearbyint(t)), 0, 255);
                wrong += contour.constScanLine(y)[3 * x + c] != std::max(0, b + m[c] - 255);
                // The shadow at its intensity 3 and the halo as intensity 10 share this loss.
                auto lost = [&](int intensity) {
                    const double v = b - (255 - m[2]) * (255 - m[c]) * intensity / 2550.0;
                    return m[2] < 200 ? std::clamp(int(std::nearbyint(v)), 0, 255) : b;
                };
                const int s = lost(3), hl = lost(10);
                wrong += shadow.constScanLine(y)[3 * x + c] != s;
                wrong += halo.constScanLine(y)[3 * x + c] != hl;
            }
        }
    EXPECT_EQ(wrong, 0);
}

// Grey map pixels lose through a table of each red and byte: every pair,
// at every intensity of the texture and the shadow.
TEST(MapOperations, GreyLossesOfEveryRedAndByte)
{
    // Row y of the map is grey y and column x of the base is grey x, so pixel (b, red) holds one
    // pair and the 256 x 256 picture covers every pair.
    QImage base = newBitmap(256, 256), map = newBitmap(256, 256);
    for (int y = 0; y < 256; ++y) {
        std::memset(map.scanLine(y), y, 3 * 256);
        for (int x = 0; x < 256; ++x)
            std::memset(base.scanLine(y) + 3 * x, x, 3);
    }
    int wrong = 0;
    for (int intensity = 1; intensity <= 20; ++intensity) {
        QImage texture = base.copy(), shadow = base.copy();
        ReliefOperations::applyTexture(intensity, map, texture);
        ReliefOperations::applyShadow(intensity, map, shadow);
        for (int red = 0; red < 256; ++red)
            for (int b = 0; b < 256; ++b) {
                const double v = b - (255 - red) * (255 - red) * intensity / 2550.0;
                const int lost = std::clamp(int(std::nearbyint(v)), 0, 255);
                for (int c = 0; c < 3; ++c) {
                    wrong += texture.constScanLine(red)[3 * b + c] != lost;
                    // The shadow keeps the base where the red is 200 or more; the texture has no
                    // such limit.
                    wrong += shadow.constScanLine(red)[3 * b + c] != (red < 200 ? lost : b);
                }
            }
    }
    EXPECT_EQ(wrong, 0);
}

// A contour is placed at the top left of a white bitmap of the drawing's
// size, cut where it is larger; one of the very size is the bitmap itself.
TEST(MapOperations, PlacedPicturesSitAtTheTopLeft)
{
    // Sizes smaller than, equal to, larger than and taller than the 5 x 4 target cover both the
    // cut and the white fill.
    for (const QSize size : {QSize(3, 2), QSize(5, 4), QSize(7, 6), QSize(4, 9)}) {
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb(10 * x, 20 * y, 7));
        const QImage out = ReliefOperations::placed(picture, 5, 4);
        ASSERT_EQ(out.size(), QSize(5, 4));
        // The RGB32 input comes out as BGR888, three bytes a pixel.
        ASSERT_EQ(out.format(), QImage::Format_BGR888);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool inside = x < size.width() && y < size.height();
                EXPECT_EQ(out.pixel(x, y), inside ? picture.pixel(x, y) : qRgb(255, 255, 255))
                    << size.width() << "x" << size.height() << " at " << x << "," << y;
            }
    }
}

namespace {

// The maps' rule as it is stated: the mask drawn shifted over a scratch map
// that keeps, where the shifted mask does not reach, what earlier shifts
// left there; then every scratch byte below 30 acts on the map.
void drawShifted(const GreyMap& mask, int dx, int dy, GreyMap& scratch)
{
    // Pixel (x, y) takes the mask pixel (x - dx, y - dy); with dx = 2, the first two columns are
    // not written in this pass.
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (x - dx >= 0 && x - dx < mask.width && y - dy >= 0 && y - dy < mask.height)
                scratch.row(y)[x] = mask.row(y - dy)[x - dx];
}

int halfToEven(int twice)
{
    // nearbyint in the default rounding mode sends halves to the even neighbour: twice 225 gives
    // 112.5 and so 112, and twice 227 gives 113.5 and so 114.
    return int(std::nearbyint(twice / 2.0));
}

// The halo value is X plus the scratch byte, with X = round(30 j / width) * (8 - intensity / 2);
// working with 2 X keeps the half steps exact. Width 2, intensity 1 and j 1 give 15 * 15 = 225, so
// a black scratch pixel gives 112. Where rays overlap, the smallest value is kept.
GreyMap ruleHalo(const GreyMap& mask, int width, int intensity)
{
    GreyMap map(mask.width, mask.height), scratch(mask.width, mask.height);
    for (int j = 1; j <= width; ++j) {
        const int twiceX = int(std::nearbyint(30.0 * j / width)) * (16 - intensity);
        for (int d = 1; d <= 8; ++d) {
            int dx, dy;
            ReliefOperations::directionStep(d, dx, dy);
            drawShifted(mask, dx * j, dy * j, scratch);
            for (size_t k = 0; k < map.bytes.size(); ++k)
                if (scratch.bytes[k] < 30)
                    map.bytes[k] = std::uint8_t(
                        std::min<int>(map.bytes[k], halfToEven(twiceX + 2 * scratch.bytes[k])));
        }
    }
    return map;
}

// Unlike the halo, each offset overwrites what earlier offsets wrote, so the farthest offset that
// reaches a pixel decides it; without degressive, the scratch byte is copied as it is.
GreyMap ruleShadow(const GreyMap& mask, int distance, int direction, int intensity, bool degressive)
{
    int dx, dy;
    ReliefOperations::directionStep(direction, dx, dy);
    GreyMap map(mask.width, mask.height), scratch(mask.width, mask.height);
    for (int o = 1; o <= distance; ++o) {
        drawShifted(mask, dx * o, dy * o, scratch);
        const int twiceX = int(std::nearbyint(30.0 * o / distance)) * (16 - intensity);
        for (size_t k = 0; k < map.bytes.size(); ++k) {
            const int s = scratch.bytes[k];
            if (s < 30)
                map.bytes[k] =
                    std::uint8_t(degressive ? std::min(255, halfToEven(twiceX + 2 * s)) : s);
        }
    }
    return map;
}

} // namespace

// Dark pixels scattered everywhere, along the edges and in clumps: the maps
// built from the mask's dark pixels alone are those of the rule, byte for
// byte, for every direction, distance, width and intensity tried.
TEST(ShadowAndHalo, MapsAreThoseOfTheShiftedScratchRule)
{
    const int w = 37, h = 29;
    GreyMap mask(w, h);
    // A fixed seed makes the scattered mask the same on every run; seed >> 16 decides both whether
    // a byte is darkened, one time in nine, and its level.
    std::uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    // 29 and 30 sit on either side of the under-30 test, so the exact threshold is exercised; 200
    // is never dark.
    const std::uint8_t levels[] = {0, 5, 16, 23, 28, 29, 30, 200};
    for (std::uint8_t& b : mask.bytes)
        if (next() % 9 == 0) b = levels[next() % 8];
    for (int x = 0; x < w; ++x)
        mask.row(0)[x] = mask.row(h - 1)[(x * 7) % w] = 16; // dark along two edges
    for (int y = 0; y < h; y += 2)
        mask.row(y)[w - 1] = 0;
    for (int width = 1; width <= 8; ++width)
        for (int intensity : {1, 4, 8}) {
            const GreyMap got = ReliefOperations::haloMap(mask, width, intensity);
            EXPECT_EQ(got.bytes, ruleHalo(mask, width, intensity).bytes)
                << "halo width " << width << " intensity " << intensity;
        }
    for (bool degressive : {false, true})
        for (int direction = 1; direction <= 8; ++direction)
            for (int distance : {1, 2, 7, 20, 31})
                for (int intensity : {1, 8}) {
                    // A distance of 31 is compared with the rule at 20, so the map is expected to
                    // stop growing at 20.
                    const int d = std::min(distance, 20);
                    const GreyMap got = ReliefOperations::shadowMap(mask, distance, direction,
                                                                    intensity, degressive);
                    EXPECT_EQ(got.bytes,
                              ruleShadow(mask, d, direction, intensity, degressive).bytes)
                        << "shadow direction " << direction << " distance " << distance
                        << " intensity " << intensity << " degressive " << degressive;
                }
}
