// The drawing window and its tool windows: the images list rows and their
// clicks, the images popup, the rename window, the options window's effects
// on the composite, the coalesced redraw, the seam of the canvas
// interaction, and the window's placement.

#include "DocumentUiFixture.h"
#include "EditDrawing.h"
#include "TestImages.h"

#include "compositing/CanvasFit.h"
#include "document/ImageNames.h"
#include "document/ui/RenameImageDialog.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/CanvasInteraction.h"
#include "layers/ui/DrawingCanvas.h"
#include "layers/ui/ImagesListRow.h"
#include "layers/ui/ImagesListWindow.h"
#include "layers/ui/OptionsWindow.h"
#include "layers/ui/WorkArea.h"
#include "shell/Preferences.h"
#include "shell/ShellState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace qiro;
using namespace qiro::test;

namespace {

// A new écu holding images "un", "deux", "trois" (1..3) over image 0, the
// last one selected.
DrawingWindow* shieldWithThree(std::function<DrawingWindow*(const QString&)> make)
{
    // The factory may return null; the helper passes that on, and each caller checks it with
    // ASSERT_NE before use.
    DrawingWindow* w = make("trois.ptg");
    if (!w) return nullptr;
    // Each name gets its own 100x80 bitmap filled dark blue, so the three images differ only by
    // name and by their place in the stack.
    for (const char* name : {"un", "deux", "trois"}) {
        QImage bmp = newBitmap(100, 80);
        bmp.fill(Qt::darkBlue);
        ImageInsertion::add(w->drawing(), bmp, name, "ex", ImageInsertion::Variant::WorkingFolder);
    }
    // The window is notified only once, after the loop, so the list rows and popups read in the
    // tests see all three images together.
    w->changed();
    return w;
}

QRgb displayPixel(DrawingWindow* w, int x, int y)
{
    // Redraw requests are held until flushed or painted (see the coalescing test), so the
    // composite is flushed here; otherwise a pixel read just after a change could come from the
    // previous composite.
    w->flushRedraw();
    return rgbAt(w->drawing().display, x, y);
}

class DrawingWindowTest : public DocumentUiTest {
protected:
    DrawingWindow* three()
    {
        // The fixture's own newShield is passed as the factory, so the images go into a window
        // created the same way as in the other tests.
        return shieldWithThree([this](const QString& n) { return newShield(n); });
    }
};

TEST_F(DrawingWindowTest, ImagesListRowsFollowTheStack)
{
    DrawingWindow* w = three();
    ASSERT_NE(w, nullptr);
    ImagesListWindow* list = ImagesListWindow::instance();
    ASSERT_EQ(list->drawingWindow(), w);
    ASSERT_EQ(list->rowCount(), 4);
    // Four rows spaced 20 pixels apart start at tops 1, 21, 41 and 61, so the range is three row
    // steps plus 22: 60 + 22 = 82.
    EXPECT_EQ(list->scrollRange(), 20 * 3 + 22);
    // Row k shows image last - k, at top 20 k + 1.
    const QStringList names = {"trois", "deux", "un", msg(157)};
    for (int k = 0; k < 4; ++k) {
        ImagesListRow* r = list->row(k);
        // Object names follow the row position, fn0 to fn3, not the image index, which runs the
        // other way.
        EXPECT_EQ(r->objectName(), QString("fn%1").arg(k));
        EXPECT_EQ(r->imageIndex(), 3 - k);
        EXPECT_EQ(r->label()->text(), names[k]);
        EXPECT_EQ(r->label()->toolTip(), names[k]);
        EXPECT_EQ(r->geometry().topLeft(), QPoint(1, 20 * k + 1));
        EXPECT_EQ(r->strip()->size(), QSize(160, 19));
        // The selected image (3) alone is highlighted, blue and bold.
        EXPECT_EQ(r->isHighlighted(), k == 0);
        EXPECT_EQ(r->palette().color(QPalette::Window),
                  k == 0 ? ImagesListRow::selectedBackground() : QColor(Qt::white));
        EXPECT_EQ(r->label()->font().bold(), k == 0);
        EXPECT_EQ(r->label()->font().italic(), k != 0);
        EXPECT_TRUE(r->visibleBox()->isChecked());
        EXPECT_EQ(r->showsAssociated(), k == 0) << "the selected image names itself";
    }
    EXPECT_EQ(ImagesListRow::selectedBackground(), QColor(0xAE, 0xF7, 0xEE));

    // Clicking the strip of image 1 selects it.
    w->drawing().markSaved();
    // Row 2 holds image 1, because row k shows image 3 - k.
    QTest::mouseClick(list->row(2)->strip(), Qt::LeftButton);
    EXPECT_EQ(w->drawing().selected(), 1);
    EXPECT_TRUE(w->drawing().modified());
    EXPECT_TRUE(list->row(2)->isHighlighted());
    EXPECT_FALSE(list->row(0)->isHighlighted());

    // Unticking the box of image 2 hides it; selecting a hidden image shows it.
    QTest::mouseClick(list->row(1)->visibleBox(), Qt::LeftButton);
    EXPECT_FALSE(w->drawing().image(2).visible);
    EXPECT_FALSE(list->row(1)->visibleBox()->isChecked());
    // Clicking the label, not the strip, also selects the image, and it makes the hidden image
    // visible again.
    QTest::mouseClick(list->row(1)->label(), Qt::LeftButton);
    EXPECT_EQ(w->drawing().selected(), 2);
    EXPECT_TRUE(w->drawing().image(2).visible);
    EXPECT_TRUE(list->row(1)->visibleBox()->isChecked());
}

TEST_F(DrawingWindowTest, AssociationMarksAssociateAndDissociate)
{
    DrawingWindow* w = three();
    ASSERT_NE(w, nullptr);
    ImagesListWindow* list = ImagesListWindow::instance();
    // Image 3 selected: "ip" of image 1 associates it, "ip" of image 2 too.
    QTest::mouseClick(list->rowOfImage(1)->notAssociatedMark(), Qt::LeftButton);
    QTest::mouseClick(list->rowOfImage(2)->notAssociatedMark(), Qt::LeftButton);
    const Drawing& d = w->drawing();
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(list->rowOfImage(i)->showsAssociated()) << i;
        // linkCount is the size of the group the image belongs to. Images 1, 2 and 3 form one
        // group of three, and a lone image counts 1.
        EXPECT_EQ(d.image(i).linkCount(), 3) << i;
    }
    EXPECT_FALSE(list->rowOfImage(0)->showsAssociated());
    // Image 0 never joins: its mark does nothing.
    QTest::mouseClick(list->rowOfImage(0)->notAssociatedMark(), Qt::LeftButton);
    EXPECT_FALSE(list->rowOfImage(0)->showsAssociated());
    EXPECT_EQ(d.image(0).linkCount(), 1);
    // "ia" of image 1 dissociates it from the group.
    QTest::mouseClick(list->rowOfImage(1)->associatedMark(), Qt::LeftButton);
    EXPECT_FALSE(list->rowOfImage(1)->showsAssociated());
    EXPECT_EQ(d.image(1).linkCount(), 1);
    EXPECT_EQ(d.image(3).linkCount(), 2);
    EXPECT_TRUE(d.modified());
}

