// The element lists of the miniatures window: the view of each list action,
// the charge folders, the insertion mode and the thumbnail grid geometry.
#include "libraries/ElementLists.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

// All eight list actions are checked: handler name to kind, family letter, folder caption, hint
// and grid title message numbers. views() must hold exactly these eight, and view(kind) must
// return the same pointer as viewOfHandler.
TEST(ElementLists, ViewOfEachListAction)
{
    struct Case {
        const char* handler;
        ListKind kind;
        char family;
        int caption;
        int hint;
        int title;
    };
    // Shields and Positions have no family and no folder messages. Both charge lists share
    // 179/68/180 and differ only by family, m or a.
    const Case cases[] = {
        {"LI01ListeECUS", ListKind::Shields, 0, 0, 0, 63},
        {"LI02ListePOSI", ListKind::Positions, 0, 0, 0, 64},
        {"LI03Partitions", ListKind::Partitions, 'p', 182, 65, 183},
        {"LI04Pieces", ListKind::Pieces, 'z', 187, 66, 188},
        {"LI05Bordures", ListKind::Borders, 'e', 184, 67, 186},
        {"LI06Meubles", ListKind::Charges, 'm', 179, 68, 180},
        {"LI07Ornements", ListKind::Ornaments, 'o', 185, 69, 189},
        {"LI08Meubles", ListKind::Charges2, 'a', 179, 68, 180},
    };
    ASSERT_EQ(ElementLists::views().size(), std::size(cases));
    for (const Case& c : cases) {
        const ListView* v = ElementLists::viewOfHandler(QLatin1String(c.handler));
        ASSERT_NE(v, nullptr) << c.handler;
        EXPECT_EQ(v->kind, c.kind) << c.handler;
        EXPECT_EQ(v->family, c.family) << c.handler;
        EXPECT_EQ(v->folderCaption, c.caption) << c.handler;
        EXPECT_EQ(v->folderHint, c.hint) << c.handler;
        EXPECT_EQ(v->gridTitle, c.title) << c.handler;
        EXPECT_EQ(ElementLists::view(c.kind), v) << c.handler;
    }
    // An unrelated handler and the Library kind have no view.
    EXPECT_EQ(ElementLists::viewOfHandler("AF03Miniatures"), nullptr);
    EXPECT_EQ(ElementLists::view(ListKind::Library), nullptr);
}

// Across every view, only the Shields kind maps to Shield insertion. Library, which has no view,
// gets Normal.
TEST(ElementLists, OnlyTheShieldListReplacesImageZero)
{
    for (const ListView& v : ElementLists::views())
        EXPECT_EQ(ElementLists::insertionMode(v.kind) == ImageInsertion::Mode::Shield,
                  v.kind == ListKind::Shields)
            << v.handler;
    EXPECT_EQ(ElementLists::insertionMode(ListKind::Library), ImageInsertion::Mode::Normal);
}

// "animaux" and "Animaux" differ only by case. This lets the tests tell case-sensitive
// distinctness apart from case-blind sorting.
QList<CatalogueElement> charges()
{
    return {{1100, "m0001", "animaux - Lion"},  {1101, "m0002", "Astres - Soleil"},
            {1102, "m0003", "Animaux - Aigle"}, {1103, "m0004", "animaux - Cerf"},
            {1104, "m0005", "Astres - Lune"},   {1105, "m0006", "Sans catégorie"}};
}

