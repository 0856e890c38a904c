/*
 * Reads a tab-separated word table into entries and their forms, then indexes every form under the
 * joined keys of its tokens in two hash tables, one with accents kept and one without. The same
 * tokeniser serves typed text: it lowercases, spells out ligatures, unifies apostrophes, cuts
 * elided words after their apostrophe and makes each of four punctuation marks a token of its own.
 * match then looks for the longest indexed phrase at a token, falling back to accentless keys and
 * to keys stripped of their agreement. The built-in table is parsed on the first call to builtIn,
 * and a bad line ends the program.
 */
#include "blazon/BlazonLexicon.h"

#include <QFile>

// Resources must be initialised from outside any namespace.
static void initLexiconResource()
{
    Q_INIT_RESOURCE(blazon_lexicon);
}

namespace qiro::blazon {

namespace {

// Maps the first field of a table line to its WordKind; an unknown name gives nullopt, which
// fromText treats as a bad line.
std::optional<WordKind> kindOf(const QString& word)
{
    static const QHash<QString, WordKind> kinds = {
        {QStringLiteral("tincture"), WordKind::Tincture},
        {QStringLiteral("partition"), WordKind::Partition},
        {QStringLiteral("ordinary"), WordKind::Ordinary},
        {QStringLiteral("charge"), WordKind::Charge},
        {QStringLiteral("line"), WordKind::Line},
        {QStringLiteral("attitude"), WordKind::Attitude},
        {QStringLiteral("detail"), WordKind::Detail},
        {QStringLiteral("arrangement"), WordKind::Arrangement},
        {QStringLiteral("number"), WordKind::Number},
        {QStringLiteral("connector"), WordKind::Connector},
    };
    const auto it = kinds.constFind(word);
    if (it == kinds.constEnd()) return std::nullopt;
    return *it;
}

bool isApostrophe(QChar c)
{
    // Every form accepted here is stored as a plain "'" by tokens and keyOf, so keys compare equal
    // however the apostrophe was typed.
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QChar(0x02BC);
}

// Words that elide before a vowel: the apostrophe ends them.
bool elides(const QString& lowerWord)
{
    static const QStringList words = {QStringLiteral("d"), QStringLiteral("l"),
                                      QStringLiteral("qu"), QStringLiteral("s"),
                                      QStringLiteral("j")};
    // Called with the lowercased word minus its apostrophe, so "Qu'" splits off while "lion'" does
    // not.
    return words.contains(lowerWord);
}

QString keyOf(const QString& text)
{
    // Accents are kept here; the plain key is this key passed through withoutAccents. Example:
    // "Cœur" gives "coeur", and its plain key is also "coeur".
    QString k = text.toLower();
    k.replace(QChar(0x0153), QStringLiteral("oe"));
    k.replace(QChar(0x00E6), QStringLiteral("ae"));
    k.replace(QChar(0x2019), QLatin1Char('\''));
    k.replace(QChar(0x02BC), QLatin1Char('\''));
    return k;
}

// Both index and match build keys this way, so a table phrase and a typed phrase compare equal
// whatever spaces, hyphens or brackets stood between their words. The caller keeps from + n within
// t.
QString joinKeys(const QList<BlazonToken>& t, qsizetype from, qsizetype n, bool plain)
{
    QString out;
    for (qsizetype i = from; i < from + n; ++i) {
        if (i > from) out += QLatin1Char(' ');
        out += plain ? t[i].plain : t[i].key;
    }
    return out;
}

// The word without its French or English agreement, most likely first
// ("chargées": "chargée", "chargé").
QStringList bareForms(const QString& word)
{
    QStringList out;
    QString w = word;
    // Only words over three characters lose a final "s" or "x", so "lis" stays whole. Example:
    // "chargées" gives "chargée", then "chargé" because it ends in "ée"; "lions" gives only
    // "lion". The list may be empty.
    if (w.size() > 3 && (w.endsWith(QLatin1Char('s')) || w.endsWith(QLatin1Char('x')))) {
        w.chop(1);
        out << w;
    }
    // Runs on the word already stripped of its plural, so "engrêlées" yields "engrêlée" and then
    // "engrêlé".
    if (w.size() > 3 && (w.endsWith(QLatin1String("ee")) || w.endsWith(QStringLiteral("ée")))) {
        out << w.chopped(1);
    } else if (w.size() > 4 && w.endsWith(QLatin1Char('e'))) {
        out << w.chopped(1);
    }
    return out;
}

} // namespace

bool BlazonToken::separator() const
{
    // Exactly the four marks that tokens emits as tokens of their own; every other token is a
    // word.
    return key == QLatin1String(",") || key == QLatin1String(";") || key == QLatin1String(":") ||
           key == QLatin1String(".");
}

QString BlazonLexicon::withoutAccents(const QString& text)
{
    QString out;
    // Decomposition splits an accented letter into its base letter and non-spacing marks, which
    // are then dropped: "écartelé" becomes "ecartele". Letters that do not decompose stay, which
    // is why keyOf spells out the ligatures first.
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

QList<BlazonToken> BlazonLexicon::tokens(const QString& text)
{
    QList<BlazonToken> out;
    QString word;
    // Empty words make no token, so runs of spaces or punctuation add nothing; the final call
    // after the loop keeps the last word.
    const auto flush = [&] {
        if (word.isEmpty()) return;
        BlazonToken t;
        t.text = word;
        t.key = keyOf(word);
        t.plain = withoutAccents(t.key);
        out << t;
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (isApostrophe(c)) {
            // The text field gets the plain "'" too, not the character typed. When the word before
            // it elides, it is closed at once; otherwise the following letters continue the same
            // word.
            word += QLatin1Char('\'');
            // "d'or": the elided word is a token of its own; "lion's" stays whole.
            if (elides(word.chopped(1).toLower())) flush();
        } else if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':') ||
                   c == QLatin1Char('.')) {
            flush();
            // A punctuation mark becomes a one-character word and is closed at once, giving a
            // token whose key is the mark itself.
            word = c;
            flush();
        } else {
            flush(); // spaces, hyphens, brackets and anything else part words
        }
    }
    flush();
    return out;
}

