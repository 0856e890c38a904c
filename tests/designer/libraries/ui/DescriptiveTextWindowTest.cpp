// The descriptive-text window on a started main window with the delivered
// keyword files: typing a blazon, its links, the blazon kept in the drawing
// (undo, save and reopen), the keyword view and the index command.
#include "DocumentUiFixture.h"

#include "layers/ui/DocumentCommands.h"
#include "libraries/KeywordEntries.h"
#include "libraries/KeywordTables.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/KeywordView.h"
#include "libraries/ui/MiniaturesWindow.h"

#include "TextFile.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QUndoStack>
#include <QUrl>

using namespace qiro;

namespace {

// This blazon's analysis yields the six keywords checked below. Its accented words reduce to forms
// such as "engrêlé".
const QString kBlazon = QString::fromUtf8("D'azur au lion d'or, à la bordure engrêlée de gueules");

class DescriptiveTextWindowTest : public test::DocumentUiTest {
protected:
    // Settling after discard lets the closing finish before the test continues.
    void discardWindow(DrawingWindow* w)
    {
        w->discard();
        test::settle();
    }
    DescriptiveTextWindow& text() { return *main->textWindow(); }
    // Types into the zone as the user does (the first key clears the
    // invitation).
    void type(const QString& s)
    {
        text().show();
        QWidget* zone = text().blazonEntry();
        for (QChar c : s) {
            // Qt key codes for letters are upper case, so ASCII characters are sent as their
            // upper-case code. Others, such as accented letters, send key 0 and rely on the event
            // text.
            const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            // Press and release are delivered synchronously to the entry zone, one character at a
            // time.
            QApplication::sendEvent(zone, &press);
            QApplication::sendEvent(zone, &release);
        }
    }
};

TEST_F(DescriptiveTextWindowTest, ShowsItsControlsInTheCurrentLanguage)
{
    DescriptiveTextWindow& w = text();
    w.show();
    EXPECT_EQ(w.windowTitle(), msg(127));
    EXPECT_EQ(w.findChild<QLabel*>("tsxc_126")->text(), msg(126));
    EXPECT_FALSE(msg(126).isEmpty());
    EXPECT_EQ(w.imagesGroup()->title(), msg(106));
    EXPECT_FALSE(w.imagesGroup()->isEnabled());
    // Exactly two choices: the first is labelled "ext.", and the second is checked by default.
    const auto items = w.imagesGroup()->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "ext.");
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(w.blazonEntry()->toolTip(), msg(125));
    EXPECT_EQ(w.pageView()->toolTip(), msg(124));
    // The keyword list: every word-link keyword, sorted, each once.
    const QStringList list = KeywordTables::global().keywordList();
    // More than 100 entries shows the delivered keyword files were loaded. The combo box must hold
    // the same number.
    ASSERT_GT(list.size(), 100);
    ASSERT_EQ(w.keywordList()->count(), list.size());
    EXPECT_GE(w.keywordList()->findText("lion"), 0);
    EXPECT_EQ(w.keywordList()->maxVisibleItems(), 30);
    // Before any typing the page shows its invitation.
    EXPECT_EQ(w.blazonText(), msg(125));
    EXPECT_EQ(w.blazonPageText(), msg(124));
}

