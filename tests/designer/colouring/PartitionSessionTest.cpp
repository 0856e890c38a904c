/*
 * Tests for PartitionSession, opened on a small shield drawing whose selected image is edited
 * through a stack of drawing and selection overlays. Most tests build a PartitionDrawing, call
 * open, choose a tool and drive it with press, move and release in drawing coordinates. They then
 * read the current overlay's bitmap (its colours) and map (per-pixel values, 100 where drawn). The
 * static helpers (constrain, eraserReach, toDrawing, displayed, divisions, burn) are checked on
 * their own with worked numbers. apply writes the overlays into the drawing's selected image and
 * its files as one history step that a single undo reverts.
 */
#include "ColouringFixtures.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "colouring/PartitionSession.h"
#include "document/Drawing.h"
#include "document/DrawingHistory.h"

#include "Pictures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;
using Tool = PartitionSession::Tool;
using View = PartitionSession::View;

namespace {

// A 20 x 12 shield drawing: image 0 a grey pale 3 wide at the left, image
// 1 (the edited one) a white 10 x 6 picture at (4, 3) with a black column.
struct PartitionDrawing {
    // Owns the temporary folder that the working folder points into, so every BMP written below is
    // removed with the object.
    test::TempDir dir;
    Drawing d{20, 12, Drawing::Kind::Shield};

    PartitionDrawing()
    {
        // The trailing slash is needed because setFiles receives workingFolder and the layer name
        // joined with no separator.
        d.workingFolder = dir.path() + "/";
        // Image 0, the grey field. Selecting it makes check refuse with message 175.
        const QImage field = newBitmap(3, 12, 100, 100, 100);
        // Row strings with '#' in column 2: placed at x = 4, this is the black column at drawing x
        // = 6 that FourViews samples.
        const QImage edited = test::drawn(
            {"..#.......", "..#.......", "..#.......", "..#.......", "..#.......", "..#......."});
        int i = 0;
        // The loop index is both the layer's number in its name and the value given to resetLinks,
        // so im0 and im1 match their positions in images.
        for (const QImage& picture : {field, edited}) {
            ImageLayer im;
            im.name = QStringLiteral("im%1").arg(i);
            im.origin = "in";
            im.colour = picture;
            // OpacityMap takes rows before columns, matching the at(row, column) reads throughout
            // these tests.
            im.opacity = OpacityMap(picture.height(), picture.width(), OpacityMap::kOpaque);
            im.setFiles(d.workingFolder + im.name);
            im.resetLinks(i);
            if (i == 1) {
                im.x = 4;
                im.y = 3;
            }
            // The colour, sv and at files all exist at first, so check passes until
            // RefusalsAtOpening deletes the sv file.
            for (const QString& f : {im.colourFile, im.svFile, im.atFile})
                EXPECT_TRUE(Pictures::writeBmp(picture, f));
            test::edit(d).images.push_back(im);
            ++i;
        }
        // The edited image must be the selected one for check and open to accept the drawing.
        d.select(1);
        // Starts from the saved state so that modified() turns true only through apply and back to
        // false after undo.
        d.markSaved();
    }
};

// check reports a refusal as a message number, with information set for the field image and the
// layer name in text for a missing file; every refusal condition is undone before the next is set
// up.
TEST(PartitionSession, RefusalsAtOpening)
{
    PartitionDrawing f;
    EXPECT_FALSE(PartitionSession::check(f.d).refused());
    f.d.select(0);
    const auto shield = PartitionSession::check(f.d);
    EXPECT_EQ(shield.message, 175);
    EXPECT_TRUE(shield.information);
    f.d.select(1);
    f.d.setVisible(1, false);
    EXPECT_EQ(PartitionSession::check(f.d).message, 166);
    f.d.setVisible(1, true);
    QFile::remove(f.d.image(1).svFile);
    const auto missing = PartitionSession::check(f.d);
    EXPECT_EQ(missing.message, 292);
    EXPECT_TRUE(missing.text.contains("im1"));
}

// A fresh session holds exactly one drawing overlay: selected, visible, as large as the drawing
// (20 x 12), filled with kEmptyOverlay, with a zero map and the Pipette tool chosen.
TEST(PartitionSession, OpensWithOneEmptyDrawingOverlay)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    ASSERT_EQ(s.overlays().size(), 1u);
    const Overlay& o = s.currentOverlay();
    EXPECT_FALSE(o.isSelection());
    EXPECT_TRUE(o.selected);
    EXPECT_TRUE(o.visible);
    EXPECT_EQ(o.bitmap.size(), QSize(20, 12));
    EXPECT_EQ(test::at(o.bitmap, 19, 11), markers::kEmptyOverlay);
    EXPECT_EQ(o.map.at(11, 19), 0);
    EXPECT_TRUE(o.name.endsWith(" 1"));
    EXPECT_EQ(s.tool(), Tool::Pipette);
}

