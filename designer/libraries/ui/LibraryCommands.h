#pragma once
// The commands of the libraries: library access and management, the
// personal-library installation, the miniature archives of the drawing
// browser and the previews ("Aperçus").

namespace qiro {

class ActionRegistry;
class LibraryManagementWindow;
class MiniaturesWindow;

class LibraryCommands {
public:
    // Binds the handlers of the commands.
    static void install(ActionRegistry& registry);
    // The main window's miniatures window, or nullptr.
    static MiniaturesWindow* miniatures();
    // The library management window (created on first use), or nullptr
    // without a main window.
    static LibraryManagementWindow* managementWindow();
};

} // namespace qiro