TEST_F(DescriptiveTextWindowTest, TypingABlazonShowsItsLinksAMomentAfterTheLastKey)
{
    DrawingWindow* drawing = newShield("Lion");
    ASSERT_TRUE(drawing);
    type(kBlazon);
    // Return is swallowed, so the blazon stays on one line and matches kBlazon.
    QTest::keyClick(text().blazonEntry(), Qt::Key_Return); // swallowed
    EXPECT_EQ(text().blazonText(), kBlazon);
    EXPECT_TRUE(text().analysisArmed());
    EXPECT_TRUE(text().links().isEmpty());
    // Nothing before one second has passed, then the analysis within two.
    text().tick();
    // A tick before a second has passed must not run the analysis. QTRY then waits up to 2.5 s for
    // it to run on its own.
    EXPECT_TRUE(text().links().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!text().links().isEmpty(), 2500);
    EXPECT_FALSE(text().analysisArmed());
    // The links are sorted and deduplicated keyword forms: "d'or" gives "or", and "engrêlée" gives
    // "engrêlé". The page text joins them with spaces.
    EXPECT_EQ(text().links(), QStringList({"azur", "bordure", QString::fromUtf8("engrêlé"),
                                           "gueules", "lion", "or"}));
    EXPECT_EQ(text().blazonPageText(), QString::fromUtf8("azur bordure engrêlé gueules lion or"));
    // The page file is the documented three lines.
    const auto page = TextFile::readLines(Paths::global().blazonPage());
    // The page file must have three lines. The links are on the second line, as anchors whose
    // target is the keyword.
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 3);
    EXPECT_TRUE(page->at(1).startsWith(" <a href=\"azur\">azur</a> <a href=\"bordure\">"));
    // The text is the drawing's blazon, one undoable step.
    EXPECT_EQ(drawing->drawing().blazon(), kBlazon);
    EXPECT_TRUE(drawing->drawing().modified());
}

TEST_F(DescriptiveTextWindowTest, PastedBreaksAndTabsBecomeSingleSpaces)
{
    DrawingWindow* drawing = newShield("Breaks");
    text().show();
    // CR LF pairs, a tab, the paragraph separator U+2029 and doubled spaces each collapse to a
    // single space.
    text().setBlazonText(QString("D'or\r\n\r\nau\tlion") + QChar(0x2029) + "  de  gueules");
    text().blazonEntry()->moveCursor(QTextCursor::End);
    text().analyse();
    EXPECT_EQ(text().blazonText(), "D'or au lion de gueules");
    // The cursor stays at the end: its position equals the collapsed text's length.
    EXPECT_EQ(text().blazonEntry()->textCursor().position(), text().blazonText().size());
    EXPECT_EQ(drawing->drawing().blazon(), "D'or au lion de gueules");
}

