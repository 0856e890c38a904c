#pragma once
// The commands of the libraries: library access and management, the
// personal-library installation, the miniature archives of the drawing
// browser and the previews ("Aperçus").

#include <QStringList>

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

    // The miniature commands on the folder the drawing browser shows
    // (each asks message 429 first).
    static void createMiniatures();
    static void deleteMiniatures();
    static void updateMiniatures();
    // "Supprimer l'image": the file of the thumbnail last pressed.
    static void deletePressedFile();
    // "Aperçus" ("Créer les aperçus" is the preview run of the macros).
    static void showPreviews();
    static void copyPreviews();
    static void backToDrawing();
    // The drawings whose previews the preview commands work on: those the
    // browser shows in drawings mode, else those of the drawings folder.
    static QStringList previewDrawings();
};

} // namespace qiro
