/*
 * Binds the undo and redo menu commands to the active drawing's history and keeps the two actions'
 * enabled state, tooltip and status tip in step with the QUndoGroup. Both handlers do nothing when
 * there is no active drawing window. refresh() runs once at install and again on every group
 * signal that can change whether undo or redo is possible, or their texts.
 */
#include "HistoryCommands.h"

#include "DrawingWindow.h"
#include "LanguageTable.h"
#include "document/DrawingHistory.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QUndoGroup>
#include <QUndoStack>

namespace qiro {

namespace {

// Names of the undo and redo actions in the registry; the handlers are registered under other
// names.
const QString kUndo = QStringLiteral("mnED13");
const QString kRedo = QStringLiteral("mnED14");

void finished(DrawingWindow& w)
{
    // The window rebuilds and redraws on the history's restored signal; the
    // memory status follows the history's size.
    if (MainFrame* main = MainFrame::instance()) main->refreshMemoryStatus();
    // Gives focus back to the drawing window after the menu command.
    w.setFocus();
}

} // namespace

void HistoryCommands::install(ActionRegistry& registry, QUndoGroup& group)
{
    registry.setHandler(QStringLiteral("ED13Annuler"), [](QAction*) {
        DrawingWindow* w = DrawingWindow::active();
        if (!w) return;
        w->drawing().history().undo();
        finished(*w);
    });
    registry.setHandler(QStringLiteral("ED14Retablir"), [](QAction*) {
        DrawingWindow* w = DrawingWindow::active();
        if (!w) return;
        w->drawing().history().redo();
        finished(*w);
    });
    // The lambda holds the registry and the group by reference, so both must outlive these
    // connections; the registry is the context object, so the connections go with it.
    auto update = [&registry, &group] { refresh(registry, group); };
    QObject::connect(&group, &QUndoGroup::canUndoChanged, &registry, update);
    QObject::connect(&group, &QUndoGroup::canRedoChanged, &registry, update);
    QObject::connect(&group, &QUndoGroup::undoTextChanged, &registry, update);
    QObject::connect(&group, &QUndoGroup::redoTextChanged, &registry, update);
    QObject::connect(&group, &QUndoGroup::activeStackChanged, &registry, update);
    refresh(registry, group);
}

void HistoryCommands::refresh(ActionRegistry& registry, const QUndoGroup& group)
{
    const bool canUndo = group.canUndo();
    const bool canRedo = group.canRedo();
    // Before the start-up has loaded the language table there is no hint to
    // give; applying the language refreshes them.
    const bool texts = LanguageTable::global().size() > 0;
    // With undo possible, the hint is message 2300 with the undo text put in for its placeholder;
    // otherwise it is message 2304; redo follows the same pattern with 2301 and 2305.
    const QString undoHint = !texts    ? QString()
                             : canUndo ? msg(2300).arg(group.undoText())
                                       : msg(2304);
    const QString redoHint = !texts    ? QString()
                             : canRedo ? msg(2301).arg(group.redoText())
                                       : msg(2305);
    for (const auto& [name, hint, possible] :
         {std::tuple{kUndo, undoHint, canUndo}, std::tuple{kRedo, redoHint, canRedo}}) {
        QAction* a = registry.action(name);
        if (!a) continue;
        // Without texts the existing tips are kept, not blanked.
        if (texts) {
            a->setToolTip(hint);
            a->setStatusTip(hint);
        }
        // The enabled state changes only while commands are enabled and the action is bound, so
        // this never re-enables an action kept off for those reasons.
        if (registry.commandsEnabled() && registry.isBound(name)) a->setEnabled(possible);
    }
}

} // namespace qiro
