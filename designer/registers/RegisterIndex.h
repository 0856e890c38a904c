#pragma once
// The registers index: the entries of the register packages of the
// "dessins" folder, their synonym groups and word codes, and the search by
// blazon words.
//
// A package is a direct sub-folder of "dessins" holding entry files
// ("*.txt", lines scrambled at the positions p mod 3 equal to 0 or 2, fields
// separated by tabs), a picture archive named after the folder + ".img" and,
// once indexed, the marker "ver.ver". The shared synonym list "INDX.txt"
// (one group per line, each word followed by "$") and number list
// "INDC.txt" (word "$" number) sit in "dessins" itself.
//
// The build writes the index files "x098_a03" … "x098_a26" under temporary
// names, renames them into place together, then writes the manifest
// "x098_a02" (the entry files it read, with their sizes and times, then the
// SHA-256 of each index file written) and last the markers. A start rebuilds
// when a package lacks its marker, when the manifest no longer matches the
// packages (a package was updated, added or removed) or when an index file
// no longer matches its checksum; index files that do not agree in length
// are never trusted.
//
// In memory the index keeps, besides the lists of the files, one posting
// list per code (the entries whose code string holds it, in increasing
// order) and a hash from word to code, so a search intersects the posting
// lists of its codes, shortest first.

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qiro {

// What the build reports to its progress window: a loading step shows a
// message and advances the bar, a step only advances it.
struct RegisterProgress {
    std::function<void(int message)> loadingStep;
    std::function<void()> step;
};

struct RegisterBuildReport {
    bool ok = false;
    QString error;             // why the build stopped, when it did
    int entries = 0;           // entries indexed
    int groups = 0;            // word groups
    int codes = 0;             // codes given (groups and number-list lines)
    int malformedLines = 0;    // entry lines skipped (too few fields, bad package name)
    QStringList uncodedGroups; // groups left without a code when the codes ran out
};

class RegisterIndex {
public:
    // Caps on what packages may hold: hostile packages must not exhaust
    // memory.
    static constexpr int kMaxEntries = 1000000;
    static constexpr int kMaxPackages = 10000;
    static constexpr qint64 kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxPicturePixels = 4 * 1024 * 1024;

    // File names inside "dessins".
    static QString fileName(int number); // 3 → "x098_a03"
    static QString manifestName() { return QStringLiteral("x098_a02"); }
    static QString synonymsName() { return QStringLiteral("INDX.txt"); }
    static QString numbersName() { return QStringLiteral("INDC.txt"); }
    static QString markerName() { return QStringLiteral("ver.ver"); }

    // The package folders of dessins, sorted: direct sub-folders, no link,
    // no hidden folder.
    static QStringList packageFolders(const QString& dessins);
    // True when a package lacks its marker, or the manifest of the last build
    // does not match the packages as they are.
    static bool needsBuild(const QString& dessins);

    // Builds the index from the packages of dessins and writes its files and
    // the markers; on failure nothing is replaced and no marker is written.
    // The index in memory is the one built (also when writing failed).
    RegisterBuildReport build(const QString& dessins, const RegisterProgress& progress = {});
    // Reads the index files. False when a file is missing or the files do not
    // agree in length: the index is then empty and must be rebuilt.
    bool load(const QString& dessins, const RegisterProgress& progress = {},
              QString* why = nullptr);

    // The entries (parallel lists, by entry number).
    int entryCount() const { return int(packages_.size()); }
    const QStringList& packages() const { return packages_; }
    const QStringList& pictures() const { return pictures_; }
    const QStringList& names() const { return names_; }
    const QStringList& secondTexts() const { return seconds_; }
    const QStringList& blazons() const { return blazons_; }
    const QStringList& codeStrings() const { return codeStrings_; }
    // The word groups, the word list offered to the user, and the parallel
    // words and codes of every coded word.
    const QStringList& groups() const { return groups_; }
    const QStringList& userWords() const { return userWords_; }
    const QStringList& words() const { return words_; }
    const QStringList& codes() const { return codes_; }

    // The code of a word (any case), or "" when it has none.
    QString codeOf(const QString& word) const;
    // The group of a code, or "" for a code of the number list.
    QString groupOf(const QString& code) const;
    // The entries whose blazons hold a word of the group of every known word
    // of the criteria, in increasing order. Unknown words do not narrow the
    // search; criteria without a known word find nothing.
    std::vector<int> search(const QString& criteria) const;

    // The picture of entry n, read from its package's archive in memory; a
    // null image when the archive or the member is missing or unreadable.
    QImage picture(const QString& dessins, int n) const;

    void clear();

    // The designer's index, built or read at start-up.
    static RegisterIndex& global();

private:
    void index();
    bool writeFiles(const QString& dessins, QString* error) const;

    QStringList packages_, pictures_, names_, seconds_, blazons_, codeStrings_;
    QStringList groups_, userWords_, words_, codes_, numberRecords_;
    QHash<QString, int> codeOfWord_;
    std::vector<std::vector<int>> postings_;
};

} // namespace qiro
