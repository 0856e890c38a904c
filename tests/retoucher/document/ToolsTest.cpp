// The selection tools' masks with Shift and Alt, the outline's border list
// and its animation, the drawing tools on tiny pictures, and undo and redo
// across tools.
#include "Bitmap.h"
#include "DrawingTools.h"
#include "PictureDocument.h"
#include "SelectionOutline.h"
#include "SelectionShapes.h"
#include "TestFiles.h"
#include "ToolSession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace keldoran;
using qiro::test::TempDir;

namespace {

// The mask as rows of '#' (selected) and '.'.
QStringList rows(const SelectionMask& mask)
{
    QStringList out;
    for (int y = 0; y < mask.height(); ++y) {
        QString row;
        for (int x = 0; x < mask.width(); ++x)
            row += mask.selected(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        out << row;
    }
    return out;
}

QRgb at(const QImage& image, int x, int y)
{
    return colourAt(image, QPoint(x, y));
}

struct Fixture {
    TempDir dir;
    PictureDocument doc;
    ToolSession session;
    ToolContext context;
    explicit Fixture(int w = 8, int h = 6, QRgb fill = qRgb(255, 255, 255))
        : doc(qiro::newBitmap(w, h, quint8(qRed(fill)), quint8(qGreen(fill)), quint8(qBlue(fill))),
              "/pictures/test.bmp", dir.file("steps")),
          session(doc)
    {
        context.foreground = qRgb(200, 10, 20);
    }
    bool drag(int tool, QPoint from, QPoint to, Modifiers m = {})
    {
        session.setTool(tool);
        bool changed = session.press(from, m, context);
        changed |= session.move(to, m, context);
        return session.release(to, m, context) || changed;
    }
};

} // namespace

TEST(SelectionShapes, ModesOfShiftAndAlt)
{
    EXPECT_EQ(selectionModeFor(false, false), SelectionMode::Replace);
    EXPECT_EQ(selectionModeFor(true, false), SelectionMode::Add);
    EXPECT_EQ(selectionModeFor(false, true), SelectionMode::Subtract);
    EXPECT_EQ(selectionModeFor(true, true), SelectionMode::Add);
}

TEST(SelectionTools, RectangleAndEllipseWithShiftAndAlt)
{
    struct Case {
        const char* name;
        int tool;
        QPoint from, to;
        Modifiers modifiers;
        bool startSelected; // a selection of column 0 before
        QStringList expected;
    };
    const Modifiers none{}, shift{true, false, false}, alt{false, true, false};
    const Case cases[] = {
        {"rectangle replaces",
         RectangleSelection,
         {1, 1},
         {4, 3},
         none,
         true,
         {"......", ".###..", ".###..", "......", "......"}},
        {"dragged backwards",
         RectangleSelection,
         {4, 3},
         {1, 1},
         none,
         false,
         {"......", ".###..", ".###..", "......", "......"}},
        {"shift adds",
         RectangleSelection,
         {2, 0},
         {4, 2},
         shift,
         true,
         {"#.##..", "#.##..", "#.....", "#.....", "#....."}},
        {"alt subtracts",
         RectangleSelection,
         {0, 1},
         {3, 3},
         alt,
         true,
         {"#.....", "......", "......", "#.....", "#....."}},
        {"shift without selection: a square",
         RectangleSelection,
         {0, 0},
         {3, 1},
         shift,
         false,
         {"###...", "###...", "###...", "......", "......"}},
        {"one pixel wide: nothing",
         RectangleSelection,
         {1, 0},
         {2, 4},
         none,
         true,
         {"#.....", "#.....", "#.....", "#.....", "#....."}},
        {"ellipse",
         EllipseSelection,
         {0, 0},
         {6, 5},
         none,
         false,
         {".####.", "######", "######", "######", ".####."}},
        {"small ellipse",
         EllipseSelection,
         {1, 1},
         {5, 4},
         none,
         false,
         {"......", "..##..", ".####.", "..##..", "......"}},
    };
    for (const Case& c : cases) {
        Fixture f(6, 5);
        if (c.startSelected)
            for (int y = 0; y < 5; ++y)
                f.doc.mask().set(0, y, true);
        f.drag(c.tool, c.from, c.to, c.modifiers);
        EXPECT_EQ(rows(f.doc.mask()).join('/').toStdString(), c.expected.join('/').toStdString())
            << c.name;
        EXPECT_FALSE(f.doc.isModified()) << c.name; // a selection is no change of the picture
    }
}

TEST(SelectionShapes, RegionReplacesAddsOrSubtracts)
{
    SelectionMask region(4, 1);
    region.set(1, 0, true);
    region.set(2, 0, true);
    struct Case {
        SelectionMode mode;
        const char* expected; // the mask "#..#" after the region
    };
    for (const Case c : {Case{SelectionMode::Replace, ".##."}, Case{SelectionMode::Add, "####"},
                         Case{SelectionMode::Subtract, "#..#"}}) {
        SelectionMask mask(4, 1);
        mask.set(0, 0, true);
        mask.set(3, 0, true);
        mask.set(2, 0, c.mode == SelectionMode::Subtract);
        EXPECT_TRUE(paintRegion(mask, region, c.mode));
        EXPECT_EQ(rows(mask).join("").toStdString(), c.expected) << int(c.mode);
    }
    SelectionMask other(3, 1);
    EXPECT_FALSE(paintRegion(other, region, SelectionMode::Add));
}

TEST(SelectionTools, PolygonClosesNearItsFirstVertexOrOnDoubleClick)
{
    Fixture f(8, 8);
    f.session.setTool(PolygonSelection);
    EXPECT_FALSE(f.session.press({1, 1}, {}, f.context));
    EXPECT_FALSE(f.session.press({6, 1}, {}, f.context));
    EXPECT_FALSE(f.session.press({6, 6}, {}, f.context));
    EXPECT_EQ(f.session.preview(), ToolSession::Preview::Polygon);
    EXPECT_TRUE(f.session.wouldClose({5, 5}));  // within 5 in x and y of (1, 1)
    EXPECT_FALSE(f.session.wouldClose({6, 2})); // 5 away is not within
    EXPECT_FALSE(f.session.press({1, 6}, {}, f.context));
    EXPECT_TRUE(f.session.press({3, 4}, {}, f.context)); // closes
    EXPECT_EQ(f.session.preview(), ToolSession::Preview::None);
    EXPECT_TRUE(f.doc.mask().selected(3, 3));
    EXPECT_FALSE(f.doc.mask().selected(7, 7));
    EXPECT_FALSE(f.doc.outline().isEmpty());

    // Alt subtracts a triangle closed by a double click.
    f.session.press({0, 0}, {false, true, false}, f.context);
    f.session.press({7, 0}, {}, f.context);
    EXPECT_TRUE(f.session.doubleClick({0, 7}, {}, f.context));
    EXPECT_FALSE(f.doc.mask().selected(2, 2));
    EXPECT_TRUE(f.doc.mask().selected(5, 5));
}

TEST(SelectionTools, FreehandTakesEveryPointerPosition)
{
    Fixture f(8, 8);
    f.session.setTool(FreehandSelection);
    f.session.press({1, 1}, {}, f.context);
    for (QPoint p : {QPoint(6, 1), QPoint(6, 6), QPoint(1, 6)})
        f.session.move(p, {}, f.context);
    EXPECT_EQ(f.session.previewPolygon().size(), 4);
    EXPECT_TRUE(f.session.release({1, 5}, {}, f.context)); // within 5 of the start
    EXPECT_TRUE(f.doc.mask().selected(3, 3));
    EXPECT_FALSE(f.doc.mask().selected(0, 0));
}

TEST(SelectionTools, FreehandClosesByThePolygonsRule)
{
    // A trace from (1, 1) round to its release point; released far from the
    // start it stays open, and the next press goes on from it or closes it.
    struct Case {
        QPoint release;
        QPoint nextPress; // (-1, -1): none
        bool closedAtRelease;
        bool closedAtPress;
    };
    const Case cases[] = {
        {{4, 4}, {-1, -1}, true, false},  // 3 and 3 away: closes
        {{6, 5}, {-1, -1}, false, false}, // 5 away in x: stays open
        {{6, 5}, {2, 2}, false, true},    // a press near the start closes it
        {{6, 5}, {1, 7}, false, false},   // a press elsewhere goes on
    };
    for (const Case& c : cases) {
        Fixture f(8, 8);
        f.session.setTool(FreehandSelection);
        f.session.press({1, 1}, {}, f.context);
        for (QPoint p : {QPoint(6, 1), QPoint(6, 6), QPoint(1, 6)})
            f.session.move(p, {}, f.context);
        EXPECT_EQ(f.session.release(c.release, {}, f.context), c.closedAtRelease) << c.release.x();
        EXPECT_EQ(f.doc.mask().hasSelection(), c.closedAtRelease);
        EXPECT_EQ(f.session.preview() == ToolSession::Preview::Polygon, !c.closedAtRelease);
        if (c.nextPress.x() < 0) continue;
        const int open = int(f.session.previewPolygon().size());
        EXPECT_EQ(f.session.press(c.nextPress, {}, f.context), c.closedAtPress);
        EXPECT_EQ(f.doc.mask().hasSelection(), c.closedAtPress);
        if (!c.closedAtPress) {
            EXPECT_EQ(f.session.previewPolygon().size(), open + 1);
        }
    }
}

TEST(SelectionOutline, BorderListAndTicks)
{
    SelectionMask mask(6, 5);
    for (int y = 1; y <= 3; ++y)
        for (int x = 0; x <= 3; ++x)
            mask.set(x, y, true);
    const QVector<QPoint> border = SelectionOutline::borderOf(mask);
    // All but the two inner pixels (1, 2) and (2, 2); (0, 2) lies on the edge.
    EXPECT_EQ(border.size(), 10);
    EXPECT_FALSE(border.contains(QPoint(1, 2)));
    EXPECT_FALSE(border.contains(QPoint(2, 2)));
    EXPECT_TRUE(border.contains(QPoint(0, 2)));
    EXPECT_TRUE(border.contains(QPoint(3, 2)));

    // The first tick lights half of the period, later ticks swap them.
    int lit = 0;
    for (int x = 0; x < 8; ++x) {
        const bool first = SelectionOutline::invertedAt(x, 0, 1);
        lit += first;
        EXPECT_NE(SelectionOutline::invertedAt(x, 0, 2), first) << x;
        EXPECT_EQ(SelectionOutline::invertedAt(x, 0, 3), first) << x;
        EXPECT_FALSE(SelectionOutline::invertedAt(x, 0, 0));
    }
    EXPECT_EQ(lit, 4);
    // ((14 − y mod 8 − x mod 8) mod 8 + 1) mod 8 < 4.
    EXPECT_TRUE(SelectionOutline::invertedAt(7, 0, 1));  // (7 + 1) mod 8 = 0
    EXPECT_FALSE(SelectionOutline::invertedAt(0, 0, 1)); // (6 + 1) mod 8 = 7

    // Shown over a copy: the picture itself keeps its pixels.
    SelectionOutline outline;
    outline.rebuild(mask);
    const QImage picture = qiro::newBitmap(6, 5, 10, 20, 30);
    EXPECT_EQ(outline.shownOver(picture), picture);
    outline.advance();
    const QImage shown = outline.shownOver(picture);
    int inverted = 0;
    for (const QPoint& p : border)
        inverted += colourAt(shown, p) == qRgb(245, 235, 225);
    EXPECT_GT(inverted, 0);
    EXPECT_LT(inverted, 10);
    EXPECT_EQ(colourAt(picture, {0, 1}), qRgb(10, 20, 30));
}

TEST(DrawingTools, StrokesOnTinyPictures)
{
    const QRgb red = qRgb(255, 0, 0);
    QImage image = qiro::newBitmap(5, 5);
    drawDot(image, {2, 2}, 1, red);
    EXPECT_EQ(at(image, 2, 2), red);
    EXPECT_EQ(at(image, 3, 2), qRgb(255, 255, 255));
    drawDot(image, {9, 9}, 1, red); // outside: nothing, no crash

    QImage line = qiro::newBitmap(5, 5);
    drawLine(line, {0, 4}, {4, 4}, 1, red);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(at(line, x, 4), red) << x;
    EXPECT_EQ(at(line, 2, 3), qRgb(255, 255, 255));

    EXPECT_EQ(constrainedEnd({10, 10}, {14, 30}), QPoint(10, 30));
    EXPECT_EQ(constrainedEnd({10, 10}, {30, 14}), QPoint(30, 10));
    EXPECT_EQ(constrainedEnd({10, 10}, {13, 13}), QPoint(10, 13)); // |dy| = |dx|: vertical

    const QImage backup = qiro::newBitmap(6, 6, 0, 0, 0);
    QImage erased = qiro::newBitmap(6, 6);
    eraseSquare(erased, backup, {0, 0}, 1); // clipped at the corner
    EXPECT_EQ(at(erased, 1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(at(erased, 2, 2), qRgb(255, 255, 255));

    SelectionMask mask(6, 6);
    mask.set(3, 3, true);
    QImage painted = qiro::newBitmap(6, 6, 9, 9, 9);
    EXPECT_EQ(fillSelected(painted, mask, red), 1);
    EXPECT_EQ(at(painted, 3, 3), red);
    restoreOutside(painted, backup, mask);
    EXPECT_EQ(at(painted, 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(at(painted, 3, 3), red);
}

TEST(ToolSession, DrawingToolsRecordOneStepEachAndKeepToTheSelection)
{
    Fixture f(8, 8);
    const QRgb ink = f.context.foreground;
    // Pencil: a dot at the press and at every move.
    f.drag(Pencil, {1, 1}, {2, 1});
    EXPECT_EQ(at(f.doc.image(), 1, 1), ink);
    EXPECT_EQ(at(f.doc.image(), 2, 1), ink);
    EXPECT_EQ(f.doc.steps().counter(), 2);
    EXPECT_TRUE(f.doc.isModified());

    // Line with Shift: vertical from the start.
    f.session.setTool(LineTool);
    f.session.press({5, 0}, {}, f.context);
    f.session.move({6, 7}, {true, false, false}, f.context);
    EXPECT_EQ(at(f.doc.image(), 5, 3), qRgb(255, 255, 255)); // only a preview while moving
    EXPECT_EQ(f.session.preview(), ToolSession::Preview::Line);
    EXPECT_EQ(f.session.dragSize(), QSize(0, 7)); // run and rise of the constrained line
    f.session.release({6, 7}, {true, false, false}, f.context);
    EXPECT_EQ(at(f.doc.image(), 5, 3), ink);
    EXPECT_EQ(at(f.doc.image(), 6, 7), qRgb(255, 255, 255));
    EXPECT_EQ(f.doc.steps().counter(), 3);

    // Eraser at zoom 4 (half-side 2) restores from the stroke's backup:
    // nothing changes since the backup holds the same pixels.
    f.doc.zoom().setIndex(7);
    f.drag(Eraser, {5, 3}, {5, 3});
    EXPECT_EQ(at(f.doc.image(), 5, 3), ink);
    EXPECT_EQ(f.doc.steps().counter(), 4);

    // With a selection, a stroke leaves everything outside it as it was.
    f.doc.mask().set(0, 5, true);
    f.drag(LineTool, {0, 5}, {7, 5});
    EXPECT_EQ(at(f.doc.image(), 0, 5), ink);
    EXPECT_EQ(at(f.doc.image(), 3, 5), qRgb(255, 255, 255));

    // Undo and redo across the tools.
    EXPECT_TRUE(f.doc.undo());
    EXPECT_EQ(at(f.doc.image(), 0, 5), qRgb(255, 255, 255));
    EXPECT_TRUE(f.doc.undo());
    EXPECT_TRUE(f.doc.undo());
    EXPECT_EQ(at(f.doc.image(), 5, 3), qRgb(255, 255, 255)); // before the line
    EXPECT_EQ(at(f.doc.image(), 1, 1), ink);
    EXPECT_TRUE(f.doc.redo());
    EXPECT_EQ(at(f.doc.image(), 5, 3), ink);
    // A new stroke drops the steps above.
    f.drag(Pencil, {7, 7}, {7, 7});
    EXPECT_FALSE(f.doc.steps().canRedo());
    EXPECT_EQ(f.doc.steps().top(), f.doc.steps().counter());
    EXPECT_FALSE(QFile::exists(f.doc.steps().stepFile(f.doc.steps().top() + 1)));
}

// The one way to change the pixels: a change ends with one step, or
// records nothing and gives back what it kept.
TEST(PictureChange, EndsWithOneStepOrGivesThePixelsBack)
{
    Fixture f(4, 3);
    const QRgb white = qRgb(255, 255, 255), ink = f.context.foreground;
    {
        PictureChange change(f.doc, PictureChange::Start::Kept);
        change.image().setPixel(1, 1, ink);
        EXPECT_EQ(at(change.before(), 1, 1), white);
        change.cancel();
    }
    EXPECT_EQ(at(f.doc.image(), 1, 1), white);
    EXPECT_EQ(f.doc.steps().counter(), 1);
    EXPECT_FALSE(f.doc.isModified());

    {
        PictureChange(f.doc).image().setPixel(2, 1, ink);
    } // ends with its scope
    EXPECT_EQ(at(f.doc.image(), 2, 1), ink);
    EXPECT_EQ(f.doc.steps().counter(), 2);
    EXPECT_TRUE(f.doc.isModified());
    EXPECT_TRUE(f.doc.undo());
    EXPECT_EQ(at(f.doc.image(), 2, 1), white);

    // A stroke left unfinished (another tool chosen while pressed) is undone
    // and records nothing.
    f.session.setTool(Pencil);
    f.session.press({0, 0}, {}, f.context);
    EXPECT_EQ(at(f.doc.image(), 0, 0), ink);
    f.session.setTool(LineTool);
    EXPECT_EQ(at(f.doc.image(), 0, 0), white);
    EXPECT_EQ(f.doc.steps().counter(), 1);
    EXPECT_TRUE(f.doc.steps().canRedo()); // the undone step is still above
}

TEST(ToolSession, PickColourTakesForegroundOrBackgroundWithAlt)
{
    Fixture f(4, 4, qRgb(1, 2, 3));
    QRgb fg = 0, bg = 0;
    f.context.picked = [&](QRgb c, bool background) { (background ? bg : fg) = c; };
    f.session.setTool(PickColour);
    f.session.press({1, 1}, {}, f.context);
    f.session.release({1, 1}, {}, f.context);
    EXPECT_EQ(fg, qRgb(1, 2, 3));
    f.session.press({2, 2}, {false, true, false}, f.context);
    EXPECT_EQ(bg, qRgb(1, 2, 3));
    EXPECT_EQ(f.doc.steps().counter(), 1);
}

TEST(PictureDocument, UndoStepsAndTheirFiles)
{
    TempDir dir;
    const QString folder = dir.file("tempi/123/1");
    QString firstStep;
    {
        PictureDocument doc(qiro::newBitmap(3, 2), "/p/blason.jpg", folder);
        EXPECT_EQ(doc.steps().counter(), 1);
        firstStep = doc.steps().stepFile(1);
        EXPECT_EQ(firstStep, folder + "/tmpsvblason0001.bmp");
        EXPECT_TRUE(QFile::exists(firstStep));
        // Undo right after opening stays at step 1.
        EXPECT_FALSE(doc.undo());
        EXPECT_EQ(doc.steps().counter(), 1);
        EXPECT_FALSE(doc.isModified());

        // "Effacer" needs a selection and paints it with the background.
        EXPECT_FALSE(doc.clearSelection(qRgb(0, 0, 0)));
        doc.selectAll();
        EXPECT_TRUE(doc.clearSelection(qRgb(0, 0, 0)));
        EXPECT_EQ(colourAt(doc.image(), {2, 1}), qRgb(0, 0, 0));
        EXPECT_EQ(doc.steps().counter(), 2);
        doc.invertSelection();
        EXPECT_FALSE(doc.hasSelection());

        // A step file deleted outside the program: the picture stays.
        QFile::remove(doc.steps().stepFile(1));
        EXPECT_FALSE(doc.undo());
        EXPECT_EQ(colourAt(doc.image(), {2, 1}), qRgb(0, 0, 0));
        EXPECT_EQ(doc.steps().counter(), 2);

        // Numbers past 9999 keep all their digits.
        EXPECT_EQ(doc.steps().stepFile(12345), folder + "/tmpsvblason12345.bmp");

        // A crop restarts the history at step 1 on the part kept.
        EXPECT_TRUE(doc.crop(QRect(1, 0, 2, 2)));
        EXPECT_EQ(doc.size(), QSize(2, 2));
        EXPECT_EQ(doc.steps().counter(), 1);
        EXPECT_EQ(doc.steps().top(), 1);
        EXPECT_EQ(doc.mask().size(), QSize(2, 2));
    }
    // The window's folder goes with it.
    EXPECT_FALSE(QDir(folder).exists());
}

// A frame reaching beyond the picture enlarges it: the picture's pixels
// keep their place in the frame and the rest takes the colour given.
TEST(PictureDocument, CropBeyondThePictureAddsTheColourGiven)
{
    TempDir dir;
    QImage picture = qiro::newBitmap(4, 3, 10, 20, 30);
    picture.setPixel(0, 0, qRgb(200, 0, 0));
    struct Case {
        QRect frame;
        bool done;
        QSize size;
        QPoint origin; // where the picture's pixel (0, 0) lands
    };
    const Case cases[] = {
        {QRect(-2, -1, 8, 5), true, {8, 5}, {2, 1}}, // grown on every side
        {QRect(1, 1, 5, 2), true, {5, 2}, {-1, -1}}, // cut left and top, grown right
        {QRect(-3, 0, 2, 3), false, {4, 3}, {0, 0}}, // misses the picture
        {QRect(0, 0, 0, 3), false, {4, 3}, {0, 0}},  // empty
    };
    for (const Case& c : cases) {
        PictureDocument doc(picture, "/p/photo.bmp", dir.file("steps"));
        EXPECT_EQ(doc.crop(c.frame, qRgb(1, 2, 3)), c.done) << c.frame.x();
        EXPECT_EQ(doc.size(), c.size) << c.frame.x();
        if (!c.done) continue;
        const QRect inside = QRect(c.origin, picture.size()).intersected(doc.image().rect());
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                const QPoint from = QPoint(x, y) - c.origin;
                const QRgb expected = inside.contains(x, y) ? picture.pixel(from) : qRgb(1, 2, 3);
                EXPECT_EQ(colourAt(doc.image(), {x, y}), expected) << x << "," << y;
            }
    }
}

TEST(UndoSteps, StaleFoldersOfDeadProcessesAreRemoved)
{
    TempDir dir;
    const QString tempi = dir.file("tempi");
    const QString own = UndoSteps::processFolder(tempi);
    ASSERT_TRUE(QDir().mkpath(own + "/1"));
    // A number no process runs under (above the kernel's largest pid).
    ASSERT_TRUE(QDir().mkpath(tempi + "/99999999/1"));
    ASSERT_TRUE(QDir().mkpath(tempi + "/notapid"));
    UndoSteps::removeStaleFolders(tempi);
    EXPECT_TRUE(QDir(own).exists());
    EXPECT_FALSE(QDir(tempi + "/99999999").exists());
    EXPECT_TRUE(QDir(tempi + "/notapid").exists()); // not ours to judge
}

TEST(ToolSession, WandAndFillGoThroughTheRegionRule)
{
    // A red block in columns 0 to 2, a dark red pixel at (5, 3), white
    // elsewhere.
    Fixture f(6, 4);
    {
        PictureChange change(f.doc);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                drawDot(change.image(), {x, y}, 1, qRgb(250, 0, 0));
        drawDot(change.image(), {5, 3}, 1, qRgb(240, 0, 0));
    }
    f.doc.markSaved(); // the picture as the test starts (step 2)
    const Modifiers none{}, shift{true, false, false}, alt{false, true, false};

    f.session.setTool(MagicWand);
    EXPECT_TRUE(f.session.press({1, 1}, none, f.context));
    EXPECT_EQ(rows(f.doc.mask()).join('/').toStdString(), "###.../###.../###.../###...");
    EXPECT_FALSE(f.doc.outline().isEmpty());
    // Shift adds the white region; Alt takes the red one out again.
    EXPECT_TRUE(f.session.press({4, 0}, shift, f.context));
    EXPECT_EQ(f.doc.mask().count(), 23);
    EXPECT_TRUE(f.session.press({0, 0}, alt, f.context));
    EXPECT_EQ(rows(f.doc.mask()).join('/').toStdString(), "...###/...###/...###/...##.");
    // The whole picture within a tolerance of 10: both reds.
    f.context.options.wand = {10, true};
    EXPECT_TRUE(f.session.press({0, 0}, none, f.context));
    EXPECT_EQ(f.doc.mask().count(), 13);
    EXPECT_TRUE(f.doc.mask().selected(5, 3));
    EXPECT_FALSE(f.doc.isModified()); // the wand changes the selection only

    // The fill paints the connected white region, only where selected.
    f.doc.selectNone();
    f.doc.mask().set(3, 0, true);
    f.doc.mask().set(4, 0, true);
    f.session.setTool(Fill);
    EXPECT_TRUE(f.session.press({4, 2}, none, f.context));
    EXPECT_EQ(at(f.doc.image(), 3, 0), f.context.foreground);
    EXPECT_EQ(at(f.doc.image(), 4, 0), f.context.foreground);
    EXPECT_EQ(at(f.doc.image(), 4, 2), qRgb(255, 255, 255));
    EXPECT_EQ(f.doc.steps().counter(), 3);
    // Without a selection, all of it; a click outside the picture, nothing.
    f.doc.selectNone();
    EXPECT_TRUE(f.session.press({4, 2}, none, f.context));
    EXPECT_EQ(at(f.doc.image(), 4, 2), f.context.foreground);
    EXPECT_EQ(at(f.doc.image(), 1, 1), qRgb(250, 0, 0));
    EXPECT_FALSE(f.session.press({9, 9}, none, f.context));
    EXPECT_EQ(f.doc.steps().counter(), 4);
    EXPECT_TRUE(f.doc.undo());
    EXPECT_EQ(at(f.doc.image(), 4, 2), qRgb(255, 255, 255));
}
