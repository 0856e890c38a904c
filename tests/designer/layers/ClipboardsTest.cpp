// The internal, group and platform clipboards.
#include "EditDrawing.h"
#include "LayersTestSupport.h"

#include "layers/Clipboards.h"
#include "ptg/PtgFormat.h"

#include "Pictures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;
using Kind = LayerStatus::Kind;

namespace {

// Gives image i of the scene its three files: colour blue, source drawing
// white, colour copy green, and one partly opaque pixel.
void withFiles(Scene& s, int i, const QString& name, int x, int y)
{
    // Edits the layer through edit() and then writes its three bitmaps. An ASSERT failing here
    // returns only from this helper, not from the calling test.
    ImageLayer& im = edit(s.d).image(i);
    im.name = name;
    im.x = x;
    im.y = y;
    im.colour = newBitmap(2, 2, 0, 0, 255);
    im.opacity = OpacityMap(2, 2, 100);
    // Exactly one pixel at half opacity, so a paste that lost partial opacity would show at row 0,
    // column 1.
    im.opacity.at(0, 1) = 50;
    im.colourFile = s.dir->file(name + "cl.bmp");
    im.svFile = s.dir->file(name + "sv.bmp");
    im.atFile = s.dir->file(name + "at.bmp");
    ASSERT_TRUE(Pictures::writeBmp(im.colour, im.colourFile));
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(2, 2), im.svFile));
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(2, 2, 0, 255, 0), im.atFile));
}

} // namespace

// Copies image 1 of a three-image scene, then pastes it twice into the same drawing and once into
// another. Each paste must append a selected, visible layer named with ' copie', plus a counter
// when that name is taken. The layer keeps the position (5, 7), links only to itself, and gets its
// own three files in the target's working folder.
TEST(InternalClipboard, CopyPasteRoundTrips)
{
    Scene s(3);
    withFiles(s, 1, "lion", 5, 7);
    InternalClipboard clip;
    // Before any copy, paste reports Unchanged. A refused copy of image 0 leaves the clipboard
    // empty as well.
    EXPECT_EQ(clip.paste(s.d).kind, Kind::Unchanged);   // empty
    EXPECT_EQ(clip.copy(s.d, 0).kind, Kind::Unchanged); // image 0 is never copied
    EXPECT_TRUE(clip.isEmpty());
    ASSERT_TRUE(clip.copy(s.d, 1).done());

    Scene other(1, Drawing::Kind::Shield, "Dessin 2");
    const struct {
        Drawing* target;
        QString name;
        int index;
    } pastes[] = {
        {&s.d, "lion copie", 3}, {&s.d, "lion copie (1)", 4}, {&other.d, "lion copie", 1}};
    for (const auto& p : pastes) {
        // Marked saved so that modified() shows whether this paste changed the target.
        p.target->markSaved();
        const LayerStatus st = clip.paste(*p.target);
        ASSERT_TRUE(st.done()) << st.text.toStdString();
        ASSERT_EQ(st.index, p.index);
        const ImageLayer& im = p.target->image(p.index);
        EXPECT_EQ(im.name, p.name);
        EXPECT_EQ(QPoint(im.x, im.y), QPoint(5, 7));
        EXPECT_EQ(im.origin, "in");
        EXPECT_TRUE(im.selected && im.visible);
        EXPECT_EQ(p.target->selected(), p.index);
        EXPECT_EQ(linksOf(im), std::vector<int>{p.index});
        EXPECT_TRUE(p.target->modified());
        EXPECT_TRUE(im.colourFile.startsWith(p.target->workingFolder));
        EXPECT_TRUE(allOf(Pictures::load(im.colourFile), qRgb(0, 0, 255)));
        EXPECT_TRUE(allOf(Pictures::load(im.svFile), qRgb(255, 255, 255)));
        EXPECT_TRUE(allOf(Pictures::load(im.atFile), qRgb(0, 255, 0)));
        EXPECT_EQ(im.opacity.at(0, 1), 50);
        // Dropping the colour file's last six characters and adding 'T.bmp' names the opacity
        // bitmap written beside it. That bitmap must decode to exactly the pasted layer's opacity,
        // half-opaque pixel included.
        const QString t = im.colourFile.chopped(6) + "T.bmp";
        EXPECT_EQ(PtgFormat::decodeOpacity(Pictures::load(t)), im.opacity);
    }
    // The copied image's own files are untouched.
    EXPECT_TRUE(allOf(Pictures::load(s.d.image(1).atFile), qRgb(0, 255, 0)));
}

