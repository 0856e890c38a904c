/*
 * Holds one program-wide macro state, created on first use inside instance(), and connects it to
 * two places. Image insertion calls recordShape() whenever a shield shape is inserted. The drawing
 * windows read the macro flag and the batch flag through the queries given to BatchFlags.
 */
#include "MacroState.h"

#include "document/BatchFlags.h"
#include "layers/ImageInsertion.h"

#include "Bitmap.h"

#include <cstring>

namespace qiro {

MacroState& MacroState::instance()
{
    static MacroState state;
    return state;
}

void MacroState::open(MacroMode m)
{
    mode = m;
    macroFlag = true;
    shapeFlag = m == MacroMode::Shape;
    if (shapeFlag) {
        // Each opening in shape mode discards the shape and name recorded before. Other modes
        // leave them untouched.
        shape_ = newBitmap(DrawingMacros::kWidth, DrawingMacros::kHeight);
        name_.clear();
        recorded_ = false;
    }
}

void MacroState::close()
{
    // The recorded shape, its name and recorded_ are kept here. Only the next opening in shape
    // mode resets them.
    macroFlag = shapeFlag = running = batchRunning = false;
}

void MacroState::recordShape(const QImage& bitmap, const QString& name)
{
    // Insertions made during a filter or shape run leave the recorded shape unchanged. So do
    // insertions while the window is not in shape mode.
    if (!shapeFlag || batchRunning || bitmap.isNull()) return;
    QImage drawn = DrawingMacros::shapeCanvas(bitmap);
    // Drawn over the shape as it is: parts outside the new bitmap stay.
    const int w = qMin(drawn.width(), bitmap.width()), h = qMin(drawn.height(), bitmap.height());
    // Copies 3 bytes per pixel, so both images must be 24-bit. Only the top-left w x h block is
    // overwritten: a 400 x 500 bitmap on the 840 x 1080 shape replaces just that corner.
    for (int y = 0; y < h; ++y)
        std::memcpy(shape_.scanLine(y), drawn.constScanLine(y), size_t(3 * w));
    name_ = name;
    recorded_ = true;
}

void MacroState::installHooks()
{
    ImageInsertion::setShieldObserver(
        [](const QImage& bitmap, const QString& name) { instance().recordShape(bitmap, name); });
    BatchFlags::setQueries([] { return instance().macroFlag; },
                           [] { return instance().batchRunning; });
}

} // namespace qiro
