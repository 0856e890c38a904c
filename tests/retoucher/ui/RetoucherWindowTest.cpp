// keldoran's main window on a program folder holding only its built data
// package: the start-up, new and opened pictures, drawing and undo through
// the window's commands, saving, closing, cropping and the options window.
#include "RetoucherWindow.h"
#include "Bitmap.h"
#include "ColourDialog.h"
#include "ColourWindow.h"
#include "ContoursWindow.h"
#include "CropWindow.h"
#include "Cursors.h"
#include "CuttingWindow.h"
#include "DrawingTools.h"
#include "FilterDialogs.h"
#include "LanguageTable.h"
#include "MemoryStatus.h"
#include "OptionsWindow.h"
#include "PictureFiles.h"
#include "PictureView.h"
#include "PictureWindow.h"
#include "Pictures.h"
#include "QtTranslations.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TextFile.h"
#include "ToleranceControl.h"
#include "ToolWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace keldoran;
using qiro::Prompter;
using qiro::test::ScopedPrompter;
using qiro::test::TempDir;

namespace {

// A program folder with the built package of the retoucher and a chosen
// language (so that no choice window is shown).
struct ProgramFolder {
    TempDir dir;
    RetoucherPaths paths{dir.path()};
    ProgramFolder()
    {
        QFile::copy(qiro::test::builtPackagesFolder() + "/KELDORANlang.zip",
                    dir.file("KELDORANlang.zip"));
        QDir().mkpath(dir.file("sources"));
        qiro::TextFile::writeLines(paths.userLanguage(), {"2"});
    }
};

// A retoucher started on such a folder, its questions answered by a script.
struct Started {
    ProgramFolder folder;
    ScopedPrompter prompter;
    bool prepared = RetoucherWindow::prepare(folder.paths);
    RetoucherWindow window{folder.paths};
    Started() { window.startUp(); }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, m);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(RetoucherWindow, StartsOnItsOwnPackageAndLanguage)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    ProgramFolder& folder = started.folder;
    ScopedPrompter& prompter = started.prompter;
    RetoucherWindow& window = started.window;
    EXPECT_FALSE(QFile::exists(folder.dir.file("KELDORANlang.zip"))); // installed and deleted
    EXPECT_TRUE(QFile::exists(folder.paths.languageTable()));
    EXPECT_TRUE(QDir(folder.paths.temporary()).exists());
    EXPECT_TRUE(QDir(folder.paths.images()).exists());
    EXPECT_EQ(qiro::LanguageTable::global().language(), 2);
    EXPECT_EQ(window.windowTitle(), "KELDORAN - Image retouching");
    EXPECT_EQ(window.action("tsxm_FI02")->text(), "Open");
    EXPECT_EQ(window.action("tsxm_700")->text(), "Draw with the pencil");
    EXPECT_EQ(window.action("xLangage")->text(), "Language");
    // Without a picture the picture commands wait.
    EXPECT_FALSE(window.action("tsxm_FI04")->isEnabled());
    EXPECT_TRUE(prompter->asked.empty());
}

TEST(RetoucherWindow, LowMemoryWarnsOnceEachTimeItRunsLow)
{
    qint64 available = 20LL * 1024 * 1024;
    qiro::MemoryStatus::setSource([&] {
        return std::optional(qiro::MemoryFigures{8LL << 30, available});
    });
    {
        Started started;
        const auto warnings = [&] { return started.prompter->texts().count(qiro::msg(2366)); };
        EXPECT_EQ(warnings(), 1); // at start
        started.window.checkMemory();
        EXPECT_EQ(warnings(), 1);
        available = 31LL * 1024 * 1024;
        started.window.checkMemory();
        available = 29LL * 1024 * 1024;
        started.window.checkMemory();
        EXPECT_EQ(warnings(), 2);
    }
    qiro::MemoryStatus::setSource({});
}

TEST(RetoucherWindow, WithoutItsLanguageTableTheProgramStops)
{
    TempDir dir;
    ScopedPrompter prompter;
    EXPECT_FALSE(RetoucherWindow::prepare(RetoucherPaths(dir.path())));
    ASSERT_EQ(prompter->asked.size(), 1u);
}

