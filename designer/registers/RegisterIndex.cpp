/*
 * Builds the registers index from the packages' entry files and the synonym and number lists,
 * writes it to the numbered index files, reads it back, and answers searches and picture requests.
 * build() fills the parallel entry lists, then the groups, codes and per-entry code strings;
 * index() derives the word-to-code hash and the posting lists from those lists. load() reads the
 * same lists from the files and also finishes with index(). needsBuild() compares the manifest
 * written by build() with the current packages and the checksums of the index files. search() and
 * picture() use only what build() or load() left in memory.
 */
#include "RegisterIndex.h"

#include "RegisterCodes.h"
#include "RegisterWords.h"

#include "GifCodec.h"
#include "SafeFile.h"
#include "Scrambler.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

namespace qiro {

namespace {

using Positions = Scrambler::Positions;

// A package or picture-archive name that may only name a direct sub-folder
// of "dessins": no separator, no control character, no leading dot.
bool isBareName(const QString& name)
{
    // The leading-dot test also rejects "." and "..".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
    return true;
}

QString upperFirst(const QString& word)
{
    if (word.isEmpty()) return word;
    // "lion" gives "Lion"; only the first character changes.
    return word.left(1).toUpper() + word.mid(1);
}

// The "$"-terminated items of a synonym line (what follows the last "$" is
// not an item; empty items are skipped).
QStringList itemsOf(const QString& line)
{
    QStringList parts = line.split(QLatin1Char('$'));
    // Drops the text after the last "$". "lion$leo$" gives "lion", "leo", and "lion$$x" gives
    // "lion".
    parts.removeLast();
    parts.removeAll(QString());
    return parts;
}

// The entry files of a package: "*.txt", plain files only, sorted.
QStringList entryFiles(const QString& folder)
{
    // Hidden lists files with a hidden attribute too, and the next step removes dot-named files.
    // So only names starting with a dot are left out.
    QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")},
                                               QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& f) { return f.startsWith(QLatin1Char('.')); }),
                files.end());
    // Sorted, so the entries are read and the manifest is written in the same order at every run.
    std::sort(files.begin(), files.end());
    return files;
}

// One line per entry file of every package: package, file, size, time.
QStringList manifestOf(const QString& dessins)
{
    QStringList lines;
    for (const QString& p : RegisterIndex::packageFolders(dessins)) {
        const QString folder = dessins + QLatin1Char('/') + p;
        for (const QString& f : entryFiles(folder)) {
            const QFileInfo fi(folder + QLatin1Char('/') + f);
            // Any change in a file's size or modification time (in milliseconds) changes its line,
            // and so the whole manifest no longer matches.
            lines << p + QLatin1Char('\t') + f + QLatin1Char('\t') + QString::number(fi.size()) +
                         QLatin1Char('\t') + QString::number(fi.lastModified().toMSecsSinceEpoch());
        }
    }
    return lines;
}

// The index files a build writes.
constexpr int kIndexFiles[] = {3, 4, 5, 6, 17, 21, 22, 23, 24, 25, 26};

// One line per index file: "index", its name and the SHA-256 of its bytes
// ("-" when it cannot be read). Files whose line counts still agree can be
// damaged or replaced; the checksums kept in the manifest tell.
QStringList checksumsOf(const QString& dessins)
{
    QStringList lines;
    for (const int n : kIndexFiles) {
        const QString name = RegisterIndex::fileName(n);
        QFile f(dessins + QLatin1Char('/') + name);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // A file that is missing or unreadable gets "-", which never equals a stored hex checksum,
        // so needsBuild() then asks for a rebuild.
        const bool read = f.open(QIODevice::ReadOnly) && hash.addData(&f);
        lines << QStringLiteral("index\t") + name + QLatin1Char('\t') +
                     (read ? QString::fromLatin1(hash.result().toHex()) : QStringLiteral("-"));
    }
    return lines;
}

