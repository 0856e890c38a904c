#pragma once
// The retoucher's tools, numbered as their commands ("tsxm_" + number), and
// the options they read when they are used.

#include <QString>

namespace keldoran {

enum Tool : int {
    NoTool = 0,
    RectangleSelection = 150,
    EllipseSelection = 151,
    PolygonSelection = 152,
    FreehandSelection = 153,
    MagicWand = 155,
    CropTool = 350,
    PickColour = 500,
    Fill = 600,
    // The dialog filters are the current tool while they are open.
    BrightnessFilter = 604,
    ContrastFilter = 605,
    ContoursFilter = 606,
    Pencil = 700,
    LineTool = 701,
    Eraser = 702,
};

bool isSelectionTool(int tool);
bool isDrawingTool(int tool); // pencil, line, eraser
// The tool number of an action name "tsxm_<number>"; 0 for any other name.
int toolOfActionName(const QString& name);

// The region options of the fill and of the magic wand.
struct RegionOptions {
    int tolerance = 0;  // 0 … 255
    bool whole = false; // "Appliquer à toute l'image"
};

// What the options window's third page holds.
struct ToolOptions {
    RegionOptions wand;
    RegionOptions fill;
    int pencilWidth = 1; // "épaisseur du crayon"
    int lineWidth = 1;   // "épaisseur du trait"
    int eraserWidth = 1; // "épaisseur de la gomme" (read, the square is fixed)
};

// The keys held with a press or a move.
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

} // namespace keldoran
