/*
 * Reads the tab-separated tables of a directory into Tables, then works on arms given as indices
 * into those tables. Blazoner builds the blazon of a Simple or of quartered Arms, keepsTheRule
 * checks the metal/colour contrast of a Simple, describe() turns the same indices into blazon
 * values, and synonymGroups gathers the word forms into '$'-ended groups. Blazoner keeps only a
 * reference to its Tables, so the Tables must outlive it. An unreadable file, a bad line or point,
 * or a number the tables lack ends the process through die().
 */
#pragma once
// The structured arms of the register package and their French blazon: the
// tables of data/registers, the grammar (elisions, au / à la / à l', number
// words, agreement of "accompagné", "chargé" and the arrangements,
// quarterings), the rule of tincture, and the synonym groups of every word
// form the tables can write. Header-only: the generator, its tests and the
// blazon tests share it. describe() gives the arms as the structured
// description the blazon parser reads back from their blazon.

#include "blazon/ArmsDescription.h"
#include "registers/RegisterWords.h"

#include "Bitmap.h"
#include "TextFile.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace qiro::registers {

// Prints the fault with the tool's prefix and exits with status 1; [[noreturn]] lets number() end
// without a return after calling it.
[[noreturn]] inline void die(const QString& text)
{
    std::fprintf(stderr, "qiro-registers: %s\n", qPrintable(text));
    std::exit(1);
}

// The rows of a table: tab-separated fields, "#" lines and blank lines left out.
inline QList<QStringList> rows(const QString& path, int fields)
{
    const auto lines = TextFile::readLines(path);
    if (!lines) die(path + QStringLiteral(": cannot be read"));
    QList<QStringList> out;
    for (const QString& l : *lines) {
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = l.split(QLatin1Char('\t'));
        if (f.size() != fields) die(path + QStringLiteral(": bad line: ") + l);
        out << f;
    }
    return out;
}

// Anything but exactly one comma ends the run, while a part that is not a number reads as 0, so
// "2,x" gives (2, 0).
inline QPointF point(const QString& text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    if (xy.size() != 2) die(QStringLiteral("bad point: ") + text);
    return {xy[0].toDouble(), xy[1].toDouble()};
}

