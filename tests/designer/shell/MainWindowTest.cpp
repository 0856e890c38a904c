// The main window: the action table and what is built from it, the
// enable-commands rule, recent drawings, memory status, language, tool
// windows, cursors and the save-as window.

#include "ShellFixture.h"

#include "Cursors.h"
#include "FolderPicker.h"
#include "ManualPages.h"
#include "SaveAsWindow.h"
#include "TextFile.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "shell/ActionTable.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"
#include "shell/StepFactors.h"
#include "shell/ToolWindowPlacement.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/Icons.h"
#include "shell/ui/InstallationWindow.h"
#include "shell/ui/PreferencesWindow.h"

#include "LanguageApplier.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// Converts a table layout of Latin-1 C strings to QStrings so it can be compared with action
// names.
QStringList layoutNames(std::span<const char* const> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromLatin1(i);
    return out;
}

TEST(ActionTable, EveryActionHasItsTextsAndAUniqueShortcut)
{
    LanguageTable table;
    ASSERT_TRUE(table.load(builtLanguageTable()));
    QSet<QString> names, shortcuts;
    int dispositions = 0;
    // Each action name must be unique and have a handler name; actions whose tag is a message need
    // a text in languages 1 and 2.
    for (const ActionEntry& a : ActionTable::actions()) {
        const QString name = QString::fromLatin1(a.name);
        EXPECT_FALSE(names.contains(name)) << a.name;
        names.insert(name);
        EXPECT_FALSE(QString::fromLatin1(a.handler).isEmpty()) << a.name;
        if (ActionTable::tagIsMessage(a)) {
            EXPECT_FALSE(table.messageIn(a.tag, 1).isEmpty()) << a.name;
            EXPECT_FALSE(table.messageIn(a.tag, 2).isEmpty()) << a.name;
            // The French design text is the table's French text ("Langage"
            // alone is renamed by the language choice).
            if (a.text[0] != '\0' && name != "mnAF20") {
                EXPECT_EQ(ActionTable::text(a), table.messageIn(a.tag, 1)) << a.name;
            }
        } else if (!ActionTable::isWindowCommand(a)) {
            ++dispositions;
            EXPECT_TRUE((a.tag >= 1 && a.tag <= 6) || (a.tag >= 11 && a.tag <= 16)) << a.name;
        }
        // A shortcut text may give alternatives separated by "; ".
        const QString text = QString::fromLatin1(a.shortcut);
        for (const QKeySequence& k :
             text.isEmpty() ? QList<QKeySequence>() : QKeySequence::listFromString(text)) {
            const QString key = k.toString();
            EXPECT_FALSE(key.isEmpty()) << a.name;
            EXPECT_FALSE(shortcuts.contains(key)) << a.name << " " << a.shortcut;
            shortcuts.insert(key);
        }
    }
    EXPECT_EQ(dispositions, 12);
    // Every standard icon named by the table is in the installed theme.
    Icons::setUpTheme();
    for (const ActionEntry& a : ActionTable::actions())
        if (a.icon[0] != '\0' && a.icon[0] != ':') {
            EXPECT_TRUE(QIcon::hasThemeIcon(QLatin1String(a.icon))) << a.name << " " << a.icon;
        }
    // 39 documented, and the three of undo and redo (Ctrl+Z and Ctrl+Y stay
    // with "Saisir un blason" and "Charger un écu").
    EXPECT_EQ(shortcuts.size(), 42);
    EXPECT_EQ(QString::fromLatin1(ActionTable::find("mnEC01")->shortcut), "Ctrl+Z");
    EXPECT_EQ(QString::fromLatin1(ActionTable::find("mnEC02")->shortcut), "Ctrl+Y");
}

