// The crop of the work zone, the alignments and spacings of a group, and the
// formats file with "Appliquer".
#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "document/DrawingHistory.h"
#include "layers/Dispositions.h"
#include "layers/Formats.h"
#include "layers/WorkZone.h"

#include "Bitmap.h"
#include "Fields.h"
#include "Pictures.h"
#include "TextFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;
using Edge = WorkZone::Edge;

namespace {

// A white picture with a black block over columns c0..c1 and rows r0..r1.
QImage withBlock(int w, int h, int c0, int c1, int r0, int r1)
{
    // The white ground comes from newBitmap. The block is written straight into each scan line at
    // three bytes per pixel, so it starts at byte 3 * c0 and spans 3 * (c1 - c0 + 1) bytes; both
    // end columns and both end rows are included.
    QImage img = newBitmap(w, h);
    for (int r = r0; r <= r1; ++r)
        std::memset(img.scanLine(r) + 3 * c0, 0, size_t(3 * (c1 - c0 + 1)));
    return img;
}

// Reads the three bytes of the pixel at column x, row y; only 255 in all three counts as white.
bool whiteAt(const QImage& img, int x, int y)
{
    const uchar* p = img.constScanLine(y) + 3 * x;
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

} // namespace

// Top and right grow the canvas with positive values, bottom and left with negative ones. The new
// size is width + right - left by height + top - bottom, so bottom -920 gives 1080 + 920 = 2000,
// the largest height accepted.
TEST(WorkZone, ManualValuesAndTheLimits)
{
    const QSize canvas(840, 1080);
    const struct {
        const char* what;
        Edge edge;
        int value;
        bool accepted;
        QSize size;
    } cases[] = {
        {"top grows", Edge::Top, 100, true, {840, 1180}},
        {"top cuts", Edge::Top, -80, true, {840, 1000}},
        {"bottom cuts", Edge::Bottom, 80, true, {840, 1000}},
        {"bottom grows", Edge::Bottom, -920, true, {840, 2000}},
        {"bottom beyond 2000", Edge::Bottom, -921, false, {840, 1080}},
        {"left grows", Edge::Left, -50, true, {890, 1080}},
        {"right cuts", Edge::Right, -839, true, {1, 1080}},
        {"right leaves nothing", Edge::Right, -840, false, {840, 1080}},
        {"top beyond its range", Edge::Top, 1001, false, {840, 1080}},
        {"left beyond its range", Edge::Left, 841, false, {840, 1080}},
        {"right grows to 1840", Edge::Right, 1000, true, {1840, 1080}},
    };
    for (const auto& c : cases) {
        WorkZoneValues v;
        EXPECT_EQ(WorkZone::setValue(canvas, v, c.edge, c.value), c.accepted) << c.what;
        EXPECT_EQ(WorkZone::newSize(canvas, v), c.size) << c.what;
        // A refused value leaves the values as they were (here still the defaults), so the size
        // stays 840 x 1080.
        if (!c.accepted) {
            EXPECT_EQ(v, WorkZoneValues{}) << c.what << ": the last valid values stay";
        }
    }
    // Two values that each fit but together pass 2000: the second is refused.
    WorkZoneValues v;
    ASSERT_TRUE(WorkZone::setValue({1500, 900}, v, Edge::Right, 400));
    // Left -101 would give 1500 + 400 + 101 = 2001 columns, one over the cap.
    EXPECT_FALSE(WorkZone::setValue({1500, 900}, v, Edge::Left, -101));
    EXPECT_EQ(WorkZone::newSize({1500, 900}, v), QSize(1900, 900));
    // The values are read as top, bottom, left, right; the offset is (-left, top), which is the
    // shift every image gets when the crop is applied.
    EXPECT_EQ(WorkZone::offset({-279, 279, 179, -179}), QPoint(-179, -279));
}

TEST(WorkZone, AutomaticMargins)
{
    const struct {
        QSize canvas;
        QRect content; // columns and rows of the black block
        int margin;
        WorkZoneValues values;
        QSize size;
    } cases[] = {
        // Margins 199 and 299 (one white band kept): the content framed by 20.
        {{1600, 1600}, {200, 300, 1200, 1000}, 20, {-279, 279, 179, -179}, {1242, 1042}},
        // Content at the edges: the zone grows on every side.
        {{50, 40}, {0, 0, 50, 40}, 10, {10, -10, -10, 10}, {70, 60}},
        // An empty (all white) preview measures nothing: a border is added.
        {{30, 20}, {}, 5, {5, -5, -5, 5}, {40, 30}},
    };
    // In the first case the block spans columns 200..1399 and rows 300..1299, leaving 200 white
    // columns and 300 white rows on each side. One band is kept, so 199 and 299 can go, and the
    // margin gives 20 back: cuts of 179 and 279, and a size of 1200 + 2 * 21 by 1000 + 2 * 21.
    for (const auto& c : cases) {
        const QImage preview =
            c.content.isEmpty() ? newBitmap(c.canvas.width(), c.canvas.height())
                                : withBlock(c.canvas.width(), c.canvas.height(), c.content.left(),
                                            c.content.right(), c.content.top(), c.content.bottom());
        const WorkZoneValues v = WorkZone::automatic(preview, c.margin);
        EXPECT_EQ(v, c.values) << c.canvas.width() << " margin " << c.margin;
        EXPECT_EQ(WorkZone::newSize(c.canvas, v), c.size) << c.canvas.width();
    }
}

TEST(WorkZone, CropMovesEveryImageAndResizesTheBuffers)
{
    Drawing d = stackOf(3, 1600, 1600, Drawing::Kind::Arms);
    // Image 0 covers the canvas, transparent but for a black content block.
    QImage zero = withBlock(1600, 1600, 200, 1399, 300, 1299);
    edit(d).image(0).colour = zero;
    edit(d).image(0).opacity = OpacityMap(1600, 1600, 0);
    // The arguments are row, then column: row 300, column 200 is the top-left corner of the block,
    // which the crop moves to (21, 21).
    edit(d).image(0).opacity.at(300, 200) = 100;
    edit(d).image(1).x = 500;
    edit(d).image(1).y = 600;
    edit(d).image(2).x = -3;
    edit(d).image(2).y = 7;
    d.fullPreview = zero;
    // This differs from image 0's opacity at the same pixel, so the test can see what the export
    // map holds after the crop.
    d.exportBuffer.map.at(300, 200) = 37;
    edit(d).filterResults[0] = zero;
    d.markSaved();

    const WorkZoneValues v = WorkZone::automatic(d.fullPreview, 20);
    ASSERT_TRUE(WorkZone::apply(d, v));
    EXPECT_EQ(QSize(d.width(), d.height()), QSize(1242, 1042));
    // Images other than 0 keep their pixels and only move by (-179, -279), even further off the
    // canvas, as image 2 does.
    EXPECT_EQ(QPoint(d.image(1).x, d.image(1).y), QPoint(500 - 179, 600 - 279));
    EXPECT_EQ(QPoint(d.image(2).x, d.image(2).y), QPoint(-3 - 179, 7 - 279));
    const ImageLayer& z = d.image(0);
    // Image 0 stays at the origin; its pixels are cut instead, so its content now starts at column
    // and row 21.
    EXPECT_EQ(QPoint(z.x, z.y), QPoint(0, 0));
    ASSERT_EQ(z.colour.size(), QSize(1242, 1042));
    EXPECT_EQ(z.opacity.at(21, 21), 100);
    EXPECT_EQ(z.opacity.at(0, 0), 0);
    // 21 white columns and rows around the content (20 and the kept band).
    const std::array<const QImage*, 3> pictures = {&z.colour, &d.fullPreview,
                                                   &d.filterResults()[0]};
    for (const QImage* img : pictures) {
        ASSERT_EQ(img->size(), QSize(1242, 1042));
        EXPECT_TRUE(whiteAt(*img, 20, 21));
        EXPECT_TRUE(whiteAt(*img, 21, 20));
        EXPECT_FALSE(whiteAt(*img, 21, 21));
        // The 1200 x 1000 content now covers columns 21..1220 and rows 21..1020; these probes
        // check both sides of its last column and last row.
        EXPECT_FALSE(whiteAt(*img, 1220, 1020));
        EXPECT_TRUE(whiteAt(*img, 1221, 1020));
        EXPECT_TRUE(whiteAt(*img, 1220, 1021));
    }
    for (const QImage& result : d.filterResults())
        EXPECT_EQ(result.size(), QSize(1242, 1042));
    EXPECT_EQ(d.work.pixels.size(), QSize(1242, 1042));
    EXPECT_EQ(d.display.size(), QSize(1242, 1042));
    ASSERT_EQ(d.exportBuffer.map.width(), 1242);
    // The export map reads 100 at the moved corner, not the 37 set before, and 0 beside it: after
    // the crop it matches image 0's opacity rather than a cut of its own old content.
    EXPECT_EQ(d.exportBuffer.map.at(21, 21), 100);
    EXPECT_EQ(d.exportBuffer.map.at(22, 21), 0);
    EXPECT_TRUE(d.modified());

    // Undone, the canvas and everything in it come back; the buffers follow.
    d.history().undo();
    EXPECT_EQ(QSize(d.width(), d.height()), QSize(1600, 1600));
    EXPECT_EQ(QPoint(d.image(1).x, d.image(1).y), QPoint(500, 600));
    EXPECT_EQ(d.image(0).colour.size(), QSize(1600, 1600));
    // Undo restores the canvas and the images but not the preview and work buffers; fitBuffers
    // brings those back to 1600 x 1600.
    d.fitBuffers();
    EXPECT_EQ(d.fullPreview.size(), QSize(1600, 1600));
    EXPECT_EQ(d.work.map.width(), 1600);
    // markSaved was called before the crop, so undoing back to that point clears the modified
    // flag.
    EXPECT_FALSE(d.modified());
}

TEST(WorkZone, RefusalsChangeNothing)
{
    Drawing shield = stackOf(2, 100, 100, Drawing::Kind::Shield);
    // The shield drawing refuses even a change within the caps. The arms drawing refuses a width
    // of 1500 + 501 = 2001 and a height of 100 - 100 = 0.
    EXPECT_FALSE(WorkZone::apply(shield, {10, 0, 0, 0}));
    EXPECT_EQ(shield.height(), 100);
    Drawing arms = stackOf(2, 1500, 100, Drawing::Kind::Arms);
    EXPECT_FALSE(WorkZone::apply(arms, {0, 0, 0, 501}));
    EXPECT_FALSE(WorkZone::apply(arms, {-100, 0, 0, 0}));
    EXPECT_EQ(QSize(arms.width(), arms.height()), QSize(1500, 100));
    EXPECT_FALSE(arms.modified());
}

// ---- Alignments and spacings ----

namespace {

// Images 1..n of the given sizes and positions, all in one group with image
// `selected` selected.
Drawing groupOf(const std::vector<QRect>& boxes, int selected)
{
    // Image 0 stays outside the group. Box i becomes image i + 1, fully opaque over its own size,
    // since OpacityMap takes the row count first.
    Drawing d = stackOf(int(boxes.size()) + 1, 400, 400);
    for (size_t i = 0; i < boxes.size(); ++i) {
        ImageLayer& im = edit(d).image(int(i) + 1);
        im.colour = newBitmap(boxes[i].width(), boxes[i].height());
        im.opacity = OpacityMap(boxes[i].height(), boxes[i].width(), 100);
        im.x = boxes[i].x();
        im.y = boxes[i].y();
    }
    // One image is selected and every other one is associated with it, forming a single group.
    d.select(selected);
    for (size_t i = 1; i <= boxes.size(); ++i)
        if (int(i) != selected) d.associate(int(i));
    // The drawing is marked saved so that each test can tell from modified() whether the run
    // changed anything.
    d.markSaved();
    return d;
}

// Collects the positions of images 1..lastIndex; image 0 is left out because the group never holds
// it.
std::vector<QPoint> positions(const Drawing& d)
{
    std::vector<QPoint> out;
    for (int i = 1; i <= d.lastIndex(); ++i)
        out.emplace_back(d.image(i).x, d.image(i).y);
    return out;
}

using P = std::vector<QPoint>;

} // namespace

TEST(Dispositions, EveryAlignment)
{
    // Reference (selected) image 1: 300 x 200 at (50, 40); image 2: 100 x 50
    // at (10, 5); image 3: 31 x 21 at (-7, 300).
    const std::vector<QRect> boxes = {{50, 40, 300, 200}, {10, 5, 100, 50}, {-7, 300, 31, 21}};
    const struct {
        int tag;
        P expected;
    } cases[] = {
        {1, {{50, 40}, {10, 40}, {-7, 40}}},   {2, {{50, 40}, {10, 115}, {-7, 129}}},
        {3, {{50, 40}, {10, 190}, {-7, 219}}}, {4, {{50, 40}, {50, 5}, {50, 300}}},
        {5, {{50, 40}, {150, 5}, {184, 300}}}, {6, {{50, 40}, {250, 5}, {319, 300}}},
    };
    // Tags 1..3 align tops, vertical centres and bottoms on image 1; tags 4..6 align lefts,
    // horizontal centres and rights. Centres here are position + trunc((size - 1) / 2): image 1's
    // vertical centre is 40 + 99 = 139, so image 3 (height 21) goes to 139 - 10 = 129. Its
    // horizontal centre, 50 + 149 = 199, puts image 3 (width 31) at 199 - 15 = 184.
    for (const auto& c : cases) {
        Drawing d = groupOf(boxes, 1);
        const Dispositions::Result r = Dispositions::run(d, c.tag);
        EXPECT_TRUE(r.changed) << c.tag;
        EXPECT_EQ(positions(d), c.expected) << c.tag;
        EXPECT_TRUE(d.modified()) << c.tag;
    }
}

TEST(Dispositions, EverySpacingAndTiesOnTheAnchor)
{
    const struct {
        const char* what;
        std::vector<QRect> boxes;
        int tag;
        P expected;
    } cases[] = {
        // Tops at 0, 35 and 100: step trunc(101 / 2) = 50.
        {"tops",
         {{0, 0, 10, 10}, {5, 35, 10, 10}, {9, 100, 10, 10}},
         11,
         {{0, 0}, {5, 50}, {9, 100}}},
        // Vertical centres Y + trunc(h / 2): 5, 45, 107; step 51.
        {"vertical centres",
         {{0, 0, 4, 11}, {0, 40, 4, 10}, {0, 100, 4, 15}},
         12,
         {{0, 0}, {0, 51}, {0, 100}}},
        // Bottoms 10, 20, 61: step 26; image 1 -> 61 - 52 = 9 -> Y = -1.
        {"bottoms",
         {{0, 0, 4, 10}, {0, 10, 4, 10}, {0, 41, 4, 20}},
         13,
         {{0, -1}, {0, 25}, {0, 41}}},
        {"lefts", {{100, 0, 4, 4}, {0, 0, 4, 4}, {37, 0, 4, 4}}, 14, {{100, 0}, {0, 0}, {50, 0}}},
        // Horizontal centres 2, 12, 30 (widths 4, 4, 20): step 14.
        {"horizontal centres",
         {{0, 0, 4, 4}, {10, 0, 4, 4}, {20, 0, 20, 4}},
         15,
         {{0, 0}, {14, 0}, {20, 0}}},
        // Rights 4, 20, 9, 50: step trunc(47 / 3) = 15; 20 -> 35, 9 -> 20, 4 -> 5.
        {"rights",
         {{0, 0, 4, 4}, {10, 0, 10, 4}, {5, 0, 4, 4}, {40, 0, 10, 4}},
         16,
         {{1, 0}, {25, 0}, {16, 0}, {40, 0}}},
        // Two tops share the largest key: the lower index is the anchor and
        // the other comes next, one step up.
        {"tie on the anchor",
         {{0, 100, 4, 4}, {0, 0, 4, 4}, {0, 100, 4, 4}},
         11,
         {{0, 100}, {0, 0}, {0, 50}}},
    };
    // Tags 11..16 space tops, vertical centres, bottoms, lefts, horizontal centres and rights. The
    // image with the largest key stays put; the others, taken by falling key, step down from it by
    // trunc((largest - smallest + 1) / (n - 1)).
    for (const auto& c : cases) {
        Drawing d = groupOf(c.boxes, 1);
        EXPECT_TRUE(Dispositions::run(d, c.tag).changed) << c.what;
        EXPECT_EQ(positions(d), c.expected) << c.what;
    }
}

TEST(Dispositions, TooFewMembersShowTheirMessageAndChangeNothing)
{
    const struct {
        int members;
        int tag;
        int message;
    } cases[] = {{1, 1, 627}, {1, 6, 627}, {2, 11, 628}, {2, 16, 628}, {1, 14, 628}};
    // Alignments give message 627 with a single member. Spacings need three members and give 628
    // with one or two. In every case nothing moves and the drawing stays unmodified.
    for (const auto& c : cases) {
        std::vector<QRect> boxes;
        for (int i = 0; i < c.members; ++i)
            boxes.emplace_back(i * 10, i * 20, 5, 5);
        Drawing d = groupOf(boxes, 1);
        const P before = positions(d);
        const Dispositions::Result r = Dispositions::run(d, c.tag);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.message, c.message) << c.members << " " << c.tag;
        EXPECT_EQ(positions(d), before);
        EXPECT_FALSE(d.modified());
    }
    Drawing d = groupOf({{0, 0, 5, 5}, {9, 9, 5, 5}}, 1);
    // Tag 7 lies between the alignment and spacing tags, so it gives message 0 and changes
    // nothing.
    EXPECT_EQ(Dispositions::run(d, 7).message, 0); // not a disposition
    EXPECT_FALSE(d.modified());
}

