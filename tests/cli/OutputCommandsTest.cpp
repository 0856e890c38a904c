// qiro-cli render at a chosen size and the macro verb over a folder of
// drawings, run as a program.
#include "EditDrawing.h"
#include "PdfPages.h"
#include "RunCli.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "Fields.h"
#include "Pictures.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// Each test gets a fresh TempDir: drawings are written into its "dessins" subfolder, and rendered,
// printed or extracted output goes beside that folder in dir.path(), which is also the working
// directory given to runCli.
class OutputCli : public ::testing::Test {
protected:
    // drawing() writes into folder(), so the subfolder has to exist before the first test body
    // runs.
    void SetUp() override { QDir().mkpath(folder()); }

    // The macro verbs are pointed at this subfolder and walk every drawing in it.
    QString folder() const { return dir.path() + "/dessins"; }

    // A shield drawing of w x h holding only its image 0.
    // ground: what image 0 holds (opaque) instead of its transparent white.
    QString drawing(const QString& name, int w, int h, const QImage& ground = {})
    {
        // The same path is given to the creator and later stored in filePath and documentFile, so
        // the file lands at folder()/name and the caller gets back the path it passes to the CLI.
        const QString path = folder() + "/" + name;
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, w, h, path, dir.path() + "/temp/", {});
        EXPECT_TRUE(d);
        // With a ground, image 0 gets the picture as its colour and a fully opaque opacity map, so
        // the render shows the ground rather than transparent white. The map is built height first
        // (h, w), and callers pass a ground of w x h, such as 84 x 108.
        if (!ground.isNull()) {
            ImageLayer& im = test::edit(*d).images[0];
            im.colour = ground.convertToFormat(QImage::Format_BGR888);
            im.opacity = OpacityMap(h, w, OpacityMap::kOpaque);
        }
        // Both path fields are set before writing so that the written file and the path returned
        // below are the same.
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }

    test::TempDir dir;
};

TEST_F(OutputCli, RenderFollowsTheExportSizeRules)
{
    const QString in = drawing("ecu.ptg", 84, 108);
    struct Case {
        QStringList options;
        QSize size;
    };
    const Case cases[] = {
        {{}, {84, 108}},
        {{"--scale", "50"}, {42, 54}},
        {{"--scale", "12.5"}, {10, 13}},
        {{"--width", "84"}, {84, 109}}, // the typed side's +1 rule
        {{"--width", "42"}, {42, 55}},
        {{"--height", "108"}, {85, 108}},
    };
    for (const Case& c : cases) {
        // Every case writes to the same out.bmp, so each run overwrites the last and its size is
        // read back straight after.
        const QString out = dir.path() + "/out.bmp";
        const test::CliOutcome r =
            test::runCli(QStringList{"render", in, out} + c.options, dir.path());
        ASSERT_EQ(r.code, 0) << c.options.join(' ').toStdString() << r.err.toStdString();
        // Both the line the CLI prints and the size of the BMP it wrote must match, so a wrong
        // message and a wrong picture are caught apart.
        EXPECT_EQ(r.out, QString("written %1 x %2\n").arg(c.size.width()).arg(c.size.height()));
        EXPECT_EQ(Pictures::readBmp(out).size(), c.size) << c.options.join(' ').toStdString();
    }
}

