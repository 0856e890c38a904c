// "Annuler" and "Rétablir" on real drawing windows: a whole drag is one step,
// the hints name the step, and the commands act on the active drawing.

#include "CanvasFixture.h"

#include "LanguageTable.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

class UndoCommandsTest : public CanvasTest {
protected:
    // A drawing 400 x 300 shown 1:1 (the rulers take 15 pixels).
    DrawingWindow* window() { return open(QSize(400, 300), QSize(415, 315)); }
    void undo() { main->action("mnED13")->trigger(); }
    void redo() { main->action("mnED14")->trigger(); }
};

TEST_F(UndoCommandsTest, AWholeDragIsOneStep)
{
    DrawingWindow* w = window();
    ASSERT_NE(w, nullptr);
    const int a = add(w, {100, 100, 60, 40});
    w->drawing().undoStack()->clear();
    w->drawing().markSaved();

    drag(w->canvas(), {120, 110}, {220, 150}); // a press, four moves, the release
    EXPECT_EQ(placeOf(w, a), QRect(200, 140, 60, 40));
    EXPECT_EQ(w->drawing().undoStack()->count(), 1);
    EXPECT_EQ(main->action("mnED13")->toolTip(), msg(2300).arg(msg(kStepMove)));
    EXPECT_TRUE(main->action("mnED13")->isEnabled());
    EXPECT_TRUE(w->drawing().modified());

    undo();
    EXPECT_EQ(placeOf(w, a), QRect(100, 100, 60, 40));
    EXPECT_FALSE(w->drawing().modified());
    EXPECT_FALSE(main->action("mnED13")->isEnabled());
    EXPECT_EQ(main->action("mnED13")->toolTip(), msg(2304));
    EXPECT_EQ(main->action("mnED14")->toolTip(), msg(2301).arg(msg(kStepMove)));
    // The canvas shows the undone state: the image's pixel is back at 100.
    w->flushRedraw();
    EXPECT_EQ(w->drawing().display.pixelColor(110, 110), QColor(Qt::darkBlue));

    redo();
    EXPECT_EQ(placeOf(w, a), QRect(200, 140, 60, 40));
    EXPECT_TRUE(w->drawing().modified());

    // A click that moves nothing is no step.
    press(w->canvas(), {210, 150});
    release(w->canvas(), {210, 150});
    EXPECT_EQ(w->drawing().undoStack()->count(), 1);
}

TEST_F(UndoCommandsTest, TheCommandsFollowTheActiveDrawing)
{
    DrawingWindow* first = window();
    ASSERT_NE(first, nullptr);
    const int a = add(first, {10, 10, 20, 20});
    DrawingWindow* second = window();
    ASSERT_NE(second, nullptr);
    const int b = add(second, {50, 50, 20, 20});
    QUndoGroup* group = main->undoGroup();
    EXPECT_EQ(group->stacks().size(), 2);
    EXPECT_EQ(group->activeStack(), second->drawing().undoStack());

    first->drawing().rename(a, QStringLiteral("premier"));
    second->drawing().rename(b, QStringLiteral("second"));
    undo(); // the second window is the active one
    EXPECT_EQ(second->drawing().image(b).name, "imag1");
    EXPECT_EQ(first->drawing().image(a).name, "premier");

    main->mdiArea()->setActiveSubWindow(first->subWindow());
    settle();
    EXPECT_EQ(group->activeStack(), first->drawing().undoStack());
    undo();
    EXPECT_EQ(first->drawing().image(a).name, "imag1");
    EXPECT_EQ(second->drawing().image(b).name, "imag1");
    redo();
    EXPECT_EQ(first->drawing().image(a).name, "premier");

    // A closed drawing leaves the group with its history.
    closeWindow(second);
    EXPECT_EQ(group->stacks().size(), 1);
}

TEST_F(UndoCommandsTest, TheMemoryStatusShowsTheHistory)
{
    DrawingWindow* w = window();
    ASSERT_NE(w, nullptr);
    add(w, {0, 0, 200, 100});
    main->refreshMemoryStatus();
    EXPECT_TRUE(main->statusPanel(3).contains(msg(2314))) << main->statusPanel(3).toStdString();
}

} // namespace
