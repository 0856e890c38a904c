/*
 * Decides which folder a program works in, and prepares the per-user folder when the working
 * folder holds no data. resolve first asks holdsData about the working folder. Otherwise it
 * creates the user folder and copies in each installed package whose name, size and modification
 * time are not yet listed in the stamp file, then adds the new stamps to that file.
 */
#include "ProgramFolder.h"

#include "SafeFile.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qiro {

namespace {

QString clean(const QString& folder)
{
    QString f = QDir::cleanPath(QDir(folder).absolutePath());
    return f;
}

QString stampOf(const QFileInfo& f)
{
    // One stamp line per package, with fields separated by tabs; a package rebuilt under the same
    // name differs in size or time and is copied again.
    return f.fileName() + QLatin1Char('\t') + QString::number(f.size()) + QLatin1Char('\t') +
           QString::number(f.lastModified().toSecsSinceEpoch());
}

} // namespace

bool ProgramFolder::holdsData(const QString& folder, const QString& packages)
{
    const QDir dir(folder);
    if (!dir.exists()) return false;
    if (QFileInfo(dir.filePath(QStringLiteral("sources"))).isDir()) return true;
    // packages is a wildcard pattern, matched against plain files only.
    return !dir.entryList({packages}, QDir::Files).isEmpty();
}

QString ProgramFolder::stampFile(const QString& userFolder)
{
    return userFolder + QStringLiteral("/.installed-packages");
}

ProgramFolder::Result ProgramFolder::resolve(const QString& workingFolder,
                                             const QString& userFolder,
                                             const QString& installedPackages,
                                             const QString& packages)
{
    Result r;
    if (!workingFolder.isEmpty() && holdsData(workingFolder, packages)) {
        r.folder = clean(workingFolder);
        return r;
    }
    r.folder = clean(userFolder);
    if (!QDir().mkpath(r.folder)) {
        r.error = r.folder;
        return r;
    }
    // Copy each installed package that was not copied before (a newer build
    // brings newer packages); the start-up installs and deletes them.
    const QString stamp = stampFile(r.folder);
    QStringList done = TextFile::readLines(stamp).value_or(QStringList{});
    const QDir from(installedPackages);
    const auto installed = from.entryInfoList({packages}, QDir::Files, QDir::Name);
    bool changed = false;
    for (const QFileInfo& p : installed) {
        const QString s = stampOf(p);
        if (done.contains(s)) continue;
        const QString target = r.folder + QLatin1Char('/') + p.fileName();
        if (!SafeFile::copy(p.absoluteFilePath(), target)) {
            // A failed copy is not stamped, so it is tried again on the next run; error keeps the
            // last target that failed, and the loop goes on.
            r.error = target;
            continue;
        }
        r.copied << target;
        done << s;
        changed = true;
    }
    // The stamp file is rewritten only when something new was copied.
    if (changed) TextFile::writeLines(stamp, done);
    return r;
}

QString ProgramFolder::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qiro");
}

QString ProgramFolder::installedPackagesFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/qiro"));
}

ProgramFolder::Result ProgramFolder::resolveForThisRun(const QString& packages)
{
    return resolve(QDir::currentPath(), userFolder(), installedPackagesFolder(), packages);
}

} // namespace qiro