// With true, folders are the distinct categories, compared with case but sorted without it. "Sans
// catégorie" has no " - ", so its only sub-folder is "". codeOf finds no "Animaux"/"Lion" because
// that Lion is filed under lower-case "animaux".
TEST(ElementLists, ChargeCategoriesAreDistinctAndSortedIgnoringCase)
{
    EXPECT_EQ(ElementLists::folders(charges(), true),
              QStringList({"animaux", "Animaux", "Astres", "Sans catégorie"}));
    struct Case {
        const char* category;
        QStringList subs;
    };
    const Case cases[] = {
        {"animaux", {"Lion", "Cerf"}}, // list order, case kept apart
        {"Astres", {"Soleil", "Lune"}},
        {"Sans catégorie", {""}},
        {"Absent", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementLists::subFolders(charges(), QString::fromUtf8(c.category)), c.subs)
            << c.category;
    EXPECT_EQ(ElementLists::codeOf(charges(), true, "Astres", "Lune"), "m0005");
    EXPECT_EQ(ElementLists::codeOf(charges(), true, "Animaux", "Aigle"), "m0003");
    EXPECT_EQ(ElementLists::codeOf(charges(), true, "Animaux", "Lion"), "");
}

// With false, folders are the plain names in list order with duplicates kept, and codeOf returns
// the first match: p0001, not p0003.
TEST(ElementLists, PlainFamiliesListTheirNamesInOrder)
{
    const QList<CatalogueElement> partitions = {
        {1000, "p0002", "Tranché"}, {1001, "p0001", "Parti"}, {1002, "p0003", "Parti"}};
    EXPECT_EQ(ElementLists::folders(partitions, false), QStringList({"Tranché", "Parti", "Parti"}));
    EXPECT_EQ(ElementLists::codeOf(partitions, false, "Parti"), "p0001");
    EXPECT_EQ(ElementLists::codeOf(partitions, false, "Coupé"), "");
    EXPECT_TRUE(ElementLists::folders({}, true).isEmpty());
}

// These cases fit one column per 91 pixels with at least one: 181 gives 1, 182 gives 2, 455 gives
// 5, and 0 or negative widths give 1.
TEST(ThumbnailGrid, ColumnsFromThePanelWidth)
{
    const std::pair<int, int> cases[] = {{0, 1},   {50, 1},  {90, 1},  {91, 1},
                                         {181, 1}, {182, 2}, {455, 5}, {-10, 1}};
    for (auto [width, columns] : cases)
        EXPECT_EQ(ThumbnailGrid::columns(width), columns) << width;
}

// Scaling truncates and keeps each side at least 1. 200x100 scales to width 83, giving 83x41 from
// 41.5. 60x120 scales to height 107, giving 53x107. A 0x0 picture gets the whole 83x107 cell.
TEST(ThumbnailGrid, FitsPicturesToTheCell)
{
    struct Case {
        QSize picture;
        QSize thumbnail;
    };
    const Case cases[] = {
        {{100, 100}, {83, 83}},
        {{200, 100}, {83, 41}},
        {{10000, 1}, {83, 1}}, // never a side of 0
        {{1, 10000}, {1, 107}},
        {{10000, 12273}, {83, 101}}, // exactly the limit ratio: the cell width
        {{10000, 12274}, {87, 107}}, // beyond it: the cell height
        {{60, 120}, {53, 107}},
        {{0, 0}, {83, 107}}, // the placeholder fills the cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailGrid::fit(c.picture), c.thumbnail)
            << c.picture.width() << "x" << c.picture.height();
}

// These cases give columns 89 pixels apart and rows 115 apart, with each thumbnail centred in its
// cell. n=3 with 3 columns and width 53 sits at row 1, column 0: x = 2 + (83-53)/2 = 17, y = 115.
TEST(ThumbnailGrid, PlacesThumbnailsRowByRow)
{
    struct Case {
        int n;
        int columns;
        QSize size;
        QPoint topLeft;
    };
    const Case cases[] = {
        {0, 3, {83, 107}, {2, 0}},    {1, 3, {83, 107}, {91, 0}},  {2, 3, {83, 41}, {180, 33}},
        {3, 3, {53, 107}, {17, 115}}, {7, 3, {83, 83}, {91, 242}}, {4, 1, {83, 107}, {2, 460}},
        {2, 0, {83, 107}, {2, 230}}, // no column counts as one
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailGrid::place(c.n, c.columns, c.size), QRect(c.topLeft, c.size)) << c.n;
}

// Rows are count divided by columns rounded up, with at least one row even for zero items. The
// scroll range is rows times the 115-pixel row pitch: 40 items in 6 columns give 7 rows, 805.
TEST(ThumbnailGrid, ScrollRangeCoversEveryRow)
{
    struct Case {
        int count;
        int columns;
        int rows;
    };
    const Case cases[] = {{0, 4, 1}, {1, 4, 1}, {4, 4, 1},   {5, 4, 2},
                          {8, 4, 2}, {9, 4, 3}, {40, 1, 40}, {40, 6, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(ThumbnailGrid::rows(c.count, c.columns), c.rows) << c.count << "/" << c.columns;
        EXPECT_EQ(ThumbnailGrid::scrollRange(c.count, c.columns), c.rows * 115);
    }
}

} // namespace
