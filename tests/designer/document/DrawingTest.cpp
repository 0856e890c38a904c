// The operations of the drawing model: names, selection, association groups,
// removal and exchange with their renumbering rules.
#include "DocumentTestSupport.h"
#include "EditDrawing.h"

#include "document/Drawing.h"

#include <gtest/gtest.h>

using qiro::test::edit;

using namespace qiro;
using qiro::test::linksOf;
using qiro::test::slotsOf;
using qiro::test::stackOf;
using V = std::vector<int>;

namespace {

// Groups `members` around `centre` the way the images list does: select the
// centre, associate each member.
void group(Drawing& d, int centre, const V& members)
{
    // The centre stays selected, so a second call with the same centre adds to its group.
    d.select(centre);
    for (int m : members)
        d.associate(m);
}

// Every list names exactly the other members of its group (symmetry).
void expectSymmetric(const Drawing& d)
{
    // Also checks that slot 0 of each list holds the image's own index.
    for (int i = 0; i <= d.lastIndex(); ++i) {
        EXPECT_EQ(d.image(i).links[0], i) << "slot 0 of image " << i;
        for (int m : linksOf(d.image(i))) {
            // Slot 0 is the image itself; only the other members need to name it back.
            if (m == i) continue;
            const V other = linksOf(d.image(m));
            EXPECT_NE(std::find(other.begin(), other.end(), i), other.end())
                << m << " does not name " << i;
        }
    }
}

} // namespace

TEST(DrawingNames, FreeAndUniqueNames)
{
    Drawing d = stackOf(3);
    edit(d).image(1).name = "lion";
    edit(d).image(2).name = "lion (1)";
    EXPECT_FALSE(d.nameIsFree("lion"));
    EXPECT_TRUE(d.nameIsFree("Lion")); // exact comparison
    EXPECT_EQ(d.uniqueName("aigle"), "aigle");
    // 'lion' and 'lion (1)' are taken, so the first free suffix is (2).
    EXPECT_EQ(d.uniqueName("lion"), "lion (2)");
}

TEST(DrawingNames, BaseNames)
{
    const struct {
        const char* path;
        const char* base;
    } cases[] = {
        {"/x/imgptg/Dessin 3.ptg", "Dessin 3"},
        {"Dessin 1", "Dessin 1"}, // a new drawing's default name: whole name
        {"Dessin 2", "Dessin 2"}, // two new drawings never share a folder
        {"/p/photo.jpeg", "photo"},
        {"/p/a.b.ptg", "a.b"},
    };
    // The folder part and the last extension go: 'a.b.ptg' keeps 'a.b', and a name with no dot is
    // kept whole.
    for (const auto& c : cases)
        EXPECT_EQ(Drawing::baseNameOf(c.path), c.base) << c.path;
    Drawing d(10, 10, Drawing::Kind::Shield);
    d.filePath = "/d/Armes Dupont.ptg";
    d.tempFolder = "/t/temp/";
    // The working folder is the temporary folder plus the base name and '/'; the text file inside
    // takes the base name with '.tmp'.
    d.updateWorkingFolder();
    EXPECT_EQ(d.workingFolder, "/t/temp/Armes Dupont/");
    EXPECT_EQ(d.textFilePath, "/t/temp/Armes Dupont/Armes Dupont.tmp");
}

TEST(DrawingSelection, SelectKeepsExactlyOneSelected)
{
    Drawing d = stackOf(4);
    d.select(2);
    EXPECT_EQ(d.selected(), 2);
    // stackOf marks the drawing saved, so this one selection is enough to set the flag.
    EXPECT_TRUE(d.modified());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.image(i).selected, i == 2);
    // 9 is beyond the last index, 3.
    d.select(9); // out of range: nothing
    EXPECT_EQ(d.selected(), 2);
    d.setVisible(3, false);
    EXPECT_FALSE(d.image(3).visible);
}

