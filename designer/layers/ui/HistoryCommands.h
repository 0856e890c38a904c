#pragma once
// "Annuler" and "Rétablir": undo and redo the steps of the active drawing's
// history. The main window's undo group holds one stack per drawing and
// follows the active drawing window; the hints of the two commands name the
// step they would undo or redo.

class QUndoGroup;

namespace qiro {

class ActionRegistry;

class HistoryCommands {
public:
    static void install(ActionRegistry& registry, QUndoGroup& group);
    // The hints and enabled states from the group's active stack.
    static void refresh(ActionRegistry& registry, const QUndoGroup& group);
};

} // namespace qiro
