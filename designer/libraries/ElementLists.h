#pragma once
// The element lists of the miniatures window: which family each list action
// shows, with its captions, how the charge names split into the two folder
// lists, and the geometry of the thumbnail grid.

#include "ElementCatalogue.h"
#include "layers/ImageInsertion.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qiro {

// The list a grid shows; picking from it inserts in the matching mode.
enum class ListKind {
    Library = 0,
    Shields = 1,
    Partitions = 2,
    Pieces = 3,
    Charges = 4,
    Borders = 5,
    Ornaments = 7,
    Charges2 = 8,
    Positions = 9,
};

struct ListView {
    ListKind kind;
    const char* handler; // the action's handler name
    char family;         // the code letter; 0 for the two single archives
    int folderCaption;   // caption of the folder line (message), 0: none
    int folderHint;      // hint of the folder list (message), 0: none
    int gridTitle;       // title of the grid (message), followed by the name
};

class ElementLists {
public:
    static constexpr int kFirstSizeMessage = 138; // to 141, sizes 1 to 4
    static constexpr int kDefaultSize = 2;

    // The eight list views, in the order of the list actions.
    static const QList<ListView>& views();
    // The view of a kind or of a handler name; nullptr for none.
    static const ListView* view(ListKind kind);
    static const ListView* viewOfHandler(const QString& handler);
    // Shield shapes replace image 0; everything else is added.
    static ImageInsertion::Mode insertionMode(ListKind kind);
    static bool isChargeList(ListKind kind)
    {
        return kind == ListKind::Charges || kind == ListKind::Charges2;
    }

    // The first folder list of a family: the display names, or for the
    // charges the distinct categories sorted case-insensitively.
    static QStringList folders(const QList<CatalogueElement>& family, bool charges);
    // The sub-categories of a category, in list order.
    static QStringList subFolders(const QList<CatalogueElement>& family, const QString& category);
    // The code behind a choice (folder, and sub-folder for charges); "" for none.
    static QString codeOf(const QList<CatalogueElement>& family, bool charges,
                          const QString& folder, const QString& subFolder = {});
};

// The thumbnail grid of the miniatures window: columns from the width of the
// title panel, cells of 83 x 107 spaced 89 x 115.
class ThumbnailGrid {
public:
    static constexpr int kColumnStep = 91; // what one column takes of the panel
    static constexpr int kCellWidth = 83;
    static constexpr int kCellHeight = 107;
    static constexpr int kColumnGap = 6;
    static constexpr int kRowGap = 8;
    static constexpr int kLeftMargin = 2;

    // At least one column, however narrow the panel.
    static int columns(int panelWidth);
    // The thumbnail of a picture: the cell width for a picture no taller
    // than 1.2273 times its width, else the cell height, in proportion;
    // never a side of 0. An empty size (the placeholder) fills the cell.
    static QSize fit(QSize picture);
    // Where thumbnail n of the given size lies.
    static QRect place(int n, int columns, QSize thumbnail);
    // The vertical scroll range of count thumbnails.
    static int rows(int count, int columns);
    static int scrollRange(int count, int columns);
};

} // namespace qiro