// The source drawing file has the wrong size and the colour copy file is gone. Copying must still
// succeed, filling both the shape and the colour copy from the colour bitmap.
TEST(InternalClipboard, MissingSourceDrawingIsRebuiltFromTheColourBitmap)
{
    Scene s(2);
    withFiles(s, 1, "lion", 0, 0);
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(5, 1), s.d.image(1).svFile)); // wrong size
    QFile::remove(s.d.image(1).atFile);
    InternalClipboard clip;
    ASSERT_TRUE(clip.copy(s.d, 1).done());
    EXPECT_EQ(clip.content()->shape, s.d.image(1).colour);
    EXPECT_EQ(clip.content()->colourCopy, s.d.image(1).colour);
}

// Cutting image 0 is refused with a message that depends on the drawing kind, leaving the stack
// and the clipboard untouched. Cutting image 2 needs one confirmation, removes the image and puts
// it on the clipboard.
TEST(InternalClipboard, Cut)
{
    const struct {
        Drawing::Kind kind;
        int selected;
        Kind status;
        int message;
        QStringList names;
    } cases[] = {
        {Drawing::Kind::Shield, 0, Kind::Refused, 174, {"i0", "i1", "i2", "i3"}},
        {Drawing::Kind::Arms, 0, Kind::Refused, 264, {"i0", "i1", "i2", "i3"}},
        {Drawing::Kind::Arms, 2, Kind::Done, 0, {"i0", "i1", "i3"}},
    };
    for (const auto& c : cases) {
        Scene s(4, c.kind);
        s.d.select(c.selected);
        InternalClipboard clip;
        // The precheck is taken before the cut, while the image to be cut is still selected.
        const Precheck p = Clipboards::cutPrecheck(s.d);
        const LayerStatus st = Clipboards::cutSelected(s.d, clip);
        EXPECT_EQ(st.kind, c.status);
        EXPECT_EQ(st.message, c.message);
        EXPECT_EQ(namesOf(s.d), c.names);
        if (c.status == Kind::Done) {
            ASSERT_EQ(p.confirmations.size(), 1u);
            EXPECT_EQ(p.confirmations[0].message, 604);
            ASSERT_FALSE(clip.isEmpty());
            EXPECT_EQ(clip.content()->name, "i2");
        } else {
            EXPECT_TRUE(clip.isEmpty());
        }
    }
}

// Images 1 and 3 form a group. Copying while 3 is selected records the members with 3 first.
// Pasting appends copies in that order, each linked only to itself, then restores and shows the
// target's previous selection. The source is not modified.
TEST(GroupClipboard, CopyPasteIntoAnotherDrawing)
{
    Scene src(5);
    src.d.select(1);
    src.d.associate(3);
    src.d.select(3);
    src.d.markSaved();
    GroupClipboard group;
    InternalClipboard via;
    ASSERT_TRUE(group.copy(src.d).done());
    EXPECT_EQ(group.indices(), (std::vector<int>{3, 1})); // slot order

    Scene dst(2, Drawing::Kind::Shield, "Dessin 2");
    dst.d.select(1);
    dst.d.setVisible(1, false);
    ASSERT_TRUE(group.paste(dst.d, via).done());
    EXPECT_EQ(namesOf(dst.d), (QStringList{"i0", "i1", "i3 copie", "i1 copie"}));
    EXPECT_EQ(dst.d.selected(), 1); // back to the image selected before, shown
    EXPECT_TRUE(dst.d.image(1).visible && dst.d.image(1).selected);
    EXPECT_FALSE(dst.d.image(3).selected);
    for (int i = 2; i <= 3; ++i)
        EXPECT_EQ(linksOf(dst.d.image(i)), std::vector<int>{i}); // no group
    EXPECT_EQ(via.content()->name, "i1");                        // the last copy
    EXPECT_EQ(src.d.selected(), 3);
    EXPECT_FALSE(src.d.modified());

    // Into the source itself.
    ASSERT_TRUE(group.paste(src.d, via).done());
    EXPECT_EQ(namesOf(src.d).mid(5), (QStringList{"i3 copie", "i1 copie"}));
}

