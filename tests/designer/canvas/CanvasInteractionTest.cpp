// The mouse and the keyboard on a drawing window, driven with synthetic
// events on an offscreen window of known size: handles, moves with the
// association group, resizes and rotations with their rubber frame, arrow
// steps, Delete, the status bar, guides and magnetism, and the switches.

#include "CanvasFixture.h"

#include "Cursors.h"
#include "compositing/FrameDrawer.h"
#include "layers/ui/GuideLines.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace qiro;
using namespace qiro::test;

namespace {

// A drawing 400 x 300 shown 1:1: the canvas fills the work area exactly.
constexpr QSize kDrawing(400, 300);
// The 15 extra pixels each way are taken by the rulers. The guide tests bear this out: window
// points lie 15 pixels right of and below the matching work-area points, so a release at window
// (65, 130) is work-area (50, 115).
constexpr QSize kOneToOne(415, 315);

// Fixture shared by every canvas test here. Each test opens its own window through the base
// fixture and reads results back through the drawing, the interaction and the main window's status
// bar.
class CanvasInteractionTest : public CanvasTest {
protected:
    // At this size canvas coordinates equal drawing coordinates, so the points the tests press can
    // be checked directly against image places.
    DrawingWindow* oneToOne() { return open(kDrawing, kOneToOne); }
    // In these tests panel 1 holds the pointer position and panel 2 the rotation angle.
    QString panel(int n) const { return main->statusPanel(n); }
    // The display composite as a fresh composition with frames gives it.
    static QImage freshDisplay(DrawingWindow* w)
    {
        // redraw(true) followed by flushRedraw forces a full recomposition now rather than later.
        // The copy detaches the result so that later redraws cannot change the image a test
        // compares against.
        w->redraw(true);
        w->flushRedraw();
        return w->drawing().display.copy();
    }
};

// The corner handle of an image at (100, 100) size 200 x 100 sits at (300, 200). Offsets of 5 on
// both axes, either sign, grab it; 6 on either axis alone does not. The zone therefore reaches
// exactly 5 pixels each way.
TEST_F(CanvasInteractionTest, HandleIsGrabbedFivePixelsAwayNotSix)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    const int i = add(w, {100, 100, 200, 100}); // P8 at (300, 200)
    OptionsWindow::instance()->resizeBox()->setChecked(true);
    ASSERT_TRUE(ShellState::global().resizeWithMouse);
    struct Case {
        QPoint offset;
        bool grabbed;
    };
    const Case cases[] = {{{5, 5}, true}, {{6, 5}, false}, {{5, 6}, false}, {{-5, -5}, true}};
    for (const Case& c : cases) {
        const QPoint at = QPoint(300, 200) + c.offset;
        press(w->canvas(), at);
        // A press that misses the handle starts some other operation or none, but never Resize.
        EXPECT_EQ(w->interaction().operation() == CanvasInteraction::Operation::Resize, c.grabbed)
            << c.offset.x() << "," << c.offset.y();
        if (c.grabbed) {
            // Same code that hovering at (301, 199) gives in the next test, so press and hover
            // agree on this handle.
            EXPECT_EQ(w->interaction().cursorCode(), 50);
        }
        release(w->canvas(), at);
        EXPECT_EQ(placeOf(w, i), QRect(100, 100, 200, 100)) << "a release in place changes nothing";
    }
    // Checked once after all four press and release pairs, so no pair may set the modified flag.
    EXPECT_FALSE(w->drawing().modified());
}

