// The palette manager and the main toolbar's palette chooser from a program
// folder holding the delivered palettes: the letter rules, adding a palette
// from a folder of pictures, deleting it, and recolouring a group with a
// tincture.
#include "DocumentUiFixture.h"

#include "colouring/PaletteManager.h"
#include "colouring/Palettes.h"
#include "colouring/ui/ColouringModule.h"
#include "colouring/ui/PaletteTile.h"
#include "colouring/ui/PaletteWindow.h"
#include "document/DrawingHistory.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementInsertion.h"

#include "Pictures.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qiro;
using markers::Rgb;

namespace {

// setTincture keeps every tincture on one tile by swapping. Giving tile 0 the tincture 6 moves
// tile 0's former tincture (0) onto tile 6, which is why the distinctness check still passes.
TEST(PaletteManager, EachTinctureStaysOnOneTile)
{
    PaletteManager m;
    m.setTincture(0, 6); // "Or" onto the first tile
    EXPECT_EQ(m.tiles()[0].tincture, 6);
    EXPECT_EQ(m.tiles()[6].tincture, 0); // "Acier" goes where "Or" was
    EXPECT_TRUE(Palettes::distinctTinctures(m.tiles()));
    // No files have been taken by this manager, so it is not complete even though its tinctures
    // are all distinct.
    EXPECT_FALSE(m.complete());
}

TEST(PaletteManager, TakesElevenFilesAndNotesOddSizes)
{
    PaletteManager m;
    QStringList files;
    QList<QSize> sizes;
    // Only index 2 gets a size other than 1050 x 1650, so that is the one entry the memo can
    // report as odd.
    for (int i = 0; i < 12; ++i) {
        files << QString("p%1.jpg").arg(i);
        sizes << (i == 2 ? QSize(500, 800) : QSize(1050, 1650));
    }
    const QStringList memo = m.takeFiles(files, sizes);
    EXPECT_TRUE(m.complete());
    EXPECT_EQ(m.tiles()[10].file, "p10.jpg");
    ASSERT_EQ(memo.size(), 1);
    // The memo numbers files from 1 and writes the height before the width. Index 2, sized
    // QSize(500, 800), appears as "3 : 800 x 500", followed by the expected 1650 x 1050.
    EXPECT_EQ(memo[0], msg(45) + " 3 : 800 x 500 => " + msg(817) + " (1650 x 1050)");
    PaletteManager few;
    // The first nine entries still include index 2, so its odd-size line stays in the memo. Nine
    // files are too few for completion, while twelve were enough above.
    EXPECT_EQ(few.takeFiles(files.mid(0, 9), sizes.mid(0, 9)).size(), 3); // one odd, two absent
    EXPECT_FALSE(few.complete());
}

class PaletteWindowTest : public test::DocumentUiTest {};

// The inner braces destroy the first window before palette B is removed, so the second window is
// built from a folder that no longer holds B.
TEST_F(PaletteWindowTest, LetterComboOpensOnTheFirstFreeLetter)
{
    {
        PaletteWindow w;
        EXPECT_EQ(w.addLetter()->currentText(), "D"); // A, B and C are delivered
        EXPECT_EQ(w.viewerCombo()->count(), 3);
        EXPECT_GE(w.viewerTiles()->count(), 19);
    }
    // Removing B frees its letter, so the next window opens on B, the lowest free letter, and
    // offers only the two remaining palettes to modify.
    ASSERT_TRUE(Palettes::remove(Paths::global(), 'B'));
    PaletteWindow w;
    EXPECT_EQ(w.addLetter()->currentText(), "B");
    EXPECT_EQ(w.modifyLetter()->count(), 2);
    // A used letter is asked about; "No" keeps the former choice.
    prompter->answers.push_back(Prompter::Answer::No);
    // Choosing a letter that is already used asks exactly one question. The queued No leaves the
    // add combo on B.
    w.chooseLetter('A');
    EXPECT_EQ(w.addLetter()->currentText(), "B");
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(818) + " A " + msg(819));
}

