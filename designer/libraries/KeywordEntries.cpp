/*
 * Turns a keyword's word-link items into entries the miniatures window can show. of() asks
 * KeywordTables for the references and turns them into items, then resolve() filters them: the
 * code must pass isPlainCode() and the entry must be listed in the code's display archive.
 */
#include "KeywordEntries.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"

#include <QHash>
#include <QSet>

namespace qiro {

QString KeywordEntries::title(const QString& keyword)
{
    return QStringLiteral("Mot : ") + keyword;
}

bool KeywordEntries::isPlainCode(const QString& code)
{
    if (code.size() != ElementCatalogue::kCodeLength || !ElementCatalogue::isFamily(code[0]))
        return false;
    for (QChar c : code)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) return false;
    return true;
}

QList<KeywordEntry> KeywordEntries::resolve(const QList<KeywordItem>& items, const Paths& paths)
{
    // Each display archive is listed once, however many items it serves.
    QHash<QString, QSet<QString>> listed;
    QList<KeywordEntry> out;
    for (const KeywordItem& item : items) {
        if (!isPlainCode(item.code)) continue;
        const QString display = ElementCatalogue::displayArchive(paths, item.code);
        auto it = listed.find(display);
        if (it == listed.end()) {
            // A missing or unreadable archive is cached as an empty set, so all its items are
            // dropped without listing it again.
            const auto entries = ElementArchive::entries(display);
            it = listed.insert(display, entries ? QSet<QString>(entries->begin(), entries->end())
                                                : QSet<QString>());
        }
        if (!it->contains(item.entry)) continue;
        // Kept items stay in input order; duplicates are not merged.
        out.append({item.code, item.entry, display, ElementArchive::hintOf(item.entry)});
    }
    return out;
}

std::optional<QList<KeywordEntry>> KeywordEntries::of(const KeywordTables& tables,
                                                      const Paths& paths, const QString& keyword)
{
    const auto references = tables.referencesOf(keyword);
    // nullopt only when the tables hold no references for the keyword; references whose items all
    // fail give an empty list.
    if (!references) return std::nullopt;
    return resolve(KeywordTables::items(*references), paths);
}

} // namespace qiro
