#pragma once
// Reading a blazon, French or English, into the structured description of
// the arms. The parser never guesses silently: a word it does not know, and
// a known word it finds no place for (a tincture with nothing to colour,
// "chargé" with nothing before it), is reported in the order of the text.

#include "blazon/ArmsDescription.h"
#include "blazon/BlazonLexicon.h"
#include "blazon/BlazonLimits.h"

#include <QStringList>

namespace qiro::blazon {

struct BlazonReading {
    ArmsDescription arms;
    QStringList unknown; // the words not placed, as typed
    int words = 0;       // the words of the text, punctuation left out
    // Set when the text passed a limit: the description is then empty and
    // nothing may be drawn from it.
    BlazonLimits::Refusal refusal = BlazonLimits::Refusal::None;
    bool refused() const { return refusal != BlazonLimits::Refusal::None; }
    bool complete() const { return unknown.isEmpty(); }
};

class BlazonParser {
public:
    explicit BlazonParser(const BlazonLexicon& lexicon = BlazonLexicon::builtIn());

    BlazonReading read(const QString& text) const;

    // What the reading understood, one line per element: "field NAME
    // TINCTURE...", "ordinary NAME TINCTURE", "charge COUNT NAME TINCTURE"
    // (with "on ORDINARY" when it lies on one). NAME is French, singular and
    // lower case, with the line, attitudes and variants said ("bordure
    // engrêlée", "lion passant", "parti emmanché"); a roundel takes its name
    // from its tincture (besant, tourteau). Quartered arms give "field
    // écartelé" then, for each quarter, "quarter N" and its own lines;
    // other parted fields "part N" (nested parts "part 1.2"); the pieces
    // over all the parts end with "brochant", and an escutcheon over all
    // gives "overall" then its own lines.
    static QStringList describe(const ArmsDescription& arms);

    // The name a group of charges goes by: a roundel of a colour is a
    // tourteau, of a metal a besant.
    static QString chargeName(const ChargeGroup& group);

private:
    class Reader;
    class Splitter;
    const BlazonLexicon& lexicon_;
};

} // namespace qiro::blazon