TEST(RetoucherWindow, TheDesignersFolderTakesTheInstalledPackages)
{
    // The designer's data folder, where it starts the retoucher: no
    // retoucher data yet; the built packages play the installed ones.
    TempDir dir;
    QDir().mkpath(dir.file("sources"));
    qiro::TextFile::writeLines(dir.file("sources/ZYSLangues.txt"), {"1"});
    ScopedPrompter prompter;
    const RetoucherPaths paths(dir.path());
    EXPECT_TRUE(RetoucherWindow::prepare(paths, qiro::test::builtPackagesFolder()));
    EXPECT_TRUE(QFile::exists(paths.languageTable()));
    EXPECT_FALSE(QFile::exists(dir.file("KELDORANlang.zip")));
    EXPECT_FALSE(QFile::exists(dir.file("ezxlang.zip"))); // the designer's are not ours
    EXPECT_TRUE(prompter->asked.empty());
}

TEST(RetoucherWindow, NewPictureDrawUndoSaveAndClose)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    ProgramFolder& folder = started.folder;
    ScopedPrompter& prompter = started.prompter;
    RetoucherWindow& window = started.window;
    window.resize(900, 700);
    window.show();

    // Sizes beyond the caps are refused before anything is allocated.
    EXPECT_EQ(window.newPicture(QSize(30000, 10)), nullptr);
    ASSERT_EQ(prompter->asked.size(), 1u);

    PictureWindow* w = window.newPicture(QSize(20, 10));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->document().fileName(), "Untitled 1");
    EXPECT_EQ(window.windowTitle(), "KELDORAN - Untitled 1");
    const QString steps = w->document().steps().folder();
    EXPECT_TRUE(steps.startsWith(folder.paths.temporary() + "/"));
    EXPECT_TRUE(QFile::exists(w->document().steps().stepFile(1)));

    // A pencil stroke through the display, at zoom 2.
    window.action("tsxm_AF01")->trigger();
    window.action("tsxm_AF01")->trigger();
    EXPECT_EQ(w->document().zoom().index(), 6);
    window.chooseTool(Pencil);
    EXPECT_EQ(window.optionsWindow()->optionsTitle(), "Opt. Draw with the pencil");
    window.colours().setForeground(qRgb(0, 0, 255));
    sendMouse(w->view(), QEvent::MouseButtonPress, QPoint(7, 9)); // pixel (3, 4)
    sendMouse(w->view(), QEvent::MouseButtonRelease, QPoint(7, 9));
    EXPECT_EQ(colourAt(w->document().image(), {3, 4}), qRgb(0, 0, 255));
    EXPECT_TRUE(w->document().isModified());
    EXPECT_TRUE(window.action("tsxm_ED01")->isEnabled());

    // Undo, redo.
    window.action("tsxm_ED01")->trigger();
    EXPECT_EQ(colourAt(w->document().image(), {3, 4}), qRgb(255, 255, 255));
    window.action("tsxm_ED02")->trigger();
    EXPECT_EQ(colourAt(w->document().image(), {3, 4}), qRgb(0, 0, 255));

    // The colour pick takes the background with Alt, through the colour
    // window.
    window.chooseTool(PickColour);
    sendMouse(w->view(), QEvent::MouseButtonPress, QPoint(7, 9), Qt::AltModifier);
    sendMouse(w->view(), QEvent::MouseButtonRelease, QPoint(7, 9), Qt::AltModifier);
    EXPECT_EQ(window.colours().background() & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_TRUE(window.action("tsxm_AF04")->isCheckable());

    // Select all, "Effacer" with the background.
    window.action("tsxm_SE03")->trigger();
    window.colours().setBackground(qRgb(9, 8, 7));
    window.action("tsxm_ED03")->trigger();
    EXPECT_EQ(colourAt(w->document().image(), {3, 4}), qRgb(9, 8, 7));
    window.action("tsxm_SE01")->trigger();
    EXPECT_FALSE(w->document().hasSelection());

    // "Enregistrer" of a new picture goes through "Enregistrer sous": the
    // format and size window, then the file, as JPEG at half size.
    window.chooseFormat = [](const QImage&) {
        return std::optional(
            SaveFormatWindow::Choice{PictureFiles::Format::Jpeg, QSize(10, 5), 80});
    };
    prompter->paths.push_back(folder.dir.file("images/petit.jpg"));
    EXPECT_TRUE(window.save(w));
    const QImage written = qiro::Pictures::load(folder.dir.file("images/petit.jpg"));
    EXPECT_EQ(written.size(), QSize(10, 5));
    // Written at another size, the picture itself is still not saved.
    EXPECT_TRUE(w->document().isModified());

    // Closing: "Yes" and a cancelled "save as" keep the window open.
    window.chooseFormat = [](const QImage&) { return std::optional<SaveFormatWindow::Choice>(); };
    prompter->answers.push_back(Prompter::Answer::Yes);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(window.pictureWindows().size(), 1);
    // Cancel keeps it too; "No" closes it and its undo steps go.
    prompter->answers.push_back(Prompter::Answer::Cancel);
    EXPECT_FALSE(w->close());
    prompter->answers.push_back(Prompter::Answer::No);
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.pictureWindows().isEmpty());
    EXPECT_FALSE(QDir(steps).exists());
}

