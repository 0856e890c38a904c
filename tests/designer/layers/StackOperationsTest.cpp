// Delete, move up and down, and the merges with their prechecks.
#include "EditDrawing.h"
#include "LayersTestSupport.h"
#include "ScriptedPrompter.h"

#include "layers/LayerOperations.h"

#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;
using Kind = LayerStatus::Kind;
using Merge = LayerOperations::Merge;
using Verdict = Precheck::Verdict;

// Deleting image 0 is refused, as information, with a message that depends on the drawing kind.
// Deleting image 2 of four asks one confirmation, moves image 3 down into its place and selects
// image 1. Only that case marks the drawing modified.
TEST(StackOperations, DeleteRefusesImageZeroAndRenumbers)
{
    const struct {
        Drawing::Kind kind;
        int selected;
        Kind status;
        int message;
        QStringList names;
        int selectedAfter;
    } cases[] = {
        {Drawing::Kind::Shield, 0, Kind::Refused, 174, {"i0", "i1", "i2", "i3"}, 0},
        {Drawing::Kind::Arms, 0, Kind::Refused, 264, {"i0", "i1", "i2", "i3"}, 0},
        {Drawing::Kind::Arms, 2, Kind::Done, 0, {"i0", "i1", "i3"}, 1},
    };
    for (const auto& c : cases) {
        Scene s(4, c.kind);
        s.d.select(c.selected);
        s.d.markSaved();
        const Precheck p = LayerOperations::deletePrecheck(s.d);
        const LayerStatus st = LayerOperations::deleteSelected(s.d);
        EXPECT_EQ(st.kind, c.status) << c.selected;
        EXPECT_EQ(st.message, c.message);
        EXPECT_EQ(namesOf(s.d), c.names);
        EXPECT_EQ(s.d.selected(), c.selectedAfter);
        EXPECT_EQ(s.d.modified(), c.status == Kind::Done);
        if (c.status == Kind::Done) {
            ASSERT_EQ(p.confirmations.size(), 1u);
            EXPECT_EQ(p.confirmations[0].message, 263);
            // The renumbered list of the image that took the removed one's place.
            EXPECT_EQ(linksOf(s.d.image(2)), std::vector<int>{2});
        } else {
            EXPECT_EQ(p.verdict, Verdict::Refuse);
            EXPECT_TRUE(st.information);
        }
    }
}

// A move swaps the selected image with its neighbour, and the selection follows it. The top image
// cannot go up, image 1 cannot go down onto image 0, and image 0 does not move. Moving a member of
// a group is refused with message 596.
TEST(StackOperations, MoveUpAndDown)
{
    const struct {
        int selected;
        bool up;
        bool grouped; // image 1 grouped with image 2 first
        Kind status;
        QStringList names;
        int selectedAfter;
    } cases[] = {
        {2, true, false, Kind::Done, {"i0", "i1", "i3", "i2"}, 3},
        {2, false, false, Kind::Done, {"i0", "i2", "i1", "i3"}, 1},
        {3, true, false, Kind::Unchanged, {"i0", "i1", "i2", "i3"}, 3},  // the top stays
        {1, false, false, Kind::Unchanged, {"i0", "i1", "i2", "i3"}, 1}, // never below 0
        {0, true, false, Kind::Unchanged, {"i0", "i1", "i2", "i3"}, 0},
        {1, true, true, Kind::Refused, {"i0", "i1", "i2", "i3"}, 1},
        {2, false, true, Kind::Refused, {"i0", "i1", "i2", "i3"}, 2},
    };
    for (const auto& c : cases) {
        Scene s(4);
        if (c.grouped) {
            s.d.select(1);
            s.d.associate(2);
        }
        s.d.select(c.selected);
        s.d.markSaved();
        const LayerStatus st = c.up ? LayerOperations::moveUp(s.d) : LayerOperations::moveDown(s.d);
        SCOPED_TRACE(testing::Message() << c.selected << (c.up ? " up" : " down"));
        EXPECT_EQ(st.kind, c.status);
        EXPECT_EQ(st.message, c.status == Kind::Refused ? 596 : 0);
        EXPECT_EQ(namesOf(s.d), c.names);
        EXPECT_EQ(s.d.selected(), c.selectedAfter);
        EXPECT_TRUE(s.d.image(c.selectedAfter).selected);
        EXPECT_EQ(s.d.modified(), c.status == Kind::Done);
        // After every case each image's first link must equal its index, so a swap renumbers links
        // as well as moving the layers.
        for (int i = 0; i <= s.d.lastIndex(); ++i)
            EXPECT_EQ(s.d.image(i).links[0], i);
    }
}

