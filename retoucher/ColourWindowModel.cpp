/*
 * Links the picker to the shared drawing colours. Each pick goes through take, which loads the
 * colour into the picker's active slot and commits both slots to the drawing colours. Changes made
 * to the drawing colours elsewhere come back through loadDrawingColours, which leaves slot 0
 * active. After each activation the colour bar needs one press to arm it before presses and drags
 * pick.
 */
#include "ColourWindowModel.h"

#include "ColourBar.h"
#include "ColourPalette.h"

namespace keldoran {

namespace {

bool onBar(QPoint at)
{
    return at.x() >= 0 && at.y() >= 0 && at.x() < qiro::ColourBar::kWideBarWidth &&
           at.y() < qiro::ColourBar::kWideBarHeight;
}

} // namespace

ColourWindowModel::ColourWindowModel(DrawingColours& colours) : colours_(colours)
{
    loadDrawingColours();
}

void ColourWindowModel::loadDrawingColours()
{
    picker_.loadSlots(colours_.foreground(), colours_.background());
}

void ColourWindowModel::commit()
{
    colours_.set(picker_.slot(0), picker_.slot(1));
}

bool ColourWindowModel::take(QRgb colour)
{
    picker_.setColour(colour);
    commit();
    return true;
}

bool ColourWindowModel::pressBar(QPoint at)
{
    // The first press after activation only arms the bar, wherever it lands, and picks nothing.
    if (!armed_) {
        armed_ = true;
        return false;
    }
    if (!onBar(at)) return false;
    // Only a press that lands on the bar starts the drag that moveBar follows.
    picking_ = true;
    return take(qiro::ColourBar::wideBarColour(at.x(), at.y()).rgb());
}

bool ColourWindowModel::moveBar(QPoint at)
{
    if (!picking_ || !onBar(at)) return false;
    return take(qiro::ColourBar::wideBarColour(at.x(), at.y()).rgb());
}

bool ColourWindowModel::pressPalette(QPoint at)
{
    const auto colour = ColourPalette::colourAt(at);
    // With no colour (a grid line or outside the palette) the && stops early, so nothing is
    // committed.
    return colour && take(*colour);
}

void ColourWindowModel::pickFromPicture(QRgb colour, bool alt)
{
    // The chosen slot stays active after the pick.
    picker_.selectSlot(alt ? 1 : 0);
    take(colour);
}

void ColourWindowModel::chosen(Which which, QRgb result)
{
    picker_.selectSlot(which == Foreground ? 0 : 1);
    take(result);
}

void ColourWindowModel::blackAndWhite()
{
    colours_.blackAndWhite();
    // loadSlots leaves slot 0 active, even when Alt had selected slot 1.
    loadDrawingColours();
}

void ColourWindowModel::swap()
{
    colours_.swap();
    loadDrawingColours();
}

} // namespace keldoran