// The filters are reached from the main window and work on the active
// picture; a dialog filter is the current tool while it is open and leaves
// the last selection tool chosen, with its button down, when it closes.
TEST(RetoucherWindow, DialogFiltersGiveBackTheLastSelectionTool)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    RetoucherWindow& window = started.window;
    PictureWindow* w = window.newPicture(QSize(8, 6));
    ASSERT_NE(w, nullptr);
    auto* negative = window.findChild<QAction*>("tsxm_602");
    ASSERT_NE(negative, nullptr);
    negative->trigger();
    EXPECT_EQ(colourAt(w->document().image(), {3, 3}), qRgb(0, 0, 0));
    EXPECT_TRUE(w->document().isModified());
    EXPECT_TRUE(window.action("tsxm_ED01")->isEnabled()); // and it can be undone
    window.action("tsxm_ED01")->trigger();
    EXPECT_EQ(colourAt(w->document().image(), {3, 3}), qRgb(255, 255, 255));

    window.chooseTool(EllipseSelection);
    window.chooseTool(Pencil);
    int toolWhileOpen = 0;
    QTimer::singleShot(0, [&] {
        toolWhileOpen = window.currentTool();
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    window.findChild<QAction*>("tsxm_605")->trigger();
    EXPECT_EQ(toolWhileOpen, ContrastFilter);
    EXPECT_EQ(window.currentTool(), EllipseSelection);
    EXPECT_EQ(w->session().tool(), EllipseSelection);
    EXPECT_TRUE(window.action("tsxm_151")->isChecked());
    EXPECT_FALSE(window.action("tsxm_700")->isChecked());

    // While the contours window is open no tool button is down.
    window.findChild<QAction*>("tsxm_606")->trigger();
    EXPECT_EQ(window.currentTool(), ContoursFilter);
    EXPECT_FALSE(window.action("tsxm_151")->isChecked());
    auto* contours = window.findChild<ContoursWindow*>();
    ASSERT_NE(contours, nullptr);
    contours->cancel();
    EXPECT_EQ(window.currentTool(), EllipseSelection);
    EXPECT_TRUE(window.action("tsxm_151")->isChecked());
}

TEST(RetoucherWindow, OpenSaveOverAndCrop)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    ProgramFolder& folder = started.folder;
    ScopedPrompter& prompter = started.prompter;
    RetoucherWindow& window = started.window;
    const QString path = folder.dir.file("images/photo.bmp");
    ASSERT_TRUE(qiro::Pictures::writeBmp(qiro::newBitmap(12, 8, 10, 200, 30), path));

    // An unreadable file: message 127, no window.
    ASSERT_TRUE(qiro::test::writeAll(folder.dir.file("images/bad.bmp"), "BM not a picture"));
    EXPECT_EQ(window.openFile(folder.dir.file("images/bad.bmp")), nullptr);
    EXPECT_EQ(prompter->texts().value(0), qiro::msg(127));

    PictureWindow* w = window.openFile(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(window.windowTitle(), "KELDORAN - photo.bmp");
    PictureChange(w->document()).image().setPixelColor(0, 0, Qt::black);
    // A BMP is saved in place, as a 24-bit BMP.
    EXPECT_TRUE(window.save(w));
    EXPECT_FALSE(w->document().isModified());
    EXPECT_EQ(colourAt(qiro::Pictures::readBmp(path), {0, 0}), qRgb(0, 0, 0));

    // A save that fails is reported and leaves the picture modified.
    PictureChange(w->document()).image().setPixelColor(1, 0, Qt::black);
    QFile::setPermissions(folder.dir.file("images"), QFile::ReadOwner | QFile::ExeOwner);
    const size_t before = prompter->asked.size();
    if (!QFileInfo(folder.dir.file("images")).isWritable()) { // root writes anyway
        EXPECT_FALSE(window.save(w));
        EXPECT_EQ(prompter->asked.size(), before + 1);
        EXPECT_TRUE(w->document().isModified());
    }
    QFile::setPermissions(folder.dir.file("images"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // "Détourage": asked first, then the part kept; the steps restart.
    window.chooseCrop = [](const QImage&) { return std::optional(QRect(2, 1, 5, 4)); };
    prompter->answers.push_back(Prompter::Answer::No);
    window.action("tsxm_350")->trigger();
    EXPECT_EQ(w->document().size(), QSize(12, 8));
    prompter->answers.push_back(Prompter::Answer::Yes);
    window.action("tsxm_350")->trigger();
    EXPECT_EQ(w->document().size(), QSize(5, 4));
    EXPECT_EQ(w->document().steps().counter(), 1);
    EXPECT_FALSE(window.action("tsxm_ED01")->isEnabled());
}

// A JPEG cut short opens with the rows its data holds, and says so; the
// same file whole opens without a word.
TEST(RetoucherWindow, APictureCutShortOpensWithItsNotice)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    ScopedPrompter& prompter = started.prompter;
    QImage picture(64, 64, QImage::Format_BGR888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64 * 3; ++x)
            picture.scanLine(y)[x] = uchar((x * 7 + y * 13) & 0xFF);
    const QByteArray whole = qiro::Pictures::encodeJpeg(picture, 80);
    const QString cut = started.folder.dir.file("images/cut.jpg");
    const QString full = started.folder.dir.file("images/whole.jpg");
    ASSERT_TRUE(qiro::test::writeAll(cut, whole.left(whole.size() * 3 / 4)));
    ASSERT_TRUE(qiro::test::writeAll(full, whole));

    PictureWindow* w = started.window.openFile(cut);
    ASSERT_NE(w, nullptr);
    const int rows = w->document().image().height();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 64);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->texts().value(0), qiro::msg(2660).arg(rows).arg(64));

    ASSERT_NE(started.window.openFile(full), nullptr);
    EXPECT_EQ(prompter->asked.size(), 1u);
}

