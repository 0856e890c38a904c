// The drawing browser's image mode with the miniature archives and its
// commands, "Supprimer l'image", and the previews commands with the copy
// window.
#include "DocumentUiFixture.h"

#include "layers/DrawingCreator.h"
#include "layers/ui/DocumentCommands.h"
#include "libraries/DrawingPreviews.h"
#include "libraries/MiniatureArchive.h"
#include "libraries/ui/LibraryCommands.h"
#include "libraries/ui/PreviewCopyWindow.h"
#include "output/MacroState.h"
#include "output/ui/MacrosWindow.h"
#include "ptg/PtgWriter.h"

#include "Pictures.h"
#include "ZipArchive.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace qiro;

namespace {

// A document UI fixture with a scripted prompter and its own temporary work folder.
class BrowserMiniaturesTest : public test::DocumentUiTest {
protected:
    // The parent folder is created first, because the pictures go into a "pics" subfolder that
    // does not exist yet.
    static void writePicture(const QString& path, int w, int h, QColor colour = Qt::darkGreen)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(Pictures::save(img, path)) << path.toStdString();
    }
    // The import browser (image mode) on a folder.
    DrawingBrowser& browse(const QString& folder)
    {
        // Opens the shared browser panel in image mode, with mask msg(398) and heading msg(295),
        // and returns that panel.
        DrawingBrowser::showPanel({.kind = DrawingBrowser::Kind::Images,
                                   .folder = folder,
                                   .mask = msg(398),
                                   .heading = msg(295),
                                   .onActivate = {}});
        return *DrawingBrowser::panel();
    }
    // Queues one Yes answer. A prompt with no queued answer is answered No, which the delete tests
    // below rely on.
    void yes() { prompter->answers.push_back(Prompter::Answer::Yes); }
    QStringList archived(const QString& folder)
    {
        const auto m = MiniatureArchive::members(MiniatureArchive::archiveOf(folder));
        QStringList names = m ? *m : QStringList({"<none>"});
        names.sort();
        return names;
    }
    // A drawing file with its previews.
    QString writeDrawing(const QString& path, int w, int h)
    {
        // Creates a shield drawing of w by h, named after the file's base name, with its temporary
        // files under the work folder.
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, w, h, QFileInfo(path).completeBaseName(),
                                   work.path() + "/temp/", {});
        EXPECT_TRUE(d);
        // Both filePath and documentFile point to the target, so the writer saves there with the
        // drawing's previews.
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true).ok);
        return path;
    }
    test::TempDir work;
};

