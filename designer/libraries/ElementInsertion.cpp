/*
 * Inserts one archive entry into a drawing through LayerOperations::insertLibraryElement and
 * reports the new image's index and name, or a message number on failure.
 */
#include "ElementInsertion.h"

#include "ElementArchive.h"

#include "layers/LayerOperations.h"

namespace qiro {

namespace {
constexpr int kInsertionFailed = 151;
}

ElementInsertion::Result ElementInsertion::insert(Drawing& drawing, const QString& archive,
                                                  const QString& entry, ImageInsertion::Mode mode)
{
    Result result;
    const QString hint = ElementArchive::hintOf(entry);
    const QImage bitmap = ElementArchive::picture(archive, entry);
    // An entry without a hint or whose picture cannot be read fails before the drawing is touched.
    if (hint.isEmpty() || bitmap.isNull()) {
        result.message = kInsertionFailed;
        return result;
    }
    const LayerStatus status = LayerOperations::insertLibraryElement(drawing, bitmap, hint, mode);
    if (!status.done() || status.index < 0) {
        // The layer operation's own message is kept when it has one; 151 covers the rest.
        result.message = status.message ? status.message : kInsertionFailed;
        return result;
    }
    result.index = status.index;
    // The name is read back from the drawing, since it can differ from the hint.
    result.name = drawing.image(result.index).name;
    return result;
}

} // namespace qiro
