// The export and print window and the macros window, driven through their
// controls with scripted answers: sizes, saving (overwrite question, the
// format's extension, a failed write), the image mode's transparency
// colour, printing to a PDF file, and a macro run over a folder.
#include "output/ui/ExportWindow.h"
#include "output/DrawingMacros.h"
#include "output/ExportSettings.h"
#include "output/MacroState.h"
#include "output/OutputMessages.h"
#include "output/PrintMessages.h"
#include "output/ui/MacrosWindow.h"

#include "layers/DrawingCreator.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "PdfPages.h"
#include "Pictures.h"
#include "PrintSizeBox.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// Where screenshots go when asked (QIRO_TEST_SCREENSHOTS=folder).
void shoot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QIRO_TEST_SCREENSHOTS");
    // Without the variable set, nothing is shown and no file is written, so ordinary runs only
    // exercise the controls.
    if (folder.isEmpty()) return;
    // Showing the widget and letting pending events run gives it its layout and first paint before
    // it is grabbed.
    w->show();
    QApplication::processEvents();
    Pictures::save(w->grab().toImage(), folder + "/" + name);
}

// Each test gets its own temporary folder and scripted prompter: paths feeds the file dialogs in
// order, answers feeds the questions, and asked records every message shown, which the tests clear
// before the step they check.
class ExportUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::useBuiltLanguageTable();
        // ExportMemory is one instance for the whole process; resetting it here keeps a folder or
        // last export remembered by an earlier test from changing the one that follows.
        ExportMemory::instance() = ExportMemory();
    }

    // 840 × 1080 makes the presets easy to check: 50 % is 420 × 540 and 10 % is 84 × 108.
    static QImage picture() { return newBitmap(840, 1080, 10, 120, 200); }

    test::TempDir dir;
    test::ScopedPrompter prompter;
};

TEST_F(ExportUi, OpensAtTheCurrentSizeAndFollowsPresetsAndTypedSides)
{
    ExportWindow w(ExportWindow::Mode::SaveDrawing, picture(), {}, "lion", dir.path());
    EXPECT_EQ(w.objectName(), "FIMEN");
    EXPECT_EQ(w.windowTitle(), msg(200));
    EXPECT_EQ(w.outputWidthEdit()->text(), "840");
    EXPECT_EQ(w.outputHeightEdit()->text(), "1080");
    EXPECT_EQ(w.presetBox()->currentText(), "100");
    // choosePreset takes a combo index, so the preset is looked up by its text rather than by
    // position.
    w.choosePreset(w.presetBox()->findText("50"));
    EXPECT_EQ(w.outputWidthEdit()->text(), "420");
    EXPECT_EQ(w.outputHeightEdit()->text(), "540");
    EXPECT_EQ(w.percentEdit()->text(), "50");
    // The expected sides fit the rule stated in PngKeepsTransparency, trunc(typed × picture's
    // other side / picture's typed side) + 1, taken from the picture's own 840 × 1080 rather than
    // the current size: 840 gives 1080 + 1 = 1081, and 540 below gives trunc(540 × 840 / 1080) + 1
    // = 421. The percentage follows the typed width, so it returns to 100.
    w.typeWidth("840");
    EXPECT_EQ(w.outputHeightEdit()->text(), "1081");
    EXPECT_EQ(w.percentEdit()->text(), "100");
    w.typeHeight("540");
    EXPECT_EQ(w.outputWidthEdit()->text(), "421");
    w.typePercent("12.5"); // not a whole percentage: 161, back to 100
    // Exactly one message is shown, and the refused value is replaced by 100 % with the width back
    // at 840.
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(161));
    EXPECT_EQ(w.percentEdit()->text(), "100");
    EXPECT_EQ(w.outputWidthEdit()->text(), "840");
    // The quality slider is off for the starting format and comes on once the box is set to JPEG;
    // the box's indexes are taken to follow the ExportFormat order.
    EXPECT_FALSE(w.qualitySlider()->isEnabled());
    w.formatBox()->setCurrentIndex(int(ExportFormat::Jpeg));
    EXPECT_TRUE(w.qualitySlider()->isEnabled());
    shoot(&w, "export-window.png");
}