// constrain keeps the reference x when |dy| >= |dx| and the reference y otherwise. For (5, 9)
// against (1, 1), dx = 4 and dy = 8, so the result is (1, 9); a tie goes vertical.
TEST(PartitionSession, ShiftConstraint)
{
    struct Case {
        QPoint p, ref, expected;
    } cases[] = {
        {{5, 9}, {1, 1}, {1, 9}},   // steeper: vertical
        {{9, 5}, {1, 1}, {9, 1}},   // flatter: horizontal
        {{4, 4}, {1, 1}, {1, 4}},   // |dy| = |dx|: vertical
        {{-3, 2}, {1, 1}, {-3, 1}}, // leftwards
        {{1, 1}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartitionSession::constrain(c.p, c.ref), c.expected) << c.p.x() << "," << c.p.y();
}

// The reach shrinks as the zoom position grows. Position 0 gives 8, which is the 17-pixel square
// (2 x 8 + 1) erased in PencilLineAndEraser.
TEST(PartitionSession, EraserReachFollowsTheZoom)
{
    struct Case {
        int position, reach;
    } cases[] = {{-19, 160}, {-10, 16}, {-4, 10}, {0, 8}, {20, 4}, {40, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(PartitionSession::eraserReach(c.position), c.reach) << c.position;
}

// The cases fit a zoom factor of 2 at position 20, 3 at 40 and 1/20 at -19, with truncation. For
// example 299 / 3 = 99, 1 x 20 = 20, 840 / 20 = 42 and 840 x 3 = 2520.
TEST(PartitionSession, ViewCoordinatesAreDividedByTheZoom)
{
    struct Case {
        QPoint view;
        int position;
        QPoint drawing;
    } cases[] = {{{10, 7}, 0, {10, 7}},
                 {{10, 7}, 20, {5, 3}},
                 {{1, 1}, -19, {20, 20}},
                 {{299, 300}, 40, {99, 100}}};
    for (const Case& c : cases)
        EXPECT_EQ(PartitionSession::toDrawing(c.view, c.position), c.drawing) << c.position;
    EXPECT_EQ(PartitionSession::displayed(840, -19), 42);
    EXPECT_EQ(PartitionSession::displayed(840, 40), 2520);
}

TEST(PartitionSession, GridDivisions)
{
    // The table of grid division counts: 33 entries from 2 to 50, with the default index selecting
    // 6.
    const std::vector<int>& d = PartitionSession::divisions();
    ASSERT_EQ(d.size(), 33u);
    EXPECT_EQ(d.front(), 2);
    EXPECT_EQ(d[PartitionSession::kDefaultDivisionsIndex], 6);
    EXPECT_EQ(d[28], 30);
    EXPECT_EQ(d.back(), 50);

    // The grid in the view: green columns three wide around trunc(W e / n).
    test::TempDir dir;
    // A drawing 840 pixels wide keeps the grid columns for different division counts apart. For n
    // = 50, trunc(840 e / 50) gives 16, 33, 50 and, for e = 49, trunc(823.2) = 823.
    Drawing wide(840, 400, Drawing::Kind::Arms);
    wide.workingFolder = dir.path() + "/";
    ImageLayer im;
    im.name = "im";
    im.origin = "ex";
    // The 2 x 2 image only lets open succeed; row 3, where the grid is sampled, lies below it.
    im.colour = newBitmap(2, 2);
    im.opacity = OpacityMap(2, 2, OpacityMap::kOpaque);
    im.setFiles(wide.workingFolder + "im");
    for (const QString& f : {im.colourFile, im.svFile, im.atFile})
        ASSERT_TRUE(Pictures::writeBmp(im.colour, f));
    im.resetLinks(0);
    test::edit(wide).images.push_back(im);
    wide.select(0);
    PartitionSession s;
    ASSERT_TRUE(s.open(wide));
    struct Case {
        int divisions;
        std::vector<int> columns;
    } cases[] = {{50, {16, 33, 50, 823}}, {2, {420}}, {7, {120, 240, 720}}};
    for (const Case& c : cases) {
        // view takes the division count itself, not its index; 0 draws no grid, as the last check
        // confirms.
        const QImage v = s.view(View::Image, c.divisions);
        for (int x : c.columns) {
            for (int dx : {-1, 0, 1})
                EXPECT_EQ(test::at(v, x + dx, 3), markers::kFurGreen)
                    << c.divisions << " at " << x + dx;
            // Green at x - 1, x and x + 1 but not at x - 2 shows each grid column is exactly three
            // pixels wide.
            EXPECT_NE(test::at(v, x - 2, 3), markers::kFurGreen) << c.divisions << " at " << x - 2;
        }
    }
    EXPECT_NE(test::at(s.view(View::Image, 0), 16, 3), markers::kFurGreen);
}

TEST(PartitionSession, PencilLineAndEraser)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    // chooseTool returns a message number, 0 when the tool is taken without remark.
    EXPECT_EQ(s.chooseTool(Tool::Pencil), 0);
    s.penColour = {0, 0, 0};
    // press and release must come in pairs: release is what writes the stroke into the map.
    s.press({1, 1});
    s.move({5, 1});
    // A dot at each position: the pixels between two moves stay empty.
    EXPECT_EQ(s.currentOverlay().map.at(1, 1), 0); // the map follows on release
    s.release({5, 1});
    const Overlay& o = s.currentOverlay();
    // Each event leaves a dot covering x and x + 1 on row 1, so the dots at 1 and 5 leave column 3
    // unmarked in both map and bitmap.
    for (int x : {1, 2, 5, 6})
        EXPECT_EQ(o.map.at(1, x), 100) << x;
    EXPECT_EQ(o.map.at(1, 3), 0);
    EXPECT_EQ(test::at(o.bitmap, 3, 1), markers::kEmptyOverlay);

    // A line with Shift: its end on the vertical through the start.
    s.chooseTool(Tool::Line);
    s.press({10, 2});
    // With Shift the end is constrained against the start (10, 2): dx = 3, dy = 7, so it moves
    // onto the vertical, giving (10, 9).
    s.move({13, 9}, true);
    EXPECT_EQ(s.rubberLine(), QLine(10, 2, 10, 9));
    s.release({13, 9}, true);
    for (int y = 2; y <= 9; ++y)
        EXPECT_EQ(s.currentOverlay().map.at(y, 10), 100) << y;
    EXPECT_EQ(s.currentOverlay().map.at(9, 13), 0);
    // The rubber line exists only between press and release.
    EXPECT_TRUE(s.rubberLine().isNull());

    // A new start with Shift keeps to the line through the previous start.
    s.press({13, 4}, true);
    EXPECT_EQ(s.rubberLine().p1(), QPoint(13, 2));
    s.release({17, 2});
    EXPECT_EQ(s.currentOverlay().map.at(2, 15), 100);

    // The eraser at zoom 100 %: a square of 17 pixels, clipped at the edges.
    s.chooseTool(Tool::Eraser);
    // Reach 8 around (10, 9) clears x 2 to 18 and y 1 to 17, clipped to the 20 x 12 drawing. That
    // takes the whole vertical line and the pencil dot at (2, 1), but not (1, 1).
    s.press({10, 9});
    s.release({10, 9});
    for (int y = 2; y <= 9; ++y)
        EXPECT_EQ(s.currentOverlay().map.at(y, 10), 0) << y;
    EXPECT_EQ(s.currentOverlay().map.at(1, 1), 100); // |dx| = 9 > 8
    EXPECT_EQ(test::at(s.currentOverlay().bitmap, 2, 1), markers::kEmptyOverlay);
}

TEST(PartitionSession, HiddenOverlayAndSelectionOverlayRefuseDrawing)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    s.chooseTool(Tool::Pencil);
    s.setVisible(0, false);
    // Drawing on a hidden overlay is refused with 166, and the paired release then writes nothing.
    EXPECT_EQ(s.press({1, 1}), 166);
    s.release({1, 1});
    EXPECT_EQ(s.currentOverlay().map.at(1, 1), 0);
    s.setVisible(0, true);

    s.chooseTool(Tool::Polygon);
    // With a drawing overlay current, the polygon tool's first press pushes a selection overlay
    // and makes it current.
    s.press({1, 1});
    EXPECT_EQ(s.overlays().size(), 2u);
    EXPECT_TRUE(s.currentOverlay().isSelection());
    // Back to the pencil: a new drawing overlay, and message 287.
    EXPECT_EQ(s.chooseTool(Tool::Pencil), 287);
    EXPECT_EQ(s.overlays().size(), 3u);
    EXPECT_FALSE(s.currentOverlay().isSelection());
    EXPECT_EQ(s.chooseTool(Tool::Line), 0);
}

TEST(PartitionSession, PolygonClosesNearItsFirstPoint)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    s.chooseTool(Tool::Polygon);
    // Before any point is placed the cursor is kPolygonCursor wherever the pointer is.
    EXPECT_EQ(s.polygonCursor({2, 2}), PartitionSession::kPolygonCursor);
    s.press({2, 2});
    s.press({14, 2});
    // Shift constrains against the last point (14, 2): dx = -1 and dy = 9, so the point goes
    // straight below it.
    s.press({13, 11}, true); // Shift: straight below the last point
    EXPECT_EQ(s.polygon().last(), QPoint(14, 11));
    s.press({2, 11});
    // (5, 7) is 3 across and 5 down from (2, 2), within the snapping distance, so the first point
    // is appended again, making five points.
    s.press({5, 7}); // within 8 of the first point: snapped onto it
    EXPECT_EQ(s.polygon().last(), QPoint(2, 2));
    EXPECT_EQ(s.polygon().size(), 5);
    struct Cursor {
        QPoint at;
        int cursor;
    } cursors[] = {{{6, 6}, 65}, {{-2, -2}, 65}, {{7, 2}, 64}, {{2, 7}, 64}};
    for (const Cursor& c : cursors)
        EXPECT_EQ(s.polygonCursor(c.at), c.cursor) << c.at.x() << "," << c.at.y();
    // Once the outline has returned to its first point, any further press closes it. This clears
    // the point list and fills the inside with kTransparentRed, leaving the rest white.
    s.press({3, 3}); // closes
    EXPECT_TRUE(s.polygon().isEmpty());
    const QImage& bitmap = s.currentOverlay().bitmap;
    EXPECT_EQ(test::at(bitmap, 11, 3), markers::kTransparentRed);
    EXPECT_EQ(test::at(bitmap, 3, 8), markers::kTransparentRed);
    EXPECT_EQ(test::at(bitmap, 15, 3), markers::kWhite);
    EXPECT_EQ(test::at(bitmap, 0, 0), markers::kWhite);
    // The next click starts another selection overlay.
    s.press({15, 1});
    EXPECT_EQ(s.overlays().size(), 3u);
    EXPECT_EQ(s.current(), 2);
}

