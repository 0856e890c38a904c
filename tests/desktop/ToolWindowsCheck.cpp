// The tool windows on a real window system, run by check-tool-windows.sh
// under a headless Wayland compositor and under Xvfb with a window manager:
// the designer started on a fresh program folder with a drawing and its
// four tool windows shown. They must sit docked beside the drawing, side by
// side, wherever the window system puts the main window.
#include "DocumentUiFixture.h"
#include "ToolDockLayout.h"

#include "Pictures.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QWindow>
#include <iostream>

using namespace qiro;
using namespace qiro::test;

namespace {

void wait(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// QIRO_DESKTOP_SHOTS=folder: the main window's picture goes there, and the
// command QIRO_DESKTOP_SHOOTER (the window system's screenshot tool) runs
// there while the window is up.
void screenshots(MainWindow& main)
{
    const QString folder = qEnvironmentVariable("QIRO_DESKTOP_SHOTS");
    if (folder.isEmpty()) return;
    Pictures::save(main.grab().toImage(),
                   folder +
                       QStringLiteral("/designer-%1.png").arg(QGuiApplication::platformName()));
    const QString shooter = qEnvironmentVariable("QIRO_DESKTOP_SHOOTER");
    if (shooter.isEmpty()) return;
    QProcess shot;
    shot.setWorkingDirectory(folder);
    shot.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shooter});
    // The compositor answers the screenshot request while this program
    // goes on handling its events.
    QDeadlineTimer deadline(10000);
    while (!shot.waitForFinished(20) && !deadline.hasExpired())
        QCoreApplication::processEvents();
}

class DesktopToolWindows : public DocumentUiTest {};

TEST_F(DesktopToolWindows, SideBySideBesideTheDrawing)
{
    std::cout << "platform: " << QGuiApplication::platformName().toStdString() << std::endl;
    ASSERT_NE(newShield("Bureau.ptg"), nullptr);
    showToolWindows(*main);
    // The window system maps, sizes and exposes the main window.
    QDeadlineTimer deadline(10000);
    while ((!main->windowHandle() || !main->windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(main->windowHandle() && main->windowHandle()->isExposed());
    wait(700);
    for (const auto& [name, r] : toolLayout(*main))
        std::cout << name.toStdString() << ": " << r.x() << "," << r.y() << " " << r.width() << "x"
                  << r.height() << std::endl;
    EXPECT_EQ(toolLayoutProblems(*main), QStringList());
    screenshots(*main);
}

} // namespace
