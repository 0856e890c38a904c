/*
 * Keeps the three components and the two slots in step. Every edit, whether from a slot, a colour,
 * a knob, a bar press or a field, ends in setComponents, which clamps the values and writes the
 * colour into the active slot. Knob places are never stored: they are derived from the components,
 * and knob moves go back to components through valueAtKnob.
 */
#include "ColourPicker.h"

#include "Arith.h"
#include "ColourBar.h"

#include <algorithm>

namespace keldoran {

int ColourPicker::knobLeftOf(int value)
{
    // Value 255 gives 100 + 50 = 150; value 128 gives 12800 / 255 ≈ 50.2, rounded to 50, so a left
    // edge of 100.
    return int(qiro::roundDiv(qint64(std::clamp(value, 0, 255)) * 100, 255)) + kKnobMin;
}

int ColourPicker::valueAtKnob(int left)
{
    const int offset = std::clamp(left, kKnobMin, kKnobMax) - kKnobMin;
    // A left edge of 110 gives 60 × 255 / 100 = 153; an edge outside 50..150 counts as the nearest
    // end.
    return int(qiro::roundDiv(qint64(offset) * 255, 100));
}

void ColourPicker::selectSlot(int index)
{
    active_ = std::clamp(index, 0, 1);
    setColour(slots_[active_]);
}

void ColourPicker::setColour(QRgb colour)
{
    setComponents(qRed(colour), qGreen(colour), qBlue(colour));
}

void ColourPicker::setComponents(int r, int g, int b)
{
    rgb_[0] = std::clamp(r, 0, 255);
    rgb_[1] = std::clamp(g, 0, 255);
    rgb_[2] = std::clamp(b, 0, 255);
    slots_[active_] = colour();
}

void ColourPicker::refreshBothSlots()
{
    selectSlot(1);
    selectSlot(0);
}

void ColourPicker::loadSlots(QRgb first, QRgb second)
{
    // Setting the index directly rather than through selectSlot keeps the slot's old colour from
    // being loaded first. Loading the second slot before the first leaves slot 0 active, with its
    // colour in the components.
    active_ = 1;
    setColour(second);
    active_ = 0;
    setColour(first);
}

void ColourPicker::setChannel(int channel, int value)
{
    // channel must be 0..2 and is not checked here; the value is clamped later by setComponents.
    int v[3] = {rgb_[0], rgb_[1], rgb_[2]};
    v[channel] = value;
    setComponents(v[0], v[1], v[2]);
}

bool ColourPicker::moveKnob(int channel, int dx)
{
    // Widened so that a huge dx cannot overflow. A move past either end is refused whole, not
    // stopped at the end.
    const qint64 left = qint64(knobLeft(channel)) + dx;
    if (left < kKnobMin || left > kKnobMax) return false;
    setChannel(channel, valueAtKnob(int(left)));
    return true;
}

bool ColourPicker::pressChannelBar(int channel, int x)
{
    const int left = knobLeft(channel);
    // Adding 50 puts the press in knob coordinates. A press exactly at the knob's left edge moves
    // the knob left.
    const int moved = left < x + kKnobMin ? left + kBarStep : left - kBarStep;
    if (moved < kKnobMin || moved > kKnobMax) return false;
    setChannel(channel, valueAtKnob(moved));
    return true;
}

void ColourPicker::enterField(int channel, const QString& text)
{
    setChannel(channel, qiro::ColourBar::normalised(text).toInt());
}

} // namespace keldoran