TEST(ActionTable, MenusAndToolbarsMatchTheTable)
{
    // Each action is in the layout of every menu its row names, and only there.
    for (const MenuEntry& m : ActionTable::menus()) {
        const QStringList items = layoutNames(m.items);
        for (const ActionEntry& a : ActionTable::actions())
            EXPECT_EQ(items.contains(QLatin1String(a.name)), (a.menus & m.bit) != 0)
                << a.name << " in " << m.name;
        for (const QString& i : items)
            if (i != "-" && i != "~" && i != "@recent") {
                EXPECT_NE(ActionTable::find(i), nullptr) << i.toStdString();
            }
    }
    // Drops the "|" separators and the "@palette" widget entry, leaving only the buttons.
    auto barOf = [](std::span<const char* const> layout) {
        QStringList names;
        for (const QString& i : layoutNames(layout))
            if (i != "|" && i != "@palette") names << i;
        return names;
    };
    QStringList main = barOf(ActionTable::mainToolbar());
    QStringList secondary = barOf(ActionTable::secondaryToolbar());
    EXPECT_EQ(main.size(), 27 + 2); // the documented buttons, undo and redo
    EXPECT_EQ(secondary.size(), 14);
    main.sort();
    secondary.sort();
    // Both sides are sorted, so the toolbars and the table rows are compared regardless of order.
    QStringList mainRows = ActionTable::namesOfBar(ActionBar::Main);
    QStringList secondaryRows = ActionTable::namesOfBar(ActionBar::Secondary);
    mainRows.sort();
    secondaryRows.sort();
    EXPECT_EQ(main, mainRows);
    EXPECT_EQ(secondary, secondaryRows);
}

using MainWindowTest = StartedWindowTest;

