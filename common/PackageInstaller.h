#pragma once
// Installation of data packages: ZIP archives extracted with their stored
// folders kept and existing files overwritten, each deleted only after it was
// extracted completely. A package that fails is kept (the next start tries it
// again) and reported. Each program decides which packages it installs and
// where; this is the part both share.

#include "ZipArchive.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qiro {

struct PackageFailure {
    QString package; // path of the package, kept
    QString reason;  // the archive layer's text
};

class PackageInstaller {
public:
    // Makes a progress for each package (may return an empty one).
    using ProgressFactory = std::function<ZipProgress(const QString& package)>;
    // The folder a package goes to; "" refuses the package.
    using TargetOf = std::function<QString(const QString& package)>;

    // The packages of folder whose names match pattern (without regard to
    // case), sorted by name; links are left out.
    static QStringList packagesIn(const QString& folder, const QString& pattern);
    // The folder a package of its own goes to: its folder plus its name
    // without ".zip"; "" for a name that leaves nothing usable.
    static QString ownFolderOf(const QString& package);

    // Extracts package into target (created first) and deletes it. False, the
    // package kept and *error set, on any failure.
    static bool install(const QString& package, const QString& target,
                        const ZipProgress& progress = {}, QString* error = nullptr);
    // Installs each package into its target; returns the failures.
    static QList<PackageFailure> installAll(const QStringList& packages, const TargetOf& targetOf,
                                            const ProgressFactory& progress = {});
};

} // namespace qiro
