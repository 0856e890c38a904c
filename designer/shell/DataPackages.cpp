#include "DataPackages.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiro {

namespace {

QStringList zipsIn(const QString& folder, const QString& pattern)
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

QList<PackageFailure> installAll(const QStringList& packages,
                                 const std::function<QString(const QString&)>& targetOf,
                                 const DataPackages::ProgressFactory& progress = {})
{
    QList<PackageFailure> failures;
    for (const QString& package : packages) {
        const QString target = targetOf(package);
        QString error;
        if (target.isEmpty()) {
            failures << PackageFailure{package, QStringLiteral("unusable package name")};
            continue;
        }
        const ZipProgress p = progress ? progress(package) : ZipProgress{};
        if (!DataPackages::install(package, target, p, &error))
            failures << PackageFailure{package, error};
    }
    return failures;
}

} // namespace

QStringList DataPackages::programPackages(const Paths& paths)
{
    return zipsIn(paths.programFolder(), QStringLiteral("ezx*.zip"));
}

QStringList DataPackages::registerPackages(const Paths& paths)
{
    return zipsIn(paths.registers(), QStringLiteral("*.zip"));
}

QStringList DataPackages::sourcesPackages(const Paths& paths)
{
    QStringList out;
    for (const QString& p : zipsIn(paths.sources(), QStringLiteral("*.zip")))
        // A "sources.zip" still here failed at its own step: it belongs to
        // "sources/" itself, never to a "sources/sources/" folder.
        if (QFileInfo(p).fileName().compare(QLatin1String("sources.zip"), Qt::CaseInsensitive) != 0)
            out << p;
    return out;
}

QString DataPackages::ownFolderOf(const QString& package)
{
    const QFileInfo info(package);
    const QString name = info.fileName().chopped(qMin<qsizetype>(4, info.fileName().size()));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return {};
    return info.absolutePath() + QLatin1Char('/') + name + QLatin1Char('/');
}

bool DataPackages::install(const QString& package, const QString& target,
                           const ZipProgress& progress, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QDir().mkpath(target)) return fail(QStringLiteral("cannot create %1").arg(target));
    ZipArchive zip(package);
    zip.setProgress(progress);
    if (!zip.extractAll(target, ZipArchive::Folders::KeepFolders)) return fail(zip.errorString());
    // Deleted only once every member is in place.
    if (!QFile::remove(package)) return fail(QStringLiteral("installed, but cannot be deleted"));
    if (error) error->clear();
    return true;
}

QList<PackageFailure> DataPackages::installProgramPackages(const Paths& paths,
                                                           const ProgressFactory& progress)
{
    const QString folder = paths.programFolder();
    return installAll(
        programPackages(paths), [&](const QString&) { return folder; }, progress);
}

QList<PackageFailure> DataPackages::installSourcesArchive(const Paths& paths)
{
    const QString archive = paths.path(QStringLiteral("/sources/sources.zip"));
    if (!QFileInfo(archive).isFile()) return {};
    return installAll({archive}, [&](const QString&) { return paths.sources(); });
}

QList<PackageFailure> DataPackages::installRegisterPackages(const Paths& paths)
{
    return installAll(registerPackages(paths), &DataPackages::ownFolderOf);
}

QList<PackageFailure> DataPackages::installSourcesPackages(const Paths& paths)
{
    return installAll(sourcesPackages(paths), &DataPackages::ownFolderOf);
}

} // namespace qiro
