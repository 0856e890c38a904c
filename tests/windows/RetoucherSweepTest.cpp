// Every window of the retoucher, opened through its own commands in each
// language on the smallest common laptop screen (see WindowSweepTest.cpp).
#include "WindowSweep.h"

#include "ColourWindow.h"
#include "Languages.h"
#include "MemoryStatus.h"
#include "OptionsWindow.h"
#include "RetoucherWindow.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TextFile.h"
#include "ToolWindows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace keldoran;
using namespace qiro::test;

namespace {

// Commands that close the picture, clear it, or open the help viewer.
const QStringList kSkipped = {"tsxm_FI03", "tsxm_ED03", "tsxm_AD01"};

class RetoucherWindows : public ::testing::TestWithParam<int> {};

TEST_P(RetoucherWindows, FitTheLaptopScreen)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    if (s->size() != kLaptopScreen)
        GTEST_SKIP() << "screen " << s->size().width() << "x" << s->size().height();

    TempDir dir;
    RetoucherPaths paths(dir.path());
    QFile::copy(builtPackagesFolder() + "/KELDORANlang.zip", dir.file("KELDORANlang.zip"));
    QDir().mkpath(dir.file("sources"));
    qiro::TextFile::writeLines(paths.userLanguage(), {QString::number(GetParam())});
    ScopedPrompter prompter;
    ASSERT_TRUE(RetoucherWindow::prepare(paths));
    RetoucherWindow window(paths);
    window.startUp();
    window.show();
    ASSERT_NE(window.newPicture(QSize(320, 240)), nullptr);
    // The tool windows, as the start-up shows them a moment later.
    window.optionsWindow()->show();
    window.toolWindows()->colourWindow()->show();
    QApplication::processEvents();

    WindowSweep sweep(pictureFolder("keldoran", GetParam()));
    sweep.inspect(&window, "start");
    // The commands in the order of the menus, then those of the tool bars.
    QList<QAction*> actions;
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->menu() && !a->isSeparator() &&
            !kSkipped.contains(a->objectName()) && !actions.contains(a))
            actions << a;
    for (QAction* a : actions) {
        if (!a->isEnabled() || !a->isVisible()) continue;
        sweep.trigger(a);
        if (!window.activePicture()) window.newPicture(QSize(320, 240));
    }
    QStringList seen = sweep.seen;
    seen.removeDuplicates();
    QTextStream(stdout) << "keldoran: " << seen.size() << " windows: " << seen.join(' ')
                        << Qt::endl;
    EXPECT_TRUE(sweep.problems.isEmpty()) << sweep.problems.join('\n').toStdString();
    // The sweep is over: the pictures go without the window following the
    // activations of their closing.
    QObject::disconnect(window.mdiArea(), nullptr, &window, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, RetoucherWindows,
                         ::testing::Range(1, qiro::Languages::kCount + 1));

} // namespace