std::optional<QStringList> readScrambled(const QString& path, Positions positions)
{
    // A failed read passes through as no value; otherwise each line is unscrambled in place.
    auto lines = TextFile::readLines(path);
    if (lines)
        for (QString& l : *lines)
            l = Scrambler::unscramble(l, positions);
    return lines;
}

struct Entry {
    std::array<QString, 5> fields;
};

} // namespace

QString RegisterIndex::fileName(int number)
{
    // The number is padded with zeros to two digits.
    return QStringLiteral("x098_a%1").arg(number, 2, 10, QLatin1Char('0'));
}

QStringList RegisterIndex::packageFolders(const QString& dessins)
{
    // NoSymLinks plus the bare-name filter keep only real sub-folders, so every package name can
    // be joined safely under dessins.
    QStringList out = QDir(dessins).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const QString& f) { return !isBareName(f); }),
        out.end());
    std::sort(out.begin(), out.end());
    return out;
}

bool RegisterIndex::needsBuild(const QString& dessins)
{
    // A single package without its marker is enough to force a build, which covers newly added
    // packages.
    for (const QString& p : packageFolders(dessins))
        if (!QFileInfo::exists(dessins + QLatin1Char('/') + p + QLatin1Char('/') + markerName()))
            return true;
    // An index built before manifests existed is trusted as its markers say.
    // A manifest without the checksums of the index files is rebuilt once.
    const QString manifest = dessins + QLatin1Char('/') + manifestName();
    // Without a manifest the markers alone decide, so this returns false.
    if (!QFileInfo::exists(manifest)) return false;
    const auto lines = TextFile::readLines(manifest);
    // Both sides are compared line by line and in order: the manifest lines first, then one
    // checksum line per index file.
    return !lines || *lines != manifestOf(dessins) + checksumsOf(dessins);
}

RegisterIndex& RegisterIndex::global()
{
    // Created on the first call and shared by every caller.
    static RegisterIndex index;
    return index;
}

void RegisterIndex::clear()
{
    *this = RegisterIndex();
}