TEST_F(BrowserMiniaturesTest, ImageModeShowsTheMiniaturePanelAndCommands)
{
    writePicture(work.file("pics/a.png"), 300, 100);
    DrawingBrowser& b = browse(work.file("pics"));
    EXPECT_TRUE(b.miniaturePanel()->isVisibleTo(&b));
    EXPECT_FALSE(b.previewPanel()->isVisibleTo(&b));
    EXPECT_FALSE(b.miniatureLabel()->isVisibleTo(&b));
    QStringList buttons;
    // Buttons are collected as "objectName: text", in child order, so both their identity and
    // their label are checked.
    for (const QToolButton* t : b.miniaturePanel()->findChildren<QToolButton*>())
        buttons << t->objectName() + ": " + t->text();
    EXPECT_EQ(buttons,
              QStringList({"hnDO01: " + msg(436), "hnDO02: " + msg(437), "hnDO03: " + msg(438)}));

    // "Créer les miniatures" (its button): 429, the archive, "<miniat.>" and 431.
    yes();
    // The click asks msg(429), answered by the queued Yes, then shows msg(431). The 300x100
    // picture gives a 120x40 thumbnail.
    b.miniaturePanel()->findChild<QToolButton*>("hnDO01")->click();
    EXPECT_EQ(archived(work.file("pics")), QStringList({"apng.bmp"}));
    EXPECT_TRUE(b.miniatureLabel()->isVisibleTo(&b));
    EXPECT_EQ(b.miniatureLabel()->text(), "<miniat.>");
    EXPECT_EQ(b.thumbnail(0).size(), QSize(120, 40));

    // Showing the folder after adding a picture adds its miniature.
    writePicture(work.file("pics/b.webp"), 50, 100);
    // Showing the folder again updates the archive without asking anything. b.webp is 50x100, so
    // its thumbnail is 60x120.
    b.showFolder(b.folder());
    EXPECT_EQ(archived(work.file("pics")), QStringList({"apng.bmp", "bwebp.bmp"}));
    EXPECT_EQ(b.thumbnail(1).size(), QSize(60, 120));

    // "Actualiser" after a picture went: the archive lists the folder exactly.
    ASSERT_TRUE(QFile::remove(work.file("pics/a.png")));
    // Actualiser asks msg(429) once and then rewrites the archive so it lists the folder exactly.
    yes();
    main->action("hnDO03")->trigger();
    EXPECT_EQ(archived(work.file("pics")), QStringList({"bwebp.bmp"}));

    // "Supprimer les miniatures": No keeps it, Yes deletes every ".ptb".
    main->action("hnDO02")->trigger();
    // The trigger just above had no queued answer, so it got No and the archive remains.
    EXPECT_EQ(archived(work.file("pics")), QStringList({"bwebp.bmp"}));
    yes();
    main->action("hnDO02")->trigger();
    EXPECT_TRUE(MiniatureArchive::archiveOf(work.file("pics")).isEmpty());
    EXPECT_FALSE(b.miniatureLabel()->isVisibleTo(&b));
    EXPECT_TRUE(QFileInfo::exists(work.file("pics/b.webp")));
    // The prompts, in order: create (429, 431), Actualiser (429), delete answered No (429), and
    // delete answered Yes (429).
    EXPECT_EQ(prompter->texts(), QStringList({msg(429), msg(431), msg(429), msg(429), msg(429)}));
}

