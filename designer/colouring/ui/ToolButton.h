#pragma once
// The tool buttons of the colouring and partition windows.

class QAction;
class QActionGroup;
class QHBoxLayout;
class QWidget;

namespace qiro {

// A checkable tool: an action named `action` in group, with the picture of
// the named cursor `cursor` as its icon, shown by an icon button named
// `button` (a child of parent) at the end of row.
QAction* addToolButton(QActionGroup* group, QHBoxLayout* row, QWidget* parent, const char* action,
                       const char* button, int cursor);

} // namespace qiro