TEST(PartitionSession, OverlayManagement)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    // The last remaining overlay can be neither removed nor moved; every such call returns false.
    EXPECT_FALSE(s.mayRemove());
    EXPECT_FALSE(s.removeCurrent()); // the only overlay stays
    EXPECT_FALSE(s.moveUp());
    EXPECT_FALSE(s.moveDown());
    s.renameCurrent("bottom");
    // addDrawingOverlay returns the new overlay's index and makes it current, so renameCurrent
    // then names it.
    EXPECT_EQ(s.addDrawingOverlay(), 1);
    s.renameCurrent("top");
    EXPECT_TRUE(s.overlays()[1].name.endsWith(" 2") == false); // renamed
    // moveDown swaps the current overlay with the one below, and the current index and the
    // selected flag move with it.
    EXPECT_TRUE(s.moveDown());
    EXPECT_EQ(s.current(), 0);
    EXPECT_EQ(s.overlays()[0].name, "top");
    EXPECT_TRUE(s.overlays()[0].selected);
    EXPECT_FALSE(s.overlays()[1].selected);
    EXPECT_TRUE(s.moveUp());
    EXPECT_EQ(s.overlays()[1].name, "top");
    // This hides "bottom" at index 0. Removing "top" leaves it current and visible again, so the
    // session never ends up on a hidden overlay.
    s.setVisible(0, false);
    EXPECT_TRUE(s.removeCurrent()); // "top" goes; "bottom" current and visible
    ASSERT_EQ(s.overlays().size(), 1u);
    EXPECT_EQ(s.overlays()[0].name, "bottom");
    EXPECT_TRUE(s.overlays()[0].visible);
    EXPECT_EQ(s.current(), 0);
    // The counter keeps growing: the next name is the third.
    s.addSelectionOverlay();
    EXPECT_TRUE(s.currentOverlay().name.endsWith(" 3"));
}

