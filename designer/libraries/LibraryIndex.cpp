/*
 * Builds and reads the word index of the library folders. libraryFolders() picks the folders, and
 * collectFiles() walks them depth first through POSIX directory reads. build() cuts each file name
 * into words with fileWords() and groups the paths of every word into one line. rebuild() chains
 * these steps and writes the result, while read() and parse() load the lines back into parallel
 * word and path lists. The separator, word and stop-word rules are static and hold no state
 * between calls.
 */
#include "LibraryIndex.h"

#include "shell/Paths.h"

#include "Fields.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace qiro {

namespace {

// Ties between names that differ only in case are broken by exact comparison, so the order is
// total and the sort gives the same lines each run: "Lion" comes before "lion", since 'L' < 'l'.
bool lessNoCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Raw names sorted without regard to the case of ASCII letters (then
// byte by byte), and decoded.
QStringList sortedNames(std::vector<QByteArray>& raw)
{
    // qstricmp folds only ASCII letters, so accented names compare by their bytes.
    std::sort(raw.begin(), raw.end(), [](const QByteArray& a, const QByteArray& b) {
        const int c = qstricmp(a.constData(), b.constData());
        return c != 0 ? c < 0 : a < b;
    });
    QStringList out;
    out.reserve(qsizetype(raw.size()));
    for (const QByteArray& name : raw)
        out << QFile::decodeName(name);
    return out;
}

const QStringList& stopWords()
{
    static const QStringList all = {
        "de",     "au",        "et",   "la",    "le",     "les",    "avec",   "sa",
        "son",    "ses",       "du",   "un",    "une",    "en",     "sur",    "ou",
        "sans",   "deux",      "trois", "quatre", "cinq", "six",    "sept",   "huit",
        "neuf",   "dix",       QString::fromUtf8("chargé"), "des", "ancien", "chargeant", "xiie",
        "xve",    "xviiie",    QString::fromUtf8("siècle"), "age", "par", "avant"};
    return all;
}

// One folder of the walk: its files in name order; its sub-folders are
// walked right after it. The entries' types come from the directory
// listing itself (as find reads them); only an entry of unknown type is
// looked at with lstat. Links are neither listed nor followed.
struct Listing {
    QStringList files;
    QStringList folders;
    bool readable = false;
    dev_t device = 0;
    ino_t inode = 0;
};

// readable is set only once opendir and fstat both succeed. The device and inode are read from the
// open handle, so they identify the folder actually listed. Any entry that is neither a folder nor
// a link, a FIFO for instance, is counted as a file.
Listing list(const QString& folder)
{
    Listing out;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir) return out;
    struct stat self;
    if (::fstat(::dirfd(dir), &self) != 0) {
        ::closedir(dir);
        return out;
    }
    std::vector<QByteArray> files, folders;
    out.readable = true;
    out.device = self.st_dev;
    out.inode = self.st_ino;
    while (const dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        // Only "." and ".." are skipped; hidden names such as ".x" are still listed.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            // AT_SYMLINK_NOFOLLOW reports a link as a link rather than as its target, so the check
            // below drops it. An entry that fails here is dropped as well.
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_LNK) continue;
        (type == DT_DIR ? folders : files).emplace_back(name);
    }
    ::closedir(dir);
    out.files = sortedNames(files);
    out.folders = sortedNames(folders);
    return out;
}

void walk(const QString& folder, QSet<QPair<quint64, quint64>>& seen, QStringList& files)
{
    const Listing here = list(folder);
    // The identity is checked after listing, so the device and inode come from the folder that was
    // just opened.
    if (!here.readable) return;
    // A folder reached twice (listed twice, or through a bind mount) is
    // walked once.
    const QPair<quint64, quint64> id(quint64(here.device), quint64(here.inode));
    if (seen.contains(id)) return;
    seen.insert(id);
    // A root folder "/" keeps its single slash, giving "/a" rather than "//a".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& f : here.files)
        files << prefix + f;
    // The files of a folder come before those of its sub-folders.
    for (const QString& sub : here.folders)
        walk(prefix + sub, seen, files);
}

} // namespace

bool LibraryIndex::isSeparator(QChar c)
{
    switch (c.unicode()) {
    case ' ': case '(': case ')': case ';': case ':': case ',': case '.':
    case 0x00B0: case '!': case '?': case '+': case '*': case '[': case ']':
    case '/': case '{': case '}': case '=': case '#': case '"': case '\'':
        return true;
    default:
        return false;
    }
}

// The loop runs to i == n so the last word is flushed. Example "a, b": ',' at 1 gives "a"; ' ' at
// 2 gives nothing, since i equals start; the end at 4 gives "b".
QStringList LibraryIndex::words(const QString& text)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isSeparator(text[i])) continue;
        if (i > start) out << text.mid(start, i - start);
        start = i + 1;
    }
    return out;
}

bool LibraryIndex::isStopWord(const QString& word)
{
    static const QSet<QString> set(stopWords().begin(), stopWords().end());
    // Uses full Unicode lowering, unlike lowerAscii(), so "CHARGÉ" matches its stop word.
    return set.contains(word.toLower());
}

QString LibraryIndex::lowerAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return out;
}

QStringList LibraryIndex::fileWords(const QString& fileName)
{
    return fileWords(QStringView(fileName));
}

