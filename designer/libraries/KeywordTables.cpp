/*
 * Splits the unscrambled keyword-pair and word-link lines into parallel keyword and value lists.
 * Case-folded hashes point each form or link keyword at the first line that holds it, for lookups
 * that ignore case. The word index is kept beside them. Every setter raises a shared revision
 * counter, so one load() raises it three times.
 */
#include "KeywordTables.h"

#include "shell/Paths.h"

#include "Fields.h"
#include "Scrambler.h"
#include "TextFile.h"

#include <QSet>

#include <algorithm>

namespace qiro {

namespace {

// Each line adds exactly one entry to each list, so index i of left and right always comes from
// line i. "a¤b¤c" gives "a" and "b¤c"; a line without the separator gives the whole line and an
// empty string.
void splitAtFirst(const QStringList& lines, QStringList& left, QStringList& right)
{
    left.clear();
    right.clear();
    left.reserve(lines.size());
    right.reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype cut = line.indexOf(Fields::kSeparator);
        left << (cut < 0 ? line : line.left(cut));
        right << (cut < 0 ? QString() : line.mid(cut + 1));
    }
}

// Walks backwards so the earliest line of each folded name is written last and stays: "Lion" at 0
// and "lion" at 3 give "lion" -> 0.
QHash<QString, qsizetype> firstOf(const QStringList& names)
{
    QHash<QString, qsizetype> out;
    out.reserve(names.size());
    // Later lines are overwritten by earlier ones: the first one wins.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        out[names[i].toCaseFolded()] = i;
    return out;
}

} // namespace

std::optional<QStringList> KeywordTables::readScrambled(const QString& file)
{
    auto lines = TextFile::readLines(file);
    if (!lines) return std::nullopt;
    for (QString& line : *lines)
        line = Scrambler::unscramble(line);
    return lines;
}

// A file that cannot be read yields an empty list, so load() still clears what an earlier load
// held.
void KeywordTables::load(const Paths& paths)
{
    setPairs(readScrambled(paths.keywordPairs()).value_or(QStringList()));
    setWordLinks(readScrambled(paths.wordLinks()).value_or(QStringList()));
    loadIndex(paths.keywordIndex());
}

void KeywordTables::loadIndex(const QString& file)
{
    setIndex(LibraryIndex::read(file).value_or(LibraryIndex::Entries()));
}

void KeywordTables::setPairs(const QStringList& lines)
{
    splitAtFirst(lines, keywords_, forms_);
    // Built after the split, since it holds positions in forms_, and keywordOf() reads keywords_
    // at those same positions.
    formIndex_ = firstOf(forms_);
    ++revision_;
}

void KeywordTables::setWordLinks(const QStringList& lines)
{
    splitAtFirst(lines, linkKeywords_, references_);
    linkIndex_ = firstOf(linkKeywords_);
    ++revision_;
}

std::optional<QString> KeywordTables::keywordOf(const QString& word) const
{
    // The word is case-folded here as the keys were in firstOf(), so "LION" finds the form "lion".
    const auto it = formIndex_.constFind(word.toCaseFolded());
    if (it == formIndex_.cend()) return std::nullopt;
    return keywords_[*it];
}

std::optional<QString> KeywordTables::referencesOf(const QString& keyword) const
{
    const auto it = linkIndex_.constFind(keyword.toCaseFolded());
    if (it == linkIndex_.cend()) return std::nullopt;
    return references_[*it];
}

QStringList KeywordTables::keywordList() const
{
    QStringList all = index_.words + linkKeywords_;
    // A stable sort keeps case variants in input order, index words before link keywords, so the
    // loop below keeps the first of them.
    std::stable_sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList out;
    QSet<QString> seen;
    for (const QString& w : std::as_const(all)) {
        if (w.isEmpty()) continue;
        const QString folded = w.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        out << w;
    }
    return out;
}

// Example "xF\A0001\lion$": the slash search starts at 1 and skips the ignored first character,
// finding position 2. The code is characters 3 to 7, "A0001", and the entry starts at 9, "lion".
// An empty reference string splits into one piece, which removeLast() drops, so it gives no items.
QList<KeywordItem> KeywordTables::items(const QString& references)
{
    QList<KeywordItem> out;
    QStringList parts = references.split(QLatin1Char('$'));
    // Text after the last "$" ends no item.
    parts.removeLast();
    for (const QString& item : std::as_const(parts)) {
        const qsizetype slash = item.indexOf(QLatin1Char('\\'), 1);
        if (slash < 0) continue;
        const QString code = item.mid(slash + 1, 5);
        const QString entry = item.mid(slash + 7);
        if (code.size() != 5 || item.size() <= slash + 7) continue;
        if (entry.contains(QLatin1Char('/')) || entry.contains(QLatin1Char('\\')) ||
            entry == QLatin1String(".") || entry == QLatin1String(".."))
            continue;
        out.append({code, entry});
    }
    return out;
}

KeywordTables& KeywordTables::global()
{
    // A function-local static, built on the first call and shared by every caller afterwards.
    static KeywordTables tables;
    return tables;
}

} // namespace qiro
