// The desktop clipboard, the arms copy, the group paste after its source was
// closed, and the commands that bring pictures in: the file chooser, the
// thumbnails of the images folder, an écu loaded from the drawings browser,
// and a new image of a chosen size.

#include "EditDrawing.h"
#include "LayerCommandsFixture.h"

#include "Pictures.h"
#include "ZipArchive.h"
#include "layers/Clipboards.h"
#include "layers/LayerOperations.h"
#include "layers/ui/ArmsCopySizeDialog.h"
#include "layers/ui/LayerCommands.h"
#include "layers/ui/NewImageDialog.h"
#include "libraries/ui/DrawingBrowser.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace qiro;
using namespace qiro::test;

namespace {

using Answer = Prompter::Answer;

// A bitmap whose every pixel differs from its neighbours.
QImage patterned(int w, int h)
{
    // The pointer steps three bytes a pixel, so newBitmap must give a three-byte format; each byte
    // wraps modulo 256, e.g. x 40, y 10 gives 24, 50, 70.
    QImage img = newBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = uchar(x * 7);
            p[1] = uchar(y * 5);
            p[2] = uchar(x + 3 * y);
        }
    }
    return img;
}

class ClipboardsAndImports : public LayerCommandsTest {
protected:
    void SetUp() override
    {
        LayerCommandsTest::SetUp();
        // The session and all three clipboards are reset so no test sees what another left behind.
        LayerSession::global() = LayerSession{};
        InternalClipboard::global().clear();
        GroupClipboard::global().clear();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The base fixture is torn down last, after the shared state is reset.
        LayerSession::global() = LayerSession{};
        GroupClipboard::global().clear();
        LayerCommandsTest::TearDown();
    }
    // Converted with to24 so it compares directly with the drawing's colour bitmaps.
    static QImage clipboardImage() { return to24(QGuiApplication::clipboard()->image()); }
};

TEST_F(ClipboardsAndImports, ExternalClipboardRoundTrip)
{
    DrawingWindow* w = shieldWith({"un", "deux", "trois"});
    ASSERT_NE(w, nullptr);
    Drawing& d = w->drawing();
    // Image 3 gets the patterned pixels; with image 0 the drawing holds four images.
    edit(d).image(3).colour = patterned(100, 80);

    // Nothing on the clipboard: the paste does nothing and asks nothing.
    trigger("mnED06");
    EXPECT_EQ(d.images().size(), 4u);
    EXPECT_FALSE(d.modified());

    // Image 0 is never copied.
    d.select(0);
    trigger("mnED05");
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    d.select(3);
    // Marked saved so the copy below can be shown to leave the drawing unmodified.
    d.markSaved();
    trigger("mnED05");
    EXPECT_EQ(clipboardImage(), d.image(3).colour);
    EXPECT_FALSE(d.modified()) << "a copy changes nothing";

    trigger("mnED06");
    ASSERT_EQ(d.images().size(), 5u);
    const ImageLayer& pasted = d.image(4);
    EXPECT_EQ(pasted.origin, "ex");
    EXPECT_EQ(pasted.colour, d.image(3).colour) << "the same pixels";
    // Row 79, column 99 is the bottom-right pixel of the 100 x 80 paste, fully opaque at 100.
    EXPECT_EQ(pasted.opacity.at(79, 99), 100);
    EXPECT_EQ(d.selected(), 4);
    EXPECT_TRUE(d.modified());

    // The cut puts the bitmap on the clipboard first, then asks the delete's
    // question; No keeps the image.
    edit(d).image(2).colour = patterned(100, 80).mirrored(true, false);
    d.select(2);
    // The answer list is replaced, not appended to.
    prompter->answers = {Answer::No};
    trigger("mnED04");
    EXPECT_EQ(clipboardImage(), d.image(2).colour);
    EXPECT_EQ(namesFrom(d).size(), 4);
    prompter->answers = {Answer::Yes};
    trigger("mnED04");
    EXPECT_EQ(namesFrom(d).contains("deux"), false);
    // Each cut asked the same delete question once.
    EXPECT_EQ(askedTexts(), messages({263, 263}));
}

