/*
 * Finds ZIP packages in a folder and extracts each one into its target through ZipArchive, keeping
 * the stored folders. A package is deleted only after its extraction succeeds. installAll() asks
 * the caller for each package's target and progress, calls install(), and collects the failures
 * instead of stopping at the first one.
 */
#include "PackageInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiro {

QStringList PackageInstaller::packagesIn(const QString& folder, const QString& pattern)
{
    const QDir dir(folder);
    if (!dir.exists()) return {};
    QStringList out;
    // Name filters match without regard to case: packages copied from a system
    // that ignores case may come in either.
    const auto entries =
        dir.entryInfoList({pattern}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& f : entries)
        out << f.absoluteFilePath();
    return out;
}

QString PackageInstaller::ownFolderOf(const QString& package)
{
    const QFileInfo info(package);
    // The last four characters are removed whatever they are. "maps.zip" gives "maps". Names of
    // four characters or fewer give an empty name, and "..zip" gives ".", so both are refused.
    const QString name = info.fileName().chopped(qMin<qsizetype>(4, info.fileName().size()));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return {};
    return info.absolutePath() + QLatin1Char('/') + name + QLatin1Char('/');
}

bool PackageInstaller::install(const QString& package, const QString& target,
                               const ZipProgress& progress, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(target)) return fail(QStringLiteral("cannot create %1").arg(target));
    ZipArchive zip(package);
    zip.setProgress(progress);
    if (!zip.extractAll(target, ZipArchive::Folders::KeepFolders)) return fail(zip.errorString());
    // Deleted only once every member is in place.
    if (!QFile::remove(package)) return fail(QStringLiteral("installed, but cannot be deleted"));
    if (error) error->clear();
    return true;
}

QList<PackageFailure> PackageInstaller::installAll(const QStringList& packages,
                                                   const TargetOf& targetOf,
                                                   const ProgressFactory& progress)
{
    QList<PackageFailure> failures;
    for (const QString& package : packages) {
        const QString target = targetOf(package);
        QString error;
        // A refused package is recorded without opening or deleting it.
        if (target.isEmpty()) {
            failures << PackageFailure{package, QStringLiteral("unusable package name")};
            continue;
        }
        // Without a factory, each package gets an empty progress.
        const ZipProgress p = progress ? progress(package) : ZipProgress{};
        if (!install(package, target, p, &error)) failures << PackageFailure{package, error};
    }
    return failures;
}

} // namespace qiro
