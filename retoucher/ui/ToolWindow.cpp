/*
 * Makes a closable, movable and floatable QDockWidget whose title bar is a ToolTitleBar with the
 * given rolled height.
 */
#include "ToolWindow.h"

#include "ToolTitleBar.h"

namespace keldoran {

ToolWindow::ToolWindow(const QString& title, int rolledHeight, QWidget* parent)
    : QDockWidget(title, parent), titleBar_(new ToolTitleBar(this, rolledHeight))
{
    setTitleBarWidget(titleBar_);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
}

} // namespace keldoran
