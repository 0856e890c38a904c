#pragma once
// Installation of the data packages dropped into the program folder: ZIP
// archives extracted with their stored folders kept and existing files
// overwritten, each deleted only after it was extracted completely. A package
// that fails is kept (the next start tries it again) and reported.

#include "ZipArchive.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qiro {

class Paths;

struct PackageFailure {
    QString package; // path of the package, kept
    QString reason;  // the archive layer's text
};

class DataPackages {
public:
    // Makes a progress for each package (may return an empty one).
    using ProgressFactory = std::function<ZipProgress(const QString& package)>;

    // The packages of each kind, sorted by name.
    // "ezx*.zip" of the program folder → the program folder.
    static QStringList programPackages(const Paths& paths);
    // "*.zip" of the "dessins" folder → "dessins/<name>/".
    static QStringList registerPackages(const Paths& paths);
    // "*.zip" of "sources/" other than "sources.zip" → "sources/<name>/".
    static QStringList sourcesPackages(const Paths& paths);
    // The folder a package of sources/ or of "dessins" goes to: its folder
    // plus its name without ".zip"; "" for a name that leaves nothing usable.
    static QString ownFolderOf(const QString& package);

    // Extracts package into target (created first) and deletes it. False, the
    // package kept and *error set, on any failure.
    static bool install(const QString& package, const QString& target,
                        const ZipProgress& progress = {}, QString* error = nullptr);

    // The four installation steps of the start-up; each returns its failures.
    static QList<PackageFailure> installProgramPackages(const Paths& paths,
                                                        const ProgressFactory& progress = {});
    static QList<PackageFailure> installSourcesArchive(const Paths& paths);
    static QList<PackageFailure> installRegisterPackages(const Paths& paths);
    static QList<PackageFailure> installSourcesPackages(const Paths& paths);
};

} // namespace qiro
