// The armorial panel through the main window's actions: a new armorial and
// its records, sorting, editing, deleting, saving and loading again, the
// commands that stay on while the panel shows, and drawing a record's
// shield and arms.
#include "DocumentUiFixture.h"

#include "armorial/ui/ArmorialChoiceWindow.h"
#include "armorial/ui/ArmorialModule.h"
#include "armorial/ui/ArmorialNameDialog.h"
#include "armorial/ui/ArmorialPanel.h"
#include "armorial/ui/RecordPreviews.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "shell/Preferences.h"

#include "FolderPicker.h"
#include "TextFile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTest>
#include <QToolBar>

using namespace qiro;

namespace {

// The separator that the stubbed choice dialog returns with every file.
const QChar kCurrency(0x00A4);

// Builds on the shared document UI fixture, takes the panel from ArmorialModule and replaces its
// three dialogs with lambdas, so that actions run without any user input.
class ArmorialPanelTest : public test::DocumentUiTest {
protected:
    void SetUp() override
    {
        DocumentUiTest::SetUp();
        panel = ArmorialModule::panel();
        ASSERT_NE(panel, nullptr);
        // The name dialog answers nextName. The file choice answers nextFile with ¤, or cancels
        // when nextFile is empty.
        panel->askArmorialName = [this] { return nextName; };
        panel->chooseArmorial = [this]() -> std::optional<ArmorialPanel::Choice> {
            if (nextFile.isEmpty()) return std::nullopt;
            return ArmorialPanel::Choice{nextFile, kCurrency};
        };
        // The arms size is always 300 × 200, which the drawing test then sees as a width of 300.
        panel->askArmsSize = [] { return std::optional<QSize>(QSize(300, 200)); };
    }

    // Runs a main window action found by its object name, as a menu click would.
    void trigger(const char* action) { main->action(action)->trigger(); }
    QStringList listed() const
    {
        // The cast relies on the name list's model being a QStringListModel.
        return static_cast<QStringListModel*>(panel->nameList()->model())->stringList();
    }
    QString folder() const { return Preferences::global().folderInUse(Preferences::Folder::ZA); }
    // A new armorial `name` holding records of these names and blazons.
    void newArmorial(const QString& name, const QList<std::pair<QString, QString>>& records)
    {
        // mnAR20 creates the armorial and leaves the panel adding its first record, so mnAR21 is
        // needed only from the second record on. Each mnAR24 commits the record shown in the
        // fields.
        nextName = name;
        trigger("mnAR20");
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (i > 0) trigger("mnAR21");
            panel->nameField()->setText(records[i].first);
            panel->blazonField()->setPlainText(records[i].second);
            trigger("mnAR24");
        }
    }
    QStringList fileLines(const QString& path) const
    {
        // Reads through TextFile instead of ArmorialFile, so the saved text is checked
        // independently.
        return TextFile::readLines(path).value_or(QStringList{"<unreadable>"});
    }

    ArmorialPanel* panel = nullptr;
    QString nextName;
    QString nextFile;
};

TEST_F(ArmorialPanelTest, ANewArmorialTakesRecordsAndLoadsAgain)
{
    nextName = "Bretagne";
    trigger("mnAR20");
    // The new armorial gets a folder of its own name, holding the text file with Ecus and Armes
    // folders beside it.
    const QString file = folder() + "Bretagne/Bretagne.txt";
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(QFileInfo(folder() + "Bretagne/Ecus").isDir());
    EXPECT_TRUE(QFileInfo(folder() + "Bretagne/Armes").isDir());
    EXPECT_TRUE(main->armorialPanelShown());
    EXPECT_TRUE(panel->isAdding());
    EXPECT_TRUE(panel->addBar()->isVisibleTo(panel));
    // While a record is being added, the armorial bar is disabled and the rank field shows the
    // next rank.
    EXPECT_FALSE(panel->armorialBar()->isEnabled());
    EXPECT_EQ(panel->rankField()->text(), "1");

    // The first record may stay nameless.
    panel->blazonField()->setPlainText("D'hermine plain");
    trigger("mnAR24");
    EXPECT_FALSE(panel->isAdding());
    // The nameless first record is saved at once, with rank 1 and all four separators.
    EXPECT_EQ(fileLines(file), QStringList{"1¤¤¤¤D'hermine plain"});

    // A later record must have a name (message 656), then is appended.
    trigger("mnAR21");
    EXPECT_EQ(panel->rankField()->text(), "2");
    // The second record still has no name, so the commit is refused and the panel keeps adding.
    trigger("mnAR24");
    EXPECT_TRUE(panel->isAdding());
    EXPECT_EQ(prompter->texts().last(), msg(656));
    panel->nameField()->setText("Rohan");
    panel->comment1Field()->setText("vicomtes");
    panel->blazonField()->setPlainText("De gueules à neuf macles d'or");
    trigger("mnAR24");
    EXPECT_EQ(listed(), (QStringList{"", "Rohan"}));
    EXPECT_EQ(fileLines(file).size(), 2);

    // Closing and loading again shows the same records.
    trigger("mnAR23");
    EXPECT_FALSE(main->armorialPanelShown());
    EXPECT_FALSE(panel->armorial().isOpen());
    nextFile = file;
    trigger("mnFI01");
    ASSERT_TRUE(panel->armorial().isOpen());
    EXPECT_EQ(listed(), (QStringList{"", "Rohan"}));
    // After loading, the first record is the one shown.
    EXPECT_EQ(panel->rankField()->text(), "1");
    panel->nameList()->setCurrentIndex(panel->nameList()->model()->index(1, 0));
    EXPECT_EQ(panel->comment1Field()->text(), "vicomtes");
}