// The member apng.bmp is overwritten with a red image. The red thumbnail then proves the browser
// reads the archive rather than rebuilding from the green picture.
TEST_F(BrowserMiniaturesTest, ThumbnailsComeFromTheArchiveAndADamagedOneShowsPlaceholders)
{
    writePicture(work.file("pics/a.png"), 100, 100, Qt::green);
    ASSERT_TRUE(MiniatureArchive::create(work.file("pics"), msg(398)));
    {
        // The stored miniature is red: what is shown comes from it.
        ZipArchive zip(MiniatureArchive::archiveOf(work.file("pics")));
        QImage red(120, 120, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(zip.addData("apng.bmp", Pictures::encodeBmp(red)));
    }
    DrawingBrowser& b = browse(work.file("pics"));
    EXPECT_EQ(b.thumbnail(0).pixelColor(60, 60), QColor(Qt::red));
    // Once the archive is damaged, the browser shows a 120x120 placeholder that is not the
    // picture's green. The miniature label stays visible, because the .ptb file still exists.
    ASSERT_TRUE(test::writeAll(MiniatureArchive::archiveOf(work.file("pics")), "damaged"));
    b.showFolder(b.folder());
    EXPECT_NE(b.thumbnail(0).pixelColor(60, 60), QColor(Qt::green));
    EXPECT_EQ(b.thumbnail(0).size(), QSize(120, 120));
    EXPECT_TRUE(b.miniatureLabel()->isVisibleTo(&b));
}

TEST_F(BrowserMiniaturesTest, DeleteImageAsksWithThePathAndShowsTheFolderAgain)
{
    writePicture(work.file("pics/a.png"), 20, 20);
    writePicture(work.file("pics/b.png"), 20, 20);
    DrawingBrowser& b = browse(work.file("pics"));
    ASSERT_EQ(b.files().size(), 2);
    // The pressed file is the one the delete command acts on. The first trigger has no queued
    // answer, so it gets No.
    b.setPressedFile(b.files().at(0));
    main->action("cbSUPP")->trigger(); // No
    EXPECT_TRUE(QFileInfo::exists(work.file("pics/a.png")));
    yes();
    main->action("cbSUPP")->trigger();
    EXPECT_FALSE(QFileInfo::exists(work.file("pics/a.png")));
    EXPECT_EQ(b.files(), QStringList({work.file("pics/b.png")}));
    // Both prompts carry the full path of the pressed file after msg(263).
    const QString question = msg(263) + " : " + work.file("pics/a.png");
    EXPECT_EQ(prompter->texts(), QStringList({question, question}));
}

TEST_F(BrowserMiniaturesTest, ShowPreviewsCopyThemAndComeBack)
{
    const QString folder = DocumentCommands::drawingsFolder();
    writeDrawing(folder + "Alpha.ptg", 84, 108);
    writeDrawing(folder + "Beta.ptg", 108, 84);
    // cnAP01 opens the browser on the drawings folder in previews mode, not in image-import mode.
    main->action("cnAP01")->trigger();
    DrawingBrowser& b = *DrawingBrowser::panel();
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.headingLabel()->text(), msg(3150)); // drawings, not images to import
    EXPECT_TRUE(b.previewPanel()->isVisibleTo(&b));
    EXPECT_FALSE(b.miniaturePanel()->isVisibleTo(&b));
    EXPECT_EQ(b.files().size(), 2);

    const QString dest = work.file("copies");
    for (auto format : {DrawingPreviews::Format::Jpeg, DrawingPreviews::Format::Bitmap}) {
        // A new copy window for each format. JPEG is checked by default, so only the bitmap run
        // changes the choice.
        PreviewCopyWindow w(LibraryCommands::previewDrawings());
        EXPECT_EQ(w.windowTitle(), msg(297));
        EXPECT_TRUE(w.jpegButton()->isChecked());
        if (format == DrawingPreviews::Format::Bitmap) w.bitmapButton()->setChecked(true);
        w.setDestination(dest);
        EXPECT_EQ(w.destinationLabel()->text(), msg(2669) + dest);
        w.copy();
    }
    QStringList copied = QDir(dest).entryList(QDir::Files);
    copied.sort();
    // Copies are named after the drawing, with "ap" and the format's extension added.
    EXPECT_EQ(copied, QStringList({"Alphaap.bmp", "Alphaap.jpg", "Betaap.bmp", "Betaap.jpg"}));
    ZipArchive alpha(folder + "Alpha.ptg");
    // The JPEG copy is the drawing archive's member, byte for byte. The bitmap keeps Beta's 108x84
    // size.
    EXPECT_EQ(test::readAll(dest + "/Alphaap.jpg"), *alpha.read("Alphaap.jpg"));
    EXPECT_EQ(Pictures::readBmp(dest + "/Betaap.bmp").size(), QSize(108, 84));
    // Each copy ends with one msg(431).
    EXPECT_EQ(prompter->texts(), QStringList({msg(431), msg(431)}));

    main->action("cnAP04")->trigger();
    EXPECT_FALSE(b.isVisible());
}

// The status panel counts the browser's files while it shows, and the active
// drawing's images again once back on the drawing.
TEST_F(BrowserMiniaturesTest, BackOnTheDrawingTheStatusCountsItsImages)
{
    const QString folder = DocumentCommands::drawingsFolder();
    writeDrawing(folder + "Alpha.ptg", 84, 108);
    writeDrawing(folder + "Beta.ptg", 108, 84);
    DrawingWindow* open = newShield("Open.ptg");
    ASSERT_NE(open, nullptr);
    const QString images = msg(439).trimmed() + ' ';
    const QString own = images + QString::number(open->drawing().images().size());
    EXPECT_EQ(main->statusPanel(4), own);
    main->action("cnAP01")->trigger();
    const DrawingBrowser& b = *DrawingBrowser::panel();
    // The count is 3 here, not 2: Open.ptg, made by newShield, is in the drawings folder alongside
    // Alpha and Beta.
    ASSERT_EQ(b.files().size(), 3);
    EXPECT_EQ(main->statusPanel(4), images + "3");
    main->action("cnAP04")->trigger();
    EXPECT_EQ(main->statusPanel(4), own);
}

