#pragma once
// Writing the files of an image (colour bitmap, colour copy, source drawing)
// inside a change of the drawing, all or nothing: when one write fails, the
// files already written get their old bytes back, so the drawing, its files
// and its history stay as they were.

#include <QByteArray>
#include <QString>
#include <vector>

namespace qiro {

class DrawingChange;

struct FileWrite {
    QString path;
    QByteArray bytes;
};

// Writes every file through the safe save (the working folder's copies,
// renamed into place, not synced); false and error set when one fails.
bool writeImageFiles(DrawingChange& change, const std::vector<FileWrite>& files, QString* error);

} // namespace qiro