TEST_F(DrawingWindowTest, ImagesPopupListsTheStackFromTheTop)
{
    DrawingWindow* w = three();
    ASSERT_NE(w, nullptr);
    // The visibility is changed directly through edit(), which bypasses the window, so the lists
    // are rebuilt explicitly before the popup is read.
    edit(w->drawing()).image(1).visible = false;
    w->rebuildImageLists();
    const QList<QAction*> entries = w->imagesPopup()->actions();
    ASSERT_EQ(entries.size(), 4);
    QStringList texts;
    for (QAction* a : entries)
        texts << a->text();
    EXPECT_EQ(texts, QStringList({"trois", "deux", "un", msg(157)}));
    // Each entry's data holds the image index, so the first entry, the topmost one, carries 3.
    EXPECT_EQ(entries[0]->data().toInt(), 3);
    // Entry 2 is image 1, because entries run from the top of the stack down.
    entries[2]->trigger(); // image 1, hidden: selected and shown again
    EXPECT_EQ(w->drawing().selected(), 1);
    EXPECT_TRUE(w->drawing().image(1).visible);
    // Triggering an entry neither adds nor removes popup entries.
    EXPECT_EQ(w->imagesPopup()->actions().size(), 4);

    // The image popup holds the documented commands, two with captions of
    // their own, and the "Autres sélections" sub-menu.
    QStringList names;
    for (QAction* a : w->imagePopup()->actions())
        if (!a->isSeparator()) names << (a->menu() ? "menu" : a->objectName());
    EXPECT_EQ(names,
              QStringList({"mnIM05", "mnIM06", "mnED01", "mnED02",      "mnED03",      "mnIM04",
                           "mnIM03", "mnIM09", "menu",   "mnOP01_ImPP", "mnOP02_ImPP", "mnOP05",
                           "mnIM07", "mnIM08", "mnTR01", "mnTR02",      "mnTR03",      "mnTR04",
                           "mnTR05", "mnEC05", "mnEC06", "mnEC08"}));
    QAction* draw = w->imagePopup()->findChild<QAction*>("mnOP01_ImPP");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->text(), msg(163));
    EXPECT_EQ(w->imagePopup()->findChild<QAction*>("mnOP02_ImPP")->text(), msg(57));
    QMenu* others = w->imagePopup()->findChild<QMenu*>("ImPPAutres");
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->title(), msg(651));
    EXPECT_EQ(others->actions().size(), 7);
}

