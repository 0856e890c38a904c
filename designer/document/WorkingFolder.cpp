#include "WorkingFolder.h"

#include "Drawing.h"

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
    if (d.workingFolder.isEmpty() || d.tempFolder.isEmpty()) return false;
    const QString temp = QDir::cleanPath(QFileInfo(d.tempFolder).absoluteFilePath());
    const QString folder = QDir::cleanPath(QFileInfo(d.workingFolder).absoluteFilePath());
    // Strictly inside the temporary folder, one level down.
    if (QFileInfo(folder).path() != temp || folder == temp) return false;
    QDir dir(folder);
    if (!dir.exists()) return true;
    for (const QString& name : dir.entryList(masks(), QDir::Files | QDir::Hidden))
        dir.remove(name);
    return QDir(temp).rmdir(QFileInfo(folder).fileName());
}

} // namespace qiro