// An overlay from letters: "." empty, "#" black drawn, "r" selected.
OverlayStack overlaysOf(int w, int h, std::vector<std::pair<QPoint, char>> pixels)
{
    // Builds a two-entry stack from letter pixels for burn: the selection at index 0 and the
    // drawing overlay at index 1.
    OverlayStack list;
    const Rgb& e = markers::kEmptyOverlay;
    // The drawing overlay starts filled with kEmptyOverlay. The selection's bitmap stays at
    // newBitmap's default white, the colour that reads as unselected.
    Overlay drawingOverlay = PartitionSession::drawingOverlay(newBitmap(w, h, e.r, e.g, e.b));
    Overlay selection;
    selection.kind = Overlay::Kind::Selection;
    selection.bitmap = newBitmap(w, h);
    for (const auto& [p, c] : pixels) {
        if (c == 'r')
            markers::kTransparentRed.put(selection.bitmap.scanLine(p.y()) + 3 * p.x());
        else {
            // Scanlines hold three bytes per pixel, hence 3 * x. A drawn pixel is marked both in
            // the bitmap and with 100 in the map.
            markers::kBlack.put(drawingOverlay.bitmap.scanLine(p.y()) + 3 * p.x());
            drawingOverlay.map.at(p.y(), p.x()) = 100;
        }
    }
    list.push_back(selection);
    list.push_back(drawingOverlay);
    return list;
}