TEST_F(DrawingWindowTest, RenameRules)
{
    DrawingWindow* w = three();
    ASSERT_NE(w, nullptr);
    Drawing& d = w->drawing();
    // Image 0 of an écu: 171.
    d.select(0);
    main->action("mnIM03")->trigger();
    EXPECT_EQ(askedTexts(), QStringList{msg(171)});

    struct Case {
        const char* typed;
        // These are the prompter texts recorded while the dialog validates. An empty list means no
        // message was asked.
        QStringList messages; // asked while validating
        bool staysOpen;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"un", {msg(607)}, false, "deux"},                         // taken: closes, no change
        {"", {}, true, "deux"},                                    // empty: nothing
        {"2lions", {msg(196)}, true, "deux"},                      // not a letter first
        {"a/../b", {ImageNames::refusal("a/../b")}, true, "deux"}, // escapes the folder
        {"deux", {}, false, "deux"},                               // its own name: no change
        {"Lion", {}, false, "Lion"},
    };
    // The cases run in order and each one starts from image 2, selected and saved, with the
    // recorded prompts cleared. Every case before "Lion" therefore finds image 2 still named
    // "deux", while "un" is taken by image 1.
    for (const Case& c : cases) {
        d.select(2);
        d.markSaved();
        prompter->asked.clear();
        bool open = false;
        // The callback runs once the modal dialog shows. A dialog still visible after validate()
        // means the name was refused, and reject() closes it so that trigger() can return.
        whenModalShows<RenameImageDialog>([&](RenameImageDialog* x) {
            EXPECT_EQ(x->edit()->text(), d.image(2).name);
            x->edit()->setText(c.typed);
            x->validate();
            open = x->isVisible();
            if (open) x->reject();
        });
        main->action("mnIM03")->trigger();
        EXPECT_EQ(askedTexts(), c.messages) << c.typed;
        EXPECT_EQ(open, c.staysOpen) << c.typed;
        EXPECT_EQ(d.image(2).name, c.nameAfter) << c.typed;
        // Only the last case renames the image, so only there are the modified flag and the row
        // label checked.
        if (QString(c.nameAfter) == "Lion" && QString(c.typed) == "Lion") {
            EXPECT_TRUE(d.modified());
            EXPECT_EQ(ImagesListWindow::instance()->rowOfImage(2)->label()->text(), "Lion");
        }
    }
    // In armes image 0 can be renamed.
    d.setKind(Drawing::Kind::Arms);
    d.select(0);
    whenModalShows<RenameImageDialog>([](RenameImageDialog* x) {
        x->edit()->setText("Fond");
        x->validate();
    });
    main->action("mnIM03")->trigger();
    EXPECT_EQ(d.image(0).name, "Fond");
}

