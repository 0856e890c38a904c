// The registers viewer over a small package, and the start-up that indexes
// a package and creates the viewer.
#include "RegisterFixture.h"
#include "ShellFixture.h"

#include "registers/RegisterIndex.h"
#include "registers/RegisterWords.h"
#include "registers/ui/RegisterGrid.h"
#include "registers/ui/RegistersModule.h"
#include "registers/ui/RegistersProgressWindow.h"
#include "registers/ui/RegistersWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// 45 entries holding "lion", 5 holding "croix", and 600 "fasce" entries.
void writeSample(const QString& dessins)
{
    // The word lists let the search for "Lionne" below reach the 45 lion entries.
    writeLists(dessins, {"lion$lionne$", "croix$croix$"}, {"2e$2"});
    QStringList lines;
    // Entries p000.gif to p649.gif: indexes 0..44 hold a lion blazon, 45..49 a cross and 50..649 a
    // fess, giving 45, 5 and 600 results for the three words.
    for (int i = 0; i < 650; ++i)
        lines << registerLine("reg", QStringLiteral("p%1.gif").arg(i, 3, 10, QLatin1Char('0')),
                              QStringLiteral("Name %1").arg(i), QStringLiteral("Second %1").arg(i),
                              i < 45   ? "D'or au lion de gueules"
                              : i < 50 ? "D'azur à la croix d'or"
                                       : "De sable à la fasce d'argent");
    writeEntries(dessins, "reg", lines);
    // Only the first three entries get a stored picture, each with a different green (0, 40, 80),
    // so the lion test can check the red of entry 0 in the grid.
    for (int i = 0; i < 3; ++i)
        addPicture(dessins, "reg", QStringLiteral("p%1.gif").arg(i, 3, 10, QLatin1Char('0')),
                   storedGif(QColor(200, 40 * i, 0)));
}