// Once the source drawing is removed from the open drawings, pasting is refused with message 2152
// and empties the group clipboard. This happens even when the same Drawing object is registered
// again at the same address. The target gets no layer and stays saved.
TEST(GroupClipboard, PasteAfterTheSourceClosedIsRefused)
{
    Scene dst(2, Drawing::Kind::Arms, "Dessin 2");
    dst.d.markSaved();
    const struct {
        const char* what;
        bool reopenAtSameAddress;
    } cases[] = {{"closed", false}, {"another drawing at the same address", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene src(3);
        src.d.select(1);
        GroupClipboard group;
        ASSERT_TRUE(group.copy(src.d).done());
        OpenDrawings::global().remove(&src.d);
        if (c.reopenAtSameAddress) OpenDrawings::global().add(&src.d);
        const LayerStatus st = group.paste(dst.d);
        EXPECT_EQ(st.kind, Kind::Refused);
        EXPECT_EQ(st.message, 2152);
        EXPECT_TRUE(group.isEmpty());
        EXPECT_EQ(dst.d.lastIndex(), 1);
        EXPECT_FALSE(dst.d.modified());
    }
}

// A lone selected image is deleted as a group of one. Then, with groups {1, 3} and {2, 4} and
// image 3 selected, one confirmation precedes deleting 1 and 3. The former 2 and 4 become 1 and 2
// and stay linked to each other, and the selection falls to image 0.
TEST(GroupClipboard, DeleteGroup)
{
    Scene s(6);
    s.d.select(5); // a single image is a group of one
    ASSERT_TRUE(Clipboards::deleteGroup(s.d).done());
    s.d.select(1);
    s.d.associate(3);
    s.d.select(2);
    s.d.associate(4);
    s.d.select(3);
    const Precheck p = Clipboards::groupDeletePrecheck(s.d);
    ASSERT_EQ(p.confirmations.size(), 1u);
    EXPECT_EQ(p.confirmations[0].message, 597);
    ASSERT_TRUE(Clipboards::deleteGroup(s.d).done());
    EXPECT_EQ(namesOf(s.d), (QStringList{"i0", "i2", "i4"}));
    EXPECT_EQ(s.d.selected(), 0);
    EXPECT_EQ(linksOf(s.d.image(1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(linksOf(s.d.image(2)), (std::vector<int>{2, 1}));
    s.d.select(0);
    EXPECT_EQ(Clipboards::groupDeletePrecheck(s.d).verdict, Precheck::Verdict::Nothing);
}

// With image 0 selected, the copy bitmap is null. A null picture pastes as Unchanged and leaves
// the drawing saved. An ARGB picture pastes with its alpha ignored, so even pure red stays opaque,
// and its files go to the temporary folder rather than the working folder.
TEST(PlatformClipboard, CopyCutAndPaste)
{
    Scene s(2);
    edit(s.d).image(1).colour = newBitmap(3, 1, 9, 8, 7);
    s.d.select(0);
    EXPECT_TRUE(Clipboards::externalCopyBitmap(s.d).isNull());
    EXPECT_FALSE(Clipboards::externalCutBitmap(s.d).isNull()); // the delete then refuses
    s.d.select(1);
    EXPECT_EQ(Clipboards::externalCopyBitmap(s.d), s.d.image(1).colour);

    s.d.markSaved();
    EXPECT_EQ(Clipboards::externalPaste(s.d, QImage()).kind, Kind::Unchanged);
    EXPECT_FALSE(s.d.modified());
    QImage argb(4, 3, QImage::Format_ARGB32);
    argb.fill(qRgba(255, 0, 0, 10)); // pure red stays opaque in an outside picture
    const LayerStatus st = Clipboards::externalPaste(s.d, argb);
    ASSERT_TRUE(st.done());
    const ImageLayer& im = s.d.image(st.index);
    EXPECT_EQ(im.origin, "ex");
    EXPECT_TRUE(im.name.startsWith("imag"));
    EXPECT_EQ(im.colour.format(), QImage::Format_BGR888);
    EXPECT_TRUE(allOf(im.colour, qRgb(255, 0, 0)));
    EXPECT_TRUE(allOf(im.opacity, 100));
    EXPECT_TRUE(im.colourFile.startsWith(s.d.tempFolder));
    EXPECT_FALSE(im.colourFile.startsWith(s.d.workingFolder));
    EXPECT_TRUE(s.d.modified());
}
