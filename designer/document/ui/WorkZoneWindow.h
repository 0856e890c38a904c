#pragma once
// TFREC: "RECADRAGE de la ZONE  de TRAVAIL", the crop of an armes drawing's
// work zone. The full preview is shown fitted into a 440 x 370 area at
// (100, 100) with lime lines on its edges; four up-downs move the edges
// (b4h top, b4b bottom, b4g left, b4d right) by the step chosen in cbMAN;
// "Définir" frames the content with the margin chosen in cbRAM. A value that
// would give a side beyond 2000 or below 1 is refused and the up-down shows
// the last valid value again, so "Valider" always crops to the size shown.

#include "layers/WorkZone.h"

#include <QDialog>
#include <QImage>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qiro {

class WorkZoneWindow : public QDialog {
    Q_OBJECT
public:
    // preview: the drawing's full preview (W x H).
    explicit WorkZoneWindow(const QImage& preview, QWidget* parent = nullptr);

    WorkZoneValues values() const { return values_; }
    QSize canvas() const { return canvas_; }
    QSize newSize() const { return WorkZone::newSize(canvas_, values_); }

    QSpinBox* edgeBox(WorkZone::Edge edge) const { return boxes_[size_t(edge)]; }
    QComboBox* stepCombo() const { return cbMAN_; }   // cbMAN
    QComboBox* marginCombo() const { return cbRAM_; } // cbRAM
    QPushButton* defineButton() const { return define_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* currentLabel() const { return current_; }
    QLabel* afterLabel() const { return after_; }

    // The preview's place in the window (enIMAG) and the four edge lines:
    // left() and right() are the columns of the left and right lines, top()
    // and bottom() the rows of the top and bottom lines.
    QRect previewRect() const { return previewRect_; }
    QRect edgeLines() const;

    void applyLanguage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void edgeChanged(WorkZone::Edge edge, int value);
    void defineAutomatic();
    void showValues();

    QImage preview_;
    QSize canvas_;
    QRect previewRect_;
    WorkZoneValues values_;
    std::array<QSpinBox*, 4> boxes_{};
    std::array<QLabel*, 4> boxLabels_{};
    QComboBox* cbMAN_;
    QComboBox* cbRAM_;
    QLabel* stepLabel_;
    QLabel* marginLabel_;
    QLabel* automaticLabel_;
    QPushButton* define_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* current_;
    QLabel* after_;
};

} // namespace qiro