TEST_F(ArmorialPanelTest, OnlyFileQuitAndHelpStayOnWhileThePanelShows)
{
    // Only the existence of these files matters for the recent list, not their contents.
    ASSERT_TRUE(test::writeAll(drawings() + "Ancien.ptg", "x"));
    ASSERT_TRUE(test::writeAll(drawings() + "Autre.ptg", "x"));
    main->addRecentDrawing(drawings() + "Ancien.ptg");
    ASSERT_TRUE(main->recentMenu()->isEnabled());
    newArmorial("Anjou", {{"Anjou", "D'azur semé de lis d'or"}});
    ASSERT_TRUE(main->armorialPanelShown());
    EXPECT_FALSE(main->recentMenu()->isEnabled()); // it opens drawings too
    // A drawing added to the recent list while the panel shows does not re-enable the menu.
    main->addRecentDrawing(drawings() + "Autre.ptg");
    EXPECT_FALSE(main->recentMenu()->isEnabled());
    EXPECT_FALSE(main->action("mnFI02")->isEnabled());
    EXPECT_FALSE(main->action("mnFI01")->isEnabled());
    EXPECT_TRUE(main->action("mnFI30")->isEnabled());
    EXPECT_FALSE(main->action("mnAR12")->isChecked());
    for (const char* name : {"mnAR13", "mnAR14", "mnAR17", "mnAR19", "mnAR21", "mnAR23"})
        EXPECT_TRUE(main->action(name)->isEnabled()) << name;
    EXPECT_TRUE(panel->armorialBar()->isEnabled());

    // mnAR19 hides the panel: the drawing commands and the recent menu come back, and mnAR12
    // becomes checked.
    trigger("mnAR19");
    EXPECT_FALSE(main->armorialPanelShown());
    EXPECT_TRUE(main->action("mnFI02")->isEnabled());
    EXPECT_TRUE(main->recentMenu()->isEnabled());
    EXPECT_TRUE(main->action("mnAR12")->isChecked());
    // "Afficher l'armorial" shows it again on its record.
    trigger("mnAR12");
    EXPECT_TRUE(main->armorialPanelShown());
    EXPECT_EQ(panel->nameField()->text(), "Anjou");
}

TEST_F(ArmorialPanelTest, SortingShowsTheRecordAtTheIndexAndEditsGoToIt)
{
    newArmorial("Tri", {{"Zorn", "D'or"}, {"abbé", "De sable"}, {"Albert", "D'azur"}});
    panel->nameList()->setCurrentIndex(panel->nameList()->model()->index(0, 0));
    ASSERT_EQ(panel->nameField()->text(), "Zorn");
    // mnAR15 sorts by name, and capitals come before small letters.
    trigger("mnAR15");
    EXPECT_EQ(listed(), (QStringList{"Albert", "Zorn", "abbé"}));
    // Index 0 now holds Albert: the fields show it, and an edit changes it.
    EXPECT_EQ(panel->nameField()->text(), "Albert");
    panel->comment2Field()->setText("note");
    trigger("mnAR16");
    EXPECT_EQ(listed(), (QStringList{"Albert", "Zorn", "abbé"}));
    // mnAR14 puts the records back in rank order, Zorn 1, abbé 2 and Albert 3, and the note
    // follows Albert to index 2.
    trigger("mnAR14");
    EXPECT_EQ(listed(), (QStringList{"Zorn", "abbé", "Albert"}));
    EXPECT_EQ(panel->armorial().record(2).comment2, "note");
    EXPECT_TRUE(panel->armorial().record(0).comment2.isEmpty());
    EXPECT_TRUE(panel->armorial().isModified());

    // Saving writes the order; the save question is not asked.
    prompter->asked.clear();
    // mnAR13 saves without asking, writing the records in their current order with the note as
    // Albert's second comment.
    trigger("mnAR13");
    EXPECT_TRUE(prompter->asked.empty());
    const QString file = folder() + "Tri/Tri.txt";
    EXPECT_EQ(fileLines(file),
              (QStringList{"1¤Zorn¤¤¤D'or", "2¤abbé¤¤¤De sable", "3¤Albert¤¤note¤D'azur"}));
}