TEST(PartitionSession, BurningOverlays)
{
    struct Case {
        const char* name;
        bool selectionVisible;
        bool drawingVisible;
        // pixel (1, 1) of the drawing is both selected and drawn; (2, 1) only selected.
        Rgb both;
        int bothOpacity;
        Rgb selectedOnly;
        int selectedOpacity;
    } cases[] = {
        {"both visible", true, true, markers::kBlack, 100, markers::kTransparentRed, 0},
        {"selection hidden", false, true, markers::kBlack, 100, markers::kWhite, 100},
        {"drawing hidden", true, false, markers::kTransparentRed, 0, markers::kTransparentRed, 0},
        {"none", false, false, markers::kWhite, 100, markers::kWhite, 100},
    };
    for (const Case& c : cases) {
        // Pixel (1, 1) is both selected and drawn, and (2, 1) is only selected.
        OverlayStack list = overlaysOf(5, 4, {{{1, 1}, 'r'}, {{2, 1}, 'r'}, {{1, 1}, '#'}});
        list[0].visible = c.selectionVisible;
        list[1].visible = c.drawingVisible;
        // The image lies at (1, 1) of the drawing and runs off its right edge.
        QImage colour = newBitmap(6, 2);
        QImage source = newBitmap(6, 2);
        // burn's offset (1, 1) maps drawing (1, 1) to image (0, 0). The 6-wide image reaches
        // drawing x 6, past the 5-wide overlays.
        OpacityMap opacity(2, 6, 100);
        // In the cases a visible drawn pixel wins over a visible selection (black, opacity 100). A
        // selected pixel becomes kTransparentRed with opacity 0, and a hidden overlay changes
        // nothing.
        PartitionSession::burn(list, 1, 1, colour, &source, opacity);
        EXPECT_EQ(test::at(colour, 0, 0), c.both) << c.name;
        EXPECT_EQ(test::at(source, 0, 0), c.both) << c.name;
        EXPECT_EQ(opacity.at(0, 0), c.bothOpacity) << c.name;
        EXPECT_EQ(test::at(colour, 1, 0), c.selectedOnly) << c.name;
        EXPECT_EQ(opacity.at(0, 1), c.selectedOpacity) << c.name;
        // Image column 5 lies at drawing x 6, outside the overlays, so burn leaves it white.
        EXPECT_EQ(test::at(colour, 5, 1), markers::kWhite) << c.name; // outside the drawing
    }
}

