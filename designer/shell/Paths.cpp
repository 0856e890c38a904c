#include "Paths.h"

namespace qiro {

void Paths::setProgramFolder(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    folder_ = std::move(folder);
}

QString Paths::path(const QString& literal) const
{
    QString l = literal;
    l.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!l.startsWith(QLatin1Char('/'))) l.prepend(QLatin1Char('/'));
    return folder_ + l;
}

Paths& Paths::global()
{
    static Paths paths;
    return paths;
}

} // namespace qiro