TEST_F(ArmorialPanelTest, AFieldHoldingTheSeparatorIsRefusedAndKeptForCorrection)
{
    newArmorial("Sep", {{"Un", ""}, {"Deux", ""}});
    panel->nameList()->setCurrentIndex(panel->nameList()->model()->index(0, 0));
    // The edit holding ¤ is checked only when the selection tries to move to another record.
    panel->comment1Field()->setText("a¤b");
    prompter->asked.clear();
    panel->nameList()->setCurrentIndex(panel->nameList()->model()->index(1, 0));
    // Moving to record 1 raises one message quoting ¤, and the selection stays on record 0.
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_TRUE(prompter->asked[0].text.contains("¤"));
    // The shown record stays the one being corrected.
    EXPECT_EQ(panel->nameField()->text(), "Un");
    EXPECT_EQ(panel->armorial().shownIndex(), 0);
    panel->comment1Field()->setText("a b");
    panel->nameList()->setCurrentIndex(panel->nameList()->model()->index(1, 0));
    EXPECT_EQ(panel->nameField()->text(), "Deux");
    EXPECT_EQ(panel->armorial().record(0).comment1, "a b");
}

TEST_F(ArmorialPanelTest, DeletingAsksThenRemovesOneLine)
{
    newArmorial("Sup", {{"Un", ""}, {"Deux", ""}, {"Trois", ""}});
    const QString file = folder() + "Sup/Sup.txt";
    panel->nameList()->setCurrentIndex(panel->nameList()->model()->index(1, 0));
    // Answers are queued before the action that asks; Cancel keeps all three records.
    prompter->answers.push_back(Prompter::Answer::Cancel);
    trigger("mnAR22");
    EXPECT_EQ(prompter->texts().last(), msg(482).arg("Deux"));
    EXPECT_EQ(listed().size(), 3);
    prompter->answers.push_back(Prompter::Answer::Yes);
    trigger("mnAR22");
    // Yes removes only Deux, and ranks are not renumbered, so the file keeps 1 and 3. The panel
    // then shows Trois, the record now at Deux's index.
    EXPECT_EQ(listed(), (QStringList{"Un", "Trois"}));
    EXPECT_EQ(fileLines(file), (QStringList{"1¤Un¤¤¤", "3¤Trois¤¤¤"}));
    EXPECT_EQ(panel->nameField()->text(), "Trois");
}

TEST_F(ArmorialPanelTest, EmptyArmorialShowsAndDeletesHarmlessly)
{
    nextName = "Vide";
    trigger("mnAR20");
    trigger("mnAR25"); // no first record after all
    EXPECT_FALSE(panel->isAdding());
    prompter->asked.clear();
    // Deleting, sorting and drawing on an empty armorial ask nothing and leave the panel shown.
    trigger("mnAR22");
    trigger("mnAR14");
    trigger("mnAR17");
    EXPECT_TRUE(prompter->asked.empty());
    EXPECT_TRUE(main->armorialPanelShown());
    // The new armorial is modified: closing asks, and Yes saves it empty.
    prompter->answers.push_back(Prompter::Answer::Yes);
    // The only question is message 378, and Yes saves the empty file, which then loads again with
    // no record.
    trigger("mnAR23");
    EXPECT_EQ(prompter->texts(), QStringList{msg(378)});
    nextFile = folder() + "Vide/Vide.txt";
    trigger("mnFI01");
    EXPECT_TRUE(panel->armorial().isOpen());
    EXPECT_EQ(panel->armorial().count(), 0);
}