TEST_F(ExportUi, UnusableSizesAreRefusedAndTheWindowStays)
{
    struct Case {
        const char* w;
        const char* h;
        int message;
    };
    // An empty width, a zero width and a width far over the limit each stop the save with one
    // message; a new window per case keeps one case's refused values from reaching the next.
    const Case cases[] = {
        {"", "10", 506}, {"0", "10", kMsgSizeTooSmall}, {"30000", "10", kMsgSizeTooLarge}};
    for (const Case& c : cases) {
        ExportWindow w(ExportWindow::Mode::SaveDrawing, picture(), {}, "lion", dir.path());
        w.outputWidthEdit()->setText(c.w);
        w.outputHeightEdit()->setText(c.h);
        // Clearing here leaves only the messages the save itself shows.
        prompter->asked.clear();
        EXPECT_FALSE(w.save());
        ASSERT_EQ(prompter->asked.size(), 1u) << c.w;
        // Only the first 20 characters of the message are compared, so text the window fills in or
        // adds after them does not affect the check.
        EXPECT_TRUE(prompter->asked[0].text.startsWith(msg(c.message).left(20))) << c.w;
        // result() staying 0 means the dialog was not accepted, and the empty folder shows nothing
        // was written.
        EXPECT_EQ(w.result(), 0);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(ExportUi, SaveTakesTheFormatsExtensionAndAsksBeforeReplacing)
{
    ExportWindow w(ExportWindow::Mode::SaveDrawing, picture(), {}, "lion", dir.path());
    w.choosePreset(w.presetBox()->findText("50"));
    w.formatBox()->setCurrentIndex(int(ExportFormat::Jpeg));
    // The path is given with a .bmp extension while JPEG is chosen: the saved file takes .jpg
    // instead, and no .bmp appears.
    prompter->paths.push_back(dir.file("arms.bmp"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(Pictures::readJpeg(dir.file("arms.jpg")).size(), QSize(420, 540));
    EXPECT_FALSE(QFile::exists(dir.file("arms.bmp")));
    // The folder is remembered per format, as an absolute path.
    EXPECT_EQ(ExportMemory::instance().folder(ExportFormat::Jpeg), QDir(dir.path()).absolutePath());

    // The same name again: "No" shows the dialog again, then "Yes" replaces.
    const qint64 before = QFile(dir.file("arms.jpg")).size();
    w.choosePreset(w.presetBox()->findText("10"));
    // Two paths because answering No brings the file dialog back, which takes the second one; the
    // save then goes ahead on Yes.
    prompter->paths = {dir.file("arms.jpg"), dir.file("arms.jpg")};
    prompter->answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    prompter->asked.clear();
    ASSERT_TRUE(w.save());
    QStringList questions;
    // Only confirmation questions are kept, so other messages do not change the count of two.
    for (const auto& q : prompter->asked)
        if (q.kind == Prompter::Kind::Confirmation) questions << q.text;
    EXPECT_EQ(questions, QStringList(2, msg(309).arg(dir.file("arms.jpg"))));
    // The replacing file holds the 10 % preset's 84 × 108 picture, so both its byte size and its
    // pixel size differ from the first save.
    EXPECT_NE(QFile(dir.file("arms.jpg")).size(), before);
    EXPECT_EQ(Pictures::readJpeg(dir.file("arms.jpg")).size(), QSize(84, 108));
    // The last export is read only after done(Accepted); it describes the second save, 84 × 108 in
    // JPEG.
    w.done(QDialog::Accepted);
    ASSERT_TRUE(ExportMemory::instance().last);
    EXPECT_EQ(ExportMemory::instance().last->output, QSize(84, 108));
    EXPECT_EQ(ExportMemory::instance().last->format, ExportFormat::Jpeg);
}

TEST_F(ExportUi, FailedWriteReportsAndKeepsTheWindowOpen)
{
    ExportWindow w(ExportWindow::Mode::SaveDrawing, picture(), {}, "lion", dir.path());
    // The folder gone does not exist, so the write fails; the message is msg(237) with the full
    // path after it, and the window stays unaccepted.
    const QString bad = dir.path() + "/gone/arms.bmp";
    prompter->paths.push_back(bad);
    EXPECT_FALSE(w.save());
    ASSERT_FALSE(prompter->asked.empty());
    EXPECT_EQ(prompter->asked.back().text, msg(237) + bad);
    EXPECT_EQ(w.result(), 0);

    // A missing folder of the format stops before the dialog.
    ExportMemory::instance().folders[0] = dir.path() + "/none";
    prompter->asked.clear();
    EXPECT_FALSE(w.save());
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, dir.path() + "/none" + msg(785));
}

TEST_F(ExportUi, ImageModePaintsTransparentPixelsInTheChosenColour)
{
    // OpacityMap is given as 2, 4 for the 4 × 2 picture; setting one cell to 0 makes a single
    // pixel transparent, which the window paints in its transparency colour, red at first.
    QImage colour = newBitmap(4, 2, 0, 0, 0);
    OpacityMap map(2, 4, 100);
    map.at(0, 0) = 0;
    ExportWindow w(ExportWindow::Mode::SaveImage, colour, map, "lion", dir.path());
    EXPECT_EQ(w.windowTitle(), msg(774));
    EXPECT_EQ(QColor(w.picture().pixel(0, 0)), QColor(255, 0, 0));
    // A pixel of opacity 100 keeps the picture's black.
    EXPECT_EQ(QColor(w.picture().pixel(1, 0)), QColor(0, 0, 0));
    // Changing the colour repaints the transparent pixel at once, and the saved BMP carries the
    // new colour.
    w.setTransparencyColour(QColor(0, 255, 0));
    EXPECT_EQ(QColor(w.picture().pixel(0, 0)), QColor(0, 255, 0));
    prompter->paths.push_back(dir.file("image.bmp"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(QColor(Pictures::readBmp(dir.file("image.bmp")).pixel(0, 0)), QColor(0, 255, 0));
    shoot(&w, "export-image-window.png");
}

TEST_F(ExportUi, PrintsOnePageHoldingThePictureAtItsSizeToAPdfFile)
{
    QImage arms = newBitmap(200, 300, 255, 255, 255);
    // The block covers columns 20 to 179 and rows 50 to 249, 160 × 200 pixels; copying three bytes
    // per pixel into the scan lines assumes newBitmap's layout is 24-bit with blue first.
    for (int y = 50; y < 250; ++y)
        for (int x = 20; x < 180; ++x)
            std::memcpy(arms.scanLine(y) + 3 * x, "\x00\x00\xc8", 3); // red 200
    ExportWindow w(ExportWindow::Mode::Print, arms, {}, "lion", dir.path());
    EXPECT_EQ(w.windowTitle(), msg(203));
    EXPECT_EQ(w.validateButton()->text(), msg(202));
    // Print mode hides the format box.
    EXPECT_TRUE(w.formatBox()->isHidden());
    QPrinter& printer = w.printer();
    // Printing to a PDF file on A4 lets the page be read back and measured.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = dir.file("arms.pdf");
    printer.setOutputFileName(pdf);
    // 100 mm wide: the red block (160 of the 200 pixels) is 80 mm wide.
    w.printSizeBox()->choose({PrintSize::Kind::Width, 100});
    // At 100 mm for 200 pixels each pixel is 0.5 mm, so 300 pixels give 150 mm; that fits within
    // A4's 210 × 297 mm, so the picture is not reduced.
    EXPECT_EQ(w.printSizeBox()->heightEdit()->text(), "150");
    const auto placement = w.placement();
    ASSERT_TRUE(placement);
    EXPECT_NEAR(placement->pictureMm.width(), 100, 1e-9);
    EXPECT_NEAR(placement->pictureMm.height(), 150, 1e-9);
    EXPECT_FALSE(placement->reduced);
    ASSERT_TRUE(w.printTo(printer));
    const QByteArray bytes = test::readAll(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // Counting "/Type /Page" followed by a newline or a space finds page objects but not the
    // "/Type /Pages" node; exactly one page is expected.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    // DCTDecode is the PDF filter for JPEG data, so its absence means the picture was not stored
    // with JPEG compression.
    EXPECT_FALSE(bytes.contains("/DCTDecode")) << "no lossy compression of the picture";
    // The ink measurement only runs where a PDF rasteriser is available.
    if (test::havePdfRasteriser()) {
        constexpr int kDpi = 100;
        const QRectF ink = test::inkBoxMm(test::rasterisePdf(pdf, kDpi), kDpi, 200);
        // Smoothing blurs the block's edges by up to a picture pixel (0.5 mm).
        const double px = 25.4 / kDpi;
        // At 0.5 mm per pixel the 160 × 200 block measures 80 × 100 mm. Its centre, pixel (100,
        // 150), is also the picture's centre, so a picture centred on A4 puts it at 105, 148.5 mm,
        // half of 210 × 297.
        EXPECT_NEAR(ink.width(), 80, 0.5 + 2 * px);
        EXPECT_NEAR(ink.height(), 100, 0.5 + 2 * px);
        EXPECT_NEAR(ink.center().x(), 105, px);
        EXPECT_NEAR(ink.center().y(), 148.5, px);
    }

    // Too large for the page: reduced, and the window says so.
    w.printSizeBox()->choose({PrintSize::Kind::Height, 900});
    ASSERT_TRUE(w.placement());
    EXPECT_TRUE(w.placement()->reduced);
    EXPECT_EQ(w.printSizeBox()->notice(),
              msg(kMsgPrintReduced)
                  .arg(QString::number(w.placement()->pictureMm.width(), 'f', 1),
                       QString::number(w.placement()->pictureMm.height(), 'f', 1)));

    // A size of 0 is refused and nothing is printed.
    QFile::remove(pdf);
    w.printSizeBox()->choose({PrintSize::Kind::Ppi, 150});
    // The zero is typed into the field after choosing 150 ppi, so printTo refuses from the field's
    // value.
    w.printSizeBox()->ppiEdit()->setText("0");
    EXPECT_FALSE(w.printTo(printer));
    EXPECT_EQ(prompter->texts().last(), msg(kMsgPrintSizeRefused));
    EXPECT_FALSE(QFile::exists(pdf));
    w.printSizeBox()->choose({});

    // The print preview paints the same page.
    bool previewed = false;
    // showPrintPreview runs a modal dialog and returns only when it closes, so a timer started
    // beforehand finds the preview as the active modal widget, records it and rejects it;
    // previewed stays false if no preview was open when the timer fired.
    QTimer::singleShot(300, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        previewed = true;
        shoot(preview, "print-preview.png");
        preview->reject();
    });
    shoot(&w, "print-window.png");
    w.showPrintPreview();
    EXPECT_TRUE(previewed);
}

TEST_F(ExportUi, PngKeepsTransparency)
{
    // Image mode: the transparent pixels, whatever their colour on screen.
    QImage colour = newBitmap(4, 3, 0, 0, 0);
    // Opaque everywhere but one pixel, given as 3, 4 for the 4 × 3 picture.
    OpacityMap map(3, 4, OpacityMap::kOpaque);
    map.at(1, 2) = 0;
    ExportWindow image(ExportWindow::Mode::SaveImage, colour, map, "lion", dir.path());
    image.formatBox()->setCurrentIndex(int(ExportFormat::Png));
    image.outputWidthEdit()->setText("8");
    image.typeWidth("8"); // 8 x 7: trunc(8 x 3 / 4) + 1
    prompter->paths.push_back(dir.file("image.png"));
    ASSERT_TRUE(image.save());
    const QImage png(dir.file("image.png"));
    // Scaled from 4 × 3 to 8 × 7, the transparent pixel covers at least one output pixel; the
    // exact count depends on the scaling, so only clear > 0 and an opaque corner are checked.
    ASSERT_EQ(png.size(), QSize(8, 7));
    ASSERT_TRUE(png.hasAlphaChannel());
    int clear = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x)
            clear += qAlpha(png.pixel(x, y)) == 0;
    EXPECT_GT(clear, 0);
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 255);

    // Drawing mode: the picture with alpha the window is given.
    QImage withAlpha(4, 3, QImage::Format_ARGB32);
    // The alpha picture differs from the colour picture given to the window, so the PNG can only
    // come from setAlphaPicture.
    withAlpha.fill(qRgba(10, 20, 30, 255));
    withAlpha.setPixel(0, 0, qRgba(255, 255, 255, 0));
    ExportWindow drawing(ExportWindow::Mode::SaveDrawing, colour, {}, "lion", dir.path());
    drawing.setAlphaPicture(withAlpha);
    drawing.formatBox()->setCurrentIndex(int(ExportFormat::Png));
    prompter->paths.push_back(dir.file("dessin.png"));
    ASSERT_TRUE(drawing.save());
    // The exact comparison needs the output left at the picture's own 4 × 3 size and the
    // transparent corner's white kept along with its zero alpha.
    EXPECT_EQ(QImage(dir.file("dessin.png")).convertToFormat(QImage::Format_ARGB32), withAlpha);
}

// drawing() writes a shield drawing of the given size into a dessins folder of the temporary
// folder and returns its path. It uses EXPECT rather than ASSERT because gtest's ASSERT macros
// only work in functions returning void.
class MacrosUi : public ExportUi {
protected:
    QString drawing(const QString& name, int w, int h)
    {
        const QString path = dir.path() + "/dessins/" + name;
        QDir().mkpath(dir.path() + "/dessins");
        auto d = DrawingCreator::create(Drawing::Kind::Shield, w, h, path, dir.path() + "/t/", {});
        EXPECT_TRUE(d);
        // Both paths are set to the returned path before writing.
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }
};

TEST_F(MacrosUi, OpensPerModeAndRefusesWhileADrawingIsOpen)
{
    // MacrosWindow and MacroState are single instances shared by the tests, so each test leaves
    // the flags down, here by the close button.
    MacrosWindow* w = MacrosWindow::instance();
    // With the second argument true, standing for an open drawing, the window refuses with
    // msg(729) and stays hidden.
    EXPECT_FALSE(w->openFor(MacroMode::Clean, true));
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(729));
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(w->openFor(MacroMode::Clean, false));
    EXPECT_EQ(w->windowTitle(), msg(573));
    EXPECT_EQ(w->findChild<QLabel*>("tsxc_lb1")->text(), msg(590));
    // The Clean and Shape modes differ in lb1's text and in whether lb5 shows; opening again in
    // another mode switches the same window.
    EXPECT_TRUE(w->findChild<QLabel*>("tsxc_lb5")->isHidden());
    EXPECT_TRUE(MacroState::instance().macroFlag);
    ASSERT_TRUE(w->openFor(MacroMode::Shape, false));
    EXPECT_EQ(w->findChild<QLabel*>("tsxc_lb1")->text(), msg(616));
    EXPECT_FALSE(w->findChild<QLabel*>("tsxc_lb5")->isHidden());
    EXPECT_TRUE(MacroState::instance().shapeFlag);
    // Without a recorded shape the run refuses to start.
    prompter->asked.clear();
    // run checks for a recorded shape before touching the folder, so the totals stay zero and one
    // message is shown.
    const auto none = w->run(dir.path());
    EXPECT_EQ(none.processed + none.failed, 0);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(kMsgNoShapeRecorded));
    // Closing lowers every flag.
    w->findChild<QPushButton*>("tsxc_btF")->click();
    EXPECT_FALSE(MacroState::instance().macroFlag);
    EXPECT_FALSE(MacroState::instance().shapeFlag);
}

TEST_F(MacrosUi, RunReportsADamagedDrawingAndGoesOn)
{
    // b.ptg holds text that is not a drawing, between two real drawings, to show that a failure
    // does not stop the run.
    drawing("a.ptg", 30, 40);
    ASSERT_TRUE(test::writeAll(dir.path() + "/dessins/b.ptg", "rubbish"));
    drawing("c.ptg", 60, 100);
    MacrosWindow* w = MacrosWindow::instance();
    ASSERT_TRUE(w->openFor(MacroMode::Previews, false));
    // launch first asks for confirmation, msg(786), and takes this Yes; the next message names the
    // damaged file by its native path.
    prompter->answers = {Prompter::Answer::Yes}; // the confirmation
    prompter->asked.clear();
    const MacroRunner::Totals t = w->launch(dir.path() + "/dessins");
    EXPECT_EQ(t.processed, 2);
    EXPECT_EQ(t.failed, 1);
    ASSERT_EQ(prompter->asked.size(), 2u);
    EXPECT_TRUE(prompter->asked[0].text.startsWith(msg(786)));
    EXPECT_TRUE(prompter->asked[1].text.startsWith(
        msg(291) + QDir::toNativeSeparators(dir.path() + "/dessins/b.ptg")))
        << prompter->asked[1].text.toStdString();
    EXPECT_TRUE(w->finishedLabel()->isVisibleTo(w));
    EXPECT_TRUE(w->startButton()->isEnabled());
    // The summary is filled from the totals: 2 processed and 1 failed.
    EXPECT_EQ(w->progressLabel()->text(), msg(kMsgMacroSummary).arg(2).arg(0).arg(1));
    shoot(w, "macros-window.png");
    w->hide();
    // Hiding the window and closing MacroState leave the shared state down for the tests after.
    MacroState::instance().close();
}

} // namespace
