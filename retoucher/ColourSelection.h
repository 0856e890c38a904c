#pragma once
// The state of the colour dialog "Selection couleur" (TXSelc): the colour it
// was opened with, the three components of the result, the 256 x 256 square
// of green (growing to the right) by blue (growing downwards) at the current
// red, and the place of its marker.

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

namespace keldoran {

class ColourSelection {
public:
    static constexpr int kSquare = 256;

    // Open with: the components, the red bar and the "before" colour.
    void openWith(QRgb colour);
    QRgb initial() const { return initial_; }
    QRgb result() const { return qRgb(rgb_[0], rgb_[1], rgb_[2]); }
    int component(int channel) const { return rgb_[channel]; }
    QString fieldText(int channel) const { return QString::number(rgb_[channel]); }

    // The square at the current red: pixel (x, y) is (R, x, y).
    QImage square() const;
    // The marker's top-left corner: (G - 4, B - 3).
    QPoint marker() const { return {rgb_[1] - 4, rgb_[2] - 3}; }

    // A press or a drag in the square: green and blue follow the pointer
    // while it lies within 0..255 in both directions. Gives whether it did.
    bool pointAt(QPoint at);
    // The red bar moved.
    void setRed(int value);
    // A field confirmed with Enter, normalised as the picker's fields.
    void enterField(int channel, const QString& text);

private:
    QRgb initial_ = qRgb(0, 0, 0);
    int rgb_[3] = {0, 0, 0};
};

} // namespace keldoran
