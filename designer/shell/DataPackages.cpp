/*
 * Finds the designer's zip packages in three places (the program folder, "sources/" and the
 * registers folder) and hands them to PackageInstaller with a rule for each kind's target folder.
 * Each install step returns its failures and does not stop the others.
 */
#include "DataPackages.h"

#include "Paths.h"

#include <QFileInfo>

namespace qiro {

QStringList DataPackages::programPackages(const Paths& paths)
{
    return PackageInstaller::packagesIn(paths.programFolder(), QStringLiteral("ezx*.zip"));
}

QStringList DataPackages::registerPackages(const Paths& paths)
{
    return PackageInstaller::packagesIn(paths.registers(), QStringLiteral("*.zip"));
}

QStringList DataPackages::sourcesPackages(const Paths& paths)
{
    QStringList out;
    for (const QString& p : PackageInstaller::packagesIn(paths.sources(), QStringLiteral("*.zip")))
        // A "sources.zip" still here failed at its own step: it belongs to
        // "sources/" itself, never to a "sources/sources/" folder.
        if (QFileInfo(p).fileName().compare(QLatin1String("sources.zip"), Qt::CaseInsensitive) != 0)
            out << p;
    return out;
}

QList<PackageFailure> DataPackages::installProgramPackages(const Paths& paths,
                                                           const ProgressFactory& progress)
{
    const QString folder = paths.programFolder();
    // Every program package is extracted into the program folder itself, whatever its name.
    return PackageInstaller::installAll(
        programPackages(paths), [&](const QString&) { return folder; }, progress);
}

QList<PackageFailure> DataPackages::installSourcesArchive(const Paths& paths)
{
    // The archive path is built under the program folder; when the file is absent, the step
    // reports no failures.
    const QString archive = paths.path(QStringLiteral("/sources/sources.zip"));
    if (!QFileInfo(archive).isFile()) return {};
    // The single archive goes into "sources/" directly, not into a folder named after it.
    return PackageInstaller::installAll({archive}, [&](const QString&) { return paths.sources(); });
}

QList<PackageFailure> DataPackages::installRegisterPackages(const Paths& paths)
{
    // Each register package goes into the folder that ownFolderOf derives from its own name.
    return PackageInstaller::installAll(registerPackages(paths), &PackageInstaller::ownFolderOf);
}

QList<PackageFailure> DataPackages::installSourcesPackages(const Paths& paths)
{
    return PackageInstaller::installAll(sourcesPackages(paths), &PackageInstaller::ownFolderOf);
}

} // namespace qiro