class RegistersWindowTest : public testing::Test {
protected:
    // The index is built from the written package before the window is made over it; the window
    // must be exposed before sizes, clicks and painting are checked.
    void SetUp() override
    {
        useBuiltLanguageTable();
        dessins = dir.file("dessins");
        writeSample(dessins);
        ASSERT_TRUE(index.build(dessins).ok);
        window = std::make_unique<RegistersWindow>(index, dessins);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Searches as the user does: fill the criteria box, then trigger the search action.
    void search(const QString& criteria)
    {
        window->criteria()->setPlainText(criteria);
        window->searchAction()->trigger();
    }

    TempDir dir;
    QString dessins;
    RegisterIndex index;
    std::unique_ptr<RegistersWindow> window;
};

// At the default size of 40 the 45 lion results show entries 0..39 with entry 0 in the fields;
// next shows the 5 entries from 40 and disables itself.
TEST_F(RegistersWindowTest, SearchesPagesAndShowsTheEntries)
{
    EXPECT_EQ(window->objectName(), "TFDZ");
    EXPECT_EQ(window->size(), QSize(392, 642));
    EXPECT_FALSE(window->searchAction()->isEnabled()); // empty criteria
    search("Lionne");
    EXPECT_EQ(window->results().size(), 45u);
    EXPECT_EQ(window->grid()->entries().size(), 40u);
    EXPECT_TRUE(window->nextAction()->isEnabled());
    EXPECT_FALSE(window->previousAction()->isEnabled());
    EXPECT_EQ(window->nameField()->text(), "Name 0");
    EXPECT_EQ(window->secondField()->text(), "Second 0");
    EXPECT_EQ(window->blazonField()->toPlainText(), "D'or au lion de gueules");

    window->nextAction()->trigger();
    EXPECT_EQ(window->grid()->entries().size(), 5u);
    EXPECT_EQ(window->grid()->entries().front(), 40);
    EXPECT_FALSE(window->nextAction()->isEnabled());
    EXPECT_TRUE(window->previousAction()->isEnabled());
    window->previousAction()->trigger();
    EXPECT_EQ(window->grid()->entries().size(), 40u);

    // A click on a picture shows its entry.
    const QRect third = window->grid()->cellRect(2);
    QTest::mouseClick(window->grid(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(window->nameField()->text(), "Name 2");

    // Words absent from the index: nothing shown, fields emptied.
    search("licorne");
    EXPECT_TRUE(window->grid()->entries().empty());
    EXPECT_TRUE(window->nameField()->text().isEmpty());
    EXPECT_TRUE(window->blazonField()->toPlainText().isEmpty());
    EXPECT_FALSE(window->nextAction()->isEnabled());

    // RAZ.
    search("croix");
    window->resetAction()->trigger();
    EXPECT_TRUE(window->criteria()->toPlainText().isEmpty());
    EXPECT_TRUE(window->grid()->entries().empty());
    EXPECT_FALSE(window->previousAction()->isEnabled());
    EXPECT_FALSE(window->nextAction()->isEnabled());
    EXPECT_TRUE(window->nameField()->text().isEmpty());
}

TEST_F(RegistersWindowTest, WordListEnterAndPageSizes)
{
    EXPECT_EQ(window->wordList()->maxVisibleItems(), 20);
    const int croix = window->wordList()->findText("Croix");
    ASSERT_GE(croix, 0);
    window->wordList()->setCurrentIndex(croix);
    // Activating a list item appends the word after a space, giving " Croix", and the criteria are
    // no longer empty so search is enabled.
    Q_EMIT window->wordList()->activated(croix);
    EXPECT_EQ(window->criteria()->toPlainText(), " Croix");
    EXPECT_TRUE(window->searchAction()->isEnabled());
    // Enter searches and is not inserted.
    window->criteria()->setFocus();
    // Return in the criteria runs the search without adding a line break, so the text is still "
    // Croix".
    QTest::keyClick(window->criteria(), Qt::Key_Return);
    EXPECT_EQ(window->criteria()->toPlainText(), " Croix");
    EXPECT_EQ(window->results().size(), 5u);

    // "Tous", then a later search keeps showing all, and an empty search
    // leaves a usable size.
    QComboBox* sizes = window->pageSizes();
    EXPECT_EQ(sizes->currentText(), "40");
    // With "Tous" the page size follows each count: after an empty search and then lion, all 45
    // entries show on one page and next stays disabled.
    const int all = sizes->findText("Tous");
    sizes->setCurrentIndex(all);
    Q_EMIT sizes->activated(all);
    EXPECT_EQ(window->grid()->entries().size(), 5u);
    search("licorne");
    search("lion");
    EXPECT_EQ(window->grid()->entries().size(), 45u);
    EXPECT_FALSE(window->nextAction()->isEnabled());
}

TEST_F(RegistersWindowTest, ThreeColumnsAtTheMinimumWidthAndPicturesReadOnlyWhenSeen)
{
    // At the minimum width the grid has 3 columns; with all 600 fess entries on one page, fewer
    // than 60 pictures read means fewer than 20 rows were read, those in view.
    window->resize(window->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(window->grid()->columns(), 3);
    QComboBox* sizes = window->pageSizes();
    const int all = sizes->findText("Tous");
    sizes->setCurrentIndex(all);
    Q_EMIT sizes->activated(all);
    search("fasce");
    EXPECT_EQ(window->grid()->entries().size(), 600u);
    window->grid()->repaint();
    QApplication::processEvents();
    // Only the rows in view were read, not 600 pictures.
    EXPECT_GT(window->grid()->picturesRead(), 0);
    EXPECT_LT(window->grid()->picturesRead(), 60);
    // The pictures are drawn stretched into their cells.
    search("lion");
    // The grab renders the grid; the centre of cell 0 has the colour of entry 0's picture,
    // QColor(200, 0, 0), which fills its cell.
    const QImage shot = window->grid()->grab().toImage();
    const QRect cell = window->grid()->cellRect(0);
    EXPECT_EQ(QColor(shot.pixel(cell.center())), QColor(200, 0, 0));
}

// show(done, total) displays "done / total"; the step counter stays 0 on the first show and
// reaches 1 after the 520 ms wait.
TEST(RegistersProgress, ShowsThePairAndStepsEveryHalfSecond)
{
    useBuiltLanguageTable();
    RegistersProgressWindow progress;
    EXPECT_EQ(progress.objectName(), "TFPgb");
    EXPECT_EQ(progress.windowTitle(), msg(672));
    progress.show(5, 10);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.pair(), "5 / 10");
    EXPECT_EQ(progress.step(), 0);
    QTest::qWait(520);
    progress.show(6, 10);
    EXPECT_EQ(progress.step(), 1);
    EXPECT_EQ(progress.pair(), "6 / 10");
}

// Starting the program indexes each package under dessins, writing ver.ver in each; the entry
// bound of 650 + 600 means the delivered package adds at least 600 entries.
TEST(RegistersStartUp, APackageIsIndexedAndTheViewerCreated)
{
    ProgramFolderFixture program;
    writeSample(program.file("dessins"));
    bool ok = false;
    auto main = startedWindow(&ok);
    ASSERT_TRUE(ok);
    // The sample package and the delivered one, both indexed.
    EXPECT_TRUE(QFileInfo::exists(program.file("dessins/reg/ver.ver")));
    EXPECT_TRUE(QFileInfo::exists(program.file("dessins/armes_composees/ver.ver")));
    const int entries = RegisterIndex::global().entryCount();
    EXPECT_GE(entries, 650 + 600);
    // packages() gives each entry's package name, so counting "reg" yields the 650 sample entries.
    EXPECT_EQ(RegisterIndex::global().packages().count("reg"), 650);
    RegistersWindow* viewer = RegistersModule::window();
    ASSERT_NE(viewer, nullptr);
    // The viewer is created hidden; the mnAD04 action shows it.
    EXPECT_FALSE(viewer->isVisible());
    QAction* show = main->action("mnAD04");
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isEnabled());
    show->trigger();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), msg(649));
    viewer->criteria()->setPlainText("croix");
    viewer->searchAction()->trigger();
    // The search spans every package; counting results from "reg" isolates the 5 sample cross
    // entries.
    int sample = 0;
    for (int n : viewer->results())
        sample += RegisterIndex::global().packages()[n] == QLatin1String("reg");
    EXPECT_EQ(sample, 5);
    main.reset();