// ---- Formats ----

TEST(Formats, MissingFileDamagedLinesAndCleanedFields)
{
    TempDir dir;
    const QString path = dir.file("sources/Formats.txt");
    QDir().mkpath(dir.file("sources"));
    Formats f;
    // Loading a missing file succeeds and writes the file: twelve lines of four separators each,
    // so five empty fields per line.
    ASSERT_TRUE(f.load(path));
    const QString empty = QString(4, Fields::kSeparator);
    EXPECT_EQ(*TextFile::readLines(path), QStringList(12, empty));
    for (const Forma& r : f.rows)
        EXPECT_EQ(r, Forma{});

    const QString sep(Fields::kSeparator);
    const struct {
        QStringList lines;
        Forma row0, row11;
    } cases[] = {
        {{"Ecu" + sep + "10" + sep + "20" + sep + "300" + sep + "400"},
         {"Ecu", "10", "20", "300", "400"},
         {}},
        {{"court" + sep + "5"}, {"court", "5", "", "", ""}, {}},
        {{"trop" + sep + "1" + sep + "2" + sep + "3" + sep + "4" + sep + "extra"},
         {"trop", "1", "2", "3", "4"},
         {}},
        {QStringList(14, "a" + sep + "b"), {"a", "b", "", "", ""}, {"a", "b", "", "", ""}},
        {{}, {}, {}},
    };
    // A short line is padded with empty fields, fields past the fifth are dropped, lines past the
    // twelfth are ignored, and an empty file leaves every row empty.
    for (const auto& c : cases) {
        ASSERT_TRUE(TextFile::writeLines(path, c.lines));
        ASSERT_TRUE(f.load(path));
        EXPECT_EQ(f.rows[0], c.row0) << c.lines.value(0).toStdString();
        EXPECT_EQ(f.rows[11], c.row11) << c.lines.value(0).toStdString();
    }

    // "¤" and line breaks never reach the file: it reads back as written.
    f.clear();
    // The fields are name, x, y, width and height. Save strips the separator and line-break
    // characters from each field, so every line still splits into exactly five fields.
    f.rows[3] = {"Bla" + sep + "son\r\n", "1\n2", "3", "4", "5"};
    ASSERT_TRUE(f.save(path));
    const QStringList lines = *TextFile::readLines(path);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[3], "Blason" + sep + "12" + sep + "3" + sep + "4" + sep + "5");
    Formats back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.rows[3], (Forma{"Blason", "12", "3", "4", "5"}));
}

