#pragma once
// How export, print and the macros join the main window: "Enregistrer
// (.bmp, .jpg, .gif)" (mnFI09), "Imprimer" (mnFI20) and "Enregistrer
// l'image sélectionnée" (mnIM40) open the export and print window on the
// active drawing; the four macro commands (mnMA01, mnMA03, mnMA05, mnMA07)
// open the macros window, and "Créer les aperçus" (AP02Creer) starts its
// preview run.

namespace qiro {

class ActionRegistry;

class OutputModule {
public:
    static void installCommands(ActionRegistry& registry);

    // The handlers.
    static void exportDrawing();
    static void printDrawing();
    static void exportSelectedImage();
};

} // namespace qiro
