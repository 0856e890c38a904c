#pragma once
// TXTrsp: the contours window ("Contours"), not modal. It takes a source
// copy of the working image when it opens; "Tester" runs the contour pass
// from that copy into the working image, "Revenir" puts the copy back,
// "Appliquer" tests and closes, "Annuler" puts the copy back and closes.
// While it is open a press on the picture picks the other colour (entry 9).
//
// When it closes having changed the picture it says so (changedOnClose), so
// that the picture window records an undo step for the applied result.

#include "Contours.h"
#include "SelectionMask.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QToolButton;

namespace keldoran {

class ContoursWindow : public QDialog {
    Q_OBJECT
public:
    // colours persists between openings (entry 9 keeps the colour last
    // chosen); background is the colour contours take.
    ContoursWindow(ContourColours& colours, QWidget* parent = nullptr);

    // Opens on a picture: the source copy is taken, the boxes cleared and
    // entry 0 ticked.
    void open(QImage* working, const SelectionMask* mask, const QColor& background);

    QCheckBox* box(int entry) const { return boxes_[entry]; }
    QToolButton* pipette() const { return pipette_; }
    QLabel* otherLabel() const { return otherLabel_; }

    // The buttons.
    void test();
    void back();
    void applyAndClose();
    void cancel();
    // The colour of the picture's pixel (picture coordinates) becomes entry
    // 9's and its box is ticked.
    void pickAt(QPoint pixel);
    void setOtherColour(const QColor& colour);
    // The picture is being closed: the window forgets it and closes without
    // touching it (nothing to put back, nothing to record).
    void forgetPicture();
    // The "Autre couleur" swatch: the colour dialog opens on white and the
    // colour validated there becomes entry 9's.
    void chooseOtherColour();
    QLabel* otherSwatch() const { return otherSwatch_; }

Q_SIGNALS:
    // The working image changed (refresh the display).
    void pictureChanged();
    // The window closed; changed when the working image differs from the
    // picture it opened on.
    void closedOnPicture(bool changed);
    // The pipette toggle: the picture's cursor becomes the colour picker.
    void pipetteToggled(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void takeBoxes();

    ContourColours& colours_;
    QImage* working_ = nullptr;
    const SelectionMask* mask_ = nullptr;
    QColor background_;
    QImage source_;
    QCheckBox* boxes_[ContourColours::kEntries] = {};
    QLabel* otherSwatch_ = nullptr;
    QLabel* otherLabel_ = nullptr;
    QToolButton* pipette_ = nullptr;
};

} // namespace keldoran
