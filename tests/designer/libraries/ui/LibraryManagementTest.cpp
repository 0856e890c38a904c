// The library management window (its four pages on the library list file and
// the miniature archives), the personal-library installation and the
// working-folder chooser.
#include "DocumentUiFixture.h"

#include "layers/ui/DocumentCommands.h"
#include "libraries/LibraryList.h"
#include "libraries/MiniatureArchive.h"
#include "libraries/ui/LibraryCommands.h"
#include "libraries/ui/LibraryManagementWindow.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "libraries/ui/PersonalLibraryWindow.h"
#include "libraries/ui/WorkingFolderChooser.h"

#include "Fields.h"
#include "Pictures.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qiro;

namespace {

// The field separator of the library list and word index lines, made into a QString once so that
// expected lines can be built by concatenation.
const QString kSep(Fields::kSeparator);

class LibraryManagementTest : public test::DocumentUiTest {
protected:
    // Defaults to a 40 by 30 magenta picture. Parent folders are created first, so paths into
    // "sub" can be written directly.
    static void writePicture(const QString& path, int w = 40, int h = 30)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(Pictures::save(img, path)) << path.toStdString();
    }
    static QStringList indexLines()
    {
        // If the index file cannot be read, the result is an empty list instead of a failure.
        return TextFile::readLines(Paths::global().keywordIndex()).value_or(QStringList());
    }
    static QStringList listLines()
    {
        // The list file is loaded anew on each call, so checks see what was saved, not the
        // window's state. Each line is the flag digit, the name, the separator and the folder, for
        // example "1Lions" + kSep + folder.
        LibraryList list;
        list.load(Paths::global().libraryList());
        return list.lines();
    }
    LibraryManagementWindow& open(const char* action)
    {
        // The action opens the shared management window on its own page, and that window is
        // returned.
        main->action(QLatin1String(action))->trigger();
        return *LibraryCommands::managementWindow();
    }
    // Queues Yes answers for the next questions. Questions with no queued answer are taken as No,
    // which the calls marked No below rely on.
    void yes(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            prompter->answers.push_back(Prompter::Answer::Yes);
    }
    // A library folder: two pictures and, in sub-folder "sub", one more.
    QString libraryFolder()
    {
        const QString f = libs.file("lions");
        writePicture(f + "/a.png");
        writePicture(f + "/b.jpg");
        writePicture(f + "/sub/c.png");
        return f;
    }
    // A separate temporary folder per test holds the library folders, outside the program folder.
    test::TempDir libs;
};

TEST_F(LibraryManagementTest, AddTakesTheBrowsersFolderAndCreatesTheMiniatures)
{
    const QString folder = libraryFolder();
    LibraryManagementWindow& w = open("mnBB03");
    EXPECT_EQ(w.windowTitle(), msg(408));
    EXPECT_EQ(w.page(), LibraryManagementWindow::Add);
    // The drawing browser shows the image files; its folder is the library's.
    DrawingBrowser* browser = DrawingBrowser::panel();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->headingLabel()->text(), msg(295));
    // Showing a folder in the browser sets the window's folder and fills the name field with the
    // folder's last component.
    browser->showFolder(folder);
    EXPECT_EQ(w.folder(), folder);
    EXPECT_EQ(w.nameField()->text(), "lions");
    // Double-clicking a thumbnail meanwhile inserts nothing.
    ASSERT_EQ(browser->files().size(), 2);
    browser->clickThumbnail(0);

    // This picture is written after the folder was shown, yet it appears among the sub-folder's
    // archive members, so creation reads the folder when it runs.
    writePicture(folder + "/sub/lion rampant.png");
    w.nameField()->setText("Lions héraldiques");
    w.subFoldersBox()->setChecked(true);
    w.miniaturesBox()->setChecked(true);
    // No: nothing happens.
    w.create();
    EXPECT_TRUE(listLines().isEmpty());
    yes();
    w.create();
    // The line starts with 1 because the sub-folder box was checked, and keeps the name exactly as
    // typed, accents included.
    EXPECT_EQ(listLines(), QStringList({"1Lions héraldiques" + kSep + folder}));
    EXPECT_FALSE(MiniatureArchive::archiveOf(folder).isEmpty());
    // The sub-folder gets its own archive. Its members follow the file-name-plus-".bmp" rule,
    // spaces kept.
    EXPECT_EQ(MiniatureArchive::members(MiniatureArchive::archiveOf(folder + "/sub")),
              QStringList({"cpng.bmp", "lion rampantpng.bmp"}));
    // Every library list follows.
    EXPECT_EQ(w.libraryList(LibraryManagementWindow::Delete)->count(), 1);
    EXPECT_EQ(w.libraryList(LibraryManagementWindow::Rename)->item(0)->text(),
              "Lions héraldiques : " + folder);
    main->action("mnBB01")->trigger();
    EXPECT_EQ(main->miniaturesWindow()->libraryList()->itemText(1), "Lions héraldiques");
    // The word index now covers the new library.
    EXPECT_TRUE(indexLines().contains("lion$" + folder + "/sub/lion rampant.png" + kSep));
    // msg(429) is asked once for the refused attempt and once for the accepted one, then msg(431)
    // follows the index rebuild.
    EXPECT_EQ(prompter->texts(), QStringList({msg(429), msg(429), msg(431)}));
}