TEST_F(DescriptiveTextWindowTest, TheInvitationIsNeverABlazon)
{
    DrawingWindow* drawing = newShield("Vide");
    const int steps = drawing->drawing().undoStack()->count();
    const bool modified = drawing->drawing().modified();
    text().show();
    // The invitation text itself, msg(125), analysed as a blazon, changes nothing: no blazon, no
    // undo step, and the modified flag unchanged.
    text().setBlazonText(msg(125));
    text().analyse();
    EXPECT_TRUE(drawing->drawing().blazon().isEmpty());
    EXPECT_EQ(drawing->drawing().undoStack()->count(), steps);
    EXPECT_EQ(drawing->drawing().modified(), modified);
    EXPECT_EQ(text().blazonPageText(), msg(124));
    // The first click clears it.
    QTest::mouseClick(text().blazonEntry()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(text().blazonText().isEmpty());
}

TEST_F(DescriptiveTextWindowTest, ChoosingAKeywordAppendsItAfterClearingTheInvitation)
{
    text().show();
    ASSERT_EQ(text().blazonText(), msg(125));
    text().chooseKeyword("lion");
    // The keyword replaces the invitation and is added with a leading space, so the first choice
    // gives " lion".
    EXPECT_EQ(text().blazonText(), " lion");
    text().chooseKeyword("azur");
    EXPECT_EQ(text().blazonText(), " lion azur");
    EXPECT_TRUE(text().analysisArmed());
}

TEST_F(DescriptiveTextWindowTest, TextTypedJustBeforeAnotherDrawingComesUpStaysWithItsDrawing)
{
    DrawingWindow* first = newShield("Premier");
    DrawingWindow* second = newShield("Second");
    ASSERT_TRUE(first && second);
    main->mdiArea()->setActiveSubWindow(first->subWindow());
    first->activate();
    type("De sable au cerf");
    ASSERT_TRUE(text().analysisArmed());
    // Before the analysis ran, the other drawing becomes active.
    main->mdiArea()->setActiveSubWindow(second->subWindow());
    second->activate();
    EXPECT_EQ(first->drawing().blazon(), "De sable au cerf");
    EXPECT_TRUE(second->drawing().blazon().isEmpty());
    EXPECT_EQ(text().blazonText(), msg(125));
    EXPECT_FALSE(text().analysisArmed());
    // A drawing closed before the analysis gets nothing, nor does another.
    main->mdiArea()->setActiveSubWindow(first->subWindow());
    first->activate();
    type(" et d'or");
    // The drawing is closed with text pending, so the later analyse must not put that text on the
    // remaining drawing.
    discardWindow(first);
    text().analyse();
    EXPECT_TRUE(second->drawing().blazon().isEmpty());
}

TEST_F(DescriptiveTextWindowTest, UndoPutsTheFormerBlazonBack)
{
    DrawingWindow* drawing = newShield("Undo");
    text().show();
    text().setBlazonText("D'azur au lion");
    text().analyse();
    text().setBlazonText("De gueules");
    text().analyse();
    ASSERT_EQ(drawing->drawing().blazon(), "De gueules");
    // Each analyse was one undo step. Undoing restores the first blazon, and the window's text and
    // links follow.
    drawing->drawing().undoStack()->undo();
    EXPECT_EQ(drawing->drawing().blazon(), "D'azur au lion");
    EXPECT_EQ(text().blazonText(), "D'azur au lion");
    EXPECT_EQ(text().links(), QStringList({"azur", "lion"}));
}

TEST_F(DescriptiveTextWindowTest, TheBlazonIsSavedAndReopenedWithTheDrawing)
{
    DrawingWindow* drawing = newShield("Garde");
    const QString path = drawing->drawing().filePath;
    text().show();
    text().setBlazonText(kBlazon);
    text().analyse();
    DocumentCommands::save(*drawing);
    EXPECT_FALSE(drawing->drawing().modified());
    // The drawing is saved first, so closing it asks nothing.
    closeWindow(drawing);
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    DrawingWindow* back = DocumentCommands::openPtgFile(path);
    ASSERT_TRUE(back);
    back->activate();
    EXPECT_EQ(back->drawing().blazon(), kBlazon);
    EXPECT_EQ(text().blazonText(), kBlazon);
    // Showing a reopened drawing's blazon must not mark it modified.
    EXPECT_TRUE(text().links().contains("lion"));
    // Showing the drawing's own blazon changes nothing in it.
    EXPECT_FALSE(back->drawing().modified());
}

TEST_F(DescriptiveTextWindowTest, ALinkShowsTheKeywordViewWhoseEntriesInsert)
{
    DrawingWindow* drawing = newShield("Vue");
    text().show();
    // A link opens the miniatures window on that keyword. Its grid matches KeywordEntries in order
    // and in hints.
    text().followLink(QUrl("lion"));
    MiniaturesWindow& m = *main->miniaturesWindow();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(KeywordView::lastKeyword(), "lion");
    EXPECT_EQ(m.gridTitle()->text(), "Mot : lion");
    EXPECT_TRUE(m.sizeGroup()->isVisibleTo(&m));
    EXPECT_FALSE(m.folderList()->isVisibleTo(&m));
    const auto entries = KeywordEntries::of(KeywordTables::global(), Paths::global(), "lion");
    ASSERT_TRUE(entries && !entries->isEmpty());
    ASSERT_EQ(m.thumbnailCount(), entries->size());
    for (int n = 0; n < m.thumbnailCount(); ++n) {
        EXPECT_EQ(m.entryOf(n), entries->at(n).entry);
        EXPECT_EQ(m.thumbnail(n)->toolTip(), entries->at(n).hint);
    }
    // The size chosen keeps the view and picks from its archive.
    m.setChargeSize(3);
    // Choosing a charge size keeps the keyword view. Entries are then picked from that size's
    // archive under /ensemble/meubles_pt/.
    EXPECT_EQ(m.gridTitle()->text(), "Mot : lion");
    EXPECT_TRUE(m.elementArchiveOf(0).contains("/ensemble/meubles_pt/"));
    const int before = drawing->drawing().lastIndex();
    // Picking adds one image to the active drawing, named after the entry's hint.
    m.pickIntoActiveDrawing(0);
    EXPECT_EQ(drawing->drawing().lastIndex(), before + 1);
    EXPECT_EQ(drawing->drawing().image(before + 1).name, entries->at(0).hint);
    // The page's own address is no keyword; an unknown keyword empties the
    // grid.
    text().followLink(QUrl::fromLocalFile(Paths::global().blazonPage()));
    // The page's own file address is ignored, so the last keyword stays "lion". "azur" has no
    // entries, which leaves the grid empty.
    EXPECT_EQ(KeywordView::lastKeyword(), "lion");
    text().followLink(QUrl("azur"));
    EXPECT_EQ(m.thumbnailCount(), 0);
}

// captureWarnings appends only while this pointer is set, and only warnings. Other messages are
// dropped while the handler is installed.
QStringList* capturedWarnings = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (capturedWarnings && type == QtWarningMsg) capturedWarnings->append(text);
}

