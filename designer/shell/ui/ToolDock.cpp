#include "ToolDock.h"

#include <QEvent>

namespace qiro {

ToolDock::ToolDock(QWidget* tool, QWidget* parent) : QDockWidget(parent), tool_(tool)
{
    setObjectName(QStringLiteral("dock") + tool->objectName());
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    const bool shown = !tool->isHidden();
    setWindowTitle(tool->windowTitle());
    // A tool window is made as a window of its own: in the dock it is a
    // plain child.
    tool->setWindowFlags(Qt::Widget);
    setWidget(tool);
    tool->installEventFilter(this);
    syncing_ = true;
    tool->setVisible(shown);
    setVisible(shown);
    syncing_ = false;
}

void ToolDock::release(QWidget* parent)
{
    if (!tool_) return;
    tool_->removeEventFilter(this);
    syncing_ = true;
    tool_->hide();
    tool_->setParent(parent);
    syncing_ = false;
    tool_ = nullptr;
}

bool ToolDock::event(QEvent* event)
{
    // The dock was shown or hidden (its close button, the commands, the
    // main window's layout): the tool window follows.
    if (tool_ && !syncing_ &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        syncing_ = true;
        tool_->setVisible(event->type() == QEvent::ShowToParent);
        syncing_ = false;
    }
    return QDockWidget::event(event);
}

bool ToolDock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tool_) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // The tool window was shown or hidden by its own commands.
            if (!syncing_) {
                syncing_ = true;
                const bool show = event->type() == QEvent::ShowToParent;
                setVisible(show);
                if (show && isFloating()) raise();
                syncing_ = false;
            }
            break;
        case QEvent::WindowTitleChange:
            setWindowTitle(tool_->windowTitle());
            break;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace qiro
