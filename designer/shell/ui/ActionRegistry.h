#pragma once
// Every command of the main window is a QAction built from one table
// (ActionTable): name, tag (the language message of its caption and hint),
// French design text, shortcut, menus, toolbar and handler name. Menus and
// toolbars are built from the same table. A subsystem makes its commands work
// by binding a function to a handler name; an action whose handler is not
// bound stays visible and disabled.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace qiro {

class ActionRegistry : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QAction* sender)>;

    explicit ActionRegistry(QWidget* owner);

    QAction* action(const QString& name) const;
    QList<QAction*> actions() const { return actions_; }

    // Binds fn to every action whose handler is handlerName and enables them.
    // Returns the number of actions bound (0 means a wrong handler name).
    int setHandler(const QString& handlerName, Handler fn);
    bool isBound(const QString& actionName) const;
    // The handler name of an action of the registry.
    static QString handlerName(const QAction* action);

    // The actions whose tag is a language message (what the language rule
    // applies to): all but the window commands and the disposition actions.
    QList<QAction*> translatableActions() const;

    // The main window's enable-commands switch over the affected actions:
    // switching off remembers each one's state, switching on restores it (an
    // action whose handler is not bound never becomes enabled). A handler
    // bound while the commands are off takes effect when they come back on.
    void setCommandsEnabled(bool on, const QSet<QAction*>& affected);
    bool commandsEnabled() const { return commandsOn_; }

private:
    void run(QAction* action);

    QList<QAction*> actions_;
    QHash<QString, QAction*> byName_;
    QHash<QString, Handler> handlers_;
    QHash<QAction*, bool> disabledByCommands_;
    bool commandsOn_ = true;
};

} // namespace qiro
