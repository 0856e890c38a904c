#pragma once
// FDetour: the crop window of "Détourage". The picture fitted into a
// 360 × 360 area at (70, 70) with a frame over it: its sides and corners are
// dragged (a press within a few pixels takes them), a press inside moves the
// whole frame, and the frame may grow beyond the picture into the margin
// around it. The four borders (left, top, right, bottom, in picture pixels;
// negative where the frame grew) are also typed in number fields, and the
// size the picture will have is shown. What is cut away is shaded; what the
// frame adds is shown in the colour it will take.

#include "CropFrame.h"

#include <QColor>
#include <QDialog>
#include <QImage>

class QLabel;
class QSpinBox;

namespace keldoran {

class CropWindow : public QDialog {
    Q_OBJECT
public:
    // added: the colour of what the frame adds beyond the picture.
    CropWindow(const QImage& picture, QWidget* parent = nullptr, const QColor& added = Qt::white);

    void setBorders(CropBorders borders);
    CropBorders borders() const;
    // The part kept once accepted (beyond the picture where the frame grew).
    QRect keptPart() const { return CropFrame::keptPart(picture_.size(), borders()); }

    // The area showing the picture and its frame, and the frame there.
    QWidget* area() const { return area_; }
    QRect frameOnArea() const;
    QSpinBox* field(int side) const { return fields_[side]; } // left, top, right, bottom
    QLabel* sizeLabel() const { return size_; }

private:
    class Area;
    friend class Area;
    QRect fittedOnArea() const;
    void showSize();

    QImage picture_;
    QColor added_;
    QWidget* area_; // an Area
    QSpinBox* fields_[4];
    QLabel* size_;
    bool updating_ = false;
};

} // namespace keldoran