TEST_F(CanvasInteractionTest, HoverSetsTheCursorOfWhatAPressWouldDo)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    add(w, {100, 100, 200, 100});
    CanvasInteraction& c = w->interaction();
    hover(w->canvas(), {200, 250}); // below, rotation forbidden: nothing set yet
    // Code 0 means no cursor has been chosen. Hovering below the image sets none while rotation is
    // off.
    EXPECT_EQ(c.cursorCode(), 0);
    OptionsWindow::instance()->rotateBox()->setChecked(true);
    OptionsWindow::instance()->resizeBox()->setChecked(true);
    struct Case {
        QPoint at;
        int code;
    };
    // Points from left to right: below the image, inside it, at the bottom-right corner, on the
    // left side, and then three points above it, to the left, to the right and in the middle.
    const Case cases[] = {{{200, 250}, 47}, {{200, 150}, 40}, {{301, 199}, 50}, {{100, 150}, 53},
                          {{20, 40}, 41},   {{380, 20}, 43},  {{200, 20}, 42}};
    for (const Case& k : cases) {
        hover(w->canvas(), k.at);
        EXPECT_EQ(c.cursorCode(), k.code) << k.at.x() << "," << k.at.y();
        // Checks that the widget really wears the cursor Cursors gives for the code, compared
        // pixel by pixel through the pixmaps.
        EXPECT_EQ(w->canvas()->cursor().pixmap().toImage(),
                  Cursors::cursorFor(k.code).pixmap().toImage());
    }
}

TEST_F(CanvasInteractionTest, PositionInTheStatusBarUnderTheFitScale)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    hover(w->canvas(), {123, 45});
    EXPECT_EQ(panel(1), msg(307) + "123 - Y: 45");
    // 715 less 15 leaves 700 by 700 for a 400 x 400 drawing, so the scale is 4/7. Canvas (350, 70)
    // becomes drawing (350 * 400 / 700, 70 * 400 / 700) = (200, 40).
    DrawingWindow* big = open({400, 400}, {715, 715}); // shown 700 high
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->canvasRect().height(), 700);
    hover(big->canvas(), {350, 70});
    EXPECT_EQ(panel(1), msg(307) + "200 - Y: 40");
}

TEST_F(CanvasInteractionTest, PressOnAHiddenImageIsRefusedAndNothingMoves)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    const int i = add(w, {100, 100, 200, 100});
    w->setImageVisible(i, false);
    // Clears the flag that hiding the image may have set, so the final check sees only what the
    // drag did.
    w->drawing().markSaved();
    prompter->asked.clear();
    drag(w->canvas(), {200, 150}, {260, 190});
    // The refusal is a prompt with message 166, the same one ColouringSession::check gives for a
    // hidden image.
    EXPECT_EQ(askedTexts(), QStringList{msg(166)});
    EXPECT_EQ(placeOf(w, i), QRect(100, 100, 200, 100));
    EXPECT_FALSE(w->drawing().modified());
}

TEST_F(CanvasInteractionTest, MovingAnAssociatedImageMovesTheWholeGroup)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    const int a = add(w, {10, 10, 30, 30});
    const int b = add(w, {300, 200, 40, 20});
    const int single = add(w, {50, 250, 20, 20});
    const int c = add(w, {150, 100, 60, 50});
    // Both calls tie a and b to the selected image, c. The drag below starts on c, and the whole
    // group follows it.
    w->associateWithSelected(a);
    w->associateWithSelected(b);
    w->drawing().markSaved();
    // The delta is (+20, -30). a, at (10, 10), ends at y -20: members are moved off the drawing
    // without clamping.
    drag(w->canvas(), {180, 120}, {200, 90});
    EXPECT_EQ(placeOf(w, c), QRect(170, 70, 60, 50));
    EXPECT_EQ(placeOf(w, a), QRect(30, -20, 30, 30));
    EXPECT_EQ(placeOf(w, b), QRect(320, 170, 40, 20));
    EXPECT_EQ(placeOf(w, single), QRect(50, 250, 20, 20)) << "not in the group";
    EXPECT_TRUE(w->drawing().modified());

    // A click that moves nothing leaves the drawing unmodified.
    w->drawing().markSaved();
    // (180, 90) lies inside c's new place (170..230, 70..120). Pressing and releasing on the same
    // point is a move of zero.
    press(w->canvas(), {180, 90});
    release(w->canvas(), {180, 90});
    EXPECT_EQ(placeOf(w, c), QRect(170, 70, 60, 50));
    EXPECT_FALSE(w->drawing().modified());
}

