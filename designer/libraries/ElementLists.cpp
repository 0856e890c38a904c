/*
 * Holds the static table of list views, the helpers that turn a family's catalogue elements into
 * folder choices and back into codes, and ThumbnailGrid's integer layout arithmetic. The
 * miniatures window looks up a ListView by kind or handler, builds the folder and sub-folder lists
 * from a family list, then maps the user's choice back to a code with codeOf(). columns() feeds
 * place(), rows() and scrollRange(), which all work from the cell constants.
 */
#include "ElementLists.h"

#include <algorithm>

namespace qiro {

const QList<ListView>& ElementLists::views()
{
    // Fields in order: kind, handler, family letter, folder caption, folder hint, grid title. Both
    // charge views share the same three messages, and the two single-archive views have no family
    // and no folder line. Pointers returned by view() and viewOfHandler() refer into this static
    // list and stay valid for the program's life.
    static const QList<ListView> all = {
        {ListKind::Shields, "LI01ListeECUS", 0, 0, 0, 63},
        {ListKind::Positions, "LI02ListePOSI", 0, 0, 0, 64},
        {ListKind::Partitions, "LI03Partitions", 'p', 182, 65, 183},
        {ListKind::Pieces, "LI04Pieces", 'z', 187, 66, 188},
        {ListKind::Borders, "LI05Bordures", 'e', 184, 67, 186},
        {ListKind::Charges, "LI06Meubles", 'm', 179, 68, 180},
        {ListKind::Ornaments, "LI07Ornements", 'o', 185, 69, 189},
        {ListKind::Charges2, "LI08Meubles", 'a', 179, 68, 180},
    };
    return all;
}

const ListView* ElementLists::view(ListKind kind)
{
    for (const ListView& v : views())
        if (v.kind == kind) return &v;
    return nullptr;
}

const ListView* ElementLists::viewOfHandler(const QString& handler)
{
    for (const ListView& v : views())
        if (handler == QLatin1String(v.handler)) return &v;
    return nullptr;
}

ImageInsertion::Mode ElementLists::insertionMode(ListKind kind)
{
    return kind == ListKind::Shields ? ImageInsertion::Mode::Shield : ImageInsertion::Mode::Normal;
}

QStringList ElementLists::folders(const QList<CatalogueElement>& family, bool charges)
{
    QStringList names;
    for (const CatalogueElement& e : family) {
        const QString name = charges ? ElementCatalogue::category(e.name) : e.name;
        // For charges each category is added once; other families append every display name,
        // duplicates included.
        if (!charges || !names.contains(name)) names << name;
    }
    if (charges)
        std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return names;
}

QStringList ElementLists::subFolders(const QList<CatalogueElement>& family, const QString& category)
{
    QStringList subs;
    for (const CatalogueElement& e : family)
        if (ElementCatalogue::category(e.name) == category)
            subs << ElementCatalogue::subCategory(e.name);
    return subs;
}

QString ElementLists::codeOf(const QList<CatalogueElement>& family, bool charges,
                             const QString& folder, const QString& subFolder)
{
    // Charge names are rebuilt as "folder - subFolder" and must equal the stored name exactly; the
    // first match wins.
    const QString name = charges ? folder + QStringLiteral(" - ") + subFolder : folder;
    for (const CatalogueElement& e : family)
        if (e.name == name) return e.code;
    return {};
}

int ThumbnailGrid::columns(int panelWidth)
{
    // Example: a 300-pixel panel gives 300 / 91 = 3 columns; any width under 91 still gives 1.
    return std::max(1, panelWidth / kColumnStep);
}

QSize ThumbnailGrid::fit(QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0) return {kCellWidth, kCellHeight};
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    // height / width <= 1.2273, in integers.
    if (h * 10000 <= w * 12273) return {kCellWidth, int(std::max<qint64>(1, h * kCellWidth / w))};
    return {int(std::max<qint64>(1, w * kCellHeight / h)), kCellHeight};
}

QRect ThumbnailGrid::place(int n, int columns, QSize thumbnail)
{
    // Example: n 5 in 3 columns is row 1, column 2; an 83 x 83 thumbnail there is centred at left
    // 2 * 89 + 2 = 180 and top 12 + 115 = 127.
    columns = std::max(1, columns);
    const int row = n / columns;
    const int column = n - row * columns;
    const int top = (kCellHeight - thumbnail.height()) / 2 + row * (kCellHeight + kRowGap);
    const int left =
        (kCellWidth - thumbnail.width()) / 2 + column * (kCellWidth + kColumnGap) + kLeftMargin;
    return {QPoint(left, top), thumbnail};
}

int ThumbnailGrid::rows(int count, int columns)
{
    columns = std::max(1, columns);
    // A count up to one full row, zero included, gives 1; otherwise 7 thumbnails in 3 columns give
    // (7 + 2) / 3 = 3 rows.
    if (count <= columns) return 1;
    // (count + columns - 0.1) / columns, fraction dropped.
    return (count + columns - 1) / columns;
}

int ThumbnailGrid::scrollRange(int count, int columns)
{
    // Rows times the 115-pixel row pitch: 3 rows give 345.
    return rows(count, columns) * (kCellHeight + kRowGap);
}

} // namespace qiro
