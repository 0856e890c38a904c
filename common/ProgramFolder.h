#pragma once
// Where the programs' data lives.
//
// The program folder is the working folder at start when it holds the
// program's data (its "sources/" folder or its data packages: "ezx*.zip" for
// the designer, "KELDORAN*.zip" for the retoucher). Otherwise it is the
// per-user data folder ($XDG_DATA_HOME/qiro), shared by both programs and
// prepared from the data packages installed beside the executables
// (<bin>/../share/qiro/): each installed package of the program not copied
// before is copied in, and the start-up unpacks it. So a program starts on
// its data from a desktop launcher or from a terminal in any folder.

#include <QString>
#include <QStringList>

namespace qiro {

class ProgramFolder {
public:
    // The name patterns of each program's data packages.
    static inline const QString kDesignerPackages = QStringLiteral("ezx*.zip");
    static inline const QString kRetoucherPackages = QStringLiteral("KELDORAN*.zip");

    struct Result {
        QString folder;     // the program folder, without trailing "/"
        QStringList copied; // packages copied into it this time
        QString error;      // why the user folder could not be prepared
    };

    static bool holdsData(const QString& folder, const QString& packages = kDesignerPackages);
    // packages: the name pattern of the program's data packages.
    static Result resolve(const QString& workingFolder, const QString& userFolder,
                          const QString& installedPackages,
                          const QString& packages = kDesignerPackages);
    // resolve() with the process's working folder and the standard places.
    static Result resolveForThisRun(const QString& packages = kDesignerPackages);

    static QString userFolder();
    static QString installedPackagesFolder();
    // The file, in the user folder, recording which installed packages were
    // copied (name, size, modification time a line), for both programs.
    static QString stampFile(const QString& userFolder);
};

} // namespace qiro
