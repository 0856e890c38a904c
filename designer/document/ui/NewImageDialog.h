#pragma once
// TFNewPT: The "Nouvelle Image" window: the width and the height of a new image, and
// its type (opaque white, or red and fully transparent). The edits show the
// last size given since the program started (840 x 1080 at first); the type
// is "Opaque" at each opening.

#include "layers/LayerOperations.h"

#include <QDialog>
#include <QSize>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qiro {

class NewImageDialog : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        QSize size;
        LayerOperations::NewImageType type = LayerOperations::NewImageType::Opaque;
    };

    explicit NewImageDialog(QWidget* parent = nullptr);

    QLineEdit* widthEdit() const { return edL_; }
    QLineEdit* heightEdit() const { return edH_; }
    QGroupBox* typeGroup() const { return type_; } // tsxc_rgTYPE
    QRadioButton* opaqueButton() const { return opaque_; }
    QRadioButton* transparentButton() const { return transparent_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The edits from the size kept for the run, the type back to "Opaque".
    void prepare();
    // "Valider": nothing while an edit is empty; a size no bitmap can have is
    // refused with a message and the window stays; otherwise the size is
    // kept for the run and the window accepted.
    void validate();
    Choice choice() const { return choice_; }

    // A size typed as digits with at most one decimal separator ("840",
    // "840,5", "840."): its whole part; nothing for anything else.
    static std::optional<int> parseSide(const QString& text);

    // The window of the run, prepared and shown modally: the choice, or
    // nothing when refused.
    static std::optional<Choice> ask(QWidget* parent);

    void applyLanguage();

private:
    QLabel* widthLabel_;
    QLabel* heightLabel_;
    QLineEdit* edL_;
    QLineEdit* edH_;
    QGroupBox* type_;
    QRadioButton* opaque_;
    QRadioButton* transparent_;
    QPushButton* ok_;
    QPushButton* cancel_;
    Choice choice_;
};

} // namespace qiro
