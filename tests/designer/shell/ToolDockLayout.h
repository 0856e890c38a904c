#pragma once
// The check of the tool windows' layout shared by the window tests and the
// desktop checks: the four tool windows shown, docked inside the main
// window, side by side, none of them over another or over the visible part
// of a drawing window. Rectangles are in the main window's coordinates,
// which mean the same on every window system (Wayland gives a program no
// screen positions).

#include "app/MainWindow.h"
#include "layers/ui/DrawingWindow.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <utility>
#include <vector>

namespace qiro::test {

constexpr MainWindow::ToolWindow kToolWindows[] = {
    MainWindow::ToolWindow::Options, MainWindow::ToolWindow::Images, MainWindow::ToolWindow::Text,
    MainWindow::ToolWindow::Miniatures};

inline QRect rectIn(const QWidget& main, const QWidget& w)
{
    return QRect(w.mapTo(&main, QPoint(0, 0)), w.size());
}

// The named rectangles: the four docks, then each drawing window's visible
// part.
inline std::vector<std::pair<QString, QRect>> toolLayout(MainWindow& main)
{
    std::vector<std::pair<QString, QRect>> rects;
    for (MainWindow::ToolWindow which : kToolWindows)
        if (QDockWidget* dock = main.toolDock(which); dock && dock->isVisible())
            rects.emplace_back(main.toolWindow(which)->objectName(),
                               dock->isFloating() ? dock->frameGeometry() : rectIn(main, *dock));
    const QRect area = rectIn(main, *main.mdiArea()->viewport());
    for (DrawingWindow* w : DrawingWindow::all())
        if (QMdiSubWindow* sub = w->subWindow(); sub && sub->isVisible())
            rects.emplace_back(QStringLiteral("drawing ") + sub->windowTitle(),
                               rectIn(main, *sub).intersected(area));
    return rects;
}

// What is wrong with the layout ("" parts left out): empty when the four
// tool windows are shown, docked, inside the main window and overlap
// neither each other nor a drawing window.
inline QStringList toolLayoutProblems(MainWindow& main)
{
    QStringList problems;
    for (MainWindow::ToolWindow which : kToolWindows) {
        QWidget* tool = main.toolWindow(which);
        QDockWidget* dock = main.toolDock(which);
        if (!tool || !dock) {
            problems << QStringLiteral("tool window %1 missing").arg(int(which));
            continue;
        }
        const QString name = tool->objectName();
        if (!tool->isVisible()) problems << name + QStringLiteral(" hidden");
        if (dock->isFloating()) problems << name + QStringLiteral(" floating");
        if (const QRect r = rectIn(main, *dock); !main.rect().contains(r))
            problems << QStringLiteral("%1 (%2,%3 %4x%5) outside the main window (%6x%7)")
                            .arg(name)
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height())
                            .arg(main.width())
                            .arg(main.height());
    }
    const auto rects = toolLayout(main);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].second.isEmpty())
            problems << rects[i].first + QStringLiteral(" has no visible area");
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].second.intersects(rects[j].second))
                problems << QStringLiteral("%1 (%2,%3 %4x%5) overlaps %6 (%7,%8 %9x%10)")
                                .arg(rects[i].first)
                                .arg(rects[i].second.x())
                                .arg(rects[i].second.y())
                                .arg(rects[i].second.width())
                                .arg(rects[i].second.height())
                                .arg(rects[j].first)
                                .arg(rects[j].second.x())
                                .arg(rects[j].second.y())
                                .arg(rects[j].second.width())
                                .arg(rects[j].second.height());
    }
    return problems;
}

// Shows the four tool windows through their own widgets, as their commands
// do.
inline void showToolWindows(MainWindow& main)
{
    for (MainWindow::ToolWindow which : kToolWindows)
        if (QWidget* tool = main.toolWindow(which)) tool->show();
}

} // namespace qiro::test
