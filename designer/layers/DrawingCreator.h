#pragma once
// Creating a new drawing ("Nouvel écu", "Nouvelles Armes") without any
// window: the default name, the drawing with its first image.

#include "compositing/DisplayOptions.h"
#include "document/DocumentStatus.h"
#include "document/Drawing.h"

#include <memory>

namespace qiro {

class DrawingCreator {
public:
    static constexpr int kShieldWidth = 840;
    static constexpr int kShieldHeight = 1080;

    // The default name: the word of message 142, a space and the smallest
    // n >= 1 such that no ".ptg" file of the drawings folder (created when
    // missing) and no open drawing has that base name.
    static QString defaultName(const QString& drawingsFolder);

    // A new drawing of the kind and size named `name` (its file path), its
    // working folder tempFolder + name + "/", holding image 0: a white
    // W x H bitmap, origin "in", named by message 157 (écu) or 152 (armes),
    // fully transparent, selected. The drawing is marked modified. A new écu
    // takes the general filter of the options when "Appliquer le filtre" is
    // ticked, else number 0 and application 0. Null with a status when the
    // size is refused, memory is short or the first image cannot be made.
    static std::unique_ptr<Drawing> create(Drawing::Kind kind, int width, int height,
                                           const QString& name, const QString& tempFolder,
                                           const DisplayOptions& options,
                                           DocumentStatus* status = nullptr);
};

} // namespace qiro
