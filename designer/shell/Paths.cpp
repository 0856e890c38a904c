/*
 * Normalises the program folder once, then converts folder strings between absolute form and a
 * form relative to it, through one process-wide instance.
 */
#include "Paths.h"

#include <QDir>

namespace qiro {

void Paths::setProgramFolder(QString folder)
{
    // Backslashes become slashes and trailing slashes are dropped, keeping one character:
    // "C:\\App\\" becomes "C:/App", and "/" stays "/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    folder_ = std::move(folder);
}

QString Paths::storedFolder(const QString& folder) const
{
    // Relative or empty input, or an unset program folder, is returned unchanged.
    if (folder_.isEmpty() || !QDir::isAbsolutePath(folder)) return folder;
    const QString clean = QDir::cleanPath(folder);
    const QString root = QDir::cleanPath(folder_);
    const QString slash = folder.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    // With program folder "/data/prog", "/data/prog/dessins/" yields "dessins/", "/data/prog"
    // yields "./", and "/data/progx" is returned unchanged.
    if (clean == root) return QStringLiteral("./");
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!clean.startsWith(prefix)) return folder;
    return clean.mid(prefix.size()) + slash;
}

QString Paths::resolvedFolder(const QString& stored) const
{
    // Absolute or empty input, or an unset program folder, passes through unchanged.
    if (stored.isEmpty() || QDir::isAbsolutePath(stored) || folder_.isEmpty()) return stored;
    QString relative = stored;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString slash = relative.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    // cleanPath drops the trailing slash, so it is restored: "dessins\\" becomes "<program
    // folder>/dessins/".
    const QString resolved = QDir::cleanPath(folder_ + QLatin1Char('/') + relative);
    return resolved.endsWith(QLatin1Char('/')) ? resolved : resolved + slash;
}

QString Paths::path(const QString& literal) const
{
    QString l = literal;
    l.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash is ensured, but nothing is cleaned: "sources/x" becomes "<program
    // folder>/sources/x".
    if (!l.startsWith(QLatin1Char('/'))) l.prepend(QLatin1Char('/'));
    return folder_ + l;
}

Paths& Paths::global()
{
    static Paths paths;
    return paths;
}

} // namespace qiro