QStringList LibraryIndex::fileWords(QStringView fileName)
{
    static const QSet<QString> stops(stopWords().begin(), stopWords().end());
    // Drops the last four characters, so "Lion.jpg" yields "Lion". A name of four characters or
    // fewer yields no words.
    const QStringView name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    QStringList out;
    QString word;
    const qsizetype n = name.size();
    bool ascii = true;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isSeparator(name[i])) {
            QChar c = name[i];
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
            // Tracks whether the word stays ASCII: for an ASCII word, lowering A to Z already
            // equals toLower(), so the stop lookup below only pays for toLower() when the word has
            // other characters.
            ascii = ascii && c.unicode() < 128;
            word += c;
            continue;
        }
        // Example "Lion et Croix.png" gives "lion" and "croix": "et" is a stop word. One-character
        // words are dropped, and a repeated word is kept once by a linear search of out.
        if (word.size() >= 2 && !word.contains(kWordEnd) && !word.contains(Fields::kSeparator) &&
            !stops.contains(ascii ? word : word.toLower()) && !out.contains(word))
            out << word;
        word.clear();
        ascii = true;
    }
    return out;
}

QStringList LibraryIndex::libraryFolders(const Paths& paths, const QStringList& libraryList)
{
    // The personal library comes first. A list line naming the same folder exactly is then a
    // duplicate and is skipped; the comparison is case-sensitive.
    QStringList folders = {paths.personalLibrary()};
    for (const QString& line : libraryList) {
        const qsizetype cut = line.indexOf(Fields::kSeparator);
        if (cut < 0) continue;
        const QString folder = line.mid(cut + 1).trimmed();
        if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
    }
    return folders;
}

QStringList LibraryIndex::collectFiles(const QStringList& folders)
{
    // One seen set serves all the folders, so a folder nested in an earlier one is walked only
    // under the first.
    QSet<QPair<quint64, quint64>> seen;
    QStringList files;
    for (const QString& folder : folders) {
        // An empty entry is skipped rather than resolved into an absolute path.
        if (folder.isEmpty()) continue;
        walk(QDir(folder).absolutePath(), seen, files);
    }
    return files;
}

QStringList LibraryIndex::build(const QStringList& files, const Progress& progress)
{
    // Word -> the indexes of the files that hold it, in file order.
    QHash<QString, QList<qsizetype>> found;
    const qsizetype total = files.size();
    for (qsizetype i = 0; i < total; ++i) {
        const QString& path = files[i];
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // fileWords() gives each word once per file, and files are visited in order, so every file
        // list is ascending and holds no duplicates.
        for (const QString& w : fileWords(QStringView(path).mid(slash + 1)))
            found[w] << i;
        // The callback fires on the first file, every 256th and the last; done counts the files
        // finished, i + 1.
        if (progress && (i % 256 == 0 || i + 1 == total)) progress(0, i + 1, total);
    }
    QStringList sorted = found.keys();
    std::sort(sorted.begin(), sorted.end(), lessNoCase);
    QStringList lines;
    lines.reserve(sorted.size());
    const qsizetype words = sorted.size();
    for (qsizetype k = 0; k < words; ++k) {
        const QList<qsizetype>& where = found[sorted[k]];
        // The line's exact length (word, end mark, each path and its separator) is summed first,
        // so each line is allocated once.
        qsizetype size = sorted[k].size() + 1;
        for (qsizetype i : where)
            size += files[i].size() + 1;
        QString line;
        line.reserve(size);
        line += sorted[k];
        line += kWordEnd;
        for (qsizetype i : where) {
            line += files[i];
            line += Fields::kSeparator;
        }
        lines << line;
        if (progress && (k % 256 == 0 || k + 1 == words)) progress(1, k + 1, words);
    }
    return lines;
}

bool LibraryIndex::rebuild(const Paths& paths, const QStringList& libraryList,
                           const Progress& progress, QString* error)
{
    // The walk and the build finish before the write, so a failure while writing leaves the
    // previous file as it was.
    const QStringList lines = build(collectFiles(libraryFolders(paths, libraryList)), progress);
    return TextFile::writeLines(paths.keywordIndex(), lines, nullptr, error);
}

std::optional<LibraryIndex::Entries> LibraryIndex::read(const QString& file)
{
    const auto lines = TextFile::readLines(file);
    if (!lines) return std::nullopt;
    return parse(*lines);
}

LibraryIndex::Entries LibraryIndex::parse(const QStringList& lines)
{
    Entries out;
    for (const QString& line : lines) {
        const qsizetype cut = line.indexOf(kWordEnd);
        // cut <= 0 rejects both a line without the end mark and an empty word. The split is at the
        // first mark, so a path may itself hold one.
        if (cut <= 0) continue;
        const QString word = line.left(cut);
        if (word.contains(Fields::kSeparator)) continue;
        // words and paths grow together, so an index always pairs a word with its paths.
        out.words << word;
        out.paths << line.mid(cut + 1);
    }
    return out;
}

// Example "/a¤/b¤" splits into "/a", "/b" and an empty tail. removeLast() drops the tail, and
// removeAll() drops empty paths left by a doubled separator. An empty string gives an empty list.
QStringList LibraryIndex::splitPaths(const QString& pathString)
{
    QStringList out = pathString.split(Fields::kSeparator);
    // Every path is followed by the separator: what follows the last one is
    // not a path.
    out.removeLast();
    out.removeAll(QString());
    return out;
}

} // namespace qiro
