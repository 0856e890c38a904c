#pragma once
// Writing the files of an image (colour bitmap, colour copy, source drawing)
// inside a change of the drawing, all or nothing: when one write fails, the
// files already written get their old bytes back, so the drawing, its files
// and its history stay as they were.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace qiro {

class Drawing;
class DrawingChange;
struct ImageLayer;

// Why a window that works on the selected image of a drawing (colouring,
// partitions) does not open on it: nothing (message 0) when it may.
struct ImageRefusal {
    int message = 0;
    bool information = false; // an information box rather than an error
    QString text;
    bool refused() const { return message != 0; }
};
// The selected image must be visible (else message 166), must not be the
// shield image of a shield drawing (shieldMessage, as information) and must
// have its source drawing and colour copy files (messages 292, name, 293).
ImageRefusal checkSelectedImage(const Drawing& d, int shieldMessage);

// The image's source drawing (its "sv" file) as a 24-bit picture; null when
// it cannot be read or is not the size of the image's colour bitmap.
QImage sourceDrawingOf(const ImageLayer& im);

struct FileWrite {
    QString path;
    QByteArray bytes;
};

// Writes every file through the safe save (the working folder's copies,
// renamed into place, not synced); false and error set when one fails.
bool writeImageFiles(DrawingChange& change, const std::vector<FileWrite>& files, QString* error);

} // namespace qiro
