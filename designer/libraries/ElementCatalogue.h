#pragma once
// The built-in element catalogue: messages 1000 to 1300 of the language table
// name the elements, five characters of code then the display name; the first
// character of the code is the family. An element is listed only when its
// display archive exists under the program folder.

#include <QList>
#include <QString>

#include <optional>

namespace qiro {

class LanguageTable;
class Paths;

struct CatalogueElement {
    int message = 0;
    QString code; // five characters
    QString name; // charges: "Category - Sub-category"
};

class ElementCatalogue {
public:
    static constexpr int kFirstMessage = 1000;
    static constexpr int kLastMessage = 1300;
    static constexpr int kCodeLength = 5;
    // The charge sizes of the miniatures window, 1 (largest) to 4.
    static constexpr int kSmallestSize = 4;
    // The families in the order of the list actions.
    static constexpr char kFamilies[] = {'p', 'z', 'e', 'm', 'a', 'o'};

    // Code and name of one message; nullopt for a text too short to hold a
    // code and a name, or of no family.
    static std::optional<CatalogueElement> parse(int message, const QString& text);
    static bool isFamily(QChar letter);
    // Both charge sets.
    static bool isCharge(QChar letter) { return letter == 'm' || letter == 'a'; }

    // "ensemble/partitions/", "ensemble/pieces/", "bordures/",
    // "ensemble/meubles/" (both charge sets), "ornements/"; "" for another letter.
    static QString folderOf(QChar family);
    // "ensemble/meubles_gt/" (1), "_mt/" (2), "_pt/" (3), "_tt/" (4); "" otherwise.
    static QString sizeFolder(int size);

    // The display archive of an element (plus_aff + folder + code + ".zip").
    static QString displayArchive(const Paths& paths, const QString& code);
    // The element archive: charges come from the size folder, and a code of
    // the second set reads its blurred-outline twin ("b" for "a") in sizes 1
    // and 2 when blurred outlines are preferred.
    static QString elementArchive(const Paths& paths, const QString& code, int size = 2,
                                  bool preferBlurred = false);
    // The two archives of the shield shapes and of the positions.
    static QString shieldsArchive(const Paths& paths, bool display);
    static QString positionsArchive(const Paths& paths, bool display);

    // Category and sub-category of a charge name (the parts around the first
    // " - "); a name without it is its own category with no sub-category.
    static QString category(const QString& name);
    static QString subCategory(const QString& name);

    // Fills the family lists from the current language of table, keeping the
    // elements whose display archive exists.
    void build(const LanguageTable& table, const Paths& paths);
    const QList<CatalogueElement>& family(QChar letter) const;
    // The element of code (any family), or nullptr.
    const CatalogueElement* find(const QString& code) const;

private:
    QList<CatalogueElement> lists_[6];
};

} // namespace qiro
