#pragma once
// How the colouring subsystem joins the main window: its commands ("Colorer
// l'image", "Gestion des Palettes") are bound to the action registry.

namespace qiro {

class MainWindow;

class ColouringModule {
public:
    static void installCommands(MainWindow& main);
};

} // namespace qiro
