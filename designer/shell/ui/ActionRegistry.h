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

private:
    QList<QAction*> actions_;
    QHash<QString, QAction*> byName_;
    QHash<QString, Handler> handlers_;
};

} // namespace qiro
