#pragma once
// The default placement of the four tool windows, chosen from the screen
// width: a fixed table for a screen exactly 800 pixels wide, a table
// computed from the width otherwise.
//
// The windows are docked beside the drawings rather than placed at screen
// points, which window systems such as Wayland do not honour: the table
// gives their order and sizes. Left of the drawings, the options window
// above the images window (the table's left column); right of them, the
// descriptive text above the miniatures (the table's middle and right
// windows), the text taking the width of the right column.

namespace qiro {

enum class ToolWindowKind { Options, Text, Miniatures, Images };

struct ToolWindowGeometry {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    bool operator==(const ToolWindowGeometry&) const = default;
};

// Where the dock layout puts a tool window: the side of the drawings, its
// row in that side's column (0 at the top) and the size it starts with.
struct ToolDockPlace {
    enum class Side { Left, Right };
    Side side = Side::Left;
    int row = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ToolDockPlace&) const = default;
};

class ToolWindowPlacement {
public:
    static ToolWindowGeometry of(ToolWindowKind kind, int screenWidth);
    static ToolDockPlace dockPlace(ToolWindowKind kind, int screenWidth);
};

} // namespace qiro
