// The cutting window, the contours window and the filter dialogs, driven
// through their commands as the main window and the user drive them.
#include "ColourDialog.h"
#include "ContoursWindow.h"
#include "CuttingWindow.h"
#include "FilterDialogs.h"
#include "NumberingDialog.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// Installs a scripted prompter for the test and gives it back after.
struct Prompts {
    // scripted is declared before previous, so it is set before previous's initialiser hands it to
    // setPrompter; the installed unique_ptr owns it, and the raw pointer is only for reading what
    // was asked.
    Prompts()
        : scripted(new qiro::test::ScriptedPrompter),
          previous(qiro::setPrompter(std::unique_ptr<qiro::Prompter>(scripted)))
    {
    }
    // setPrompter hands back the scripted prompter as a unique_ptr temporary, which deletes it at
    // the end of the statement.
    ~Prompts() { qiro::setPrompter(std::move(previous)); }
    qiro::test::ScriptedPrompter* scripted;
    std::unique_ptr<qiro::Prompter> previous;
};

QStringList files(const QString& folder)
{
    // The names are sorted so the lists can be compared directly.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(CuttingWindow, DocumentModeCutsTheGridIntoTheDecoupeFolder)
{
    qiro::test::TempDir dir;
    CaptureNaming naming;
    naming.folder = dir.file("images");
    CuttingWindow window(naming, dir.file("images"));
    window.openForDocument(qiro::newBitmap(1960, 1420), dir.file("pics/scan.jpg"));
    EXPECT_FALSE(window.folderMode());
    // The 1960 x 1420 picture fits the panel at exactly half scale.
    EXPECT_EQ(window.fitted(), (FittedRect{0, 0, 980, 710}));
    window.setGrid(3, 2);
    // A 3 x 2 grid is held as three guides and cuts into six pieces.
    EXPECT_EQ(window.guides().size(), 3);
    window.setNumberingWidth(4);
    const CutOutcome outcome = window.cutDocument();
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    // A saved picture is cut into "decoupe" beside its own file, in "pics".
    EXPECT_EQ(files(dir.file("pics/decoupe")).size(), 6);
    EXPECT_TRUE(QFileInfo(dir.file("pics/decoupe/scan_0006.bmp")).isFile());
    // Status field 3 carries the memory figure.
    EXPECT_TRUE(window.statusText(3).startsWith("Memory: ")) << window.statusText(3).toStdString();

    // A picture never saved cuts into the images folder's "decoupe".
    window.openForDocument(qiro::newBitmap(20, 10), "Sans titre 1");
    window.setGrid(1, 1);
    window.cutDocument();
    // The unsaved title serves as the base name, and a 1 x 1 grid gives one piece.
    EXPECT_EQ(files(dir.file("images/decoupe")), QStringList{"Sans titre 1_0001.bmp"});
}

TEST(CuttingWindow, GuidesFromTheRulersAndTheMouse)
{
    CaptureNaming naming;
    // No cut happens here, so the folder is never written.
    CuttingWindow window(naming, "/nowhere");
    window.openForDocument(qiro::newBitmap(980, 710), "/nowhere/a.bmp");
    // A press on the left ruler makes a vertical line; dragging moves it.
    window.pressOnRuler({5, 300});
    window.moveOnPanel({120, 300});
    window.releaseOnPanel({120, 300});
    ASSERT_EQ(window.guides().size(), 1);
    EXPECT_EQ(window.guides().at(0).name, "tv1");
    EXPECT_EQ(window.guides().at(0).left, 120);
    // Picked again within the tolerance and dragged off to the left: gone.
    window.pressOnPanel({128, 50}, false);
    EXPECT_EQ(window.guides().active(), 0);
    // Releasing left of the panel removes the guide.
    window.moveOnPanel({-4, 50});
    window.releaseOnPanel({-4, 50});
    EXPECT_EQ(window.guides().size(), 0);

    // Rectangle mode: without Shift a new rectangle replaces the others.
    window.setRectangleMode(true);
    window.pressOnPanel({10, 10}, false);
    window.moveOnPanel({60, 40});
    window.releaseOnPanel({60, 40});
    // With Shift the second rectangle is added; the first is 60 - 10 = 50 wide.
    window.pressOnPanel({100, 100}, true);
    window.releaseOnPanel({150, 130});
    EXPECT_EQ(window.guides().rectangleCount(), 2);
    EXPECT_EQ(window.guides().at(0).width, 50);
    // A press without Shift replaces both rectangles with the new one.
    window.pressOnPanel({200, 200}, false);
    window.releaseOnPanel({210, 220});
    EXPECT_EQ(window.guides().rectangleCount(), 1);
    // Closing forgets the guides.
    window.reject();
    EXPECT_EQ(window.guides().size(), 0);
}

TEST(CuttingWindow, FolderModeWalksCutsAndGoesBack)
{
    // The scripted prompter takes the end-of-folder message, counted at the end of the test.
    Prompts prompts;
    qiro::test::TempDir dir;
    QDir().mkpath(dir.file("scans"));
    ASSERT_TRUE(qiro::Pictures::writeBmp(qiro::newBitmap(40, 20), dir.file("scans/a.bmp")));
    ASSERT_TRUE(qiro::Pictures::writeBmp(qiro::newBitmap(40, 20), dir.file("scans/b.bmp")));
    CaptureNaming naming;
    CuttingWindow window(naming, dir.file("images"));
    window.openForFolder();
    EXPECT_TRUE(window.folderMode());
    EXPECT_FALSE(window.pictureLoaded());
    window.chooseFolder(dir.file("scans"));
    // Choosing the folder also stores it in the naming the captures use.
    EXPECT_EQ(naming.folder, dir.file("scans")); // shared with the captures
    // Status field 1 is the progress, field 2 the current file name.
    EXPECT_EQ(window.statusText(1), "0/2");

    // Loading needs the folder box ticked; until then it does nothing.
    window.loadPicture(); // the box is not ticked: nothing happens
    EXPECT_FALSE(window.pictureLoaded());
    window.setUseFolder(true);
    window.loadPicture();
    EXPECT_TRUE(window.pictureLoaded());
    EXPECT_EQ(window.statusText(2), "a.bmp");
    window.setGrid(2, 1);
    // Cutting "a.bmp" with the default width of 2 gives "a_01" and "a_02", and the next picture
    // loads, which makes the progress 2/2.
    window.cutAndNext();
    EXPECT_EQ(files(dir.file("scans/decoupe")), QStringList({"a_01.bmp", "a_02.bmp"}));
    EXPECT_EQ(window.statusText(1), "2/2");
    // Going back reloads "a.bmp" and deletes the pieces written for it.
    window.previousPicture();
    EXPECT_EQ(window.statusText(2), "a.bmp");
    EXPECT_TRUE(files(dir.file("scans/decoupe")).isEmpty());
    // Skipping leaves "a.bmp" uncut and loads "b.bmp"; cutAndStop then cuts "b.bmp" alone.
    window.skipPicture();
    window.cutAndStop();
    EXPECT_EQ(files(dir.file("scans/decoupe")), QStringList({"b_01.bmp", "b_02.bmp"}));
    window.skipPicture(); // past the last: "Dossier terminé."
    EXPECT_FALSE(window.pictureLoaded());
    // Only the one end-of-folder message is asked, and the guides are cleared.
    ASSERT_EQ(prompts.scripted->asked.size(), 1u);
    EXPECT_EQ(window.guides().size(), 0);
}

TEST(NumberingDialog, SetsThePrefixAndTheCounter)
{
    CaptureNaming naming;
    naming.folder = "/caps/";
    NumberingDialog captures(naming, NumberingDialog::Mode::Captures);
    // Captures numbering starts at width 4; the cutting mode starts at 2.
    EXPECT_EQ(captures.width(), 4); // "0001"
    captures.nameBox()->setText("img");
    captures.startBox()->setText("7");
    captures.automaticBox()->setChecked(true);
    // With the box ticked the prefix joins the folder and the name, and the next path uses counter
    // 7 at width 4. The prefix already holds the folder, so "/images" does not show in the result.
    captures.validate();
    EXPECT_EQ(naming.prefix(), "/caps/img");
    EXPECT_EQ(naming.nextPath("/images"), "/caps/img0007.bmp");

    NumberingDialog cutting(naming, NumberingDialog::Mode::Cutting);
    EXPECT_EQ(cutting.width(), 2); // "01"
    cutting.widthList()->setCurrentIndex(2);
    EXPECT_EQ(cutting.width(), 4);
    // With an empty name box the prefix is the folder alone, and a non-numeric start puts the
    // counter at 1.
    cutting.startBox()->setText("x");
    cutting.validate();
    EXPECT_EQ(naming.prefix(), "/caps/");
    EXPECT_EQ(naming.counter(), 1);
}

TEST(FilterDialogs, BrightnessPreviewsCancelsAndValidates)
{
    const QImage original = qiro::newBitmap(3, 2, 100, 100, 100);
    QImage working = original.copy();
    int refreshed = 0;
    {
        BrightnessContrastDialog dialog(BrightnessContrastDialog::Kind::Brightness, working,
                                        nullptr);
        QObject::connect(&dialog, &BrightnessContrastDialog::pictureChanged, [&] { ++refreshed; });
        // With preview on, -200 on grey 100 clamps to black at once, and the label shows the
        // value.
        dialog.trackBar()->setValue(-200);
        EXPECT_EQ(working.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(dialog.valueLabel()->text(), "-200");
        // Unticking preview copies the source back into the working picture.
        dialog.previewBox()->setChecked(false); // the source comes back
        EXPECT_EQ(working, original);
        dialog.previewBox()->setChecked(true);
        EXPECT_EQ(working.pixel(0, 0), qRgb(0, 0, 0));
        // Cancel restores the picture as it was when the dialog opened.
        dialog.cancel();
        EXPECT_EQ(working, original);
    }
    // At least the value change and the two preview toggles each signal a refresh.
    EXPECT_GE(refreshed, 3);
    SelectionMask mask(3, 2);
    mask.set(1, 1, true);
    BrightnessContrastDialog contrast(BrightnessContrastDialog::Kind::Contrast, working, &mask);
    contrast.previewBox()->setChecked(false);
    // With preview off the slider does not touch the picture.
    contrast.trackBar()->setValue(50); // no preview: nothing yet
    EXPECT_EQ(working, original);
    // Validate applies the contrast to the selected pixel only: 100 is below 160, so it moves by
    // -50 to 50.
    contrast.validate();
    EXPECT_EQ(working.pixel(1, 1), qRgb(50, 50, 50));
    EXPECT_EQ(working.pixel(0, 0), qRgb(100, 100, 100));
}

TEST(FilterDialogs, PixelCountIsNormalised)
{
    PixelCountDialog dialog;
    // The dialog's count follows the same rules as normalisedCount: 10 for blank or non-numeric,
    // clamped to 0..50.
    EXPECT_EQ(dialog.count(), 10);
    for (auto [text, n] : {std::pair{"7", 7}, {"", 10}, {"x", 10}, {"80", 50}, {"-3", 0}}) {
        dialog.list()->setCurrentText(text);
        EXPECT_EQ(dialog.count(), n) << text;
    }
}

TEST(ContoursWindow, TestBackApplyAndThePipette)
{
    ContourColours colours;
    colours[ContourColours::kOther].colour = QColor(1, 2, 3); // the colour last chosen stays
    ContoursWindow window(colours);
    QImage working = qiro::newBitmap(5, 5, 255, 0, 0);
    const QImage original = working.copy();
    std::vector<bool> closes;
    QObject::connect(&window, &ContoursWindow::closedOnPicture,
                     [&](bool changed) { closes.push_back(changed); });
    // The window opens with box 0 ticked and box 9 not; the blue passed here is the colour the
    // pass paints.
    window.open(&working, nullptr, QColor(0, 0, 255));
    EXPECT_TRUE(window.box(0)->isChecked());
    EXPECT_FALSE(window.box(9)->isChecked());
    // Test paints onto the working picture and back undoes it, so the picture is unchanged while
    // the window stays open.
    window.test();
    EXPECT_EQ(working.pixel(2, 2), qRgb(0, 0, 255));
    window.back();
    EXPECT_EQ(working, original);
    // Applying keeps the result and signals true, which is what gives it an undo step.
    window.applyAndClose();
    EXPECT_EQ(working.pixel(2, 2), qRgb(0, 0, 255));
    ASSERT_EQ(closes, std::vector<bool>{true}); // the applied result gets its undo step

    // Reopened on the result: the pipette takes entry 9's colour.
    working = qiro::newBitmap(5, 5, 9, 8, 7);
    window.open(&working, nullptr, Qt::white);
    window.box(0)->setChecked(false);
    // The pipette reads (9, 8, 7) at (3, 3), ticks box 9 and stores the colour in the shared
    // colours.
    window.pickAt({3, 3});
    EXPECT_TRUE(window.box(9)->isChecked());
    EXPECT_EQ(window.otherLabel()->text(), "(9,8,7)");
    EXPECT_EQ(colours[9].colour, QColor(9, 8, 7));
    window.test();
    EXPECT_EQ(working.pixel(2, 2), qRgb(255, 255, 255));
    // Cancel removes the tested white and signals false.
    window.cancel();
    EXPECT_EQ(working.pixel(2, 2), qRgb(9, 8, 7));
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));
}

