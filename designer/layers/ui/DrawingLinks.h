#pragma once
// What the drawing windows and their commands ask of the subsystems above
// them: the drawing browser and the descriptive text and miniatures windows
// (libraries), the filters' results. The app sets each link when it wires the
// modules; a link left unset does nothing, as a window not yet made would.

#include <QString>
#include <functional>

namespace qiro {

class Drawing;

// What the drawing browser shows, and what a chosen file does.
struct BrowserMode {
    enum class Kind { Drawings, Images };
    Kind kind = Kind::Drawings;
    QString folder;
    QString mask;    // ";"-separated file masks
    QString heading; // the title line
    // A thumbnail was double-clicked (or Enter pressed on the selected
    // one, or a file of the list double-clicked): the file's absolute
    // path. A single click only selects.
    std::function<void(const QString& path)> onActivate;
    bool importPanel = false;
    // "Afficher les aperçus": the preview panel instead of the display
    // panel.
    bool previews = false;
};

struct DrawingLinks {
    // Shows the browser over the drawings; false when there is none.
    std::function<bool(const BrowserMode& mode)> showBrowser;
    // The browser's import settings: the track bar's percent and the
    // "nettoyage des contours" box.
    std::function<int()> importPercent;
    std::function<bool()> contourCleaning;
    // The descriptive text window shows this text as the blazon being typed,
    // or the blazon of the drawing just shown (false when there is no
    // window to show it).
    std::function<void(const QString& text)> setBlazonText;
    std::function<bool(const QString& blazon)> showDrawingBlazon;
    // The miniatures window, when shown, starts a new drawing on its first
    // elements: the ornaments of arms, or the shields.
    std::function<void(bool arms)> startMiniatures;
    // The stored filter results of a drawing just read, recomputed from its
    // settings as they were validated.
    std::function<void(Drawing& drawing)> recomputeFilterResults;

    static DrawingLinks& global();
};

} // namespace qiro
