/*
 * Stores both colours opaque and emits changed() only when one of them actually differs.
 */
#include "DrawingColours.h"

namespace keldoran {

void DrawingColours::set(QRgb foreground, QRgb background)
{
    foreground |= 0xFF000000;
    background |= 0xFF000000;
    if (foreground == foreground_ && background == background_) return;
    foreground_ = foreground;
    background_ = background;
    Q_EMIT changed();
}

} // namespace keldoran
