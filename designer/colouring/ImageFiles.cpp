#include "ImageFiles.h"

#include "document/Drawing.h"
#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace qiro {

ImageRefusal checkSelectedImage(const Drawing& d, int shieldMessage)
{
    constexpr int kHidden = 166;
    constexpr int kMissingBefore = 292;
    constexpr int kMissingAfter = 293;
    const ImageLayer* im = d.selectedImage();
    if (!im) return {};
    if (!im->visible) return {kHidden, false, msg(kHidden)};
    if (d.isShield() && d.selected() == 0) return {shieldMessage, true, msg(shieldMessage)};
    DrawingHistory::flushAllFiles();
    if (!QFileInfo(im->svFile).isFile() || !QFileInfo(im->atFile).isFile())
        return {kMissingBefore, false, msg(kMissingBefore) + im->name + msg(kMissingAfter)};
    return {};
}

QImage sourceDrawingOf(const ImageLayer& im)
{
    QImage sv = to24(Pictures::load(im.svFile));
    if (sv.isNull() || sv.size() != im.colour.size()) return {};
    return sv;
}

bool writeImageFiles(DrawingChange& change, const std::vector<FileWrite>& files, QString* error)
{
    struct Old {
        bool existed = false;
        QByteArray bytes;
    };
    std::vector<Old> old(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        change.aboutToWrite(files[i].path);
        // The change keeps the old bytes for its undo step; they serve to put
        // a file back after a failure too.
        if (const QByteArray* kept = change.bytesBefore(files[i].path)) {
            old[i] = {true, *kept};
        } else {
            QFile f(files[i].path);
            old[i].existed = f.open(QIODevice::ReadOnly);
            if (old[i].existed) old[i].bytes = f.readAll();
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        QString why;
        // The files of the working folder are the run's copies of the
        // drawing's members (the user's work is the drawing file): written
        // whole and renamed, not synced.
        if (SafeFile::write(files[i].path, files[i].bytes, &why, SafeFile::Sync::No)) {
            change.wrote(files[i].path, files[i].bytes);
            continue;
        }
        for (size_t j = 0; j < i; ++j) {
            change.aboutToWrite(files[j].path); // read back at the end: as before
            if (old[j].existed)
                SafeFile::write(files[j].path, old[j].bytes, nullptr, SafeFile::Sync::No);
            else
                QFile::remove(files[j].path);
        }
        if (error) *error = why;
        return false;
    }
    return true;
}

} // namespace qiro
