/*
 * Deletes temporary files, but only inside a folder whose last component is "temp". clean() first
 * removes matching files at the top, then in each direct sub-folder, and then tries to remove each
 * sub-folder. Only one level down is searched.
 */
#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qiro {

namespace {

void removeMatchingFiles(const QDir& dir)
{
    const auto files =
        dir.entryInfoList(TemporaryFolder::masks(), QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files)
        QFile::remove(f.filePath()); // a link is removed, never its target
}

} // namespace

QStringList TemporaryFolder::masks()
{
    return {"*.bmp", "*.gif", "*.hqm", "*.tmp", "*.fil", "*.fge", "*.html", "*.jpg"};
}

bool TemporaryFolder::isTemporaryFolder(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    // "C:\x\temp\" becomes "C:/x/temp", whose last section is "temp". "Temp" or "temp2" is
    // refused, since the match is exact and case-sensitive.
    return p.section(QLatin1Char('/'), -1) == QLatin1String("temp");
}

bool TemporaryFolder::clean(const QString& path)
{
    if (!isTemporaryFolder(path)) return false;
    const QDir dir(path);
    // A missing folder counts as cleaned.
    if (!dir.exists()) return true;
    removeMatchingFiles(dir);
    const auto subs =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& sub : subs) {
        removeMatchingFiles(QDir(sub.filePath()));
        // Removes the sub-folder by its name relative to the folder being cleaned.
        dir.rmdir(sub.fileName()); // fails, harmlessly, when not empty
    }
    return true;
}

} // namespace qiro