// The ground is an opaque white picture with a 3-pixel antialiased black outline drawn around
// (12.5, 12.5, 59, 83). The render is expected to make the white outside the outline transparent
// and keep the white inside it opaque.
TEST_F(OutputCli, RenderedPngKeepsTheSurroundTransparentUnlessABackgroundIsGiven)
{
    // A shield: white ground, black outline, white inside.
    QImage ground(84, 108, QImage::Format_RGB32);
    ground.fill(Qt::white);
    QPainter painter(&ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRoundedRect(QRectF(12.5, 12.5, 59, 83), 20, 20);
    painter.end();
    const QString in = drawing("ecu.ptg", 84, 108, ground);
    const QString png = dir.path() + "/ecu.png";
    // There is no --background and no size option, so the PNG is 84 x 108 and keeps an alpha
    // channel. The corners (0, 0) and (83, 107) lie outside the outline.
    test::CliOutcome r = test::runCli({"render", in, png, "--no-filters"}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage alpha(png);
    ASSERT_TRUE(alpha.hasAlphaChannel());
    EXPECT_EQ(qAlpha(alpha.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(alpha.pixel(83, 107)), 0);
    EXPECT_EQ(alpha.pixel(42, 54), qRgba(255, 255, 255, 255)); // inside the outline
    EXPECT_EQ(qAlpha(alpha.pixel(14, 54)), 255);               // on it

    // With a background and --scale 50 the PNG is 42 x 54 and has no alpha. The corner takes the
    // given blue, and (21, 27), half of the centre (42, 54) checked above, stays white.
    r = test::runCli(
        {"render", in, png, "--no-filters", "--background", "0,0,255", "--scale", "50"},
        dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "written 42 x 54\n");
    const QImage flat(png);
    EXPECT_FALSE(flat.hasAlphaChannel());
    EXPECT_EQ(flat.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(flat.pixel(21, 27), qRgb(255, 255, 255));
}

TEST_F(OutputCli, PrintWritesThePageWithThePictureAtTheChosenSize)
{
    if (!test::havePdfRasteriser()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // An all-black drawing means the inked box of the rasterised page is exactly the picture's
    // rectangle on the paper.
    QImage black(84, 108, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString in = drawing("noir.ptg", 84, 108, black);
    const QString pdf = dir.path() + "/noir.pdf";
    // Each case has the print options, the line print writes, and the picture's rectangle in mm as
    // left, top, width, height. Left and top are half the free space: (210 - 100) / 2 = 55 and
    // (297 - 128.57) / 2 = 84.21. With the A4 margin, (297 - 231.43) / 2 = 32.79. On A3, (420 -
    // 50.8) / 2 = 184.6 and (297 - 65.31) / 2 = 115.84.
    struct Case {
        QStringList options;
        QString line;
        QRectF mm;
    };
    // 100 mm wide: 100 x 1080 / 840 = 128.57 high, centred on 210 x 297.
    // Fitting A4 within 15 mm: 180 wide (height-bound would need 231.4 < 267).
    // 84 x 108 pixels at 42 per inch: 50.8 x 65.3 mm, centred on landscape A3
    // (420 x 297).
    const Case cases[] = {
        {{"--width-mm", "100"},
         "page 210 x 297 mm, picture 55 84.2 100 128.6 mm",
         {55, 84.21, 100, 128.57}},
        {{}, "page 210 x 297 mm, picture 15 32.8 180 231.4 mm", {15, 32.79, 180, 231.43}},
        {{"--paper", "a3", "--landscape", "--ppi", "42"},
         "page 420 x 297 mm, picture 184.6 115.8 50.8 65.3 mm",
         {184.6, 115.84, 50.8, 65.31}},
    };
    // At 100 dpi one pixel of the rasterised page is 25.4 / 100 = 0.254 mm. The edges are allowed
    // 1.5 pixels, and the widths and heights 2 pixels, since both of their edges can be off.
    constexpr int kDpi = 100;
    for (const Case& c : cases) {
        const test::CliOutcome r =
            test::runCli(QStringList{"print", in, pdf} + c.options, dir.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.line + "\n");
        const QRectF ink = test::inkBoxMm(test::rasterisePdf(pdf, kDpi), kDpi);
        const double px = 25.4 / kDpi;
        EXPECT_NEAR(ink.left(), c.mm.left(), 1.5 * px) << c.line.toStdString();
        EXPECT_NEAR(ink.top(), c.mm.top(), 1.5 * px) << c.line.toStdString();
        EXPECT_NEAR(ink.width(), c.mm.width(), 2 * px) << c.line.toStdString();
        EXPECT_NEAR(ink.height(), c.mm.height(), 2 * px) << c.line.toStdString();
    }
}

// Two kinds of failure are tried: an input that is not a drawing, and an output inside a folder
// that does not exist. Each must exit with 1 and a single error line.
TEST_F(OutputCli, AFailedPrintLeavesNoFile)
{
    const QString broken = folder() + "/casse.ptg";
    ASSERT_TRUE(test::writeAll(broken, "not a drawing"));
    const QString pdf = dir.path() + "/casse.pdf";
    const test::CliOutcome r = test::runCli({"print", broken, pdf}, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines().size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    const QString missing = dir.path() + "/none/out.pdf";
    const test::CliOutcome r2 =
        test::runCli({"print", drawing("ecu.ptg", 84, 108), missing}, dir.path());
    EXPECT_EQ(r2.code, 1);
    EXPECT_EQ(r2.errLines().size(), 1);
    // The "*.pdf*" pattern also matches names that only begin with a .pdf name, so a leftover
    // partly written file in dir.path() would fail the test as well.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf*"}, QDir::Files).isEmpty());
}

TEST_F(OutputCli, RenderRefusesUnusableSizes)
{
    const QString in = drawing("ecu.ptg", 84, 108);
    const QString out = dir.path() + "/out.bmp";
    const QStringList bad[] = {{"--scale", "0"},
                               {"--scale", "abc"},
                               {"--width", "0"},
                               {"--width", "-5"},
                               {"--height", "1.5"},
                               {"--width", "20001"},
                               {"--scale", "1", "--width", "5"},
                               {"--scale", "0.5"}};
    for (const QStringList& options : bad) {
        const test::CliOutcome r =
            test::runCli(QStringList{"render", in, out} + options, dir.path());
        EXPECT_EQ(r.code, 2) << options.join(' ').toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << options.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << options.join(' ').toStdString();
    }
}

// The damaged b.ptg fails on its own progress line while a and c are still processed. The summary
// counts them, and the exit code is 1 because one drawing failed.
TEST_F(OutputCli, MacroGoesOnPastADamagedDrawing)
{
    drawing("a.ptg", 30, 40);
    ASSERT_TRUE(test::writeAll(folder() + "/b.ptg", "not an archive"));
    drawing("c.ptg", 60, 100);
    const test::CliOutcome r = test::runCli({"macro", "previews", folder()}, dir.path());
    EXPECT_EQ(r.code, 1);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    EXPECT_EQ(lines[0], "(1/3) a.ptg: processed");
    EXPECT_TRUE(lines[1].startsWith("(2/3) b.ptg: failed: ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "(3/3) c.ptg: processed");
    EXPECT_EQ(lines[3], "processed 2, skipped 0, failed 1");
    EXPECT_EQ(r.errLines().size(), 1);
    // The preview stored in c.ptg is 108 x 180, the 60 x 100 drawing scaled by 1.8 on both sides.
    const auto thumb = ZipArchive(folder() + "/c.ptg").read("cap.jpg");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(Pictures::decodeJpeg(*thumb).size(), QSize(108, 180));
}

// At --percent 50 the 840 x 1080 lion is extracted at 420 x 540 and the 84 x 100 petit at 42 x 50.
// Each JPEG is named from the drawing's base name followed by "ap".
TEST_F(OutputCli, MacroExtractAndShape)
{
    drawing("lion.ptg", 840, 1080);
    drawing("petit.ptg", 84, 100);
    const QString dest = dir.path() + "/images";
    QDir().mkpath(dest);
    const test::CliOutcome x = test::runCli(
        {"macro", "extract", folder(), dest, "--format", "jpg", "--percent", "50"}, dir.path());
    ASSERT_EQ(x.code, 0) << x.err.toStdString();
    EXPECT_TRUE(x.out.endsWith("processed 2, skipped 0, failed 0\n")) << x.out.toStdString();
    EXPECT_EQ(Pictures::readJpeg(dest + "/lionap.jpg").size(), QSize(420, 540));
    EXPECT_EQ(Pictures::readJpeg(dest + "/petitap.jpg").size(), QSize(42, 50));

    // The shape bitmap is 840 x 1080, the size of lion. Lion is processed, and petit is skipped
    // with its sides shown as 100 x 84.
    const QString shape = dir.path() + "/forme.bmp";
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(840, 1080, 0, 0, 0), shape));
    const test::CliOutcome s = test::runCli({"macro", "shape", folder(), "--shape", shape, "--name",
                                             "moderne", "--program-folder", dir.path()},
                                            dir.path());
    ASSERT_EQ(s.code, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, "(1/2) lion.ptg: processed\n(2/2) petit.ptg: skipped (100 x 84)\n"
                     "processed 1, skipped 1, failed 0\n");
    // Shaping renames image 0 to the --name given, and this is read back from the file through
    // describe.
    const auto desc = PtgReader::describe(folder() + "/lion.ptg");
    ASSERT_TRUE(desc.description);
    EXPECT_EQ(desc.description->images[0].name, "moderne");
}

// Each of these exits with 2: a verb macro does not know, a folder too many, and extract, shape or
// filters missing an argument or option they need. A folder that does not exist is a run-time
// failure instead, with exit code 1.
TEST_F(OutputCli, MacroCommandLineMistakes)
{
    const QStringList bad[] = {{"macro", "polish", folder()},
                               {"macro", "clean", folder(), folder()},
                               {"macro", "extract", folder()},
                               {"macro", "shape", folder()},
                               {"macro", "filters", folder()},
                               {"macro", "extract", folder(), folder(), "--format", "png"}};
    for (const QStringList& args : bad) {
        const test::CliOutcome r = test::runCli(args, dir.path());
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << args.join(' ').toStdString();
    }
    const test::CliOutcome none =
        test::runCli({"macro", "clean", dir.path() + "/absent"}, dir.path());
    EXPECT_EQ(none.code, 1);
    const test::CliOutcome help = test::runCli({"macro", "--help"}, dir.path());
    EXPECT_TRUE(help.out.contains("processed P, skipped S, failed F")) << help.out.toStdString();
}

// Filter settings that a drawing file cannot hold are refused drawing by
// drawing, and the drawing stays as it was and opens; settings at the
// limit are written and read back whole.
TEST_F(OutputCli, MacroFiltersKeepsToWhatTheDrawingHolds)
{
    const QString in = drawing("ecu.ptg", 840, 1080); // small drawings are skipped
    // Lines of 62 characters and a line end: 1024 of them fill the 64 KB a
    // drawing's settings member may hold.
    const auto settings = [](int count) {
        // Padding each number to 25 digits makes every line the same length whatever i is, so the
        // line count alone sets the size of the settings member.
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("CH5\u00A4\\sources\\filtres22\\champsec\\n%1.jpg")
                         .arg(i, 25, 10, QLatin1Char('0'));
        return lines;
    };
    const QString file = dir.path() + "/settings.fil";
    // The refused cases run first, while the drawing still holds no settings, so an empty list is
    // expected after them. With 1024 lines the member is exactly 65536 bytes, and one line more is
    // refused.
    const struct {
        int lines;
        bool written;
    } cases[] = {{1025, false}, {1300, false}, {1024, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        ASSERT_TRUE(TextFile::writeLines(file, settings(c.lines)));
        // The bytes are taken before the run so that a refused run can be shown to have left the
        // file untouched.
        const QByteArray before = test::readAll(in);
        const test::CliOutcome r = test::runCli(
            {"macro", "filters", folder(), "--settings", file, "--program-folder", dir.path()},
            dir.path());
        if (c.written) {
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_EQ(ZipArchive(in).read("ecu.fil").value_or(QByteArray()).size(), 65536);
        } else {
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.contains("ecu.fil would take")) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains("failed 1")) << r.out.toStdString();
            EXPECT_EQ(test::readAll(in), before);
        }
        // Whatever the outcome, the drawing must still open, holding either the written lines or
        // no settings at all.
        const auto read = PtgReader::read(in, dir.path() + "/read/");
        ASSERT_TRUE(read.drawing) << read.status.detail.toStdString();
        EXPECT_EQ(read.drawing->filterSettings(), c.written ? settings(c.lines) : QStringList());
    }
}

} // namespace
