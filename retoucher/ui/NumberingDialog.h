#pragma once
// TFND and TFAP: the numbering dialog of the cutting window and the
// automatic-saving dialog of the captures ("Enregistrement automatique des
// captures"). Both set the capture prefix and counter on "Valider"; the
// capture dialog also shows the folder button, the file name and the
// "activer l'enregistrement automatique" check box.

#include "Captures.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace keldoran {

class NumberingDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Cutting, Captures };

    NumberingDialog(CaptureNaming& naming, Mode mode, QWidget* parent = nullptr);

    // The numbering width, 2 to 6 digits ("01" to "000001").
    int width() const;
    void setWidth(int digits);
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* startBox() const { return start_; }
    QCheckBox* automaticBox() const { return automatic_; }
    QComboBox* widthList() const { return widths_; }
    // The folder button's work, with the folder already chosen.
    void setFolder(const QString& folder);

    // "Valider".
    void validate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CaptureNaming& naming_;
    Mode mode_;
    QString folder_;
    QLabel* folderLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* start_ = nullptr;
    QComboBox* widths_ = nullptr;
    QCheckBox* automatic_ = nullptr;
};

} // namespace keldoran