TEST_F(CanvasInteractionTest, ImageZeroFollowsTheKeysNeverTheMouse)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    add(w, {100, 100, 50, 50});
    w->selectImage(0); // the 400 x 300 field at (0, 0)
    // Image 0 stays put under a mouse drag, yet the Right key moves it by 1.
    drag(w->canvas(), {200, 150}, {250, 170});
    EXPECT_EQ(placeOf(w, 0), QRect(0, 0, 400, 300));
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(placeOf(w, 0), QRect(1, 0, 400, 300));

    // Hidden images move with the keys too.
    const int i = add(w, {100, 100, 50, 50});
    w->setImageVisible(i, false);
    // Shift+Down moves the newly added image 10 down, the same factor 10 the Shift key sets in the
    // StepFactors test below.
    QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(placeOf(w, i), QRect(100, 110, 50, 50));
}

TEST_F(CanvasInteractionTest, ArrowStepsWithShiftAndCtrl)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    const int i = add(w, {100, 100, 50, 50});
    const int other = add(w, {0, 0, 10, 10});
    w->selectImage(i);
    w->associateWithSelected(other);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint delta;
    };
    // Steps: 1 plain, 10 with Shift, 5 with Ctrl, 50 with both. Each applies to the selected image
    // and, through the association, to other.
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, {1, 0}},
        {Qt::Key_Left, Qt::ShiftModifier, {-10, 0}},
        {Qt::Key_Down, Qt::ControlModifier, {0, 5}},
        {Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, {0, -50}},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, {50, 0}},
    };
    for (const Case& c : cases) {
        const QPoint before = placeOf(w, i).topLeft();
        const QPoint otherBefore = placeOf(w, other).topLeft();
        w->drawing().markSaved();
        QTest::keyClick(w, c.key, c.modifiers);
        EXPECT_EQ(placeOf(w, i).topLeft() - before, c.delta) << int(c.modifiers);
        EXPECT_EQ(placeOf(w, other).topLeft() - otherBefore, c.delta) << "the group follows";
        EXPECT_TRUE(w->drawing().modified());
        // QTest::keyClick releases the modifiers after the key, so the guide mode that Ctrl turns
        // on must be off again.
        EXPECT_FALSE(StepFactors::global().guideMode()) << "Ctrl was let go";
    }
}

TEST_F(CanvasInteractionTest, ArrowStepsAreScreenPixelsConvertedToTheDrawing)
{
    DrawingWindow* w = open({400, 400}, {715, 715});
    ASSERT_NE(w, nullptr);
    // At 700 screen pixels for 400 drawing pixels the step is scaled down and truncated.
    ASSERT_EQ(w->canvasRect(), QRect(0, 0, 700, 700));
    const int i = add(w, {100, 100, 50, 50});
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int dx;
    };
    // trunc(400 s / 700) for s = 1, 10, 5, 50.
    const Case cases[] = {{Qt::NoModifier, 0},
                          {Qt::ShiftModifier, 5},
                          {Qt::ControlModifier, 2},
                          {Qt::ShiftModifier | Qt::ControlModifier, 28}};
    for (const Case& c : cases) {
        const int before = placeOf(w, i).x();
        w->drawing().markSaved();
        QTest::keyClick(w, Qt::Key_Right, c.modifiers);
        EXPECT_EQ(placeOf(w, i).x() - before, c.dx) << int(c.modifiers);
        // The plain arrow gives trunc(400 / 700) = 0, so it moves nothing and must leave the
        // drawing unmodified. Shift gives trunc(5.71) = 5.
        EXPECT_EQ(w->drawing().modified(), c.dx != 0);
    }
}

TEST_F(CanvasInteractionTest, ResizeReleasedTenHighStaysElevenResamples)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->resizeBox()->setChecked(true);
    struct Case {
        int releaseY;
        QRect expected;
    };
    // Handle 7 (bottom middle) of an image at y 100 dragged up to the row.
    const Case cases[] = {{110, {100, 100, 200, 100}}, {111, {100, 100, 200, 11}}};
    for (const Case& c : cases) {
        // Each case adds a fresh image at the same place, so the second case does not start from
        // the first one's result.
        const int i = add(w, {100, 100, 200, 100});
        drag(w->canvas(), {200, 200}, {203, c.releaseY});
        EXPECT_EQ(placeOf(w, i), c.expected) << c.releaseY;
        EXPECT_EQ(w->drawing().modified(), c.expected.height() == 11);
        // The opacity map is resampled together with the colour picture, so its height follows the
        // accepted size.
        EXPECT_EQ(w->drawing().image(i).opacity.height(), c.expected.height());
        EXPECT_FALSE(w->interaction().rubberFrame());
        // The rubber frame left no trace: the composite is a fresh one.
        w->flushRedraw();
        const QImage shown = w->drawing().display.copy();
        EXPECT_EQ(shown, freshDisplay(w));
    }
}

