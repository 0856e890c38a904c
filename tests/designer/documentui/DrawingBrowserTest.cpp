// The drawing browser: its layout rules, the fitting of thumbnails, and the
// previews read from the drawing files in memory.

#include "DocumentUiFixture.h"

#include "Pictures.h"
#include "ZipArchive.h"
#include "libraries/ui/DrawingBrowser.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

using namespace qiro;
using namespace qiro::test;

namespace {

using Kind = DrawingBrowser::Kind;

// Drawing cells are 140x180 and image cells 120x120. The column count is not simply width over
// cell: 700 / 140 = 5, yet drawings get 4 columns. A 20-pixel area still gets one column, so the
// count never drops to zero.
TEST(DrawingBrowserRules, ColumnsRowsAndCells)
{
    const QSize drawing = DrawingBrowser::cellSize(Kind::Drawings);
    const QSize image = DrawingBrowser::cellSize(Kind::Images);
    EXPECT_EQ(drawing, QSize(140, 180));
    EXPECT_EQ(image, QSize(120, 120));
    // A 700-pixel area: 5 columns of images, 4 of drawings.
    EXPECT_EQ(DrawingBrowser::columns(700, image), 5);
    EXPECT_EQ(DrawingBrowser::columns(700, drawing), 4);
    EXPECT_EQ(DrawingBrowser::columns(20, drawing), 1);
    // rows is count over columns rounded up: 5 thumbnails on 4 columns need 2 rows, 12 on 5 need
    // 3, and no thumbnails need no rows.
    struct RowCase {
        int count, columns, rows;
    };
    for (const RowCase& c : {RowCase{0, 4, 0}, RowCase{1, 4, 1}, RowCase{4, 4, 1}, RowCase{5, 4, 2},
                             RowCase{12, 5, 3}})
        EXPECT_EQ(DrawingBrowser::rows(c.count, c.columns), c.rows) << c.count << "/" << c.columns;
    // Thumbnail 5 of 4 columns: row 1, column 1.
    EXPECT_EQ(DrawingBrowser::cellOrigin(5, 4, drawing), QPoint(155, 195));
    // The selection frame is the cell grown by 2 pixels on each side: 155 - 2 = 153, 195 - 2 =
    // 193, 140 + 4 = 144, 180 + 4 = 184.
    EXPECT_EQ(DrawingBrowser::selectionFrame(5, 4, drawing), QRect(153, 193, 144, 184));
}

// Images are scaled to fit the 120x120 cell with their ratio kept, up as well as down: 300x100
// becomes 120x40 and 50x50 becomes 120x120. A side keeps at least 1 pixel (1x5000 gives 1x120).
TEST(DrawingBrowserRules, FittedSizes)
{
    struct Case {
        QSize picture;
        Kind kind;
        QSize fitted;
    };
    // For drawings the shape decides. 1000x1227 (ratio at most 1.2273) shrinks to 140x171, while
    // 144x180 (ratio above it) keeps its size although it is wider than the 140-pixel cell.
    const Case cases[] = {
        {{140, 180}, Kind::Drawings, {140, 180}}, // an écu's thumbnail (r = 1.2857)
        {{140, 140}, Kind::Drawings, {140, 140}},
        {{144, 180}, Kind::Drawings, {144, 180}},   // r = 1.25 > 1.2273
        {{1000, 1227}, Kind::Drawings, {140, 171}}, // r = 1.227 <= 1.2273
        {{300, 100}, Kind::Images, {120, 40}},
        {{100, 300}, Kind::Images, {40, 120}},
        {{50, 50}, Kind::Images, {120, 120}},
        {{1, 5000}, Kind::Images, {1, 120}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawingBrowser::fittedSize(c.picture, c.kind), c.fitted)
            << c.picture.width() << "x" << c.picture.height();
    // A zero side gives an empty size rather than a division by zero.
    EXPECT_TRUE(DrawingBrowser::fittedSize(QSize(0, 10), Kind::Images).isEmpty());
}

// The preview is the JPEG member named from the file's base name plus "ap.jpg", so Lion.ptg holds
// Lionap.jpg. The folder check below shows it is decoded in memory and nothing is unpacked beside
// the archive.
TEST(DrawingBrowserPreview, ReadFromTheArchiveInMemory)
{
    TempDir dir;
    const QString file = dir.file("Lion.ptg");
    QImage thumb(140, 180, QImage::Format_RGB888);
    thumb.fill(Qt::red);
    {
        // Each ZipArchive sits in its own scope so it is destroyed before the file is read back.
        ZipArchive zip(file);
        ASSERT_TRUE(zip.addData("Lionap.jpg", Pictures::encodeJpeg(thumb, 75)));
    }
    const QImage preview = DrawingBrowser::drawingPreview(file);
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.size(), QSize(140, 180));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lion.ptg"})
        << "nothing is extracted";

    // No preview member, a damaged preview, not an archive: no picture.
    const QString none = dir.file("Vide.ptg");
    {
        ZipArchive zip(none);
        ASSERT_TRUE(zip.addData("Vide.tmp", "0"));
    }
    const QString damaged = dir.file("Abime.ptg");
    {
        ZipArchive zip(damaged);
        ASSERT_TRUE(zip.addData("Abimeap.jpg", "\xFF\xD8 broken"));
    }
    const QString text = dir.file("Texte.ptg");
    ASSERT_TRUE(writeAll(text, "hello"));
    // Each of these gives a null image rather than an error: no preview member, a preview that
    // does not decode, a plain text file and a path that does not exist.
    for (const QString& f : {none, damaged, text, dir.file("Absent.ptg")})
        EXPECT_TRUE(DrawingBrowser::drawingPreview(f).isNull()) << f.toStdString();
}

TEST_F(DocumentUiTest, BrowserShowsPlaceholdersAndOpensOnClick)
{
    const QString dir = drawings();
    {
        ZipArchive zip(dir + "Sans.ptg");
        ASSERT_TRUE(zip.addData("Sans.tmp", "0"));
    }
    // note.txt is left out by the "*.ptg" mask. Sans.ptg has no preview member, so it shows a
    // placeholder.
    ASSERT_TRUE(writeAll(dir + "note.txt", "not shown"));
    QStringList clicked;
    DrawingBrowser browser;
    DrawingBrowser::Mode mode;
    mode.folder = dir;
    mode.mask = "*.ptg";
    mode.heading = "titre";
    mode.onActivate = [&](const QString& p) { clicked << p; };
    browser.resize(900, 600);
    browser.setMode(mode);
    ASSERT_EQ(browser.files(), QStringList{dir + "Sans.ptg"});
    EXPECT_EQ(browser.thumbnail(0).size(), QSize(140, 180)) << "placeholder at cell size";
    EXPECT_EQ(browser.selectedIndex(), 0) << "the first file is selected";
    EXPECT_EQ(browser.fileList()->count(), 1);
    // thumbnailAt maps a point to a file index, or -1 outside every cell. (2,2) lies in the margin
    // before the first cell, (10,10) inside it.
    EXPECT_EQ(browser.thumbnailAt(QPoint(10, 10)), 0);
    EXPECT_EQ(browser.thumbnailAt(QPoint(2, 2)), -1);
    browser.clickThumbnail(0);
    EXPECT_EQ(clicked, QStringList{dir + "Sans.ptg"});
    // The import panel shows only when the mode asks for it, and a second setMode applies the
    // change. Its defaults are 60 percent with contour cleaning on.
    EXPECT_FALSE(browser.importPanel()->isVisibleTo(&browser));
    mode.importPanel = true;
    browser.setMode(mode);
    EXPECT_TRUE(browser.importPanel()->isVisibleTo(&browser));
    EXPECT_EQ(browser.importPercent(), 60);
    EXPECT_TRUE(browser.contourCleaning());
}

// A click on a thumbnail selects it; only a double click or Enter acts.
TEST_F(DocumentUiTest, BrowserClickSelectsDoubleClickActs)
{
    const QString dir = drawings();
    for (const char* name : {"A.ptg", "B.ptg"}) {
        ZipArchive zip(dir + name);
        ASSERT_TRUE(zip.addData("x.tmp", "0"));
    }
    QStringList acted;
    DrawingBrowser browser;
    DrawingBrowser::Mode mode;
    mode.folder = dir;
    mode.mask = "*.ptg";
    mode.onActivate = [&](const QString& p) { acted << p; };
    browser.resize(900, 600);
    browser.setMode(mode);
    // Shown so the thumbnail area has a laid-out width for the column count and receives the
    // test's mouse and key events.
    browser.show();
    ASSERT_EQ(browser.files(), (QStringList{dir + "A.ptg", dir + "B.ptg"}));
    // Columns are counted on the width of the child named "ThumbnailArea" rather than the browser,
    // so the computed positions match the area's own layout.
    auto* area = browser.findChild<QWidget*>("ThumbnailArea");
    ASSERT_TRUE(area);
    const QSize cell = DrawingBrowser::cellSize(Kind::Drawings);
    const int columns = DrawingBrowser::columns(area->width(), cell);
    // The 20-pixel offset puts the click inside cell 1, away from its edges.
    const QPoint second = DrawingBrowser::cellOrigin(1, columns, cell) + QPoint(20, 20);
    ASSERT_EQ(browser.thumbnailAt(second), 1);

    QTest::mouseClick(area, Qt::LeftButton, {}, second);
    EXPECT_EQ(browser.selectedIndex(), 1);
    EXPECT_TRUE(acted.isEmpty());
    QTest::mouseDClick(area, Qt::LeftButton, {}, second);
    EXPECT_EQ(acted, QStringList{dir + "B.ptg"});
    // A single click on cell 0 moves the selection without acting. Enter on the area then acts on
    // the selected file, A.ptg.
    QTest::mouseClick(area, Qt::LeftButton, {},
                      DrawingBrowser::cellOrigin(0, columns, cell) + QPoint(20, 20));
    EXPECT_EQ(browser.selectedIndex(), 0);
    EXPECT_EQ(acted.size(), 1);
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(acted, (QStringList{dir + "B.ptg", dir + "A.ptg"}));
}

} // namespace
