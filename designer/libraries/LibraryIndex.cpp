#include "LibraryIndex.h"

#include "shell/Paths.h"

#include "Fields.h"
#include "SafeFile.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <array>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace qiro {

namespace {

bool lessNoCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Raw names sorted without regard to the case of ASCII letters (then
// byte by byte), and decoded.
QStringList sortedNames(std::vector<QByteArray>& raw)
{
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
    static const QStringList all = {"de",
                                    "au",
                                    "et",
                                    "la",
                                    "le",
                                    "les",
                                    "avec",
                                    "sa",
                                    "son",
                                    "ses",
                                    "du",
                                    "un",
                                    "une",
                                    "en",
                                    "sur",
                                    "ou",
                                    "sans",
                                    "deux",
                                    "trois",
                                    "quatre",
                                    "cinq",
                                    "six",
                                    "sept",
                                    "huit",
                                    "neuf",
                                    "dix",
                                    QString::fromUtf8("chargé"),
                                    "des",
                                    "ancien",
                                    "chargeant",
                                    "xiie",
                                    "xve",
                                    "xviiie",
                                    QString::fromUtf8("siècle"),
                                    "age",
                                    "par",
                                    "avant"};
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
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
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
    if (!here.readable) return;
    // A folder reached twice (listed twice, or through a bind mount) is
    // walked once.
    const QPair<quint64, quint64> id(quint64(here.device), quint64(here.inode));
    if (seen.contains(id)) return;
    seen.insert(id);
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
    case ' ':
    case '(':
    case ')':
    case ';':
    case ':':
    case ',':
    case '.':
    case 0x00B0:
    case '!':
    case '?':
    case '+':
    case '*':
    case '[':
    case ']':
    case '/':
    case '{':
    case '}':
    case '=':
    case '#':
    case '"':
    case '\'':
        return true;
    default:
        return false;
    }
}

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
    // The stop words by length (none is longer than nine characters).
    static const auto byLength = [] {
        std::array<QStringList, 10> lists;
        for (const QString& w : stopWords())
            lists[size_t(w.size())] << w;
        return lists;
    }();
    const QStringView name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    QString lowered = lowerAscii(name.toString());
    const QStringView text(lowered);
    QStringList out;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isSeparator(text[i])) continue;
        const QStringView word = text.mid(start, i - start);
        start = i + 1;
        if (word.size() < 2 || word.contains(kWordEnd) || word.contains(Fields::kSeparator))
            continue;
        if (word.size() < qsizetype(byLength.size())) {
            // Capitals outside A to Z ("CHARGÉ") are lowered for the
            // comparison only.
            bool ascii = true;
            for (QChar c : word)
                ascii = ascii && c.unicode() < 128;
            const QString folded = ascii ? QString() : word.toString().toLower();
            const QStringView key = ascii ? word : QStringView(folded);
            const QStringList& stops = byLength[size_t(word.size())];
            if (std::find(stops.begin(), stops.end(), key) != stops.end()) continue;
        }
        if (std::find(out.begin(), out.end(), word) != out.end()) continue;
        out << word.toString();
    }
    return out;
}

QStringList LibraryIndex::libraryFolders(const Paths& paths, const QStringList& libraryList)
{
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
    QSet<QPair<quint64, quint64>> seen;
    QStringList files;
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        walk(QDir(folder).absolutePath(), seen, files);
    }
    return files;
}

namespace {

// The words of the files, sorted, each with the indexes of the files that
// hold it in file order; then each line given to `line` as its word and
// file indexes.
template <typename Line>
void eachLine(const QStringList& files, const LibraryIndex::Progress& progress, Line line)
{
    QHash<QString, QList<qsizetype>> found;
    const qsizetype total = files.size();
    for (qsizetype i = 0; i < total; ++i) {
        const QString& path = files[i];
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        for (const QString& w : LibraryIndex::fileWords(QStringView(path).mid(slash + 1)))
            found[w] << i;
        if (progress && (i % 256 == 0 || i + 1 == total)) progress(0, i + 1, total);
    }
    QStringList sorted = found.keys();
    std::sort(sorted.begin(), sorted.end(), lessNoCase);
    const qsizetype words = sorted.size();
    for (qsizetype k = 0; k < words; ++k) {
        line(sorted[k], std::as_const(found[sorted[k]]));
        if (progress && (k % 256 == 0 || k + 1 == words)) progress(1, k + 1, words);
    }
}

void appendLine(QString& out, const QString& word, const QList<qsizetype>& where,
                const QStringList& files)
{
    out += word;
    out += LibraryIndex::kWordEnd;
    for (qsizetype i : where) {
        out += files[i];
        out += Fields::kSeparator;
    }
}

qsizetype lineSize(const QString& word, const QList<qsizetype>& where, const QStringList& files)
{
    qsizetype size = word.size() + 1;
    for (qsizetype i : where)
        size += files[i].size() + 1;
    return size;
}

} // namespace

QStringList LibraryIndex::build(const QStringList& files, const Progress& progress)
{
    QStringList lines;
    eachLine(files, progress, [&](const QString& word, const QList<qsizetype>& where) {
        QString line;
        line.reserve(lineSize(word, where, files));
        appendLine(line, word, where, files);
        lines << line;
    });
    return lines;
}

bool LibraryIndex::write(const QStringList& files, const QString& file, const Progress& progress,
                         QString* error)
{
    // The whole file is made in one string (the lines repeat every path
    // once per word of its name: the file is large).
    QList<std::pair<QString, QList<qsizetype>>> lines;
    qsizetype size = 0;
    eachLine(files, progress, [&](const QString& word, const QList<qsizetype>& where) {
        size += lineSize(word, where, files) + 2;
        lines.append({word, where});
    });
    QString text;
    text.reserve(size);
    for (const auto& [word, where] : std::as_const(lines)) {
        appendLine(text, word, where, files);
        text += QLatin1String("\r\n");
    }
    return SafeFile::write(file, TextCodec::encode(text), error);
}

bool LibraryIndex::rebuild(const Paths& paths, const QStringList& libraryList,
                           const Progress& progress, QString* error)
{
    return write(collectFiles(libraryFolders(paths, libraryList)), paths.keywordIndex(), progress,
                 error);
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
        if (cut <= 0) continue;
        const QString word = line.left(cut);
        if (word.contains(Fields::kSeparator)) continue;
        out.words << word;
        out.paths << line.mid(cut + 1);
    }
    return out;
}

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
