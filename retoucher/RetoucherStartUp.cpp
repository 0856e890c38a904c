/*
 * Runs the retoucher's start-up steps that need no window, each a static call over one
 * RetoucherPaths, handing the work to the shared package, language, folder and undo helpers. The
 * language table is loaded into, and the chosen language set on, the same global table, so
 * chooseLanguage acts on what loadLanguageTable read. Undo folders are pruned twice: those of dead
 * processes at start, this process's own at close.
 */
#include "RetoucherStartUp.h"

#include "LanguageTable.h"
#include "ProgramFolder.h"
#include "UndoSteps.h"
#include "UserLanguageFile.h"

#include <QDir>
#include <QFile>

namespace keldoran {

QList<qiro::PackageFailure> RetoucherStartUp::installPackages(const RetoucherPaths& paths)
{
    const QString folder = paths.programFolder();
    // The folder callback ignores the package name, so every package found unpacks into the
    // program folder itself.
    return qiro::PackageInstaller::installAll(
        qiro::PackageInstaller::packagesIn(folder, qiro::ProgramFolder::kRetoucherPackages),
        [&](const QString&) { return folder; });
}

void RetoucherStartUp::bringInstalledPackages(const RetoucherPaths& paths, const QString& installed)
{
    const QString folder = paths.programFolder();
    // Skipped when nothing was installed, when the language table already exists, or when packages
    // still wait in the folder to be installed there.
    if (installed.isEmpty() || QFile::exists(paths.languageTable()) ||
        !qiro::PackageInstaller::packagesIn(folder, qiro::ProgramFolder::kRetoucherPackages)
             .isEmpty())
        return;
    // Prepared as the per-user folder is: the stamp file keeps each package
    // from being copied twice.
    qiro::ProgramFolder::resolve(folder, folder, installed,
                                 qiro::ProgramFolder::kRetoucherPackages);
}

bool RetoucherStartUp::loadLanguageTable(const RetoucherPaths& paths)
{
    return qiro::LanguageTable::global().load(paths.languageTable());
}

int RetoucherStartUp::chooseLanguage(const RetoucherPaths& paths,
                                     const std::function<int()>& chooser)
{
    const int language = qiro::UserLanguageFile::resolve(paths.userLanguage(), chooser);
    qiro::LanguageTable::global().setLanguage(language);
    return language;
}

QStringList RetoucherStartUp::createFolders(const RetoucherPaths& paths)
{
    QStringList failed;
    for (const QString& folder : {paths.temporary(), paths.images()})
        if (!QDir().mkpath(folder)) failed << folder;
    return failed;
}

void RetoucherStartUp::removeStaleSteps(const RetoucherPaths& paths)
{
    UndoSteps::removeStaleFolders(paths.temporary());
}

void RetoucherStartUp::removeOwnSteps(const RetoucherPaths& paths)
{
    QDir(UndoSteps::processFolder(paths.temporary())).removeRecursively();
}

} // namespace keldoran
