#pragma once
// Writing a drawing to its ".ptg" file (the layout is in PtgFormat.h).
//
// Every member is written into the drawing's working folder and added to a
// new archive built beside the document file; the archive replaces the old
// file only once it is complete, so a failure (disk full, folder not
// writable…) leaves the old file as it was and the drawing still modified.

#include "ZipArchive.h"
#include "compositing/Compositor.h"
#include "compositing/DisplayOptions.h"
#include "document/DocumentStatus.h"
#include "document/Drawing.h"

namespace qiro {

class PtgWriter {
public:
    // The file write() writes: the document file (the file path when there
    // is none) with ".ptg" in place of any other extension.
    static QString target(const Drawing& drawing);

    // Writes the drawing. The general filter line and the full preview
    // follow the options ("Appliquer le filtre", "filtres 3D"). When
    // relocating, the recorded paths of the colour bitmaps, source drawings
    // and colour copies move to the working folder. Refused, with nothing
    // written: image names that are not all distinct (message 196) or not
    // usable as file names, a working folder that another open drawing uses
    // (message 605). Any other failure gives message 237 with the path. On
    // success the document file is the target, the working folder is the
    // temporary folder + base name + "/", and the modified flag is cleared.
    static DocumentStatus write(Drawing& drawing, const DisplayOptions& options, bool relocate,
                                const ZipProgress& progress = {}, Compositor* compositor = nullptr);

    // Rewrites only ".fil", ".fge", "ap.bmp" and "ap.jpg" of the existing
    // document file, the previews from the display composite as it is (the
    // batch preview); nothing is recomposed.
    static DocumentStatus refreshSideMembers(Drawing& drawing, const DisplayOptions& options);
};

} // namespace qiro
