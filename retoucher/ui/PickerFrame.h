#pragma once
// TMFRvb: the retoucher's RGB picker panel (194 x 87), laid out
// horizontally: the two colour slots as overlapping swatches, three channel
// bars with their sliding knobs and number fields ("R", "V", "B"), and the
// colour bar to pick from along the bottom. It shows a ColourPicker and turns
// the user's presses, drags and keys into its calls; what a pick from the
// colour bar does is left to the host (the colour window), through signals.

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace keldoran {

class ColourPicker;

class PickerFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 194;
    static constexpr int kHeight = 87;

    PickerFrame(ColourPicker& picker, QWidget* parent = nullptr);

    // Shows the picker's state: fields, knobs, channel bars and swatches.
    void refresh();
    // The cursor of the colour bar (the pick cursor).
    void setBarCursor(const QCursor& cursor);

    QLabel* swatch(int slot) const { return swatches_[slot]; }
    QLabel* channelBar(int channel) const { return channelBars_[channel]; }
    QFrame* knob(int channel) const { return knobs_[channel]; }
    QLineEdit* field(int channel) const { return fields_[channel]; }
    QLabel* colourBar() const { return colourBar_; }

Q_SIGNALS:
    // A knob, a channel bar or a field changed the active slot.
    void edited();
    void swatchClicked(int slot);
    void swatchDoubleClicked(int slot);
    // Presses, drags and releases on the colour bar, in bar coordinates.
    void barPressed(QPoint at);
    void barMoved(QPoint at);
    void barReleased();
    // A press on the panel's own background.
    void backgroundPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool knobEvent(int channel, QEvent* event);

    ColourPicker& picker_;
    QLabel* swatches_[2] = {};
    QLabel* channelBars_[3] = {};
    QFrame* knobs_[3] = {};
    QLineEdit* fields_[3] = {};
    QLabel* colourBar_ = nullptr;
    int dragChannel_ = -1; // the knob being dragged
    int dragFrom_ = 0;     // the pointer's x in the knob at the press
};

} // namespace keldoran
