// The miniatures window from a program folder holding the delivered
// packages: each list action shows its family, the grid follows the
// documented geometry, and picking inserts into the active drawing.
#include "DocumentUiFixture.h"

#include "Cursors.h"
#include "layers/ui/DrawingCanvas.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementLists.h"
#include "libraries/EntryNames.h"
#include "libraries/KeywordEntries.h"
#include "libraries/ui/KeywordView.h"
#include "libraries/ui/MiniaturesWindow.h"

#include "ZipArchive.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>

using namespace qiro;

namespace {

class MiniaturesWindowTest : public test::DocumentUiTest {
protected:
    MiniaturesWindow& window() { return *main->miniaturesWindow(); }
    // Triggers the given main-window action and returns the miniatures window it acts on.
    MiniaturesWindow& show(const char* action)
    {
        main->action(QLatin1String(action))->trigger();
        return window();
    }
};

TEST_F(MiniaturesWindowTest, EachListActionShowsItsFamily)
{
    struct Case {
        const char* action;
        ListKind kind;
    };
    const Case cases[] = {
        {"mnLI01", ListKind::Shields},    {"mnLI02", ListKind::Positions},
        {"mnLI03", ListKind::Partitions}, {"mnLI04", ListKind::Pieces},
        {"mnLI05", ListKind::Borders},    {"mnLI06", ListKind::Charges},
        {"mnLI07", ListKind::Ornaments},  {"mnLI08", ListKind::Charges2},
    };
    for (const Case& c : cases) {
        MiniaturesWindow& w = show(c.action);
        SCOPED_TRACE(c.action);
        // The kind's view provides the family letter, the caption and hint message numbers, and
        // the grid title message.
        const ListView& v = *ElementLists::view(c.kind);
        const bool charges = ElementLists::isChargeList(c.kind);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.listKind(), c.kind);
        // A folder list appears only for kinds with a family; a family of 0 means none.
        EXPECT_EQ(w.folderList()->isVisibleTo(&w), v.family != 0);
        EXPECT_EQ(w.subFolderList()->isVisibleTo(&w), charges);
        EXPECT_EQ(w.sizeGroup()->isVisibleTo(&w), charges);
        EXPECT_EQ(w.chargeSize(), 2); // the second size item at creation
        const auto sizes = w.sizeGroup()->findChildren<QRadioButton*>();
        ASSERT_EQ(sizes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // The four size captions are consecutive messages starting at kFirstSizeMessage.
            EXPECT_EQ(sizes[i]->text(), msg(ElementLists::kFirstSizeMessage + i));
            EXPECT_FALSE(sizes[i]->text().isEmpty());
        }
        if (v.folderCaption) {
            EXPECT_FALSE(msg(v.folderCaption).isEmpty());
        }
        // The expected title is the grid title message, then the selected folder, then for charges
        // " - " and the sub-folder. For partitions that is msg(183) followed by the family's first
        // name.
        QString title = msg(v.gridTitle);
        if (v.family) {
            const auto& family = w.catalogue().family(QLatin1Char(v.family));
            ASSERT_FALSE(family.isEmpty());
            EXPECT_EQ(w.folderList()->count(), ElementLists::folders(family, charges).size());
            EXPECT_EQ(w.folderList()->currentIndex(), 0);
            EXPECT_EQ(w.folderList()->toolTip(), msg(v.folderHint));
            title += w.folderList()->currentText();
            if (charges) title += QStringLiteral(" - ") + w.subFolderList()->currentText();
        }
        EXPECT_EQ(w.gridTitle()->text(), title);
        ASSERT_GT(w.thumbnailCount(), 0);
        for (int n = 0; n < w.thumbnailCount(); ++n)
            EXPECT_EQ(w.thumbnail(n)->toolTip(), ElementArchive::hintOf(w.entryOf(n)));
    }
}

