#pragma once
// The word index of the user's libraries ("sources/Index.txt") and the word
// rule it shares with the blazon analysis.
//
// Index.txt is plain text, one word a line, sorted without regard to case,
// each word once: the word, "$", then the absolute path of every file whose
// name holds the word, each followed by "¤", in the order the walk found
// them. A word never holds "$" or "¤", so every line splits back the same.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qiro {

class Paths;

class LibraryIndex {
public:
    static constexpr QChar kWordEnd = QLatin1Char('$');

    // The 21 word separators: space ( ) ; : , . ° ! ? + * [ ] / { } = # " '
    static bool isSeparator(QChar c);
    // The words of text, cut at every separator (empty words dropped).
    static QStringList words(const QString& text);
    // The 37 stop words of the index, compared with the lower-cased word.
    static bool isStopWord(const QString& word);
    // Only the letters A to Z are lowered; accented capitals stay.
    static QString lowerAscii(const QString& text);
    // The words a file name gives the index: the name without its last four
    // characters, lowered, cut into words of two characters or more that are
    // neither stop words nor hold "$" or "¤"; each word once, in order.
    static QStringList fileWords(const QString& fileName);
    static QStringList fileWords(QStringView fileName);

    // The library folders of the index: the personal library, then the
    // folder of every line of the library list (flag, name, "¤", folder),
    // each once. Lines without a folder are skipped.
    static QStringList libraryFolders(const Paths& paths, const QStringList& libraryList);

    // Every file of the folders: each folder and all its sub-folders, depth
    // first in name order, then the files of each of these folders in name
    // order, as absolute "/" paths. Symbolic links are never followed (nor
    // listed), a folder is walked once however it is reached, and a missing
    // or unreadable folder contributes nothing.
    static QStringList collectFiles(const QStringList& folders);

    // Progress of a build: what is done of how many, in two phases (files,
    // then words).
    using Progress = std::function<void(int phase, qsizetype done, qsizetype total)>;
    // The index lines of the files, in order.
    static QStringList build(const QStringList& files, const Progress& progress = {});

    // Builds the index of the libraries (libraryFolders()) and writes it as
    // sources/Index.txt; false with error when it cannot be written (the old
    // file then stays).
    static bool rebuild(const Paths& paths, const QStringList& libraryList,
                        const Progress& progress = {}, QString* error = nullptr);

    // The parallel lists of a loaded index.
    struct Entries {
        QStringList words;
        QStringList paths; // each path followed by "¤"
    };
    // Reads the lines of an index; a line without "$", with an empty word or
    // a word holding "¤" is skipped. nullopt when the file cannot be read.
    static std::optional<Entries> read(const QString& file);
    static Entries parse(const QStringList& lines);
    // The paths of one entry's path string.
    static QStringList splitPaths(const QString& pathString);
};

} // namespace qiro
