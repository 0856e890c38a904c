#pragma once
// Picking an element: the entry of the element archive becomes an image of
// the drawing through the library-element insertion (colours normalised, red
// key transparent, origin "in"), named after the entry's hint made unique.
// In shield mode (the shield shapes list) it replaces image 0.

#include "document/Drawing.h"
#include "layers/ImageInsertion.h"

#include <QString>

namespace qiro {

class ElementInsertion {
public:
    struct Result {
        int index = -1;  // the image's index, -1 on failure
        int message = 0; // the failure's message (151), 0 on success
        QString name;
    };

    static Result insert(Drawing& drawing, const QString& archive, const QString& entry,
                         ImageInsertion::Mode mode = ImageInsertion::Mode::Normal);
};

} // namespace qiro
