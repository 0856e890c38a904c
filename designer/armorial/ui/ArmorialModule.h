#pragma once
// How the armorial joins the main window: its panel covers the drawings, its
// commands (the "Armorial" menu, "Charger un armorial", the armorial and add
// bars) are bound to the action registry, and closing the main window asks
// to save a modified armorial.

namespace qiro {

class ArmorialPanel;
class MainFrame;

class ArmorialModule {
public:
    static void install(MainFrame& main);
    // The panel of the main window (null before install()).
    static ArmorialPanel* panel();
};

} // namespace qiro
