#pragma once
// TFTRF "Transformation paramétrée": the options of the parametric
// transformation, each with its tick box, shown in this order: "Position"
// (X, Y), "Déplacement : +..." (X, Y), "Dimensions" (width, height,
// "conserver proportions"), "Echelle" (width, height in percent, "conserver
// proportions"), "Rotation" (degrees, decimals allowed). With "conserver
// proportions" ticked, typing one value copies it into the other. "Valider"
// reads the values (whole numbers but the angle); a value that is not a
// number shows message 259 and keeps the window open.

#include "curves/TraceTransform.h"

#include <QDialog>
#include <QRect>

class QCheckBox;
class QLineEdit;

namespace qiro::curves {

class ParametricWindow : public QDialog {
    Q_OBJECT
public:
    // frame: the frame's left and top (relative to the zoom centre) and its
    // width and height, rounded.
    explicit ParametricWindow(const QRect& frame, QWidget* parent = nullptr);

    // The ticked options with their values; nullopt after message 259 when a
    // ticked option's value is not a number.
    std::optional<TransformFrame::Parameters> parameters() const;
    // True when at least one option is ticked.
    bool anyTicked() const;

    enum Option { Position, Move, Size, Scale, Rotation, kOptions };
    QCheckBox* tick(Option o) const { return ticks_[o]; }
    QLineEdit* field(Option o, int k) const { return fields_[o][k]; }
    QCheckBox* keepProportions(Option o) const { return o == Size ? keepSize_ : keepScale_; }

private:
    void accept() override;

    QCheckBox* ticks_[kOptions] = {};
    QLineEdit* fields_[kOptions][2] = {};
    QCheckBox* keepSize_ = nullptr;
    QCheckBox* keepScale_ = nullptr;
};

} // namespace qiro::curves