TEST_F(CanvasInteractionTest, ResizeByACornerAndByTheLeftSide)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->resizeBox()->setChecked(true);
    const int i = add(w, {100, 100, 200, 100});
    // Handle 1 moves from (100, 100) to (60, 80) while the corner at (300, 200) stays put, giving
    // 240 x 120.
    drag(w->canvas(), {100, 100}, {60, 80}); // handle 1: the opposite corner stays
    EXPECT_EQ(placeOf(w, i), QRect(60, 80, 240, 120));
    // The left side's handle is at y 80 + 120 / 2 = 140. Dragged to x 90, the left edge moves and
    // the width becomes 300 - 90 = 210. The y of 10 is ignored.
    drag(w->canvas(), {60, 140}, {90, 10}); // handle 4: only x counts
    EXPECT_EQ(placeOf(w, i), QRect(90, 80, 210, 120));
}

TEST_F(CanvasInteractionTest, ShiftKeepsTheProportionsOfACornerResize)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->resizeBox()->setChecked(true);
    const int i = add(w, {100, 100, 200, 100});
    // Shift held through the key itself, as the user does it.
    QTest::keyPress(w, Qt::Key_Shift);
    // Confirms the key press has reached the step factors before the drag starts.
    ASSERT_EQ(StepFactors::global().shift, 10);
    // The image is 200 x 100, a ratio of 2:1. The mouse gives a width of 300, and the height
    // follows at 150, whatever the mouse's y of 230 would give.
    drag(w->canvas(), {300, 200}, {400, 230});
    QTest::keyRelease(w, Qt::Key_Shift);
    EXPECT_EQ(placeOf(w, i), QRect(100, 100, 300, 150));
    // Without Shift the mouse decides both sides.
    drag(w->canvas(), {400, 250}, {350, 290});
    EXPECT_EQ(placeOf(w, i), QRect(100, 100, 250, 190));
}

TEST_F(CanvasInteractionTest, RubberFrameNeverLeavesTraces)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->resizeBox()->setChecked(true);
    OptionsWindow::instance()->rotateBox()->setChecked(true);
    add(w, {100, 100, 200, 100});
    // Copied before the press, because the check needs the selection frame as it stood before the
    // operation began.
    const SelectionFrame selection = w->selectionFrame();
    // (300, 200) is the bottom-right handle. (360, 260) lies outside the image, where a press
    // starts a rotation because both boxes are ticked.
    for (const QPoint start : {QPoint(300, 200), QPoint(360, 260)}) { // resize, then rotate
        press(w->canvas(), start);
        for (const QPoint p : {QPoint(340, 230), QPoint(320, 280), QPoint(380, 210)})
            moveTo(w->canvas(), p);
        CanvasInteraction& c = w->interaction();
        ASSERT_TRUE(c.rubberFrame());
        // The composite is the fresh one with the last rubber frame in place
        // of the selection frame, and nothing else.
        w->flushRedraw();
        QImage shown = w->drawing().display.copy();
        FrameDrawer::draw(shown, *c.rubberFrame(), Qt::red);
        FrameDrawer::draw(shown, selection, Qt::red);
        const QImage fresh = freshDisplay(w);
        EXPECT_EQ(shown, fresh);
        // A release in place takes the frame away.
        release(w->canvas(), start);
        w->flushRedraw();
        // A release at the starting point changes nothing, so the fresh composite taken during the
        // drag is still the right reference.
        EXPECT_EQ(w->drawing().display, fresh);
    }
}