TEST_F(ArmorialPanelTest, TheSaveQuestionCancelKeepsTheArmorialOpen)
{
    newArmorial("Question", {{"Un", ""}});
    panel->comment1Field()->setText("changé");
    // Cancel on the close question keeps the armorial open and the panel shown.
    prompter->answers.push_back(Prompter::Answer::Cancel);
    trigger("mnAR23");
    EXPECT_TRUE(panel->armorial().isOpen());
    EXPECT_TRUE(main->armorialPanelShown());
    // The main window's close asks the same question.
    prompter->answers.push_back(Prompter::Answer::Cancel);
    // The main window's close is refused, so the window stays open.
    EXPECT_FALSE(main->close());
    prompter->answers.push_back(Prompter::Answer::No);
    // No closes without saving, so the file keeps the record as it was added, without the changed
    // comment.
    trigger("mnAR23");
    EXPECT_FALSE(panel->armorial().isOpen());
    EXPECT_EQ(fileLines(folder() + "Question/Question.txt"), QStringList{"1¤Un¤¤¤"});
}

TEST_F(ArmorialPanelTest, DrawingTheShieldAndTheArmsOfARecord)
{
    newArmorial("Dessins", {{"Rohan", "De gueules à neuf macles d'or"}});
    // Drawing paths follow name and rank: Ecus/Rohan 1.ptg for the shield and Armes/Rohan 1
    // armes.ptg for the arms.
    const QString shield = folder() + "Dessins/Ecus/Rohan 1.ptg";
    const QString arms = folder() + "Dessins/Armes/Rohan 1 armes.ptg";
    EXPECT_FALSE(panel->previews()->hasDrawing(RecordPreviews::Kind::Shield));

    // mnAR17 creates the shield file, opens it in a drawing window, hides the panel and passes the
    // record's blazon to the text window.
    trigger("mnAR17");
    ASSERT_NE(DrawingWindow::active(), nullptr);
    EXPECT_TRUE(QFileInfo(shield).isFile());
    EXPECT_EQ(DrawingWindow::active()->drawing().documentFile, shield);
    EXPECT_FALSE(main->armorialPanelShown());
    EXPECT_TRUE(main->action("mnFI02")->isEnabled());
    EXPECT_EQ(main->textWindow()->blazonText(), "De gueules à neuf macles d'or");

    // While that drawing is open it cannot be drawn again (message 606).
    trigger("mnAR12");
    prompter->asked.clear();
    trigger("mnAR17");
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_TRUE(prompter->asked[0].text.startsWith(msg(606)));
    EXPECT_TRUE(main->armorialPanelShown());

    // The arms: their size asked, the file made at once.
    trigger("mnAR18");
    ASSERT_TRUE(QFileInfo(arms).isFile());
    EXPECT_EQ(DrawingWindow::active()->drawing().documentFile, arms);
    // The drawing takes the width from the stubbed size answer.
    EXPECT_EQ(DrawingWindow::active()->drawing().width(), 300);

    // Back in the panel both previews show the drawings' pictures.
    for (DrawingWindow* w : DrawingWindow::all())
        w->discard();
    // Discarding the windows and letting events settle lets the previews read the files as they
    // now are on disk.
    test::settle();
    trigger("mnAR12");
    for (auto kind : {RecordPreviews::Kind::Shield, RecordPreviews::Kind::Arms}) {
        EXPECT_TRUE(panel->previews()->hasDrawing(kind));
        EXPECT_FALSE(panel->previews()->label(kind)->pixmap().isNull());
    }
    EXPECT_EQ(panel->previews()->label(RecordPreviews::Kind::Arms)->toolTip(), arms);

    // Drawing the shield again asks before replacing it; Cancel keeps it.
    const QByteArray before = test::readAll(shield);
    prompter->answers.push_back(Prompter::Answer::Cancel);
    trigger("mnAR17");
    // The replace question is message 309 with the shield's path. Cancel leaves the file's bytes
    // unchanged and the panel shown.
    EXPECT_EQ(prompter->texts().last(), msg(309).arg(shield));
    EXPECT_EQ(test::readAll(shield), before);
    EXPECT_TRUE(main->armorialPanelShown());

    // A double click on the shield preview opens the drawing.
    panel->openDrawing(RecordPreviews::Kind::Shield);
    ASSERT_NE(DrawingWindow::active(), nullptr);
    EXPECT_EQ(DrawingWindow::active()->drawing().documentFile, shield);
    EXPECT_FALSE(main->armorialPanelShown());
}

TEST_F(ArmorialPanelTest, ARecordWithoutNameIsNotDrawn)
{
    nextName = "SansNom";
    trigger("mnAR20");
    // Commits a first record with no name.
    trigger("mnAR24");
    ASSERT_EQ(panel->armorial().count(), 1);
    trigger("mnAR17");
    panel->openDrawing(RecordPreviews::Kind::Arms);
    // Neither mnAR17 nor a double click on a preview opens a window or creates a file for a record
    // without a name.
    EXPECT_EQ(DrawingWindow::active(), nullptr);
    EXPECT_TRUE(main->armorialPanelShown());
    EXPECT_EQ(QDir(folder() + "SansNom/Ecus").entryList(QDir::Files), QStringList());
}

