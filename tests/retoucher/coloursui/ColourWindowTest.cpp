// The colour window, the colour dialog and the tool windows' title bars as a
// user meets them: presses on the palette, the colour bar, the knobs and the
// swatches, the two buttons, the dialog's square, rolling up and dragging.
// With KELDORAN_LOOK=DIR the windows are also saved there as pictures.
#include "ColourWindow.h"
#include "ColourDialog.h"
#include "PickerFrame.h"
#include "ToolTitleBar.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

using namespace keldoran;

namespace {

// A main window hosting the colour window as a dock widget, as keldoran does.
struct Host {
    // These are the drawing colours the colour window edits; the tests read them to see what a
    // press changed.
    DrawingColours colours;
    QMainWindow main;
    ColourWindow* window;
    QTextEdit* elsewhere; // something else to give the focus to

    // The colour window is created with main as its parent and then docked on the right. The focus
    // ends on the text edit, so the colour window starts without it.
    Host() : window(new ColourWindow(colours, &main)), elsewhere(new QTextEdit(&main))
    {
        main.setCentralWidget(elsewhere);
        main.addDockWidget(Qt::RightDockWidgetArea, window);
        main.resize(600, 400);
        main.show();
        main.activateWindow();
        // A failed wait marks the test as failed but does not stop it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        elsewhere->setFocus();
    }
};

// Delivers one mouse event straight to the target with sendEvent, without the focus change that a
// click brings. Moves carry no button, presses and releases carry the left one, and buttons gives
// the held state.
void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
          std::optional<QPoint> global = std::nullopt)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The global position defaults to the point mapped from the target, and can be given instead
    // while the widget itself moves during a drag.
    QMouseEvent event(type, QPointF(at), QPointF(global.value_or(target->mapToGlobal(at))), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A press as QApplication delivers it: the click gives the focus first.
void click(QWidget* target, QPoint at)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

// Does nothing unless KELDORAN_LOOK names a folder. Otherwise it saves the widget as name.png,
// processes pending events, and saves the primary screen as name-screen.png.
void look(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("KELDORAN_LOOK");
    if (dir.isEmpty()) return;
    widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    // The whole screen too, as the window system shows it.
    QApplication::processEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(dir + QLatin1Char('/') + QLatin1String(name) +
                                   QStringLiteral("-screen.png"));
}

} // namespace

TEST(ColourWindow, PaletteSetsTheForegroundAndWithAltTheBackground)
{
    Host host;
    // (5, 5) is inside the first cell, which is red; (11, 5) is the grid column after it and
    // leaves the colour unchanged.
    click(host.window->palette(), {5, 5});
    EXPECT_EQ(host.colours.foreground(), qRgb(255, 0, 0));
    click(host.window->palette(), {11, 5}); // a grid line
    EXPECT_EQ(host.colours.foreground(), qRgb(255, 0, 0));
    // The picker follows the pick, so its red field reads 255.
    EXPECT_EQ(host.window->picker()->field(0)->text(), "255");

    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && host.window->isAncestorOf(focus));
    // The Alt press goes to the widget inside the colour window that the earlier clicks focused,
    // so Alt is held for the next click. (77, 5) is in the seventh cell, which is white.
    QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
    click(host.window->palette(), {6 * 12 + 5, 5});
    QTest::keyRelease(focus, Qt::Key_Alt);
    EXPECT_EQ(host.colours.background(), qRgb(255, 255, 255));
    // Once Alt is released, the second cell, yellow, goes to the foreground again.
    click(host.window->palette(), {12 + 5, 5});
    EXPECT_EQ(host.colours.foreground(), qRgb(255, 255, 0));
    EXPECT_EQ(host.colours.background(), qRgb(255, 255, 255));
    look(&host.main, "colour-window");
}

TEST(ColourWindow, TheColourBarPicksFromTheSecondClickOfAnActivation)
{
    Host host;
    QLabel* bar = host.window->picker()->colourBar();
    // The first click activates the window and arms the bar, picking nothing. The second click
    // picks yellow at column 31.
    click(bar, {31, 9});
    EXPECT_EQ(host.colours.foreground(), qRgb(0, 0, 0));
    click(bar, {31, 9});
    EXPECT_EQ(host.colours.foreground(), qRgb(255, 255, 0));
    // Sent events keep the focus where it is, so the armed bar picks on the press (green) and
    // again on the move, ending on cyan at column 93.
    send(bar, QEvent::MouseButtonPress, {62, 9}, Qt::LeftButton);
    send(bar, QEvent::MouseMove, {93, 9}, Qt::LeftButton);
    send(bar, QEvent::MouseButtonRelease, {93, 9}, Qt::NoButton);
    EXPECT_EQ(host.colours.foreground(), qRgb(0, 255, 255));

    host.elsewhere->setFocus(); // leaving and coming back disarms the bar
    // After the focus has left the window, this click only arms the bar again, and the cyan stays.
    click(bar, {0, 9});
    EXPECT_EQ(host.colours.foreground(), qRgb(0, 255, 255));
}

