#pragma once
// The "Valider" and "Annuler" buttons that close the drawing's small windows,
// right-aligned on one row, "Valider" being the default button. Their names
// carry the control prefix and their tags the message numbers, so a window
// that applies the language rule sets their texts again.

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace qiro {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;

    // Both buttons, children of owner, with their texts, and their row.
    static DialogButtons make(QWidget* owner);
};

} // namespace qiro
