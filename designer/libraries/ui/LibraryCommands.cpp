#include "LibraryCommands.h"

#include "LibraryManagementWindow.h"
#include "MiniaturesWindow.h"
#include "PersonalLibraryWindow.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainWindow.h"

#include <QPointer>

namespace qiro {

MiniaturesWindow* LibraryCommands::miniatures()
{
    MainWindow* main = MainWindow::instance();
    return main ? main->miniaturesWindow() : nullptr;
}

LibraryManagementWindow* LibraryCommands::managementWindow()
{
    static QPointer<LibraryManagementWindow> window;
    MainWindow* main = MainWindow::instance();
    if (!window && main) window = new LibraryManagementWindow(main);
    return window;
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
    r.setHandler(QStringLiteral("BB02ActualiserBP"), [](QAction*) {
        PersonalLibraryWindow window(MainWindow::instance());
        window.exec();
    });
    const std::pair<const char*, LibraryManagementWindow::Page> pages[] = {
        {"BB03Ajouter", LibraryManagementWindow::Add},
        {"BB04Supprimer", LibraryManagementWindow::Delete},
        {"BB05Renommer", LibraryManagementWindow::Rename},
        {"BB06Actualiser", LibraryManagementWindow::Refresh}};
    for (const auto& [handler, page] : pages)
        r.setHandler(QLatin1String(handler), [page](QAction*) {
            if (LibraryManagementWindow* w = managementWindow()) w->showPage(page);
        });
}

} // namespace qiro
