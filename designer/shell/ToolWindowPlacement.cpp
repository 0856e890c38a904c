/*
 * Gives fixed placements for the four tool windows from the screen width w. A width of exactly 800
 * uses a table of its own. Other widths use fixed values, except that the Text and Miniatures
 * placements are computed from w. dockPlace() reuses those sizes to choose a dock side and slot.
 */
#include "ToolWindowPlacement.h"

namespace qiro {

ToolWindowGeometry ToolWindowPlacement::of(ToolWindowKind kind, int w)
{
    if (w == 800) {
        switch (kind) {
        case ToolWindowKind::Options:
            return {83, 29, 206, 200};
        case ToolWindowKind::Text:
            return {83, 222, 160, 360};
        case ToolWindowKind::Miniatures:
            return {83, 500, 483, 305};
        case ToolWindowKind::Images:
            return {270, 29, 300, 200};
        }
    }
    switch (kind) {
    case ToolWindowKind::Options:
        return {94, 56, 206, 200};
    case ToolWindowKind::Text:
        // With w = 1024 this gives (1024 − 536) / 2 = 244.
        return {94, (w - 536) / 2, 160, 536}; // C++ division drops the fraction
    case ToolWindowKind::Miniatures:
        // With w = 1024 this gives 1024 − 305 − 60 = 659.
        return {94, w - 305 - 60, 630, 305};
    case ToolWindowKind::Images:
        return {307, 56, 427, 200};
    }
    return {};
}

ToolDockPlace ToolWindowPlacement::dockPlace(ToolWindowKind kind, int w)
{
    using Side = ToolDockPlace::Side;
    const ToolWindowGeometry g = of(kind, w);
    switch (kind) {
    case ToolWindowKind::Options:
        return {Side::Left, 0, g.width, g.height};
    case ToolWindowKind::Images:
        return {Side::Left, 1, g.width, g.height};
    case ToolWindowKind::Text:
        // Text takes the Miniatures width, so both right-side docks are the same width.
        return {Side::Right, 0, of(ToolWindowKind::Miniatures, w).width, g.height};
    case ToolWindowKind::Miniatures:
        return {Side::Right, 1, g.width, g.height};
    }
    return {};
}

} // namespace qiro
