#pragma once
// The words of blazons: tinctures, furs, partitions, ordinaries, charges,
// lines, attitudes, details, arrangements, numbers and joining words, each
// with the French form the description keeps, its other forms (French
// agreement and variants, English) and the catalogue element that draws it.
// The built-in table is data/blazon/lexicon.txt, compiled into the program.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qiro::blazon {

enum class WordKind {
    Tincture,
    Partition,
    Ordinary,
    Charge,
    Line,
    Attitude,
    Detail,
    Arrangement,
    Number,
    Connector
};

struct LexiconEntry {
    WordKind kind = WordKind::Connector;
    QString french; // the form the description keeps
    bool feminine = false;
    QString element; // catalogue code, empty when none
    // The element only stands in for the charge ("~" before its code):
    // drawn, but told as not drawn as such until the catalogue names one.
    bool standIn = false;
};

// One word of a text: its comparison key (lower case, "œ" as "oe") and the
// key without accents; the text as typed.
struct BlazonToken {
    QString text;
    QString key;
    QString plain;
    bool separator() const;
};

class BlazonLexicon {
public:
    // The table compiled into the program.
    static const BlazonLexicon& builtIn();
    // A table from its text (the layout of lexicon.txt); nullopt with the
    // first bad line in error.
    static std::optional<BlazonLexicon> fromText(const QString& text, QString* error = nullptr);

    // The words of a text: elisions cut after their apostrophe ("d'" "or"),
    // hyphens as spaces, ",", ";", ":" and "." as tokens of their own.
    static QList<BlazonToken> tokens(const QString& text);
    static QString withoutAccents(const QString& text);

    struct Match {
        int length = 0;                     // tokens taken
        QList<const LexiconEntry*> entries; // the exact spelling's first
    };
    // The longest phrase of the table starting at token `at`: first with the
    // accents as typed, then without accents, then (single words) without
    // their agreement ("chargées", "rampants", "lions"). Length 0 when none.
    Match match(const QList<BlazonToken>& tokens, qsizetype at) const;

    // The entry of a kind with that French form, or nullptr.
    const LexiconEntry* find(WordKind kind, const QString& french) const;
    const QList<LexiconEntry>& entries() const { return entries_; }

    // The words of a description's attitude or line field, the table's
    // attitude, line and detail phrases kept whole ("en bande" is one).
    QStringList variantWords(const QString& field) const;

private:
    void index();
    QList<const LexiconEntry*> lookup(const QString& key, bool plain) const;

    QList<LexiconEntry> entries_;
    QList<QStringList> forms_; // per entry, its forms (French form first)
    QHash<QString, QList<int>> exact_, plain_;
    int longest_ = 1;
};

} // namespace qiro::blazon
