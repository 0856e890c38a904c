#pragma once
// The state and rules of the retoucher's RGB picker (TMFRvb): three
// components, two colour slots of which one is active, and for each channel
// a knob sliding along a 100-pixel channel bar. Every change of the
// components is stored in the active slot. The window (ui/PickerFrame)
// only shows this state and turns mouse and key events into its calls.

#include <QRgb>
#include <QString>

namespace keldoran {

class ColourPicker {
public:
    // A knob's left edge runs from 50 (value 0) to 150 (value 255); a press
    // on a channel bar moves it by 15 pixels.
    static constexpr int kKnobMin = 50;
    static constexpr int kKnobMax = 150;
    static constexpr int kBarStep = 15;

    // round(value / 255 x 100) + 50, exactly.
    static int knobLeftOf(int value);
    // round((left - 50) / 100 x 255), exactly.
    static int valueAtKnob(int left);

    int component(int channel) const { return rgb_[channel]; }
    QRgb colour() const { return qRgb(rgb_[0], rgb_[1], rgb_[2]); }
    QRgb slot(int index) const { return slots_[index]; }
    int activeSlot() const { return active_; }
    int knobLeft(int channel) const { return knobLeftOf(rgb_[channel]); }
    QString fieldText(int channel) const { return QString::number(rgb_[channel]); }

    // Makes slot 0 or 1 active and loads its colour into the components
    // (storing it back changes nothing).
    void selectSlot(int index);
    // Set colour and Set components: the components (clamped to 0..255)
    // into the fields, knobs and channel bars, and into the active slot.
    void setColour(QRgb colour);
    void setComponents(int r, int g, int b);
    // Makes the second slot active and loads it, then the first.
    void refreshBothSlots();
    // The two slots take the colours (second first, then first), and the
    // first slot is left active.
    void loadSlots(QRgb first, QRgb second);

    // A knob dragged by dx pixels: applied only when its new left edge stays
    // within 50..150. Gives whether it moved.
    bool moveKnob(int channel, int dx);
    // A press at x (0..99) on a channel bar: the knob moves 15 pixels towards
    // the press when it stays within 50..150. Gives whether it moved.
    bool pressChannelBar(int channel, int x);
    // A field's text confirmed with Enter: normalised (empty gives 255, a
    // number is clamped, anything else gives 0) and taken as the component.
    void enterField(int channel, const QString& text);

private:
    void setChannel(int channel, int value);

    int rgb_[3] = {0, 0, 0};
    QRgb slots_[2] = {qRgb(0, 0, 0), qRgb(0, 0, 0)};
    int active_ = 0;
};

} // namespace keldoran
