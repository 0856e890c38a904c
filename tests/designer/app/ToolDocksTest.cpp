// The tool windows docked beside the drawings: their order and sizes, no
// overlap with each other or with the drawing, their commands, closing and
// floating a dock, the default places and the language captions.
#include "DocumentUiFixture.h"
#include "ToolDockLayout.h"

#include "shell/ToolWindowPlacement.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QScreen>

using namespace qiro;
using namespace qiro::test;

namespace {

class ToolDocks : public DocumentUiTest {
protected:
    void SetUp() override
    {
        DocumentUiTest::SetUp();
        // The room of a desktop screen (the offscreen screen is 800 x 600).
        main->showNormal();
        main->resize(1280, 960);
    }
    QDockWidget* dock(MainWindow::ToolWindow which) { return main->toolDock(which); }
    QWidget* tool(MainWindow::ToolWindow which) { return main->toolWindow(which); }
    QRect rect(MainWindow::ToolWindow which) { return rectIn(*main, *dock(which)); }
    QRect drawingArea() { return rectIn(*main, *main->mdiArea()); }
    void settleLayout()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

using W = MainWindow::ToolWindow;

TEST_F(ToolDocks, BesideTheDrawingInTheTablesOrderWithoutOverlap)
{
    ASSERT_NE(newShield("Lion.ptg"), nullptr);
    showToolWindows(*main);
    settleLayout();
    EXPECT_EQ(toolLayoutProblems(*main), QStringList());
    const QRect area = drawingArea();
    // Left of the drawings the options above the images; right of them the
    // descriptive text above the miniatures.
    EXPECT_LE(rect(W::Options).right(), area.left());
    EXPECT_LE(rect(W::Images).right(), area.left());
    EXPECT_GE(rect(W::Text).left(), area.right());
    EXPECT_GE(rect(W::Miniatures).left(), area.right());
    EXPECT_LT(rect(W::Options).bottom(), rect(W::Images).top());
    EXPECT_LT(rect(W::Text).bottom(), rect(W::Miniatures).top());
    for (W which : kToolWindows) {
        EXPECT_EQ(main->dockWidgetArea(dock(which)), which == W::Options || which == W::Images
                                                         ? Qt::LeftDockWidgetArea
                                                         : Qt::RightDockWidgetArea);
        // A plain child of its dock: no window of its own to place.
        EXPECT_FALSE(tool(which)->isWindow());
    }
    // The options window keeps the table's height.
    const int width = main->screen()->geometry().width();
    EXPECT_EQ(tool(W::Options)->height(),
              ToolWindowPlacement::dockPlace(ToolWindowKind::Options, width).height);
}

TEST_F(ToolDocks, CommandsAndTheDocksCloseButtonShowAndHideTogether)
{
    ASSERT_NE(newShield("Aigle.ptg"), nullptr);
    showToolWindows(*main);
    // "Afficher la liste des images" hides the images window and the windows
    // associated with it.
    tool(W::Miniatures)->findChild<QCheckBox*>("ckass")->setChecked(false);
    main->action("mnAF01")->trigger();
    for (W which : {W::Images, W::Options, W::Text}) {
        EXPECT_FALSE(tool(which)->isVisible()) << int(which);
        EXPECT_FALSE(dock(which)->isVisible()) << int(which);
    }
    EXPECT_TRUE(dock(W::Miniatures)->isVisible());
    main->action("mnAF01")->trigger();
    for (W which : {W::Images, W::Options, W::Text})
        EXPECT_TRUE(dock(which)->isVisible()) << int(which);

    // Closing a dock hides its tool window; its command opens it again.
    dock(W::Options)->close();
    EXPECT_FALSE(tool(W::Options)->isVisible());
    main->action("mnAF02")->trigger();
    EXPECT_TRUE(dock(W::Options)->isVisible());
    EXPECT_TRUE(tool(W::Options)->isVisible());
    dock(W::Miniatures)->close();
    main->action("mnAF03")->trigger();
    EXPECT_TRUE(dock(W::Miniatures)->isVisible());
    settleLayout();
    EXPECT_EQ(toolLayoutProblems(*main), QStringList());
}

TEST_F(ToolDocks, AFloatingDockComesBackToItsPlace)
{
    ASSERT_NE(newShield("Tour.ptg"), nullptr);
    showToolWindows(*main);
    settleLayout();
    const QRect before = rect(W::Miniatures);
    dock(W::Miniatures)->setFloating(true);
    dock(W::Miniatures)->move(5, 5);
    settleLayout();
    EXPECT_TRUE(tool(W::Miniatures)->isVisible());
    EXPECT_TRUE(dock(W::Miniatures)->isWindow());
    // Floated away, the miniatures leave their room to the text window.
    EXPECT_GT(rect(W::Text).height(), 0);
    main->action("mnAF21")->trigger();
    settleLayout();
    EXPECT_FALSE(dock(W::Miniatures)->isFloating());
    EXPECT_EQ(main->dockWidgetArea(dock(W::Miniatures)), Qt::RightDockWidgetArea);
    EXPECT_EQ(rect(W::Miniatures).left(), before.left());
    EXPECT_LT(rect(W::Text).bottom(), rect(W::Miniatures).top());
    EXPECT_EQ(toolLayoutProblems(*main), QStringList());
}

TEST_F(ToolDocks, TheDocksTitlesSpeakTheLanguageInUse)
{
    for (int language : {2, 1}) {
        main->selectLanguage(language);
        EXPECT_EQ(dock(W::Images)->windowTitle(), LanguageTable::global().messageIn(134, language));
        for (W which : kToolWindows)
            EXPECT_EQ(dock(which)->windowTitle(), tool(which)->windowTitle()) << int(which);
    }
}

} // namespace
