// The curves editor's picture window printing: the picture on the page at a
// physical size with its proportions kept, read back from the PDF itself,
// and a refused size printing nothing.

#include "curves/ui/PictureSaveWindow.h"
#include "curves/CurvesMessages.h"
#include "curves/CurvesPreferences.h"

#include "PdfPages.h"
#include "PrintSizeBox.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;

namespace {

// Checks that PictureSaveWindow prints its picture into a PDF at the size chosen in its print size
// box. The printed picture must sit centred on an A4 page, with width and height in the picture's
// 371:355 ratio, which the test measures by rasterising the PDF and finding the inked box. A width
// box holding an unusable value must make printTo fail, raise a prompt and leave no PDF, and on
// request the test saves screenshots of the window. SetUp loads the message table and preferences
// before any window is built, and the ScopedPrompter records prompts instead of showing them.
const QString kStage = QStringLiteral(QIRO_BINARY_DIR "/data/stage/ezxcourb");

class PictureSaveWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT stops the test here if the table cannot be read, so no window is built without
        // its messages.
        ASSERT_TRUE(CurvesMessages::table().load(kStage + "/sourcesv/QOMLangues.txt"));
        CurvesMessages::table().setLanguage(2);
        // Preferences come from a file in the fresh temporary folder.
        prefs.load(folder.file("prefs.txt"), folder.path());
    }
    // The picture of the text, 371 x 355, black on white.
    static QImage text()
    {
        // All black, so every printed pixel is ink and the ink box is exactly the printed
        // picture's rectangle.
        QImage picture(371, 355, QImage::Format_BGR888);
        picture.fill(Qt::black);
        return picture;
    }
    void toPdf(QPrinter& printer, const QString& pdf)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }

    test::TempDir folder;
    test::ScopedPrompter prompter;
    CurvesPreferences prefs;
};

TEST_F(PictureSaveWindowTest, PrintsThePictureUndistortedAtTheChosenSize)
{
    if (!test::havePdfRasteriser()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    PictureSaveWindow w(text(), "devise", prefs);
    // At 100 dpi one raster pixel is 0.254 mm, so the tolerances below are two pixels on size and
    // one on the centre.
    constexpr int kDpi = 100;
    const double px = 25.4 / kDpi;
    // Expected widths: the default fills the A4 width less both margins, since 371:355 is wider
    // than the printable area's ratio; height 71 gives 71 × 371 / 355 ≈ 74.2 mm; 150 ppi gives 371
    // / 150 × 25.4 ≈ 62.8 mm.
    const struct {
        PrintSize size;
        double widthMm;
    } cases[] = {
        {{}, 210 - 2 * PrintLayout::kMarginMm}, // the largest that fits A4
        {{PrintSize::Kind::Height, 71}, 71.0 * 371 / 355},
        {{PrintSize::Kind::Ppi, 150}, 371 / 150.0 * 25.4},
    };
    for (const auto& c : cases) {
        w.printSizeBox()->choose(c.size);
        const QString pdf = folder.file("devise.pdf");
        toPdf(w.printer(), pdf);
        w.printer().setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(w.printTo(w.printer()));
        const QRectF ink = test::inkBoxMm(test::rasterisePdf(pdf, kDpi), kDpi);
        EXPECT_NEAR(ink.width(), c.widthMm, 2 * px) << c.widthMm;
        EXPECT_NEAR(ink.height(), c.widthMm * 355 / 371, 2 * px) << c.widthMm;
        // A4 is 210 × 297 mm, so the centre is at (105, 148.5).
        EXPECT_NEAR(ink.center().x(), 105, px) << c.widthMm;
        EXPECT_NEAR(ink.center().y(), 148.5, px) << c.widthMm;
    }
    // A size the box accepts prints without any prompt.
    EXPECT_TRUE(prompter->asked.empty());
}

TEST_F(PictureSaveWindowTest, ARefusedSizePrintsNothing)
{
    PictureSaveWindow w(text(), "devise", prefs);
    const QString pdf = folder.file("rien.pdf");
    toPdf(w.printer(), pdf);
    for (const char* typed : {"0", "", ","}) {
        // Each typed value starts from the same valid width of 10, so only the edited text differs
        // between rounds.
        w.printSizeBox()->choose({PrintSize::Kind::Width, 10});
        w.printSizeBox()->widthEdit()->setText(typed);
        EXPECT_FALSE(w.printTo(w.printer())) << typed;
        ASSERT_FALSE(prompter->asked.empty());
        // The latest prompt must be message 747, once per refused value.
        EXPECT_EQ(prompter->asked.back().text, vmsg(747)) << typed;
    }
    // None of the three refusals may create the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

// Pictures of the window in French and German when asked
// (QIRO_TEST_SCREENSHOTS=folder), to look at its texts.
TEST_F(PictureSaveWindowTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("QIRO_TEST_SCREENSHOTS");
    if (shots.isEmpty()) GTEST_SKIP() << "no QIRO_TEST_SCREENSHOTS folder";
    // Language 1 is paired with "fr" and language 4 with "de" in the file names.
    for (const auto& [language, name] : {std::pair{1, "fr"}, std::pair{4, "de"}}) {
        CurvesMessages::table().setLanguage(language);
        PictureSaveWindow w(text(), "devise", prefs);
        w.printSizeBox()->choose({PrintSize::Kind::Width, 400});
        w.show();
        // Lets the shown window lay itself out before its height is checked and it is grabbed.
        QApplication::processEvents();
        // The window must fit a screen 768 pixels high.
        EXPECT_LE(w.height(), 768);
        ASSERT_TRUE(w.grab().toImage().save(shots + "/curves-print-" + name + ".png"));
    }
}

} // namespace