RegisterBuildReport RegisterIndex::build(const QString& dessins, const RegisterProgress& progress)
{
    // Starts from an empty index, so nothing from an earlier load or build is mixed in.
    clear();
    RegisterBuildReport report;
    const auto loading = [&](int message) {
        if (progress.loadingStep) progress.loadingStep(message);
    };
    const auto step = [&] {
        if (progress.step) progress.step();
    };
    // Every failure before the files are written goes through here: it empties the index and
    // returns a report with ok false.
    const auto stop = [&](const QString& why) {
        clear();
        report.ok = false;
        report.error = why;
        return report;
    };

    // 1–2. The entries of every package, in package, file and line order.
    loading(676);
    const QStringList packages = packageFolders(dessins);
    // The package count is checked before any file is read.
    if (packages.size() > kMaxPackages)
        return stop(QStringLiteral("%1: more than %2 packages").arg(dessins).arg(kMaxPackages));
    // Sizes and times are taken before the entry files are read. A file that changes after this
    // point no longer matches what the manifest records.
    const QStringList manifest = manifestOf(dessins);
    std::vector<Entry> entries;
    for (const QString& p : packages) {
        const QString folder = dessins + QLatin1Char('/') + p;
        for (const QString& f : entryFiles(folder)) {
            const QString path = folder + QLatin1Char('/') + f;
            const auto lines = TextFile::readLines(path);
            if (!lines) return stop(path + QStringLiteral(": cannot be read"));
            for (qsizetype i = 0; i < lines->size(); ++i) {
                // Advances the progress bar once every 100 lines.
                if (i % 100 == 0) step();
                const QString line = Scrambler::unscramble(lines->at(i), Positions::Register);
                if (line.isEmpty()) continue;
                Entry e;
                qsizetype from = 0;
                bool whole = true;
                // The first four fields must each end with a tab. A line with fewer than four tabs
                // is counted as malformed and skipped.
                for (int k = 0; k < 4; ++k) {
                    const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
                    if (tab < 0) {
                        whole = false;
                        break;
                    }
                    e.fields[k] = line.mid(from, tab - from);
                    from = tab + 1;
                }
                // The package field must be a bare name, because picture() later joins it to a
                // path under dessins.
                if (!whole || !isBareName(e.fields[0])) {
                    ++report.malformedLines;
                    continue;
                }
                e.fields[4] = line.mid(from);
                // Any further tabs become "$", so the blazon holds all remaining fields. For
                // example "p\tq\tn\ts\ta\tb" gives the blazon "a$b".
                e.fields[4].replace(QLatin1Char('\t'), QLatin1Char('$'));
                // Checked before the push, so no more than kMaxEntries entries are ever held.
                if (int(entries.size()) >= kMaxEntries)
                    return stop(
                        QStringLiteral("%1: more than %2 entries").arg(dessins).arg(kMaxEntries));
                entries.push_back(std::move(e));
            }
        }
    }

    // 3. By picture name; equal names keep the package, file and line order,
    // so entry numbers are the same at every build.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.fields[1] < b.fields[1]; });

    // 4–5. The field lists; the indexed words of the blazons.
    loading(677);
    for (Entry& e : entries) {
        packages_ << e.fields[0];
        pictures_ << e.fields[1];
        names_ << e.fields[2];
        seconds_ << e.fields[3];
        blazons_ << e.fields[4];
    }
    // Frees the entry copies now that they live in the parallel lists.
    entries.clear();
    entries.shrink_to_fit();
    loading(678);
    QSet<QString> wordSet;
    for (const QString& b : std::as_const(blazons_))
        for (const QString& w : RegisterWords::extract(b))
            wordSet.insert(w);
    // The set removes duplicate words, and the sort makes their order the same at every build.
    QStringList extracted(wordSet.begin(), wordSet.end());
    std::sort(extracted.begin(), extracted.end());

    // 6–7. Each word's group: the first synonym line that holds it, else the
    // word alone.
    const QString synonymsPath = dessins + QLatin1Char('/') + synonymsName();
    auto synonyms = readScrambled(synonymsPath, Positions::Register);
    if (!synonyms) return stop(synonymsPath + QStringLiteral(": cannot be read"));
    QHash<QString, qsizetype> firstLine;
    QList<QStringList> lineItems;
    for (qsizetype i = 0; i < synonyms->size(); ++i) {
        if (i % 100 == 0) step();
        // Each line is lowered before it is split, so items match the words extracted from the
        // blazons, which are assumed to be lowered the same way.
        lineItems << itemsOf(RegisterWords::lowered(synonyms->at(i)));
        for (const QString& item : std::as_const(lineItems.last()))
            if (!firstLine.contains(item)) firstLine.insert(item, i);
    }
    synonyms.reset();
    QSet<QString> groupSet;
    for (qsizetype i = 0; i < extracted.size(); ++i) {
        if (i % 30 == 0) step();
        const auto it = firstLine.constFind(extracted[i]);
        const QStringList items =
            it == firstLine.cend() ? QStringList{extracted[i]} : lineItems[*it];
        // A group has the same "$"-terminated form as a synonym line, and the set merges
        // duplicates. For example, "lion" and "leo" both found on the line "lion$leo$" give one
        // group.
        groupSet.insert(items.join(QLatin1Char('$')) + QLatin1Char('$'));
    }
    groups_ = QStringList(groupSet.begin(), groupSet.end());
    // Sorted groups take codes 0, 1, 2… in this order, which lets groupOf() turn a code number
    // straight into a group index.
    std::sort(groups_.begin(), groups_.end());

    // 8–10. Codes: the groups in order, then the lines of the number list;
    // every coded word goes to the table of its first letter.
    loading(679);
    std::array<QList<std::pair<QString, QString>>, 6> classes;
    int next = 0;
    const auto take = [&](const QString& what) -> QString {
        // Once all 130 × 130 codes are used, the rest are reported as uncoded and get an empty
        // code.
        if (next >= RegisterCodes::kCount) {
            report.uncodedGroups << what;
            return {};
        }
        return RegisterCodes::code(next++);
    };
    for (const QString& g : std::as_const(groups_)) {
        const QStringList items = itemsOf(g);
        // Every group, coded or not, adds one user word, so groups_ and userWords_ keep the same
        // length, which load() requires.
        userWords_ << upperFirst(items.value(0));
        const QString code = take(g);
        if (code.isEmpty()) continue;
        for (const QString& item : items)
            classes[RegisterWords::letterClass(item) - 1].append({code, item});
    }
    loading(680);
    const QString numbersPath = dessins + QLatin1Char('/') + numbersName();
    const auto numbers = readScrambled(numbersPath, Positions::Register);
    if (!numbers) return stop(numbersPath + QStringLiteral(": cannot be read"));
    for (const QString& raw : *numbers) {
        const QString line = RegisterWords::lowered(raw);
        const qsizetype dollar = line.indexOf(QLatin1Char('$'));
        const QString word = dollar < 0 ? line : line.left(dollar);
        const QString number = dollar < 0 ? QString() : line.mid(dollar + 1);
        // The number list takes codes after all the groups. An uncoded line is reported whole.
        const QString code = take(line);
        if (code.isEmpty()) continue;
        classes[RegisterWords::letterClass(word) - 1].append({code, word});
        // The number is padded or cut to two characters: "5" gives "05", "12" stays "12", "123"
        // gives "23". A line without "$" gets only "0".
        numberRecords_ << code + (QLatin1Char('0') + number).right(2) + word;
    }
    // The tables are laid end to end, so codes_ and words_ are grouped by letter class rather than
    // in code order.
    for (const auto& table : classes)
        for (const auto& [code, word] : table) {
            codes_ << code;
            words_ << word;
        }
    report.groups = int(groups_.size());
    // The number of codes handed out, at most RegisterCodes::kCount.
    report.codes = next;

    // 11. The code string of every entry.
    loading(672);
    // This first pass only needs the word-to-code hash to compute code strings; the posting lists
    // stay empty because codeStrings_ is still empty.
    index();
    codeStrings_.reserve(blazons_.size());
    for (qsizetype n = 0; n < blazons_.size(); ++n) {
        if (n % 100 == 0) step();
        QString s;
        for (const QString& w : RegisterWords::lookupWords(blazons_[n])) {
            const auto it = codeOfWord_.constFind(w);
            // Each known word adds two characters; unknown words add nothing.
            if (it != codeOfWord_.cend()) s += RegisterCodes::code(*it);
        }
        codeStrings_ << s;
    }
    // This second pass builds the posting lists from the finished code strings.
    index();
    report.entries = entryCount();

    // 12. The files, then the manifest, then the markers.
    QString error;
    // A write failure returns without clearing, so the index built in memory stays usable even
    // though ok stays false.
    if (!writeFiles(dessins, &error)) {
        report.error = error;
        return report;
    }
    if (!TextFile::writeLines(dessins + QLatin1Char('/') + manifestName(),
                              manifest + checksumsOf(dessins), nullptr, &error)) {
        report.error = error;
        return report;
    }
    // The markers are written last, and each one holds a single empty line.
    for (const QString& p : packages)
        if (!TextFile::writeLines(dessins + QLatin1Char('/') + p + QLatin1Char('/') + markerName(),
                                  {QString()}, nullptr, &error)) {
            report.error = error;
            return report;
        }
    report.ok = true;
    return report;
}

