// The miniatures window's toolbar, "Affichage des miniatures" and library
// browsing: the personal library and the listed libraries with their
// sub-folders, miniatures taken from the folders' archives, pictures picked
// into the drawing.
#include "DocumentUiFixture.h"

#include "layers/ui/DocumentCommands.h"
#include "libraries/ElementArchive.h"
#include "libraries/LibraryList.h"
#include "libraries/MiniatureArchive.h"
#include "libraries/ui/MiniaturesWindow.h"

#include "Fields.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

using namespace qiro;

namespace {

class LibraryBrowsingTest : public test::DocumentUiTest {
protected:
    MiniaturesWindow& window() { return *main->miniaturesWindow(); }
    // Fills a w by h picture with one colour and saves it, creating the parent folders first so
    // nested paths such as tree/a-sub/one.png can be written. The sizes matter because thumbnails
    // are sized from the picture. A failing ASSERT_TRUE here ends only this helper, not the
    // calling test.
    static void writePicture(const QString& path, int w, int h, QColor colour = Qt::green)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(Pictures::save(img, path)) << path.toStdString();
    }
    // Replaces the global library list file with exactly these libraries, in this order. The first
    // field is the flag that makes a library browsed through its sub-folders (true for "Arbre"
    // below). Adding or saving must succeed, or the helper stops.
    static void writeLibraryList(const QList<Library>& libraries)
    {
        LibraryList list;
        for (const Library& l : libraries)
            ASSERT_TRUE(list.add(l));
        ASSERT_TRUE(list.save(Paths::global().libraryList()));
    }
    // Gathers each thumbnail's tooltip in grid order. For library pictures the tooltip is the file
    // name, so one list comparison checks both the content and the order.
    QStringList hints()
    {
        QStringList out;
        for (int n = 0; n < window().thumbnailCount(); ++n)
            out << window().thumbnail(n)->toolTip();
        return out;
    }
};

TEST_F(LibraryBrowsingTest, ToolbarHoldsTheListCommandsAndTheLibraryAccess)
{
    const QToolBar* bar = window().toolbar();
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (const QAction* a : bar->actions())
        names << a->objectName();
    // The order is checked as a whole: mnLI08 sits before mnLI07, and mnBB01 closes the toolbar.
    EXPECT_EQ(names, QStringList({"mnLI01", "mnLI02", "mnLI03", "mnLI04", "mnLI05", "mnLI06",
                                  "mnLI08", "mnLI07", "mnBB01"}));
    // The toolbar's commands are the main window's own.
    bar->actions().at(2)->trigger();
    // Index 2 in the list above is mnLI03, so getting the Partitions kind shows that the toolbar's
    // action drives this window.
    EXPECT_EQ(window().listKind(), ListKind::Partitions);
}

TEST_F(LibraryBrowsingTest, ShowMiniaturesTogglesAndReopensOnTheLastKindOfList)
{
    QAction* toggle = main->action("mnAF03");
    // The window is hidden first, so the first trigger is known to show it rather than hide it.
    window().hide();
    toggle->trigger();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().listKind(), ListKind::Partitions); // the size group was never shown
    toggle->trigger();
    EXPECT_FALSE(window().isVisible());

    main->action("mnLI08")->trigger(); // the size group is shown
    window().hide();
    toggle->trigger();
    // After mnLI08 the window reopens on Charges, with its size group still visible.
    EXPECT_EQ(window().listKind(), ListKind::Charges);
    EXPECT_TRUE(window().sizeGroup()->isVisibleTo(&window()));

    main->action("mnBB01")->trigger(); // library browsing hides it
    window().hide();
    toggle->trigger();
    EXPECT_EQ(window().listKind(), ListKind::Partitions);
}

