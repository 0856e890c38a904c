#pragma once
// Inserting a picture file into a drawing as a new image: the import
// commands, the drawing browser's image mode, the curves editor's export and
// opening a picture as a drawing all come here.

#include <QImage>
#include <QString>

namespace qiro {

class DrawingWindow;

class ImageFileInsertion {
public:
    // The file is inserted by LayerOperations::insertImageFromFile (an
    // opaque image named after the file, its files in the temporary
    // folder); then the images list is rebuilt, the drawing redrawn, the
    // move cursor shown on the canvas and the panels covering the drawings
    // hidden. Returns the new image's index, or -1 after showing the
    // failure (148 missing file, 151 unreadable picture; a caller that
    // documents its own failure message gives it as failureMessage, shown
    // instead of any message but the missing file's).
    // picture: the file's picture when already read, as by insertImageFromFile.
    static int insert(DrawingWindow& window, const QString& path, int failureMessage = 0,
                      const QImage& picture = QImage());
};

} // namespace qiro
