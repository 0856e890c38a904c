/*
 * Builds a French term vocabulary from an element catalogue and a list of tinctures, producing
 * keyword/form pairs, keyword links to element references, and notes on form clashes. Keywords
 * come from element names or categories: `significantWords` picks the words, then `singular` and
 * `masculine` reduce them. `writtenFormsOf` and `unaccented` expand each keyword into the forms a
 * text may use. `build` then gives each case-folded form to exactly one keyword, with accented
 * forms claiming first. `readTinctures` parses the tab-separated tincture file that `build` takes.
 */
#include "Vocabulary.h"

#include "libraries/ElementCatalogue.h"
#include "libraries/LibraryIndex.h"

#include "Fields.h"
#include "TextFile.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace qiro::blazon {

namespace {

// Orders without regard to case, but breaks ties by exact comparison so that "Bande" and "bande"
// still get a fixed order.
bool lessNoCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Strips parenthesised remarks and lower-cases the text. It keeps the words from
// `LibraryIndex::words` that have at least two characters, are not stop words and are not made
// only of digits.
QStringList significantWords(const QString& text)
{
    static const QRegularExpression remark(QStringLiteral("\\([^)]*\\)"));
    QString plain = text;
    plain.remove(remark);
    QStringList out;
    for (const QString& w : LibraryIndex::words(plain.toLower())) {
        if (w.size() < 2 || LibraryIndex::isStopWord(w)) continue;
        bool digits = true;
        for (QChar c : w)
            digits = digits && c.isDigit();
        if (!digits) out << w;
    }
    return out;
}

// Keeps the list in first-seen order, skipping empty words and repeats.
void addOnce(QStringList& list, const QString& word)
{
    if (!word.isEmpty() && !list.contains(word)) list << word;
}

// The folder name of a reference: the last folder of the family's element
// folder ("meubles", "partitions"…).
QString referenceFolder(QChar family)
{
    // `chop(1)` drops the final character and the text after the last '/' remains; for example
    // "…/meubles/" gives "meubles".
    QString folder = ElementCatalogue::folderOf(family);
    folder.chop(1);
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// Decomposes to NFD and drops the combining marks, so "bandé" gives "bande". The ligatures œ, Œ, æ
// and Æ become two letters.
QString unaccented(const QString& word)
{
    QString out;
    for (QChar c : word.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == QChar(0x0153))
            out += QLatin1String("oe");
        else if (c == QChar(0x0152))
            out += QLatin1String("OE");
        else if (c == QChar(0x00E6))
            out += QLatin1String("ae");
        else if (c == QChar(0x00C6))
            out += QLatin1String("AE");
        else
            out += c;
    }
    return out;
}

// Words under four characters stay as they are. "châteaux" loses its x. Words ending in "aux" that
// are longer than five characters turn "aux" into "al", so "animaux" gives "animal". Endings es,
// ls, ts, ns and és lose their s, so "merlettes" gives "merlette".
QString singular(const QString& word)
{
    if (word.size() < 4) return word;
    if (word.endsWith(QLatin1String("eaux"))) return word.chopped(1);
    // "animaux", but not "faux".
    if (word.endsWith(QLatin1String("aux")) && word.size() > 5)
        return word.chopped(3) + QLatin1String("al");
    static const QStringList plurals = {"es", "ls", "ts", "ns", QString::fromUtf8("és")};
    for (const QString& p : plurals)
        if (word.endsWith(p)) return word.chopped(1);
    return word;
}

// "couronnée" gives "couronné"; three-letter words ending in "ée" are kept whole.
QString masculine(const QString& word)
{
    return word.endsWith(QString::fromUtf8("ée")) && word.size() > 3 ? word.chopped(1) : word;
}

// Words ending in s, x or z are returned as they are. "cheval" gives "chevaux", "château" gives
// "châteaux", and anything else takes an s.
QString plural(const QString& word)
{
    if (word.endsWith(QLatin1Char('s')) || word.endsWith(QLatin1Char('x')) ||
        word.endsWith(QLatin1Char('z')))
        return word;
    if (word.endsWith(QLatin1String("al"))) return word.chopped(2) + QLatin1String("aux");
    if (word.endsWith(QLatin1String("au")) || word.endsWith(QLatin1String("eu")))
        return word + QLatin1Char('x');
    return word + QLatin1Char('s');
}

// For a charge, the sub-category gives the words. The category adds its word only when it is a
// single word with no inner space. Other families use the element's name. Each word goes through
// `singular` then `masculine`.
QStringList keywordsOf(QChar family, const QString& name)
{
    QStringList words;
    if (ElementCatalogue::isCharge(family)) {
        const QString category = ElementCatalogue::category(name);
        const QString sub = ElementCatalogue::subCategory(name);
        words = significantWords(sub);
        const QStringList categoryWords = significantWords(category);
        if (categoryWords.size() == 1 && !category.trimmed().contains(QLatin1Char(' ')))
            words += categoryWords;
    } else {
        words = significantWords(name);
    }
    QStringList out;
    for (const QString& w : std::as_const(words))
        addOnce(out, masculine(singular(w)));
    return out;
}

// For "bandé" this gives bandé, bandés, bandée, bandées, with `addOnce` dropping the repeat of
// "bandés". For "pal" it gives pal, paux, pals.
QStringList writtenFormsOf(const QString& keyword)
{
    QStringList forms;
    addOnce(forms, keyword);
    addOnce(forms, plural(keyword));
    if (keyword.endsWith(QString::fromUtf8("é"))) {
        addOnce(forms, keyword + QLatin1String("s"));
        addOnce(forms, keyword + QLatin1String("e"));
        addOnce(forms, keyword + QLatin1String("es"));
    }
    if (keyword.endsWith(QLatin1String("al"))) addOnce(forms, keyword + QLatin1Char('s'));
    return forms;
}

// The written forms come first, followed by their unaccented spellings that differ from them.
QStringList formsOf(const QString& keyword)
{
    QStringList forms = writtenFormsOf(keyword);
    for (const QString& f : writtenFormsOf(keyword))
        addOnce(forms, unaccented(f));
    return forms;
}

// Each reference reads "1<folder>\<code>\<entry>$", and a keyword's references are joined end to
// end in catalogue order.
Files build(const QList<CatalogueItem>& catalogue, const QList<Tincture>& tinctures)
{
    // Keyword -> its forms as written, and its references in catalogue order.
    QMap<QString, QStringList> forms;
    QMap<QString, QString> references;
    for (const Tincture& t : tinctures) {
        QStringList f = writtenFormsOf(t.keyword);
        for (const QString& extra : t.extraForms)
            addOnce(f, extra);
        forms[t.keyword] = f;
    }
    for (const CatalogueItem& item : catalogue) {
        // `code[0]` names the family, so an item without a code is skipped.
        if (item.code.isEmpty()) continue;
        const QChar family = item.code[0];
        QString refs;
        for (const QString& entry : item.entries)
            refs += QLatin1Char('1') + referenceFolder(family) + QLatin1Char('\\') + item.code +
                    QLatin1Char('\\') + entry + QLatin1Char('$');
        const QStringList own = keywordsOf(family, item.french);
        for (const QString& k : own) {
            if (!forms.contains(k)) forms[k] = writtenFormsOf(k);
            references[k] += refs;
        }
        // Entry keywords link only their own entry; the loop stops at the shorter of the two
        // lists.
        for (qsizetype e = 0; e < item.entries.size() && e < item.entryKeywords.size(); ++e) {
            const QString ref = QLatin1Char('1') + referenceFolder(family) + QLatin1Char('\\') +
                                item.code + QLatin1Char('\\') + item.entries[e] + QLatin1Char('$');
            for (const QString& word : item.entryKeywords[e]) {
                const QString k = masculine(singular(word.toLower()));
                // The element's own keywords link the entry already.
                if (k.isEmpty() || own.contains(k)) continue;
                if (!forms.contains(k)) forms[k] = writtenFormsOf(k);
                references[k] += ref;
            }
        }
    }
    // Then the same forms without their accents.
    QMap<QString, qsizetype> writtenCount;
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        const QStringList written = *it;
        // Records how many leading forms are written ones, so the passes below can tell them from
        // the unaccented forms appended after them.
        writtenCount[it.key()] = written.size();
        for (const QString& f : written)
            addOnce(*it, unaccented(f));
    }
    QStringList keywords = forms.keys();
    std::sort(keywords.begin(), keywords.end(), lessNoCase);
    Files out;
    // A form belongs to the first keyword that writes it with its accents;
    // forms without accents come second, so "bande" stays the keyword
    // "bande" even though it is also "bandé" without its accent.
    QMap<QString, QString> owner; // case-folded form -> keyword
    QMap<QString, QStringList> kept;
    // Within each pass, keywords are taken in `lessNoCase` order, and the first keyword to claim a
    // case-folded form keeps it. Only clashes between written forms produce a note.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& k : std::as_const(keywords)) {
            const QStringList& all = forms[k];
            for (qsizetype i = 0; i < all.size(); ++i) {
                const QString& f = all[i];
                // Pass 0 takes only forms before `writtenCount[k]`, and pass 1 only those after
                // it.
                if ((i < writtenCount[k]) != (pass == 0)) continue;
                const QString folded = f.toCaseFolded();
                if (const auto it = owner.constFind(folded); it != owner.cend()) {
                    if (*it != k && pass == 0)
                        out.notes
                            << QStringLiteral("\"%1\" of \"%2\" stays with \"%3\"").arg(f, k, *it);
                    continue;
                }
                owner.insert(folded, k);
                kept[k] << f;
            }
        }
    }
    // Each kept form gives one "keyword<separator>form" pair, and each keyword with references
    // gives one link.
    for (const QString& k : std::as_const(keywords)) {
        // In the keyword's own order of forms.
        for (const QString& f : forms[k])
            if (kept[k].contains(f)) out.pairs << k + Fields::kSeparator + f;
        if (references.contains(k)) out.links << k + Fields::kSeparator + references[k];
    }
    return out;
}

// Lines that are blank or start with '#' are skipped. Each other line is a keyword, optionally
// followed by a tab and space-separated extra forms. A second tab, or a keyword that
// `LibraryIndex::words` does not return as one word, stops reading with false and a file:line
// error. Tinctures read before that stay in `out`.
bool readTinctures(const QString& file, QList<Tincture>& out, QString* error)
{
    const auto lines = TextFile::readLines(file);
    if (!lines) {
        // `error` may be null, in which case the failure is reported only by the return value.
        if (error) *error = file + QStringLiteral(": cannot be read");
        return false;
    }
    int number = 0;
    for (const QString& line : *lines) {
        ++number;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        const QString keyword = parts[0].trimmed();
        if (parts.size() > 2 || keyword.isEmpty() ||
            LibraryIndex::words(keyword) != QStringList{keyword}) {
            if (error)
                *error = QStringLiteral("%1:%2: not \"keyword<TAB>forms\"").arg(file).arg(number);
            return false;
        }
        Tincture t{keyword, {}};
        if (parts.size() == 2) t.extraForms = parts[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        out << t;
    }
    return true;
}

} // namespace qiro::blazon