TEST_F(LibraryManagementTest, RefusedNamesAndEmptyNamesChangeNothing)
{
    LibraryManagementWindow& w = open("mnBB03");
    w.setFolder(libs.path());
    // Three names are tried: an empty one, one holding a line break, and one holding the field
    // separator. The last two use characters that the list's one-line-per-library format relies
    // on.
    for (const QString& name : {QString(), QString("two\nlines"), "a" + kSep + "b"}) {
        w.nameField()->setText(name);
        yes();
        w.create();
    }
    // Unused Yes answers are dropped so that they cannot answer a later question.
    prompter->answers.clear();
    EXPECT_TRUE(listLines().isEmpty());
    // The empty name asks nothing; the two others are refused with a message.
    EXPECT_EQ(prompter->texts().size(), 2);
    // No confirmation question was reached for any of the three names.
    EXPECT_FALSE(prompter->texts().contains(msg(429)));
}

TEST_F(LibraryManagementTest, DeleteRemovesTheArchivesButNoImage)
{
    const QString folder = libraryFolder();
    // Both archives exist beforehand, so removing each one can be checked.
    ASSERT_TRUE(MiniatureArchive::create(folder, msg(398)));
    ASSERT_TRUE(MiniatureArchive::create(folder + "/sub", msg(398)));
    LibraryList list;
    ASSERT_TRUE(list.add({false, "Other", libs.path()}));
    ASSERT_TRUE(list.add({true, "Lions", folder}));
    ASSERT_TRUE(list.save(Paths::global().libraryList()));

    // The miniatures window browses the library about to go, in its
    // sub-folder "sub".
    MiniaturesWindow& m = *main->miniaturesWindow();
    m.show();
    m.showLibraries();
    // Index 2 is "Lions": the personal library comes first, then "Other", then "Lions".
    m.libraryList()->setCurrentIndex(2);
    ASSERT_EQ(m.subFolderList()->count(), 1);
    EXPECT_EQ(m.subFolderList()->itemText(0), "sub");

    LibraryManagementWindow& w = open("mnBB04");
    EXPECT_EQ(w.page(), LibraryManagementWindow::Delete);
    QListWidget* libraries = w.libraryList(LibraryManagementWindow::Delete);
    ASSERT_EQ(libraries->count(), 2);
    EXPECT_EQ(libraries->currentRow(), 0); // the first is preselected
    libraries->setCurrentRow(1);
    w.deleteLibrary(); // No
    EXPECT_EQ(listLines().size(), 2);
    yes();
    w.deleteLibrary();
    // Only "Other" remains, with its flag 0 and its folder unchanged.
    EXPECT_EQ(listLines(), QStringList({"0Other" + kSep + libs.path()}));
    // The word index is rebuilt without the deleted library.
    EXPECT_EQ(prompter->texts().last(), msg(431));
    // archiveOf gives an empty path once no archive exists for a folder.
    EXPECT_TRUE(MiniatureArchive::archiveOf(folder).isEmpty());
    EXPECT_TRUE(MiniatureArchive::archiveOf(folder + "/sub").isEmpty());
    // The pictures themselves remain: the folder still lists a.png and b.jpg, and the sub-folder
    // picture is still on disk.
    EXPECT_EQ(MiniatureArchive::imageFiles(folder, msg(398)), QStringList({"a.png", "b.jpg"}));
    EXPECT_TRUE(QFileInfo::exists(folder + "/sub/c.png"));
    // Its sub-folders are gone from the miniatures window too.
    EXPECT_EQ(m.subFolderList()->count(), 0);
    EXPECT_FALSE(m.subFolderList()->isVisibleTo(&m));
    // The miniatures window falls back to the personal library at index 0.
    EXPECT_EQ(m.libraryList()->currentIndex(), 0);
}