TEST_F(MiniaturesWindowTest, GridFollowsTheTitlePanelWidth)
{
    MiniaturesWindow& w = show("mnLI01");
    const int count = w.thumbnailCount();
    ASSERT_GT(count, 2);
    int previous = 0;
    // The window is tried at width 400, then at its narrowest: a width of 0 is raised to the
    // minimum size hint.
    for (int width : {400, 0}) { // 0: the window's narrowest
        w.resize(std::max(width, w.minimumSizeHint().width()), 500);
        // Pending events are processed so the resize reaches the grid and the thumbnails are
        // placed again.
        QCoreApplication::processEvents();
        // The column count is derived from the title label's width, not from the window's.
        const int columns = ThumbnailGrid::columns(w.gridTitle()->width());
        SCOPED_TRACE(width);
        EXPECT_NE(columns, previous); // the resize placed the thumbnails again
        previous = columns;
        // The grid height and each thumbnail's rectangle must match ThumbnailGrid's formulas for
        // this column count.
        EXPECT_EQ(w.gridHeight(), ThumbnailGrid::scrollRange(count, columns));
        for (int n = 0; n < count; ++n) {
            const QLabel* t = w.thumbnail(n);
            EXPECT_EQ(t->geometry(), ThumbnailGrid::place(n, columns, t->size())) << n;
        }
    }
}

TEST_F(MiniaturesWindowTest, ChargeSizeChoosesTheElementArchive)
{
    MiniaturesWindow& w = show("mnLI06");
    ASSERT_GT(w.thumbnailCount(), 0);
    // Sizes 1 to 4 select the gt, mt, pt and tt charge folders in that order.
    const std::pair<int, const char*> cases[] = {{1, "/ensemble/meubles_gt/"},
                                                 {2, "/ensemble/meubles_mt/"},
                                                 {3, "/ensemble/meubles_pt/"},
                                                 {4, "/ensemble/meubles_tt/"}};
    for (auto [size, folder] : cases) {
        w.setChargeSize(size);
        EXPECT_EQ(w.chargeSize(), size);
        EXPECT_TRUE(w.elementArchiveOf(0).contains(QLatin1String(folder))) << size;
        // The chosen archive must also exist on disk.
        EXPECT_TRUE(QFileInfo::exists(w.elementArchiveOf(0)))
            << w.elementArchiveOf(0).toStdString();
    }
}

TEST_F(MiniaturesWindowTest, UnreadableEntryShowsThePlaceholderAndTheTemporaryFolderIsKept)
{
    const QString display = Paths::global().plusDisplay() + "ecus.zip";
    {
        ZipArchive zip(display);
        // The entry's data is not a valid GIF, so it cannot be decoded into a miniature.
        ASSERT_TRUE(zip.addData("e9999999_Abîmé.gif", QByteArray(33, 'x') + "not a gif"));
    }
    // A file already in the temporary folder must survive the window's loading.
    const QString kept = Paths::global().temp() + "kept.bmp";
    QDir().mkpath(Paths::global().temp());
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a file of an open drawing");
    }
    MiniaturesWindow& w = show("mnLI01");
    int damaged = -1;
    for (int n = 0; n < w.thumbnailCount(); ++n)
        if (w.entryOf(n) == QStringLiteral("e9999999_Abîmé.gif")) damaged = n;
    ASSERT_GE(damaged, 0);
    // The damaged entry shows a placeholder of the full cell size instead of failing the list.
    EXPECT_EQ(w.thumbnail(damaged)->size(),
              QSize(ThumbnailGrid::kCellWidth, ThumbnailGrid::kCellHeight));
    // The other entries still load.
    EXPECT_GT(w.thumbnailCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(kept));
}

