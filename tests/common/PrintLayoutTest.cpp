// The placement of a picture on a printed page at a physical size, and the
// page written as a PDF file, read back from the file itself.
#include "PrintLayout.h"
#include "PdfPages.h"
#include "TestFiles.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// A4 sheet size in millimetres, portrait; landscape cases swap the two values, and kM is the
// margin that `PrintLayout` keeps on every side.
constexpr double kA4W = 210, kA4H = 297;
constexpr double kM = PrintLayout::kMarginMm;

// Dereferences the result of `paper` without a check, so it relies on "A4" always being known,
// unlike "A5" below.
QPageLayout a4(bool landscape = false)
{
    return *PrintLayout::paper("A4", landscape);
}

TEST(PrintLayout, PlacesThePictureAtItsPhysicalSizeCentred)
{
    // A picture 840 by 1080 pixels, taller than wide (ratio 1080/840 ≈ 1.286), so which side binds
    // depends on the sheet's orientation.
    const QSize arms(840, 1080);
    // Expected sizes follow from the page, the margin and the proportions.
    const double fitW = kA4W - 2 * kM;  // width-bound on a portrait sheet
    // On a landscape A4 sheet the printable height is 210 − 2·kM, shorter than the width, so the
    // tall picture's height reaches it first and the width follows by 840/1080.
    const double landH = kA4W - 2 * kM; // height-bound on a landscape sheet
    // `mm` is the expected picture size in millimetres; `reduced` says that a requested size did
    // not fit and was shrunk to the fitting size.
    struct Case {
        const char* what;
        bool landscape;
        PrintSize size;
        QSizeF mm;
        bool reduced;
    };
    // Worked numbers: "150 ppi" gives 840/150·25.4 = 142.24 mm by 1080/150·25.4 = 182.88 mm. "too
    // few ppi" at 10 ppi would need 2133.6 mm, and "too wide" asks for 400 mm. Both exceed the
    // printable width, so they fall back to the "fit" size with `reduced` set.
    const Case cases[] = {
        {"fit", false, {}, {fitW, fitW * 1080 / 840}, false},
        {"fit landscape", true, {}, {landH * 840 / 1080, landH}, false},
        {"width", false, {PrintSize::Kind::Width, 100}, {100, 100.0 * 1080 / 840}, false},
        {"height", false, {PrintSize::Kind::Height, 60}, {60.0 * 840 / 1080, 60}, false},
        {"150 ppi",
         false,
         {PrintSize::Kind::Ppi, 150},
         {840 / 150.0 * 25.4, 1080 / 150.0 * 25.4},
         false},
        {"too wide", false, {PrintSize::Kind::Width, 400}, {fitW, fitW * 1080 / 840}, true},
        {"too few ppi", false, {PrintSize::Kind::Ppi, 10}, {fitW, fitW * 1080 / 840}, true},
    };
    for (const Case& c : cases) {
        const PrintLayout::Placement p = PrintLayout::place(arms, a4(c.landscape), c.size);
        // The page size expected from `place` swaps width and height for landscape.
        const QSizeF sheet = c.landscape ? QSizeF(kA4H, kA4W) : QSizeF(kA4W, kA4H);
        EXPECT_NEAR(p.pageMm.width(), sheet.width(), 0.01) << c.what;
        EXPECT_NEAR(p.pictureMm.width(), c.mm.width(), 0.01) << c.what;
        EXPECT_NEAR(p.pictureMm.height(), c.mm.height(), 0.01) << c.what;
        // Centre checks in both axes, together with the margin checks below, pin the picture to
        // the middle of the printable area.
        EXPECT_NEAR(p.pictureMm.center().x(), sheet.width() / 2, 0.01) << c.what;
        EXPECT_NEAR(p.pictureMm.center().y(), sheet.height() / 2, 0.01) << c.what;
        EXPECT_GE(p.pictureMm.left(), kM - 0.01) << c.what;
        EXPECT_GE(p.pictureMm.top(), kM - 0.01) << c.what;
        EXPECT_EQ(p.reduced, c.reduced) << c.what;
    }
}

