#pragma once
// What the colour window (TBCols) does with the drawing colours, without
// the window: its picker, the picks from the colour bar and the palette, the
// colour-pick tool, the colour dialog's result and the two buttons. Every
// pick is committed: the foreground takes the first slot and the background
// the second. Changes made with the knobs and fields are committed too, so
// the colour a user sees in the first swatch is always the one he draws with.

#include "ColourPicker.h"
#include "DrawingColours.h"

#include <QPoint>

namespace keldoran {

class ColourWindowModel {
public:
    enum Which { Foreground, Background };

    explicit ColourWindowModel(DrawingColours& colours);

    ColourPicker& picker() { return picker_; }
    const ColourPicker& picker() const { return picker_; }
    DrawingColours& colours() { return colours_; }

    // The slots take the drawing colours (at start-up, and whenever they were
    // changed elsewhere).
    void loadDrawingColours();
    // foreground := first slot, background := second slot.
    void commit();

    // The window became active: the next press on the colour bar only arms it.
    void activated() { armed_ = false; }
    // A press on the picker's background arms the bar too.
    void arm() { armed_ = true; }
    bool armed() const { return armed_; }
    bool picking() const { return picking_; }
    // The colour bar (188 x 18): a press picks when armed (and arms
    // otherwise), a move picks while the button is held and the pointer is on
    // the bar, a release ends the picking. Each gives whether it picked.
    bool pressBar(QPoint at);
    bool moveBar(QPoint at);
    void releaseBar() { picking_ = false; }
    // A press on the palette picture: nothing on a grid line.
    bool pressPalette(QPoint at);
    // The colour-pick tool: the foreground takes the colour, or the
    // background while Alt is held.
    void pickFromPicture(QRgb colour, bool alt);
    // The colour dialog closed with "Valider" on the result for that colour.
    void chosen(Which which, QRgb result);
    // The knobs, bars and fields changed the active slot.
    void pickerEdited() { commit(); }
    // Alt held down or released while the window has the focus.
    void altHeld(bool held) { picker_.selectSlot(held ? 1 : 0); }
    void blackAndWhite();
    void swap();

private:
    bool take(QRgb colour);

    DrawingColours& colours_;
    ColourPicker picker_;
    bool armed_ = false;
    bool picking_ = false;
};

} // namespace keldoran