TEST_F(DrawingWindowTest, OptionsWindowGridFramesAndGeneralFilter)
{
    DrawingWindow* w = newShield("options.ptg");
    ASSERT_NE(w, nullptr);
    OptionsWindow* o = OptionsWindow::instance();
    ASSERT_NE(o, nullptr);
    const Drawing& d = w->drawing();
    // The divisions combo stays disabled while the grid box is off.
    EXPECT_FALSE(o->divisionsCombo()->isEnabled());
    EXPECT_EQ(o->divisionsCombo()->currentText(), "6");
    // A new écu takes general filter 0 and 0 (the filter box is off), which
    // its activation shows.
    EXPECT_EQ(o->filterCombo()->currentText(), "0");
    EXPECT_EQ(o->applicationCombo()->currentText(), "5");
    EXPECT_EQ(o->size(), QSize(212, 206));
    EXPECT_EQ(o->windowTitle(), msg(128));

    // Grid off: column 140 of an empty écu shows the background tile.
    const QRgb green = qRgb(0, 255, 0);
    // This is the precondition for the grid checks that follow: the pixel is not green while the
    // grid is off.
    EXPECT_NE(displayPixel(w, 140, 500), green);
    w->drawing().markSaved();
    o->gridBox()->click();
    EXPECT_TRUE(o->divisionsCombo()->isEnabled());
    // The grid is shown, not stored: the drawing stays at its saved state.
    EXPECT_FALSE(w->drawing().modified());
    // With six divisions of the 840-wide écu, vertical lines fall at 140, 280, … 700. The pixels
    // at 139 and 141 are also green while 142 is not, so each line is three pixels wide.
    for (int x : {139, 140, 141, 279, 280, 281, 700})
        EXPECT_EQ(displayPixel(w, x, 500), green) << x;
    EXPECT_NE(displayPixel(w, 142, 500), green);
    EXPECT_EQ(displayPixel(w, 400, 180), green); // 1080 / 6
    // Eight divisions: lines at 105, 210…
    o->divisionsCombo()->setCurrentIndex(o->divisionsCombo()->findText("8"));
    EXPECT_EQ(displayPixel(w, 105, 500), green);
    EXPECT_NE(displayPixel(w, 140, 500), green);
    // "Afficher/Masquer la grille" toggles the box.
    main->action("mnAF24")->trigger();
    EXPECT_FALSE(o->gridBox()->isChecked());
    EXPECT_NE(displayPixel(w, 105, 500), green);

    // Frames: the selected image's frame is drawn in NOT-XOR red over the
    // composite, so its top edge differs from the frameless composite.
    QImage bmp = newBitmap(200, 100);
    bmp.fill(Qt::white);
    ImageInsertion::add(w->drawing(), bmp, "bande", "ex", ImageInsertion::Variant::WorkingFolder);
    w->changed();
    const SelectionFrame f = w->selectionFrame();
    // 320 = (840 - 200) / 2 and 490 = (1080 - 100) / 2, so the new 200x100 image sits centred on
    // the 840x1080 écu, and p(1) and p(8) are its opposite corners.
    EXPECT_EQ(f.p(1), QPoint(320, 490));
    EXPECT_EQ(f.p(8), QPoint(520, 590));
    const QRgb framed = displayPixel(w, 360, 490);
    // The framed pixel is read first. redraw(false) then recomposes without the frame, so the same
    // pixel shows the plain white of the image.
    w->redraw(false);
    const QRgb plain = displayPixel(w, 360, 490);
    EXPECT_EQ(plain, qRgb(255, 255, 255));
    EXPECT_NE(framed, plain);

    // The general filter combos go into the drawing while the filter is on.
    o->generalFilterBox()->click();
    o->filterCombo()->setCurrentIndex(5);
    o->applicationCombo()->setCurrentIndex(2);
    EXPECT_EQ(d.generalFilterNumber(), 5);
    EXPECT_EQ(d.generalFilterApplication(), 2);
    EXPECT_TRUE(o->displayOptions().generalFilterOn);

    // The on-screen permissions are program-wide flags.
    main->action("mnTR07")->trigger();
    EXPECT_TRUE(o->resizeBox()->isChecked());
    EXPECT_TRUE(ShellState::global().resizeWithMouse);
    o->rotateBox()->click();
    EXPECT_TRUE(ShellState::global().rotateWithMouse);
    main->action("mnTR08")->trigger();
    EXPECT_FALSE(ShellState::global().rotateWithMouse);
    o->resizeBox()->click();
    EXPECT_FALSE(ShellState::global().resizeWithMouse);
}

