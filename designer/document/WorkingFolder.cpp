/*
 * Deletes a drawing's working folder, and keeps a previous working folder inside the current one's
 * history folder. Each step first checks that the folder it touches sits directly inside the
 * temporary folder.
 */
#include "WorkingFolder.h"

#include "Drawing.h"
#include "DrawingHistory.h"

#include <QDir>
#include <QFileInfo>

namespace qiro {

const QStringList& WorkingFolder::masks()
{
    static const QStringList m = {"*.bmp", "*.gif", "*.hqm",  "*.tmp",
                                  "*.fil", "*.fge", "*.html", "*.jpg"};
    return m;
}

bool WorkingFolder::remove(const Drawing& d)
{
    // Paths are compared after absoluteFilePath and cleanPath, so relative forms and trailing
    // slashes still match.
    if (d.workingFolder.isEmpty() || d.tempFolder.isEmpty()) return false;
    const QString temp = QDir::cleanPath(QFileInfo(d.tempFolder).absoluteFilePath());
    const QString folder = QDir::cleanPath(QFileInfo(d.workingFolder).absoluteFilePath());
    // Strictly inside the temporary folder, one level down.
    if (QFileInfo(folder).path() != temp || folder == temp) return false;
    QDir dir(folder);
    // A folder that is already gone counts as removed.
    if (!dir.exists()) return true;
    for (const QString& name : dir.entryList(masks(), QDir::Files | QDir::Hidden))
        dir.remove(name);
    QDir(historyFolder(folder + QLatin1Char('/'))).removeRecursively();
    // rmdir fails while any file that matches no mask remains, and false is then returned.
    return QDir(temp).rmdir(QFileInfo(folder).fileName());
}

QString WorkingFolder::historyFolder(const QString& workingFolder)
{
    // workingFolder must end with a slash, which the callers append.
    return workingFolder + QStringLiteral("history/");
}

bool WorkingFolder::keepPrevious(Drawing& d, const QString& previous)
{
    if (previous.isEmpty() || d.tempFolder.isEmpty() || d.workingFolder.isEmpty()) return false;
    const auto clean = [](const QString& path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
    const QString temp = clean(d.tempFolder);
    const QString from = clean(previous);
    const QString current = clean(d.workingFolder);
    if (from == current || QFileInfo(from).path() != temp || !QFileInfo(from).isDir() ||
        QFileInfo(from).isSymLink())
        return false;
    // Files not yet put back by an undo belong to the folder being moved.
    d.history().flushFiles();
    const QString to = historyFolder(current + QLatin1Char('/'));
    QDir(to).removeRecursively(); // a leftover of an earlier run
    // cleanPath drops the trailing slash so the rename names the folder itself. If the rename
    // fails, the history still points at previous.
    if (!QDir().rename(from, QDir::cleanPath(to))) return false;
    // relocate receives previous as it was given, not its cleaned form.
    d.history().relocate(previous, to);
    return true;
}

} // namespace qiro
