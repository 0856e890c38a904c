// Cutting a picture: fitting into the panel, the guides, the pieces of line
// and rectangle cuts (exact integer mapping, pieces that tile the picture),
// the piece names and the files written.
#include "Cutting.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// A vertical or horizontal line guide as the window places it.
Guide vline(int left)
{
    return {QStringLiteral("tv"), GuideKind::Vertical, left, 0, 2, kCutPanelHeight};
}
Guide hline(int top)
{
    return {QStringLiteral("th"), GuideKind::Horizontal, 0, top, kCutPanelWidth, 2};
}
Guide rect(int l, int t, int w, int h)
{
    return {QStringLiteral("rc"), GuideKind::Rectangle, l, t, w, h};
}

// Every pixel of the picture lies in exactly one piece: the pieces lie inside
// the picture, do not overlap and their areas add up to the picture's.
void expectTiling(QSize picture, const std::vector<CutPiece>& pieces)
{
    qint64 area = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const QRect& a = pieces[i].source;
        ASSERT_TRUE(QRect(QPoint(0, 0), picture).contains(a)) << i;
        area += qint64(a.width()) * a.height();
        for (size_t j = i + 1; j < pieces.size(); ++j)
            ASSERT_FALSE(a.intersects(pieces[j].source)) << i << " and " << j;
    }
    EXPECT_EQ(area, qint64(picture.width()) * picture.height());
}

} // namespace

TEST(Cutting, FitsThePictureIntoThePanel)
{
    struct Case {
        QSize picture;
        FittedRect fitted;
    } cases[] = {
        {{1000, 500}, {0, 110, 980, 490}}, // wide: full width, centred vertically
        {{500, 1000}, {312, 0, 355, 710}}, // tall: full height, centred horizontally
        {{3, 7}, {338, 0, 304, 710}},      // 710 x 3 / 7 = 304.28
        {{7, 3}, {0, 145, 980, 420}},      // 980 x 3 / 7 = 420 exactly
        {{980, 710}, {0, 0, 980, 710}},    // the panel's own proportions
        {{1, 1}, {135, 0, 710, 710}},      {{0, 5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const FittedRect f = fitIntoPanel(c.picture);
        EXPECT_EQ(f, c.fitted) << c.picture.width() << " x " << c.picture.height() << ": " << f.left
                               << "," << f.top << " " << f.width << " x " << f.height;
    }
}

TEST(Cutting, LineCutsNumberRowByRow)
{
    // 1960 x 1420 fills the panel at half size: a panel pixel is two picture
    // pixels. A line's cut falls on its middle (left + 1).
    const QSize picture(1960, 1420);
    const FittedRect fitted = fitIntoPanel(picture);
    ASSERT_EQ(fitted, (FittedRect{0, 0, 980, 710}));
    const auto pieces =
        planLineCut(picture, fitted, {vline(99), vline(499), hline(299), vline(299)});
    ASSERT_EQ(pieces.size(), 8u);
    const int xs[] = {0, 200, 600, 1000, 1960}, ys[] = {0, 600, 1420};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const CutPiece& p = pieces[size_t(row * 4 + col)];
            EXPECT_EQ(p.number, row * 4 + col + 1);
            EXPECT_EQ(p.source,
                      QRect(QPoint(xs[col], ys[row]), QPoint(xs[col + 1] - 1, ys[row + 1] - 1)));
        }
}

TEST(Cutting, LinesOnTheEdgeOutsideOrDoubledCutOnce)
{
    const QSize picture(500, 1000); // fitted 312, 0, 355 x 710
    const FittedRect f = fitIntoPanel(picture);
    struct Case {
        const char* what;
        std::vector<Guide> guides;
        size_t pieces;
    } cases[] = {
        {"no line", {}, 1},
        {"on the left edge", {vline(f.left)}, 1},
        {"left of the picture", {vline(f.left - 30)}, 1},
        {"beyond the right edge", {vline(f.left + f.width)}, 1},
        {"on the top edge", {hline(0)}, 1},
        {"below the picture", {hline(800)}, 1},
        {"two at one place", {vline(400), vline(400)}, 2},
        {"one inside", {vline(400), hline(300)}, 4},
    };
    for (const Case& c : cases) {
        const auto pieces = planLineCut(picture, f, c.guides);
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        expectTiling(picture, pieces);
    }
    EXPECT_EQ(planLineCut(picture, f, {}).front().source, QRect(0, 0, 500, 1000));
}

TEST(Cutting, AutomaticGridsTileOddPicturesExactly)
{
    // Odd sizes whose ratio to the panel is not a round number: the pieces
    // still cover every pixel once (no row or column lost or shared).
    const QSize sizes[] = {{7, 3}, {3, 7}, {1001, 997}, {4000, 3000}, {1, 1}, {2, 1999}, {977, 13}};
    for (QSize size : sizes)
        for (int c : {1, 2, 3, 7, 25})
            for (int l : {1, 4, 9, 25}) {
                CutGuides guides;
                const FittedRect fitted = fitIntoPanel(size);
                guides.automaticGrid(fitted, c, l);
                const auto pieces = planLineCut(size, fitted, guides.all());
                SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height()
                                                << " grid " << c << " x " << l);
                expectTiling(size, pieces);
                // A grid line per step needs a step of at least one pixel both in
                // the panel and in the picture.
                if (std::min(size.width(), fitted.width) >= c &&
                    std::min(size.height(), fitted.height) >= l) {
                    EXPECT_EQ(int(pieces.size()), c * l);
                }
            }
}

