#pragma once
// The commands of the layer operations and of the transformations, run on
// the active drawing window: adding images (plain field, transparent image,
// new image, picture files from a chooser or from the thumbnails, an écu),
// deleting, moving up and down, merging, the internal, group and external
// clipboards, the arms copy and its size, the quarter turns and flips, the
// parametrized transformation and the two crops.
//
// Each command asks its confirmations through the prompt seam (the core's
// prechecks), runs the core operation, shows the message of a refusal or a
// failure, and after a change rebuilds the images lists, redraws and
// refreshes the memory status (DrawingWindow::changed). The external clipboard is the
// desktop clipboard, holding a bitmap.

#include <QString>

namespace qiro {

class ActionRegistry;
class DrawingWindow;

class LayerCommands {
public:
    // Binds the handlers of the commands.
    static void install(ActionRegistry& registry);

    // --- Adding ----------------------------------------------------------
    static void addPlainField(DrawingWindow& window);       // EC03Champplein
    static void addTransparentImage(DrawingWindow& window); // EC04Nouvelle
    static void addNewImage(DrawingWindow& window);         // EC12Ajoutimage
    static void insertFromChooser(DrawingWindow& window);   // IM01Insertion
    static void showImportBrowser();                        // IM02Importer
    static void showShieldBrowser();                        // EC02ChargerEcu
    // A thumbnail clicked in the two browser modes above.
    static void importFromBrowser(const QString& path);
    static void loadShieldFromBrowser(const QString& path);

    // --- Stack -----------------------------------------------------------
    static void deleteSelected(DrawingWindow& window); // IM04Supprimer
    static void moveUp(DrawingWindow& window);         // IM05PlanAvant
    static void moveDown(DrawingWindow& window);       // IM06PlanArriere
    static void mergeAll(DrawingWindow& window);       // EC05Aplatir
    static void mergeVisible(DrawingWindow& window);   // EC06FusionVis
    static void mergeGroup(DrawingWindow& window);     // EC08FusAssoc

    // --- Clipboards --------------------------------------------------------
    static void internalCut(DrawingWindow& window);      // ED01CouperINT
    static void internalCopy(DrawingWindow& window);     // ED02CopierINT
    static void internalPaste(DrawingWindow& window);    // ED03CollerINT
    static void externalCut(DrawingWindow& window);      // ED04Couper (also the Delete key)
    static void externalCopy(DrawingWindow& window);     // ED05Copier
    static void externalPaste(DrawingWindow& window);    // ED06Coller
    static void armsCopySettings(DrawingWindow& window); // ED07ParamCopie
    static void armsCopy(DrawingWindow& window);         // ED08CopieArmes
    static void groupDelete(DrawingWindow& window);      // ED10GroupSupp
    static void groupCopy(DrawingWindow& window);        // ED11GroupCopie
    static void groupPaste(DrawingWindow& window);       // ED12GroupColle

    // --- Transformations -------------------------------------------------
    // mnTR01..mnTR04 by their tag (75..78).
    static void turn(DrawingWindow& window, int tag);         // TRxxTraiter
    static void parametrizedTransform(DrawingWindow& window); // TR05TransfParam
    static void autoCrop(DrawingWindow& window);              // IM07RecImage
    static void parametrizedCrop(DrawingWindow& window);      // IM08RecadParam

    // The folders the import and écu browsers show.
    static QString imagesFolder();
    static QString shieldsFolder();
};

} // namespace qiro
