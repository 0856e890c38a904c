/*
 * Keeps the library file as raw lines and parses libraries from them on each query. Library k
 * counts only the lines that parse, so a damaged line keeps its place in the file without taking
 * an index. add(), rename() and remove() change the lines in memory only; save() then writes them
 * whole.
 */
#include "LibraryList.h"

#include "Fields.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qiro {

std::optional<Library> LibraryList::parseLine(const QString& line)
{
    const qsizetype cut = line.indexOf(Fields::kSeparator);
    // cut < 1 rejects a line without the separator and one that starts with it, having no flag.
    // The second test rejects an empty folder. Example "0Armes¤/lib" gives no sub-folders, name
    // "Armes" and folder "/lib".
    if (cut < 1 || cut + 1 >= line.size()) return std::nullopt;
    Library library;
    // Only '1' sets the flag; any other first character reads as false.
    library.subFolders = line[0] == QLatin1Char('1');
    library.name = line.mid(1, cut - 1);
    library.folder = line.mid(cut + 1);
    return library;
}

QString LibraryList::lineOf(const Library& library)
{
    return (library.subFolders ? QStringLiteral("1") : QStringLiteral("0")) + library.name +
           Fields::kSeparator + library.folder;
}

bool LibraryList::isValidName(const QString& name)
{
    // A name of spaces only is refused. Line and paragraph separators are not in the control
    // category, so they are tested apart.
    if (name.trimmed().isEmpty()) return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == Fields::kSeparator || c.category() == QChar::Other_Control ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

QString LibraryList::caption(const Library& library)
{
    return library.name + QStringLiteral(" : ") + library.folder;
}

QStringList LibraryList::subFolders(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty()) return names;
    for (const QString& name :
         QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (!name.startsWith(QLatin1Char('.')) && !name.startsWith(QLatin1String("[.")))
            names << name;
    return names;
}

QStringList LibraryList::foldersOf(const Library& library)
{
    QStringList folders = {library.folder};
    if (library.subFolders) {
        const QDir dir(library.folder);
        for (const QString& sub : subFolders(library.folder))
            folders << QDir::cleanPath(dir.absoluteFilePath(sub));
    }
    return folders;
}

void LibraryList::setLines(const QStringList& lines)
{
    lines_ = lines;
}

bool LibraryList::load(const QString& path)
{
    const auto lines = TextFile::readLines(path);
    // A failed read empties the list rather than keeping the old lines.
    lines_ = lines ? *lines : QStringList();
    return lines.has_value();
}

bool LibraryList::save(const QString& path, QString* error) const
{
    return TextFile::writeLines(path, lines_, nullptr, error);
}

QList<Library> LibraryList::libraries() const
{
    QList<Library> out;
    for (const QString& line : lines_)
        if (auto library = parseLine(line)) out << *library;
    return out;
}

std::optional<Library> LibraryList::at(int k) const
{
    const int line = lineOfLibrary(k);
    return line < 0 ? std::nullopt : parseLine(lines_[line]);
}

int LibraryList::lineOfLibrary(int k) const
{
    if (k < 0) return -1;
    for (int i = 0; i < lines_.size(); ++i)
        if (parseLine(lines_[i]) && k-- == 0) return i;
    return -1;
}

bool LibraryList::add(const Library& library)
{
    // A valid name holds no separator, so the first separator of the written line is the one
    // before the folder, and parseLine() reads the same library back.
    if (!isValidName(library.name) || !QDir::isAbsolutePath(library.folder) ||
        library.folder.contains(Fields::kSeparator) ||
        std::any_of(library.folder.begin(), library.folder.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;
    lines_ << lineOf(library);
    return true;
}

bool LibraryList::rename(int k, const QString& name)
{
    const int line = lineOfLibrary(k);
    if (line < 0 || !isValidName(name)) return false;
    // The flag, the separator and the folder stay as they stand.
    const QString& old = lines_[line];
    // The found line parsed, so its separator sits at position 1 or later: "1Old¤/x" becomes
    // "1New¤/x".
    lines_[line] = old.left(1) + name + old.mid(old.indexOf(Fields::kSeparator));
    return true;
}

bool LibraryList::remove(int k)
{
    const int line = lineOfLibrary(k);
    if (line < 0) return false;
    // Every later library moves down by one index.
    lines_.removeAt(line);
    return true;
}

} // namespace qiro