TEST(Cutting, OddPictureGridBoundaries)
{
    // 7 x 3 is shown 980 x 420: grid lines at 326 and 652, cuts at 327 and
    // 653, that is columns trunc(327 x 3 / 420) = 2 and trunc(653 x 3 / 420) = 4.
    const QSize picture(7, 3);
    CutGuides guides;
    const FittedRect fitted = fitIntoPanel(picture);
    guides.automaticGrid(fitted, 3, 1);
    const auto pieces = planLineCut(picture, fitted, guides.all());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].source, QRect(0, 0, 2, 3));
    EXPECT_EQ(pieces[1].source, QRect(2, 0, 2, 3));
    EXPECT_EQ(pieces[2].source, QRect(4, 0, 3, 3));
}

TEST(Cutting, RectanglesAreClippedSkippedAndNumberedNewestFirst)
{
    const QSize picture(1960, 1420); // half size in the panel
    const FittedRect f = fitIntoPanel(picture);
    struct Case {
        const char* what;
        std::vector<Guide> guides;
        std::vector<QRect> pieces;
    } cases[] = {
        {"newest first",
         {rect(10, 20, 30, 40), rect(100, 100, 5, 5)},
         {QRect(200, 200, 10, 10), QRect(20, 40, 60, 80)}},
        {"past the right and bottom edges",
         {rect(900, 700, 200, 50)},
         {QRect(1800, 1400, 160, 20)}},
        {"left of and above the picture", {rect(-10, -10, 20, 30)}, {QRect(0, 0, 20, 40)}},
        {"wholly outside", {rect(985, 10, 20, 20), rect(1, 1, 1, 1)}, {QRect(2, 2, 2, 2)}},
        {"no positive size", {rect(50, 50, -20, 10), rect(50, 50, 10, 0)}, {}},
    };
    for (const Case& c : cases) {
        const auto pieces = planRectangleCut(picture, f, c.guides);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].number, int(i) + 1) << c.what;
            EXPECT_EQ(pieces[i].source, c.pieces[i]) << c.what;
        }
    }
    // Line guides take no part in a rectangle cut, and the reverse.
    EXPECT_TRUE(planRectangleCut(picture, f, {vline(300)}).empty());
    EXPECT_EQ(planLineCut(picture, f, {rect(100, 100, 50, 50)}).size(), 1u);
}

TEST(Cutting, GuidesAreNamedPickedAndDropped)
{
    CutGuides guides;
    guides.addVertical(100, 0, kCutPanelHeight);
    guides.addHorizontal(200, 0, kCutPanelWidth);
    guides.addVertical(108, 0, kCutPanelHeight);
    EXPECT_EQ(guides.at(0).name, "tv1");
    EXPECT_EQ(guides.at(1).name, "th2");
    EXPECT_EQ(guides.at(2).name, "tv3");
    EXPECT_EQ(guides.active(), 2);
    // Newest first within the tolerance; horizontal lines by their top.
    EXPECT_EQ(guides.pick({104, 500}, 12, true), 2);
    EXPECT_EQ(guides.pick({90, 500}, 12, true), 0);
    EXPECT_EQ(guides.pick({500, 195}, 5, true), 1);
    EXPECT_EQ(guides.pick({500, 194}, 5, true), -1);
    EXPECT_EQ(guides.pick({104, 500}, 12, false), -1); // rectangle mode picks no line

    // A line dragged above or left of the panel is thrown away.
    guides.at(1).top = -3;
    guides.at(0).left = 990;
    guides.dropOffPanel();
    ASSERT_EQ(guides.size(), 1);
    EXPECT_EQ(guides.at(0).name, "tv3");
    EXPECT_EQ(guides.active(), 0);

    // The running number is never reset; without Shift a rectangle replaces
    // the others, with Shift it is added.
    guides.addRectangle({10, 10}, false);
    guides.addRectangle({20, 20}, true);
    guides.addRectangle({30, 30}, false);
    EXPECT_EQ(guides.rectangleCount(), 1);
    EXPECT_EQ(guides.at(guides.size() - 1).name, "rc6");
    guides.removeRectangles();
    EXPECT_EQ(guides.size(), 1);
    guides.removeLines();
    EXPECT_EQ(guides.size(), 0);
}