bool RegisterIndex::writeFiles(const QString& dessins, QString* error) const
{
    const auto scrambled = [](const QStringList& lines) {
        QStringList out;
        out.reserve(lines.size());
        for (const QString& l : lines)
            out << Scrambler::scramble(l);
        return out;
    };
    // The files scrambled here are exactly those that load() unscrambles (4, 6, 17, 21, 22); the
    // others are written as plain text.
    const std::vector<std::pair<int, QStringList>> files = {{3, packages_},
                                                            {5, pictures_},
                                                            {4, scrambled(names_)},
                                                            {6, scrambled(seconds_)},
                                                            {17, scrambled(blazons_)},
                                                            {21, scrambled(groups_)},
                                                            {22, scrambled(userWords_)},
                                                            {23, numberRecords_},
                                                            {24, codes_},
                                                            {25, words_},
                                                            {26, codeStrings_}};
    // Every file goes to a temporary file of its own beside it (never to a
    // name known in advance, where a link may wait); the temporary files
    // replace the files together once all of them are complete.
    std::vector<std::unique_ptr<SafeFile>> out;
    for (const auto& [number, lines] : files) {
        const QString path = dessins + QLatin1Char('/') + fileName(number);
        QByteArray bytes;
        // An encoding failure returns before any temporary file is committed.
        if (!TextFile::encodeLines(path, lines, bytes, error)) return false;
        auto file = std::make_unique<SafeFile>(path);
        if (!file->open() || !file->append(bytes.constData(), bytes.size())) {
            if (error) *error = file->errorString();
            return false;
        }
        out.push_back(std::move(file));
    }
    for (const auto& file : out)
        if (!file->commit()) {
            if (error) *error = file->errorString();
            return false;
        }
    return true;
}