TEST_F(MiniaturesWindowTest, PicksAShieldAPartitionAndAChargeIntoANewShield)
{
    DrawingWindow* dw = newShield("picks.ptg");
    ASSERT_NE(dw, nullptr);
    Drawing& d = dw->drawing();
    const int start = int(d.images().size());
    // Undo steps are counted before any pick, so each pick's single step can be checked.
    const int steps = d.undoStack()->count();

    // The shield replaces image 0.
    MiniaturesWindow& w = show("mnLI01");
    ASSERT_GT(w.thumbnailCount(), 1);
    w.pickIntoActiveDrawing(1);
    // The shield pick replaces image 0, so the count stays the same, or becomes 1 if the drawing
    // was empty.
    EXPECT_EQ(int(d.images().size()), std::max(start, 1));
    EXPECT_EQ(d.image(0).name, ElementArchive::hintOf(w.entryOf(1)));
    EXPECT_EQ(d.undoStack()->count(), steps + 1);

    // A drawing window created meanwhile does not change the list's mode.
    DrawingWindow* other = newShield("other.ptg");
    ASSERT_NE(other, nullptr);
    const int otherStart = int(other->drawing().images().size());
    // The pick goes to the newly active drawing, which again keeps its image count.
    w.pickIntoActiveDrawing(0);
    EXPECT_EQ(int(other->drawing().images().size()), std::max(otherStart, 1));
    // The first drawing is made active again for the picks that follow.
    main->mdiArea()->setActiveSubWindow(dw->subWindow());
    ASSERT_EQ(DrawingWindow::active(), dw);

    // A partition and a charge are added above it, each one step.
    show("mnLI03");
    ASSERT_GT(w.thumbnailCount(), 0);
    const int images = int(d.images().size());
    w.pickIntoActiveDrawing(0);
    EXPECT_EQ(int(d.images().size()), images + 1);
    EXPECT_EQ(d.image(images).name, ElementArchive::hintOf(w.entryOf(0)));
    // The partition is added above the existing images as a single undo step.
    EXPECT_EQ(d.undoStack()->count(), steps + 2);

    show("mnLI06");
    ASSERT_GT(w.thumbnailCount(), 0);
    w.pickIntoActiveDrawing(0);
    w.pickIntoActiveDrawing(0); // twice: the second name is made unique
    EXPECT_EQ(int(d.images().size()), images + 3);
    const QString hint = ElementArchive::hintOf(w.entryOf(0));
    EXPECT_EQ(d.image(images + 1).name, hint);
    // The second pick of the same entry gets " (1)" added to its name.
    EXPECT_EQ(d.image(images + 2).name, hint + " (1)");
    EXPECT_TRUE(d.modified());

    // Undoing the charge takes exactly one image away.
    d.undoStack()->undo();
    EXPECT_EQ(int(d.images().size()), images + 2);
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join("\n").toStdString();
}

// A new écu starts the miniatures window in use on the shields, whatever the
// previous drawing left there.
TEST_F(MiniaturesWindowTest, ANewShieldResetsTheViewToTheShields)
{
    // Two states leave the shields behind: a keyword listing and the mnLI07 list.
    for (const char* before : {"keyword", "mnLI07"}) {
        MiniaturesWindow& w = show("mnLI01");
        if (QLatin1String(before) == QLatin1String("keyword"))
            w.showEntries("Mot : lion", {});
        else
            show(before);
        ASSERT_NE(w.listKind(), ListKind::Shields) << before;
        // Creating a new shield must reset the window even though it already shows something else.
        ASSERT_TRUE(newShield(QStringLiteral("new-%1.ptg").arg(before)));
        EXPECT_FALSE(w.isHidden()) << before;
        EXPECT_EQ(w.listKind(), ListKind::Shields) << before;
        // The keyword title is replaced along with the list.
        EXPECT_NE(w.gridTitle()->text(), "Mot : lion") << before;
        EXPECT_GT(w.thumbnailCount(), 1) << before;
    }
}

TEST_F(MiniaturesWindowTest, DoubleClickingAThumbnailPicksIt)
{
    DrawingWindow* dw = newShield("click.ptg");
    ASSERT_NE(dw, nullptr);
    MiniaturesWindow& w = show("mnLI04");
    ASSERT_GT(w.thumbnailCount(), 1);
    const int images = int(dw->drawing().images().size());
    // Double clicks go to the grid widget that holds the thumbnails, at the centre of thumbnail 1.
    QWidget* grid = w.thumbnail(1)->parentWidget();
    QTest::mouseDClick(grid, Qt::LeftButton, {}, w.thumbnail(1)->geometry().center());
    ASSERT_EQ(int(dw->drawing().images().size()), images + 1);
    EXPECT_EQ(dw->drawing().image(images).name, ElementArchive::hintOf(w.entryOf(1)));
    // After the pick the canvas cursor is cursorFor(40), checked by both shape and pixmap.
    EXPECT_EQ(dw->canvas()->cursor().shape(), cursorFor(40).shape());
    EXPECT_EQ(dw->canvas()->cursor().pixmap().toImage(), cursorFor(40).pixmap().toImage());
    // Between the thumbnails nothing is picked.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(0, grid->height() - 1));
    // A double click on empty space in the grid adds no layer.
    EXPECT_EQ(int(dw->drawing().images().size()), images + 1);
}

