#pragma once
// The retoucher's filters on a 24-bit picture: negative, grey, brightness
// and contrast. Each works on every pixel, or only on the selected pixels
// when a selection mask with a selection is given (a mask without any
// selected pixel, or of another size, leaves the whole picture to the filter).
//
// Brightness and contrast always start again from a source copy (the
// dialog's preview redoes the pass from it at every change of the value),
// so they take the source and write the result into the target; the
// unselected pixels of the target keep the source's colours.

#include "SelectionMask.h"

#include <QImage>

namespace keldoran {

class PictureFilters {
public:
    // Every channel c becomes 255 - c. Twice gives the picture back.
    static void negative(QImage& picture, const SelectionMask* mask = nullptr);
    // Y = (130 R + 220 G + 70 B) div 420, v = round(sqrt(Y / 255) x 255),
    // the pixel becomes (v, v, v).
    static void grey(QImage& picture, const SelectionMask* mask = nullptr);
    // Each channel c becomes c + value, clamped to 0 ... 255.
    static void brightness(const QImage& source, QImage& target, int value,
                           const SelectionMask* mask = nullptr);
    // m = round((R + G + B) / 3); each channel moves by value when m >= 160,
    // by -value below, clamped to 0 ... 255.
    static void contrast(const QImage& source, QImage& target, int value,
                         const SelectionMask* mask = nullptr);

    // The grey level v of one pixel (the rule of grey()).
    static int greyLevel(int r, int g, int b);

    // Makes target a 24-bit picture of the source's size, keeping its bytes
    // when it already is one (so that a pass repeated into the same target
    // allocates nothing). False when source is not a 24-bit picture or the
    // target cannot be made.
    static bool prepareTarget(const QImage& source, QImage& target);
};

} // namespace keldoran
