/*
 * Creates one disabled QAction per ActionTable entry and maps handler names to functions. Each
 * action keeps its handler name as a dynamic property, and triggering goes through run(), which
 * looks the function up at that moment. setHandler enables or disables every action sharing a
 * name. setCommandsEnabled snapshots and restores enabled states, and setHandler updates that
 * snapshot while the commands are off.
 */
#include "ActionRegistry.h"

#include "LanguageApplier.h"
#include "shell/ActionTable.h"
#include "shell/ui/Icons.h"

#include <QAction>
#include <QDebug>
#include <QKeySequence>
#include <QWidget>
#include <exception>

namespace qiro {

namespace {
constexpr const char* kHandlerProperty = "handler";
}

ActionRegistry::ActionRegistry(QWidget* owner) : QObject(owner)
{
    for (const ActionEntry& entry : ActionTable::actions()) {
        auto* action = new QAction(owner);
        const QString name = QString::fromLatin1(entry.name);
        action->setObjectName(name);
        // A negative tag means the entry has no language message to attach.
        if (entry.tag >= 0) LanguageApplier::setTag(action, entry.tag);
        action->setProperty(kHandlerProperty, QString::fromLatin1(entry.handler));
        const QString text = ActionTable::text(entry);
        // Names beginning with 'h' get no caption; names beginning with 'c' or 'x' get no tool or
        // status tip.
        if (name[0] != QLatin1Char('h')) action->setText(text);
        if (name[0] != QLatin1Char('c') && name[0] != QLatin1Char('x')) {
            action->setToolTip(text);
            action->setStatusTip(text);
        }
        if (entry.shortcut[0] != '\0')
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry.shortcut)));
        if (entry.icon[0] != '\0') action->setIcon(Icons::forAction(entry));
        // Visible and disabled until the subsystem that implements it binds
        // its handler.
        action->setEnabled(false);
        // The handler is looked up in run() at trigger time, so a later setHandler replaces it
        // without reconnecting.
        connect(action, &QAction::triggered, this, [this, action] { run(action); });
        if (owner) owner->addAction(action);
        actions_ << action;
        byName_.insert(name, action);
    }
}

QAction* ActionRegistry::action(const QString& name) const
{
    // Null for an unknown name.
    return byName_.value(name);
}

int ActionRegistry::setHandler(const QString& handlerName, Handler fn)
{
    int count = 0;
    for (QAction* a : std::as_const(actions_)) {
        if (a->property(kHandlerProperty).toString() != handlerName) continue;
        ++count;
        // While the commands are off, an action they disabled is only marked to come back enabled;
        // its visible state waits for setCommandsEnabled(true).
        if (!commandsOn_ && disabledByCommands_.contains(a))
            disabledByCommands_.insert(a, true); // enabled again with the commands
        else
            a->setEnabled(bool(fn));
    }
    // Nothing is stored when no action matches; an empty fn removes the binding.
    if (count > 0) {
        if (fn)
            handlers_.insert(handlerName, std::move(fn));
        else
            handlers_.remove(handlerName);
    }
    return count;
}

bool ActionRegistry::isBound(const QString& actionName) const
{
    const QAction* a = action(actionName);
    return a && handlers_.contains(a->property(kHandlerProperty).toString());
}

QString ActionRegistry::handlerName(const QAction* action)
{
    return action ? action->property(kHandlerProperty).toString() : QString();
}

void ActionRegistry::run(QAction* action)
{
    const auto it = handlers_.constFind(handlerName(action));
    // Unbound names and empty functions do nothing.
    if (it == handlers_.constEnd() || !*it) return;
    // A command must never let an exception escape into Qt's event loop.
    try {
        (*it)(action);
    } catch (const std::exception& e) {
        qWarning() << "command" << action->objectName() << "failed:" << e.what();
    } catch (...) {
        qWarning() << "command" << action->objectName() << "failed";
    }
}

QList<QAction*> ActionRegistry::translatableActions() const
{
    QList<QAction*> out;
    for (QAction* a : actions_) {
        const ActionEntry* entry = ActionTable::find(a->objectName());
        // Actions whose name the table does not find are left out.
        if (entry && ActionTable::tagIsMessage(*entry)) out << a;
    }
    return out;
}

void ActionRegistry::setCommandsEnabled(bool on, const QSet<QAction*>& affected)
{
    // A repeated call with the same state does nothing, so a second "off" cannot overwrite the
    // remembered states with all-false.
    if (on == commandsOn_) return;
    commandsOn_ = on;
    if (!on) {
        disabledByCommands_.clear();
        for (QAction* a : affected) {
            disabledByCommands_.insert(a, a->isEnabled());
            a->setEnabled(false);
        }
    } else {
        for (auto it = disabledByCommands_.cbegin(); it != disabledByCommands_.cend(); ++it)
            it.key()->setEnabled(it.value() && isBound(it.key()->objectName()));
        disabledByCommands_.clear();
    }
}

} // namespace qiro