TEST_F(CanvasInteractionTest, RotationShowsItsAngleAndTurnsAboutTheCentre)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->rotateBox()->setChecked(true);
    const int i = add(w, {140, 110, 120, 80}); // centre (200, 150)
    // From 5.71 degrees right of the centre to 95.71 degrees: a quarter turn.
    press(w->canvas(), {300, 160});
    EXPECT_EQ(w->interaction().operation(), CanvasInteraction::Operation::Rotate);
    moveTo(w->canvas(), {190, 250});
    EXPECT_EQ(panel(2), msg(351) + QString::fromUtf8("90°"));
    release(w->canvas(), {190, 250});
    // A quarter turn about (200, 150) swaps 120 x 80 into 80 x 120: left 200 - 40 = 160, top 150 -
    // 60 = 90.
    EXPECT_EQ(placeOf(w, i), QRect(160, 90, 80, 120));
    EXPECT_TRUE(w->drawing().modified());
}

TEST_F(CanvasInteractionTest, RotationReleasedOnePixelFromItsStartDoesNothing)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->rotateBox()->setChecked(true);
    const int i = add(w, {140, 110, 120, 80});
    press(w->canvas(), {300, 160});
    moveTo(w->canvas(), {190, 250});
    const QString shown = panel(2);
    // The angle is taken from the release point. (301, 160) is almost the starting direction, so
    // nothing is turned even though the last move showed 90 degrees.
    release(w->canvas(), {301, 160});
    EXPECT_EQ(placeOf(w, i), QRect(140, 110, 120, 80));
    EXPECT_FALSE(w->drawing().modified());
    EXPECT_EQ(panel(2), shown) << "the status bar keeps the last angle";
}

TEST_F(CanvasInteractionTest, MouseExactlyOnTheRotationCentreIsIgnored)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    OptionsWindow::instance()->rotateBox()->setChecked(true);
    const int i = add(w, {140, 110, 120, 80}); // centre (200, 150)
    press(w->canvas(), {300, 160});
    // (250, 200) is (50, 50) from the centre, a 45-degree direction.
    moveTo(w->canvas(), {250, 200});
    const double before = w->interaction().rotationAngle();
    const auto frame = w->interaction().rubberFrame();
    // On the centre itself the vector is (0, 0) and has no direction. The move must neither
    // produce a non-finite angle nor replace the rubber frame.
    moveTo(w->canvas(), {200, 150});
    EXPECT_TRUE(std::isfinite(w->interaction().rotationAngle()));
    EXPECT_EQ(w->interaction().rotationAngle(), before);
    EXPECT_EQ(w->interaction().rubberFrame(), frame);
    // Released on the centre: the last angle that had a direction holds
    // (40 degrees, minus the 5.71 of the start).
    release(w->canvas(), {200, 150});
    const QRect turned = placeOf(w, i);
    // The place changes size, since the turn is not a multiple of 90 degrees, yet its centre stays
    // within a pixel of (200, 150).
    EXPECT_NE(turned.size(), QSize(120, 80));
    EXPECT_NEAR(turned.center().x(), 200, 1);
    EXPECT_NEAR(turned.center().y(), 150, 1);
}

TEST_F(CanvasInteractionTest, DeleteKeyCutsToTheDesktopClipboard)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    add(w, {10, 10, 30, 20}, Qt::yellow);
    const int i = add(w, {100, 100, 40, 30}, Qt::darkGreen);
    // Copied before the deletion so the clipboard can be compared with the deleted image's pixels.
    const QImage bitmap = w->drawing().image(i).colour.copy();
    prompter->asked.clear();
    // Queues the answer for the confirmation prompt the release raises.
    prompter->answers.push_back(Prompter::Answer::Yes);
    QTest::keyPress(w, Qt::Key_Delete);
    EXPECT_EQ(w->drawing().lastIndex(), i) << "nothing happens on the press";
    QTest::keyRelease(w, Qt::Key_Delete);
    EXPECT_EQ(askedTexts(), QStringList{msg(263)});
    EXPECT_EQ(w->drawing().lastIndex(), i - 1);
    EXPECT_TRUE(w->drawing().modified());
    // Both sides are converted to RGB32, so only the pixels are compared, not their storage
    // formats.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              bitmap.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CanvasInteractionTest, FilterWarningAtThePressUntilSilenced)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    const int i = add(w, {100, 100, 50, 50});
    OptionsWindow::instance()->filtersBox()->setChecked(true);
    w->drawing().markSaved();
    prompter->asked.clear();
    // The box left unticked: the warning comes back at the next press.
    for (bool tick : {false, true}) {
        // Each queued check state answers the next prompt's check box: false leaves the warning in
        // force, true silences it.
        prompter->checkStates.push_back(tick);
        drag(w->canvas(), {120, 120}, {140, 140});
        // While the warning is shown the press only raises it. The drag of (20, 20) moves nothing.
        EXPECT_EQ(placeOf(w, i).topLeft(), QPoint(100, 100)) << "the press does nothing else";
        EXPECT_EQ(CanvasInteraction::filterWarningSilenced(), tick);
    }
    ASSERT_EQ(prompter->asked.size(), 2u);
    // The warning text is two messages joined by CR LF, shown with a check box.
    EXPECT_EQ(prompter->asked[0].text, msg(489) + "\r\n" + msg(490));
    EXPECT_TRUE(prompter->asked[0].withCheck);
    // Silenced: presses work.
    drag(w->canvas(), {120, 120}, {140, 140});
    // Once the warning is silenced, the same drag moves the image by (20, 20) and raises no
    // further prompt.
    EXPECT_EQ(placeOf(w, i).topLeft(), QPoint(120, 120));
    EXPECT_EQ(prompter->asked.size(), 2u);
}

