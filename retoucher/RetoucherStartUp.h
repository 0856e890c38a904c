#pragma once
// The retoucher's start-up steps that need no window: its data packages
// ("KELDORAN*.zip" of the program folder, unpacked into it with their folders
// and then deleted), its language table, its folders ("tempi/" and
// "images/"), and the undo folders left behind by processes that are gone.

#include "PackageInstaller.h"
#include "RetoucherPaths.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace keldoran {

class RetoucherStartUp {
public:
    // A program folder without the retoucher's language table and without
    // its packages (the designer's own data folder, where the designer
    // starts the retoucher) takes the packages installed beside the
    // programs, once each.
    static void bringInstalledPackages(const RetoucherPaths& paths, const QString& installed);
    static QList<qiro::PackageFailure> installPackages(const RetoucherPaths& paths);
    // Loads the language table into the program's table; false when it
    // cannot be read (the start-up stops).
    static bool loadLanguageTable(const RetoucherPaths& paths);
    // The user's language (asking chooser() when the choice file is empty),
    // written back, and made current.
    static int chooseLanguage(const RetoucherPaths& paths, const std::function<int()>& chooser);
    // Creates the temporary and images folders; gives those that could not
    // be created.
    static QStringList createFolders(const RetoucherPaths& paths);
    // The undo folders of processes that no longer run are removed.
    static void removeStaleSteps(const RetoucherPaths& paths);
    // When the main window closes: this process's undo folder goes.
    static void removeOwnSteps(const RetoucherPaths& paths);
};

} // namespace keldoran