TEST(Formats, AddFillsTheFirstEmptyRowOfTheFirstEleven)
{
    ImageLayer im = plainImage("lion", 30, 20, Qt::black, 100, -4, 7);
    Formats f;
    f.rows[0].name = "pris";
    // Row 0 already has a name, so the first empty row is 1; it takes the image's name, its
    // position (-4, 7) and its size 30 x 20 as text.
    EXPECT_EQ(f.add(im), 1);
    EXPECT_EQ(f.rows[1], (Forma{"lion", "-4", "7", "30", "20"}));
    for (int i = 0; i < Formats::kAddableRows; ++i)
        f.rows[size_t(i)].name = QString::number(i);
    const auto before = f.rows;
    // With rows 0..kAddableRows - 1 all named, add returns -1 and changes nothing.
    EXPECT_EQ(f.add(im), -1);
    EXPECT_EQ(f.rows, before); // row 11 is filled by hand only
    f.clear();
    EXPECT_EQ(f.rows[0], Forma{});
}

TEST(Formats, ApplyPlacesCutsAndResamples)
{
    TempDir dir;
    const struct {
        const char* what;
        Forma format;
        bool applied;
        QPoint position;
        QSize size;
    } cases[] = {
        // The red margins (2 left, 1 top, one band kept) add to X and Y.
        {"applied", {"f", "10", "20", "40", "30"}, true, {11, 20}, {40, 30}},
        {"width 0", {"f", "10", "20", "0", "30"}, false, {5, 5}, {12, 8}},
        {"not a number", {"f", "dix", "20", "40", "30"}, false, {5, 5}, {12, 8}},
        {"empty", {}, false, {5, 5}, {12, 8}},
    };
    for (const auto& c : cases) {
        Drawing d = stackOf(2, 200, 200);
        d.tempFolder = dir.path() + "/temp/";
        // A 12 x 8 image: red key around a 9 x 7 content at columns 2..10,
        // rows 0..6 (margins: left 2, top 0, right 1, bottom 1).
        QImage colour = newBitmap(12, 8, 255, 0, 0);
        // Rows 0..6 get nine black pixels, columns 2..10; row 7 and columns 0, 1 and 11 stay red.
        for (int r = 0; r < 7; ++r)
            std::memset(colour.scanLine(r) + 3 * 2, 0, 3 * 9);
        ImageLayer& im = edit(d).image(1);
        im.colour = colour;
        im.origin = "in";
        im.opacity = OpacityMap(8, 12, 100);
        im.x = 5;
        im.y = 5;
        d.select(1);
        d.markSaved();
        // The history count is taken here so that a successful apply can be shown to add exactly
        // one undo step.
        const int steps = d.history().count();
        // When applied, the image is resampled to the format's 40 x 30. A width of 0, a field that
        // is not a number, or an empty row is refused, which leaves position (5, 5), size 12 x 8
        // and the modified flag unchanged.
        EXPECT_EQ(Formats::apply(d, c.format), c.applied) << c.what;
        EXPECT_EQ(QPoint(d.image(1).x, d.image(1).y), c.position) << c.what;
        EXPECT_EQ(d.image(1).colour.size(), c.size) << c.what;
        EXPECT_EQ(d.modified(), c.applied) << c.what;
        if (c.applied) {
            EXPECT_EQ(d.history().count(), steps + 1) << "one step";
        }
    }
}
