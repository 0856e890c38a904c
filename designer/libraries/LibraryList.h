#pragma once
// The library list ("sources/Bibliotheques.txt"): one library a line, in the
// order they were added:
//
//   character 1        "1" when the first-level sub-folders are offered as
//                      sub-libraries, "0" otherwise
//   up to the first ¤  the name the user typed
//   after it           the library folder, an absolute path
//
// The file is rewritten whole after every change. A line that is no library
// (no "¤", no folder) is kept as it stands but never offered, so a damaged
// line costs nothing else; names holding "¤" or a line break are refused,
// since they would break the file's lines.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qiro {

struct Library {
    bool subFolders = false;
    QString name;
    QString folder;

    bool operator==(const Library&) const = default;
};

class LibraryList {
public:
    // The library of a line, or nullopt for a line that holds none.
    static std::optional<Library> parseLine(const QString& line);
    static QString lineOf(const Library& library);
    // A name the list can hold: not empty, no "¤", no control character
    // (line breaks included).
    static bool isValidName(const QString& name);
    // How the management window shows a library: name + " : " + folder.
    static QString caption(const Library& library);
    // The first-level sub-folders of a folder, sorted without regard to case;
    // names beginning with "." (the folder itself, its parent, hidden ones)
    // are left out.
    static QStringList subFolders(const QString& folder);
    // The folders whose miniatures belong to a library: its folder and, for
    // a library with sub-libraries, each first-level sub-folder.
    static QStringList foldersOf(const Library& library);

    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    // False when the file cannot be read (the list is then empty).
    bool load(const QString& path);
    bool save(const QString& path, QString* error = nullptr) const;

    // The libraries, in file order (lines that hold none are skipped).
    QList<Library> libraries() const;
    int count() const { return int(libraries().size()); }
    std::optional<Library> at(int k) const;

    // Changes of the list; false (nothing changed) for a name that is not
    // valid, an index out of range or a folder that is not absolute.
    bool add(const Library& library);
    bool rename(int k, const QString& name);
    bool remove(int k);

private:
    // The line index of library k, or -1.
    int lineOfLibrary(int k) const;

    QStringList lines_;
};

} // namespace qiro