TEST(DrawingAssociation, JoiningAGroupNamesEveryMember)
{
    // Associating image 3 with image 5 while 5 is grouped with 7.
    Drawing d = stackOf(8);
    group(d, 7, {5});
    group(d, 5, {3});
    // Trace: 7 with 5 gives {7,5} and {5,7}; associating 3 with 5 appends 3 to both lists, and 3's
    // list names 5 then 7 after its own index.
    EXPECT_EQ(linksOf(d.image(5)), (V{5, 7, 3}));
    EXPECT_EQ(linksOf(d.image(7)), (V{7, 5, 3}));
    EXPECT_EQ(linksOf(d.image(3)), (V{3, 5, 7}));
    expectSymmetric(d);
    EXPECT_FALSE(d.isSingle());
    // With 5 selected, the group is 5's list in slot order.
    EXPECT_EQ(d.groupOfSelected(), (V{5, 7, 3}));
}

TEST(DrawingAssociation, AnImageBelongsToOneGroupAtMost)
{
    Drawing d = stackOf(6);
    group(d, 1, {2});
    group(d, 3, {4});
    // Joining 3's group removes 2 from 1's, leaving 1 alone.
    group(d, 3, {2}); // 2 leaves 1's group first
    EXPECT_EQ(linksOf(d.image(1)), (V{1}));
    EXPECT_EQ(linksOf(d.image(2)), (V{2, 3, 4}));
    expectSymmetric(d);
}

TEST(DrawingAssociation, DissociateFreesTheImageOnly)
{
    Drawing d = stackOf(6);
    group(d, 1, {2, 3});
    d.dissociate(2);
    EXPECT_EQ(linksOf(d.image(2)), (V{2}));
    // The other two stay grouped: only 2's entries are removed.
    EXPECT_EQ(linksOf(d.image(1)), (V{1, 3}));
    EXPECT_EQ(linksOf(d.image(3)), (V{3, 1}));
    d.select(2);
    EXPECT_TRUE(d.isSingle());
}

TEST(DrawingAssociation, ImageZeroAndFullGroupsChangeNothing)
{
    Drawing d = stackOf(32);
    // Image 0 joins no group, whichever side of the association it is on.
    group(d, 1, {0});
    EXPECT_EQ(linksOf(d.image(1)), (V{1}));
    group(d, 0, {1});
    EXPECT_EQ(linksOf(d.image(0)), (V{0}));

    V members;
    for (int i = 2; i <= 30; ++i)
        members.push_back(i);
    group(d, 1, members); // 1 + 29 members: the group is full
    // The list has 30 slots, all in use once 29 members have joined image 1.
    EXPECT_EQ(d.image(1).linkCount(), 30);
    // Image 1 is still selected, so 31 would be a 31st member; nothing changes on either side.
    d.associate(31);
    EXPECT_EQ(d.image(1).linkCount(), 30);
    EXPECT_EQ(linksOf(d.image(31)), (V{31}));
    expectSymmetric(d);
}

TEST(DrawingRemoval, RenumbersTheLists)
{
    // Image 4's list names 2 and 3; removing 2 leaves the former 4 (now 3)
    // naming only the former 3 (now 2).
    Drawing d = stackOf(5);
    group(d, 4, {2, 3});
    d.select(2);
    // Before, 4 names {4,2,3}. After removing 2, the old 3 and 4 shift to 2 and 3, and the slot
    // that held 2 becomes -1 rather than being closed up.
    d.removeSelected();
    ASSERT_EQ(d.lastIndex(), 3);
    EXPECT_EQ(d.image(3).name, "i4");
    EXPECT_EQ(linksOf(d.image(3)), (V{3, 2}));
    EXPECT_EQ(linksOf(d.image(2)), (V{2, 3}));
    EXPECT_EQ(slotsOf(d.image(3))[1], -1); // the freed slot stays free
    expectSymmetric(d);
}

