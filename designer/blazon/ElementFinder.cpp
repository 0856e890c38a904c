#include "blazon/ElementFinder.h"

#include "blazon/BlazonLexicon.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/KeywordEntries.h"
#include "libraries/KeywordTables.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

namespace qiro::blazon {

namespace {

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression split(QStringLiteral("[\\s,'’\\-]+"));
    QStringList out;
    for (const QString& w : text.split(split, Qt::SkipEmptyParts))
        if (w.size() >= 2) out << ElementFinder::comparable(w);
    return out;
}

// Figurative charges take their codes from their place in the catalogue;
// the geometric ones (codes under 1000) keep theirs.
bool figurative(const QString& code)
{
    return code.size() == 5 && ElementCatalogue::isCharge(code[0]) && code[1] != QLatin1Char('0');
}

} // namespace

QString ElementFinder::comparable(const QString& word)
{
    QString w = BlazonLexicon::withoutAccents(word.toLower());
    if (w.size() > 3 && (w.endsWith(QLatin1Char('s')) || w.endsWith(QLatin1Char('x')))) w.chop(1);
    if (w.size() > 3 && w.endsWith(QLatin1String("ee"))) w.chop(1);
    if (w.size() > 4 && w.endsWith(QLatin1String("ante"))) w.chop(1);
    return w;
}

namespace {

std::shared_ptr<const ElementFinder::Tables> readTables(const Paths& paths)
{
    auto t = std::make_shared<ElementFinder::Tables>();
    const auto pairs = KeywordTables::readScrambled(paths.keywordPairs());
    const auto links = KeywordTables::readScrambled(paths.wordLinks());
    if (!pairs || !links) return t;
    for (const QString& line : *pairs) {
        const qsizetype sep = line.indexOf(QChar(0x00A4));
        if (sep <= 0) continue;
        const QString form = ElementFinder::comparable(line.mid(sep + 1));
        if (!t->keywordOfForm.contains(form))
            t->keywordOfForm.insert(form, line.left(sep).toLower());
    }
    QHash<QString, QHash<QString, int>> linkedEntries; // code -> keyword -> entries it links
    for (const QString& line : *links) {
        const qsizetype sep = line.indexOf(QChar(0x00A4));
        if (sep <= 0) continue;
        const QString keyword = line.left(sep).toLower();
        QStringList& codes = t->codesOfKeyword[keyword];
        for (const KeywordItem& item : KeywordTables::items(line.mid(sep + 1))) {
            if (!KeywordEntries::isPlainCode(item.code)) continue;
            if (!codes.contains(item.code)) codes << item.code;
            QStringList& k = t->keywordsOfCode[item.code];
            if (!k.contains(keyword)) k << keyword;
            QStringList& entries = t->entriesOfCode[item.code];
            if (!entries.contains(item.entry)) entries << item.entry;
            ++linkedEntries[item.code][keyword];
        }
    }
    for (auto code = linkedEntries.cbegin(); code != linkedEntries.cend(); ++code) {
        const qsizetype all = t->entriesOfCode.value(code.key()).size();
        QStringList& own = t->elementKeywordsOfCode[code.key()];
        for (const QString& k : t->keywordsOfCode.value(code.key()))
            if (code.value().value(k) >= all) own << k;
    }
    return t;
}

} // namespace

ElementFinder::ElementFinder(const Paths& paths) : paths_(paths)
{
    // One set of tables per program folder, read again when a file changed.
    struct Cached {
        QDateTime pairs, links;
        std::shared_ptr<const Tables> tables;
    };
    static QMutex mutex;
    static QHash<QString, Cached> cache;
    const QDateTime pairs = QFileInfo(paths.keywordPairs()).lastModified();
    const QDateTime links = QFileInfo(paths.wordLinks()).lastModified();
    QMutexLocker lock(&mutex);
    Cached& c = cache[paths.programFolder()];
    if (!c.tables || c.pairs != pairs || c.links != links) {
        c.tables = readTables(paths);
        c.pairs = pairs;
        c.links = links;
    }
    tables_ = c.tables;
}