bool RegisterIndex::load(const QString& dessins, const RegisterProgress& progress, QString* why)
{
    clear();
    const auto loading = [&](int message) {
        if (progress.loadingStep) progress.loadingStep(message);
    };
    const auto fail = [&](const QString& text) {
        clear();
        if (why) *why = text;
        return false;
    };
    const auto read = [&](int number, bool scrambled, QStringList& into) {
        const QString path = dessins + QLatin1Char('/') + fileName(number);
        auto lines = TextFile::readLines(path);
        // A missing file makes read return false, and the caller then fails the whole load.
        if (!lines) return false;
        if (scrambled)
            for (QString& l : *lines)
                l = Scrambler::unscramble(l);
        into = std::move(*lines);
        return true;
    };
    loading(671);
    // Stops at the first missing file, thanks to short-circuit evaluation.
    if (!read(4, true, names_) || !read(3, false, packages_) || !read(5, false, pictures_) ||
        !read(6, true, seconds_) || !read(17, true, blazons_))
        return fail(QStringLiteral("an entry file of the index is missing"));
    loading(673);
    if (!read(21, true, groups_)) return fail(QStringLiteral("the groups file is missing"));
    loading(674);
    if (!read(24, false, codes_) || !read(25, false, words_) || !read(22, true, userWords_))
        return fail(QStringLiteral("a word file of the index is missing"));
    loading(675);
    if (!read(26, false, codeStrings_)) return fail(QStringLiteral("the code file is missing"));
    // The number records are optional: a missing file still lets the load succeed, with an empty
    // list.
    read(23, false, numberRecords_);
    const qsizetype n = packages_.size();
    // The entry lists must all have one line per entry; codes_ must pair with words_, and groups_
    // with userWords_.
    if (pictures_.size() != n || names_.size() != n || seconds_.size() != n ||
        blazons_.size() != n || codeStrings_.size() != n || codes_.size() != words_.size() ||
        groups_.size() != userWords_.size())
        return fail(QStringLiteral("the index files do not agree in length"));
    for (const QString& c : std::as_const(codes_))
        if (c.size() != 2 || RegisterCodes::number(c, 0) < 0)
            return fail(QStringLiteral("the codes file holds a bad code"));
    index();
    return true;
}