TEST(ColourWindow, KnobsBarsAndFieldsEditTheActiveColour)
{
    Host host;
    PickerFrame* picker = host.window->picker();
    QFrame* knob = picker->knob(0);
    EXPECT_EQ(knob->x(), 50);
    send(knob, QEvent::MouseButtonPress, {4, 8}, Qt::LeftButton);
    // Dragging 50 pixels to the right moves the knob from 50 to 100, which is value 128.
    send(knob, QEvent::MouseMove, {54, 8}, Qt::LeftButton);
    EXPECT_EQ(knob->x(), 100);
    send(knob, QEvent::MouseMove, {104, 8}, Qt::LeftButton); // beyond the end: stays
    send(knob, QEvent::MouseButtonRelease, {104, 8}, Qt::NoButton);
    EXPECT_EQ(knob->x(), 100);
    EXPECT_EQ(picker->field(0)->text(), "128");
    EXPECT_EQ(host.colours.foreground(), qRgb(128, 0, 0));

    // A press at 90 on the blue bar, right of the knob at 50, steps the knob to 65, which is blue
    // 38.
    click(picker->channelBar(2), {90, 2});
    EXPECT_EQ(picker->knob(2)->x(), 65);
    EXPECT_EQ(host.colours.foreground(), qRgb(128, 0, 38));

    picker->field(1)->setText("300");
    QTest::keyClick(picker->field(1), Qt::Key_Return);
    EXPECT_EQ(picker->field(1)->text(), "255");
    EXPECT_EQ(host.colours.foreground(), qRgb(128, 255, 38));

    // Clicking swatch 1 makes the background slot active, so the next field edit changes the
    // background: "abc" gives red 0 over white, and the foreground keeps its colours.
    click(picker->swatch(1), {5, 5});
    picker->field(0)->setText("abc");
    QTest::keyClick(picker->field(0), Qt::Key_Return);
    EXPECT_EQ(host.colours.background(), qRgb(0, 255, 255));
    EXPECT_EQ(host.colours.foreground(), qRgb(128, 255, 38));
}

TEST(ColourWindow, ButtonsAndTheColourPickTool)
{
    Host host;
    // The second pick, with true, goes to the background and makes slot 1 active, so the blue
    // field reads 60.
    host.window->pickFromPicture(qRgb(10, 20, 30), false);
    host.window->pickFromPicture(qRgb(40, 50, 60), true);
    EXPECT_EQ(host.window->picker()->field(2)->text(), "60");
    // After swap, slot 0 is active again, so the red field reads 40 from the new foreground.
    host.window->swapButton()->click();
    EXPECT_EQ(host.colours.foreground(), qRgb(40, 50, 60));
    EXPECT_EQ(host.colours.background(), qRgb(10, 20, 30));
    EXPECT_EQ(host.window->picker()->field(0)->text(), "40");
    host.window->blackWhiteButton()->click();
    EXPECT_EQ(host.colours.foreground(), qRgb(0, 0, 0));
    EXPECT_EQ(host.colours.background(), qRgb(255, 255, 255));

    // After blackAndWhite slot 0 is active, so a foreground set directly on the drawing colours
    // reaches the window's green field.
    host.colours.setForeground(qRgb(9, 9, 9)); // changed elsewhere: the window follows
    EXPECT_EQ(host.window->picker()->field(1)->text(), "9");
}

TEST(ColourWindow, DoubleClickOnASwatchOpensTheColourDialog)
{
    Host host;
    host.colours.setBackground(qRgb(0, 255, 0));
    bool asked = false;
    // The hook receives the opened dialog, which lets the test drive it and close it with accept
    // or reject.
    host.window->setDialogHook([&](ColourDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.redBar()->value(), 0);
        EXPECT_EQ(dialog.field(1)->text(), "255");
        EXPECT_EQ(dialog.model().marker(), QPoint(251, -3));
        // The square click sets green 10 and blue 20, and the red bar sets red 7, so accepting
        // gives the background (7, 10, 20).
        QTest::mouseClick(dialog.square(), Qt::LeftButton, Qt::NoModifier, {10, 20});
        dialog.redBar()->setValue(7);
        look(&dialog, "colour-dialog");
        dialog.accept();
    });
    QTest::mouseDClick(host.window->picker()->swatch(1), Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_TRUE(asked);
    EXPECT_EQ(host.colours.background(), qRgb(7, 10, 20));
    EXPECT_EQ(host.colours.foreground(), qRgb(0, 0, 0));
    // The double-click on swatch 1 leaves the background slot active.
    EXPECT_EQ(host.window->model().picker().activeSlot(), 1);

    // A rejected dialog changes nothing, even after 99 was entered in its red field.
    host.window->setDialogHook([](ColourDialog& dialog) {
        dialog.field(0)->setText("99");
        QTest::keyClick(dialog.field(0), Qt::Key_Return);
        EXPECT_EQ(dialog.redBar()->value(), 99);
        dialog.reject();
    });
    host.window->chooseColour(ColourWindowModel::Foreground);
    EXPECT_EQ(host.colours.foreground(), qRgb(0, 0, 0));
}

