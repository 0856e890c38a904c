#pragma once
// TFTRANSP: The "Transformation paramétrée" window: five boxes, each ticked to run its
// step, in this order when the window is validated: position (X, Y),
// displacement (dX, dY), dimensions (width, height in pixels), scale (width
// and height in percent) and rotation (an angle in degrees). Each box
// enables its fields. The window is prepared at each opening from the
// selected image (ImageTransformer::presetFor).
//
// Input filters: position and displacement accept digits, "-" and "."; the
// dimensions and the scale digits and one decimal separator; the angle
// digits, "-", "." and ",". "Valider" (also Return in any field) reads the
// nine values as whole numbers: any other value shows message 506 and the
// window stays open.

#include "document/Drawing.h"
#include "layers/ImageTransformer.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qiro {

class TransformDialog : public QDialog {
    Q_OBJECT
public:
    explicit TransformDialog(QWidget* parent = nullptr);

    // Boxes tsxc_c1..tsxc_c5 (1-based).
    QGroupBox* box(int n) const { return boxes_[n - 1]; }
    // e1x, e1y, e2x, e2y, e3x, e3y, e4x, e4y, e5a by name.
    QLineEdit* field(const QString& name) const;
    QCheckBox* keepDimensionProportions() const { return cp3_; } // tsxc_cp3
    QCheckBox* keepScaleProportions() const { return cp4_; }     // tsxc_cp4
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The presets of the image; the boxes as presetFor says (only the scale
    // ticked). The proportion boxes keep their state for the run.
    void prepare(const ImageLayer& image);
    void validate();
    const TransformSettings& settings() const { return settings_; }

    // The window of the run, prepared for the image and shown modally: the
    // settings read, or nothing when refused.
    static std::optional<TransformSettings> ask(const ImageLayer& image, QWidget* parent);

    void applyLanguage();

private:
    void dimensionTyped(QLineEdit* typed);
    void scaleTyped(QLineEdit* typed);

    QGroupBox* boxes_[5];
    QLineEdit* e1x_;
    QLineEdit* e1y_;
    QLineEdit* e2x_;
    QLineEdit* e2y_;
    QLineEdit* e3x_;
    QLineEdit* e3y_;
    QLineEdit* e4x_;
    QLineEdit* e4y_;
    QLineEdit* e5a_;
    QCheckBox* cp3_;
    QCheckBox* cp4_;
    QList<QLabel*> labels_; // with the message each shows
    QPushButton* ok_;
    QPushButton* cancel_;
    QSize imageSize_;
    TransformSettings settings_;
};

} // namespace qiro