TEST_F(DrawingWindowTest, ActivationShowsTheDrawingsOwnFilterUnlessLocked)
{
    DrawingWindow* a = newShield("a.ptg");
    DrawingWindow* b = newShield("b.ptg");
    ASSERT_TRUE(a && b);
    OptionsWindow* o = OptionsWindow::instance();
    edit(a->drawing()).generalFilterNumber = 3;
    edit(a->drawing()).generalFilterApplication = 4;
    // A value of -1 in b's filter is not shown on activation, so the combos keep what a set (see
    // the check after activating b).
    edit(b->drawing()).generalFilterNumber = -1;
    edit(b->drawing()).generalFilterApplication = -1;
    main->mdiArea()->setActiveSubWindow(a->subWindow());
    EXPECT_EQ(DrawingWindow::active(), a);
    EXPECT_EQ(o->filterCombo()->currentIndex(), 3);
    EXPECT_EQ(o->applicationCombo()->currentIndex(), 4);
    EXPECT_FALSE(a->drawing().modified()) << "showing the options changes nothing";
    main->mdiArea()->setActiveSubWindow(b->subWindow());
    EXPECT_EQ(o->filterCombo()->currentIndex(), 3) << "-1 is not applied";
    EXPECT_EQ(ImagesListWindow::instance()->drawingWindow(), b);
    EXPECT_EQ(main->windowTitle(), main->applicationTitle() + "  b.ptg");
    edit(b->drawing()).generalFilterNumber = 7;
    // With the lock ticked, b's filter number 7 is not shown when b is reactivated, and the combo
    // keeps index 3.
    o->lockBox()->setChecked(true);
    main->mdiArea()->setActiveSubWindow(a->subWindow());
    main->mdiArea()->setActiveSubWindow(b->subWindow());
    EXPECT_EQ(o->filterCombo()->currentIndex(), 3);
}

TEST_F(DrawingWindowTest, RedrawRequestsAreCoalescedIntoOneComposition)
{
    DrawingWindow* w = three();
    ASSERT_NE(w, nullptr);
    // The redraw left pending since creation is flushed first, so the baseline count excludes it.
    w->flushRedraw();
    const int before = w->compositions();
    for (int i = 0; i < 25; ++i) {
        edit(w->drawing()).image(2).x += 1;
        // 25 requests alternate between true and false, and each follows a change to image 2; none
        // of them composes by itself.
        w->redraw(i % 2 == 0);
    }
    EXPECT_TRUE(w->redrawPending());
    EXPECT_EQ(w->compositions(), before);
    // The canvas composes once when it paints.
    const QImage shown = w->canvas()->shownPicture();
    EXPECT_EQ(w->compositions(), before + 1);
    EXPECT_FALSE(w->redrawPending());
    EXPECT_EQ(shown.size(), w->canvasRect().size());
    // Repainting with nothing pending reuses the composite and does not compose again.
    w->canvas()->repaint();
    EXPECT_EQ(w->compositions(), before + 1);
    // The screen picture is the composite scaled by nearest pixel.
    const QImage& display = w->drawing().display;
    // The nearest source pixel is the screen coordinate times the source size divided by the
    // screen size, truncated. The product is taken in 64 bits so that it cannot overflow.
    const int sx = int(qint64(10) * display.width() / shown.width());
    const int sy = int(qint64(20) * display.height() / shown.height());
    EXPECT_EQ(shown.pixel(10, 20), rgbAt(display, sx, sy));
}