TEST(ToolTitleBar, RollsUpRestoresAndCloses)
{
    Host host;
    ToolTitleBar* title = host.window->titleBar();
    // The window floats at 194 × 210, so its own height can be measured before it is rolled up.
    host.window->setFloating(true);
    host.window->resize(194, 210);
    QApplication::processEvents();
    const int height = host.window->height();
    EXPECT_FALSE(title->restoreButton()->isEnabled());
    // Rolling up shrinks the window to kRolledHeight, hides its content and enables the restore
    // button, which stays disabled while the window is unrolled.
    title->rollButton()->click();
    EXPECT_TRUE(title->isRolledUp());
    EXPECT_EQ(host.window->height(), ColourWindow::kRolledHeight);
    EXPECT_FALSE(host.window->widget()->isVisible());
    EXPECT_TRUE(title->restoreButton()->isEnabled());
    look(host.window, "colour-window-rolled");
    // Restore returns to the height measured before. Each double-click on the title toggles the
    // rolled state.
    title->restoreButton()->click();
    EXPECT_EQ(host.window->height(), height);
    EXPECT_TRUE(host.window->widget()->isVisible());
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, {20, 5});
    EXPECT_TRUE(title->isRolledUp());
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, {20, 5});
    EXPECT_FALSE(title->isRolledUp());
    title->closeButton()->click();
    EXPECT_FALSE(host.window->isVisible());
}

TEST(ToolTitleBar, DraggingAFloatingWindowMovesIt)
{
    Host host;
    host.window->setFloating(true);
    host.window->move(100, 100);
    QApplication::processEvents();
    // Where the window system moves windows itself it takes the drag over,
    // and a synthetic event moves nothing; the offscreen platform has no such
    // move, so the window follows the pointer.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the window system moves the window";
    ToolTitleBar* title = host.window->titleBar();
    const QPoint start = host.window->pos();
    const QPoint pressed = title->mapToGlobal(QPoint(20, 5));
    // Global positions are given explicitly, because the title bar moves with the window and
    // mapping from it again would shift the pointer. The window follows the pointer's global
    // offset from the press: (30, 10), then (-5, 40).
    send(title, QEvent::MouseButtonPress, {20, 5}, Qt::LeftButton, pressed);
    send(title, QEvent::MouseMove, {50, 15}, Qt::LeftButton, pressed + QPoint(30, 10));
    EXPECT_EQ(host.window->pos(), start + QPoint(30, 10));
    send(title, QEvent::MouseMove, {40, 10}, Qt::LeftButton, pressed + QPoint(-5, 40));
    send(title, QEvent::MouseButtonRelease, {40, 10}, Qt::NoButton, pressed + QPoint(-5, 40));
    EXPECT_EQ(host.window->pos(), start + QPoint(-5, 40));
}

#include "ToleranceControl.h"

TEST(ToleranceControl, TheFieldAndTheTrackBarFollowEachOther)
{
    ToleranceControl control;
    control.show();
    QLineEdit* field = control.field();
    EXPECT_EQ(field->text(), "0");
    // Moving the track bar rewrites the field.
    control.trackBar()->setValue(40);
    EXPECT_EQ(field->text(), "40");

    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "0"); // empty: the track bar's minimum
    QTest::keyClicks(field, "12");
    EXPECT_EQ(field->text(), "12");
    QTest::keyClick(field, Qt::Key_X); // refused: the text stays
    EXPECT_EQ(field->text(), "12");
    // A keypad 9 is accepted just like a 9 from the digit row.
    QTest::keyClick(field, Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(field->text(), "129");
    // Typing 9 makes 1299, which is clamped to 255 in both the field and the value.
    QTest::keyClick(field, Qt::Key_9);
    EXPECT_EQ(field->text(), "255");
    EXPECT_EQ(control.value(), 255);
    // Shift+A is inserted, and since the text then holds a letter it normalises to 0; the value
    // follows.
    QTest::keyClick(field, Qt::Key_A, Qt::ShiftModifier); // taken as typed, then set right
    EXPECT_EQ(field->text(), "0");
    EXPECT_EQ(control.value(), 0);
}

#include "ToolWindows.h"

#include <QAction>
#include <QDockWidget>

