#pragma once
// How the filters join the main window: "Filtres et Textures" (mnOP05)
// opens the filters window on the active drawing; "Modèles de filtres et
// textures" (mnOP06) shows or hides the models window (or, with no drawing
// open, the model management window); mnOP12 and mnOP13 toggle "filtres
// 3D" and "Appliquer le filtre" of the options window.

namespace qiro {

class ActionRegistry;
class FiltersWindow;
class ModelsWindow;

class FiltersModule {
public:
    // Binds the handlers and installs the relief steps of compositing.
    static void installCommands(ActionRegistry& registry);

    // The windows once created (null before).
    static FiltersWindow* filtersWindow();
    static ModelsWindow* modelsWindow();

    // The handlers.
    static void openFilters();
    static void toggleModels();
};

} // namespace qiro
