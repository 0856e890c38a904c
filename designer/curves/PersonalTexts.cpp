/*
 * Keeps the user's list of texts in memory and in a line file. load() reads and cleans the lines;
 * add() and remove() change the list and then rewrite the whole file through save(), putting the
 * previous list back when the write fails. path_ is set only by load(), so until it has run every
 * save, and with it every add() and remove(), returns false.
 */
#include "PersonalTexts.h"

#include "TextLayout.h"
#include "VtgFormat.h"

#include "TextFile.h"

#include <QFileInfo>

namespace qiro::curves {

namespace {

QString cleaned(const QString& text)
{
    // Tabs and line breaks become blanks before trimming, so "a\tb\n" becomes "a b"; reserved
    // characters are then stripped and the text cut to kMaxText.
    QString t = text;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return VtgFormat::stripReserved(t.trimmed()).left(VtgFormat::kMaxText);
}

void sortUnique(QStringList& list)
{
    list.sort(Qt::CaseInsensitive);
    // removeDuplicates is case-sensitive, so "Abc" and "abc" both stay, side by side after the
    // sort.
    list.removeDuplicates();
}

} // namespace

bool PersonalTexts::load(const QString& path, QString* error)
{
    path_ = path;
    texts_.clear();
    // A path that is not a regular file, or one that cannot be read, counts as no lines: the empty
    // list is written there and the result is that write's success.
    const auto lines = QFileInfo(path).isFile() ? TextFile::readLines(path) : std::nullopt;
    if (!lines) return save(error);
    for (const QString& l : *lines) {
        const QString t = cleaned(l);
        if (!t.isEmpty()) texts_ << t;
        // The limit counts cleaned, non-empty texts kept, duplicates included, so after sortUnique
        // fewer than kMaxTexts may remain.
        if (texts_.size() >= kMaxTexts) break;
    }
    sortUnique(texts_);
    return true;
}

bool PersonalTexts::add(const QString& text, QString* error)
{
    const QString t = cleaned(text);
    // The duplicate test is on the cleaned text and is case-sensitive.
    if (t.isEmpty() || texts_.contains(t)) return false;
    // One more would be dropped by the next load(): refused, the file kept.
    if (texts_.size() >= kMaxTexts) {
        if (error)
            *error = QStringLiteral("cannot write %1: it holds the %2 texts a list may hold")
                         .arg(path_)
                         .arg(kMaxTexts);
        return false;
    }
    const QStringList before = texts_;
    texts_ << t;
    sortUnique(texts_);
    if (save(error)) return true;
    texts_ = before;
    return false;
}

bool PersonalTexts::remove(int index, QString* error)
{
    // The index is a position in texts(), which is the sorted order.
    if (index < 0 || index >= texts_.size()) return false;
    const QStringList before = texts_;
    texts_.removeAt(index);
    if (save(error)) return true;
    texts_ = before;
    return false;
}

bool PersonalTexts::save(QString* error)
{
    return !path_.isEmpty() && TextFile::writeLines(path_, texts_, nullptr, error);
}

QStringList PersonalTexts::mottos(const QStringList& lines)
{
    QStringList all;
    for (const QString& l : lines) {
        // "a%b%c" gives the mottos "a" and "b"; a line without "%" gives none. Duplicates across
        // lines are kept.
        const QStringList pieces = l.split(QLatin1Char('%'));
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
            const QString m = VtgFormat::stripReserved(pieces[i]).trimmed();
            if (!m.isEmpty()) all << m;
        }
    }
    all.sort(Qt::CaseInsensitive);
    return all;
}

} // namespace qiro::curves
