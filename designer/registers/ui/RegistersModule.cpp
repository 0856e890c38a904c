#include "RegistersModule.h"

#include "RegistersWindow.h"
#include "registers/RegisterIndex.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"

#include <QElapsedTimer>
#include <QPointer>

namespace qiro {

namespace {

QPointer<RegistersWindow>& viewer()
{
    static QPointer<RegistersWindow> w;
    return w;
}

} // namespace

void RegistersModule::startUp(const Paths& paths, QWidget* mainWindow,
                              const std::function<void(int, bool)>& loadingStep)
{
    const QString dessins = paths.registers();
    RegisterIndex& index = RegisterIndex::global();
    QElapsedTimer sinceStep;
    sinceStep.start();
    RegisterProgress progress;
    progress.loadingStep = [&](int message) { loadingStep(message, true); };
    // The bar moves at most every tenth of a second: a large build would
    // otherwise spend its time repainting.
    progress.step = [&] {
        if (sinceStep.elapsed() < 100) return;
        sinceStep.restart();
        loadingStep(0, false);
    };
    // A failed build leaves no marker: it runs again at the next start.
    if (RegisterIndex::needsBuild(dessins) || !index.load(dessins, progress))
        index.build(dessins, progress);

    delete viewer();
    viewer() = new RegistersWindow(index, dessins, mainWindow);
}

void RegistersModule::installCommands(ActionRegistry& registry)
{
    registry.setHandler(QStringLiteral("AD04douvrac"), [](QAction*) {
        if (RegistersWindow* w = viewer()) {
            w->show();
            w->raise();
            w->activateWindow();
        }
    });
}

RegistersWindow* RegistersModule::window()
{
    return viewer();
}

} // namespace qiro