// The personal library gets one landscape and one portrait picture. The tree library's sub-folders
// are written b-sub first, so the expected a-sub order below comes from sorting, not from creation
// order.
TEST_F(LibraryBrowsingTest, BrowsesThePersonalLibraryAndTheListedOnes)
{
    const QString personal = Paths::global().personalLibrary();
    writePicture(personal + "lion.png", 300, 100);
    writePicture(personal + "aigle.jpg", 100, 300);
    test::TempDir libs;
    writePicture(libs.file("flat/tour.png"), 50, 50);
    writePicture(libs.file("tree/b-sub/croix.png"), 40, 40);
    writePicture(libs.file("tree/a-sub/one.png"), 40, 40);
    writePicture(libs.file("tree/a-sub/two.png"), 40, 40);
    // Only the second entry carries the sub-folder flag, so only "Arbre" shows the sub-folder
    // list.
    writeLibraryList({{false, "Plate", libs.file("flat")}, {true, "Arbre", libs.file("tree")}});

    main->action("mnBB01")->trigger();
    MiniaturesWindow& w = window();
    EXPECT_EQ(w.listKind(), ListKind::Library);
    // Three items: the personal library first (caption msg(430)), then the listed libraries in
    // file order, which puts "Arbre" at index 2.
    ASSERT_EQ(w.libraryList()->count(), 3);
    EXPECT_EQ(w.libraryList()->itemText(0), msg(430));
    EXPECT_EQ(w.libraryList()->itemText(2), "Arbre");
    EXPECT_EQ(w.libraryList()->currentIndex(), 0);
    EXPECT_FALSE(w.sizeGroup()->isVisibleTo(&w));
    EXPECT_FALSE(w.subFolderList()->isVisibleTo(&w));
    EXPECT_EQ(w.gridTitle()->text(), msg(70));
    // aigle.jpg comes before lion.png although lion.png was written first, so pictures are listed
    // by name.
    EXPECT_EQ(hints(), QStringList({"aigle.jpg", "lion.png"}));
    // Each thumbnail takes ThumbnailGrid::fit of its picture's own size: portrait 100 by 300
    // first, landscape 300 by 100 second.
    EXPECT_EQ(w.thumbnail(0)->size(), ThumbnailGrid::fit({100, 300}));
    EXPECT_EQ(w.thumbnail(1)->size(), ThumbnailGrid::fit({300, 100}));

    w.libraryList()->setCurrentIndex(1);
    EXPECT_EQ(hints(), QStringList({"tour.png"}));
    // The flat library (flag false) keeps the sub-folder list hidden.
    EXPECT_FALSE(w.subFolderList()->isVisibleTo(&w));

    // A library with sub-libraries: the first sub-folder is browsed.
    w.libraryList()->setCurrentIndex(2);
    ASSERT_TRUE(w.subFolderList()->isVisibleTo(&w));
    EXPECT_EQ(w.subFolderList()->count(), 2);
    // a-sub is selected although b-sub was created first.
    EXPECT_EQ(w.subFolderList()->currentText(), "a-sub");
    EXPECT_EQ(hints(), QStringList({"one.png", "two.png"}));
    w.subFolderList()->setCurrentIndex(1);
    EXPECT_EQ(hints(), QStringList({"croix.png"}));
    // For a library picture, entryOf gives the full path of the file in the selected sub-folder.
    EXPECT_EQ(w.entryOf(0), libs.file("tree/b-sub/croix.png"));
    // Browsing, including a change of sub-folder, puts no question to the user.
    EXPECT_TRUE(prompter->asked.empty());
}

TEST_F(LibraryBrowsingTest, MissingLibraryFolderShowsItsPathAndClearsTheGrid)
{
    test::TempDir libs;
    const QString gone = libs.file("gone");
    writeLibraryList({{false, "Partie", gone}});
    writePicture(Paths::global().personalLibrary() + "lion.png", 30, 30);
    main->action("mnBB01")->trigger();
    // The personal library is shown first with its one picture, so the later count of zero proves
    // the grid was cleared rather than never filled.
    ASSERT_EQ(window().thumbnailCount(), 1);
    window().libraryList()->setCurrentIndex(1);
    EXPECT_EQ(window().thumbnailCount(), 0);
    // Exactly one message: the missing folder's path followed by the text of msg(784).
    EXPECT_EQ(prompter->texts(), QStringList({gone + msg(784)}));
}

TEST_F(LibraryBrowsingTest, MiniaturesComeFromTheArchiveWhichBrowsingDoesNotUpdate)
{
    const QString personal = Paths::global().personalLibrary();
    writePicture(personal + "a.png", 200, 100, Qt::green);
    // The archive is built while a.png is the only picture, green at that point.
    ASSERT_TRUE(MiniatureArchive::create(personal, msg(398)));
    // The archive's miniature is red: what the grid shows comes from it.
    {
        const QString archive = MiniatureArchive::archiveOf(personal);
        QImage red(120, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        ZipArchive zip(archive);
        // The member name is the file name without its dot plus ".bmp" (a.png gives "apng.bmp").
        // Overwriting it with red data makes the archive the only possible source of red. The
        // enclosing block ends the ZipArchive's lifetime before the archive is read below.
        ASSERT_TRUE(zip.addData("apng.bmp", Pictures::encodeBmp(red)));
    }
    // b.png has no member in the archive, so its blue thumbnail can only come from the picture
    // file itself.
    writePicture(personal + "b.png", 100, 100, Qt::blue); // not in the archive
    // The archive's bytes are kept so that after browsing they can be compared whole.
    const QByteArray archived = test::readAll(MiniatureArchive::archiveOf(personal));
    main->action("mnBB01")->trigger();
    ASSERT_EQ(window().thumbnailCount(), 2);
    const QImage first = window().thumbnail(0)->pixmap().toImage();
    // Only the centre pixel is sampled, so the scaling of the thumbnail does not affect the check.
    EXPECT_EQ(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::red));
    const QImage second = window().thumbnail(1)->pixmap().toImage();
    EXPECT_EQ(second.pixelColor(second.width() / 2, second.height() / 2), QColor(Qt::blue));
    EXPECT_EQ(test::readAll(MiniatureArchive::archiveOf(personal)), archived);
}

