#pragma once
// How the drawing subsystem joins the main window: the start-up creates its
// tool windows (options and images lists), and its commands are bound to the
// action registry.

class QUndoGroup;

namespace qiro {

class MainFrame;
class ActionRegistry;

class DocumentModule {
public:
    // Creates the options window and the images window and registers them
    // with the main window (start-up).
    static void createToolWindows(MainFrame& main);
    // Binds the handlers of the drawing commands.
    static void installCommands(ActionRegistry& registry, QUndoGroup& undoGroup);
};

} // namespace qiro