TEST(OptionsWindow, PagesOfTheTools)
{
    OptionsWindow options;
    struct Case {
        int tool;
        bool third;
        int enabledWidth; // the only width field enabled, 0 for none
    };
    for (const Case c : {Case{MagicWand, true, 0}, Case{Fill, true, 0}, Case{Pencil, true, Pencil},
                         Case{LineTool, true, LineTool}, Case{Eraser, true, Eraser},
                         Case{RectangleSelection, false, 0}, Case{PickColour, false, 0}}) {
        options.showTool(c.tool);
        EXPECT_EQ(options.optionsPageVisible(), c.third) << c.tool;
        EXPECT_EQ(options.currentPage(),
                  c.third ? OptionsWindow::OptionsPage : OptionsWindow::PreviewPage)
            << c.tool;
        if (c.enabledWidth) {
            for (int t : {int(Pencil), int(LineTool), int(Eraser)})
                EXPECT_EQ(options.widthEnabled(t), t == c.enabledWidth) << c.tool << " " << t;
        }
    }
    // The options read the tool windows' tolerance controls.
    options.wandTolerance()->setValue(40);
    options.fillTolerance()->setValue(300);
    EXPECT_EQ(options.options().wand.tolerance, 40);
    EXPECT_EQ(options.options().fill.tolerance, 255);
    options.fillWhole()->setChecked(true);
    EXPECT_TRUE(options.options().fill.whole);
    EXPECT_FALSE(options.options().wand.whole);
}

