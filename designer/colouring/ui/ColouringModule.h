#pragma once
// How the colouring subsystem joins the main window: its commands ("Colorer
// l'image", "Gestion des Palettes") are bound to the action registry, and the main
// toolbar's palette chooser is filled and its "OK" bound.

namespace qiro {

class MainFrame;

class ColouringModule {
public:
    static void installCommands(MainFrame& main);
    // The main toolbar's palette chooser: the current palette's 11 glyphs.
    static void refreshPaletteChooser(MainFrame& main);
    // Its "OK": the selected image's group recoloured with the chosen
    // tincture, after the question (which the user may silence).
    static void recolourGroup(MainFrame& main);
};

} // namespace qiro