std::optional<BlazonLexicon> BlazonLexicon::fromText(const QString& text, QString* error)
{
    BlazonLexicon lexicon;
    // Each line holds five tab-separated fields: kind, French form, "f" for feminine, other forms
    // joined by "|" or "-", and the element code or "-". Blank lines and lines starting with "#"
    // are skipped, and "\r" line ends are accepted.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // A line with any field count other than five, an unknown kind or an empty French form
        // stops the parse: that line goes to error and no table is returned, however many lines
        // were good.
        const auto kind = f.size() == 5 ? kindOf(f[0]) : std::nullopt;
        if (!kind || f[1].isEmpty()) {
            if (error) *error = line;
            return std::nullopt;
        }
        LexiconEntry e;
        e.kind = *kind;
        e.french = f[1];
        e.feminine = f[2] == QLatin1String("f");
        if (f[4] != QLatin1String("-")) e.element = f[4];
        // A leading "~" on the element code is moved into the standIn flag, leaving element with
        // the bare code.
        if (e.element.startsWith(QLatin1Char('~'))) {
            e.standIn = true;
            e.element.remove(0, 1);
        }
        // The French form is always first among the forms, so it is indexed like the others; empty
        // pieces between "|" are skipped.
        QStringList forms{f[1]};
        if (f[3] != QLatin1String("-"))
            for (const QString& form : f[3].split(QLatin1Char('|'), Qt::SkipEmptyParts))
                forms << form;
        // entries_ and forms_ grow together, so index e names the same entry in both, as index
        // relies on.
        lexicon.entries_ << e;
        lexicon.forms_ << forms;
    }
    lexicon.index();
    return lexicon;
}

void BlazonLexicon::index()
{
    for (qsizetype e = 0; e < entries_.size(); ++e) {
        for (const QString& form : std::as_const(forms_[e])) {
            // Each form is tokenised as typed text is, so "fleur de lys" is stored under "fleur de
            // lys" as three tokens and longest_ becomes at least 3. A form giving no tokens is
            // ignored.
            const QList<BlazonToken> t = tokens(form);
            if (t.isEmpty()) continue;
            longest_ = std::max(longest_, int(t.size()));
            QList<int>& exact = exact_[joinKeys(t, 0, t.size(), false)];
            // An entry is listed once per key even when two of its forms share it, while several
            // entries may share one key, such as a word that is both a line and a detail.
            if (!exact.contains(int(e))) exact << int(e);
            QList<int>& plain = plain_[joinKeys(t, 0, t.size(), true)];
            if (!plain.contains(int(e))) plain << int(e);
        }
    }
}

const BlazonLexicon& BlazonLexicon::builtIn()
{
    // Built on the first call; a missing resource or a bad line ends the program through qFatal
    // rather than leaving an empty table.
    static const BlazonLexicon lexicon = [] {
        initLexiconResource();
        QFile file(QStringLiteral(":/blazon/lexicon.txt"));
        if (!file.open(QIODevice::ReadOnly)) qFatal("the blazon lexicon is missing");
        QString error;
        auto l = fromText(QString::fromUtf8(file.readAll()), &error);
        if (!l) qFatal("bad line in the blazon lexicon: %s", qPrintable(error));
        return std::move(*l);
    }();
    return lexicon;
}

