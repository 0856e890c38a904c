#pragma once
// The file commands of the drawing ("Nouvelles Armes", "Nouvel écu",
// "Fermer", "Ouvrir", "Enregistrer"…), the rename command, the grid and
// on-screen permission switches, and the shared steps behind them: showing a
// drawing in a window, reading and writing with the progress window, the
// close question. Every failure is shown through the prompt seam with the
// text the core operation returned.

#include "document/DocumentStatus.h"
#include "document/Drawing.h"
#include "libraries/ui/DrawingBrowser.h"

#include <QString>
#include <memory>

namespace qiro {

class ActionRegistry;
class DrawingWindow;

class DocumentCommands {
public:
    // Binds the handlers of the commands.
    static void install(ActionRegistry& registry);

    // --- Commands --------------------------------------------------------
    static void newShield();       // FI03Ecu
    static void newArms();         // FI02Armes
    static void closeActive();     // FI04Fermer
    static void showOpenBrowser(); // FI05OuvrirPTG
    // A thumbnail of the drawing browser was clicked (FIOuverture).
    static void openFromBrowser(const QString& path);
    static void openOtherFormat();           // FI06OuvrirBMP
    static void save(DrawingWindow& window); // FI07Enreg
    enum class SaveAsResult { Saved, Cancelled, Discarded, Failed };
    // FI08EnregSs: asks for the target until one is usable. Cancelling
    // discards a drawing never named when discardOnCancel is set (the naming
    // of a new drawing); otherwise the drawing stays as it was, modified.
    static SaveAsResult saveAs(DrawingWindow& window, bool discardOnCancel = true);
    static void saveCopy();    // FI10CopiePTG
    static void renameImage(); // IM03ChangerNom

    // --- Shared steps ---------------------------------------------------
    // A new drawing of the kind and size whose file is `path`, shown in a
    // window and saved at once, so that the file exists from the start (the
    // armorial's "Dessiner"); null after showing the failure (no window is
    // left then).
    static DrawingWindow* createSavedDrawing(Drawing::Kind kind, int width, int height,
                                             const QString& path);
    // The drawing in a new window of the main window's MDI area, placed and
    // sized, made the active drawing.
    static DrawingWindow* showDrawing(std::unique_ptr<Drawing> drawing);
    // Reads a ".ptg" file under the progress window into a new window; null
    // after showing the failure (no window is left).
    static DrawingWindow* openPtgFile(const QString& path);
    // A picture file as a drawing of its size whose image 0 is the picture;
    // null after showing the failure (153 unsupported, 151 unreadable).
    static DrawingWindow* openPictureFile(const QString& path);
    // The opening of the recent-drawings menu: a ".ptg" file or a picture.
    static bool openDrawingFile(const QString& path);
    // Writes the drawing under the progress window; the main window's
    // commands are off meanwhile.
    static DocumentStatus write(DrawingWindow& window, bool relocate);
    // The close question; true when the window may close.
    static bool closeQuery(DrawingWindow& window);
    // The main window without drawing: plain caption, empty images list.
    static void showEmptyState();
    // The drawing browser panel of the main window (created on first use).
    static DrawingBrowser* browser();
    // Shows the drawing browser over the drawings in the given mode; false
    // when there is no main window or browser.
    static bool showBrowser(const DrawingBrowser::Mode& mode);

    // A drawing still under its default name (never saved under one of the
    // user's choice): its file path has no folder.
    static bool isNeverNamed(const Drawing& drawing);
    // True when the drawing's document is a ".ptg" file (or not yet a file).
    static bool isPtgDocument(const Drawing& drawing);
    // The folder of the drawings (preference DP), created when missing.
    static QString drawingsFolder();
};

} // namespace qiro