TEST_F(CanvasInteractionTest, SwitchesToggleTheOptionsBoxes)
{
    OptionsWindow* o = OptionsWindow::instance();
    struct Case {
        const char* action;
        QCheckBox* box;
        bool* flag;
    };
    // There is no magnetism flag to watch here, so a local stands in as a marker, and the flag
    // check is skipped for it.
    bool magnet = false;
    const Case cases[] = {{"mnTR07", o->resizeBox(), &ShellState::global().resizeWithMouse},
                          {"mnTR08", o->rotateBox(), &ShellState::global().rotateWithMouse},
                          {"mnAF33", o->magnetismBox(), &magnet}};
    for (const Case& c : cases) {
        // No drawing window is opened in this test, so the test requires these actions to be
        // enabled without one.
        QAction* a = main->action(c.action);
        ASSERT_TRUE(a && a->isEnabled()) << c.action;
        // Each action is triggered twice and must tick the box and then untick it, with the flag
        // following. This assumes every box starts unticked.
        for (bool expected : {true, false}) {
            a->trigger();
            EXPECT_EQ(c.box->isChecked(), expected) << c.action;
            if (c.flag != &magnet) {
                EXPECT_EQ(*c.flag, expected) << c.action;
            }
        }
    }
}

// ---- Guides ----

class GuideTest : public CanvasInteractionTest {
protected:
    // A drawing 400 x 300 shown 1:1 in a work area 600 wide: the canvas
    // stands at x 100..499 of the work area.
    DrawingWindow* wide()
    {
        // A 615-pixel window leaves a 600-pixel work area. The 400-pixel canvas is centred in it
        // at (600 - 400) / 2 = 100.
        DrawingWindow* w = open(kDrawing, {615, 315});
        if (w) {
            // EXPECT rather than ASSERT, since gtest's ASSERT needs a void function. A null window
            // is returned for the caller to ASSERT on.
            EXPECT_EQ(w->canvasRect(), QRect(100, 0, 400, 300));
        }
        return w;
    }
    // Ctrl is held in every guide gesture; without it the test at the end of the next case shows
    // nothing happens.
    static constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
};

