#include "LibraryIndex.h"

#include "shell/Paths.h"

#include "Fields.h"
#include "TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace qiro {

namespace {

bool lessNoCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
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
// walked right after it.
struct Listing {
    QStringList files;
    QStringList folders;
};

Listing list(const QString& folder)
{
    Listing out;
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) continue;
        if (info.isDir())
            out.folders << info.fileName();
        else
            out.files << info.fileName();
    }
    std::sort(out.files.begin(), out.files.end(), lessNoCase);
    std::sort(out.folders.begin(), out.folders.end(), lessNoCase);
    return out;
}

void walk(const QString& folder, QSet<QString>& seen, QStringList& files)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || seen.contains(real)) return;
    seen.insert(real);
    const Listing here = list(folder);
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
    const QString name = lowerAscii(fileName.left(std::max<qsizetype>(0, fileName.size() - 4)));
    QStringList out;
    for (const QString& w : words(name)) {
        if (w.size() < 2 || isStopWord(w) || w.contains(kWordEnd) ||
            w.contains(Fields::kSeparator) || out.contains(w))
            continue;
        out << w;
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
    QSet<QString> seen;
    QStringList files;
    for (const QString& folder : folders) {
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
        for (const QString& w : fileWords(path.mid(slash + 1)))
            found[w] << i;
        if (progress && (i % 256 == 0 || i + 1 == total)) progress(0, i + 1, total);
    }
    QStringList sorted = found.keys();
    std::sort(sorted.begin(), sorted.end(), lessNoCase);
    QStringList lines;
    lines.reserve(sorted.size());
    const qsizetype words = sorted.size();
    for (qsizetype k = 0; k < words; ++k) {
        QString line = sorted[k] + kWordEnd;
        for (qsizetype i : std::as_const(found[sorted[k]]))
            line += files[i] + Fields::kSeparator;
        lines << line;
        if (progress && (k % 256 == 0 || k + 1 == words)) progress(1, k + 1, words);
    }
    return lines;
}

bool LibraryIndex::rebuild(const Paths& paths, const QStringList& libraryList,
                           const Progress& progress, QString* error)
{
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
