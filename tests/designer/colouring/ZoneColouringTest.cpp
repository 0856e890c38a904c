#include "ColouringFixtures.h"

#include "colouring/TinctureTexture.h"
#include "colouring/ZoneColouring.h"

#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

// Two white zones split by a black outline, a grey anti-aliased outline
// pixel, a near-black pixel and a transparent corner.
const QStringList kTwoZones = {
    "...#...", "...#..g", "..g#.n.", "...#...", "rr.#...",
};

struct MaskCase {
    const char* name;
    bool ensemble, greyed, library;
    QPoint click;
    qint64 marked;
};

class ZoneMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ZoneMask, MarksTheExpectedPixels)
{
    const MaskCase& c = GetParam();
    const QImage sv = test::drawn(kTwoZones);
    const OpacityMap opaque(sv.height(), sv.width(), OpacityMap::kOpaque);
    const FillMask mask =
        ZoneColouring::zoneMask(sv, opaque, c.click, {c.ensemble, c.greyed, c.library});
    if (c.marked < 0) {
        EXPECT_TRUE(mask.isNull());
        return;
    }
    ASSERT_FALSE(mask.isNull());
    EXPECT_EQ(mask.count(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneMask,
    ::testing::Values(
        // Whole image: every pixel but black and red (35 - 5 black - 2 red).
        MaskCase{"EnsembleImported", true, false, false, {0, 0}, 28},
        // Library images: every pixel but black (the red too).
        MaskCase{"EnsembleLibrary", true, false, true, {0, 0}, 30},
        // "grisé": only the pixels of the clicked colour (white: 35 - 5 - 2 - 2 g - 1 n).
        MaskCase{"EnsembleGreyedWhite", true, true, false, {0, 0}, 25},
        MaskCase{"EnsembleGreyedGrey", true, true, false, {2, 2}, 2},
        // Connected zone: the left zone holds 15 cells, 2 red, 1 grey: the
        // grey belongs to the surface, the red does not.
        MaskCase{"ConnectedLeft", false, false, false, {0, 0}, 13},
        // The right zone: 15 cells, the near-black stops the fill.
        MaskCase{"ConnectedRight", false, false, false, {5, 0}, 14},
        // An outline pixel is not on the surface.
        MaskCase{"ConnectedOnOutline", false, false, false, {3, 1}, 0},
        MaskCase{"ConnectedOnNearBlack", false, false, false, {5, 2}, 0},
        // "grisé" connected: greys become white, so the grey is in the zone.
        MaskCase{"ConnectedGreyedLeft", false, true, false, {0, 0}, 13},
        MaskCase{"ConnectedGreyedLibrary", false, true, true, {4, 0}, 14},
        // Outside the image: nothing.
        MaskCase{"Outside", false, false, false, {7, 0}, -1},
        MaskCase{"Negative", true, false, false, {-1, 2}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneMask, TransparentPixelIsNotClickable)
{
    const QImage sv = test::drawn(kTwoZones);
    OpacityMap map(sv.height(), sv.width(), OpacityMap::kOpaque);
    map.at(0, 0) = 0;
    EXPECT_TRUE(ZoneColouring::zoneMask(sv, map, {0, 0}, {false, false, false}).isNull());
    EXPECT_FALSE(ZoneColouring::zoneMask(sv, map, {1, 0}, {false, false, false}).isNull());
}

TEST(ZoneMask, AFillMarkColouredPixelIsNotTakenAsMarked)
{
    // The fill-mark colour in the other zone stays out of the mask.
    const QImage sv = test::drawn({"..#m.", "..#..", "..#.."});
    const OpacityMap opaque(sv.height(), sv.width(), OpacityMap::kOpaque);
    const FillMask mask = ZoneColouring::zoneMask(sv, opaque, {0, 0}, {false, false, false});
    EXPECT_EQ(mask.count(), 6);
    EXPECT_FALSE(mask.marked(3, 0));
}

TEST(ZoneMask, FloodOfALargeSpiralNeedsNoRecursion)
{
    // A maze of one-pixel corridors: a recursive fill would go millions deep.
    const int side = 1501;
    QImage sv = newBitmap(side, side);
    for (int y = 1; y < side; y += 2) {
        quint8* p = sv.scanLine(y);
        const int gap = (y / 2) % 2 ? 0 : side - 1; // alternate ends stay open
        for (int x = 0; x < side; ++x)
            if (x != gap) markers::kBlack.put(p + 3 * x);
    }
    const OpacityMap opaque(side, side, OpacityMap::kOpaque);
    const FillMask mask = ZoneColouring::zoneMask(sv, opaque, {0, 0}, {false, false, false});
    EXPECT_EQ(mask.count(), qint64(side) * (side / 2 + 1) + side / 2);
}

struct BlendCase {
    const char* name;
    bool greyed, library;
    Rgb o, n, f, clicked, expected;
};

class Blend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blend, GivesTheDocumentedColour)
{
    const BlendCase& c = GetParam();
    EXPECT_EQ(ZoneColouring::colourOf(c.o, c.n, c.f, c.clicked, {true, c.greyed, c.library}),
              c.expected);
}

const Rgb kBlue{0, 0, 255};
const Rgb kOld{10, 20, 30};
const Rgb kWhite = markers::kWhite;

INSTANTIATE_TEST_SUITE_P(
    Cases, Blend,
    ::testing::Values(
        // Imported, not greyed: blend B keeps the outline's shading.
        BlendCase{
            "ImportedGrey", false, false, {128, 128, 128}, kBlue, kOld, kWhite, {64, 64, 192}},
        BlendCase{"ImportedWhite", false, false, kWhite, kBlue, kOld, kWhite, kBlue},
        BlendCase{"ImportedBlack", false, false, markers::kBlack, kBlue, kOld, kWhite, kOld},
        // Imported, greyed: only the clicked colour changes.
        BlendCase{"GreyedClicked", true, false, {90, 90, 90}, kBlue, kOld, {90, 90, 90}, kBlue},
        BlendCase{"GreyedOther", true, false, kWhite, kBlue, kOld, {90, 90, 90}, kOld},
        // Library, not greyed: white takes N, outlines blend C.
        BlendCase{"LibraryWhite", false, true, kWhite, kBlue, kOld, kWhite, kBlue},
        BlendCase{"LibraryGrey",
                  false,
                  true,
                  {128, 128, 128},
                  {200, 100, 50},
                  kOld,
                  kWhite,
                  {100, 50, 25}},
        BlendCase{"LibraryRedKept", false, true, {180, 0, 0}, kBlue, kOld, kWhite, kOld},
        BlendCase{"LibraryKeyEdgeKept", false, true, {200, 90, 90}, kBlue, kOld, kWhite, kOld},
        BlendCase{"LibraryBlackKept", false, true, markers::kBlack, kBlue, kOld, kWhite, kOld},
        // Library, greyed: blend A with weight (2 r) mod 256: r = 200 weighs
        // 144, r = 128 weighs 0.
        BlendCase{"LibraryGreyedR200",
                  true,
                  true,
                  {200, 200, 200},
                  {0, 0, 0},
                  kOld,
                  kWhite,
                  {87, 87, 87}},
        BlendCase{"LibraryGreyedR128",
                  true,
                  true,
                  {128, 128, 128},
                  kBlue,
                  kOld,
                  kWhite,
                  {128, 128, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blend, ChannelFormulas)
{
    EXPECT_EQ(ZoneColouring::blendB(128, 128, 255), 192);
    EXPECT_EQ(ZoneColouring::blendB(128, 128, 0), 64);
    EXPECT_EQ(ZoneColouring::blendA(200, 200, 0), 87);  // (255 - 144) x 200 / 255 = 87.06
    EXPECT_EQ(ZoneColouring::blendA(128, 77, 255), 77); // weight 0
    EXPECT_EQ(ZoneColouring::blendC(255, 77), 77);
    EXPECT_EQ(ZoneColouring::blendC(0, 200), 0);
}

TEST(Paint, ColoursOnlyTheMarkedPixelsWithTheTexture)
{
    const QImage sv = test::drawn({"..#..", "..#.."});
    QImage result = sv.copy();
    const OpacityMap opaque(2, 5, OpacityMap::kOpaque);
    const FillMask mask = ZoneColouring::zoneMask(sv, opaque, {4, 1}, {false, false, false});
    // A two-column texture: red and green columns repeated from the left edge.
    QImage tile = newBitmap(2, 1);
    Rgb{200, 0, 0}.put(tile.scanLine(0));
    Rgb{0, 200, 0}.put(tile.scanLine(0) + 3);
    const TinctureTexture texture(tile, 0, 0);
    ASSERT_TRUE(
        ZoneColouring::paint(result, sv, mask, kWhite, {false, false, false}, {&texture, {}}));
    EXPECT_EQ(test::at(result, 0, 0), kWhite);
    EXPECT_EQ(test::at(result, 2, 0), markers::kBlack);
    EXPECT_EQ(test::at(result, 3, 0), (Rgb{0, 200, 0}));
    EXPECT_EQ(test::at(result, 4, 1), (Rgb{200, 0, 0}));
}

// Painting a whole picture with an adjusted texture gives, pixel for pixel,
// the blend of the rules with the adjusted texture colour, in every mode and
// for adjustments on both sides of the darker/lighter threshold.
TEST(Paint, EveryPixelIsTheRuleBlendOfTheAdjustedTexture)
{
    const int w = 61, h = 37; // rows not a multiple of any word size
    QImage sv = newBitmap(w, h);
    QImage tile = newBitmap(13, 7);
    auto channel = [](int x, int y, int k) {
        return quint8((x * (37 + 11 * k) + y * (91 - 7 * k) + k * 53) % 256);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb o{channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)};
            // Whites, full reds over any green and blue, blacks, greys and
            // key edges beside the arbitrary colours.
            switch ((x + 3 * y) % 7) {
            case 0:
                o = kWhite;
                break;
            case 1:
                o.r = 255;
                break;
            case 2:
                o = markers::kBlack;
                break;
            case 3:
                o.g = o.b = o.r;
                break;
            case 4:
                o.g = o.b;
                break;
            default:
                break;
            }
            o.put(sv.scanLine(y) + 3 * x);
        }
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            Rgb{channel(x, y, 2), channel(y, x, 1), quint8(150 + x + y)}.put(tile.scanLine(y) +
                                                                             3 * x);
    FillMask all(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * y) % 5 != 1) all.mark(x, y);
    const Rgb clicked = test::at(sv, 4, 0);
    const Rgb before{10, 20, 30};
    for (const auto& [l, c] :
         {std::pair{0, 0}, {20, 30}, {-100, 100}, {100, -40}, {-15, 0}, {0, 60}})
        for (const bool greyed : {false, true})
            for (const bool library : {false, true}) {
                SCOPED_TRACE(testing::Message() << "L " << l << " C " << c << " greyed " << greyed
                                                << " library " << library);
                const TinctureTexture texture(tile, l, c);
                const ZoneOptions o{false, greyed, library};
                QImage result = newBitmap(w, h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        before.put(result.scanLine(y) + 3 * x);
                ASSERT_TRUE(ZoneColouring::paint(result, sv, all, clicked, o, {&texture, {}}));
                int wrong = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const Rgb expected =
                            all.marked(x, y)
                                ? ZoneColouring::colourOf(test::at(sv, x, y), texture.at(x, y),
                                                          before, clicked, o)
                                : before;
                        wrong += test::at(result, x, y) != expected;
                    }
                EXPECT_EQ(wrong, 0);
            }
}

struct SimilarCase {
    const char* name;
    int tolerance;
    bool ensemble;
    qint64 marked;
};

class Similar : public ::testing::TestWithParam<SimilarCase> {};

TEST_P(Similar, MarksColoursWithinTenTimesTheTolerance)
{
    // Values 100, 105, 130 and 160 in a row, a wall of 0, then 100 again.
    QImage sv = newBitmap(6, 1);
    const int v[] = {100, 105, 130, 160, 0, 100};
    for (int x = 0; x < 6; ++x)
        Rgb{quint8(v[x]), quint8(v[x]), quint8(v[x])}.put(sv.scanLine(0) + 3 * x);
    const SimilarCase& c = GetParam();
    EXPECT_EQ(ZoneColouring::similarMask(sv, {0, 0}, c.tolerance, c.ensemble).count(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(Cases, Similar,
                         ::testing::Values(SimilarCase{"ExactConnected", 0, false, 1},
                                           SimilarCase{"ExactEnsemble", 0, true, 2},
                                           SimilarCase{"OneConnected", 1, false, 2},
                                           SimilarCase{"ThreeConnected", 3, false, 3},
                                           SimilarCase{"ThreeEnsemble", 3, true, 4},
                                           SimilarCase{"SixConnected", 6, false, 4},
                                           SimilarCase{"TenEnsemble", 10, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetOpacity, TransparentAndOpaque)
{
    const QImage sv = test::drawn({"..#"});
    QImage result = sv.copy();
    OpacityMap map(1, 3, OpacityMap::kOpaque);
    const FillMask mask = ZoneColouring::similarMask(sv, {0, 0}, 0, false);
    ZoneColouring::setOpacity(result, map, mask, false);
    EXPECT_EQ(map.at(0, 0), 0);
    EXPECT_EQ(map.at(0, 1), 0);
    EXPECT_EQ(map.at(0, 2), 100);
    EXPECT_EQ(test::at(result, 1, 0), markers::kTransparentRed);
    ZoneColouring::setOpacity(result, map, mask, true);
    EXPECT_EQ(map.at(0, 1), 100);
    EXPECT_EQ(test::at(result, 1, 0), kWhite);
}

} // namespace
