/*
 * Creates the tool selectors of the colouring and partition windows: a checkable action placed in
 * the caller's group, using a named cursor's picture as its icon, and an icon-only button bound to
 * it.
 */
#include "ToolButton.h"

#include "Cursors.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace qiro {

QAction* addToolButton(QActionGroup* group, QHBoxLayout* row, QWidget* parent, const char* action,
                       const char* button, int cursor)
{
    auto* a = new QAction(group);
    a->setObjectName(QLatin1String(action));
    a->setCheckable(true);
    a->setIcon(QIcon(cursorFor(cursor).pixmap()));
    group->addAction(a);
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(button));
    // Binding the action as the button's default action keeps the button's checked state and icon
    // in step with the action.
    b->setDefaultAction(a);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    row->addWidget(b);
    return a;
}

} // namespace qiro
