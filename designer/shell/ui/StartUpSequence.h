#pragma once
// The start-up of the designer, run once when the main window is created:
// data packages, language table, preferences, registers, the tool windows,
// the data folders, the element lists and keyword files, then the main
// window shown. Each step reports what failed and the sequence stops where
// nothing sensible can follow (no language table, a folder that cannot be
// created); failed packages are listed at the end.

#include "MainFrame.h"
#include "shell/DataPackages.h"

#include <QList>

namespace qiro {

class Paths;
struct ShellState;

class StartUpSequence {
public:
    explicit StartUpSequence(MainFrame& window);
    // True when the main window is ready; false when the start-up stopped
    // (the reason was shown).
    bool run();

private:
    void installPackages(); // the program folder, "ezx*.zip", "sources/sources.zip"
    void loadLanguage();    // the language table and the chosen language
    void loadPreferences();
    void scanRegisters();  // register packages and their index
    void titleAndRecent(); // recent drawings, the main window's language
    void createWindows();  // the tool windows, palettes, preferences window
    void prepareFolders(); // folders, library list, temporary folder, cursors
    void loadLists();      // shield filters, element lists, keyword files
    void showReady();

    MainFrame& w_;
    MainFrame::Impl& d_;
    ShellState& state_;
    Paths& paths_;
    QList<PackageFailure> failures_;
    int language_ = 0;
};

} // namespace qiro
