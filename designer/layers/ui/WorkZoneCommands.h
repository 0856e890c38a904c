#pragma once
// The commands of the work zone, the dispositions and the formats:
// "Recadrage des Armes" (mnEC07), "Alignements et espacements" (mnEC09) with
// the twelve disposition actions (DISAlignEspac), "Appliquer un format"
// (mnIM09).

class QWidget;

namespace qiro {

class ActionRegistry;
class DispositionsWindow;
class DrawingWindow;
class FormatsWindow;

class WorkZoneCommands {
public:
    static void install(ActionRegistry& registry);

    // Crops the work zone of an armes drawing through TFREC (an écu: nothing).
    static void cropWorkZone(DrawingWindow& window);
    // The disposition of the action's tag on the active drawing; a group too
    // small shows its message.
    static void dispose(DrawingWindow& window, int tag);
    // The tool windows, created on first use and kept.
    static DispositionsWindow* dispositionsWindow();
    static FormatsWindow* formatsWindow();
};

} // namespace qiro
