#pragma once
// Adding an image to a drawing from a bitmap.
//
// Two variants exist. The first (imported pictures, the platform clipboard)
// writes the image's files in the temporary folder itself and keeps the
// bitmap's colours. The second (library elements, plain fields, new images)
// writes them in the drawing's working folder and first normalises the
// colours so that the red transparency key of library pictures is exact.

#include "Drawing.h"

#include <QImage>
#include <QString>

#include <functional>

namespace qiro {

class ImageInsertion {
public:
    enum class Variant { TemporaryFolder, WorkingFolder };
    // The insertion mode of the library lists: in shield mode the bitmap
    // replaces image 0 instead of being added.
    enum class Mode { Normal, Shield };

    // Adds the bitmap (or replaces image 0 in shield mode when the stack is
    // not empty) and returns the index of the image, or -1 when nothing was
    // done: a bitmap of width 0 or beyond the size caps, a name that cannot
    // be a file name (see ImageNames), or a file that could not be written.
    // Everything is prepared before the stack changes, so a failure leaves
    // the drawing as it was. An empty name asks for an automatic name
    // ("imag" + naming counter). The new image is centred, visible, selected,
    // with an association list holding only itself; the drawing is marked
    // modified.
    static int add(Drawing& drawing, const QImage& bitmap, const QString& name,
                   const QString& origin, Variant variant, Mode mode = Mode::Normal);

    // Told of every bitmap that replaced image 0 in shield mode, with the
    // image's name (the shape macro records the new shield shape so).
    using ShieldObserver = std::function<void(const QImage& bitmap, const QString& name)>;
    static void setShieldObserver(ShieldObserver observer);

    // The colour normalisation of the second variant: greys stay; otherwise
    // green < 3 gives a pure red shade (green = blue = 0), green 3..10 stays,
    // anything else becomes the grey of its red level.
    static void normaliseColours(QImage& bitmap);
    // The opacity map of a new image: origin "in" is transparent (0) where
    // blue = green = 0 and red > 5 (the red key), opaque elsewhere; any other
    // origin is opaque everywhere.
    static OpacityMap opacityFor(const QImage& bitmap, const QString& origin);
    // Position that centres a side of `size` on a canvas side: trunc((canvas - size) / 2).
    static int centre(int canvas, int size) { return (canvas - size) / 2; }
};

} // namespace qiro