QList<const LexiconEntry*> BlazonLexicon::lookup(const QString& key, bool plain) const
{
    QList<const LexiconEntry*> out;
    // The list keeps the order in which entries were indexed, which is the table's line order.
    const auto& table = plain ? plain_ : exact_;
    const auto it = table.constFind(key);
    if (it != table.constEnd())
        for (int e : *it)
            out << &entries_[e];
    return out;
}

BlazonLexicon::Match BlazonLexicon::match(const QList<BlazonToken>& t, qsizetype at) const
{
    Match m;
    // At or past the end, or on a punctuation token, the match keeps length 0.
    if (at >= t.size() || t[at].separator()) return m;
    const auto found = [&](int n, QList<const LexiconEntry*> entries) {
        m.length = n;
        m.entries = std::move(entries);
        return true;
    };
    // A phrase: as typed, then without accents, then with its last word
    // without its agreement ("contre-potencées").
    const auto phrase = [&](qsizetype n) {
        // A phrase may neither start nor end on punctuation other than a comma, and may hold only
        // commas inside.
        for (const qsizetype k : {at, at + n - 1})
            if (t[k].separator() && t[k].key != QLatin1String(",")) return false; // "3, 2 et 1"
        for (qsizetype i = at + 1; i + 1 < at + n; ++i)
            if (t[i].separator() && t[i].key != QLatin1String(",")) return false;
        // Accented matches come first and accentless ones not already listed follow, which keeps
        // the exact spelling's entries first in Match.entries.
        QList<const LexiconEntry*> e = lookup(joinKeys(t, at, n, false), false);
        for (const LexiconEntry* x : lookup(joinKeys(t, at, n, true), true))
            if (!e.contains(x)) e << x;
        if (!e.isEmpty()) return found(int(n), e);
        if (n == 1) return false;
        // Only the last word of a phrase is stripped of its agreement: "contre potencées" tries
        // "contre potencée", then "contre potencé".
        const QString head = joinKeys(t, at, n - 1, false) + QLatin1Char(' ');
        for (const QString& bare : bareForms(t[at + n - 1].key)) {
            e = lookup(head + bare, false);
            if (e.isEmpty()) e = lookup(withoutAccents(head + bare), true);
            if (!e.isEmpty()) return found(int(n), e);
        }
        return false;
    };
    // Lengths run from the longest table phrase down to 2, capped by the tokens left, so a longer
    // phrase always wins at the same token.
    for (qsizetype n = std::min<qsizetype>(longest_, t.size() - at); n > 1; --n)
        if (phrase(n)) return m;
    // A single word: as typed, as typed without its agreement ("couronnés"
    // is "couronné", not the plural of "couronne"), then without accents.
    QList<const LexiconEntry*> e = lookup(t[at].key, false);
    // found always returns true; it is chained so a hit both records the match and returns.
    if (!e.isEmpty() && found(1, e)) return m;
    // Only bare forms that still carry an accent are tried before the accentless pass: "couronnés"
    // gives "couronné", which matches before the accentless "couronnes" can be taken as a plural
    // of "couronne".
    for (const QString& bare : bareForms(t[at].key))
        if (bare != withoutAccents(bare) && !(e = lookup(bare, false)).isEmpty() && found(1, e))
            return m;
    // For one word, phrase adds only its accentless lookup, stopping before bare forms.
    if (phrase(1)) return m;
    // Last, agreement is stripped from the accentless key and looked up among accentless keys:
    // "lions" gives "lion".
    for (const QString& bare : bareForms(t[at].plain))
        if (!(e = lookup(bare, true)).isEmpty() && found(1, e)) return m;
    return m;
}

const LexiconEntry* BlazonLexicon::find(WordKind kind, const QString& french) const
{
    // A linear search in table order; the first entry of that kind and French form wins.
    for (const LexiconEntry& e : entries_)
        if (e.kind == kind && e.french == french) return &e;
    return nullptr;
}

QStringList BlazonLexicon::variantWords(const QString& field) const
{
    QStringList out;
    QString rest = field;
    // Greedy from the left: each round takes the longest attitude, line or detail form that is the
    // whole rest or is followed by a space, else the first space-separated word. Example: "en
    // bande contourné" gives "en bande" and "contourné" when "en bande" is such a form.
    while (!rest.isEmpty()) {
        QString best;
        for (const LexiconEntry& e : entries_)
            if ((e.kind == WordKind::Attitude || e.kind == WordKind::Line ||
                 e.kind == WordKind::Detail) &&
                (rest == e.french || rest.startsWith(e.french + QLatin1Char(' '))) &&
                e.french.size() > best.size())
                best = e.french;
        if (best.isEmpty()) best = rest.section(QLatin1Char(' '), 0, 0);
        out << best;
        // Trimming makes the next round start on a word.
        rest = rest.mid(best.size()).trimmed();
    }
    return out;
}

} // namespace qiro::blazon