TEST_F(MainWindowTest, ActionsMenusAndToolbarsAreBuiltFromTheTable)
{
    MainWindow& w = *main;
    // Menus in the documented order, translated.
    QStringList titles;
    // Menu titles come from messages in the current language; "Fe&nêtre" has no message number.
    for (QAction* m : w.menuBar()->actions())
        titles << m->text();
    EXPECT_EQ(titles,
              QStringList({msg(13), msg(16), msg(26), msg(34), msg(45), msg(837), msg(55), msg(62),
                           msg(74), msg(400), msg(83), msg(92), "Fe&nêtre", msg(100)}));
    // The "Fichier" menu: its sub-menu and separators in place.
    const QList<QAction*> file = w.menu("dmFichier")->actions();
    // The Fichier menu has 19 entries: the recent drawings submenu at index 4, a separator at 5
    // and mnFI30 last.
    ASSERT_EQ(file.size(), 19);
    EXPECT_EQ(file[4]->menu(), w.recentMenu());
    EXPECT_TRUE(file[5]->isSeparator());
    EXPECT_EQ(file[18]->objectName(), "mnFI30");
    // The hidden separator of "Bibliothèques".
    const QList<QAction*> libs = w.menu("dmBibliotheques")->actions();
    EXPECT_TRUE(libs[7]->isSeparator());
    EXPECT_FALSE(libs[7]->isVisible());
    EXPECT_TRUE(libs[2]->isVisible());
    // Toolbars: the documented buttons, each with an icon; the palette
    // chooser present and disabled.
    int buttons = 0;
    for (QToolBar* bar : {w.mainToolBar(), w.secondaryToolBar()}) {
        for (QAction* a : bar->actions()) {
            // Separators and widget actions such as the palette chooser are not buttons; 27 + 2 +
            // 14 remain.
            if (a->isSeparator() || qobject_cast<QWidgetAction*>(a)) continue;
            ++buttons;
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            // A non-null 21 by 21 pixmap checks that each icon can be drawn at toolbar size.
            EXPECT_FALSE(a->icon().pixmap(21, 21).isNull()) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(buttons, 27 + 2 + 14);
    // Captions and hints by the naming rule.
    EXPECT_EQ(w.action("mnFI05")->text(), msg(6));
    EXPECT_EQ(w.action("mnFI05")->toolTip(), msg(6));
    EXPECT_EQ(w.action("cnAP01")->text(), msg(93));
    EXPECT_EQ(w.action("hnAP02st")->toolTip(), msg(94));
    EXPECT_EQ(w.action("mnFI02")->shortcut(), QKeySequence("Ctrl+A"));
    // Disposition actions keep their command code and no text.
    EXPECT_EQ(LanguageApplier::tagOf(w.action("hnDEBD")), 16);
    EXPECT_TRUE(w.action("hnDEBD")->toolTip().isEmpty() ||
                w.action("hnDEBD")->toolTip() != msg(16));
}

TEST_F(MainWindowTest, UnboundCommandsAreVisibleAndDisabledShellCommandsWork)
{
    MainWindow& w = *main;
    ActionRegistry& r = w.registry();
    // Each shell handler name must belong to at least one action, and that action must be bound.
    for (const QString& h : ActionTable::shellHandlers()) {
        bool found = false;
        for (QAction* a : r.actions())
            if (ActionRegistry::handlerName(a) == h) {
                found = true;
                EXPECT_TRUE(r.isBound(a->objectName())) << h.toStdString();
            }
        EXPECT_TRUE(found) << h.toStdString();
    }
    // Actions with no handler are shown but disabled.
    for (QAction* a : r.actions()) {
        if (!r.isBound(a->objectName())) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    // setHandler returns 0 when no action has the given handler name.
    EXPECT_EQ(r.setHandler("NoSuchHandler", [](QAction*) {}), 0);

    // The two toolbar commands, and the default positions of the windows.
    w.action("mnAF10")->trigger();
    EXPECT_FALSE(w.mainToolBar()->isVisible());
    w.action("mnAF10")->trigger();
    EXPECT_TRUE(w.mainToolBar()->isVisible());
    w.action("mnAF11")->trigger();
    EXPECT_FALSE(w.secondaryToolBar()->isVisible());
    // Miniatures window shown and hidden.
    w.action("mnAF03")->trigger();
    EXPECT_TRUE(w.miniaturesWindow()->isVisible());
    w.action("mnAF03")->trigger();
    EXPECT_FALSE(w.miniaturesWindow()->isVisible());
    // Tool windows are docked: "Positions par défaut des fenêtres" docks a
    // floating one again, at the table's width.
    const int width = w.screen()->geometry().width();
    const ToolDockPlace g = ToolWindowPlacement::dockPlace(ToolWindowKind::Miniatures, width);
    w.showNormal();
    w.resize(1280, 960); // the room of a desktop screen
    QDockWidget* miniatures = w.toolDock(MainWindow::ToolWindow::Miniatures);
    ASSERT_NE(miniatures, nullptr);
    w.miniaturesWindow()->show();
    miniatures->setFloating(true);
    miniatures->move(5, 5);
    // mnAF21 docks the floating miniatures window again, on the right, at least as wide as the
    // table says.
    w.action("mnAF21")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(miniatures->isFloating());
    EXPECT_EQ(w.dockWidgetArea(miniatures), Qt::RightDockWidgetArea);
    EXPECT_GE(miniatures->width(), g.width);
    // An options window whose contents need more height than the table's
    // pushes the images window down: the two never overlap.
    QWidget options(&w, Qt::Tool);
    options.setObjectName("tall");
    auto* tall = new QWidget(&options);
    tall->setMinimumHeight(300);
    (new QVBoxLayout(&options))->addWidget(tall);
    QWidget images(&w, Qt::Tool);
    w.setToolWindow(MainWindow::ToolWindow::Options, &options);
    w.setToolWindow(MainWindow::ToolWindow::Images, &images);
    options.show();
    images.show();
    // After the same command the options dock keeps its 300-pixel minimum, and the images dock
    // starts below its bottom edge.
    w.action("mnAF21")->trigger();
    QCoreApplication::processEvents();
    QDockWidget* o = w.toolDock(MainWindow::ToolWindow::Options);
    QDockWidget* i = w.toolDock(MainWindow::ToolWindow::Images);
    EXPECT_GE(options.height(), 300);
    EXPECT_LE(o->geometry().bottom(), i->geometry().top());
    // Setting a tool window to nullptr removes its dock.
    w.setToolWindow(MainWindow::ToolWindow::Options, nullptr);
    w.setToolWindow(MainWindow::ToolWindow::Images, nullptr);
    EXPECT_EQ(w.toolDock(MainWindow::ToolWindow::Options), nullptr);
}

TEST_F(MainWindowTest, EnableCommandsRule)
{
    MainWindow& w = *main;
    int opened = 0;
    // The open handler counts its calls, showing whether a trigger reached it while commands are
    // off.
    w.registry().setHandler("FI05OuvrirPTG", [&](QAction*) { ++opened; });
    w.registry().setHandler("ED01CouperINT", [](QAction*) {});
    w.registry().setHandler("ED02CopierINT", [](QAction*) {});
    // A command its subsystem disabled stays so across the switch.
    w.action("mnED02")->setEnabled(false);

    // enableCommands(false) disables bound commands except some such as mnFI30 and mnAD03, keeps
    // the Fichier and Aide menus enabled, and disables the Edition menu and both toolbars.
    w.enableCommands(false);
    for (const char* off : {"mnFI05", "mnED01", "mnAF03", "mnFI15"})
        EXPECT_FALSE(w.action(off)->isEnabled()) << off;
    for (const char* on : {"mnFI30", "mnAD03"})
        EXPECT_TRUE(w.action(on)->isEnabled()) << on;
    EXPECT_TRUE(w.menu("dmFichier")->menuAction()->isEnabled());
    EXPECT_TRUE(w.menu("dmAide")->menuAction()->isEnabled());
    EXPECT_FALSE(w.menu("dmEdition")->menuAction()->isEnabled());
    EXPECT_FALSE(w.mainToolBar()->isEnabled());
    EXPECT_FALSE(w.secondaryToolBar()->isEnabled());
    // A handler bound meanwhile waits for the switch.
    w.registry().setHandler("ED03CollerINT", [](QAction*) {});
    EXPECT_FALSE(w.action("mnED03")->isEnabled());
    // The shortcut does nothing while off.
    w.action("mnFI05")->trigger();
    EXPECT_EQ(opened, 0);

    // enableCommands(true) also removes the wait cursor set by QApplication::setOverrideCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w.enableCommands(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (const char* on : {"mnFI05", "mnED01", "mnED03", "mnAF03", "mnFI15"})
        EXPECT_TRUE(w.action(on)->isEnabled()) << on;
    EXPECT_FALSE(w.action("mnED02")->isEnabled());
    for (QAction* a : w.registry().actions()) { // the commands never bound stay off
        if (!w.registry().isBound(a->objectName())) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
    EXPECT_TRUE(w.menu("dmEdition")->menuAction()->isEnabled());
    EXPECT_TRUE(w.mainToolBar()->isEnabled());
}

TEST_F(MainWindowTest, RecentDrawingsMenuAndOpening)
{
    MainWindow& w = *main;
    const QString a = program.file("imgptg/a.ptg"), b = program.file("imgptg/b.ptg");
    writeAll(a, "a");
    writeAll(b, "b");
    // Adding a again moves it up instead of duplicating it: the file lists oldest first (b, a)
    // while the menu lists newest first (a, b), with the file name as text and the full path as
    // tooltip.
    w.addRecentDrawing(a);
    w.addRecentDrawing(b);
    w.addRecentDrawing(a);
    const QStringList file = *TextFile::readLines(Paths::global().recentDrawings());
    EXPECT_EQ(file, QStringList({b, a}));
    QList<QAction*> entries = w.recentMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "a.ptg");
    EXPECT_EQ(entries[0]->toolTip(), a);
    EXPECT_EQ(entries[1]->text(), "b.ptg");

    // Unset hook (the drawing subsystem sets one at start-up): nothing happens.
    w.openDrawingHook = nullptr;
    entries[1]->trigger();
    EXPECT_TRUE(prompter->asked.empty());
    // The hook opens b, which then goes to the top.
    QStringList openedPaths;
    w.openDrawingHook = [&](const QString& p) {
        openedPaths << p;
        return true;
    };
    entries[1]->trigger();
    EXPECT_EQ(openedPaths, QStringList{b});
    EXPECT_EQ(*TextFile::readLines(Paths::global().recentDrawings()), QStringList({a, b}));
    EXPECT_EQ(w.recentMenu()->actions()[0]->toolTip(), b);

    // A deleted file: message 148 and the path; the list unchanged.
    QFile::remove(a);
    w.openRecentDrawing(a);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(148) + a);
    EXPECT_EQ(openedPaths.size(), 1);
    EXPECT_EQ(*TextFile::readLines(Paths::global().recentDrawings()), QStringList({a, b}));

    // A failed opening leaves the list as it was.
    w.openDrawingHook = [](const QString&) { return false; };
    w.openRecentDrawing(b);
    EXPECT_EQ(*TextFile::readLines(Paths::global().recentDrawings()), QStringList({a, b}));
}

TEST_F(MainWindowTest, ARecentDrawingsFolderBecomesTheDrawingFolder)
{
    MainWindow& w = *main;
    // Opening a recent drawing from another folder makes that folder, with a trailing slash, the
    // drawing folder in use.
    const QString elsewhere = program.file("ailleurs/Blason.ptg");
    QDir().mkpath(program.file("ailleurs"));
    ASSERT_TRUE(writeAll(elsewhere, "c"));
    w.openDrawingHook = [](const QString&) { return true; };
    w.openRecentDrawing(elsewhere);
    EXPECT_EQ(Preferences::global().folderInUse(Preferences::Folder::DP),
              QFileInfo(elsewhere).absolutePath() + "/");
}

TEST_F(MainWindowTest, RecentCountFollowsThePreference)
{
    MainWindow& w = *main;
    // recentIndex 1 keeps 2 drawings, so the oldest, /x/1.ptg, is dropped.
    Preferences::global().recentIndex = 1; // 2 drawings
    for (const char* n : {"/x/1.ptg", "/x/2.ptg", "/x/3.ptg"})
        w.addRecentDrawing(QString::fromLatin1(n));
    EXPECT_EQ(*TextFile::readLines(Paths::global().recentDrawings()),
              QStringList({"/x/2.ptg", "/x/3.ptg"}));
    EXPECT_EQ(w.recentMenu()->actions().size(), 2);
}

TEST_F(MainWindowTest, LowMemoryWarningCanBeSilenced)
{
    MainWindow& w = *main;
    // 300 MiB of 4096 leaves about 7.3 % free, so the panel reads 93 % used and the warning shows
    // with a check box.
    MemoryStatus::setSource([] {
        return std::optional<MemoryFigures>(MemoryFigures{4LL << 30, 300LL << 20});
    });
    // Each prompt takes the next queued check box state: false keeps the warning, true silences
    // it, so four refreshes make only two prompts.
    prompter->checkStates.push_back(false);
    w.refreshMemoryStatus();
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_TRUE(prompter->asked[0].withCheck);
    EXPECT_EQ(prompter->asked[0].text, MemoryStatus::warningText());
    EXPECT_TRUE(w.statusPanel(3).startsWith(msg(116) + " 93 %"));
    // Shown at each refresh until the box is ticked, then never again.
    prompter->checkStates.push_back(true);
    w.refreshMemoryStatus();
    w.refreshMemoryStatus();
    w.refreshMemoryStatus();
    EXPECT_EQ(prompter->asked.size(), 2u);
    EXPECT_TRUE(w.lowMemoryWarningSilenced());
}

TEST_F(MainWindowTest, LanguageChoiceChangesTextsAndIsKept)
{
    MainWindow& w = *main;
    // The chooser gets the current language, 1, and returns 2, whose texts are English, e.g.
    // "&Edit".
    w.languageChooser = [](int current) {
        EXPECT_EQ(current, 1);
        return 2;
    };
    w.action("mnAF20")->trigger();
    EXPECT_EQ(w.menu("dmEdition")->title(), "&Edit");
    EXPECT_EQ(w.action("mnAF20")->text(), "Language");
    EXPECT_EQ(w.action("mnFI02")->text(), LanguageTable::global().messageIn(3, 2));
    EXPECT_EQ(w.statusPanel(4), LanguageTable::global().messageIn(439, 2));
    EXPECT_EQ(msg(0), "QIRO");
    // The chosen language is written as the first line of the user language file.
    EXPECT_EQ(TextFile::readLines(Paths::global().userLanguage())->first(), "2");
    // No drawing open: the invitation of the blazon zone is cleared.
    EXPECT_TRUE(w.textWindow()->blazonText().isEmpty());
    // Returns to language 1, since the language table is global.
    w.selectLanguage(1);
}

TEST_F(MainWindowTest, PreferencesWindowEditsACopyUntilValidated)
{
    PreferencesWindow* p = main->preferencesWindow();
    ASSERT_NE(p, nullptr);
    // load copies the current preferences into the window's fields; edits stay in that copy.
    p->load();
    const auto DP = Preferences::Folder::DP;
    // The queued path answers the folder picker, whose prompt is message 709; the field gets the
    // path with a trailing slash.
    prompter->paths.push_back(program.file("images"));
    p->folderButton(DP)->click();
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(709));
    EXPECT_EQ(p->folderField(DP)->text(), program.file("images") + "/");
    p->folderActive(DP)->setChecked(true);
    // Nothing changes before "Valider".
    EXPECT_FALSE(Preferences::global().folder(DP).active);
    // Loading again discards the unvalidated edits and shows the drawings folder in use.
    p->load(); // opening again starts from the current values
    EXPECT_EQ(p->folderField(DP)->text(), Paths::global().drawings());

    prompter->paths.push_back(program.file("images"));
    p->folderButton(DP)->click();
    p->folderActive(DP)->setChecked(true);
    // validate applies the copy and writes the 44-line preferences file, where a folder inside the
    // program folder is stored relative, as in "DP1images/".
    ASSERT_TRUE(p->validate());
    EXPECT_EQ(Preferences::global().folderInUse(DP), program.file("images") + "/");
    const QStringList lines = *TextFile::readLines(Paths::global().preferences());
    ASSERT_EQ(lines.size(), 44);
    EXPECT_EQ(lines[10], "DP1images/"); // inside the program folder: relative
}

TEST_F(MainWindowTest, ExternalCommandsShownOnlyWhenPresent)
{
    MainWindow& w = *main;
    // PATH is process-wide, so it is saved, pointed at an empty folder during the checks and
    // restored right after the second update.
    const QByteArray path = qgetenv("PATH");
    TempDir bin, manual;
    qputenv("PATH", bin.path().toUtf8());
    ManualPages::setFolder(manual.path());
    w.updateExternalCommands();
    // With no manual pages, no retoucher and no calculator, these six commands are hidden.
    for (const char* hidden : {"mnAD01", "mnAD02", "mnAD05", "mnAD06", "mnOP04", "mnOP10"})
        EXPECT_FALSE(w.action(hidden)->isVisible()) << hidden;

    // Two pages of the manual (English only: French reads them too), the
    // retoucher beside the data, a calculator on the path.
    QDir(manual.path()).mkpath("en");
    writeAll(manual.file("en/index.html"), "<html></html>");
    writeAll(manual.file("en/glossary.html"), "<html></html>");
    // The scripts get the owner execute permission so they count as programs.
    for (const QString& exe : {program.file("keldoran"), bin.file("galculator")}) {
        writeAll(exe, "#!/bin/sh\n");
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    }
    w.updateExternalCommands();
    qputenv("PATH", path);
    for (const char* shown : {"mnAD01", "mnAD02", "mnOP04", "mnOP10"})
        EXPECT_TRUE(w.action(shown)->isVisible()) << shown;
    EXPECT_FALSE(w.action("mnAD05")->isVisible());
    // The English page serves language 1 too, as no French one exists.
    EXPECT_EQ(ManualPages::url(ManualProgram::Designer, "glossary", 1).toLocalFile(),
              manual.file("en/glossary.html"));
    ManualPages::setFolder({});
    EXPECT_EQ(MainWindow::retoucherProgram(), program.file("keldoran"));
}

// Shift, Ctrl and Alt pressed in the text window set their step factors to 10, 5 and 100, and
// releasing sets them back to 1.
TEST_F(MainWindowTest, StepFactorsFollowTheModifierKeys)
{
    StepFactors::global().reset();
    struct Case {
        Qt::Key key;
        int* field;
        int down;
    } cases[] = {{Qt::Key_Shift, &StepFactors::global().shift, 10},
                 {Qt::Key_Control, &StepFactors::global().ctrl, 5},
                 {Qt::Key_Alt, &StepFactors::global().alt, 100}};
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(main->textWindow(), &press);
        EXPECT_EQ(*c.field, c.down);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QApplication::sendEvent(main->textWindow(), &release);
        EXPECT_EQ(*c.field, 1);
    }
}

