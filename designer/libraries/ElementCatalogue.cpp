/*
 * Turns language-table messages into per-family element lists and maps element codes to archive
 * paths under the program folders. build() parses each message in range with parse(), keeps an
 * element only when its display archive file exists, and files it into the slot of lists_ that
 * familyIndex() picks; family() and find() then read those slots. The path helpers are static and
 * depend only on the code's first letter, the charge size and the Paths roots, so they work
 * without a built catalogue.
 */
#include "ElementCatalogue.h"

#include "shell/Paths.h"

#include "LanguageTable.h"

#include <QFileInfo>

namespace qiro {

namespace {

// Position of letter in kFamilies, which is also its slot in lists_; -1 for any other letter,
// including 'b', which folderOf() knows but which is no family.
int familyIndex(QChar letter)
{
    for (int i = 0; i < 6; ++i)
        if (letter == QLatin1Char(ElementCatalogue::kFamilies[i])) return i;
    return -1;
}

const QString kSeparator = QStringLiteral(" - ");

} // namespace

std::optional<CatalogueElement> ElementCatalogue::parse(int message, const QString& text)
{
    // The text must be strictly longer than the code so the name is never empty: "mABCDLion" gives
    // code "mABCD" and name "Lion", while a five-character text gives nullopt.
    if (text.size() <= kCodeLength || !isFamily(text[0])) return std::nullopt;
    return CatalogueElement{message, text.left(kCodeLength), text.mid(kCodeLength)};
}

bool ElementCatalogue::isFamily(QChar letter)
{
    return familyIndex(letter) >= 0;
}

QString ElementCatalogue::folderOf(QChar family)
{
    switch (family.unicode()) {
    case 'p':
        return QStringLiteral("ensemble/partitions/");
    case 'z':
        return QStringLiteral("ensemble/pieces/");
    case 'e':
        return QStringLiteral("bordures/");
    case 'm':
    case 'a':
    case 'b':
        return QStringLiteral("ensemble/meubles/");
    case 'o':
        return QStringLiteral("ornements/");
    default:
        return {};
    }
}

QString ElementCatalogue::sizeFolder(int size)
{
    static const char* const folders[] = {"ensemble/meubles_gt/", "ensemble/meubles_mt/",
                                          "ensemble/meubles_pt/", "ensemble/meubles_tt/"};
    // Sizes 1 to 4 index the table directly: 1 gives the _gt folder, 4 the _tt folder.
    if (size < 1 || size > kSmallestSize) return {};
    return QLatin1String(folders[size - 1]);
}

QString ElementCatalogue::displayArchive(const Paths& paths, const QString& code)
{
    // An empty code returns "" before code[0] is read; an unknown letter gets no folder and so
    // lands directly under the display root.
    if (code.isEmpty()) return {};
    return paths.plusDisplay() + folderOf(code[0]) + code + QStringLiteral(".zip");
}

QString ElementCatalogue::elementArchive(const Paths& paths, const QString& code, int size,
                                         bool preferBlurred)
{
    if (code.isEmpty()) return {};
    // Non-charge families ignore size and preferBlurred.
    if (!isCharge(code[0])) return paths.plus() + folderOf(code[0]) + code + QStringLiteral(".zip");
    QString archive = code;
    // Example: "a1234" at size 1 with preferBlurred becomes "b1234.zip" in ensemble/meubles_gt/;
    // at size 3 it stays "a1234".
    if (preferBlurred && code[0] == QLatin1Char('a') && (size == 1 || size == 2))
        archive[0] = QLatin1Char('b');
    const QString folder = sizeFolder(size);
    // A size outside 1 to 4 yields "" for charges.
    if (folder.isEmpty()) return {};
    return paths.plus() + folder + archive + QStringLiteral(".zip");
}

QString ElementCatalogue::shieldsArchive(const Paths& paths, bool display)
{
    return (display ? paths.plusDisplay() : paths.plus()) + QStringLiteral("ecus.zip");
}

QString ElementCatalogue::positionsArchive(const Paths& paths, bool display)
{
    return (display ? paths.plusDisplay() : paths.plus()) + QStringLiteral("positions.zip");
}

QString ElementCatalogue::category(const QString& name)
{
    // Only the first separator splits: "Beasts - Lion - Rampant" has category "Beasts" and
    // sub-category "Lion - Rampant".
    const qsizetype at = name.indexOf(kSeparator);
    return at < 0 ? name : name.left(at);
}

QString ElementCatalogue::subCategory(const QString& name)
{
    const qsizetype at = name.indexOf(kSeparator);
    return at < 0 ? QString() : name.mid(at + kSeparator.size());
}

void ElementCatalogue::build(const LanguageTable& table, const Paths& paths)
{
    // Every list is emptied first, so a rebuild for another language keeps nothing of the previous
    // one.
    for (auto& list : lists_)
        list.clear();
    // Messages past the end of a shorter table are never asked for.
    const int last = std::min(kLastMessage, table.size() - 1);
    for (int n = kFirstMessage; n <= last; ++n) {
        const auto element = parse(n, table.message(n));
        if (!element) continue;
        // One file check per parsed message; elements keep message order within their family.
        if (!QFileInfo(displayArchive(paths, element->code)).isFile()) continue;
        lists_[familyIndex(element->code[0])].append(*element);
    }
}

const QList<CatalogueElement>& ElementCatalogue::family(QChar letter) const
{
    // Unknown letters get this shared empty list, so callers can always iterate the result.
    static const QList<CatalogueElement> none;
    const int i = familyIndex(letter);
    return i < 0 ? none : lists_[i];
}

const CatalogueElement* ElementCatalogue::find(const QString& code) const
{
    if (code.isEmpty()) return nullptr;
    // Only the list of the code's first letter is searched; the pointer refers into lists_, so the
    // next build() clears what it points at.
    for (const CatalogueElement& e : family(code[0]))
        if (e.code == code) return &e;
    return nullptr;
}

} // namespace qiro
