#include "Icons.h"

#include "shell/ActionTable.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// The designer's resources live in a static library: registering them here
// keeps the linker from dropping them.
static void initDesignerResources()
{
    Q_INIT_RESOURCE(designer);
}

namespace qiro {

void Icons::initResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        initDesignerResources();
    }
}

namespace {
// The theme installed by the project's scripts (full-colour icons).
constexpr const char* kProjectTheme = "Adwaita";
} // namespace

void Icons::setUpTheme()
{
    static bool done = false;
    if (done) return;
    done = true;
    initResources();
    // Some platforms (offscreen, minimal) search no system folder at all.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList system =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString& p : system + QStringList{QStringLiteral("/usr/share/icons")})
        if (!searchPaths.contains(p) && QFileInfo(p).isDir()) searchPaths << p;
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setFallbackThemeName(QString::fromLatin1(kProjectTheme));
    // Without a desktop (a bare X server, offscreen) Qt names no theme, or
    // only "hicolor", which holds no action icons.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor") ||
        !QIcon::hasThemeIcon(QStringLiteral("document-open")))
        QIcon::setThemeName(QString::fromLatin1(kProjectTheme));
}

QIcon Icons::named(const QString& name)
{
    if (name.isEmpty()) return {};
    if (name.startsWith(QLatin1Char(':'))) {
        initResources();
        return QIcon(name);
    }
    setUpTheme();
    const QString fallback = QStringLiteral(":/icons/fallback/%1.svg").arg(name);
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return QIcon(QFile::exists(fallback) ? fallback : QStringLiteral(":/icons/generic.svg"));
}

QIcon Icons::forAction(const ActionEntry& entry)
{
    return named(QString::fromLatin1(entry.icon));
}

} // namespace qiro
