#pragma once
// "OK" of the main toolbar's palette chooser: the images associated with the
// selected image are recoloured with one tincture picture, as the colouring
// tool does for library images without "grisé", in one step of the
// drawing's history.

#include "colouring/MarkerColours.h"

#include <QImage>
#include <QString>

namespace qiro {

class Drawing;

class GroupRecolouring {
public:
    // picture: the tincture (repeated over each image). lastPicked: the
    // colour last clicked in the colouring window, which chooses the pixels
    // of images that are not library images. Returns the number of images
    // recoloured; -1 on a failure (error set, nothing changed).
    static int recolour(Drawing& d, const QImage& picture, markers::Rgb lastPicked,
                        QString* error = nullptr);
};

} // namespace qiro