TEST(PictureWindow, PlacementOfTheNthChild)
{
    const QSize client(1000, 700);
    EXPECT_EQ(PictureWindow::placement(1, QSize(300, 200), client), QRect(5, 5, 335, 250));
    EXPECT_EQ(PictureWindow::placement(2, QSize(300, 200), client).topLeft(), QPoint(27, 5));
    // A top whose top + 600 passes the height − 80 moves up by 22.
    EXPECT_EQ(PictureWindow::placement(3, QSize(300, 200), QSize(1000, 650)).top(), 5);
    EXPECT_EQ(PictureWindow::placement(3, QSize(300, 200), QSize(1000, 800)).top(), 49);
    EXPECT_EQ(PictureWindow::placement(3, QSize(300, 200), QSize(1000, 800)).left(), 49);
    // At most the client area − (35, 50).
    EXPECT_EQ(PictureWindow::placement(1, QSize(3000, 2000), client).size(), QSize(965, 650));
}

// Each window that works on a picture, the picture closed under it (F4,
// nothing modified, so no question) and the window used afterwards: the
// window lets go of the picture, changes nothing and closes with it, or
// works on a copy of its own.
TEST(RetoucherWindow, APictureClosedUnderItsWindowsIsLetGo)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    RetoucherWindow& window = started.window;
    const QString path = started.folder.dir.file("images/photo.bmp");
    ASSERT_TRUE(qiro::Pictures::writeBmp(qiro::newBitmap(12, 8, 255, 0, 0), path));
    window.chooseTool(RectangleSelection);
    const auto closePicture = [&] {
        window.action("tsxm_FI03")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // The contours window, not modal; the second time with its colour
    // dialog open when the picture closes.
    for (const bool colourDialogOpen : {false, true}) {
        const QPointer<PictureWindow> picture = window.openFile(path);
        ASSERT_FALSE(picture.isNull());
        window.findChild<QAction*>("tsxm_606")->trigger();
        auto* contours = window.findChild<ContoursWindow*>();
        ASSERT_TRUE(contours && contours->isVisible());
        QSignalSpy changes(contours, &ContoursWindow::pictureChanged);
        if (colourDialogOpen) {
            QTimer::singleShot(0, [&] {
                closePicture();
                if (auto* d = contours->findChild<ColourDialog*>()) d->accept();
            });
            contours->chooseOtherColour();
        } else {
            closePicture();
        }
        EXPECT_TRUE(picture.isNull()) << colourDialogOpen;
        EXPECT_FALSE(contours->isVisible()) << colourDialogOpen;
        contours->test();
        contours->back();
        contours->pickAt({1, 1});
        contours->applyAndClose();
        EXPECT_EQ(changes.count(), 0) << colourDialogOpen;
        QCoreApplication::processEvents();
        EXPECT_EQ(window.currentTool(), RectangleSelection) << colourDialogOpen;
    }

    // Brightness and contrast, modal: the bar and the buttons afterwards.
    for (const char* command : {"tsxm_604", "tsxm_605"}) {
        const QPointer<PictureWindow> picture = window.openFile(path);
        bool closedWithIt = false;
        int changes = -1;
        QTimer::singleShot(0, [&] {
            auto* dialog = window.findChild<BrightnessContrastDialog*>();
            if (!dialog) return;
            QSignalSpy spy(dialog, &BrightnessContrastDialog::pictureChanged);
            closePicture();
            closedWithIt = !dialog->isVisible();
            dialog->trackBar()->setValue(80);
            dialog->previewBox()->setChecked(false);
            dialog->cancel();
            dialog->validate();
            changes = int(spy.count());
        });
        window.findChild<QAction*>(command)->trigger();
        EXPECT_TRUE(picture.isNull()) << command;
        EXPECT_TRUE(closedWithIt) << command;
        EXPECT_EQ(changes, 0) << command;
        EXPECT_EQ(window.currentTool(), RectangleSelection) << command;
    }

    // The pixel count of the selection shaping, validated afterwards.
    {
        const QPointer<PictureWindow> picture = window.openFile(path);
        window.action("tsxm_SE03")->trigger();
        bool closedWithIt = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = window.findChild<PixelCountDialog*>();
            if (!dialog) return;
            closePicture();
            closedWithIt = !dialog->isVisible();
            dialog->accept();
        });
        window.findChild<QAction*>("tsxm_195")->trigger();
        EXPECT_TRUE(picture.isNull());
        EXPECT_TRUE(closedWithIt);
    }

    // The cutting window in document mode cuts the copy it took.
    const QPointer<PictureWindow> picture = window.openFile(path);
    started.prompter->answers.push_back(Prompter::Answer::Yes);
    CutOutcome outcome;
    QTimer::singleShot(0, [&] {
        auto* cutting = window.findChild<CuttingWindow*>();
        if (!cutting) return;
        closePicture();
        outcome = cutting->cutDocument();
        cutting->close();
    });
    window.findChild<QAction*>("tsxm_CDEC")->trigger();
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    ASSERT_FALSE(outcome.written.isEmpty());
    EXPECT_EQ(colourAt(qiro::Pictures::readBmp(outcome.written.first()), {0, 0}), qRgb(255, 0, 0));
}

