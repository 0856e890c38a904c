/*
 * Checks a built manual folder and returns each fault as one line, never stopping at the first. It
 * compares the page lists of fr/ and en/, then scans each HTML page for leftover "@WORD@"
 * placeholders and for href/src references. Each local reference must name an existing file; a src
 * must also decode as a picture, and a "#section" part must match an id in the target page. Pages
 * caches each file's ids, and that cache is shared by the page scan and the help-table checks.
 * Help places are resolved in both languages, and help commands and designer windows must map to a
 * place.
 */
#include "ManualCheck.h"

#include "ManualPages.h"
#include "shell/ui/WindowNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

namespace qiro::manual {

namespace {

const QStringList kLanguages = {QStringLiteral("fr"), QStringLiteral("en")};

QString fromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The ids of a page, read once.
class Pages {
public:
    bool has(const QString& path) const { return QFileInfo(path).isFile(); }
    // Ids are read at most once per path. A file that cannot be opened caches an empty set, so any
    // section asked of it is reported missing. Callers pass cleaned paths so that one file is not
    // cached under two spellings.
    const QSet<QString>& ids(const QString& path)
    {
        auto it = ids_.find(path);
        if (it != ids_.end()) return *it;
        QSet<QString> found;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            static const QRegularExpression id(QStringLiteral(R"re(\bid="([^"]+)")re"));
            for (const auto& m : id.globalMatch(QString::fromUtf8(file.readAll())))
                found.insert(m.captured(1));
        }
        return *ids_.insert(path, found);
    }

private:
    QHash<QString, QSet<QString>> ids_;
};

// The fault of a reference from page to target ("file#section"), or empty.
QString resolve(Pages& pages, const QString& page, const QString& target, bool picture)
{
    // Text before the first '#' is the file; everything after it is the section. An empty file
    // part, as in "#top", means the page itself, while "intro.html#a" resolves beside the page.
    const QString file = target.section(QLatin1Char('#'), 0, 0);
    const QString section = target.section(QLatin1Char('#'), 1);
    const QString path = file.isEmpty() ? page : QFileInfo(page).dir().absoluteFilePath(file);
    if (!pages.has(path)) return QStringLiteral("missing ") + target;
    if (picture) {
        QImageReader reader(path);
        if (!reader.canRead()) return QStringLiteral("not a picture: ") + target;
    }
    if (!section.isEmpty() && !pages.ids(QDir::cleanPath(path)).contains(section))
        return QStringLiteral("no section \"%1\" in %2").arg(section, file);
    return {};
}

} // namespace

QStringList checkManual(const QString& folder)
{
    QStringList faults;
    Pages pages;
    const auto pagesOf = [&](const QString& language) {
        return QDir(folder + QLatin1Char('/') + language)
            .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    };
    // Both lists are sorted by name, so only identical sets of file names compare equal.
    if (pagesOf(QStringLiteral("fr")) != pagesOf(QStringLiteral("en")))
        faults << QStringLiteral("fr/ and en/ do not hold the same pages");

    static const QRegularExpression reference(QStringLiteral(R"re(\b(href|src)="([^"]*)")re"));
    for (const QString& language : kLanguages) {
        const QStringList names = pagesOf(language);
        if (names.isEmpty()) faults << language + QStringLiteral("/ holds no page");
        for (const QString& name : names) {
            const QString page =
                QDir::cleanPath(folder + QLatin1Char('/') + language + QLatin1Char('/') + name);
            QFile file(page);
            if (!file.open(QIODevice::ReadOnly)) {
                faults << page + QStringLiteral(": unreadable");
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            // The cheap character test skips the regex on pages without any '@'.
            if (text.contains(QLatin1Char('@')) &&
                QRegularExpression(QStringLiteral("@[A-Z]+@")).match(text).hasMatch())
                faults << page + QStringLiteral(": a placeholder was left");
            for (const auto& m : reference.globalMatch(text)) {
                const QString target = m.captured(2);
                // Any target with a scheme ("://") or mailto: is external and not checked.
                if (target.contains(QLatin1String("://")) ||
                    target.startsWith(QLatin1String("mailto:")))
                    continue;
                if (target.isEmpty()) {
                    faults << page + QStringLiteral(": empty link");
                    continue;
                }
                const QString fault =
                    resolve(pages, page, target, m.captured(1) == QLatin1String("src"));
                if (!fault.isEmpty()) faults << page + QStringLiteral(": ") + fault;
            }
        }
    }

    // The help table: every place leads somewhere in both languages.
    for (const ManualPlace& p : ManualPages::places())
        for (const QString& language : kLanguages) {
            // "page" is a path inside the language folder, so resolve's dir() becomes that folder.
            // For example, "menus.html#file" resolves to folder/fr/menus.html.
            const QString index = folder + QLatin1Char('/') + language + QStringLiteral("/page");
            const QString fault = resolve(pages, QDir::cleanPath(index), fromView(p.target), false);
            if (!fault.isEmpty())
                faults << QStringLiteral("place \"%1\" (%2): %3")
                              .arg(fromView(p.name), language, fault);
        }
    // Help commands are checked only through ManualPages::target, once per command rather than per
    // language.
    for (const ManualHelpCommand& c : ManualPages::helpCommands())
        if (ManualPages::target(c.program, fromView(c.place)).isEmpty())
            faults << QStringLiteral("help command %1 names no place (\"%2\")")
                          .arg(fromView(c.action), fromView(c.place));
    // Windows are looked up by object name as places of the designer program.
    for (const WindowName& w : kWindowNames)
        if (ManualPages::target(ManualProgram::Designer, fromView(w.objectName)).isEmpty())
            faults << QStringLiteral("window %1 (%2) has no page")
                          .arg(fromView(w.objectName), fromView(w.className));
    return faults;
}

} // namespace qiro::manual