TEST(DrawingRemoval, NewSelection)
{
    const struct {
        const char* what;
        int count;
        V hidden;
        int removed;
        int expected;
    } cases[] = {
        {"nearest visible below", 5, {2}, 3, 1},
        {"nearest visible above when none below", 5, {0, 1}, 2, 2 /* former 3 */},
        {"image 0 when nothing is visible", 3, {0, 2}, 1, 0},
        {"the only visible image above image 0", 2, {0}, 1, 0},
    };
    // Example: five images with 2 hidden, removing 3, gives 1, since 2 is skipped. The chosen
    // image must also end visible, which the last two cases require of image 0 although it was
    // hidden.
    for (const auto& c : cases) {
        Drawing d = stackOf(c.count);
        for (int h : c.hidden)
            edit(d).image(h).visible = false;
        d.select(c.removed);
        d.removeSelected();
        EXPECT_EQ(d.selected(), c.expected) << c.what;
        EXPECT_TRUE(d.image(c.expected).visible) << c.what;
        EXPECT_TRUE(d.image(c.expected).selected) << c.what;
        EXPECT_TRUE(d.modified()) << c.what;
    }
}

TEST(DrawingRemoval, ImageZeroIsNeverRemoved)
{
    Drawing d = stackOf(3);
    d.select(0);
    // Selecting 0 and removing it does nothing; removeSet drops 1 but keeps 0.
    d.removeSelected();
    EXPECT_EQ(d.lastIndex(), 2);
    d.removeSet({0, 1});
    EXPECT_EQ(d.lastIndex(), 1);
    EXPECT_EQ(d.image(0).name, "i0");
}

TEST(DrawingRemoval, RemovingAGroup)
{
    Drawing d = stackOf(7);
    group(d, 2, {4, 5});
    group(d, 3, {6});
    d.select(4);
    // Groups {2,4,5} and {3,6}. Removing the first leaves 0, 1, 3 and 6, renumbered 0 to 3, so 3
    // and 6 become the pair 2 and 3; the selection ends on image 0.
    d.removeSet({2, 4, 5});
    ASSERT_EQ(d.lastIndex(), 3);
    EXPECT_EQ(d.image(2).name, "i3");
    EXPECT_EQ(d.image(3).name, "i6");
    EXPECT_EQ(linksOf(d.image(2)), (V{2, 3}));
    EXPECT_EQ(linksOf(d.image(3)), (V{3, 2}));
    EXPECT_EQ(d.selected(), 0);
    EXPECT_TRUE(d.image(0).selected);
    EXPECT_TRUE(d.image(0).visible);
    expectSymmetric(d);
}

TEST(DrawingExchange, SwapsRecordsAndListEntries)
{
    Drawing d = stackOf(6);
    group(d, 2, {4});
    group(d, 3, {5});
    d.select(3);
    // The records swap and every list swaps the indices 2 and 3: 2's partner 4 now names 3, 3's
    // partner 5 now names 2, and the selection follows to 2.
    d.exchangeWithSelected(2); // moves image 3 one step down
    EXPECT_EQ(d.image(2).name, "i3");
    EXPECT_EQ(d.image(3).name, "i2");
    EXPECT_EQ(d.selected(), 2);
    EXPECT_TRUE(d.image(2).selected);
    EXPECT_FALSE(d.image(3).selected);
    EXPECT_EQ(linksOf(d.image(2)), (V{2, 5}));
    EXPECT_EQ(linksOf(d.image(3)), (V{3, 4}));
    EXPECT_EQ(linksOf(d.image(4)), (V{4, 3}));
    EXPECT_EQ(linksOf(d.image(5)), (V{5, 2}));
    expectSymmetric(d);
}

// A drawing may hold thousands of images: an index that an intermediate marker
// of the exchange could take (999 among them) must come out unchanged.
TEST(DrawingExchange, KeepsEveryIndexOfALargeDrawing)
{
    Drawing d = stackOf(1001);
    group(d, 5, {999});
    group(d, 4, {1000});
    d.select(5);
    // With 1001 images the indices run 0 to 1000, so 999 and 1000 are ordinary members that must
    // stay as they are while 4 and 5 trade places.
    d.exchangeWithSelected(4);
    EXPECT_EQ(d.image(4).name, "i5");
    EXPECT_EQ(linksOf(d.image(4)), (V{4, 999}));
    EXPECT_EQ(linksOf(d.image(5)), (V{5, 1000}));
    EXPECT_EQ(linksOf(d.image(999)), (V{999, 4}));
    EXPECT_EQ(linksOf(d.image(1000)), (V{1000, 5}));
    expectSymmetric(d);
}
