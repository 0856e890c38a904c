#pragma once
// Where the designer's data lives.
//
// The program folder is the working folder at start when it holds the
// program's data (its "sources/" folder or "ezx*.zip" packages). Otherwise it
// is the per-user data folder ($XDG_DATA_HOME/qiro), prepared from the data
// packages installed beside the executables (<bin>/../share/qiro/ezx*.zip):
// each installed package not copied before is copied in, and the start-up
// unpacks it. So the program starts on its data from a desktop launcher or
// from a terminal in any folder.

#include <QString>
#include <QStringList>

namespace qiro {

class ProgramFolder {
public:
    struct Result {
        QString folder;     // the program folder, without trailing "/"
        QStringList copied; // packages copied into it this time
        QString error;      // why the user folder could not be prepared
    };

    static bool holdsData(const QString& folder);
    static Result resolve(const QString& workingFolder, const QString& userFolder,
                          const QString& installedPackages);
    // resolve() with the process's working folder and the standard places.
    static Result resolveForThisRun();

    static QString userFolder();
    static QString installedPackagesFolder();
    // The file, in the user folder, recording which installed packages were
    // copied (name, size, modification time a line).
    static QString stampFile(const QString& userFolder);
};

} // namespace qiro