QString ElementFinder::bestEntry(const QStringList& entries, const QStringList& variants,
                                 QStringList* missing)
{
    QStringList want;
    for (const QString& v : variants)
        want << wordsOf(v);
    // Entry names begin with their place in the archive: in that order the
    // element's usual drawing comes first, and it is the one a charge named
    // without an attitude takes (the coquille is the scallop, not the whelk
    // that only "buccin" names).
    QStringList ordered = entries;
    ordered.sort(Qt::CaseInsensitive);
    if (want.isEmpty()) return ordered.value(0);
    // An entry must show one of the words to be preferred to the first.
    QString best = ordered.value(0);
    int bestCommon = 0, bestExtra = 1 << 20;
    QStringList bestHas = wordsOf(ElementArchive::hintOf(best));
    for (const QString& e : std::as_const(ordered)) {
        const QStringList has = wordsOf(ElementArchive::hintOf(e));
        int common = 0;
        for (const QString& w : std::as_const(want))
            if (has.contains(w)) ++common;
        const int extra = int(has.size()) - common;
        if (common > bestCommon || (common > 0 && common == bestCommon && extra < bestExtra)) {
            best = e;
            bestCommon = common;
            bestExtra = extra;
            bestHas = has;
        }
    }
    if (missing)
        for (const QString& v : variants) {
            bool shown = true;
            for (const QString& w : wordsOf(v))
                if (!bestHas.contains(w)) shown = false;
            if (!shown) *missing << v;
        }
    return best;
}

std::optional<ElementFinder::Found> ElementFinder::find(const QString& name,
                                                        const QStringList& variants,
                                                        const QString& fallbackCode) const
{
    const auto keyword = [&](const QString& w) { return tables_->keywordOfForm.value(w); };
    // The keywords of the name: every word the keyword files know.
    QStringList nameKeys;
    for (const QString& w : wordsOf(name))
        if (const QString k = keyword(w); !k.isEmpty() && !nameKeys.contains(k)) nameKeys << k;
    QStringList variantKeys;
    for (const QString& v : variants)
        for (const QString& w : wordsOf(v))
            if (const QString k = keyword(w); !k.isEmpty()) variantKeys << k;

    const bool search = fallbackCode.isEmpty() || figurative(fallbackCode);
    QString bestCode;
    QString bestEntryName;
    QStringList bestMissing;
    int bestShown = -1, bestExtra = 1 << 20;
    if (search && !nameKeys.isEmpty()) {
        const QChar family = fallbackCode.isEmpty() ? QChar() : fallbackCode[0];
        for (const QString& code : tables_->codesOfKeyword.value(nameKeys.first())) {
            if (!ElementCatalogue::isCharge(code[0])) continue;
            if (!family.isNull() && !ElementCatalogue::isCharge(family)) continue;
            const QStringList& keys = tables_->keywordsOfCode.value(code);
            bool all = true;
            for (const QString& k : std::as_const(nameKeys))
                if (!keys.contains(k)) all = false;
            if (!all) continue;
            // Variants said in the element's own name ("Aigle bicéphale").
            QStringList rest;
            // Only the element's own words count as extra: the keywords of
            // one of its entries ("bicéphale") make the eagle no less the
            // eagle.
            int extra = 0;
            for (const QString& k : tables_->elementKeywordsOfCode.value(code))
                if (!nameKeys.contains(k) && !variantKeys.contains(k)) ++extra;
            const QStringList& own = tables_->elementKeywordsOfCode.value(code);
            for (const QString& v : variants) {
                bool inName = true;
                for (const QString& w : wordsOf(v))
                    if (!own.contains(keyword(w))) inName = false;
                if (!inName) rest << v;
            }
            // A word of the name that links one entry alone ("léopard" in
            // the lion) chooses that entry.
            QStringList nameEntryWords;
            for (const QString& k : std::as_const(nameKeys))
                if (!own.contains(k)) nameEntryWords << k;
            // An element that says more than the name ("licorne" drawn from
            // "Tête de licorne") takes the entries that show what was said
            // (the whole unicorn) when it has them.
            if (extra > 0)
                for (const QString& k : std::as_const(nameKeys))
                    if (own.contains(k)) nameEntryWords << k;
            QStringList missing;
            QString entry =
                bestEntry(tables_->entriesOfCode.value(code), rest + nameEntryWords, &missing);
            for (const QString& k : std::as_const(nameEntryWords))
                missing.removeAll(k);
            const int shown = int(variants.size() - missing.size());
            // The element's extra words count first: "lion" is the lion,
            // not the lion's head, even when the head is "contourné".
            const bool better = extra < bestExtra || (extra == bestExtra && shown > bestShown) ||
                                (extra == bestExtra && shown == bestShown && code == fallbackCode);
            if (bestCode.isEmpty() || better) {
                bestCode = code;
                bestEntryName = entry;
                bestMissing = missing;
                bestShown = shown;
                bestExtra = extra;
            }
        }
    }
    if (!bestCode.isEmpty()) return Found{bestCode, bestEntryName, bestMissing, true};
    if (fallbackCode.isEmpty()) return std::nullopt;
    const auto entries =
        ElementArchive::entries(ElementCatalogue::elementArchive(paths_, fallbackCode));
    if (!entries || entries->isEmpty()) return std::nullopt;
    Found f;
    f.code = fallbackCode;
    f.entry = bestEntry(*entries, variants, &f.missing);
    return f;
}

} // namespace qiro::blazon
