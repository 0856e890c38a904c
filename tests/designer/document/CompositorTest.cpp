// Compositing: the per-pixel rule, clipping, putting a buffer onto a
// picture, the compositions of a drawing with the places of the filter
// steps, views, frames, grid and the fit of the canvas.
#include "DocumentTestSupport.h"
#include "EditDrawing.h"

#include "compositing/BackgroundTile.h"
#include "compositing/CanvasFit.h"
#include "compositing/Compositor.h"
#include "compositing/FrameDrawer.h"

#include "Bitmap.h"
#include "RowBands.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using qiro::test::edit;

using namespace qiro;
using test::plainImage;

namespace {

// Tests the Compositor's integer per-pixel rule that lays an image with an opacity map over a
// CompositeBuffer, and its clipping at the buffer's edges. It also covers putting a buffer onto a
// picture, the background and stack order of the display, full and batch previews, and which
// filter steps run in which order. Views, the grid, NOT-XOR selection frames, the canvas fit and
// the equality of serial and row-band threaded composition are checked too. Bgr, at and set read
// and write three-byte pixels in blue, green, red order, composite1 runs the rule on one pixel,
// and RecordingSteps replaces the filter steps with a log of calls.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bgr& p)
{
    return os << "(b" << p.b << " g" << p.g << " r" << p.r << ")";
}

// Reads three bytes per pixel, blue first; x and y must lie inside the image.
Bgr at(const QImage& img, int x, int y)
{
    const quint8* p = img.constScanLine(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

void set(QImage& img, int x, int y, Bgr v)
{
    quint8* p = img.scanLine(y) + 3 * x;
    p[0] = quint8(v.b);
    p[1] = quint8(v.g);
    p[2] = quint8(v.r);
}

// One image pixel (I, s) over one buffer pixel (P, t).
std::pair<Bgr, int> composite1(Bgr P, int t, Bgr I, int s)
{
    // A fresh buffer, into which the wanted starting pixel P and map value t are then written.
    CompositeBuffer buffer;
    buffer.create(1, 1);
    set(buffer.pixels, 0, 0, P);
    buffer.map.at(0, 0) = quint8(t);
    QImage img = newBitmap(1, 1);
    set(img, 0, 0, I);
    // The image's opacity s is given as a 1 × 1 map placed at (0, 0).
    Compositor::compositeOver(img, OpacityMap(1, 1, quint8(s)), 0, 0, buffer);
    return {at(buffer.pixels, 0, 0), buffer.map.at(0, 0)};
}

// A recording of the filter steps in the order they run. For the contour it
// also notes the buffer's map at (0, 0), to tell whether image 0 was already
// composited.
struct RecordingSteps : FilterSteps {
    // One entry per step called, in calling order, cleared by the test between compositions.
    QStringList calls;
    void generalFilter(const Drawing&, CompositeBuffer&, int profile, int percent) override
    {
        calls << QStringLiteral("general %1 %2").arg(profile).arg(percent);
    }
    void halo(const Drawing&, CompositeBuffer&) override { calls << "halo"; }
    void shadow(const Drawing&, CompositeBuffer&) override { calls << "shadow"; }
    void light(const Drawing&, CompositeBuffer&) override { calls << "light"; }
    void texture(const Drawing&, CompositeBuffer&) override { calls << "texture"; }
    void contour(const Drawing&, CompositeBuffer& b) override
    {
        // "contour map 100" shows that image 0, at opacity 100, was already in the buffer when the
        // contour ran.
        calls << QStringLiteral("contour map %1").arg(b.map.at(0, 0));
    }
};

} // namespace

// The map cases follow t + s (100 − t) / 100 rounded half to even: 50 + 1 × 50 / 100 = 50.5 gives
// 50, 50 + 3 × 0.5 = 51.5 gives 52, and 99 + 0.99 gives 100. Colours over an opaque buffer mix by
// s: 0.6 × 100 + 0.4 × 0 = 60 blue, 0.4 × 200 = 80 green, 0.6 × 255 + 0.4 × 55 = 175 red.
TEST(CompositingRule, Cases)
{
    const struct {
        const char* what;
        Bgr P;
        int t;
        Bgr I;
        int s;
        Bgr out;
        int outT;
    } cases[] = {
        {"transparent leaves all", {1, 2, 3}, 37, {9, 9, 9}, 0, {1, 2, 3}, 37},
        {"opaque copies", {1, 2, 3}, 37, {200, 100, 50}, 100, {200, 100, 50}, 100},
        {"partial over empty copies", {1, 2, 3}, 0, {200, 100, 50}, 50, {200, 100, 50}, 50},
        {"40 over opaque: 60 % + 40 %", {100, 0, 255}, 100, {0, 200, 55}, 40, {60, 80, 175}, 100},
        {"halves to even over opaque", {1, 3, 5}, 100, {0, 0, 0}, 50, {0, 2, 2}, 100},
        {"20 over 50 gives 60", {100, 0, 0}, 50, {200, 0, 255}, 20, {193, 0, 238}, 60},
        {"halves to even, partial", {30, 90, 0}, 50, {0, 0, 0}, 10, {4, 10, 0}, 55},
        {"clamped at both ends", {255, 0, 128}, 99, {0, 255, 128}, 99, {0, 255, 128}, 100},
        {"map half to even (50.5)", {0, 0, 0}, 50, {0, 0, 0}, 1, {0, 0, 0}, 50},
        {"map half to even (51.5)", {0, 0, 0}, 50, {0, 0, 0}, 3, {0, 0, 0}, 52},
    };
    for (const auto& c : cases) {
        const auto [out, t] = composite1(c.P, c.t, c.I, c.s);
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(t, c.outT) << c.what;
    }
}

// Random draws keep s and t in 1..99 and use grey pixels, so comparing the blue channel covers all
// three.
TEST(CompositingRule, AgreesWithTheRealFormulaAwayFromHalves)
{
    // The documented formula in real numbers; the exact integer evaluation
    // must agree wherever the real value is not (nearly) a half.
    auto* rng = QRandomGenerator::global();
    int compared = 0;
    for (int n = 0; n < 20000; ++n) {
        const int s = 1 + int(rng->bounded(99)), t = 1 + int(rng->bounded(99));
        const int P = int(rng->bounded(256)), I = int(rng->bounded(256));
        const double v = (P * t * (100.0 - 3 * s) / 300 +
                          I * ((100 - t / 3.0) * (100.0 - 3 * s) / 100 + 3 * s)) /
                         100;
        // Values within 1e-6 of a half are skipped, where floating rounding and the exact integer
        // rounding could legitimately part.
        if (std::abs(v - std::floor(v) - 0.5) < 1e-6) continue;
        const int expected = int(std::clamp(std::nearbyint(v), 0.0, 255.0));
        const auto [out, map] = composite1({P, P, P}, t, {I, I, I}, s);
        ASSERT_EQ(out.b, expected) << "s " << s << " t " << t << " P " << P << " I " << I;
        ++compared;
    }
    // At least 19000 of the 20000 draws must have been compared, so the skip cannot quietly empty
    // the test.
    EXPECT_GT(compared, 19000);
}

// An image opacity of 0 leaves both the pixels and the map of 30 untouched, though the image is
// black.
TEST(CompositingRule, MapZeroLeavesTheBufferEvenUnderBlack)
{
    CompositeBuffer buffer;
    buffer.create(8, 8);
    buffer.map.fill(30);
    const QImage before = buffer.pixels.copy();
    Compositor::compositeOver(newBitmap(8, 8, 0, 0, 0), OpacityMap(8, 8, 0), 0, 0, buffer);
    EXPECT_EQ(buffer.pixels, before);
    EXPECT_EQ(buffer.map, OpacityMap(8, 8, 30));
}

// Ten placements cross each edge and corner; (-4, 0), (7, 0), (0, -3) and (0, 5) lie wholly
// outside the buffer and must change nothing.
TEST(CompositingRule, ClippingAtEveryEdge)
{
    // A 4 x 3 opaque image with a distinct colour per pixel, placed across
    // each edge and corner of a 7 x 5 buffer, and fully outside.
    QImage img = newBitmap(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            set(img, x, y, {x, y, 77});
    const QPoint places[] = {{-2, 1}, {5, 1},  {2, -2}, {2, 4},  {-3, -2},
                             {6, 4},  {-4, 0}, {7, 0},  {0, -3}, {0, 5}};
    for (const QPoint& p : places) {
        CompositeBuffer buffer;
        buffer.create(7, 5);
        // OpacityMap takes height then width here, matching map.at(row, column).
        Compositor::compositeOver(img, OpacityMap(3, 4, 100), p.x(), p.y(), buffer);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const int ix = x - p.x(), iy = y - p.y();
                const bool inside = ix >= 0 && ix < 4 && iy >= 0 && iy < 3;
                EXPECT_EQ(buffer.map.at(y, x), inside ? 100 : 0) << p.x() << "," << p.y();
                // Pixels the image does not cover stay as create left them: white with map 0.
                const Bgr expected = inside ? Bgr{ix, iy, 77} : Bgr{255, 255, 255};
                EXPECT_EQ(at(buffer.pixels, x, y), expected)
                    << p.x() << "," << p.y() << " at " << x << "," << y;
            }
    }
}

TEST(CompositingRule, OpacityBeyondOneHundredCountsAsOpaque)
{
    // An opacity of 200 acts like 100: the colour is copied and the map becomes 100.
    const auto [out, t] = composite1({0, 0, 0}, 50, {9, 8, 7}, 200);
    EXPECT_EQ(out, (Bgr{9, 8, 7}));
    EXPECT_EQ(t, 100);
}

// Map 0 keeps the picture's pixel, map 100 takes the buffer's, and 50 mixes both halves: (0 + 255)
// / 2 = 127.5 rounds to 128, (0 + 1) / 2 = 0.5 to 0, and (13 + 10) / 2 = 11.5 to 12, halves to
// even.
TEST(BufferOntoPicture, Rule)
{
    CompositeBuffer buffer;
    buffer.create(3, 1);
    set(buffer.pixels, 0, 0, {1, 2, 3});
    set(buffer.pixels, 1, 0, {4, 5, 6});
    set(buffer.pixels, 2, 0, {0, 0, 13});
    buffer.map.at(0, 0) = 0;
    buffer.map.at(0, 1) = 100;
    buffer.map.at(0, 2) = 50;
    QImage picture = newBitmap(3, 1);
    set(picture, 2, 0, {255, 1, 10});
    Compositor::putOnPicture(buffer, picture);
    EXPECT_EQ(at(picture, 0, 0), (Bgr{255, 255, 255}));
    EXPECT_EQ(at(picture, 1, 0), (Bgr{4, 5, 6}));
    EXPECT_EQ(at(picture, 2, 0), (Bgr{128, 0, 12})); // 127.5, 0.5, 11.5
}

TEST(Composition, StackOrderAndVisibility)
{
    // Image 0 is drawn after all others, and later images over earlier ones; the hidden image is
    // skipped and selecting image 1 does not reorder.
    Drawing d(6, 4, Drawing::Kind::Arms);
    edit(d).images.push_back(plainImage("shield", 2, 4, Qt::blue, 100, 0, 0)); // drawn last
    edit(d).images.push_back(plainImage("low", 6, 4, Qt::red, 100));
    edit(d).images.push_back(plainImage("high", 3, 4, Qt::green, 100));
    edit(d).images.push_back(plainImage("hidden", 6, 4, Qt::black, 100));
    edit(d).image(3).visible = false;
    d.select(1);
    Compositor().composeDisplay(d, DisplayOptions(), false);
    EXPECT_EQ(at(d.display, 0, 0), (Bgr{255, 0, 0})); // image 0 over everything
    EXPECT_EQ(at(d.display, 2, 0), (Bgr{0, 255, 0})); // 2 over 1
    EXPECT_EQ(at(d.display, 5, 3), (Bgr{0, 0, 255}));
}

TEST(Composition, Backgrounds)
{
    // Écu: the tile from (0, 0); armes: white; full preview: white for both
    // kinds, whatever the preview held before; batch preview: 186, 197, 171.
    Drawing shield(100, 90, Drawing::Kind::Shield);
    edit(shield).images.push_back(plainImage("e", 100, 90, Qt::black, 0));
    Compositor c;
    c.composeDisplay(shield, DisplayOptions(), false);
    const QImage& tile = BackgroundTile::shield();
    // The background tile repeats every 40 pixels from the canvas origin.
    for (const QPoint p : {QPoint(0, 0), QPoint(13, 7), QPoint(45, 85), QPoint(99, 89)})
        EXPECT_EQ(at(shield.display, p.x(), p.y()), at(tile, p.x() % 40, p.y() % 40));
    EXPECT_NE(at(tile, 0, 0), at(tile, 10, 0)); // the tile is a pattern

    shield.fullPreview.fill(Qt::black);
    c.composeFullPreview(shield, DisplayOptions(), false, false);
    EXPECT_EQ(at(shield.fullPreview, 50, 50), (Bgr{255, 255, 255}));

    Drawing arms(10, 10, Drawing::Kind::Arms);
    edit(arms).images.push_back(plainImage("a", 10, 10, Qt::black, 50));
    arms.display.fill(Qt::black);
    c.composeDisplay(arms, DisplayOptions(), false);
    // A pixel of map 50 over the white of armes: 127.5 rounds to 128.
    EXPECT_EQ(at(arms.display, 3, 3), (Bgr{128, 128, 128}));
    // The first batch preview runs with the layer visible; after hiding it, the second shows the
    // bare batch background, whose bytes read 171, 197, 171-style blue-first order, that is red
    // 186, green 197, blue 171.
    c.composeBatchPreview(arms, DisplayOptions());
    edit(arms).image(0).visible = false;
    c.composeBatchPreview(arms, DisplayOptions());
    EXPECT_EQ(at(arms.display, 3, 3), (Bgr{171, 197, 186}));
}

TEST(Composition, PlacesAndSwitchesOfTheFilterSteps)
{
    Drawing d(4, 4, Drawing::Kind::Shield);
    edit(d).images.push_back(plainImage("e", 4, 4, Qt::white, 100));
    edit(d).images.push_back(plainImage("one", 4, 4, Qt::red, 40));
    RecordingSteps steps;
    Compositor c(steps);
    DisplayOptions o;
    o.generalFilterNumber = 26;
    // The expected logs pair application 7 with a general filter percent of 40.
    o.generalFilterApplication = 7; // 40 %

    const struct {
        const char* what;
        bool generalOn, filters3D, halo, shadow, light, noContour;
        int application;
        const char* display;
        const char* full; // with general filter and filter results asked
        const char* batch;
    } cases[] = {
        {"all off", false, false, false, false, false, true, 7, "", "general 26 40,texture",
         "general 26 40,halo,shadow,light,texture,contour map 100"},
        {"3D on, no flags", false, true, false, false, false, true, 7, "texture",
         "general 26 40,texture", "general 26 40,halo,shadow,light,texture,contour map 100"},
        {"everything", true, true, true, true, true, false, 7,
         "general 26 40,halo,shadow,light,texture,contour map 100",
         "general 26 40,halo,shadow,light,texture,contour map 100",
         "general 26 40,halo,shadow,light,texture,contour map 100"},
        {"no application chosen", true, false, false, false, false, true, -1, "", "texture",
         "halo,shadow,light,texture,contour map 100"},
    };
    for (const auto& cs : cases) {
        o.generalFilterOn = cs.generalOn;
        o.filters3D = cs.filters3D;
        o.generalFilterApplication = cs.application;
        edit(d).haloOn = cs.halo;
        edit(d).shadowOn = cs.shadow;
        edit(d).lightPresent = cs.light;
        edit(d).noContour = cs.noContour;
        steps.calls.clear();
        c.composeDisplay(d, o, false);
        EXPECT_EQ(steps.calls.join(","), cs.display) << cs.what << " (display)";
        steps.calls.clear();
        c.composeFullPreview(d, o, true, true);
        // The full preview with filter results applies the contour under the
        // same flag as the display.
        QString full = cs.full;
        // When the contour is enabled, the full preview's log is expected to equal the display's.
        if (!cs.noContour) full = cs.display;
        EXPECT_EQ(steps.calls.join(","), full) << cs.what << " (full preview)";
        steps.calls.clear();
        c.composeBatchPreview(d, o);
        EXPECT_EQ(steps.calls.join(","), cs.batch) << cs.what << " (batch)";
    }
}

TEST(Views, StrengthsAndTheStandIn)
{
    Drawing d(3, 1, Drawing::Kind::Shield);
    edit(d).images.push_back(plainImage("shield", 3, 1, Qt::blue, 100));
    edit(d).images.push_back(plainImage("a", 1, 1, Qt::red, 100, 0, 0));
    edit(d).images.push_back(plainImage("b", 1, 1, Qt::green, 100, 1, 0));
    d.select(2);
    const ImageLayer standIn = plainImage("stand-in", 1, 1, Qt::black, 100, 2, 0);
    const struct {
        int view;
        int maps[3];
    } cases[] = {
        {0, {100, 100, 100}}, // image 0 (écu) covers all at 100
        {1, {70, 70, 70}},
        {2, {0, 0, 100}},  // the stand-in alone, at its place
        {3, {50, 50, 50}}, // image 0 at 50 over all
    };
    for (const auto& c : cases) {
        const CompositeBuffer v = Compositor::composeView(c.view, d, standIn);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(v.map.at(0, x), c.maps[x]) << "view " << c.view << " x " << x;
    }
    // View 2: the stand-in's pixel; b (selected) is not drawn.
    const CompositeBuffer v2 = Compositor::composeView(2, d, standIn);
    EXPECT_EQ(at(v2.pixels, 2, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(at(v2.pixels, 1, 0), (Bgr{255, 255, 255}));
    // Armes never draw image 0 in a view.
    d.setKind(Drawing::Kind::Arms);
    const CompositeBuffer v0 = Compositor::composeView(0, d, standIn);
    EXPECT_EQ(v0.map.at(0, 1), 0);
    EXPECT_EQ(v0.map.at(0, 0), 100);
}

TEST(Grid, LinesAroundTheDivisions)
{
    QImage pic = newBitmap(840, 1080);
    Compositor::drawGrid(pic, 6);
    const Bgr green{0, 255, 0}, white{255, 255, 255};
    // 840 / 6 = 140, so each vertical line is three pixels wide around 140, 280, up to 700; rows
    // use 1080 / 6 = 180.
    for (int c : {139, 140, 141, 279, 280, 281, 419, 420, 421, 559, 560, 561, 699, 700, 701})
        EXPECT_EQ(at(pic, c, 5), green) << c;
    for (int c : {0, 138, 142, 278, 282, 702, 839})
        EXPECT_EQ(at(pic, c, 5), white) << c;
    for (int r : {179, 180, 181, 899, 900, 901})
        EXPECT_EQ(at(pic, 5, r), green) << r;
    EXPECT_EQ(at(pic, 5, 178), white);
    // 7 divisions of 100: trunc(100 e / 7) = 14, 28, 42, 57, 71, 85.
    QImage small = newBitmap(100, 100);
    Compositor::drawGrid(small, 7);
    for (int c : {14, 28, 42, 57, 71, 85})
        EXPECT_EQ(at(small, c, 50), green) << c;
    EXPECT_EQ(at(small, 59, 50), white);
}

TEST(SelectionFrame, PointsAndCentre)
{
    // From x 10, y 20, width 5, height 7 the points run along the top, the middle sides and the
    // bottom, with halves truncated: 10 + 5 / 2 = 12 and 20 + 7 / 2 = 23.
    const SelectionFrame f = SelectionFrame::of(10, 20, 5, 7);
    const QPoint expected[8] = {{10, 20}, {12, 20}, {15, 20}, {10, 23},
                                {15, 23}, {10, 27}, {12, 27}, {15, 27}};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(f.p(k), expected[k - 1]) << "P" << k;
    EXPECT_EQ(f.centre, QPoint(12, 23));
    // Truncation toward zero on the left of the canvas: (-5 + -2) / 2 = -3.
    EXPECT_EQ(SelectionFrame::of(-5, -9, 3, 2).centre, QPoint(-3, -8));
}

TEST(FrameDrawer, NotXorTwiceErases)
{
    QImage pic = newBitmap(60, 50, 10, 200, 30);
    for (int y = 0; y < 50; y += 3)
        set(pic, y, y, {1, 2, 3});
    const QImage before = pic.copy();
    const SelectionFrame f = SelectionFrame::of(10, 8, 30, 25);
    FrameDrawer::draw(pic, f, Qt::red);
    EXPECT_NE(pic, before);
    // NOT-XOR: a pixel of the line becomes ~(pixel ^ pen).
    const Bgr line = at(pic, 20, 8);
    // newBitmap's colour arguments are red 10, green 200, blue 30; under a red pen red becomes 255
    // − (10 ^ 255) = 10.
    EXPECT_EQ(line, (Bgr{255 - (30 ^ 0), 255 - (200 ^ 0), 255 - (10 ^ 255)}));
    FrameDrawer::draw(pic, f, Qt::red);
    EXPECT_EQ(pic, before);

    QImage white = newBitmap(60, 50);
    FrameDrawer::draw(white, f, Qt::red);
    EXPECT_EQ(at(white, 20, 8), (Bgr{0, 0, 255}));  // red on white
    // The squares around the points reach 4 pixels beyond them: (6, 4) is P1 (10, 8) minus 4 and
    // (44, 37) is P8 (40, 33) plus 4.
    EXPECT_EQ(at(white, 6, 4), (Bgr{255, 0, 0}));   // blue square around P1
    EXPECT_EQ(at(white, 44, 37), (Bgr{255, 0, 0})); // P8 + 4
}

TEST(DisplayFrames, RedSelectionGreenGroup)
{
    Drawing d(100, 100, Drawing::Kind::Arms);
    edit(d).images.push_back(plainImage("e", 100, 100, Qt::white, 0));
    edit(d).images.push_back(plainImage("a", 30, 30, Qt::white, 0, 2, 2));
    edit(d).images.push_back(plainImage("b", 30, 30, Qt::white, 0, 60, 60));
    edit(d).image(1).resetLinks(1);
    edit(d).image(2).resetLinks(2);
    d.select(1);
    d.associate(2);
    // With frames asked, the selected image gets a red frame and the associated one a green frame;
    // the returned frame is the selected image's.
    const auto r = Compositor().composeDisplay(d, DisplayOptions(), true);
    EXPECT_EQ(r.frame, SelectionFrame::of(2, 2, 30, 30));
    EXPECT_EQ(at(d.display, 10, 2), (Bgr{0, 0, 255}));  // red frame of "a"
    EXPECT_EQ(at(d.display, 68, 60), (Bgr{0, 255, 0})); // green frame of "b"
    EXPECT_EQ(at(d.display, 50, 50), (Bgr{255, 255, 255}));
    Compositor().composeDisplay(d, DisplayOptions(), false);
    // Without frames asked, the frame pixel is left white.
    EXPECT_EQ(at(d.display, 10, 2), (Bgr{255, 255, 255}));
}

TEST(CanvasFit, Cases)
{
    const struct {
        QSize nav;
        int w, h;
        QRect expected;
    } cases[] = {
        {{600, 800}, 840, 1080, {0, 14, 600, 771}},   // 771.43, top 14.5
        {{1000, 800}, 840, 1080, {189, 0, 622, 800}}, // 622.2, left 189
        {{840, 1080}, 840, 1080, {0, 0, 840, 1080}},  // same ratio
        {{700, 700}, 1600, 1200, {0, 87, 700, 525}},  // 87.5 -> 87
        {{0, 700}, 1600, 1200, {}},
    };
    // Worked fits: 600 / 840 × 1080 = 771.43 tall with top (800 − 771) / 2 = 14.5 → 14; 800 / 1080
    // × 840 = 622.2 wide with left 189; 700 / 1600 × 1200 = 525 with top 87.5 → 87. A zero
    // navigation width gives an empty rect.
    for (const auto& c : cases)
        EXPECT_EQ(CanvasFit::fit(c.nav, c.w, c.h), c.expected)
            << c.nav.width() << "x" << c.nav.height();
    EXPECT_EQ(CanvasFit::navigationArea({800, 600}), QRect(15, 15, 785, 585));
    const QRect canvas(189, 0, 622, 800);
    // 189 + 420 × 622 / 840 = 189 + 311; 1079 × 800 / 1080 = 799.26 truncates to 799; 400 × 1080 /
    // 800 = 540.
    EXPECT_EQ(CanvasFit::guideLeft(420, 840, canvas), 189 + 311);
    EXPECT_EQ(CanvasFit::guideTop(1079, 1080, canvas), 799);
    EXPECT_EQ(CanvasFit::toImage(400, 1080, 800), 540);
}

TEST(Composition, ThreadsGiveTheSameBytes)
{
    // Random layers of every kind of opacity, partly off the canvas.
    auto* rng = QRandomGenerator::global();
    Drawing d(700, 500, Drawing::Kind::Shield);
    for (int i = 0; i < 6; ++i) {
        ImageLayer im = plainImage(QString::number(i), 400 + 40 * i, 300, Qt::white, 0,
                                   int(rng->bounded(600)) - 200, int(rng->bounded(400)) - 100);
        for (int y = 0; y < im.height(); ++y) {
            quint8* p = im.colour.scanLine(y);
            for (int x = 0; x < im.width() * 3; ++x)
                p[x] = quint8(rng->bounded(256));
            for (int x = 0; x < im.width(); ++x) {
                // Opacity comes in 16-pixel checks of 0, 100 or a random 1..99, so all branches of
                // the rule meet within each row band.
                const int kind = (x / 16 + y / 16 + i) % 3;
                im.opacity.at(y, x) = kind == 0   ? 0
                                      : kind == 1 ? 100
                                                  : quint8(1 + rng->bounded(99));
            }
        }
        edit(d).images.push_back(im);
    }
    d.select(1);
    Compositor c;
    // First composition with the thread limit at 1, then again with the limit at 0; the bytes and
    // map must match.
    qiro::setRowBandThreadLimit(1);
    c.composeDisplay(d, DisplayOptions(), true);
    const QImage serial = d.display.copy();
    const OpacityMap serialMap = d.work.map;
    qiro::setRowBandThreadLimit(0);
    // Black before the second run, so any pixel the threaded composition misses would differ.
    d.display.fill(Qt::black);
    c.composeDisplay(d, DisplayOptions(), true);
    EXPECT_EQ(d.display, serial);
    EXPECT_EQ(d.work.map, serialMap);
}