TEST_F(BrowserMiniaturesTest, PreviewCopyOfADamagedDrawingStopsWithMessage143)
{
    ASSERT_TRUE(test::writeAll(work.file("bad.ptg"), "not an archive"));
    PreviewCopyWindow w({work.file("bad.ptg")});
    w.setDestination(work.file("out"));
    w.copy();
    // A drawing that is not an archive stops the copy. The only prompt is msg(143) followed by its
    // path.
    EXPECT_EQ(prompter->texts(), QStringList({msg(143) + work.file("bad.ptg")}));
}

TEST_F(BrowserMiniaturesTest, CreatePreviewsRunsThePreviewMacroOverTheBrowsedFolder)
{
    const QString folder = DocumentCommands::drawingsFolder();
    writeDrawing(folder + "Alpha.ptg", 84, 108);
    writeDrawing(folder + "Beta.ptg", 120, 60);
    writeDrawing(folder + "Gamma.ptg", 84, 108);
    {
        ZipArchive beta(folder + "Beta.ptg");
        // Beta gets a stale JPEG preview, which the run must replace.
        ASSERT_TRUE(beta.addData("Betaap.jpg", "stale"));
        // Gamma has no full preview to make its thumbnail from.
        ZipArchive gamma(folder + "Gamma.ptg");
        // Gamma loses its full bitmap preview, so it is the drawing that fails.
        ASSERT_TRUE(gamma.remove("Gammaap.bmp"));
    }
    main->action("cnAP01")->trigger();

    DrawingWindow* open = newShield("Open.ptg");
    ASSERT_NE(open, nullptr);
    prompter->asked.clear();
    // With a drawing window open, cnAP02 only shows msg(729) and runs nothing, which is why Beta
    // is still stale.
    main->action("cnAP02")->trigger();
    EXPECT_EQ(prompter->texts(), QStringList({msg(729)}));
    EXPECT_EQ(*ZipArchive(folder + "Beta.ptg").read("Betaap.jpg"), "stale");
    open->discard();
    // Settling after discard lets the window actually go before the check that none remain.
    test::settle();
    ASSERT_TRUE(DrawingWindow::all().empty());

    main->action("cnAP01")->trigger();
    prompter->asked.clear();
    main->action("cnAP02")->trigger();
    // The macros window shows the preview run; no confirmation is asked,
    // only the drawing that fails is reported, and the run goes on.
    MacrosWindow* macros = MacrosWindow::instance();
    EXPECT_TRUE(macros->isVisible());
    EXPECT_EQ(MacroState::instance().mode, MacroMode::Previews);
    EXPECT_TRUE(macros->finishedLabel()->isVisibleTo(macros));
    // No confirmation is asked here. The one prompt reports Gamma, with native separators, after
    // msg(291).
    ASSERT_EQ(prompter->texts().size(), 1);
    EXPECT_TRUE(
        prompter->texts()[0].startsWith(msg(291) + QDir::toNativeSeparators(folder + "Gamma.ptg")))
        << prompter->texts()[0].toStdString();
    // The expected preview sizes: 140x180 for the 84x108 Alpha and 140x70 for the 120x60 Beta.
    for (const auto& [file, size] : {std::pair{QString("Alpha"), QSize(140, 180)},
                                     std::pair{QString("Beta"), QSize(140, 70)}}) {
        const auto jpeg = ZipArchive(folder + file + ".ptg").read(file + "ap.jpg");
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(Pictures::decodeJpeg(*jpeg).size(), size) << file.toStdString();
    }
    // The browser shows the new preview.
    DrawingBrowser& b = *DrawingBrowser::panel();
    const int shown = int(b.files().indexOf(folder + "Beta.ptg"));
    ASSERT_GE(shown, 0);
    // The browser thumbnail is Beta's new 140x70 preview fitted for drawings, so the browser was
    // refreshed after the run.
    EXPECT_EQ(b.thumbnail(shown).size(),
              DrawingBrowser::fittedSize({140, 70}, DrawingBrowser::Kind::Drawings));
    // Clicking the macros window's button clears the macro flag.
    macros->findChild<QPushButton*>("tsxc_btF")->click();
    EXPECT_FALSE(MacroState::instance().macroFlag);
}

} // namespace