TEST_F(LibraryManagementTest, RenameKeepsFlagFolderAndMiniatures)
{
    const QString folder = libraryFolder();
    ASSERT_TRUE(MiniatureArchive::create(folder, msg(398)));
    // The archive's bytes are kept for a byte-for-byte comparison after the rename.
    const QByteArray archive = test::readAll(MiniatureArchive::archiveOf(folder));
    LibraryList list;
    ASSERT_TRUE(list.add({true, "Lions", folder}));
    ASSERT_TRUE(list.save(Paths::global().libraryList()));

    LibraryManagementWindow& w = open("mnBB05");
    // The rename page starts with the first library's current name filled in.
    EXPECT_EQ(w.newNameField()->text(), "Lions");
    w.newNameField()->setText("Fauves");
    yes();
    w.rename();
    EXPECT_EQ(listLines(), QStringList({"1Fauves" + kSep + folder}));
    // The archive is unchanged and the folder is still in place: only the name in the list
    // changes.
    EXPECT_EQ(test::readAll(MiniatureArchive::archiveOf(folder)), archive);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(prompter->texts(), QStringList({msg(429), msg(431)}));
}

TEST_F(LibraryManagementTest, RefreshBringsTheArchivesUpToDateOrNamesTheMissingFolder)
{
    const QString folder = libraryFolder();
    ASSERT_TRUE(MiniatureArchive::create(folder, msg(398)));
    ASSERT_TRUE(MiniatureArchive::create(folder + "/sub", msg(398)));
    // d.png is added and a.png removed after the archives were made, so the refresh has to add one
    // member and drop another.
    writePicture(folder + "/sub/d.png");
    ASSERT_TRUE(QFile::remove(folder + "/a.png"));
    LibraryList list;
    ASSERT_TRUE(list.add({true, "Lions", folder}));
    // The second library points at a folder that was never created.
    ASSERT_TRUE(list.add({false, "Gone", libs.file("gone")}));
    ASSERT_TRUE(list.save(Paths::global().libraryList()));

    LibraryManagementWindow& w = open("mnBB06");
    // The first refresh works on the preselected row 0, which is "Lions".
    yes();
    w.refresh();
    EXPECT_EQ(MiniatureArchive::members(MiniatureArchive::archiveOf(folder)),
              QStringList({"bjpg.bmp"}));
    EXPECT_EQ(MiniatureArchive::members(MiniatureArchive::archiveOf(folder + "/sub")),
              QStringList({"cpng.bmp", "dpng.bmp"}));
    w.libraryList(LibraryManagementWindow::Refresh)->setCurrentRow(1);
    yes();
    w.refresh();
    // For "Lions" the prompts are the question and then the index message. For "Gone" the question
    // is followed by the missing path and msg(785), with no index message.
    EXPECT_EQ(prompter->texts(),
              QStringList({msg(429), msg(431), msg(429), libs.file("gone") + msg(785)}));
}

TEST_F(LibraryManagementTest, CloseReselectsThePersonalLibraryAndReturnsToTheDrawing)
{
    const QString folder = libraryFolder();
    LibraryList list;
    ASSERT_TRUE(list.add({false, "Lions", folder}));
    ASSERT_TRUE(list.save(Paths::global().libraryList()));
    main->action("mnBB01")->trigger();
    MiniaturesWindow& m = *main->miniaturesWindow();
    // "Lions" at index 1 shows its two top-level pictures.
    m.libraryList()->setCurrentIndex(1);
    ASSERT_EQ(m.thumbnailCount(), 2);
    LibraryManagementWindow& w = open("mnBB03");
    ASSERT_TRUE(w.isVisible());
    w.closeWindow();
    EXPECT_FALSE(w.isVisible());
    // Closing goes back to the personal library, which has no pictures in this test, hence no
    // thumbnails, and the drawing browser panel is hidden.
    EXPECT_EQ(m.libraryList()->currentIndex(), 0);
    EXPECT_EQ(m.thumbnailCount(), 0);
    EXPECT_FALSE(DrawingBrowser::panel()->isVisible());
}

