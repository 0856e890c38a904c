// The export window's sizes and the writing of its pictures.
#include "output/ExportSettings.h"
#include "output/ExportSize.h"
#include "output/OutputMessages.h"
#include "output/PictureExport.h"

#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

TEST(ExportSize, PresetsRunFromTenToFourHundredWithoutGaps)
{
    // The list holds 18 texts running from "10" to "400", and kDefaultPreset is an index into it
    // that must land on "100". The absent "110" and "180" show that the steps are not all ten
    // apart, so any edit to the list must keep these positions.
    const QStringList& p = ExportSize::presets();
    EXPECT_EQ(p.size(), 18);
    EXPECT_EQ(p.value(ExportSize::kDefaultPreset), "100");
    EXPECT_FALSE(p.contains("110"));
    EXPECT_FALSE(p.contains("180"));
    EXPECT_EQ(p.first(), "10");
    EXPECT_EQ(p.last(), "400");
}

TEST(ExportSize, PercentageGivesTruncatedSides)
{
    struct Case {
        QSize current;
        int percent;
        QSize output;
    };
    // Each side is the current side times the percent over 100, cut down. 841 at 50 gives 420.5,
    // kept as 420. 7x3 at 30 gives 2.1 and 0.9, so 2 and 0. 999 at 120 gives 1198.8, so 1198. Zero
    // percent yields 0x0, because nothing here raises a side to 1.
    const Case cases[] = {
        {{840, 1080}, 50, {420, 540}},  {{840, 1080}, 100, {840, 1080}},
        {{840, 1080}, 10, {84, 108}},   {{841, 1081}, 50, {420, 540}},
        {{7, 3}, 30, {2, 0}},           {{840, 1080}, 400, {3360, 4320}},
        {{333, 999}, 120, {399, 1198}}, {{840, 1080}, 0, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportSize::fromPercent(c.current, c.percent), c.output)
            << c.current.width() << "x" << c.current.height() << " at " << c.percent;
}

TEST(ExportSize, TypedWidthOrHeightAddsOnePixelToTheOtherSide)
{
    struct Case {
        bool width;
        qint64 typed;
        QSize output;
        const char* percent;
    };
    const QSize current(840, 1080);
    // The other side is the typed side times the current ratio, cut down, plus one even when the
    // division is exact. Width 840 gives 1080 + 1 = 1081, and width 1000 gives 1285.7, cut to
    // 1285, then 1286. The percent is typed over current, cut to hundredths with trailing zeros
    // dropped: 1000 / 840 = 1.19047 gives "119.04", and 100 / 1080 = 0.09259 gives "9.25".
    const Case cases[] = {
        {true, 840, {840, 1081}, "100"},   {true, 420, {420, 541}, "50"},
        {true, 1, {1, 2}, "0.11"},         {true, 1000, {1000, 1286}, "119.04"},
        {false, 1080, {841, 1080}, "100"}, {false, 540, {421, 540}, "50"},
        {false, 100, {78, 100}, "9.25"},   {true, 84, {84, 109}, "10"},
        {true, 126, {126, 163}, "15"},     {true, 843, {843, 1084}, "100.35"},
    };
    for (const Case& c : cases) {
        const ExportSize::Typed t = c.width ? ExportSize::fromWidth(current, c.typed)
                                            : ExportSize::fromHeight(current, c.typed);
        EXPECT_EQ(t.output, c.output) << c.typed;
        EXPECT_EQ(t.percent, c.percent) << c.typed;
    }
}

TEST(ExportSize, ChecksRefuseEmptyBrokenTinyAndHugeSizes)
{
    using P = ExportSize::Problem;
    struct Case {
        const char* w;
        const char* h;
        P problem;
    };
    // A blank or spaces-only side is Empty. A decimal, letters, a minus sign or a number too long
    // for an int is NotWhole. Zero is TooSmall, and a side over 20000 is TooLarge. 1 x 20000
    // passes, so a side of 20000 is allowed on its own.
    const Case cases[] = {
        {"420", "540", P::None},
        {"", "540", P::Empty},
        {"420", " ", P::Empty},
        {"4.5", "540", P::NotWhole},
        {"abc", "540", P::NotWhole},
        {"-3", "5", P::NotWhole},
        {"0", "540", P::TooSmall},
        {"420", "0", P::TooSmall},
        {"20001", "5", P::TooLarge},
        {"1", "20000", P::None},
        {"20000", "20000", P::TooLarge}, // beyond the pixel cap
        {"99999999999999", "5", P::NotWhole},
    };
    for (const Case& c : cases) {
        QSize out;
        EXPECT_EQ(ExportSize::check(c.w, c.h, &out), c.problem) << c.w << " " << c.h;
        // The output size is compared only when the check passes; on a problem the test makes no
        // claim about what out holds.
        if (c.problem == P::None) {
            EXPECT_EQ(out, QSize(QString(c.w).toInt(), QString(c.h).toInt()));
        }
    }
}

TEST(ExportSize, ProblemsHaveTheirMessages)
{
    // The built language table must be loaded before msg() and problemText() give the texts
    // compared here. The TooLarge text is only required to carry the 20000 limit, and None has no
    // text at all.
    test::useBuiltLanguageTable();
    EXPECT_EQ(ExportSize::problemText(ExportSize::Problem::Empty), msg(506));
    EXPECT_EQ(ExportSize::problemText(ExportSize::Problem::TooSmall), msg(kMsgSizeTooSmall));
    const QString large = ExportSize::problemText(ExportSize::Problem::TooLarge);
    EXPECT_TRUE(large.contains("20000")) << large.toStdString();
    EXPECT_TRUE(ExportSize::problemText(ExportSize::Problem::None).isEmpty());
}

TEST(ExportSize, EditsTakeDigitsAndOneSeparator)
{
    // Digits and one separator of either kind are accepted. Once "1.2" holds a point, a comma is
    // refused too. The minus sign is refused, though check() still has to cope with "-3".
    EXPECT_TRUE(ExportSize::acceptsCharacter("12", '3'));
    EXPECT_TRUE(ExportSize::acceptsCharacter("12", '.'));
    EXPECT_TRUE(ExportSize::acceptsCharacter("12", ','));
    EXPECT_FALSE(ExportSize::acceptsCharacter("1.2", ','));
    EXPECT_FALSE(ExportSize::acceptsCharacter("12", 'a'));
    EXPECT_FALSE(ExportSize::acceptsCharacter("12", '-'));
}

TEST(ExportSize, PercentTextsReadBack)
{
    struct Case {
        const char* text;
        std::optional<qint64> hundredths;
    };
    // A point and a comma both work, and a leading separator means zero whole units, so ".5" is 50
    // hundredths. More than two decimals, any non-digit or an empty text gives no value.
    const Case cases[] = {{"50", 5000}, {"50.5", 5050}, {"33,33", 3333}, {"0.11", 11},
                          {".5", 50},   {"1.234", {}},  {"x", {}},       {"", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(ExportSize::parseHundredths(c.text), c.hundredths) << c.text;
    // percentText is the reverse and drops trailing zeros: 5050 is "50.5", 10000 is "100", and 5
    // keeps its leading zero as "0.05".
    EXPECT_EQ(ExportSize::percentText(5050), "50.5");
    EXPECT_EQ(ExportSize::percentText(3333), "33.33");
    EXPECT_EQ(ExportSize::percentText(10000), "100");
    EXPECT_EQ(ExportSize::percentText(5), "0.05");
}

TEST(ExportSettings, ExtractionScalesOnlyWhenTheOutputDiffered)
{
    ExportSettings s;
    s.current = {840, 1080};
    s.output = {420, 540};
    s.percent = "50";
    // When output differs from current, the given size is scaled by output over current. 840x1080
    // at 420/840 gives 420x540, and 1x1 would give 0.5, cut to 0 and then raised to 1.
    EXPECT_EQ(s.extractedSize({840, 1080}), QSize(420, 540));
    EXPECT_EQ(s.extractedSize({1, 1}), QSize(1, 1)); // never a side of 0
    // With output equal to current the size passes through whole, so the leftover percent "10" has
    // no effect.
    s.output = s.current;
    s.percent = "10";
    EXPECT_EQ(s.extractedSize({600, 1000}), QSize(600, 1000));
}

TEST(PictureExport, TargetNameTakesTheFormatsExtension)
{
    struct Case {
        const char* chosen;
        ExportFormat format;
        const char* target;
    };
    // The format's extension replaces only the last suffix of the file name and is matched without
    // regard to case, so ".JPG" stays. A dot in the folder name is not a suffix. A name that is
    // only ".bmp" counts as having no suffix, so a second ".bmp" is added.
    const Case cases[] = {
        {"/a/lion.bmp", ExportFormat::Jpeg, "/a/lion.jpg"},
        {"/a/lion.JPG", ExportFormat::Jpeg, "/a/lion.JPG"},
        {"/a/lion", ExportFormat::Gif, "/a/lion.gif"},
        {"/a.b/lion", ExportFormat::Bmp, "/a.b/lion.bmp"},
        {"/a/lion.x.gif", ExportFormat::Bmp, "/a/lion.x.bmp"},
        {"/a/.bmp", ExportFormat::Bmp, "/a/.bmp.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureExport::targetName(c.chosen, c.format), c.target) << c.chosen;
}

TEST(PictureExport, OutputBitmapCopiesOrStretches)
{
    QImage p = newBitmap(4, 2, 10, 20, 30);
    // There are three bytes per pixel, so offset 9 of row 0 starts pixel 3, and all three of its
    // bytes become 200.
    std::memset(p.scanLine(0) + 3 * 3, 200, 3); // top-right pixel grey
    // At the source size the result equals the input but owns its own pixel buffer, so a later
    // edit to one leaves the other alone.
    const QImage same = PictureExport::outputBitmap(p, {4, 2});
    EXPECT_EQ(same, p);
    EXPECT_NE(same.constBits(), p.constBits());
    // Doubling sends the grey pixel to columns 6 and 7 of rows 0 and 1. Row 2, column 7 carries
    // byte 0 of the bottom-right source pixel, which is 30. A target with a zero side gives a null
    // image.
    const QImage doubled = PictureExport::outputBitmap(p, {8, 4});
    ASSERT_EQ(doubled.size(), QSize(8, 4));
    EXPECT_EQ(doubled.constScanLine(0)[3 * 7], 200);
    EXPECT_EQ(doubled.constScanLine(1)[3 * 6], 200);
    EXPECT_EQ(doubled.constScanLine(2)[3 * 7], 30);
    EXPECT_TRUE(PictureExport::outputBitmap(p, {0, 5}).isNull());
}

TEST(PictureExport, ImageModePaintsTransparentPixels)
{
    ImageLayer im = test::plainImage("lion", 3, 2, QColor(0, 0, 0), 100);
    // The opacity map is indexed row, then column. at(0, 1) is pixel x 1 of row 0, whose bytes 3
    // to 5 are checked, and at(1, 2) is pixel x 2 of row 1, starting at byte 8.
    im.opacity.at(0, 1) = 0;
    im.opacity.at(1, 2) = 40; // partly opaque keeps its colour
    // Only pixels of opacity 0 take the given colour. The others, including the partly opaque one,
    // keep the layer's black, as row0[2] and byte 8 of row 1 show.
    const QImage red = PictureExport::imagePicture(im, QColor(255, 0, 0));
    const uchar* row0 = red.constScanLine(0);
    EXPECT_EQ(row0[3], 0);   // blue
    EXPECT_EQ(row0[4], 0);   // green
    EXPECT_EQ(row0[5], 255); // red
    EXPECT_EQ(red.constScanLine(1)[8], 0);
    EXPECT_EQ(row0[2], 0);
    QImage blue = red;
    // paintTransparent repaints the same fully transparent pixels on a picture that already has
    // colour, so the red there is replaced by blue.
    PictureExport::paintTransparent(blue, im.opacity, QColor(0, 0, 255));
    EXPECT_EQ(blue.constScanLine(0)[3], 255);
    EXPECT_EQ(blue.constScanLine(0)[5], 0);
    EXPECT_EQ(im.colour.constScanLine(0)[5], 0); // the image itself is untouched
}

TEST(PictureExport, WritesEachFormatAndReportsFailures)
{
    // The language table supplies the failure text compared at the end, and TempDir holds every
    // file written.
    test::useBuiltLanguageTable();
    test::TempDir dir;
    QImage p = newBitmap(30, 20, 200, 10, 10);
    struct Case {
        ExportFormat format;
        QImage (*read)(const QString&);
    };
    const Case cases[] = {{ExportFormat::Bmp, Pictures::readBmp},
                          {ExportFormat::Jpeg, Pictures::readJpeg},
                          {ExportFormat::Gif, Pictures::readGif}};
    // Each format is written, read back with its own reader, and checked for size and for byte 2
    // of pixel 5 in row 5 lying within 4 of 200. That margin lets the lossy JPEG pass; BMP is then
    // checked for an exact match.
    for (const Case& c : cases) {
        const QString path = dir.file("out" + ExportSettings::extension(c.format));
        ASSERT_TRUE(PictureExport::write(p, path, c.format, 90).ok);
        const QImage back = c.read(path);
        ASSERT_EQ(back.size(), p.size());
        EXPECT_NEAR(back.constScanLine(5)[3 * 5 + 2], 200, 4);
    }
    EXPECT_EQ(Pictures::readBmp(dir.file("out.bmp")), p);
    // A path inside a folder that does not exist makes the write fail with message 237. Its text
    // is that message followed by the path, and no file is left behind.
    const QString bad = dir.file("missing/out.bmp");
    const DocumentStatus s = PictureExport::write(p, bad, ExportFormat::Bmp, 75);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, 237);
    EXPECT_EQ(s.text, msg(237) + bad);
    EXPECT_FALSE(QFile::exists(bad));
}

TEST(PictureExport, JpegQualityChangesTheFile)
{
    // The green channel changes at almost every pixel, which gives the JPEG encoder detail to keep
    // or drop. Quality 10 must therefore yield fewer bytes than quality 100.
    QImage p = newBitmap(64, 64, 0, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            p.scanLine(y)[3 * x + 1] = uchar((x * 7 + y * 13) & 255);
    const qsizetype low = PictureExport::encode(p, ExportFormat::Jpeg, 10).size();
    const qsizetype high = PictureExport::encode(p, ExportFormat::Jpeg, 100).size();
    EXPECT_LT(low, high);
}

// A drawing whose image 0 is a white ground with a black ring drawn
// smoothly (the shield's outline), white inside too.
Drawing ringDrawing()
{
    // This is a one-image shield stack. Image 0 is replaced by a 60x60 white picture with a
    // 3-pixel antialiased black circle of radius 20.3 around the centre, fully opaque and placed
    // at the origin. The outline's edge pixels are therefore blends of black and white.
    Drawing d = test::stackOf(1, 60, 60, Drawing::Kind::Shield);
    QImage ground(60, 60, QImage::Format_RGB32);
    ground.fill(Qt::white);
    QPainter painter(&ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(QPointF(30, 30), 20.3, 20.3);
    painter.end();
    ImageLayer& im = test::edit(d).images[0];
    im.colour = ground.convertToFormat(QImage::Format_BGR888);
    im.opacity = OpacityMap(60, 60, OpacityMap::kOpaque);
    im.x = im.y = 0;
    return d;
}

TEST(PictureExport, PngOfADrawingMakesTheSurroundTransparent)
{
    const Drawing d = ringDrawing();
    // The composite starts as image 0's own colours. The red square at 2..6 lies outside the ring,
    // in the area joined to the edges.
    QImage composite = d.image(0).colour.copy();
    // Something drawn over the surround (a crest) stays opaque.
    QPainter(&composite).fillRect(2, 2, 5, 5, QColor(200, 0, 0));
    const QImage out = PictureExport::drawingWithAlpha(d, composite);
    ASSERT_EQ(out.size(), QSize(60, 60));
    // The corner (0, 59) and the middle of the right edge (59, 30) lie outside the ring and become
    // fully transparent.
    EXPECT_EQ(qAlpha(out.pixel(0, 59)), 0);
    EXPECT_EQ(qAlpha(out.pixel(59, 30)), 0);
    EXPECT_EQ(out.pixel(4, 4), qRgba(200, 0, 0, 255));
    // The white inside the outline cannot be reached: it stays opaque.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            ASSERT_EQ(out.pixel(x, y), qRgba(255, 255, 255, 255)) << x << "," << y;
    // Along a row, from the edge: transparent, then the outline's smooth rim
    // (its own black, partly opaque), then opaque.
    int rim = 0;
    // Every pixel with alpha strictly between 0 and 255 must be dark, so each rim grey was turned
    // into near-black with partial alpha. At least 21 such pixels are needed around a ring of
    // radius about 20.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb p = out.pixel(x, y);
            if (qAlpha(p) == 0 || qAlpha(p) == 255) continue;
            ++rim;
            EXPECT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), 40) << x << "," << y;
        }
    EXPECT_GT(rim, 20);
    // Laid back on white, the rim gives the picture it came from.
    const QImage back = PictureExport::flattened(out, Qt::white);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const uchar* a = back.constScanLine(y) + 3 * x;
            const uchar* b = composite.constScanLine(y) + 3 * x;
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(a[k], b[k], 3) << x << "," << y;
        }
}

TEST(PictureExport, PngOfAnImageMakesItsTransparentPixelsTransparent)
{
    // The image is 3x2, coloured 10,20,30 at opacity 100, and at(0, 1) makes pixel x 1 of row 0
    // transparent.
    ImageLayer im = test::plainImage("lion", 3, 2, QColor(10, 20, 30), 100);
    im.opacity.at(0, 1) = 0;
    im.opacity.at(1, 2) = 40; // partly opaque counts as opaque, as in the other formats
    // Only opacity 0 gives alpha 0, while the pixel at 40 gets full alpha. Colours pass through
    // unchanged, as the red of 10 at (2, 1) shows.
    const QImage out = PictureExport::imageWithAlpha(im.colour, im.opacity);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(qAlpha(out.pixel(x, y)), x == 1 && y == 0 ? 0 : 255) << x << "," << y;
    EXPECT_EQ(qRed(out.pixel(2, 1)), 10);

    // The PNG file keeps the alpha channel.
    const QImage png = QImage::fromData(PictureExport::encode(out, ExportFormat::Png, 75), "png");
    ASSERT_TRUE(png.hasAlphaChannel());
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), out);
}

