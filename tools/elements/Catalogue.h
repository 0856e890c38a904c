#pragma once
// The element catalogue as the generator sees it: every element with its
// message number, code, names and entries, from the readable sources (the
// geometric elements) and from the figurative artwork's own list.

#include "GeometricArt.h"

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
// Checks codes and messages of the whole catalogue.
void checkCatalogue(const QList<Element>& all, QStringList& problems, QStringList& warnings);

} // namespace qiro::elements