TEST(PartitionSession, InvertedPolygonKeepsOnlyItsInside)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    // With invertSelection, apply keeps only the polygon's inside and makes everything else
    // transparent red with opacity 0.
    s.invertSelection = true;
    s.chooseTool(Tool::Polygon);
    // The image covers (4, 3) to (13, 8); the polygon (6, 4) to (9, 6).
    for (QPoint p : {QPoint(6, 4), QPoint(16, 4), QPoint(16, 14), QPoint(6, 14), QPoint(7, 5)})
        s.press(p);
    ASSERT_TRUE(s.polygon().isEmpty());
    QString error;
    ASSERT_TRUE(s.apply(&error)) << error.toStdString();
    const ImageLayer& im = f.d.image(1);
    // Image (row, column) reads: row 0, column 0 is drawing (4, 3), outside x 6 to 16, and row 5,
    // column 1 is drawing (5, 8), also outside.
    EXPECT_EQ(im.opacity.at(0, 0), 0);   // drawing (4, 3): outside
    EXPECT_EQ(im.opacity.at(2, 3), 100); // drawing (7, 5): inside
    EXPECT_EQ(im.opacity.at(5, 9), 100); // drawing (13, 8): inside
    EXPECT_EQ(im.opacity.at(5, 1), 0);   // drawing (5, 8): outside
    EXPECT_EQ(test::at(im.colour, 0, 0), markers::kTransparentRed);
    EXPECT_EQ(test::at(im.colour, 3, 2), markers::kWhite);
}

