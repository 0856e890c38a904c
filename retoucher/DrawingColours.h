#pragma once
// The retoucher's two drawing colours, program-wide: the foreground colour
// that the drawing tools and the fill paint with, and the background colour
// that "Effacer" leaves behind. Every tool and filter reads them at the
// moment of use; the colour window and the colour-pick tool change them.

#include <QObject>
#include <QRgb>

namespace keldoran {

class DrawingColours : public QObject {
    Q_OBJECT
public:
    static constexpr QRgb kInitialForeground = 0xFF000000; // black
    static constexpr QRgb kInitialBackground = 0xFFFFFFFF; // white

    using QObject::QObject;

    QRgb foreground() const { return foreground_; }
    QRgb background() const { return background_; }

    // Both colours at once (alpha is ignored and stored opaque); changed()
    // follows when either differs.
    void set(QRgb foreground, QRgb background);
    void setForeground(QRgb colour) { set(colour, background_); }
    void setBackground(QRgb colour) { set(foreground_, colour); }
    // The swap button and the black-and-white button.
    void swap() { set(background_, foreground_); }
    void blackAndWhite() { set(kInitialForeground, kInitialBackground); }

Q_SIGNALS:
    void changed();

private:
    QRgb foreground_ = kInitialForeground;
    QRgb background_ = kInitialBackground;
};

} // namespace keldoran
