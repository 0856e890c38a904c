#include "LibraryCommands.h"

#include "MiniaturesWindow.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainWindow.h"

namespace qiro {

MiniaturesWindow* LibraryCommands::miniatures()
{
    MainWindow* main = MainWindow::instance();
    return main ? main->miniaturesWindow() : nullptr;
}

void LibraryCommands::install(ActionRegistry& r)
{
    r.setHandler(QStringLiteral("BB01BiblioPers"), [](QAction*) {
        MiniaturesWindow* w = miniatures();
        if (!w) return;
        w->show();
        w->raise();
        w->showLibraries();
    });
}

} // namespace qiro
