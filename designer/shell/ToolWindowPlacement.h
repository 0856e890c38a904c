#pragma once
// The default placement of the four floating tool windows, chosen from the
// screen width: a fixed table for a screen exactly 800 pixels wide, a table
// computed from the width otherwise.

namespace qiro {

enum class ToolWindowKind { Options, Text, Miniatures, Images };

struct ToolWindowGeometry {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    bool operator==(const ToolWindowGeometry&) const = default;
};

class ToolWindowPlacement {
public:
    static ToolWindowGeometry of(ToolWindowKind kind, int screenWidth);
};

} // namespace qiro
