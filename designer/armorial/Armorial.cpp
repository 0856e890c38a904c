/*
 * Holds an armorial's records in memory, read from and written to a file with a chosen separator.
 * Edits are checked before they are taken: line breaks become spaces, the separator must not occur
 * in the first four fields, and the name must pass unsafeNameError. add and remove write the whole
 * new list to the file and commit it in memory only after that write succeeds. setRecord and sort
 * change memory only and set modified_ until save. nextRank_ is always one past the highest
 * numeric rank, and sortedOrder computes a permutation that sort applies in place.
 */
#include "Armorial.h"

#include "LanguageTable.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace qiro {

namespace {

constexpr int kFieldLabels = tag(630); // 630 rank … 634 blazon
constexpr int kNameNeeded = tag(656);
constexpr int kSeparatorInField = tag(2850);
constexpr int kUnsafeName = tag(2851);
constexpr int kMissingSeparators = tag(374);
constexpr int kMissingSeparatorsEnd = tag(376);

// CR, LF, NEL and the Unicode line and paragraph separators each become one space, so a field
// stays on one line and keeps its length: "a\r\nb" becomes "a  b".
QString withoutLineBreaks(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == 0x0085 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

// Any read failure or missing separator leaves the current records and state untouched. Only a
// full success replaces the records and resets the shown record, the modified flag and the next
// rank.
bool Armorial::load(const QString& filePath, QChar separator, QString* error)
{
    auto read = ArmorialFile::readRecords(filePath, separator, error);
    if (!read) return false;
    if (const ArmorialFile::Check& c = read->check; !c.valid()) {
        if (error)
            *error = msg(kMissingSeparators) + QLatin1Char(' ') + QString::number(c.missing) +
                     msg(kMissingSeparatorsEnd);
        return false;
    }
    records_ = std::move(read->records);
    separator_ = separator;
    const QFileInfo info(filePath);
    folder_ = info.absolutePath() + QLatin1Char('/');
    filePath_ = info.absoluteFilePath();
    shown_ = 0;
    open_ = true;
    modified_ = false;
    updateNextRank();
    return true;
}

// No file is written here. modified_ is set so that a save is needed to create the file; the next
// rank is 1, left by close().
void Armorial::openNew(const QString& filePath)
{
    close();
    const QFileInfo info(filePath);
    folder_ = info.absolutePath() + QLatin1Char('/');
    filePath_ = info.absoluteFilePath();
    separator_ = ArmorialFile::kDefaultSeparator;
    open_ = true;
    modified_ = true;
}

void Armorial::close()
{
    records_.clear();
    folder_.clear();
    filePath_.clear();
    separator_ = ArmorialFile::kDefaultSeparator;
    shown_ = 0;
    nextRank_ = 1;
    open_ = false;
    modified_ = false;
}

QStringList Armorial::names() const
{
    QStringList out;
    out.reserve(records_.size());
    for (const ArmorialRecord& r : records_)
        out << r.name;
    return out;
}

void Armorial::setShownIndex(qsizetype i)
{
    // Example: with 10 records, 12 gives 9 and -1 gives 0; an empty armorial always gives 0.
    shown_ = records_.isEmpty() ? 0 : std::clamp<qsizetype>(i, 0, records_.size() - 1);
}

ArmorialRecord Armorial::cleaned(ArmorialRecord r)
{
    for (QString* f : {&r.rank, &r.name, &r.comment1, &r.comment2, &r.blazon})
        *f = withoutLineBreaks(std::move(*f));
    return r;
}

QString Armorial::unsafeNameError(const QString& name)
{
    // A leading dot, a slash, a backslash or a control character makes the name fail this check.
    // An empty name passes here; add checks for emptiness itself.
    bool unsafe = name.startsWith(QLatin1Char('.'));
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            unsafe = true;
    return unsafe ? msg(kUnsafeName).arg(name) : QString();
}

QString Armorial::fieldError(const ArmorialRecord& r) const
{
    // The first of these fields that holds the separator gives the error; after that the name is
    // checked by unsafeNameError.
    const QString* fields[] = {&r.rank, &r.name, &r.comment1, &r.comment2};
    for (int k = 0; k < 4; ++k)
        if (fields[k]->contains(separator_))
            return msg(kSeparatorInField).arg(QString(separator_), msg(kFieldLabels + k));
    return unsafeNameError(r.name);
}

bool Armorial::setRecord(qsizetype i, const ArmorialRecord& record, QString* error)
{
    if (i < 0 || i >= records_.size()) return false;
    const ArmorialRecord r = cleaned(record);
    // A record that is unchanged after cleaning counts as success without marking the armorial
    // modified.
    if (r == records_[i]) return true;
    // A name read from the file is kept as it is while it does not change.
    ArmorialRecord checked = r;
    // Clearing the name in the checked copy skips both the separator check and the name check for
    // an unchanged name, while the other fields are still checked.
    if (r.name == records_[i].name) checked.name.clear();
    if (const QString why = fieldError(checked); !why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    // The change stays in memory until save() or a later add or remove writes the file.
    records_[i] = r;
    modified_ = true;
    updateNextRank();
    return true;
}

bool Armorial::add(const ArmorialRecord& record, QString* error)
{
    ArmorialRecord r = cleaned(record);
    // The caller's rank is always replaced. Only the first record, while nextRank_ is 1, may have
    // an empty name.
    r.rank = QString::number(nextRank_);
    if (nextRank_ > 1 && r.name.isEmpty()) {
        if (error) *error = msg(kNameNeeded);
        return false;
    }
    if (const QString why = fieldError(r); !why.isEmpty()) {
        if (error) *error = why;
        return false;
    }
    // The new list is written first. A failed write leaves the records and the modified flag as
    // they were. The write includes any pending setRecord or sort edits, which is why modified_ is
    // then cleared.
    QList<ArmorialRecord> records = records_;
    records.append(r);
    if (!saveRecords(records, error)) return false;
    records_ = std::move(records);
    modified_ = false;
    shown_ = 0;
    updateNextRank();
    return true;
}

bool Armorial::remove(qsizetype i, QString* error)
{
    if (i < 0 || i >= records_.size()) return false;
    QList<ArmorialRecord> records = records_;
    records.removeAt(i);
    if (!saveRecords(records, error)) return false;
    records_ = std::move(records);
    modified_ = false;
    // Re-clamps the shown index: if the last of 5 records is shown and any record is removed,
    // index 4 becomes 3.
    setShownIndex(shown_);
    updateNextRank();
    return true;
}

bool Armorial::save(QString* error)
{
    if (!saveRecords(records_, error)) return false;
    modified_ = false;
    return true;
}

bool Armorial::saveRecords(const QList<ArmorialRecord>& records, QString* error)
{
    // A closed armorial, or one without a path, returns false without setting *error.
    if (!open_ || filePath_.isEmpty()) return false;
    return ArmorialFile::write(filePath_, records, separator_, error);
}

// Ranks that are not numbers are ignored. Example: ranks "3", "x" and "7" give 8; no numeric rank,
// or a highest rank below 1, gives 1.
void Armorial::updateNextRank()
{
    std::optional<qint64> highest;
    for (const ArmorialRecord& r : records_)
        if (const auto n = ArmorialFile::rankNumber(r.rank); n && (!highest || *n > *highest))
            highest = n;
    nextRank_ = highest && *highest >= 1 ? *highest + 1 : 1;
}

std::vector<qsizetype> Armorial::sortedOrder(const QList<ArmorialRecord>& records, SortOrder order)
{
    std::vector<qsizetype> index(size_t(records.size()));
    std::iota(index.begin(), index.end(), qsizetype(0));
    switch (order) {
    case SortOrder::Rank: {
        // Numbers first, by value; the ranks that are not numbers after them.
        constexpr qint64 kNotANumber = std::numeric_limits<qint64>::max();
        std::vector<qint64> keys(index.size());
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = ArmorialFile::rankNumber(records[qsizetype(i)].rank).value_or(kNotANumber);
        // stable_sort keeps the file order among equal ranks and among the ranks that are not
        // numbers.
        std::stable_sort(index.begin(), index.end(),
                         [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
        break;
    }
    case SortOrder::Name: {
        // Names are mostly distinct: the keys are sorted with their places
        // (equal names keep their file order), side by side in memory.
        std::vector<std::pair<QStringView, qsizetype>> keys(index.size());
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = {QStringView(records[qsizetype(i)].name), qsizetype(i)};
        // Comparison is case-sensitive, by UTF-16 code units; the tie on position makes std::sort
        // keep the file order among equal names.
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            const int c = a.first.compare(b.first);
            return c < 0 || (c == 0 && a.second < b.second);
        });
        for (size_t i = 0; i < keys.size(); ++i)
            index[i] = keys[i].second;
        break;
    }
    case SortOrder::Blazon: {
        // Armorials repeat the same blazons many times: each
        // distinct key is compared once, then the records are placed by the
        // rank of their key, keeping their order among equals.
        QHash<QStringView, int> ids;
        ids.reserve(records.size());
        std::vector<QStringView> distinct;
        std::vector<int> idOf(index.size());
        for (size_t i = 0; i < idOf.size(); ++i) {
            const ArmorialRecord& r = records[qsizetype(i)];
            const QStringView key(r.blazon);
            const auto known = ids.constFind(key);
            if (known != ids.constEnd()) {
                idOf[i] = *known;
                continue;
            }
            idOf[i] = int(distinct.size());
            ids.insert(key, idOf[i]);
            distinct.push_back(key);
        }
        std::vector<int> byKey(distinct.size());
        std::iota(byKey.begin(), byKey.end(), 0);
        std::sort(byKey.begin(), byKey.end(), [&distinct](int a, int b) {
            return distinct[size_t(a)].compare(distinct[size_t(b)]) < 0;
        });
        // Each key's first place, in key order; then every record in its
        // key's next place, in file order.
        std::vector<qsizetype> count(distinct.size(), 0);
        for (int id : idOf)
            ++count[size_t(id)];
        std::vector<qsizetype> next(distinct.size());
        qsizetype at = 0;
        for (int id : byKey) {
            next[size_t(id)] = at;
            at += count[size_t(id)];
        }
        for (size_t i = 0; i < idOf.size(); ++i)
            index[size_t(next[size_t(idOf[i])]++)] = qsizetype(i);
        break;
    }
    }
    return index;
}

void Armorial::sort(SortOrder order)
{
    // index[i] is the old position of the record that goes to place i.
    const std::vector<qsizetype> index = sortedOrder(records_, order);
    bool changed = false;
    for (size_t i = 0; i < index.size(); ++i)
        changed = changed || index[i] != qsizetype(i);
    // Records that are already in order change nothing and leave the modified flag as it was.
    if (!changed) return;
    // Record i takes the place of record index[i]: the records move along
    // the cycles of that permutation, in place.
    ArmorialRecord* const r = records_.data();
    std::vector<bool> placed(index.size());
    // Each record is moved once. Example: index [1, 0, 2] holds r0, moves r1 to 0, puts the held
    // r0 at 1, and leaves r2 in place.
    for (size_t start = 0; start < index.size(); ++start) {
        if (placed[start]) continue;
        ArmorialRecord held = std::move(r[start]);
        size_t to = start;
        for (size_t from = size_t(index[to]); from != start; from = size_t(index[to])) {
            r[to] = std::move(r[from]);
            placed[to] = true;
            to = from;
        }
        r[to] = std::move(held);
        placed[to] = true;
    }
    // The new order is in memory only; save() writes it.
    modified_ = true;
}

} // namespace qiro