TEST(PartitionSession, ApplyWritesTheFilesAsOneStep)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    // A tierced partition line across the image, drawn in black.
    s.chooseTool(Tool::Line);
    // The line at drawing y 5 crosses the image at its row 2, from column 0 to 9.
    s.press({0, 5});
    s.release({19, 5});
    // view already shows the stroke, but the image itself stays white until apply.
    const QImage before = s.view(View::Image, 0);
    EXPECT_EQ(test::at(before, 8, 5), markers::kBlack);
    EXPECT_EQ(test::at(f.d.image(1).colour, 4, 2), markers::kWhite); // nothing applied yet
    QString error;
    ASSERT_TRUE(s.apply(&error)) << error.toStdString();
    EXPECT_TRUE(f.d.modified());
    const ImageLayer& im = f.d.image(1);
    // flushAllFiles runs before the files are read back, so the checks see what the history step
    // wrote to disk.
    DrawingHistory::flushAllFiles();
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(test::at(im.colour, x, 2), markers::kBlack) << x;
        EXPECT_EQ(test::at(Pictures::readBmp(im.svFile), x, 2), markers::kBlack) << x;
    }
    // The at file takes the black row like the sv file. The colour file's row 1 was never touched,
    // so it stays white.
    EXPECT_EQ(test::at(Pictures::readBmp(im.atFile), 5, 2), markers::kBlack);
    EXPECT_EQ(test::at(Pictures::readBmp(im.colourFile), 5, 1), markers::kWhite);
    // One undo reverts the whole apply: modified() turns false and both the image and the sv file
    // are white again.
    f.d.history().undo();
    DrawingHistory::flushAllFiles();
    EXPECT_FALSE(f.d.modified());
    EXPECT_EQ(test::at(f.d.image(1).colour, 5, 2), markers::kWhite);
    EXPECT_EQ(test::at(Pictures::readBmp(f.d.image(1).svFile), 5, 2), markers::kWhite);
}

TEST(PartitionSession, FourViews)
{
    PartitionDrawing f;
    PartitionSession s;
    ASSERT_TRUE(s.open(f.d));
    // Pixel (0, 0): the grey pale only; (5, 5): the edited image's white;
    // (6, 5): its black column.
    struct Case {
        View view;
        Rgb field, white, black;
    } cases[] = {
        {View::Mask, {100, 100, 100}, markers::kWhite, markers::kBlack},
        {View::Real, {146, 146, 146}, markers::kWhite, {102, 102, 102}}, // 70 %; the image at 60 %
        {View::Image, markers::kWhite, markers::kWhite, markers::kBlack},
        {View::Total, {178, 178, 178}, markers::kWhite, markers::kBlack}, // the others at 50 %
    };
    for (const Case& c : cases) {
        const QImage v = s.view(c.view, 0);
        ASSERT_EQ(v.size(), QSize(20, 12));
        EXPECT_EQ(test::at(v, 0, 0), c.field) << int(c.view);
        EXPECT_EQ(test::at(v, 5, 5), c.white) << int(c.view);
        EXPECT_EQ(test::at(v, 6, 5), c.black) << int(c.view);
    }
    // The red dotted frame of the image's bounds, (4, 3) to (14, 9).
    const QImage v = s.view(View::Image, 0);
    int red = 0;
    for (int x = 0; x < 20; ++x)
        for (int y : {2, 3, 4}) {
            // The frame runs from (4, 3) to (14, 9), one past the image's last column and row, and
            // only its top and the start of its sides are sampled here.
            const bool onFrame = (y == 3 && x >= 4 && x <= 14) || (y == 4 && (x == 4 || x == 14));
            if (test::at(v, x, y) == markers::kTransparentRed) {
                EXPECT_TRUE(onFrame) << x << "," << y;
                ++red;
            }
        }
    EXPECT_GE(red, 4);
    // Between 4 and 12 red pixels among the 15 sampled frame positions: some are present but not
    // all, so the frame is dotted.
    EXPECT_LT(red, 13); // dotted, not solid
}

} // namespace
