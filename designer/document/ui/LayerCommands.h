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
// refreshes the memory status (TFD::changed). The external clipboard is the
// desktop clipboard, holding a bitmap.

#include <QString>

namespace qiro {

class ActionRegistry;
class TFD;

class LayerCommands {
public:
    // Binds the handlers of the commands.
    static void install(ActionRegistry& registry);

    // --- Adding ----------------------------------------------------------
    static void addPlainField(TFD& window);       // EC03Champplein
    static void addTransparentImage(TFD& window); // EC04Nouvelle
    static void addNewImage(TFD& window);         // EC12Ajoutimage
    static void insertFromChooser(TFD& window);   // IM01Insertion
    static void showImportBrowser();              // IM02Importer
    static void showShieldBrowser();              // EC02ChargerEcu
    // A thumbnail clicked in the two browser modes above.
    static void importFromBrowser(const QString& path);
    static void loadShieldFromBrowser(const QString& path);

    // --- Stack -----------------------------------------------------------
    static void deleteSelected(TFD& window); // IM04Supprimer
    static void moveUp(TFD& window);         // IM05PlanAvant
    static void moveDown(TFD& window);       // IM06PlanArriere
    static void mergeAll(TFD& window);       // EC05Aplatir
    static void mergeVisible(TFD& window);   // EC06FusionVis
    static void mergeGroup(TFD& window);     // EC08FusAssoc

    // --- Clipboards --------------------------------------------------------
    static void internalCut(TFD& window);      // ED01CouperINT
    static void internalCopy(TFD& window);     // ED02CopierINT
    static void internalPaste(TFD& window);    // ED03CollerINT
    static void externalCut(TFD& window);      // ED04Couper (also the Delete key)
    static void externalCopy(TFD& window);     // ED05Copier
    static void externalPaste(TFD& window);    // ED06Coller
    static void armsCopySettings(TFD& window); // ED07ParamCopie
    static void armsCopy(TFD& window);         // ED08CopieArmes
    static void groupDelete(TFD& window);      // ED10GroupSupp
    static void groupCopy(TFD& window);        // ED11GroupCopie
    static void groupPaste(TFD& window);       // ED12GroupColle

    // --- Transformations -------------------------------------------------
    // mnTR01..mnTR04 by their tag (75..78).
    static void turn(TFD& window, int tag);         // TRxxTraiter
    static void parametrizedTransform(TFD& window); // TR05TransfParam
    static void autoCrop(TFD& window);              // IM07RecImage
    static void parametrizedCrop(TFD& window);      // IM08RecadParam

    // The folders the import and écu browsers show.
    static QString imagesFolder();
    static QString shieldsFolder();
};

} // namespace qiro
