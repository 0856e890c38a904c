#pragma once
// Reading a blazon, French or English, into the structured description of
// the arms. The parser never guesses silently: a word it does not know, and
// a known word it finds no place for (a tincture with nothing to colour,
// "chargé" with nothing before it), is reported in the order of the text.

#include "blazon/ArmsDescription.h"
#include "blazon/BlazonLexicon.h"

#include <QStringList>

namespace qiro::blazon {

struct BlazonReading {
    ArmsDescription arms;
    QStringList unknown; // the words not placed, as typed
    int words = 0;       // the words of the text, punctuation left out
    bool complete() const { return unknown.isEmpty(); }
};

class BlazonParser {
public:
    explicit BlazonParser(const BlazonLexicon& lexicon = BlazonLexicon::builtIn());

    BlazonReading read(const QString& text) const;

    // What the reading understood, one line per element: "field NAME
    // TINCTURE...", "ordinary NAME TINCTURE", "charge COUNT NAME TINCTURE"
    // (with "on ORDINARY" when it lies on one); quartered arms give "field
    // écartelé" then, for each quarter, "quarter N" and its own lines.
    static QStringList describe(const ArmsDescription& arms);

private:
    class Reader;
    const BlazonLexicon& lexicon_;
};

} // namespace qiro::blazon
