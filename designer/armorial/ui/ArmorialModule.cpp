/*
 * Joins the armorial to the main window. install creates the one armorial panel, parented to the
 * main frame, and keeps a guarded pointer to it for panel(). It then binds each armorial action
 * name in the registry to a call on that panel. Last, it makes the main frame's close check go
 * through the panel's save question, so an unsaved armorial can stop the window from closing.
 */
#include "ArmorialModule.h"

#include "ArmorialPanel.h"

#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include <QPointer>

namespace qiro {

namespace {

// The QPointer turns null if the panel is destroyed, so panel() never returns a dangling pointer.
QPointer<ArmorialPanel> thePanel;

} // namespace

ArmorialPanel* ArmorialModule::panel()
{
    return thePanel;
}

void ArmorialModule::install(MainFrame& main)
{
    auto* p = new ArmorialPanel(main);
    thePanel = p;
    main.setArmorialPanel(p);
    using Order = Armorial::SortOrder;
    using Kind = RecordDrawings::Kind;
    // This pairs each action name with the panel call it runs. The lambdas hold the raw panel
    // pointer, which lives as long as its parent, the main frame.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"FI01ARMCharger", [p] { p->loadArmorial(); }},
        {"AR12Afficher", [p] { p->showArmorial(); }},
        {"AR13Enregistrer", [p] { p->saveArmorial(); }},
        {"AR14TriRang", [p] { p->sort(Order::Rank); }},
        {"AR15TriNom", [p] { p->sort(Order::Name); }},
        {"AR16TriBlason", [p] { p->sort(Order::Blazon); }},
        {"AR17DessinEcu", [p] { p->draw(Kind::Shield); }},
        {"AR18DessinArmes", [p] { p->draw(Kind::Arms); }},
        {"AR19Revenir", [p] { p->backToDrawing(); }},
        {"AR20Nouveau", [p] { p->newArmorial(); }},
        {"AR21Ajouter", [p] { p->startAdding(); }},
        {"AR22Supprimer", [p] { p->deleteRecord(); }},
        {"AR23FermerArm", [p] { p->closeArmorial(); }},
        {"AR24ValidAjout", [p] { p->validateAdding(); }},
        {"AR25AnnulerAjout", [p] { p->cancelAdding(); }},
    };
    for (const auto& [name, run] : handlers)
        main.registry().setHandler(QLatin1String(name), [run](QAction*) { run(); });
    // Closing is refused when the save question is cancelled or saving fails.
    main.canCloseHook = [p] { return p->saveWithQuestion(); };
}

} // namespace qiro
