#pragma once
// TXSelc, "Selection couleur": the modal colour dialog of the colour window.
// A 256 x 256 square of green (to the right) by blue (downwards) at the red
// of a vertical bar, a marker on the chosen point, the three fields, the
// colour before and after, "Valider" and "Annuler". The caller sets the
// label above the swatches and reads the result after "Valider".

#include "ColourSelection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QSlider;

namespace keldoran {

class ColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourDialog(QWidget* parent = nullptr);

    // Open with: the components, the red bar and the "before" swatch.
    void openWith(QRgb colour);
    void setLabel(const QString& text);
    // The colour chosen (read after the dialog closed with "Valider").
    QRgb chosenColour() const { return model_.result(); }
    const ColourSelection& model() const { return model_; }

    QLabel* square() const { return square_; }
    QSlider* redBar() const { return red_; }
    QLineEdit* field(int channel) const { return fields_[channel]; }
    QLabel* before() const { return before_; }
    QLabel* after() const { return after_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void show(bool squareToo);
    void applyLanguage();

    ColourSelection model_;
    QLabel* square_ = nullptr;
    QSlider* red_ = nullptr;
    QLineEdit* fields_[3] = {};
    QLabel* before_ = nullptr;
    QLabel* after_ = nullptr;
    QLabel* label_ = nullptr;
    QImage squareImage_;
    int squareRed_ = -1;
    bool updating_ = false;
    bool dragging_ = false;
};

} // namespace keldoran
