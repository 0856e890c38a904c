#pragma once
// Clean-up of the temporary folder, at start and at shut-down.
//
// Only a folder whose last path component is exactly "temp" is touched, so a
// wrong path can never empty a user's folder. Its files matching the
// temporary masks are deleted; each sub-folder (a drawing's working folder)
// loses its files matching the same masks and is then removed, which fails
// harmlessly when it still holds anything else. Links are never followed.
// Failures are ignored.

#include <QString>
#include <QStringList>

namespace qiro {

class TemporaryFolder {
public:
    static QStringList masks();
    // True when path's last component is exactly "temp".
    static bool isTemporaryFolder(const QString& path);
    // Cleans the folder; returns false when the rule forbade it.
    static bool clean(const QString& path);
};

} // namespace qiro