TEST_F(PaletteWindowTest, AddsAPaletteFromAFolderThenDeletesIt)
{
    // The names are zero-padded from c00 to c11. Only c00 is 500 x 800, and each picture gets its
    // own red value.
    test::TempDir pictures;
    for (int i = 0; i < 12; ++i) {
        QImage img(i == 0 ? 500 : 1050, i == 0 ? 800 : 1650, QImage::Format_RGB32);
        img.fill(QColor(10 * i, 100, 200));
        ASSERT_TRUE(img.save(pictures.file(QString("c%1.png").arg(i, 2, 10, QChar('0')))));
    }
    PaletteWindow w;
    // The memo's "1" refers to c00, the odd picture, so its tile is marked not conforming while
    // tile 1 is conforming.
    w.loadFolder(pictures.path());
    EXPECT_TRUE(w.addButton()->isEnabled());
    EXPECT_EQ(w.memo()->toPlainText(),
              msg(45) + " 1 : 800 x 500 => " + msg(817) + " (1650 x 1050)");
    EXPECT_TRUE(w.addTile(0)->notConforming()->isChecked());
    EXPECT_TRUE(w.addTile(1)->conforming()->isChecked());
    // A flat colour on the last tile.
    w.colourChooser = [](const QColor&) { return QColor(Qt::darkGreen); };
    w.addTile(10)->onPictureClicked();
    EXPECT_EQ(w.adding().tiles()[10].state, Palettes::Tile::State::Flat);

    // The queued Yes answers the question asked before adding. The new palette becomes "Palette
    // D", the viewer then lists four palettes, and the next free letter is E.
    prompter->answers.push_back(Prompter::Answer::Yes);
    ASSERT_TRUE(w.addPalette());
    EXPECT_TRUE(Palettes::usable(Paths::global(), "Palette D"));
    EXPECT_EQ(w.viewerCombo()->count(), 4);
    EXPECT_EQ(w.addLetter()->currentText(), "E");
    // Tile 10 is written as D11-Sinople.jpg at the full size. The green channel is compared within
    // 3 to allow for JPEG loss.
    const QImage sinople =
        Pictures::load(Palettes::fullFolder(Paths::global(), "Palette D") + "D11-Sinople.jpg");
    ASSERT_EQ(sinople.size(), QSize(1050, 1650));
    EXPECT_NEAR(sinople.pixelColor(500, 500).green(), QColor(Qt::darkGreen).green(), 3);

    w.resize(720, 760);
    // A screenshot is written only when QIRO_SCREENSHOTS names a folder.
    const QString folder = qEnvironmentVariable("QIRO_SCREENSHOTS");
    if (!folder.isEmpty()) w.grab().save(folder + "/palette-window.png");
    // Once D is chosen for deletion its first tile shows a picture. After the Yes, both of its
    // folders are gone and the tile's pixmap is empty again.
    w.chooseDeleted('D');
    EXPECT_FALSE(w.deleteTile(0)->pixmap().isNull());
    prompter->answers.push_back(Prompter::Answer::Yes);
    ASSERT_TRUE(w.deletePalette());
    EXPECT_EQ(prompter->asked.back().text, msg(822) + " D ?");
    EXPECT_FALSE(QDir(Palettes::fullFolder(Paths::global(), "Palette D")).exists());
    EXPECT_FALSE(QDir(Palettes::displayFolder(Paths::global(), "Palette D")).exists());
    EXPECT_TRUE(w.deleteTile(0)->pixmap().isNull());
}

TEST_F(PaletteWindowTest, ToolbarRecoloursTheGroupWithATincture)
{
    DrawingWindow* w = newShield("Ecu");
    const QString archive = ElementCatalogue::elementArchive(Paths::global(), "p0001");
    const ElementInsertion::Result r =
        ElementInsertion::insert(w->drawing(), archive, "p0001001_Droit.gif");
    ASSERT_GT(r.index, 0);
    w->changed();
    // The chooser is enabled only after a field element has been inserted at an index above 0 and
    // the window has been told it changed.
    ColouringModule::refreshPaletteChooser(*main);
    auto* combo = main->findChild<QComboBox*>("jvPALP");
    ASSERT_TRUE(combo && combo->isEnabled());
    ASSERT_EQ(combo->count(), 11);
    EXPECT_EQ(combo->itemText(5), "Gueules");
    // The images window's chooser shows the same glyphs and follows the
    // toolbar's choice, and the other way round.
    auto* images = main->findChild<QComboBox*>("jvPAL");
    ASSERT_TRUE(images && images->isEnabled());
    ASSERT_EQ(images->count(), 11);
    // The toolbar combo and the images window's combo follow each other in both directions.
    combo->setCurrentIndex(2);
    EXPECT_EQ(images->currentIndex(), 2);
    images->setCurrentIndex(5);
    EXPECT_EQ(combo->currentIndex(), 5);
    // The history count is recorded before recolouring so the test can prove the recolouring adds
    // exactly one undo step.
    const int steps = w->drawing().history().count();
    prompter->asked.clear();
    // The Ok answers the single message shown by recolourGroup. Entry 5 ("Gueules") leaves the
    // sampled pixel, a quarter of the way across, strongly red.
    prompter->answers.push_back(Prompter::Answer::Ok);
    ColouringModule::recolourGroup(*main);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(598));
    const QImage& img = w->drawing().image(r.index).colour;
    const QColor c = img.pixelColor(img.width() / 4, img.height() / 2);
    EXPECT_GT(c.red(), 150);
    EXPECT_LT(c.green(), 60);
    EXPECT_EQ(w->drawing().history().count(), steps + 1);
    // The images window's "OK" recolours too, and image 0 is refused there.
    prompter->asked.clear();
    // With image 0 selected, clicking btPAL gives exactly one message.
    w->selectImage(0);
    main->findChild<QPushButton*>("btPAL")->click();
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(172));
}

} // namespace
