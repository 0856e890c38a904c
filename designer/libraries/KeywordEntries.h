#pragma once
// The keyword view: the catalogue entries a keyword's word links name, as
// the miniatures window shows them under the title "Mot : " + keyword.
// Items whose element is of no known family, whose code is not a plain
// code, or whose entry its display archive does not hold are dropped; the
// rest keep the order of the word links.

#include "libraries/KeywordTables.h"

#include <QList>
#include <QString>

#include <optional>

namespace qiro {

class Paths;

struct KeywordEntry {
    QString code;
    QString entry;
    QString displayArchive;
    QString hint; // the entry name without its prefix and extension
};

class KeywordEntries {
public:
    // "Mot : " + keyword.
    static QString title(const QString& keyword);
    // The entries of the keyword; nullopt when the word links do not name it.
    static std::optional<QList<KeywordEntry>> of(const KeywordTables& tables, const Paths& paths,
                                                 const QString& keyword);
    // The entries of a list of items, dropping those that cannot be shown.
    static QList<KeywordEntry> resolve(const QList<KeywordItem>& items, const Paths& paths);
    // A five-character code of a catalogue family made of letters, digits
    // and "_" only (so that it can never name a path outside the catalogue).
    static bool isPlainCode(const QString& code);
};

} // namespace qiro
