#include "ColouringModule.h"

#include "colouring/ui/ColouringWindow.h"
#include "document/ui/DrawingWindow.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainWindow.h"

namespace qiro {

void ColouringModule::installCommands(MainWindow& main)
{
    ActionRegistry& r = main.registry();
    r.setHandler(QStringLiteral("OP02Colorer"), [&main](QAction*) {
        ColouringWindow::colourSelectedImage(DrawingWindow::active(), &main);
    });
}

} // namespace qiro