TEST_F(ClipboardsAndImports, ArmsCopyAtTheDrawingSizeThenAtTheChosenOne)
{
    DrawingWindow* w = drawingWith(Drawing::Kind::Arms, {"un"}, {100, 80}, {300, 200});
    ASSERT_NE(w, nullptr);
    trigger("mnED08");
    EXPECT_EQ(clipboardImage().size(), QSize(300, 200)) << "size 0 x 0 means the drawing's";
    EXPECT_EQ(LayerSession::global().armsCopySize, QSize(300, 200));
    // The image "un" (grey) at (10, 20) shows in the copy.
    EXPECT_EQ(rgbAt(clipboardImage(), 15, 25), colourOf(1).rgb());

    whenModalShows<ArmsCopySizeDialog>([](ArmsCopySizeDialog* p) {
        EXPECT_EQ(p->currentWidthEdit()->text(), "300");
        EXPECT_EQ(p->copyHeightEdit()->text(), "200");
        // Q_EMIT is used because choosing an item in code would not emit activated; 50 percent of
        // 300 x 200 is 150 x 100.
        Q_EMIT p->percentageCombo()->activated(p->percentageCombo()->findText("50"));
        p->okButton()->click();
    });
    trigger("mnED07");
    EXPECT_EQ(LayerSession::global().armsCopySize, QSize(150, 100));
    trigger("mnED08");
    EXPECT_EQ(clipboardImage().size(), QSize(150, 100));
}

TEST_F(ClipboardsAndImports, GroupPasteAfterItsSourceClosedIsRefused)
{
    DrawingWindow* source = shieldWith({"un", "deux", "trois"});
    ASSERT_NE(source, nullptr);
    // Image 1 is associated before the group copy.
    source->drawing().associate(1);
    trigger("mnED11");
    DrawingWindow* target = shieldWith({"x"});
    ASSERT_NE(target, nullptr);
    source->discard();
    // Pending events are processed so the source window is really gone before the target is made
    // active.
    settle();
    main->mdiArea()->setActiveSubWindow(target->subWindow());
    ASSERT_EQ(DrawingWindow::active(), target);

    trigger("mnED12");
    // Only the refusal is shown; the target keeps its single image and stays unmodified.
    EXPECT_EQ(askedTexts(), messages({2152}));
    EXPECT_EQ(namesFrom(target->drawing()), QStringList{"x"});
    EXPECT_FALSE(target->drawing().modified());
    // The clipboard was emptied: a second paste does nothing.
    trigger("mnED12");
    EXPECT_EQ(askedTexts().size(), 1);
}