// Each case checks mergePrecheck's verdict, its refusal message and the exact list of questions
// with their buttons. A shield needs images 1 and 2, and arms need image 1, before anything
// merges. A hidden image adds a second question with Yes and Cancel. Merge::Visible refuses 310
// when too few images exist and does nothing with only one visible. A group merge of a single
// image is refused with message 627.
TEST(StackOperations, MergePrechecks)
{
    using B = Prompter::Buttons;
    struct Case {
        const char* what;
        Drawing::Kind kind;
        int images;
        int selected;
        std::vector<int> hidden;
        bool grouped; // images 1 and 2 grouped
        Merge merge;
        Verdict verdict;
        int message;
        std::vector<std::pair<int, B>> questions;
    };
    const Case cases[] = {
        {"écu needs 1 and 2",
         Drawing::Kind::Shield,
         2,
         1,
         {},
         false,
         Merge::All,
         Verdict::Nothing,
         0,
         {}},
        {"armes needs 1",
         Drawing::Kind::Arms,
         1,
         0,
         {},
         false,
         Merge::All,
         Verdict::Nothing,
         0,
         {}},
        {"armes with 1",
         Drawing::Kind::Arms,
         2,
         1,
         {},
         false,
         Merge::All,
         Verdict::Run,
         0,
         {{165, B::YesNo}}},
        {"hidden asks twice",
         Drawing::Kind::Shield,
         4,
         1,
         {3},
         false,
         Merge::All,
         Verdict::Run,
         0,
         {{165, B::YesNo}, {359, B::YesCancel}}},
        {"image 0 never merges",
         Drawing::Kind::Arms,
         3,
         0,
         {},
         false,
         Merge::All,
         Verdict::Refuse,
         800,
         {}},
        {"visible: too few",
         Drawing::Kind::Arms,
         2,
         1,
         {},
         false,
         Merge::Visible,
         Verdict::Refuse,
         310,
         {}},
        {"visible: one visible",
         Drawing::Kind::Arms,
         4,
         1,
         {2, 3},
         false,
         Merge::Visible,
         Verdict::Nothing,
         0,
         {}},
        {"visible: two",
         Drawing::Kind::Arms,
         4,
         1,
         {2},
         false,
         Merge::Visible,
         Verdict::Run,
         0,
         {{154, B::YesNo}}},
        {"group: image 0",
         Drawing::Kind::Arms,
         4,
         0,
         {},
         true,
         Merge::Group,
         Verdict::Refuse,
         800,
         {}},
        {"group: single",
         Drawing::Kind::Arms,
         4,
         3,
         {},
         true,
         Merge::Group,
         Verdict::Refuse,
         627,
         {}},
        {"group",
         Drawing::Kind::Arms,
         4,
         2,
         {},
         true,
         Merge::Group,
         Verdict::Run,
         0,
         {{599, B::YesNo}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s(c.images, c.kind);
        if (c.grouped) {
            s.d.select(1);
            s.d.associate(2);
        }
        for (int h : c.hidden)
            s.d.setVisible(h, false);
        s.d.select(c.selected);
        s.d.markSaved();
        const Precheck p = LayerOperations::mergePrecheck(s.d, c.merge);
        EXPECT_EQ(p.verdict, c.verdict);
        EXPECT_EQ(p.message, c.message);
        std::vector<std::pair<int, B>> questions;
        for (const auto& q : p.confirmations)
            questions.emplace_back(q.message, q.buttons);
        EXPECT_EQ(questions, c.questions);
        // Cases that do not run still go through merge. It must return the same message and leave
        // both the stack and the saved state alone.
        if (c.verdict != Verdict::Run) {
            // The merge itself refuses the same way and changes nothing.
            const LayerStatus st = LayerOperations::merge(s.d, c.merge);
            EXPECT_EQ(st.message, c.message);
            EXPECT_EQ(s.d.lastIndex(), c.images - 1);
            EXPECT_FALSE(s.d.modified());
        }
    }
}

// The precheck for a shield with a hidden image holds two questions. askThrough runs only if every
// answer is Yes and stops at the first No or Cancel. A refusal precheck shows its message as a
// single information box.
TEST(StackOperations, ConfirmationsStopAtTheFirstAnswerThatIsNotYes)
{
    using A = Prompter::Answer;
    Scene s(4, Drawing::Kind::Shield);
    s.d.setVisible(3, false);
    s.d.select(1);
    const Precheck p = LayerOperations::mergePrecheck(s.d, Merge::All);
    const struct {
        std::vector<A> answers;
        bool run;
        size_t asked;
    } cases[] = {{{A::Yes, A::Yes}, true, 2}, {{A::No}, false, 1}, {{A::Yes, A::Cancel}, false, 2}};
    for (const auto& c : cases) {
        ScopedPrompter prompter;
        prompter->answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(p.askThrough(*prompter), c.run);
        EXPECT_EQ(prompter->asked.size(), c.asked);
        EXPECT_EQ(prompter->asked[0].text, msg(165));
    }
    ScopedPrompter prompter;
    Precheck::refuse(800).askThrough(*prompter);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].kind, Prompter::Kind::Information);
}