TEST_F(GuideTest, CreatedFromTheRulersDraggedAndStored)
{
    DrawingWindow* w = wide();
    ASSERT_NE(w, nullptr);
    Drawing& d = w->drawing();
    // A Ctrl press on the left ruler makes a vertical guide; released over
    // the work area left of the canvas it records a position below 0.
    press(w, {5, 100}, kCtrl);
    // The guide exists from the press onwards, before any move.
    ASSERT_EQ(d.guides.size(), 1u);
    moveTo(w, {40, 120}, kCtrl);
    moveTo(w, {65, 130}, kCtrl);
    release(w, {65, 130}, kCtrl);
    EXPECT_EQ(d.guides[0].name, "tv1");
    EXPECT_TRUE(d.guides[0].vertical);
    // Window x 65 is work-area x 50, and 50 minus the canvas left of 100 gives -50.
    EXPECT_EQ(d.guides[0].position, -50);
    QWidget* v = w->interaction().guides().line(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), "tv1");
    EXPECT_EQ(v->parentWidget(), w->workArea());
    // The line is a 1-pixel child of the work area at x 50, running its full 300-pixel height.
    EXPECT_EQ(v->geometry(), QRect(50, 0, 1, 300));
    EXPECT_EQ(v->palette().color(QPalette::Window), OptionsWindow::instance()->guideColour());

    // The top ruler makes a horizontal guide, dropped here on the canvas.
    press(w, {300, 3}, kCtrl);
    moveTo(w, {300, 115}, kCtrl);
    release(w, {300, 115}, kCtrl);
    ASSERT_EQ(d.guides.size(), 2u);
    // Named th2 after tv1: one counter numbers guides of both kinds.
    EXPECT_EQ(d.guides[1].name, "th2");
    // Window y 115 is work-area y 100. The canvas top is 0, so the position is 100.
    EXPECT_EQ(d.guides[1].position, 100);
    EXPECT_EQ(w->interaction().guides().line(1)->geometry(), QRect(0, 100, 600, 1));

    // Picked within 6 pixels on the work area, dragged onto the canvas.
    press(w->workArea(), {56, 200}, kCtrl);
    moveTo(w->workArea(), {130, 200}, kCtrl);
    release(w->workArea(), {130, 200}, kCtrl);
    EXPECT_EQ(d.guides[0].position, 30);
    // Picked on the canvas (its own coordinates), 6 pixels from the line.
    press(w->canvas(), {200, 94}, kCtrl);
    moveTo(w->canvas(), {200, 250}, kCtrl);
    release(w->canvas(), {200, 250}, kCtrl);
    EXPECT_EQ(d.guides[1].position, 250);
    EXPECT_EQ(d.guides[0].position, 30) << "only the picked guide moves";
    // 7 pixels away: nothing is picked.
    press(w->workArea(), {137, 40}, kCtrl);
    moveTo(w->workArea(), {300, 40}, kCtrl);
    release(w->workArea(), {300, 40}, kCtrl);
    EXPECT_EQ(d.guides[0].position, 30);
    EXPECT_EQ(w->interaction().guides().line(0)->x(), 130);
    // Without Ctrl the work area does nothing with guides.
    press(w->workArea(), {130, 40});
    moveTo(w->workArea(), {200, 40});
    release(w->workArea(), {200, 40});
    EXPECT_EQ(d.guides[0].position, 30);
}

TEST_F(GuideTest, LinesAreReplacedOnEveryFit)
{
    DrawingWindow* w = wide();
    ASSERT_NE(w, nullptr);
    press(w, {5, 100}, kCtrl);
    // Window x 85 is work-area x 70, and 70 - 100 = -30.
    release(w, {85, 100}, kCtrl); // area 70: position -30
    press(w, {200, 5}, kCtrl);
    release(w, {200, 115}, kCtrl); // position 100
    ASSERT_EQ(w->drawing().guides[0].position, -30);
    QWidget* frame = w->subWindow();
    // The frame grows by 300 each way. The 600-high area limits the scale to 2, giving an
    // 800-pixel canvas centred in the 900-wide area at x 50. processEvents lets the resize and
    // refit happen.
    frame->resize(frame->size() + QSize(300, 300));
    QCoreApplication::processEvents();
    ASSERT_EQ(w->canvasRect(), QRect(50, 0, 800, 600));
    GuideLines& g = w->interaction().guides();
    EXPECT_EQ(g.line(0)->geometry(), QRect(-10, 0, 1, 600)); // trunc(-30 * 800 / 400) + 50
    // Position 100 at scale 2 is y 200. The horizontal line spans the whole 900-pixel work area.
    EXPECT_EQ(g.line(1)->geometry(), QRect(0, 200, 900, 1));
}

