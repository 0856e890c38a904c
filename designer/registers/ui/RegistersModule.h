#pragma once
// How the registers viewer joins the designer: the start-up builds or reads
// the registers index and creates the viewer, and "Registres de d'Ouvrac"
// shows it.

#include <functional>

class QWidget;

namespace qiro {

class Paths;
class RegistersWindow;
class ActionRegistry;

class RegistersModule {
public:
    // Start-up step: builds the index when a package is not indexed yet (or
    // the index files cannot be trusted), otherwise reads it; then creates
    // the viewer. loadingStep(message, showText) drives the loading window.
    static void startUp(const Paths& paths, QWidget* mainWindow,
                        const std::function<void(int message, bool showText)>& loadingStep);
    static void installCommands(ActionRegistry& registry);
    // The viewer, once the start-up has created it.
    static RegistersWindow* window();
};

} // namespace qiro