TEST(CanvasScaling, NearestPixelOfTheCompositeAsRgb32)
{
    QImage src = newBitmap(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each pixel takes three bytes in blue, green, red order, which is the layout this
            // test expects from newBitmap.
            uchar* p = src.scanLine(y) + 3 * x;
            p[0] = uchar(x);      // blue
            p[1] = uchar(y);      // green
            p[2] = uchar(10 * x); // red
        }
    const QImage half = DrawingCanvas::scaleToScreen(src, QSize(2, 1));
    ASSERT_EQ(half.size(), QSize(2, 1));
    EXPECT_EQ(half.pixel(0, 0), qRgb(0, 0, 0));
    // At half size, screen pixel (1, 0) samples source x = 1 x 4 / 2 = 2, y = 0, giving red 20,
    // green 0, blue 2.
    EXPECT_EQ(half.pixel(1, 0), qRgb(20, 0, 2));
    const QImage twice = DrawingCanvas::scaleToScreen(src, QSize(8, 4));
    // At twice the size, (7, 3) samples x = 7 x 4 / 8 = 3, y = 3 x 2 / 4 = 1, giving red 30, green
    // 1, blue 3. Likewise (2, 1) samples (1, 0).
    EXPECT_EQ(twice.pixel(7, 3), qRgb(30, 1, 3));
    EXPECT_EQ(twice.pixel(2, 1), qRgb(10, 0, 1));
    // A zero target width yields a null image rather than a scaled one.
    EXPECT_TRUE(DrawingCanvas::scaleToScreen(src, QSize(0, 3)).isNull());
}

// Counts what reaches the canvas interaction.
class CountingInteraction : public CanvasInteraction {
public:
    using CanvasInteraction::CanvasInteraction;
    // The press position is kept so the test can check that canvas coordinates arrive unchanged.
    void mousePress(QMouseEvent* e) override { ++presses, last = e->position().toPoint(); }
    void mouseMove(QMouseEvent*) override { ++moves; }
    void mouseRelease(QMouseEvent*) override { ++releases; }
    void mouseDoubleClick(QMouseEvent*) override { ++doubles; }
    void workAreaMousePress(QMouseEvent*) override { ++areaPresses; }
    void keyPress(QKeyEvent* e) override { keys << e->key(); }
    void keyRelease(QKeyEvent*) override { ++keyReleases; }
    void canvasFitted() override { ++fits; }
    int presses = 0, moves = 0, releases = 0, doubles = 0, areaPresses = 0, keyReleases = 0,
        fits = 0;
    QPoint last;
    QList<int> keys;
};