void RegisterIndex::index()
{
    codeOfWord_.clear();
    codeOfWord_.reserve(words_.size());
    for (qsizetype i = 0; i < words_.size(); ++i) {
        // Lowered, so codeOf() and searches match whatever the case. For a word listed twice, the
        // first code is kept.
        const QString word = RegisterWords::lowered(words_[i]);
        if (!codeOfWord_.contains(word))
            codeOfWord_.insert(word, RegisterCodes::number(codes_[i], 0));
    }
    postings_.assign(RegisterCodes::kCount, {});
    for (qsizetype n = 0; n < codeStrings_.size(); ++n) {
        const QString& s = codeStrings_[n];
        // Reads the string two characters at a time. An odd last character is ignored.
        for (qsizetype i = 0; i + 1 < s.size(); i += 2) {
            const int c = RegisterCodes::number(s, i);
            if (c < 0) continue;
            std::vector<int>& list = postings_[std::size_t(c)];
            // Entries are visited in increasing n, so each list stays sorted. Checking only the
            // last element is enough to avoid adding the same entry twice. For example, entry 7
            // with "0A0A1B" is added once to the list of "0A".
            if (list.empty() || list.back() != int(n)) list.push_back(int(n));
        }
    }
}

QString RegisterIndex::codeOf(const QString& word) const
{
    const auto it = codeOfWord_.constFind(RegisterWords::lowered(word));
    // An unknown word gives an empty string.
    return it == codeOfWord_.cend() ? QString() : RegisterCodes::code(*it);
}

QString RegisterIndex::groupOf(const QString& code) const
{
    const int n = RegisterCodes::number(code, 0);
    // Only group codes fall below groups_.size(), because groups are coded first. Number-list
    // codes fall outside that range and give "".
    return n >= 0 && n < groups_.size() ? groups_[n] : QString();
}

std::vector<int> RegisterIndex::search(const QString& criteria) const
{
    QStringList words = RegisterWords::lookupWords(criteria);
    std::vector<int> codes;
    for (const QString& w : std::as_const(words)) {
        const auto it = codeOfWord_.constFind(w);
        if (it != codeOfWord_.cend()) codes.push_back(*it);
    }
    std::sort(codes.begin(), codes.end());
    // Sort plus unique drops repeated codes, for example a word given twice or two synonyms of one
    // group.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // The postings are empty when the index was never built or loaded.
    if (codes.empty() || postings_.empty()) return {};
    std::vector<const std::vector<int>*> lists;
    for (int c : codes)
        lists.push_back(&postings_[std::size_t(c)]);
    // Starting from the shortest list keeps the running result as small as possible.
    std::sort(lists.begin(), lists.end(),
              [](const auto* a, const auto* b) { return a->size() < b->size(); });
    std::vector<int> result = *lists.front();
    std::vector<int> next;
    for (std::size_t i = 1; i < lists.size() && !result.empty(); ++i) {
        next.clear();
        // set_intersection needs sorted input, and index() keeps every posting list sorted. For
        // example, {7} intersected with {2, 7, 9} gives {7}.
        std::set_intersection(result.begin(), result.end(), lists[i]->begin(), lists[i]->end(),
                              std::back_inserter(next));
        result.swap(next);
    }
    return result;
}

QImage RegisterIndex::picture(const QString& dessins, int n) const
{
    if (n < 0 || n >= entryCount()) return {};
    const QString package = packages_[n];
    // The package name comes from an index file, so it is checked again before being used as a
    // path.
    if (!isBareName(package)) return {};
    const QString folder = dessins + QLatin1Char('/') + package;
    const QFileInfo fi(folder);
    // A folder that is a link is refused, in keeping with packageFolders().
    if (!fi.isDir() || fi.isSymLink()) return {};
    const QString archivePath = folder + QLatin1Char('/') + package + QStringLiteral(".img");
    const QFileInfo ai(archivePath);
    if (!ai.isFile()) return {};
    ZipArchive archive(archivePath);
    // Reads the member into memory with a byte cap; no file is written.
    const auto bytes = archive.read(pictures_[n], kMaxPictureBytes);
    if (!bytes) return {};
    // The six-byte GIF signature is put back in front of the member's bytes, and decoding is
    // capped in pixels.
    return GifCodec::decode(QByteArrayLiteral("GIF89a") + *bytes, kMaxPicturePixels);
}

} // namespace qiro