TEST_F(MainWindowTest, DoubleClickOnTheEmptyFrameOpensADrawing)
{
    int opened = 0;
    main->registry().setHandler("FI05OuvrirPTG", [&](QAction*) { ++opened; });
    // A double-click on the empty viewport of the MDI area runs the open drawing handler once.
    QWidget* frame = main->mdiArea()->viewport();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10),
                    frame->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(frame, &dbl);
    EXPECT_EQ(opened, 1);
}

// Each numbered cursor is a 32 by 32 bitmap with its hot spot inside it; cursor 40's hot spot is
// the centre, and number 36, not in the list, gives the arrow.
TEST(Cursors, TwentyFiveNumberedCursorsWithTheirPictures)
{
    const QList<int> numbers = Cursors::numbers();
    EXPECT_EQ(numbers.size(), 25);
    QList<int> expected;
    for (int n : {30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45, 46,
                  47, 48, 49, 50, 51, 52, 53, 60, 61, 62, 64, 65})
        expected << n;
    EXPECT_EQ(numbers, expected);
    for (int n : numbers) {
        const QCursor c = cursorFor(n);
        EXPECT_EQ(c.shape(), Qt::BitmapCursor) << n;
        EXPECT_EQ(c.pixmap().size(), QSize(32, 32)) << n;
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(c.hotSpot())) << n;
    }
    EXPECT_EQ(cursorFor(40).hotSpot(), QPoint(16, 16));
    EXPECT_EQ(cursorFor(36).shape(), Qt::ArrowCursor);
}

