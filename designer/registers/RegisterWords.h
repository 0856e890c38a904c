#pragma once
// The word rules of the registers: how a blazon is cut into words, which
// words are indexed, and which table of first letters a word belongs to.
//
// Extraction (building the index), encoding (an entry's code string) and
// search (the criteria) cut texts at one and the same set of separators, and
// lower-case with the same full case mapping (accented letters included), so
// that every indexed word of an entry finds that entry. Accented and plain
// spellings stay distinct words: they meet only through a synonym group.

#include <QChar>
#include <QString>
#include <QStringList>

namespace qiro {

class RegisterWords {
public:
    // The word separators: space ( ) ; : , . ° ! ? + * [ ] / { } = # " and the
    // apostrophe, with "$" (the field mark of the entry lines) and the tab,
    // carriage return and line feed.
    static bool isSeparator(QChar c);
    // The words of text in order, repeats kept, empty pieces dropped; no case
    // change.
    static QStringList split(const QString& text);
    // The one lower-casing of the registers.
    static QString lowered(const QString& text) { return text.toLower(); }

    // Whether an already lower-cased word is indexed: two characters or more,
    // not a stop word, not opened by a digit, a mark or one of the excluded
    // letters, not a Roman numeral or list mark, and no digit, mark or
    // upper-case letter in second place.
    static bool indexable(const QString& word);
    // The indexed words of a blazon, lower-cased, sorted and without repeats.
    static QStringList extract(const QString& blazon);
    // The words of a text that are looked up (encoding and search):
    // lower-cased, two characters or more, in text order.
    static QStringList lookupWords(const QString& text);

    // The table of first letters a word goes to: 1 for a and b, 2 for c and d,
    // 3 for e to h, 4 for i to m, 5 for n to r, 6 for everything else.
    static int letterClass(const QString& word);

    // The Windows-1252 code of c, or -1 when that code page cannot hold it.
    static int cp1252(QChar c);
};

} // namespace qiro