inline QList<QPointF> points(const QString& text)
{
    QList<QPointF> out;
    if (text == QLatin1String("-")) return out;
    for (const QString& p : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << point(p);
    return out;
}

// Decomposes to NFD and drops the non-spacing marks, so "étoilé" becomes "etoile".
inline QString withoutAccents(const QString& word)
{
    QString out;
    for (QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

// Judges the first letter with its accent stripped and counts h as a vowel, so "écu" and "hermine"
// both elide; an empty word does not.
inline bool opensWithVowel(const QString& word)
{
    const QString first = withoutAccents(word.left(1)).toLower();
    if (first.isEmpty()) return false;
    const QChar c = first[0];
    return QStringLiteral("aeiouyh").contains(c);
}

inline QString upperFirst(const QString& s)
{
    return s.left(1).toUpper() + s.mid(1);
}

// ---- Tables ----

struct Tincture {
    // metal and elide are true only for the literal "metal" and "elide" in columns two and four;
    // anything else means colour and no elision.
    QString word;
    bool metal = false;
    QString label;
    bool elide = false;
    int set = -1; // index in the tincture set
};
struct Piece { // a partition, an ordinary or a charge: a picture of the catalogue
    QString code;
    int entry = 0;
    QString word, plural;
    bool feminine = false;
    QList<QPointF> zones; // partitions: one point per zone
    QList<int> zoneTincture;
    QList<QPointF> two, three; // ordinaries: places of the accompanying charges
    QImage picture;            // at the working size
    OpacityMap opacity;
};
struct Number {
    // words and arrangement hold the masculine form at 0 and the feminine form at 1, indexed by
    // Piece::feminine; readTables checks that places holds exactly n points.
    int n = 0;
    QString words[2];
    QList<QPointF> places;
    double size = 0;
    QString arrangement[2];
};

struct Tables {
    QList<Tincture> tinctures;
    QList<Piece> partitions, ordinaries, charges;
    QList<Number> numbers;
    QStringList first, middle, last, particles;
    QString accompanied[2], charged[2], quartered, second;
};

// Each table has a fixed field count. An "m|f" value is cut at its first bar, so a value with no
// bar gives an empty feminine form. Syllable and phrase rows of an unknown kind are ignored, and a
// repeated kind keeps its last row.
inline Tables readTables(const QString& dir)
{
    Tables t;
    for (const QStringList& r : rows(dir + "/tinctures.txt", 4))
        t.tinctures << Tincture{r[0], r[1] == QLatin1String("metal"), r[2],
                                r[3] == QLatin1String("elide")};
    for (const QStringList& r : rows(dir + "/partitions.txt", 4)) {
        Piece p;
        p.code = r[0];
        p.entry = r[1].toInt();
        p.word = r[2];
        for (const QString& z : r[3].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            p.zones << point(z.section(QLatin1Char(':'), 0, 0));
            p.zoneTincture << z.section(QLatin1Char(':'), 1).toInt();
        }
        t.partitions << p;
    }
    for (const QStringList& r : rows(dir + "/ordinaries.txt", 6)) {
        Piece p;
        p.code = r[0];
        p.entry = r[1].toInt();
        p.word = r[2];
        p.feminine = r[3] == QLatin1String("f");
        p.two = points(r[4]);
        p.three = points(r[5]);
        t.ordinaries << p;
    }
    for (const QStringList& r : rows(dir + "/charges.txt", 4)) {
        Piece p;
        p.code = r[0];
        p.word = r[1];
        p.feminine = r[2] == QLatin1String("f");
        p.plural = r[3];
        t.charges << p;
    }
    for (const QStringList& r : rows(dir + "/numbers.txt", 5)) {
        Number n;
        n.n = r[0].toInt();
        n.words[0] = r[1].section('|', 0, 0);
        n.words[1] = r[1].section('|', 1, 1);
        n.places = points(r[2]);
        n.size = r[3].toDouble();
        if (r[4] != QLatin1String("-")) {
            n.arrangement[0] = r[4].section('|', 0, 0);
            n.arrangement[1] = r[4].section('|', 1, 1);
        }
        if (n.places.size() != n.n)
            die(QStringLiteral("numbers.txt: %1 places for %2").arg(n.places.size()).arg(n.n));
        t.numbers << n;
    }
    for (const QStringList& r : rows(dir + "/syllables.txt", 2)) {
        // Particles split on '|', so a particle may hold spaces; the other syllable lists split on
        // spaces.
        const QStringList words =
            r[1].split(QLatin1Char(r[0] == "particle" ? '|' : ' '), Qt::SkipEmptyParts);
        if (r[0] == "first")
            t.first = words;
        else if (r[0] == "middle")
            t.middle = words;
        else if (r[0] == "last")
            t.last = words;
        else if (r[0] == "particle")
            t.particles = words;
    }
    for (const QStringList& r : rows(dir + "/phrases.txt", 2)) {
        if (r[0] == "accompanied") {
            t.accompanied[0] = r[1].section('|', 0, 0);
            t.accompanied[1] = r[1].section('|', 1, 1);
        } else if (r[0] == "charged") {
            t.charged[0] = r[1].section('|', 0, 0);
            t.charged[1] = r[1].section('|', 1, 1);
        } else if (r[0] == "quartered") {
            t.quartered = r[1];
        } else if (r[0] == "second") {
            t.second = r[1];
        }
    }
    return t;
}

// ---- Arms and their blazon ----

enum class Role { None, OnField, Accompanying, OnOrdinary };

struct Simple {
    // -1 and Role::None mark what the arms lack. When partition is set, only partition, t1 and t2
    // are used; otherwise field is used, with the ordinary and charge fields as role needs them.
    int field = -1; // plain field: its tincture
    int partition = -1, t1 = -1, t2 = -1;
    int ordinary = -1, ordinaryTincture = -1;
    Role role = Role::None;
    int charge = -1, count = 0, chargeTincture = -1;
};
struct Arms {
    bool quartered = false;
    Simple a, b; // b: quarters 2 and 3 when quartered
};

class Blazoner {
public:
    // Keeps a reference to t, so t must outlive the Blazoner.
    explicit Blazoner(const Tables& t) : t_(t) {}

    QString of(const Tincture& t) const
    {
        return t.elide ? QStringLiteral("d'") + t.word : QStringLiteral("de ") + t.word;
    }
    QString tinctureOf(int i) const { return of(t_.tinctures[i]); }

    // "au lion", "à l'aigle", "à la fasce", "à trois étoiles".
    QString toCharges(const Piece& p, int count) const
    {
        if (count > 1)
            return QStringLiteral("à ") + number(count).words[p.feminine] + ' ' + p.plural;
        if (opensWithVowel(p.word)) return QStringLiteral("à l'") + p.word;
        return (p.feminine ? QStringLiteral("à la ") : QStringLiteral("au ")) + p.word;
    }
    // "d'un lion", "d'une étoile", "de trois étoiles".
    QString ofCharges(const Piece& p, int count) const
    {
        if (count > 1)
            return QStringLiteral("de ") + number(count).words[p.feminine] + ' ' + p.plural;
        // The singular also goes through number(1), so numbers.txt needs a row for 1 or the run
        // ends.
        return QStringLiteral("d'") + number(1).words[p.feminine] + ' ' + p.word;
    }
    const Number& number(int n) const
    {
        for (const Number& x : t_.numbers)
            if (x.n == n) return x;
        die(QStringLiteral("no number %1").arg(n));
    }

    // A partition returns at once, its word as the table writes it, followed by both tinctures.
    // Otherwise the capitalised field tincture comes first, then any ordinary and its tincture,
    // then the charges with a phrase in the ordinary's gender. Accompanying and OnOrdinary add
    // nothing without an ordinary, and OnField adds nothing with one. On the field, the count's
    // arrangement in the charge's gender follows after a comma.
    QString simple(const Simple& s) const
    {
        QString out;
        if (s.partition >= 0) {
            return t_.partitions[s.partition].word + ' ' + tinctureOf(s.t1) +
                   QStringLiteral(" et ") + tinctureOf(s.t2);
        }
        out = upperFirst(tinctureOf(s.field));
        if (s.ordinary >= 0) {
            const Piece& o = t_.ordinaries[s.ordinary];
            out += ' ' + toCharges(o, 1) + ' ' + tinctureOf(s.ordinaryTincture);
            if (s.role == Role::Accompanying) {
                const Piece& c = t_.charges[s.charge];
                out += QStringLiteral(", ") + t_.accompanied[o.feminine] + ' ' +
                       ofCharges(c, s.count) + ' ' + tinctureOf(s.chargeTincture);
            } else if (s.role == Role::OnOrdinary) {
                const Piece& c = t_.charges[s.charge];
                out += ' ' + t_.charged[o.feminine] + ' ' + ofCharges(c, s.count) + ' ' +
                       tinctureOf(s.chargeTincture);
            }
        } else if (s.role == Role::OnField) {
            const Piece& c = t_.charges[s.charge];
            out += ' ' + toCharges(c, s.count) + ' ' + tinctureOf(s.chargeTincture);
            const QString arrangement = number(s.count).arrangement[c.feminine];
            if (!arrangement.isEmpty()) out += QStringLiteral(", ") + arrangement;
        }
        return out;
    }

    QString blazon(const Arms& a) const
    {
        if (!a.quartered) return simple(a.a);
        // Each part's first letter is lowered after the quartered phrase, undoing the capital that
        // simple() gives the field tincture.
        const auto lower = [](QString s) { return s.left(1).toLower() + s.mid(1); };
        return t_.quartered + QStringLiteral(" : aux 1 et 4 ") + lower(simple(a.a)) +
               QStringLiteral(" ; aux 2 et 3 ") + lower(simple(a.b));
    }

private:
    const Tables& t_;
};

// The rule of tincture: what lies on a field or an ordinary is of the other
// kind; the two tinctures of a partition are of different kinds.
inline bool keepsTheRule(const Tables& t, const Simple& s)
{
    // Charges on the ordinary are compared only with the ordinary, never with the field; with
    // Role::None and no ordinary the rule always holds.
    const auto metal = [&](int i) { return t.tinctures[i].metal; };
    if (s.partition >= 0) return metal(s.t1) != metal(s.t2);
    if (s.ordinary >= 0 && metal(s.ordinaryTincture) == metal(s.field)) return false;
    if (s.role == Role::OnField || s.role == Role::Accompanying)
        return metal(s.chargeTincture) != metal(s.field);
    if (s.role == Role::OnOrdinary) return metal(s.chargeTincture) != metal(s.ordinaryTincture);
    return true;
}

// ---- The structured description ----

inline blazon::Shield describe(const Tables& t, const Simple& s)
{
    // Tincture words go in unchanged; partition and charge names are lowered, ordinary names are
    // not.
    blazon::Shield out;
    const auto tincture = [&](int i) { return t.tinctures[i].word; };
    if (s.partition >= 0) {
        out.field.partition = t.partitions[s.partition].word.toLower();
        out.field.tinctures = {tincture(s.t1), tincture(s.t2)};
        return out;
    }
    out.field.tinctures = {tincture(s.field)};
    if (s.ordinary >= 0) {
        blazon::Ordinary o;
        o.name = t.ordinaries[s.ordinary].word;
        o.tincture = tincture(s.ordinaryTincture);
        out.ordinaries << o;
    }
    if (s.role != Role::None) {
        const Piece& c = t.charges[s.charge];
        blazon::ChargeGroup g;
        g.count = s.count;
        g.name = c.word.toLower();
        g.tincture = tincture(s.chargeTincture);
        if (s.role == Role::OnOrdinary) g.on = t.ordinaries[s.ordinary].word;
        g.accompanying = s.role == Role::Accompanying;
        if (s.role == Role::OnField) {
            // The arrangement said after the charges ("rangés en fasce").
            const QString said = [&] {
                for (const Number& n : t.numbers)
                    if (n.n == s.count) return n.arrangement[0];
                return QString();
            }();
            const qsizetype en = said.indexOf(QStringLiteral("en "));
            if (en >= 0) g.arrangement = said.mid(en);
        }
        out.charges << g;
    }
    return out;
}

inline blazon::ArmsDescription describe(const Tables& t, const Arms& a)
{
    blazon::ArmsDescription out;
    // The quarters are a, b, b, a in the order 1 to 4, matching "aux 1 et 4" and "aux 2 et 3" in
    // the blazon.
    if (a.quartered)
        out.quarters = {describe(t, a.a), describe(t, a.b), describe(t, a.b), describe(t, a.a)};
    else
        out.quarters = {describe(t, a.a)};
    return out;
}

// ---- Synonyms ----

// Every word form the tables can put in a blazon, grouped by lemma; each
// form also without its accents.
inline QStringList synonymGroups(const Tables& t)
{
    QList<QStringList> groups;
    const auto add = [&](QStringList forms) {
        QStringList all;
        for (const QString& f : forms) {
            const QString l = f.toLower();
            if (!all.contains(l)) all << l;
            const QString plain = withoutAccents(l);
            if (!all.contains(plain)) all << plain;
        }
        groups << all;
    };
    for (const Tincture& tin : t.tinctures)
        add({tin.word});
    // Charges and ordinaries: the word and its plural; several-word names
    // give each of their words (the others are joined to groups below).
    QHash<QString, QStringList> lemmas;
    // Pairs the i-th singular word with the i-th plural word under the singular as key, so a word
    // shared by two pieces gathers the plurals of both.
    const auto lemma = [&](const QString& singular, const QString& plural) {
        const QStringList s = RegisterWords::split(singular.toLower());
        const QStringList p = RegisterWords::split(plural.toLower());
        for (qsizetype i = 0; i < s.size(); ++i) {
            QStringList& forms = lemmas[s[i]];
            if (forms.isEmpty()) forms << s[i];
            if (i < p.size() && !forms.contains(p[i])) forms << p[i];
        }
    };
    for (const Piece& o : t.ordinaries)
        lemma(o.word, o.word.endsWith('x') ? o.word : o.word + 's');
    for (const Piece& c : t.charges)
        lemma(c.word, c.plural);
    for (const Piece& p : t.partitions)
        lemma(p.word, p.word + 's');
    lemma(t.quartered, t.quartered + 's');
    QStringList keys = lemmas.keys();
    // QHash iteration order is unspecified, so the keys are sorted to keep the output the same.
    std::sort(keys.begin(), keys.end());
    for (const QString& k : keys)
        add(lemmas[k]);
    for (const QString* pair : {t.accompanied, t.charged})
        add({pair[0], pair[1], pair[0] + 's', pair[1] + 's'});
    for (const Number& n : t.numbers) {
        add({n.words[0], n.words[1]});
        if (!n.arrangement[0].isEmpty()) {
            const QStringList m = RegisterWords::split(n.arrangement[0]);
            const QStringList f = RegisterWords::split(n.arrangement[1]);
            for (qsizetype i = 0; i < m.size(); ++i)
                add({m[i], f.value(i), m[i].endsWith('s') ? m[i].chopped(1) : m[i]});
        }
    }
    QStringList out;
    QSet<QString> seen;
    for (const QStringList& g : groups) {
        QStringList fresh;
        for (const QString& w : g)
            if (!seen.contains(w)) fresh << w;
        if (fresh.isEmpty()) continue;
        for (const QString& w : fresh)
            seen.insert(w);
        out << fresh.join('$') + '$';
    }
    return out;
}

} // namespace qiro::registers