TEST_F(DrawingWindowTest, CanvasAndKeyEventsGoToTheInteraction)
{
    DrawingWindow* w = newShield("souris.ptg");
    ASSERT_NE(w, nullptr);
    // The window takes ownership of the interaction. The raw pointer c is kept only to read the
    // counters while the window holds the object.
    auto owned = std::make_unique<CountingInteraction>(*w);
    CountingInteraction* c = owned.get();
    w->setInteraction(std::move(owned));
    EXPECT_EQ(&w->interaction(), c);

    QTest::mousePress(w->canvas(), Qt::LeftButton, {}, QPoint(12, 7));
    EXPECT_EQ(c->last, QPoint(12, 7));
    QTest::mouseMove(w->canvas(), QPoint(13, 8));
    QTest::mouseRelease(w->canvas(), Qt::LeftButton, {}, QPoint(13, 8));
    QTest::mouseDClick(w->canvas(), Qt::LeftButton, {}, QPoint(13, 8));
    // These counts are lower bounds, because the double click may deliver presses and releases of
    // its own; only the double click itself is counted exactly.
    EXPECT_GE(c->presses, 1);
    EXPECT_GE(c->moves, 1);
    EXPECT_GE(c->releases, 1);
    EXPECT_EQ(c->doubles, 1);
    // A press on the work area, outside the canvas, reaches workAreaMousePress and not mousePress.
    QTest::mousePress(w->workArea(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(c->areaPresses, 1);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // Key events sent to the window itself are forwarded to the interaction.
    QApplication::sendEvent(w, &left);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    EXPECT_EQ(c->keys, QList<int>{Qt::Key_Left});
    EXPECT_EQ(c->keyReleases, 1);
    // Resizing refits the canvas with the drawing's proportions.
    w->subWindow()->resize(500, 420);
    EXPECT_GE(c->fits, 1);
    const QRect canvas = w->canvasRect();
    // After the resize, the canvas is refitted by CanvasFit::fit, using the work area's new size
    // and the écu's 840x1080.
    EXPECT_EQ(canvas, CanvasFit::fit(w->workArea()->size(), 840, 1080));
    EXPECT_EQ(w->workArea()->geometry(), CanvasFit::navigationArea(w->size()));
}

TEST_F(DrawingWindowTest, WindowsArePlacedDownTheDiagonalAndKeepTheProportions)
{
    DrawingWindow* a = newShield("p1.ptg");
    DrawingWindow* b = newShield("p2.ptg");
    ASSERT_TRUE(a && b);
    // The second window is placed 22 pixels to the right of the first, down the diagonal.
    EXPECT_EQ(a->subWindow()->geometry().left(), 5);
    EXPECT_EQ(b->subWindow()->geometry().left(), 27);
    const int mainLimit = main->height() - 80;
    for (DrawingWindow* w : {a, b}) {
        const QRect g = w->subWindow()->geometry();
        EXPECT_LE(g.height(), mainLimit);
        EXPECT_GE(g.top(), 0);
        // The client keeps the drawing's proportions: width = trunc(h / H x W).
        EXPECT_EQ(w->width(), w->height() * 840 / 1080) << w->height();
    }
    // The work area takes the preference colour and follows its change.
    EXPECT_EQ(a->workArea()->colour(), Preferences::global().workAreaColor);
    // The colour change is signalled once by the main window and reaches both open drawing
    // windows.
    Q_EMIT main->workAreaColourChanged(QColor(10, 20, 30));
    EXPECT_EQ(a->workArea()->colour(), QColor(10, 20, 30));
    EXPECT_EQ(b->workArea()->colour(), QColor(10, 20, 30));
}

TEST_F(DrawingWindowTest, TheOptionsWindowStartsOnTheModelsDefaults)
{
    OptionsWindow* o = OptionsWindow::instance();
    ASSERT_NE(o, nullptr);
    // A default-constructed DisplayOptions gives the model's defaults, which the combos' indices
    // must match before any drawing is opened.
    const DisplayOptions defaults;
    EXPECT_EQ(o->applicationCombo()->currentIndex(), defaults.generalFilterApplication);
    EXPECT_EQ(o->applicationCombo()->currentText(), "40");
    EXPECT_EQ(o->filterCombo()->currentIndex(), defaults.generalFilterNumber);
}

TEST_F(DrawingWindowTest, ALanguageChangeReachesTheToolWindowsAtOnce)
{
    OptionsWindow* o = OptionsWindow::instance();
    QWidget* images = main->toolWindow(MainWindow::ToolWindow::Images);
    ASSERT_TRUE(o && images);
    // The stale title makes the check below prove that the language change rewrote it.
    images->setWindowTitle("stale");
    // No event is processed in between: neither window is activated.
    main->selectLanguage(2);
    EXPECT_EQ(o->generalFilterBox()->text(), LanguageTable::global().messageIn(109, 2));
    EXPECT_EQ(images->windowTitle(), msg(134));
    main->selectLanguage(1);
    EXPECT_EQ(o->generalFilterBox()->text(), LanguageTable::global().messageIn(109, 1));
}

} // namespace
