// Every window of both programs, opened through the programs' own commands
// in each language on the smallest common laptop screen (the test runs on an
// offscreen screen of 1366 x 768): none may be larger than the screen or lie
// off it, and no control may cut its text. QIRO_WINDOW_PICTURES=folder keeps
// a picture of every window (tools/window-sheets.sh assembles them).
#include "WindowSweep.h"

#include "DocumentUiFixture.h"
#include "Languages.h"
#include "RetoucherWindow.h"
#include "ScreenFit.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementInsertion.h"
#include "shell/ActionTable.h"
#include "shell/ui/WindowNames.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QTextStream>

using namespace qiro;
using namespace qiro::test;

namespace {

// Commands that end the run, close or destroy what the later commands work
// on, or start another program or the help viewer: they open no window of
// their own.
const QStringList kDesignerSkipped = {
    "mnFI04", "mnFI30", "mnED01", "mnED04", "mnED05",       "mnED06",         "mnED10",
    "mnIM04", "mnEC05", "mnEC06", "mnEC08", "mnOP04",       "mnOP10",         "mnAD01",
    "mnAD02", "mnAD05", "mnAD06", "mnAR23", "xWindowClose", "xWindowCloseAll"};
const QStringList kRetoucherSkipped = {"tsxm_FI03", "tsxm_ED03", "tsxm_AD01"};

void report(const WindowSweep& sweep, const QString& program)
{
    QStringList seen = sweep.seen;
    seen.removeDuplicates();
    QTextStream(stdout) << program << ": " << seen.size() << " windows: " << seen.join(' ')
                        << Qt::endl;
}

class LaptopScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        ASSERT_NE(s, nullptr);
        // The sweep is only meaningful on the small screen it is made for.
        if (s->size() != kLaptopScreen)
            GTEST_SKIP() << "screen " << s->size().width() << "x" << s->size().height();
    }
};

class DesignerWindows : public LaptopScreen, public ::testing::WithParamInterface<int> {};

TEST_P(DesignerWindows, FitTheLaptopScreen)
{
    ProgramFolderFixture program;
    ScopedPrompter prompter;
    bool ok = false;
    std::unique_ptr<MainWindow> main = startedWindow(&ok, GetParam());
    ASSERT_TRUE(ok);
    main->show();
    // A shield with a partition selected: the commands that work on an image
    // other than the shield's open their windows.
    QPointer<DrawingWindow> drawing;
    const auto newDrawing = [&](const QString& name) {
        prompter->paths.push_back(Paths::global().drawings() + name);
        main->action("mnFI03")->trigger();
        DrawingWindow* w = drawing = DrawingWindow::active();
        if (!w) return false;
        const QString archive = ElementCatalogue::elementArchive(Paths::global(), "p0001");
        if (ElementInsertion::insert(w->drawing(), archive, "p0001001_Droit.gif").index <= 0)
            return false;
        w->changed();
        w->selectImage(1);
        return true;
    };
    ASSERT_TRUE(newDrawing("Sweep.ptg"));
    for (auto which : {MainWindow::ToolWindow::Options, MainWindow::ToolWindow::Text,
                       MainWindow::ToolWindow::Miniatures, MainWindow::ToolWindow::Images})
        if (QWidget* tool = main->toolWindow(which)) tool->show();

    WindowSweep sweep(pictureFolder("qiro", GetParam()));
    sweep.inspect(main.get(), "start");
    QList<QAction*> quiet;
    for (const ActionEntry& entry : ActionTable::actions()) {
        const QString name = QString::fromLatin1(entry.name);
        if (kDesignerSkipped.contains(name) || !*entry.handler) continue;
        QAction* action = main->action(name);
        if (!action || !action->isEnabled() || !action->isVisible()) continue;
        if (!sweep.trigger(action)) quiet << action;
        if (qEnvironmentVariableIsSet("QIRO_SWEEP_TRACE"))
            for (const AskedQuestion& q : prompter->asked)
                QTextStream(stderr) << "  asked: " << q.text.left(100) << Qt::endl;
        prompter->asked.clear();
        // The next command works on the same drawing and image: drawings
        // that a command opened go, a closed one comes back.
        for (DrawingWindow* w : DrawingWindow::all())
            if (w != drawing) w->discard();
        settle();
        if (!drawing) ASSERT_TRUE(newDrawing("Sweep2.ptg"));
        main->mdiArea()->setActiveSubWindow(drawing->subWindow());
        drawing->selectImage(1);
    }
    // Some commands open their window only while no drawing is open (the
    // macros): the commands that opened nothing are tried again so.
    for (QAction* action : quiet) {
        for (DrawingWindow* w : DrawingWindow::all())
            w->discard();
        settle();
        if (action->isEnabled() && action->isVisible()) sweep.trigger(action);
    }
    report(sweep, "qiro");
    EXPECT_TRUE(sweep.problems.isEmpty()) << sweep.problems.join('\n').toStdString();

    for (DrawingWindow* w : DrawingWindow::all())
        w->discard();
    settle();
    main.reset();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignerWindows, ::testing::Range(1, Languages::kCount + 1));

} // namespace