TEST_F(LibraryBrowsingTest, PickingALibraryPictureInsertsItAsAPictureFile)
{
    const QString personal = Paths::global().personalLibrary();
    writePicture(personal + "tour.png", 30, 20, Qt::yellow);
    DrawingWindow* dw = newShield("library.ptg");
    ASSERT_NE(dw, nullptr);
    Drawing& d = dw->drawing();
    // The count is taken after newShield, since the new shield may already hold images.
    const int images = int(d.images().size());
    main->action("mnBB01")->trigger();
    ASSERT_EQ(window().thumbnailCount(), 1);
    window().pickIntoActiveDrawing(0);
    // The second pick of the same picture is named "tour (1)" so that layer names stay distinct.
    window().pickIntoActiveDrawing(0);
    ASSERT_EQ(int(d.images().size()), images + 2);
    EXPECT_EQ(d.image(images).name, "tour");
    EXPECT_EQ(d.image(images + 1).name, "tour (1)");
    // "ex" is the origin of a picture taken from a file, while element-archive picks read back as
    // "in" in the saved-and-reopened test below.
    EXPECT_EQ(d.image(images).origin, "ex");
    // The layer keeps the picture at its file size, 30 by 20, not at thumbnail size.
    EXPECT_EQ(d.image(images).colour.size(), QSize(30, 20));
    // A picture gone since the folder was shown: the missing file's message.
    ASSERT_TRUE(QFile::remove(personal + "tour.png"));
    window().pickIntoActiveDrawing(0);
    // The failed pick adds no layer.
    EXPECT_EQ(int(d.images().size()), images + 2);
    EXPECT_EQ(prompter->asked.size(), 2u); // the naming of the drawing, then the failure
}

} // namespace

namespace {

// From the program folder the start-up prepared from the delivered packages:
// the miniatures window opened by its command, a shield, a partition, a
// charge and a library picture picked into a new écu, saved and read back.
TEST_F(LibraryBrowsingTest, PicksIntoANewShieldThatIsSavedAndReopened)
{
    // The personal library holds exactly one picture before browsing, which the count check at the
    // end relies on.
    writePicture(Paths::global().personalLibrary() + "tour.png", 30, 20, Qt::yellow);
    DrawingWindow* dw = newShield("endtoend.ptg");
    ASSERT_NE(dw, nullptr);
    // Hiding first lets mnAF03 reopen the window, and a fresh fixture reopens it on Partitions.
    window().hide();
    main->action("mnAF03")->trigger();
    MiniaturesWindow& w = window();
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.listKind(), ListKind::Partitions);
    ASSERT_GT(w.thumbnailCount(), 0);
    w.pickIntoActiveDrawing(0);
    // Each hint is read right after its pick, from the same index, because the next list action
    // replaces the entries.
    const QString partition = ElementArchive::hintOf(w.entryOf(0));
    main->action("mnLI01")->trigger();
    ASSERT_GT(w.thumbnailCount(), 1);
    w.pickIntoActiveDrawing(1);
    const QString shield = ElementArchive::hintOf(w.entryOf(1));
    main->action("mnLI06")->trigger();
    // Size 3 is chosen before the charge pick, so the hint is read from that size's list.
    w.setChargeSize(3);
    ASSERT_GT(w.thumbnailCount(), 0);
    w.pickIntoActiveDrawing(0);
    const QString charge = ElementArchive::hintOf(w.entryOf(0));
    main->action("mnBB01")->trigger();
    ASSERT_EQ(w.thumbnailCount(), 1);
    w.pickIntoActiveDrawing(0);

    QStringList names;
    for (const ImageLayer& image : dw->drawing().images())
        names << image.name;
    ASSERT_EQ(names.size(), 4);
    // The shield is listed first though it was picked after the partition: a shield pick replaces
    // image 0 instead of stacking above the others.
    EXPECT_EQ(names, QStringList({shield, partition, charge, "tour"}));
    const QString path = dw->drawing().documentFile;
    // After mnFI07 the drawing is no longer marked modified, which is taken here as the save
    // having run.
    main->action("mnFI07")->trigger();
    EXPECT_FALSE(dw->drawing().modified());
    closeWindow(dw);
    // With every drawing window closed, the reopen has to read the saved file rather than find an
    // open drawing.
    ASSERT_TRUE(DrawingWindow::all().empty());

    DrawingWindow* reopened = DocumentCommands::openPtgFile(path);
    ASSERT_NE(reopened, nullptr);
    QStringList read;
    for (const ImageLayer& image : reopened->drawing().images())
        read << image.name + "/" + image.origin;
    // The three element-archive picks read back with origin "in", and the library picture with
    // "ex".
    EXPECT_EQ(read, QStringList({shield + "/in", partition + "/in", charge + "/in", "tour/ex"}));
    // Reading a yellow pixel shows that the picture's pixels, not only its name, were stored and
    // read back.
    EXPECT_EQ(reopened->drawing().image(3).colour.pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('\n').toStdString();
}

} // namespace
