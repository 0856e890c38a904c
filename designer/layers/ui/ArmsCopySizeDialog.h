#pragma once
// TFPED: The "Paramétrer la copie" window: the size of the arms copy. "Actuelle"
// shows the size of the display composite (read-only); "Copie" edits the
// size of the copy, preset to the current size. A percentage chosen in the
// combo or typed in its edit sizes both sides; typing one side gives the
// other in the drawing's proportions. "Valider" keeps the size for the run
// (LayerSession::armsCopySize). Every rule is LayerOperations' own.

#include <QDialog>
#include <QSize>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qiro {

class ArmsCopySizeDialog : public QDialog {
    Q_OBJECT
public:
    // The percentages of the combo, in order; "100" is shown at start.
    static const QList<int>& percentages();

    explicit ArmsCopySizeDialog(QWidget* parent = nullptr);

    QLineEdit* currentWidthEdit() const { return edTAL_; }
    QLineEdit* currentHeightEdit() const { return edTAH_; }
    QLineEdit* copyWidthEdit() const { return edTEL_; }
    QLineEdit* copyHeightEdit() const { return edTEH_; }
    QComboBox* percentageCombo() const { return cbPCTG_; }
    QLineEdit* percentageEdit() const { return edPCTG_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Shows the current size and presets the copy to it, at 100 %.
    void prepare(QSize current);

    // The combo's item p chosen.
    void choosePercentage(int percentage);
    // The edit's percentage applied (Return, or leaving the edit after
    // typing): not a number shows message 161 and restores 100 % and the
    // current size.
    void applyPercentageText();
    // A side typed: the other side follows.
    void widthTyped(const QString& text);
    void heightTyped(const QString& text);
    // "Valider": nothing while an edit is empty; a value that is not a number
    // shows message 488, resets the kept size to 0 x 0 and the window stays;
    // a size no bitmap can have is refused and the window stays; otherwise
    // the size is kept and the window accepted.
    void validate();

    // The window of the run, prepared for the current size and shown
    // modally; true when a size was kept.
    static bool ask(QSize current, QWidget* parent);

    void applyLanguage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCopySize(QSize size);
    void showPercentage(int percentage);

    QSize current_;
    QGroupBox* currentBox_;
    QGroupBox* copyBox_;
    QLabel* labels_[6];
    QLineEdit* edTAL_;
    QLineEdit* edTAH_;
    QLineEdit* edTEL_;
    QLineEdit* edTEH_;
    QComboBox* cbPCTG_;
    QLineEdit* edPCTG_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool percentTyped_ = false;
};

} // namespace qiro
