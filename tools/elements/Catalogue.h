#pragma once
// The element catalogue as the generator sees it: every element with its
// message number, code, names and entries, from the readable sources (the
// geometric elements) and from the figurative artwork's own list.

#include "GeometricArt.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qiro::elements {

struct EntryRecipe {
    QString name;     // the hint shown for the entry
    QString argument; // geometric drawings: their argument
    Line line = Line::Straight;
    QStringList keywords; // French words a blazon names this entry by, beyond its element's name
};

struct Element {
    int message = 0;
    QString code;
    QString french;
    QString english;
    // The names in Italian, German, Spanish, Dutch, Portuguese and Brazilian
    // Portuguese, in that order; empty when only French and English are known.
    QStringList others;
    // Its names repeat the French or English one in some language because the
    // word is genuinely the same there ("#same" above its line of names).
    bool sameWords = false;
    bool figurative = false;
    QString drawing; // geometric drawings: the name in geometric.txt
    QList<EntryRecipe> entries;
    QSize naturalSize; // figurative ornaments
};

// The message slots of each family: [first, last] ranges.
struct Slots {
    char family;
    int first;
    int last;
    bool figurative;
};
const QList<Slots>& slotPlan();

// The nine-character prefix of entry `index` (0-based) of an archive
// tagged `tag` (five characters): tag, three digits from 001, "_".
QString entryPrefix(const QString& tag, int index);

// Problems of an entry name (empty when it is a good one).
QString entryNameProblem(const QString& name);
// Problems of a display name of the family (charges need "Category - Sub-category").
QString nameProblem(QChar family, const QString& name);

// Reads the geometric elements: their messages (language source lines
// "N<TAB>codeName¤codeName…") and their drawings (geometric.txt). Every
// problem found is appended to problems.
QList<Element> readGeometric(const QString& messagesFile, const QString& drawingsFile,
                             const QList<ShieldShape>& shields, QStringList& problems);
// Places the figurative elements in their slots after the geometric ones.
QList<Element> placeFigurative(QStringList& problems, QStringList& warnings);
// Gives the figurative elements of `all` their names in the six other
// languages from namesFile, lines "English name<TAB>Italian¤German¤Spanish¤
// Dutch¤Portuguese¤Brazilian Portuguese" matched by the English name. A bad
// line or a name that no figurative element has is a problem; an element left
// without names is a warning (its message then holds French and English). A
// "#same" line right above a line of names sets the element's sameWords.
void nameFigurative(const QString& namesFile, QList<Element>& all, QStringList& problems,
                    QStringList& warnings);
// The names of the entries in the seven languages after French (English,
// Italian, German, Spanish, Dutch, Portuguese and Brazilian Portuguese, in
// that order), read from entry-names.txt: lines "Key<TAB>English¤Italian¤
// German¤Spanish¤Dutch¤Portuguese¤Brazilian Portuguese". A key is
//   French name        the name of every entry of that hint;
//   tag:French name    the name of that hint in the archive tagged `tag`
//                      only (a code, "ecus_" or "posit"), where one French
//                      word names two things or a gender must differ;
//   ~French words      a qualifier: an entry "name words" or "name, words"
//                      that has no line of its own is named "name, words"
//                      in each language from the names of both parts.
// A line without seven good names or giving a key twice is a problem.
using EntryNameTable = QHash<QString, QStringList>;
EntryNameTable readEntryNames(const QString& file, QStringList& problems);

// One hint the catalogue shows: the tag of its archive (the first five
// characters of its entries' names) and the hint.
struct EntryHint {
    QString tag;
    QString hint;
    bool operator==(const EntryHint&) const = default;
};
// The hints of the entries of `all`, then `more` (the shield shapes and the
// positions), each (tag, hint) once, in that order.
QList<EntryHint> entryHints(const QList<Element>& all, const QList<EntryHint>& more);
// The name of a hint in the seven languages after French, from its line,
// from its tag's line or composed of a name and qualifiers; empty when it
// has none. `used` receives the keys that named it.
QStringList entryName(const EntryHint& h, const EntryNameTable& names, QStringList* used = nullptr);
// Names every hint in each language: a hint without a name is a problem,
// and so is a line that names no entry (a stale name). Returns the shipped
// table, one line a hint, "French¤English¤Italian¤German¤Spanish¤Dutch¤
// Portuguese¤Brazilian Portuguese" (the field order of the language table),
// the French field written "tag:hint" where the tag's own line named it;
// each hint once, in the order given.
QStringList nameEntries(const QList<EntryHint>& hints, const EntryNameTable& names,
                        QStringList& problems);
// Checks codes and messages of the whole catalogue.
void checkCatalogue(const QList<Element>& all, QStringList& problems, QStringList& warnings);

} // namespace qiro::elements
