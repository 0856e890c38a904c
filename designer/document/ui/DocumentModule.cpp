#include "DocumentModule.h"

#include "DocumentCommands.h"
#include "DrawingWindow.h"
#include "HistoryCommands.h"
#include "ImagesListWindow.h"
#include "LayerCommands.h"
#include "OptionsWindow.h"
#include "WorkZoneCommands.h"
#include "shell/ui/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qiro {

void DocumentModule::createToolWindows(MainFrame& main)
{
    auto* options = new OptionsWindow(&main);
    main.setToolWindow(MainFrame::ToolWindow::Options, options);
    auto* images = new ImagesListWindow(&main);
    main.setToolWindow(MainFrame::ToolWindow::Images, images);

    // Activation of a drawing window. A null window only means that the
    // main window lost the focus to another window (a tool window, a box):
    // the current drawing stays.
    QObject::connect(main.mdiArea(), &QMdiArea::subWindowActivated, &main, [](QMdiSubWindow* sub) {
        if (!sub) return;
        if (auto* w = qobject_cast<DrawingWindow*>(sub->widget())) w->activate();
    });
    // The recent-drawings menu opens drawings and pictures.
    main.openDrawingHook = [](const QString& path) {
        return DocumentCommands::openDrawingFile(path);
    };
}

void DocumentModule::installCommands(ActionRegistry& registry, QUndoGroup& undoGroup)
{
    HistoryCommands::install(registry, undoGroup);
    DocumentCommands::install(registry);
    LayerCommands::install(registry);
    WorkZoneCommands::install(registry);
}

} // namespace qiro