TEST_F(GuideTest, HiddenGuidesCanNeitherBeCreatedNorMoved)
{
    DrawingWindow* w = wide();
    ASSERT_NE(w, nullptr);
    QToolButton* totre = OptionsWindow::instance()->guidesButton();
    EXPECT_TRUE(totre->isChecked()) << "guides are shown when a window is created";
    press(w, {5, 100}, kCtrl);
    // Window x 150 is work-area x 135, position 35.
    release(w, {150, 100}, kCtrl);
    QWidget* line = w->interaction().guides().line(0);
    EXPECT_TRUE(line->isVisible());

    // This action hides the guides and unticks the options window's button.
    main->action("mnAF31")->trigger();
    EXPECT_FALSE(totre->isChecked());
    EXPECT_FALSE(line->isVisible());
    press(w, {5, 100}, kCtrl);
    release(w, {200, 100}, kCtrl);
    // While hidden, a Ctrl press on the ruler creates no guide.
    EXPECT_EQ(w->drawing().guides.size(), 1u);
    press(w->workArea(), {150, 50}, kCtrl);
    moveTo(w->workArea(), {250, 50}, kCtrl);
    release(w->workArea(), {250, 50}, kCtrl);
    EXPECT_EQ(w->drawing().guides[0].position, 35);

    // The options window's toggle shows them again.
    totre->click();
    EXPECT_TRUE(totre->isChecked());
    EXPECT_TRUE(line->isVisible());
}

TEST_F(GuideTest, DeletionAsksFirst)
{
    DrawingWindow* w = wide();
    ASSERT_NE(w, nullptr);
    for (int y : {100, 200}) {
        press(w, {5, y}, kCtrl);
        release(w, {150, y}, kCtrl);
    }
    // QPointer becomes null when the widget is destroyed, which shows the deletion removed the
    // line widget.
    QPointer<QWidget> line = w->interaction().guides().line(1);
    prompter->asked.clear();
    // Answering No keeps every guide.
    prompter->answers.push_back(Prompter::Answer::No);
    main->action("mnAF32")->trigger();
    EXPECT_EQ(askedTexts(), QStringList{msg(697)});
    EXPECT_EQ(w->drawing().guides.size(), 2u);
    prompter->answers.push_back(Prompter::Answer::Yes);
    main->action("mnAF32")->trigger();
    EXPECT_TRUE(w->drawing().guides.empty());
    // The counter is reset as well, so the next guide's name starts again at 1.
    EXPECT_EQ(w->drawing().guideCounter, 0);
    EXPECT_TRUE(line.isNull());
    // The counter starts again.
    press(w, {300, 5}, kCtrl);
    release(w, {300, 50}, kCtrl);
    EXPECT_EQ(w->drawing().guides.at(0).name, "th1");
}

TEST_F(GuideTest, MagnetismPullsAtEightPixelsNotAtEleven)
{
    DrawingWindow* w = oneToOne();
    ASSERT_NE(w, nullptr);
    press(w, {5, 50}, kCtrl);
    moveTo(w, {115, 50}, kCtrl);
    // Here the canvas starts at work-area x 0, so window x 115 gives position 100.
    release(w, {115, 50}, kCtrl); // a vertical guide at 100
    ASSERT_EQ(w->drawing().guides.at(0).position, 100);
    main->action("mnAF33")->trigger();
    ASSERT_TRUE(OptionsWindow::instance()->magnetism());
    struct Case {
        int left;     // the image's left edge where the drag leaves it
        int expected; // after the release
    };
    // The drag moves the left edge from 150 to left. 108 (8 right) and 90 (10 left) snap to the
    // guide at 100. 111 and 89, each 11 away, stay where they were left. y is never changed.
    const Case cases[] = {{108, 100}, {111, 111}, {90, 100}, {89, 89}};
    for (const Case& c : cases) {
        const int i = add(w, {150, 100, 50, 50});
        drag(w->canvas(), {175, 125}, {175 + c.left - 150, 125});
        EXPECT_EQ(placeOf(w, i).x(), c.expected) << c.left;
        EXPECT_EQ(placeOf(w, i).y(), 100);
    }
    // Without magnetism the edge stays where it was left.
    main->action("mnAF33")->trigger();
    const int i = add(w, {150, 100, 50, 50});
    drag(w->canvas(), {175, 125}, {133, 125});
    // Without magnetism, a drag of -42 leaves the left edge at 108, a position that would have
    // snapped above.
    EXPECT_EQ(placeOf(w, i).x(), 108);
}

} // namespace