TEST(PictureExport, PngAtAnotherSizeTakesThePixelsTheOtherFormatsTake)
{
    // Each source pixel carries red x*30 and green y*50, both under 256 for a 7x5 image. Alpha
    // alternates between 255 and 0 like a chessboard.
    QImage argb(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            argb.setPixel(x, y, qRgba(x * 30, y * 50, 7, (x + y) % 2 ? 0 : 255));
    // The colour-only copy goes through RGB888 to BGR888, the three-byte layout that outputBitmap
    // is given elsewhere in these tests.
    const QImage rgb =
        argb.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_BGR888);
    // The same size, a wider but shorter size and a narrower but taller size check that both
    // scalers pick the same source pixel for every output pixel.
    for (const QSize size : {QSize(7, 5), QSize(11, 3), QSize(3, 9)}) {
        const QImage a = PictureExport::outputBitmapWithAlpha(argb, size);
        const QImage b = PictureExport::outputBitmap(rgb, size);
        ASSERT_EQ(a.size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)), b.pixel(x, y));
                // The alpha travels with its pixel: the source pixel is known
                // by its red (column) and green (row).
                EXPECT_EQ(qAlpha(p), (qRed(p) / 30 + qGreen(p) / 50) % 2 ? 0 : 255);
            }
    }
    // A zero side gives a null image here, as it does for outputBitmap.
    EXPECT_TRUE(PictureExport::outputBitmapWithAlpha(argb, {0, 4}).isNull());
}

} // namespace