TEST(SaveAsWindow, NameFiltersPlacesAndTheResultLine)
{
    // nameFilters takes the patterns of the first ";;" filter, those inside parentheses, or a
    // ";"-separated list.
    EXPECT_EQ(SaveAsWindow::nameFilters("Dessins (*.ptg);;Tous (*)"), QStringList{"*.ptg"});
    EXPECT_EQ(SaveAsWindow::nameFilters("Images (*.bmp *.jpg)"), QStringList({"*.bmp", "*.jpg"}));
    EXPECT_EQ(SaveAsWindow::nameFilters("*.bmp;*.gif"), QStringList({"*.bmp", "*.gif"}));
    // mountedPlaces lists "/" and the home folder but not /proc.
    const QStringList places = PlaceBox::mountedPlaces();
    EXPECT_TRUE(places.contains("/"));
    EXPECT_TRUE(places.contains(QDir::homePath()));
    EXPECT_FALSE(places.contains("/proc"));

    useBuiltLanguageTable();
    TempDir dir;
    SaveAsWindow save;
    save.setFolder(dir.path());
    save.setName("blason.ptg");
    EXPECT_EQ(save.resultPath(), dir.path() + "/blason.ptg");
    save.setName("");
    // validate with an empty name neither accepts nor rejects, so result stays 0.
    save.validate(); // nothing while the name is empty
    EXPECT_EQ(save.result(), 0);
    save.setName("x.ptg");
    save.validate();
    EXPECT_EQ(save.result(), int(QDialog::Accepted));
}