TEST(ToolWindows, TabShowsOrHidesBothAndStartUpShowsThemOnce)
{
    DrawingColours colours;
    QMainWindow main;
    auto* options = new QDockWidget(QStringLiteral("Options"), &main);
    auto* centre = new QLabel(&main);
    centre->setFocusPolicy(Qt::StrongFocus);
    main.setCentralWidget(centre);
    // ToolWindows creates the colour window in main and handles the options dock together with it;
    // the colour window goes into the right dock area.
    ToolWindows tools(&main, colours, options);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.dockWidgetArea(tools.colourWindow()), Qt::RightDockWidgetArea);

    tools.colourWindow()->hide();
    options->hide();
    colours.set(qRgb(1, 2, 3), qRgb(4, 5, 6));
    // showAfterStartUp shows the windows only after kShowDelayMs, so a check made right away still
    // finds the colour window hidden.
    tools.showAfterStartUp();
    EXPECT_FALSE(tools.colourWindow()->isVisible());
    QTest::qWait(ToolWindows::kShowDelayMs + 200);
    EXPECT_TRUE(tools.colourWindow()->isVisible());
    EXPECT_TRUE(options->isVisible());
    // Once shown, the colour window has loaded the colours set before, with the background (4, 5,
    // 6) in slot 1.
    EXPECT_EQ(tools.colourWindow()->model().picker().slot(1), qRgb(4, 5, 6));

    centre->setFocus();
    // Tab on the central widget hides both windows when they are shown and shows both when they
    // are hidden.
    QTest::keyClick(centre, Qt::Key_Tab);
    EXPECT_FALSE(tools.colourWindow()->isVisible());
    EXPECT_FALSE(options->isVisible());
    QTest::keyClick(centre, Qt::Key_Tab);
    EXPECT_TRUE(tools.colourWindow()->isVisible());
    EXPECT_TRUE(options->isVisible());

    tools.paletteAction()->trigger(); // "Palette": the colour window alone
    EXPECT_FALSE(tools.colourWindow()->isVisible());
    EXPECT_TRUE(options->isVisible());
    QTest::keyClick(centre, Qt::Key_Tab); // one still shown: both hide
    EXPECT_FALSE(options->isVisible());
}

TEST(ToolWindows, TabInAToolWindowsFieldMovesToTheNextField)
{
    DrawingColours colours;
    QMainWindow main;
    auto* options = new QDockWidget(QStringLiteral("Options"), &main);
    auto* fields = new QWidget(options);
    auto* first = new QLineEdit(fields);
    auto* second = new QLineEdit(fields);
    second->move(0, 30);
    options->setWidget(fields);
    main.setCentralWidget(new QLabel(&main));
    ToolWindows tools(&main, colours, options);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // Tab in a field of a tool window moves the focus to its next field and leaves both windows
    // shown.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(tools.colourWindow()->isVisible());
}

#include "KeldoranColourMessages.h"
#include "LanguageTable.h"

#include <QFile>
#include <QRegularExpression>

TEST(ColourWindow, TakesItsTextsFromTheRetouchersTable)
{
    // The table of the readable source, in English.
    QFile file(QStringLiteral(QIRO_SOURCE_DIR "/data/languages/keldoran-colours.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    const QRegularExpression row(QStringLiteral("^(\\d+)\\t(.*)$"));
    // Each row's whole text, with all its languages, is stored at the index of its number, and
    // empty strings fill the gaps, giving a table indexed by message number.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (const auto m = row.match(line); m.hasMatch()) {
            const int n = m.captured(1).toInt();
            while (lines.size() <= n)
                lines << QString();
            lines[n] = m.captured(2);
        }
    // The global table and its language are saved first and restored at the end, because the
    // windows read their texts from this shared table.
    qiro::LanguageTable& table = qiro::LanguageTable::global();
    const QStringList saved = table.lines();
    const int savedLanguage = table.language();
    table.setLines(lines);
    table.setLanguage(2);

    Host host;
    // applyLanguage sets the window's title and tool tips from the table.
    host.window->applyLanguage();
    EXPECT_EQ(host.window->windowTitle(), "Colours");
    EXPECT_EQ(host.window->palette()->toolTip(), "Click a colour to choose it (Alt: background)");
    EXPECT_EQ(host.window->swapButton()->toolTip(), "Swap the foreground and background colours");
    EXPECT_EQ(host.window->titleBar()->rollButton()->toolTip(), "Roll up");
    ColourDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Colour selection");
    // The dialog opened by chooseColour also takes its label text from the table; tsxc_lbT is the
    // object name that label carries.
    host.window->setDialogHook([](ColourDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("tsxc_lbT")->text(), "Foreground colour:");
        d.reject();
    });
    host.window->chooseColour(ColourWindowModel::Foreground);

    table.setLines(saved);
    table.setLanguage(savedLanguage);
}