// Merging all of a four-image shield keeps image 0 and replaces images 1 to 3 with one image at
// index 1, which becomes the selected image. The hidden image adds no pixels, so row 0, column 30
// comes out transparent.
TEST(StackOperations, MergeAllDropsHiddenImages)
{
    Scene s(4, Drawing::Kind::Shield);
    s.d.setVisible(3, false);
    edit(s.d).image(3).x = 30; // widens the box, painted nowhere
    s.d.select(1);
    const LayerStatus st = LayerOperations::merge(s.d, Merge::All);
    ASSERT_TRUE(st.done());
    ASSERT_EQ(s.d.lastIndex(), 1);
    EXPECT_EQ(s.d.image(0).name, "i0");
    const ImageLayer& m = s.d.image(1);
    EXPECT_EQ(m.width(), 32); // columns 0 to 31: the hidden image's box counts
    EXPECT_EQ(m.opacity.at(0, 0), 100);
    EXPECT_EQ(m.opacity.at(0, 30), 0);
    EXPECT_EQ(s.d.selected(), 1);
}

// Merging the group {2, 5} removes both images, shifts the rest down and appends the result at
// index 5. The other group, {4, 6}, becomes {3, 4}. The result is selected, visible, linked only
// to itself and of origin 'in', and all three of its files exist.
TEST(StackOperations, MergingGroupTwoFiveOfZeroToSix)
{
    Scene s(7);
    s.d.select(2);
    s.d.associate(5);
    s.d.select(4);
    s.d.associate(6); // another group, renumbered by the merge
    s.d.select(2);
    s.d.markSaved();
    const LayerStatus st = LayerOperations::merge(s.d, Merge::Group);
    ASSERT_TRUE(st.done()) << st.text.toStdString();
    EXPECT_EQ(st.index, 5);
    ASSERT_EQ(s.d.lastIndex(), 5);
    EXPECT_EQ(namesOf(s.d).mid(0, 5), (QStringList{"i0", "i1", "i3", "i4", "i6"}));
    EXPECT_EQ(s.d.selected(), 5);
    EXPECT_TRUE(s.d.image(5).selected && s.d.image(5).visible);
    EXPECT_EQ(linksOf(s.d.image(5)), std::vector<int>{5});
    EXPECT_EQ(linksOf(s.d.image(3)), (std::vector<int>{3, 4})); // former 4 and 6
    EXPECT_EQ(linksOf(s.d.image(4)), (std::vector<int>{4, 3}));
    EXPECT_EQ(s.d.image(5).origin, "in");
    EXPECT_TRUE(s.d.modified());
    for (const QString& f : {s.d.image(5).colourFile, s.d.image(5).svFile, s.d.image(5).atFile})
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
}