TEST_F(LibraryManagementTest, PersonalLibraryInstallationCopiesTheListedPictures)
{
    writePicture(libs.file("src/lion.png"));
    writePicture(libs.file("src/aigle.gif"));
    // The text file is not a picture, and the checks below expect it to be neither listed nor
    // copied.
    ASSERT_TRUE(test::writeAll(libs.file("src/notes.txt"), "not a picture"));
    PersonalLibraryWindow w;
    EXPECT_EQ(w.windowTitle(), msg(388));
    // The window starts on the program folder, given as a cleaned path.
    EXPECT_EQ(w.folder(), QDir::cleanPath(Paths::global().programFolder()));
    w.showFolder(libs.file("src"));
    ASSERT_EQ(w.fileList()->count(), 2);
    QString asked;
    // The destination chooser is replaced so that no modal dialog opens. It records the start
    // folder it was given and returns a folder that does not exist yet.
    w.chooseDestination = [&](const QString& start) -> std::optional<QString> {
        asked = start;
        return libs.file("dest/new") + "/";
    };
    // No: nothing is copied, the window stays as it was.
    w.copy();
    EXPECT_FALSE(QFileInfo::exists(libs.file("dest/new/lion.png")));
    // After the refusal the copy button keeps its caption msg(2662).
    EXPECT_EQ(w.copyButton()->text(), msg(2662));
    yes();
    w.copy();
    EXPECT_EQ(test::readAll(libs.file("dest/new/lion.png")),
              test::readAll(libs.file("src/lion.png")));
    EXPECT_TRUE(QFileInfo::exists(libs.file("dest/new/aigle.gif")));
    EXPECT_FALSE(QFileInfo::exists(libs.file("dest/new/notes.txt")));
    // The status line ends on the last copied file, lion.png, after the text of msg(2665).
    EXPECT_EQ(w.statusLabel()->text(), msg(2665) + "lion.png");
    // msg(394) is asked on each attempt, and msg(392) follows the copy that went ahead.
    EXPECT_EQ(prompter->texts(), QStringList({msg(394), msg(394), msg(392)}));
    // After a completed copy the button caption becomes msg(5).
    EXPECT_EQ(w.copyButton()->text(), msg(5));
    EXPECT_FALSE(asked.isEmpty());
}

TEST_F(LibraryManagementTest, CopyingOntoItselfLeavesTheFilesWhole)
{
    writePicture(libs.file("same/lion.png"));
    const QByteArray before = test::readAll(libs.file("same/lion.png"));
    PersonalLibraryWindow w;
    w.showFolder(libs.file("same"));
    w.chooseDestination = [&](const QString&) -> std::optional<QString> {
        return libs.file("same") + "/";
    };
    yes();
    w.copy();
    // Copying a folder onto itself must leave each file's bytes as they were.
    EXPECT_EQ(test::readAll(libs.file("same/lion.png")), before);
    // The same question and completion message appear as for a real copy.
    EXPECT_EQ(prompter->texts(), QStringList({msg(394), msg(392)}));
}

TEST_F(LibraryManagementTest, WorkingFolderChooserShowsTheFolderAndAnswersValidateOrCancel)
{
    ASSERT_TRUE(QDir(libs.path()).mkpath("work"));
    ASSERT_TRUE(test::writeAll(libs.file("work/a.txt"), "x"));
    const QString start = libs.file("work");
    // The handler is registered before choose blocks in its modal loop, and runs when the chooser
    // shows.
    test::whenModalShows<WorkingFolderChooser>([&](WorkingFolderChooser* c) {
        // The field shows the start folder with a trailing slash, and validating returns that
        // text.
        EXPECT_EQ(c->field()->text(), start + "/");
        EXPECT_EQ(c->windowTitle(), msg(777));
        c->validate();
    });
    EXPECT_EQ(WorkingFolderChooser::choose(msg(777), start), std::optional<QString>(start + "/"));
    test::whenModalShows<WorkingFolderChooser>([](WorkingFolderChooser* c) { c->cancel(); });
    // Given an empty title, a cancelled chooser yields no value.
    EXPECT_EQ(WorkingFolderChooser::choose({}, start), std::nullopt);
    WorkingFolderChooser alone;
    // A chooser built on its own takes msg(709) as its title.
    EXPECT_EQ(alone.windowTitle(), msg(709));
}

} // namespace

namespace {

TEST_F(LibraryManagementTest, CaptionsFollowALanguageChange)
{
    LibraryManagementWindow& w = open("mnBB04");
    DrawingBrowser* browser = DrawingBrowser::panel();
    ASSERT_NE(browser, nullptr);
    // After selecting language 2, LanguageChange events are sent by hand to the management window
    // and the browser panel.
    main->selectLanguage(2);
    for (QWidget* widget : {static_cast<QWidget*>(&w), static_cast<QWidget*>(browser)}) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(widget, &change);
    }
    EXPECT_EQ(w.windowTitle(), msg(408));
    // msg(408) now resolves in language 2, matching the table's entry for that language.
    EXPECT_EQ(w.windowTitle(), LanguageTable::global().messageIn(408, 2));
    EXPECT_EQ(browser->miniatureLabel()->text(), msg(2666));
    // Language 1 is selected again before the test ends.
    main->selectLanguage(1);
}

} // namespace