TEST_F(ClipboardsAndImports, ImportFromTheChooser)
{
    DrawingWindow* w = shieldWith({"un"});
    ASSERT_NE(w, nullptr);
    const QString folder = LayerCommands::imagesFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "rose.png";
    ASSERT_TRUE(patterned(30, 20).save(file));

    // An empty path stands for a cancelled chooser; the file is queued for the second run.
    prompter->paths = {QString()}; // cancelled
    trigger("mnIM01");
    EXPECT_EQ(w->drawing().images().size(), 2u);
    prompter->paths = {file};
    trigger("mnIM01");
    EXPECT_EQ(chooserTitles(), QStringList({msg(169), msg(169)}));
    ASSERT_EQ(w->drawing().images().size(), 3u);
    const ImageLayer& im = w->drawing().image(2);
    // The layer takes the file's base name, without its extension.
    EXPECT_EQ(im.name, "rose");
    EXPECT_EQ(im.origin, "ex");
    EXPECT_EQ(im.colour, patterned(30, 20));
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(ClipboardsAndImports, ImportFromTheThumbnails)
{
    DrawingWindow* w = shieldWith({"un"});
    ASSERT_NE(w, nullptr);
    const QString folder = LayerCommands::imagesFolder();
    // The folder is removed so the command can be seen to create it.
    QDir(folder).removeRecursively(); // created by the command
    trigger("mnIM02");
    DrawingBrowser* browser = DrawingBrowser::panel();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->headingLabel()->text(), msg(295));
    EXPECT_FALSE(browser->importPanel()->isVisible());

    const QString good = folder + "lion.png", broken = folder + "casse.png",
                  gone = folder + "parti.png";
    ASSERT_TRUE(patterned(30, 20).save(good));
    ASSERT_TRUE(writeAll(broken, "not a picture"));
    // Saved so the browser lists it, then removed after listing, so clicking it finds no file.
    ASSERT_TRUE(patterned(5, 5).save(gone));
    trigger("mnIM02");
    ASSERT_EQ(browser->files().size(), 3);
    ASSERT_TRUE(QFile::remove(gone));

    struct Case {
        QString file;
        QStringList asked;
        QStringList namesAfter;
    };
    // The failures come first because the good click inserts the image and closes the browser.
    const Case cases[] = {
        {broken, messages({149}), {"un"}},
        {gone, {msg(148) + gone}, {"un"}},
        {good, {}, {"un", "lion"}},
    };
    // The failures leave the browser up; the last click inserts and closes it.
    for (const Case& c : cases) {
        prompter->asked.clear();
        EXPECT_TRUE(browser->isVisible());
        browser->clickThumbnail(int(browser->files().indexOf(c.file)));
        EXPECT_EQ(askedTexts(), c.asked) << c.file.toStdString();
        EXPECT_EQ(namesFrom(w->drawing()), c.namesAfter) << c.file.toStdString();
    }
    EXPECT_EQ(w->drawing().image(2).colour, patterned(30, 20));
    EXPECT_FALSE(browser->isVisible()) << "the drawing is shown again";
}

TEST_F(ClipboardsAndImports, ShieldLoadedFromTheBrowser)
{
    DrawingWindow* w = drawingWith(Drawing::Kind::Arms, {"un"});
    ASSERT_NE(w, nullptr);
    const QString folder = LayerCommands::shieldsFolder();
    // With no separate écus folder set, the drawings folder is used.
    EXPECT_EQ(folder, DocumentCommands::drawingsFolder()) << "no écus folder set";
    // A preview of 50 x 60: white, with a black frame around its inner part.
    QImage preview = newBitmap(50, 60);
    // The frame runs along rows 15 and 44 and columns 15 and 34, a 20 x 30 rectangle centred in
    // the preview.
    for (int y = 15; y < 45; ++y)
        for (int x = 15; x < 35; ++x)
            if (y == 15 || y == 44 || x == 15 || x == 34) {
                uchar* p = preview.scanLine(y) + 3 * x;
                p[0] = p[1] = p[2] = 0;
            }
    {
        // Each archive lives in its own block, so it is destroyed before the browser lists the
        // folder.
        ZipArchive zip(folder + "Escu.ptg");
        ASSERT_TRUE(zip.addData("Escuap.bmp", Pictures::encodeBmp(preview)));
    }
    {
        ZipArchive zip(folder + "Vide.ptg");
        // This archive holds no preview bitmap; clicking it gives one message and inserts nothing.
        ASSERT_TRUE(zip.addData("Vide.tmp", "0"));
    }
    trigger("mnEC02");
    DrawingBrowser* browser = DrawingBrowser::panel();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->headingLabel()->text(), msg(305));
    EXPECT_TRUE(browser->importPanel()->isVisible());
    auto* slider = browser->findChild<QSlider*>("tkDim");
    auto* clean = browser->findChild<QCheckBox*>("tsxc_ckNett");
    ASSERT_TRUE(slider && clean);
    EXPECT_EQ(slider->value(), 12);
    EXPECT_TRUE(clean->isChecked());
    EXPECT_EQ(clean->toolTip(), msg(122));

    browser->clickThumbnail(int(browser->files().indexOf(folder + "Vide.ptg")));
    EXPECT_EQ(askedTexts(), messages({560}));

    // Ticked, the outside is cleaned to the transparent red; unticked, it
    // stays opaque white.
    struct Case {
        int position;
        bool cleaned;
        QSize size;
        int outsideOpacity;
    };
    // Slider 12 gives 24 x 30 and 20 gives 40 x 50; pixel (1, 1) lies outside the frame and the
    // centre inside it.
    const Case cases[] = {{12, true, {24, 30}, 0}, {20, false, {40, 50}, 100}};
    // Image "un" sits at index 1, and each insertion adds one.
    int index = 1;
    for (const Case& c : cases) {
        trigger("mnEC02");
        slider->setValue(c.position);
        clean->setChecked(c.cleaned);
        browser->clickThumbnail(int(browser->files().indexOf(folder + "Escu.ptg")));
        ++index;
        ASSERT_EQ(w->drawing().lastIndex(), index) << c.position;
        const ImageLayer& im = w->drawing().image(index);
        EXPECT_TRUE(im.name.startsWith("copEscuap")) << im.name.toStdString();
        EXPECT_EQ(im.colour.size(), c.size);
        EXPECT_EQ(im.opacity.at(1, 1), c.outsideOpacity) << c.position;
        EXPECT_EQ(im.opacity.at(c.size.height() / 2, c.size.width() / 2), 100);
        EXPECT_FALSE(browser->isVisible());
    }
}

