/*
 * Binds two menu commands: one shows or hides the descriptive-text window, the other asks and then
 * rebuilds the libraries' word index. The rebuild shows the installation window, turns off the
 * main window's commands and sets a wait cursor. It runs LibraryIndex::rebuild with a progress
 * callback, then reloads the index file into the global keyword tables. The UI is restored and the
 * text window's keyword list refreshed before the result is reported.
 */
#include "KeywordCommands.h"

#include "DescriptiveTextWindow.h"

#include "libraries/KeywordTables.h"
#include "libraries/LibraryIndex.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/InstallationWindow.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"
#include "TextFile.h"

#include <QAction>
#include <QApplication>

namespace qiro {

namespace {

constexpr int kIndexCaption = 495;
// "Opération terminée.", a message of the library management window.
constexpr int kDone = 431;

} // namespace

void KeywordCommands::rebuildIndex()
{
    MainFrame* main = MainFrame::instance();
    InstallationWindow window(main);
    window.setCaption(msg(kIndexCaption));
    window.showNow();
    if (main) main->enableCommands(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starting at -1, which no phase uses, makes the first callback always set the bar's range.
    int phase = -1;
    const Paths& paths = Paths::global();
    QString error;
    // The library list as its file holds it now (it is rewritten after
    // every change of the libraries).
    const QStringList libraries = TextFile::readLines(paths.libraryList()).value_or(QStringList());
    const bool written = LibraryIndex::rebuild(
        paths, libraries,
        [&](int p, qsizetype done, qsizetype total) {
            if (p != phase) {
                phase = p;
                // Counts are capped at 1 << 30 so they fit an int: a total of 5,000,000,000 sets a
                // range of 1,073,741,824.
                window.setRange(int(std::min<qsizetype>(total, 1 << 30)));
            }
            window.setValue(int(std::min<qsizetype>(done, 1 << 30)));
        },
        &error);
    // The index is reloaded even after a failed rebuild, so the tables match whatever file is on
    // disk.
    KeywordTables::global().loadIndex(paths.keywordIndex());
    QApplication::restoreOverrideCursor();
    if (main) main->enableCommands(true);
    window.hide();
    if (main && main->textWindow()) main->textWindow()->refreshKeywordList();
    // The report comes after the cursor, the commands and the window are restored, so the message
    // box is not left under a wait cursor or disabled commands.
    if (!written)
        prompts().error(error);
    else
        prompts().information(msg(kDone));
}

void KeywordCommands::askAndRebuildIndex()
{
    // No and Cancel both do nothing.
    if (prompts().yesNoCancel(msg(496) + QStringLiteral("\r\n") + msg(497)) ==
        Prompter::Answer::Yes)
        rebuildIndex();
}

void KeywordCommands::install(ActionRegistry& registry)
{
    registry.setHandler(QStringLiteral("BB07CreerIndex"), [](QAction*) { askAndRebuildIndex(); });
    registry.setHandler(QStringLiteral("EC01SaisirBlason"), [](QAction*) {
        MainFrame* main = MainFrame::instance();
        DescriptiveTextWindow* text = main ? main->textWindow() : nullptr;
        if (!text) return;
        // Toggles visibility; the window is raised only when this call showed it.
        text->setVisible(!text->isVisible());
        if (text->isVisible()) text->raise();
    });
}

} // namespace qiro