TEST(Cutting, AutomaticGridPlacesLinesOverTheFittedPicture)
{
    CutGuides guides;
    guides.addRectangle({5, 5}, false);
    const FittedRect f{312, 0, 355, 710};
    guides.automaticGrid(f, 4, 3);
    ASSERT_EQ(guides.size(), 5);
    EXPECT_EQ(guides.active(), -1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(guides.at(k).kind, GuideKind::Vertical);
        EXPECT_EQ(guides.at(k).left, 312 + (k + 1) * 88); // trunc(355 / 4)
        EXPECT_EQ(guides.at(k).height, 710);
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(guides.at(3 + k).top, (k + 1) * 236); // trunc(710 / 3)
        EXPECT_EQ(guides.at(3 + k).width, 355);
        EXPECT_EQ(guides.at(3 + k).left, 312);
    }
    guides.automaticGrid(f, 1, 1);
    EXPECT_EQ(guides.size(), 0);
}

TEST(Cutting, PieceNames)
{
    struct Case {
        const char* file;
        int number, digits;
        const char* name;
    } cases[] = {
        {"scan.jpg", 7, 4, "scan_0007.bmp"}, {"photo.jpeg", 1, 2, "photo_01.bmp"},
        {"noext", 3, 2, "noext_03.bmp"},     {"a.b.c.png", 12, 2, "a.b.c_12.bmp"},
        {"x.bmp", 1234, 3, "x_1234.bmp"},    {"/some/folder/p.tif", 5, 6, "p_000005.bmp"},
        {".hidden", 1, 2, ".hidden_01.bmp"}, {"t.gif", 100, 2, "t_100.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieceFileName(QString::fromUtf8(c.file), c.number, c.digits),
                  QString::fromUtf8(c.name))
            << c.file;
    EXPECT_TRUE(isPieceOf("scan_0007.bmp", "scan"));
    EXPECT_TRUE(isPieceOf("scan_1.BMP", "scan"));
    EXPECT_FALSE(isPieceOf("scan_x7.bmp", "scan"));
    EXPECT_FALSE(isPieceOf("scan_.bmp", "scan"));
    EXPECT_FALSE(isPieceOf("scanner_01.bmp", "scan"));
}

TEST(Cutting, OutputFolders)
{
    EXPECT_EQ(documentOutputFolder("/home/u/pics/a.bmp", "/prog/images"), "/home/u/pics/decoupe");
    EXPECT_EQ(documentOutputFolder("Sans titre 1", "/prog/images/"), "/prog/images/decoupe");
    EXPECT_EQ(documentOutputFolder("", "/prog/images"), "/prog/images/decoupe");
}

TEST(Cutting, WritesEachPieceAsItsOwnBitmap)
{
    qiro::test::TempDir dir;
    QImage picture = qiro::newBitmap(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uchar* p = picture.scanLine(y) + 3 * x;
            p[0] = uchar(x);
            p[1] = uchar(y);
            p[2] = 200;
        }
    const QString out = dir.file("deep/decoupe");
    const CutOutcome outcome =
        writePieces(picture, {{1, QRect(0, 0, 4, 2)}, {2, QRect(4, 2, 2, 2)}}, out, "in.jpg", 3);
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.written, QStringList({out + "/in_001.bmp", out + "/in_002.bmp"}));
    const QImage second = qiro::Pictures::load(outcome.written[1]);
    ASSERT_EQ(second.size(), QSize(2, 2));
    EXPECT_EQ(second.pixel(1, 1), qRgb(200, 3, 5));
    EXPECT_EQ(qiro::Pictures::load(outcome.written[0]).pixel(3, 0), qRgb(200, 0, 3));
}

TEST(Cutting, AWriteFailureStopsTheCutAndKeepsWhatWasWritten)
{
    qiro::test::TempDir dir;
    // A file where the output folder should be: nothing can be written.
    ASSERT_TRUE(qiro::test::writeAll(dir.file("decoupe"), "x"));
    const CutOutcome outcome = writePieces(qiro::newBitmap(4, 4), {{1, QRect(0, 0, 2, 2)}},
                                           dir.file("decoupe"), "a.bmp", 2);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_TRUE(outcome.written.isEmpty());
}
