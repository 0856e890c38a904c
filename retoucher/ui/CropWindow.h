#pragma once
// The crop window of "Détourage": the picture fitted into a 360 × 360 area
// at (70, 70), the part cut away shaded, and the four borders (left, top,
// right, bottom, in picture pixels) as number fields.

#include "CropFrame.h"

#include <QDialog>
#include <QImage>

class QSpinBox;

namespace keldoran {

class CropWindow : public QDialog {
    Q_OBJECT
public:
    CropWindow(const QImage& picture, QWidget* parent = nullptr);

    void setBorders(CropBorders borders);
    CropBorders borders() const;
    // The part kept once accepted.
    QRect keptPart() const { return CropFrame::keptPart(picture_.size(), borders()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QSpinBox* left_;
    QSpinBox* top_;
    QSpinBox* right_;
    QSpinBox* bottom_;
};

} // namespace keldoran