    // The next start reads the index without building it.
    const QDateTime built = QFileInfo(program.file("dessins/x098_a26")).lastModified();
    auto again = startedWindow(&ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(QFileInfo(program.file("dessins/x098_a26")).lastModified(), built);
    EXPECT_EQ(RegisterIndex::global().entryCount(), entries);
}

} // namespace

namespace {

// The delivered package: indexed, searched by blazon words, its pictures
// read. QIRO_SCREENSHOT_DIR, when set, receives a picture of the viewer.
TEST(DeliveredRegister, IsSearchedAndShowsItsPictures)
{
    useBuiltLanguageTable();
    TempDir program;
    ZipArchive package(builtPackagesFolder() + "/ezxreg.zip");
    // The delivered archive is extracted with its folders into a temporary program folder.
    ASSERT_TRUE(package.extractAll(program.path(), ZipArchive::Folders::KeepFolders));
    const QString dessins = program.file("dessins");
    RegisterIndex index;
    const RegisterBuildReport report = index.build(dessins);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_GE(report.entries, 600);
    EXPECT_EQ(report.malformedLines, 0);
    EXPECT_TRUE(report.uncodedGroups.isEmpty());
    // Every entry is found by each of its indexed words, and has a picture.
    for (int n = 0; n < index.entryCount(); n += 37) {
        for (const QString& w : RegisterWords::extract(index.blazons()[n])) {
            const std::vector<int> found = index.search(w);
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), n)) << w.toStdString();
        }
        EXPECT_EQ(index.picture(dessins, n).size(), QSize(95, 110)) << n;
    }
    // Plural and unaccented spellings reach the same group.
    EXPECT_EQ(index.search("etoiles"), index.search(QString::fromUtf8("Étoile")));
    EXPECT_FALSE(index.search(QString::fromUtf8("lion gueules")).empty());

    RegistersWindow window(index, dessins);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.criteria()->setPlainText(QString::fromUtf8("lion"));
    window.searchAction()->trigger();
    EXPECT_FALSE(window.results().empty());
    EXPECT_FALSE(window.blazonField()->toPlainText().isEmpty());
    QApplication::processEvents();
    const QString shots = qEnvironmentVariable("QIRO_SCREENSHOT_DIR");
    // The viewer picture is saved only when the variable is set and not empty.
    if (!shots.isEmpty()) window.grab().save(shots + "/registers-viewer.png");
}

} // namespace