TEST(PrintLayout, RefusesSizesThatAreNotAboveZero)
{
    // `value` 0 marks text that `parseSize` must refuse. The cases show that a comma works as the
    // decimal separator, surrounding spaces are ignored, and zero, negative, empty, non-numeric,
    // infinite and NaN input are refused.
    const struct {
        const char* text;
        double value; // 0: refused
    } cases[] = {{"100", 100}, {" 12,5 ", 12.5}, {"0.5", 0.5}, {"0", 0},   {"-5", 0},
                 {"abc", 0},   {"", 0},          {",", 0},     {"inf", 0}, {"nan", 0}};
    for (const auto& c : cases) {
        const auto v = PrintLayout::parseSize(c.text);
        EXPECT_EQ(v.has_value(), c.value > 0) << c.text;
        if (v) EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    // Each kind of explicit size with zero or a negative value must give an empty picture
    // rectangle rather than a fallback size.
    for (const double bad : {0.0, -3.0})
        for (const auto kind :
             {PrintSize::Kind::Width, PrintSize::Kind::Height, PrintSize::Kind::Ppi})
            EXPECT_TRUE(PrintLayout::place({840, 1080}, a4(), {kind, bad}).pictureMm.isEmpty());
    // An unknown paper name gives an empty result.
    EXPECT_FALSE(PrintLayout::paper("A5", false));
}

TEST(PrintLayout, ThePdfPageHoldsThePictureAtThatSize)
{
    if (!test::havePdfRasteriser()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // A black picture with a white cross: its ink box is the picture's.
    QImage picture(420, 540, QImage::Format_BGR888);
    // The black fill reaches every edge, so the rasterised ink box equals the picture's own
    // rectangle; the white stripe only breaks up the interior.
    picture.fill(Qt::black);
    QPainter(&picture).fillRect(200, 0, 20, 540, Qt::white);
    test::TempDir dir;
    // At 100 dpi one raster pixel is 25.4/100 = 0.254 mm, which sets the tolerances below.
    constexpr int kDpi = 100;
    const struct {
        const char* paper;
        bool landscape;
        PrintSize size;
    } cases[] = {{"A4", false, {}},
                 {"A3", true, {PrintSize::Kind::Width, 100}},
                 {"Letter", false, {PrintSize::Kind::Ppi, 150}}};
    for (const auto& c : cases) {
        // Every case writes the same path, so each write replaces the previous case's PDF.
        const QString pdf = dir.file("page.pdf");
        PrintLayout::Placement p;
        QString error;
        const QPageLayout page = *PrintLayout::paper(c.paper, c.landscape);
        ASSERT_TRUE(PrintLayout::writePdf(pdf, picture, page, c.size, 1200, &p, &error))
            << error.toStdString();
        const QSizeF sheet = page.fullRect(QPageLayout::Millimeter).size();
        const QSizeF box = test::mediaBoxMm(test::readAll(pdf));
        // A tolerance of 0.5 mm absorbs the rounding of the media box to whole points (1 pt ≈
        // 0.353 mm).
        EXPECT_NEAR(box.width(), sheet.width(), 0.5) << c.paper; // whole points
        EXPECT_NEAR(box.height(), sheet.height(), 0.5) << c.paper;
        const QRectF ink = test::inkBoxMm(test::rasterisePdf(pdf, kDpi), kDpi);
        const double px = 25.4 / kDpi; // one pixel of the raster
        // Edges may be off by up to 1.5 pixels of rasterisation. Width and height get 2 pixels
        // because both of their edges can round.
        EXPECT_NEAR(ink.left(), p.pictureMm.left(), 1.5 * px) << c.paper;
        EXPECT_NEAR(ink.top(), p.pictureMm.top(), 1.5 * px) << c.paper;
        EXPECT_NEAR(ink.width(), p.pictureMm.width(), 2 * px) << c.paper;
        EXPECT_NEAR(ink.height(), p.pictureMm.height(), 2 * px) << c.paper;
        // Checks against the requested sizes directly, not only against the returned placement:
        // 100 mm, and 420/150·25.4 = 71.12 mm at 150 ppi.
        if (c.size.kind == PrintSize::Kind::Width) EXPECT_NEAR(ink.width(), 100, 2 * px);
        if (c.size.kind == PrintSize::Kind::Ppi)
            EXPECT_NEAR(ink.width(), 420 / 150.0 * 25.4, 2 * px);
    }
}

TEST(PrintLayout, AFailedWriteLeavesTheOldFile)
{
    test::TempDir dir;
    const QString pdf = dir.file("old.pdf");
    ASSERT_TRUE(test::writeAll(pdf, "old"));
    QString error;
    // An empty `QImage` cannot be written. A null placement pointer is accepted, and the failure
    // must still fill `error`.
    EXPECT_FALSE(PrintLayout::writePdf(pdf, QImage(), a4(), {}, 1200, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    // The earlier content survives byte for byte, so nothing was written over the target.
    EXPECT_EQ(test::readAll(pdf), QByteArray("old"));
}

TEST(PrintLayout, DescribesThePlacementInTenthsOfAMillimetre)
{
    PrintLayout::Placement p;
    p.pageMm = {210, 297};
    // `describe` rounds to tenths: 32.7857 becomes 32.8 and 231.4286 becomes 231.4, while whole
    // numbers such as 15, 180 and 210 print without decimals.
    p.pictureMm = {15, 32.7857, 180, 231.4286};
    EXPECT_EQ(PrintLayout::describe(p), "page 210 x 297 mm, picture 15 32.8 180 231.4 mm");
}

} // namespace
