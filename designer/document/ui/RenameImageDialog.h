#pragma once
// TXNim: The rename window ("Changement de nom"): an edit preloaded with the
// image's name, "Valider" and "Annuler". A name is accepted when it is free
// in the drawing, begins with a letter and can be part of a file name.

#include "document/Drawing.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qiro {

class RenameImageDialog : public QDialog {
    Q_OBJECT
public:
    RenameImageDialog(const Drawing& drawing, int index, QWidget* parent = nullptr);

    QLineEdit* edit() const { return ed_; }
    // "Valider" (also Return in the edit):
    //  - an empty edit does nothing;
    //  - the image's own name closes the window without a change;
    //  - a name another image has: message 607, the window closes, no change;
    //  - a name not beginning with an ASCII letter: message 196, stays open;
    //  - a name that cannot be part of a file name: its refusal, stays open;
    //  - otherwise the window is accepted with that name.
    void validate();
    QString acceptedName() const { return accepted_; }

    // Shows the window modally; the accepted new name, or nothing.
    static std::optional<QString> ask(const Drawing& drawing, int index, QWidget* parent);

private:
    const Drawing& drawing_;
    int index_;
    QLineEdit* ed_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString accepted_;
};

} // namespace qiro