TEST(FolderTree, OpensDownToTheFolderAndShowsIt)
{
    TempDir dir;
    const QString deep = dir.path() + "/a/b/c";
    ASSERT_TRUE(QDir().mkpath(deep));
    // As the windows do: the folder is set before the tree shows.
    FolderTree tree;
    tree.resize(300, 200);
    tree.showFolder(deep);
    // The tree loads folders asynchronously, so events are processed until it reaches the deep
    // folder or 10 s pass.
    QDeadlineTimer deadline(10000);
    while (tree.pathOf(tree.currentIndex()) != deep && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(tree.pathOf(tree.currentIndex()), deep);
    EXPECT_TRUE(tree.isExpanded(tree.currentIndex().parent()));
    tree.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Once shown, the current row must lie inside the viewport.
    EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex())));
}

TEST(InstallationWindow, ArchiveProgressDrivesTheBar)
{
    InstallationWindow window;
    ZipProgress p = window.zipProgress();
    // The bar runs from 1 to 1001 and the bytes add up: 500 of 2000 gives 1 + 250 = 251, a further
    // 1500 gives 1001, and onEnd returns to 1.
    p.onTotal(2000);
    EXPECT_EQ(window.value(), 1);
    p.onBytes(500);
    EXPECT_EQ(window.value(), 251);
    p.onBytes(1500);
    EXPECT_EQ(window.value(), 1001);
    p.onEnd();
    EXPECT_EQ(window.value(), 1);
    InstallationWindow empty;
    ZipProgress q = empty.zipProgress();
    // With a total of 0, any bytes fill the bar to 1001.
    q.onTotal(0);
    q.onBytes(10);
    EXPECT_EQ(empty.value(), 1001);
    // The step bar wraps at its end.
    InstallationWindow steps(nullptr, 50);
    for (int i = 0; i < 50; ++i)
        steps.step();
    EXPECT_EQ(steps.value(), 0);
    // The version has four dot-separated parts.
    EXPECT_EQ(InstallationWindow::version().count('.'), 3);
}

} // namespace

TEST_F(MainWindowTest, CommandHintsLeaveTheStatusPanels)
{
    MainWindow& w = *main;
    w.setStatusPanel(1, "Position: X: 12 - Y: 34");
    // Hovering a command sends its hint as a status tip.
    QStatusTipEvent tip(QStringLiteral("Ajouter un champ plein"));
    QApplication::sendEvent(&w, &tip);
    EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(w.statusPanel(1), "Position: X: 12 - Y: 34");
}