// The visible images are a, 3 x 2 at (1, 1), and b, 2 x 2 at (3, 2), so the box runs from x 1 to 4
// and y 1 to 3: 4 x 3 at (1, 1). The hidden c stays as a separate image and, unlike with
// Merge::All, does not widen the box. Where a and b meet, b wins, and a's half-opaque pixel
// becomes transparent red.
TEST(StackOperations, MergedPixelsBoxAndSourceDrawing)
{
    Scene s(1);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0),
               white = qRgb(255, 255, 255);
    ImageLayer a = plainImage("a", 3, 2, QColor(blue), 100, 1, 1);
    a.opacity.at(0, 0) = 50; // partly opaque: dropped
    a.svFile = s.dir->file("asv.bmp");
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(3, 2), a.svFile)); // its source drawing is white
    a.resetLinks(1);
    ImageLayer b = plainImage("b", 2, 2, QColor(green), 100, 3, 2); // over a's column 2
    b.resetLinks(2);
    ImageLayer hidden = plainImage("c", 1, 1, Qt::yellow, 100, 30, 20);
    hidden.visible = false;
    hidden.resetLinks(3);
    edit(s.d).images.push_back(a);
    edit(s.d).images.push_back(b);
    edit(s.d).images.push_back(hidden);
    s.d.select(1);

    ASSERT_TRUE(LayerOperations::merge(s.d, Merge::Visible).done());
    EXPECT_EQ(namesOf(s.d).mid(0, 2), (QStringList{"i0", "c"}));
    const ImageLayer& m = s.d.image(2);
    EXPECT_EQ(QPoint(m.x, m.y), QPoint(1, 1));
    ASSERT_EQ(m.colour.size(), QSize(4, 3));
    const QImage sv = Pictures::load(m.svFile);
    ASSERT_EQ(sv.size(), QSize(4, 3));
    // The merged image's colour copy file holds the same picture as its colour file.
    EXPECT_EQ(Pictures::load(m.atFile), Pictures::load(m.colourFile));
    // r: red and transparent, b: a's pixel, g: b's pixel.
    const char* expected[] = {"rbbr", "bbgg", "rrgg"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const char e = expected[y][x];
            const QRgb colour = e == 'r' ? red : e == 'b' ? blue : green;
            const QRgb shape = e == 'r' ? red : e == 'b' ? white : green;
            EXPECT_EQ(rgbAt(m.colour, x, y), colour) << x << "," << y;
            EXPECT_EQ(m.opacity.at(y, x), e == 'r' ? 0 : 100) << x << "," << y;
            EXPECT_EQ(rgbAt(sv, x, y), shape) << x << "," << y;
        }
}