TEST_F(ClipboardsAndImports, NewImageWindowRemembersItsSize)
{
    DrawingWindow* w = shieldWith({});
    ASSERT_NE(w, nullptr);
    const Drawing& d = w->drawing();
    // First opening: 840 x 1080, opaque; a transparent 300 x 200 is asked.
    whenModalShows<NewImageDialog>([](NewImageDialog* t) {
        EXPECT_EQ(t->widthEdit()->text(), "840");
        EXPECT_EQ(t->heightEdit()->text(), "1080");
        EXPECT_TRUE(t->opaqueButton()->isChecked());
        t->widthEdit()->setText("300");
        t->heightEdit()->setText("200");
        t->transparentButton()->setChecked(true);
        t->okButton()->click();
    });
    trigger("mnEC12");
    ASSERT_EQ(d.lastIndex(), 1);
    EXPECT_EQ(d.image(1).colour.size(), QSize(300, 200));
    // A transparent image has opacity 0 everywhere.
    EXPECT_EQ(d.image(1).opacity.at(10, 10), 0);

    // Second: the last size, opaque again; a zero side is refused and the
    // window stays until cancelled.
    bool stayed = false;
    whenModalShows<NewImageDialog>([&](NewImageDialog* t) {
        EXPECT_EQ(t->widthEdit()->text(), "300");
        EXPECT_EQ(t->heightEdit()->text(), "200");
        EXPECT_TRUE(t->opaqueButton()->isChecked());
        t->widthEdit()->setText("0");
        t->okButton()->click();
        // Read while the dialog is still open, after the refused OK.
        stayed = t->isVisible();
        t->cancelButton()->click();
    });
    trigger("mnEC12");
    EXPECT_TRUE(stayed);
    // One message, filled in with the largest side and the largest pixel count.
    EXPECT_EQ(askedTexts(), QStringList{msg(2250).arg(kMaxSide).arg(kMaxPixels)});
    EXPECT_EQ(d.lastIndex(), 1);

    // Decimal sizes keep their whole part; an empty edit does nothing.
    whenModalShows<NewImageDialog>([](NewImageDialog* t) {
        t->widthEdit()->setText("");
        t->okButton()->click();
        EXPECT_TRUE(t->isVisible());
        // "12,7" gives 12 and "20." gives 20, which then become the size the dialog remembers.
        t->widthEdit()->setText("12,7");
        t->heightEdit()->setText("20.");
        t->okButton()->click();
    });
    trigger("mnEC12");
    ASSERT_EQ(d.lastIndex(), 2);
    EXPECT_EQ(d.image(2).colour.size(), QSize(12, 20));
    EXPECT_EQ(d.image(2).opacity.at(5, 5), 100);
    EXPECT_EQ(LayerSession::global().newImageSize, QSize(12, 20));
}

} // namespace
