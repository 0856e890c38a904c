#pragma once
// The keyword tables of the blazon entry, loaded at start-up:
//
// - keyword pairs ("sources/Clefmots.txt", scrambled lines "keyword¤form"):
//   the word forms a blazon may hold and the keyword each stands for;
// - word links ("sources/Indexlien.txt", scrambled lines
//   "keyword¤references"): the catalogue entries of each keyword, every
//   reference ended by "$" and made of one ignored character, a folder
//   name, "\", the five-character element code, "\" and the entry name;
// - the word index of the libraries ("sources/Index.txt", LibraryIndex.h).
//
// A line is split at its first "¤"; a line without one is a keyword with
// no form or no reference.

#include "libraries/LibraryIndex.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qiro {

class Paths;

// One catalogue entry named by a word link.
struct KeywordItem {
    QString code;  // five characters; its first letter gives the family
    QString entry; // the bare entry name of the element's archives
};

class KeywordTables {
public:
    // Reads the three files; a missing or unreadable file leaves its lists
    // empty.
    void load(const Paths& paths);
    // Reads only the word index again (after it was rebuilt).
    void loadIndex(const QString& file);

    void setPairs(const QStringList& lines);     // unscrambled lines
    void setWordLinks(const QStringList& lines); // unscrambled lines
    void setIndex(const LibraryIndex::Entries& index)
    {
        index_ = index;
        ++revision_;
    }

    // Changes whenever a table is set or loaded (windows refill their lists
    // when it moved).
    int revision() const { return revision_; }

    const QStringList& keywords() const { return keywords_; }
    const QStringList& forms() const { return forms_; }
    const QStringList& linkKeywords() const { return linkKeywords_; }
    const QStringList& references() const { return references_; }
    const LibraryIndex::Entries& index() const { return index_; }

    // The keyword of the first pair whose form is word, ignoring case;
    // nullopt when no form matches.
    std::optional<QString> keywordOf(const QString& word) const;
    // The reference string of a keyword, ignoring case; nullopt when the
    // word links do not name it.
    std::optional<QString> referencesOf(const QString& keyword) const;
    // The keyword list of the descriptive-text window: the index words and
    // the word-link keywords, sorted without regard to case, each once.
    QStringList keywordList() const;

    // The items of a reference string, in order. An item too short to hold
    // a code, or whose entry is empty or not a bare name, is dropped.
    static QList<KeywordItem> items(const QString& references);
    // Lines of a scrambled keyword file, unscrambled; nullopt when it cannot
    // be read.
    static std::optional<QStringList> readScrambled(const QString& file);

    static KeywordTables& global();

private:
    QStringList keywords_, forms_;
    QStringList linkKeywords_, references_;
    LibraryIndex::Entries index_;
    // Case-folded form -> the first pair; case-folded link keyword -> line.
    QHash<QString, qsizetype> formIndex_;
    QHash<QString, qsizetype> linkIndex_;
    int revision_ = 0;
};

} // namespace qiro