// Image a spans x -4 to -2 and y -2 to -1, and b spans x -1 to 0 and y -1 to 0. The box is
// therefore 5 x 3 from (-4, -2), and cells that neither image covers come out red and transparent.
TEST(StackOperations, MergeOfImagesAtNegativePositions)
{
    // Both members start left of and above the canvas; the box, its
    // position and every pixel follow from the members' own positions.
    Scene s(1);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    ImageLayer a = plainImage("a", 3, 2, QColor(blue), 100, -4, -2);
    a.resetLinks(1);
    ImageLayer b = plainImage("b", 2, 2, QColor(green), 100, -1, -1);
    b.resetLinks(2);
    edit(s.d).images.push_back(a);
    edit(s.d).images.push_back(b);
    s.d.select(1);
    s.d.associate(2);

    ASSERT_TRUE(LayerOperations::merge(s.d, Merge::Group).done());
    const ImageLayer& m = s.d.image(s.d.selected());
    EXPECT_EQ(QPoint(m.x, m.y), QPoint(-4, -2));
    ASSERT_EQ(m.colour.size(), QSize(5, 3));
    const char* expected[] = {"bbbrr", "bbbgg", "rrrgg"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const char e = expected[y][x];
            EXPECT_EQ(rgbAt(m.colour, x, y), e == 'r'   ? red
                                             : e == 'b' ? blue
                                                        : green)
                << x << "," << y;
            EXPECT_EQ(m.opacity.at(y, x), e == 'r' ? 0 : 100) << x << "," << y;
        }
}

// With the naming counter at 1 and 'imag2' already used by image 1, the merge names its result
// 'imag3'. Image 3's colour file already uses that stem, so the new file gets '~1' before
// 'cl.bmp'. The old file keeps its pixels, and the counter ends at 3.
TEST(StackOperations, MergedImageNeverTakesAnotherImagesNameOrFiles)
{
    Scene s(4);
    edit(s.d).namingCounter = 1;
    edit(s.d).image(1).name = "imag2"; // the next automatic name is taken
    // Image 3 was renamed: its files still carry the name the merge picks.
    const QString stem = s.d.workingFolder + s.d.baseName() + "imag3";
    ASSERT_TRUE(QDir().mkpath(s.d.workingFolder));
    edit(s.d).image(3).colourFile = stem + "cl.bmp";
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(2, 2, 1, 2, 3), s.d.image(3).colourFile));
    s.d.select(1);
    s.d.associate(2);

    ASSERT_TRUE(LayerOperations::merge(s.d, Merge::Group).done());
    const ImageLayer& m = s.d.image(s.d.selected());
    EXPECT_EQ(m.name, "imag3");
    EXPECT_EQ(m.colourFile, stem + "~1cl.bmp");
    EXPECT_EQ(rgbAt(Pictures::load(stem + "cl.bmp"), 0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(s.d.namingCounter(), 3);
}

// Image 2, 2 wide at x = kMaxSide, stretches the box from column 0 to kMaxSide + 1. The merge must
// fail with message 2150 and remove nothing.
TEST(StackOperations, MergeRefusesABoxBeyondTheCaps)
{
    Scene s(3);
    edit(s.d).image(2).x = kMaxSide; // box kMaxSide + 2 wide
    s.d.select(1);
    const LayerStatus st = LayerOperations::merge(s.d, Merge::All);
    EXPECT_EQ(st.kind, Kind::Failed);
    EXPECT_EQ(st.message, 2150);
    EXPECT_EQ(s.d.lastIndex(), 2);
}

// Merging for tracing writes the merged visible images to 'ajoutvtg.bmp' in the temporary folder
// and returns that path in the status text. The stack keeps all four images and the drawing stays
// saved. Image 3 is hidden, so the 2 x 2 result shows image 2's blue.
TEST(StackOperations, MergeForTracingLeavesTheStack)
{
    Scene s(4);
    edit(s.d).image(2).colour = newBitmap(2, 2, 0, 0, 255);
    edit(s.d).image(3).visible = false;
    s.d.select(1);
    s.d.markSaved();
    const LayerStatus st = LayerOperations::mergeForTracing(s.d, Merge::Visible);
    ASSERT_TRUE(st.done());
    EXPECT_EQ(st.text, s.d.tempFolder + "ajoutvtg.bmp");
    const QImage traced = Pictures::load(st.text);
    ASSERT_EQ(traced.size(), QSize(2, 2));
    EXPECT_EQ(rgbAt(traced, 1, 1), qRgb(0, 0, 255)); // image 2 over image 1
    EXPECT_EQ(s.d.lastIndex(), 3);
    EXPECT_FALSE(s.d.modified());
}
