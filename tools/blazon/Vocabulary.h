#pragma once
// The blazon keywords of the element catalogue: which keywords the French
// name of an element gives, the word forms of each keyword, and the two
// keyword files built from them.
//
// A name gives a keyword for every word of two characters or more that is
// not a stop word of the index (text in parentheses is a remark, not a
// word); a charge gives those of its sub-category, and those of its
// category when the category is one word ("Croix", "Astres"). The keyword
// is the word lowered, in the singular and the masculine, so that "Fasces"
// and "Fasce", "alésée" and "alésé" meet under one keyword.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qiro::blazon {

// The parts of an element the vocabulary needs.
struct CatalogueItem {
    QString code;
    QString french;      // the display name
    QStringList entries; // the full entry names of its archives, in order
    // Parallel to entries (or shorter): the words that name one entry beyond
    // the element's name; each links that entry alone.
    QList<QStringList> entryKeywords = {};
};

struct Tincture {
    QString keyword;
    QStringList extraForms;
};

QString unaccented(const QString& word);
QString singular(const QString& word);
QString masculine(const QString& word);
QString plural(const QString& word);
// The keywords of an element's name, each once, in name order.
QStringList keywordsOf(QChar family, const QString& name);
// The forms of a keyword: itself, its plural, the feminine forms of a word
// ending in "é", and all of them without accents; each once.
QStringList formsOf(const QString& keyword);

struct Files {
    QStringList pairs; // "keyword¤form", unscrambled
    QStringList links; // "keyword¤references", unscrambled
    QStringList notes; // forms written by two keywords (the first keeps them)
};
// Both files: keywords sorted without regard to case; a form belongs to
// the first keyword that claims it; word links list every entry of every
// element whose name gives the keyword, then the entries named by the
// keyword themselves, in catalogue order.
Files build(const QList<CatalogueItem>& catalogue, const QList<Tincture>& tinctures);

// Reads the tinctures source ("keyword<TAB>forms"); false with error on a
// bad line.
bool readTinctures(const QString& file, QList<Tincture>& out, QString* error);

} // namespace qiro::blazon