TEST_F(ArmorialPanelTest, TheNameWindowRefusesNamesThatCannotNameAnArmorial)
{
    ArmorialNameDialog dialog(main.get());
    const struct {
        const char* name;
        // 1789 and Île are refused with message 196 as it stands, A/B with message 2851 with the
        // name inserted, and only Bretagne is accepted.
        int message; // 0: accepted
    } cases[] = {{"1789", 196}, {"Île", 196}, {"A/B", 2851}, {"Bretagne", 0}};
    for (const auto& c : cases) {
        prompter->asked.clear();
        // Resetting the result to Rejected before each name lets an accept by validate be seen.
        dialog.setResult(QDialog::Rejected);
        dialog.nameField()->setText(QString::fromUtf8(c.name));
        dialog.validate();
        EXPECT_EQ(dialog.result(), c.message ? QDialog::Rejected : QDialog::Accepted) << c.name;
        if (c.message) {
            ASSERT_EQ(prompter->asked.size(), 1u);
            const QString name = QString::fromUtf8(c.name);
            EXPECT_EQ(prompter->asked[0].text,
                      c.message == 196 ? msg(196) : msg(c.message).arg(name));
            // A refused name is left selected, ready to be typed over.
            EXPECT_EQ(dialog.nameField()->selectedText(), QString::fromUtf8(c.name));
        }
    }
}

// The folder tree opens on the armorial folder, expanded down to it, once
// the folders on the way are read; the file list shows that folder.
TEST_F(ArmorialPanelTest, TheChoiceWindowOpensOnTheArmorialFolder)
{
    test::TempDir dir;
    const QString folder = dir.file("un/deux");
    ASSERT_TRUE(QDir().mkpath(folder));
    ArmorialChoiceWindow w(folder, main.get());
    w.show();
    auto* tree = w.findChild<FolderTree*>("DirectoryListBox1");
    ASSERT_TRUE(tree);
    QElapsedTimer clock;
    clock.start();
    // The tree reads folders in the background, so the test polls for up to ten seconds until the
    // armorial folder is current.
    while (tree->pathOf(tree->currentIndex()) != folder && clock.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_EQ(tree->pathOf(tree->currentIndex()), folder);
    for (QModelIndex i = tree->currentIndex().parent(); i.isValid(); i = i.parent())
        EXPECT_TRUE(tree->isExpanded(i)) << tree->pathOf(i).toStdString();
    // The current folder must also be scrolled into view.
    EXPECT_TRUE(tree->visualRect(tree->currentIndex()).intersects(tree->viewport()->rect()));
    auto* list = w.findChild<QListView*>("FileListBox1");
    ASSERT_TRUE(list);
    auto* files = qobject_cast<QFileSystemModel*>(list->model());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->filePath(list->rootIndex()), folder);
}

TEST_F(ArmorialPanelTest, TheChoiceWindowTestsValidityBeforeLoading)
{
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("good.txt"), "1\xa4N\xa4\xa4\xa4"
                                                     "B\r\n"));
    // bad.txt has one separator in its first line, lacking 3, and none in its second, lacking 4: 2
    // lines and 7 missing in all.
    ASSERT_TRUE(test::writeAll(dir.file("bad.txt"), "1\xa4N\r\n2\r\n"));
    ArmorialChoiceWindow w(dir.path(), main.get());
    EXPECT_EQ(w.separator(), kCurrency);
    w.chooseFile(dir.file("bad.txt"));
    EXPECT_TRUE(w.textView()->toPlainText().startsWith("1¤N"));
    w.load();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // The result text is built from messages 372 to 376 around the line count and the missing
    // count.
    EXPECT_EQ(w.resultLabel()->text(), msg(372) + "2" + msg(373) + msg(374) + " 7" + msg(376));
    w.chooseFile(dir.file("good.txt"));
    // Choosing another file clears the previous result.
    EXPECT_TRUE(w.resultLabel()->text().isEmpty());
    EXPECT_TRUE(w.testValidity());
    EXPECT_EQ(w.resultLabel()->text(), msg(372) + "1" + msg(373) + msg(375));
    w.chooseSeparator(QLatin1Char('$'));
    // With $ as separator, good.txt has no separator at all and fails the test.
    EXPECT_FALSE(w.testValidity());
    w.chooseSeparator(kCurrency);
    w.load();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.file(), dir.file("good.txt"));
}

} // namespace