// The contours window's pipette toggle shows the colour-pick cursor on its
// picture, and the tool's cursor again when it is released or the window
// closes; a press on the picture picks the other colour either way.
TEST(RetoucherWindow, ThePipetteOfTheContoursChangesThePicturesCursor)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    RetoucherWindow& window = started.window;
    PictureWindow* w = window.newPicture(QSize(8, 6));
    ASSERT_NE(w, nullptr);
    window.chooseTool(RectangleSelection);
    window.findChild<QAction*>("tsxm_606")->trigger();
    auto* contours = window.findChild<ContoursWindow*>();
    ASSERT_NE(contours, nullptr);
    const auto cursorImage = [&] { return w->view()->cursor().pixmap().toImage(); };
    const QImage toolCursor = cursorImage();
    const QImage pickCursor = qiro::Cursors::named("CRPIPET").pixmap().toImage();
    ASSERT_NE(toolCursor, pickCursor);
    contours->pipette()->setChecked(true);
    EXPECT_EQ(cursorImage(), pickCursor);
    contours->pipette()->setChecked(false);
    EXPECT_EQ(cursorImage(), toolCursor);
    contours->pipette()->setChecked(true);
    contours->cancel();
    EXPECT_FALSE(contours->pipette()->isChecked());
    EXPECT_EQ(w->view()->cursor().pixmap().toImage(),
              qiro::Cursors::named("CRRGELT").pixmap().toImage());
}

// Opening the cutting window hides the tool windows; they come back as
// they were when it closes.
TEST(RetoucherWindow, TheCuttingWindowHidesTheToolWindowsWhileItShows)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    RetoucherWindow& window = started.window;
    window.show();
    QWidget* colour = window.toolWindows()->colourWindow();
    QWidget* options = window.optionsWindow();
    for (const bool optionsShown : {true, false}) {
        colour->show();
        options->setVisible(optionsShown);
        bool hiddenMeanwhile = false;
        QTimer::singleShot(0, [&] {
            hiddenMeanwhile = !colour->isVisible() && !options->isVisible();
            if (auto* cutting = window.findChild<CuttingWindow*>()) cutting->close();
        });
        window.findChild<QAction*>("tsxm_CDEC")->trigger(); // no picture: the folder mode
        EXPECT_TRUE(hiddenMeanwhile) << optionsShown;
        EXPECT_TRUE(colour->isVisible()) << optionsShown;
        EXPECT_EQ(options->isVisible(), optionsShown);
    }
}

// Qt's own texts (the buttons of its message boxes, its dialogs) follow the
// language chosen for the program.
TEST(RetoucherWindow, QtsOwnTextsSpeakTheChosenLanguage)
{
    ProgramFolder folder;
    qiro::TextFile::writeLines(folder.paths.userLanguage(), {"1"});
    ScopedPrompter prompter;
    ASSERT_TRUE(RetoucherWindow::prepare(folder.paths));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Oui");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Nom de fichier :");
    qiro::QtTranslations::use(2);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
}

