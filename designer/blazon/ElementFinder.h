#pragma once
// Finding the catalogue picture of a charge from its name and the
// attitudes and variants said of it, through the blazon keyword files of
// the program folder (the words of every element's name and the entries
// each word names): the element whose name holds every word of the charge
// and the fewest others, then its entry whose name holds the most
// variants. So a new element or entry ("lion passant", "aigle bicéphale")
// is found as soon as the catalogue holds it, whatever its code. Without
// the keyword files, or for a name no element holds, the lexicon's element
// stands in.

#include "shell/Paths.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qiro::blazon {

class ElementFinder {
public:
    explicit ElementFinder(const Paths& paths);

    struct Found {
        QString code;
        QString entry;       // the full entry name in the element's archives
        QStringList missing; // the variants no entry shows, as asked
        bool byName = false; // found by its name, not the lexicon's stand-in
    };

    // The charge `name` (French, "tête de lion") with its variants
    // ("passant", "contourné"); fallbackCode is the lexicon's element. nullopt
    // when nothing draws it.
    std::optional<Found> find(const QString& name, const QStringList& variants,
                              const QString& fallbackCode) const;

    // The entry of entries whose hint holds the most of the variants, then
    // the fewest other words, then the first in archive order; when no hint
    // holds any of them, the element's first entry (its usual drawing). The
    // words it lacks in missing.
    static QString bestEntry(const QStringList& entries, const QStringList& variants,
                             QStringList* missing = nullptr);

    // A word of a name or hint reduced for comparison: lower case, no
    // accents, no agreement ("Arrachée" "arrache", "passante" "passant").
    static QString comparable(const QString& word);

    // The keyword files read into tables, kept while the files do not
    // change (drawings from blazons read them once, not once a build).
    struct Tables {
        QHash<QString, QString> keywordOfForm;      // comparable form -> keyword
        QHash<QString, QStringList> codesOfKeyword; // keyword -> codes, in order
        QHash<QString, QStringList> keywordsOfCode; // code -> keywords of its name
        QHash<QString, QStringList> entriesOfCode;  // code -> entries, in order
        // code -> the keywords that link every entry of the element: the
        // words of its own name, not those of one entry ("bicéphale")
        QHash<QString, QStringList> elementKeywordsOfCode;
    };

private:
    const Paths& paths_;
    std::shared_ptr<const Tables> tables_;
};

} // namespace qiro::blazon
