#pragma once
// TXNarm: "Créer un ARMORIAL", the name of a new armorial: a name field, an
// explanation, "Valider" (or Enter) and "Annuler". A name that cannot name
// an armorial (ArmorialCreation::checkName) is refused with its message and
// the window stays open with the name selected.

#include <QDialog>

class QLineEdit;

namespace qiro {

class ArmorialNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit ArmorialNameDialog(QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QString name() const;

    // "Valider": accepts a usable name, else says why and stays.
    void validate();

private:
    QLineEdit* name_;
};

} // namespace qiro