// A press on the "Autre couleur" swatch opens the program's own colour
// dialog on white; the colour validated there becomes entry 9's, and a
// cancelled dialog changes nothing.
TEST(ContoursWindow, TheOtherColourComesFromTheColourDialog)
{
    ContourColours colours;
    ContoursWindow window(colours);
    QImage working = qiro::newBitmap(5, 5);
    window.open(&working, nullptr, Qt::white);
    for (const bool validate : {true, false}) {
        QRgb openedOn = 0;
        // The zero timer runs inside the dialog's modal loop, so it finds the dialog open while
        // mouseClick is still blocked.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ColourDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            openedOn = dialog->model().initial();
            // Field 0 changes only the red of the white start, so 40 gives (40, 255, 255).
            dialog->field(0)->setText(validate ? "40" : "90");
            QTest::keyClick(dialog->field(0), Qt::Key_Return);
            if (validate)
                dialog->accept();
            else
                dialog->reject();
        });
        QTest::mouseClick(window.otherSwatch(), Qt::LeftButton);
        EXPECT_EQ(openedOn, qRgb(255, 255, 255)) << validate;
        // In the rejected round the 90 is dropped, and the colour stays at the 40 from the first
        // round.
        EXPECT_EQ(colours[ContourColours::kOther].colour, QColor(40, 255, 255)) << validate;
        EXPECT_EQ(window.otherLabel()->text(), "(40,255,255)") << validate;
    }
    window.cancel();
}
