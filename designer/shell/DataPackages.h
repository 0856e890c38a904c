#pragma once
// The designer's data packages, installed at start-up by the shared
// installer (PackageInstaller): "ezx*.zip" of the program folder,
// "sources/sources.zip", the other archives of "sources/" and those of the
// "dessins" folder.

#include "PackageInstaller.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qiro {

class Paths;

class DataPackages {
public:
    using ProgressFactory = PackageInstaller::ProgressFactory;

    // The packages of each kind, sorted by name.
    // "ezx*.zip" of the program folder → the program folder.
    static QStringList programPackages(const Paths& paths);
    // "*.zip" of the "dessins" folder → "dessins/<name>/".
    static QStringList registerPackages(const Paths& paths);
    // "*.zip" of "sources/" other than "sources.zip" → "sources/<name>/".
    static QStringList sourcesPackages(const Paths& paths);
    // The folder a package of sources/ or of "dessins" goes to.
    static QString ownFolderOf(const QString& package)
    {
        return PackageInstaller::ownFolderOf(package);
    }

    // The four installation steps of the start-up; each returns its failures.
    static QList<PackageFailure> installProgramPackages(const Paths& paths,
                                                        const ProgressFactory& progress = {});
    static QList<PackageFailure> installSourcesArchive(const Paths& paths);
    static QList<PackageFailure> installRegisterPackages(const Paths& paths);
    static QList<PackageFailure> installSourcesPackages(const Paths& paths);
};

} // namespace qiro
