/*
 * Finds the manual's HTML pages. A topic gives a file name, and the folder is either the override
 * kept in a function-local static or the installed path. page() tries the language folders in
 * order and returns the first file that exists.
 */
#include "UserManual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qiro {

namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

constexpr int kFrench = 1;

} // namespace

QString UserManual::fileName(Topic topic)
{
    switch (topic) {
    case Topic::Contents:
        return QStringLiteral("index.html");
    case Topic::GettingStarted:
        return QStringLiteral("getting-started.html");
    case Topic::Windows:
        return QStringLiteral("windows.html");
    case Topic::Glossary:
        return QStringLiteral("glossary.html");
    }
    return {};
}

QString UserManual::folder()
{
    // An empty override counts as none, so setFolder with an empty string goes back to the
    // installed path.
    if (!chosenFolder().isEmpty()) return chosenFolder();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/doc/qiro/manual"));
}

void UserManual::setFolder(const QString& folder)
{
    chosenFolder() = folder;
}

QString UserManual::page(Topic topic, int language)
{
    QStringList languages;
    if (language == kFrench) languages << QStringLiteral("fr");
    languages << QStringLiteral("en");
    for (const QString& l : languages) {
        // E.g. French with Glossary tries <folder>/fr/glossary.html, then
        // <folder>/en/glossary.html; any other language tries only the English one.
        const QString path = folder() + QLatin1Char('/') + l + QLatin1Char('/') + fileName(topic);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

} // namespace qiro