// The five filters are on the tool bar as well as in their menu, each with a
// picture; "Détourage" has its own picture, not the scissors of cutting.
TEST(RetoucherWindow, TheToolBarHoldsTheFiltersAndTheCropHasItsOwnPicture)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    RetoucherWindow& window = started.window;
    auto* bar = window.findChild<QToolBar*>("ToolBar");
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"tsxm_602", "tsxm_603", "tsxm_604", "tsxm_605", "tsxm_606"}) {
        auto* a = window.findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(bar->actions().contains(a)) << name;
        EXPECT_FALSE(a->icon().isNull()) << name;
    }
    QAction* crop = window.action("tsxm_350");
    EXPECT_FALSE(crop->icon().isNull());
    EXPECT_NE(crop->icon().name(), "edit-cut");
    EXPECT_NE(crop->icon().pixmap(24, 24).toImage(),
              QIcon::fromTheme("edit-cut").pixmap(24, 24).toImage());
}

// The crop window: the frame's sides and corners dragged on the picture,
// the typed borders, and a frame grown beyond the picture, which enlarges it
// with the background colour.
TEST(CropWindow, DragTypeAndGrowTheFrame)
{
    CropWindow crop(qiro::newBitmap(200, 100));
    QWidget* area = crop.area();
    const QRect frame = crop.frameOnArea();
    const QPoint leftSide(frame.left(), frame.center().y());
    sendMouse(area, QEvent::MouseButtonPress, leftSide);
    sendMouse(area, QEvent::MouseMove, leftSide + QPoint(18, 7)); // 1.8 screen pixels a pixel
    sendMouse(area, QEvent::MouseButtonRelease, leftSide + QPoint(18, 7));
    EXPECT_EQ(crop.borders(), (CropBorders{10, 0, 0, 0}));
    EXPECT_EQ(crop.field(0)->value(), 10);
    EXPECT_EQ(crop.sizeLabel()->text(), "190 x 100");

    // The bottom-right corner dragged out and down: the frame grows.
    const QPoint corner = crop.frameOnArea().bottomRight() + QPoint(1, 1);
    sendMouse(area, QEvent::MouseButtonPress, corner);
    sendMouse(area, QEvent::MouseMove, corner + QPoint(36, 18));
    sendMouse(area, QEvent::MouseButtonRelease, corner + QPoint(36, 18));
    EXPECT_EQ(crop.borders(), (CropBorders{10, 0, -20, -10}));
    EXPECT_EQ(crop.keptPart(), QRect(10, 0, 210, 110));

    // Typed values; the fields keep at least one pixel.
    crop.field(1)->setValue(-7);
    EXPECT_EQ(crop.keptPart(), QRect(10, -7, 210, 117));
    crop.field(2)->setValue(150);
    crop.field(0)->setValue(199);
    EXPECT_EQ(crop.field(2)->value(), 0);
    EXPECT_EQ(crop.keptPart().width(), 1);
}

TEST(RetoucherWindow, CropGrowsThePictureWithTheBackgroundColour)
{
    Started started;
    ASSERT_TRUE(started.prepared);
    RetoucherWindow& window = started.window;
    PictureWindow* w = window.newPicture(QSize(20, 10));
    ASSERT_NE(w, nullptr);
    window.colours().setBackground(qRgb(0, 0, 200));
    started.prompter->answers.push_back(Prompter::Answer::Yes);
    QTimer::singleShot(0, [&] {
        if (auto* crop = window.findChild<CropWindow*>()) {
            crop->setBorders({-3, 2, 0, -4});
            crop->accept();
        }
    });
    window.action("tsxm_350")->trigger();
    EXPECT_EQ(w->document().size(), QSize(23, 12));
    EXPECT_EQ(colourAt(w->document().image(), {0, 0}), qRgb(0, 0, 200));
    EXPECT_EQ(colourAt(w->document().image(), {3, 0}), qRgb(255, 255, 255));
    EXPECT_EQ(colourAt(w->document().image(), {5, 11}), qRgb(0, 0, 200));
}