// A link's target is decoded whole (accents, escapes) without a warning.
TEST_F(DescriptiveTextWindowTest, ALinkTargetIsDecodedQuietly)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    // The percent-encoded UTF-8 target must become the accented keyword with spaces, as the
    // expectation below shows.
    text().followLink(QUrl::fromEncoded("t%C3%AAte%20de%20lion"));
    // The previous handler and a null pointer are restored before the checks.
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    EXPECT_EQ(KeywordView::lastKeyword(), QString::fromUtf8("tête de lion"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(DescriptiveTextWindowTest, IndexCommandAsksThenRebuildsTheIndexAndTheKeywordList)
{
    const QString picture = Paths::global().personalLibrary() + "Aigle bicephale.bmp";
    ASSERT_TRUE(test::writeAll(picture, "x"));
    // Answering No rebuilds nothing. The question is msg(496) and msg(497) joined by CR LF, with
    // Yes, No and Cancel.
    prompter->answers.push_back(Prompter::Answer::No);
    main->action("mnBB07")->trigger();
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(496) + "\r\n" + msg(497));
    EXPECT_EQ(prompter->asked[0].buttons, Prompter::Buttons::YesNoCancel);
    const auto before = TextFile::readLines(Paths::global().keywordIndex());
    EXPECT_FALSE(before && before->join('\n').contains("bicephale"));

    // A library added since start-up is in the list file: it is indexed too.
    const QString library = Paths::global().programFolder() + "/mes images";
    QDir().mkpath(library);
    ASSERT_TRUE(test::writeAll(library + "/Cerf.bmp", "x"));
    // Each list line holds a leading "0", the name, U+00A4, then the folder.
    ASSERT_TRUE(TextFile::writeLines(Paths::global().libraryList(),
                                     {"0Mes images" + QString(QChar(0x00A4)) + library}));
    prompter->answers.push_back(Prompter::Answer::Yes);
    main->action("mnBB07")->trigger();
    const auto index = TextFile::readLines(Paths::global().keywordIndex());
    ASSERT_TRUE(index);
    // Each index line is a lower-cased word from a file name, then "$", the file path and U+00A4.
    // "Aigle bicephale.bmp" gives "bicephale", and "Cerf.bmp" gives "cerf".
    EXPECT_TRUE(index->contains("bicephale$" + picture + QChar(0x00A4)));
    EXPECT_TRUE(index->contains("cerf$" + library + "/Cerf.bmp" + QChar(0x00A4)));
    EXPECT_EQ(prompter->asked.back().kind, Prompter::Kind::Information);
    text().show();
    // The keyword list is reloaded explicitly so the new words reach the combo box.
    text().refreshKeywordList();
    EXPECT_GE(text().keywordList()->findText("bicephale"), 0);
    EXPECT_GE(text().keywordList()->findText("aigle"), 0);
}

TEST_F(DescriptiveTextWindowTest, SaisirUnBlasonShowsAndHidesTheWindow)
{
    text().hide();
    // mnEC01 toggles the window: the first trigger shows it and the second hides it.
    main->action("mnEC01")->trigger();
    EXPECT_TRUE(text().isVisible());
    main->action("mnEC01")->trigger();
    EXPECT_FALSE(text().isVisible());
}

} // namespace