TEST_F(MiniaturesWindowTest, PickingWithoutADrawingDoesNothing)
{
    MiniaturesWindow& w = show("mnLI03");
    // No drawing is open, so the pick has no target and must ask nothing.
    ASSERT_EQ(DrawingWindow::active(), nullptr);
    w.pickIntoActiveDrawing(0);
    EXPECT_TRUE(prompter->asked.empty());
}

TEST_F(MiniaturesWindowTest, ListsAreRebuiltOnALanguageChange)
{
    MiniaturesWindow& w = show("mnLI03");
    const QString before = w.folderList()->itemText(0);
    main->selectLanguage(2);
    // 'p' is the partitions' family in the catalogue, read after the language switch.
    const auto& family = w.catalogue().family('p');
    ASSERT_FALSE(family.isEmpty());
    // The folder list is rebuilt from the catalogue in the new language, and the title follows it.
    EXPECT_EQ(w.folderList()->itemText(0), family.at(0).name);
    EXPECT_EQ(w.gridTitle()->text(), msg(183) + family.at(0).name);
    EXPECT_EQ(w.listKind(), ListKind::Partitions);
    main->selectLanguage(1);
    // Selecting language 1 again restores the original first folder name.
    EXPECT_EQ(w.folderList()->itemText(0), before);
}

// The thumbnails show each entry's name in the interface language; the
// layer a pick inserts keeps the entry's French hint, as the keyword view's
// entries do.
TEST_F(MiniaturesWindowTest, EntriesAreNamedInTheInterfaceLanguage)
{
    DrawingWindow* dw = newShield("named.ptg");
    ASSERT_NE(dw, nullptr);
    const EntryNames& names = EntryNames::installed(Paths::global());
    // The installed names table holds more than 900 entries.
    ASSERT_GT(names.size(), 900);
    MiniaturesWindow& w = show("mnLI02");
    ASSERT_GT(w.thumbnailCount(), 8);
    main->selectLanguage(2);
    int fessPoint = -1;
    for (int n = 0; n < w.thumbnailCount(); ++n) {
        const QString hint = ElementArchive::hintOf(w.entryOf(n));
        // Each tooltip is the entry's name in language 2, which for positions always differs from
        // the French hint.
        EXPECT_EQ(w.thumbnail(n)->toolTip(), names.shown(w.entryOf(n), 2));
        EXPECT_NE(w.thumbnail(n)->toolTip(), hint); // every position is named in English
        // This position is located through its French hint so that its English name can be
        // checked.
        if (hint == QString::fromUtf8("C\u0153ur")) fessPoint = n;
    }
    ASSERT_GE(fessPoint, 0);
    EXPECT_EQ(w.thumbnail(fessPoint)->toolTip(), "Fess point");

    // A charge list and the keyword view are named in English too.
    show("mnLI08");
    ASSERT_GT(w.thumbnailCount(), 0);
    for (int n = 0; n < w.thumbnailCount(); ++n)
        EXPECT_EQ(w.thumbnail(n)->toolTip(), names.shown(w.entryOf(n), 2));
    KeywordView::show("lion");
    // The keyword entries for "lion" are fetched independently, in the order the grid shows them.
    const auto entries = KeywordEntries::of(KeywordTables::global(), Paths::global(), "lion");
    ASSERT_TRUE(entries && !entries->isEmpty());
    ASSERT_EQ(w.thumbnailCount(), entries->size());
    int named = 0;
    for (int n = 0; n < w.thumbnailCount(); ++n) {
        EXPECT_EQ(w.thumbnail(n)->toolTip(), names.shown(entries->at(n).entry, 2));
        // Counts the tooltips that differ from the French hints; at least one must differ.
        named += w.thumbnail(n)->toolTip() != entries->at(n).hint;
    }
    EXPECT_GT(named, 0);

    // The inserted layer keeps the French hint.
    const int images = int(dw->drawing().images().size());
    w.pickIntoActiveDrawing(0);
    ASSERT_EQ(int(dw->drawing().images().size()), images + 1);
    EXPECT_EQ(dw->drawing().image(images).name, entries->at(0).hint);

    // Back in French the thumbnails show the hints again.
    main->selectLanguage(1);
    // Once language 1 is selected again, each tooltip is the entry's hint once more.
    for (int n = 0; n < w.thumbnailCount(); ++n)
        EXPECT_EQ(w.thumbnail(n)->toolTip(), entries->at(n).hint);
}

} // namespace
