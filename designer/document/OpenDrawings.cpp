/*
 * Keeps a registry of open drawings in two parallel vectors: one holds the drawing addresses, the
 * other the serial number each drawing got when it was added. add and remove keep the two vectors
 * index-aligned. The lookups scan the drawings in order of addition and skip the excluded one.
 * They compare file names without folder, or working folders and image paths after
 * QDir::cleanPath. global returns one function-local static instance shared by the whole program.
 */
#include "OpenDrawings.h"

#include "Drawing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace qiro {

namespace {

QString normalFolder(const QString& folder)
{
    QString f = QDir::cleanPath(folder);
    return f;
}

} // namespace

void OpenDrawings::add(const Drawing* drawing)
{
    // A null pointer or an address already listed is ignored, so a repeated add keeps its first
    // number. Numbering starts at 1, which leaves 0 for "not open".
    if (drawing && std::find(drawings_.begin(), drawings_.end(), drawing) == drawings_.end()) {
        drawings_.push_back(drawing);
        registrations_.push_back(++lastRegistration_);
    }
}

void OpenDrawings::remove(const Drawing* drawing)
{
    const auto it = std::find(drawings_.begin(), drawings_.end(), drawing);
    if (it == drawings_.end()) return;
    // The index is taken from the iterator before drawings_ is erased, which would invalidate it,
    // so the number at the same position goes too and both vectors stay aligned.
    registrations_.erase(registrations_.begin() + (it - drawings_.begin()));
    drawings_.erase(it);
}

quint64 OpenDrawings::registration(const Drawing* drawing) const
{
    const auto it = std::find(drawings_.begin(), drawings_.end(), drawing);
    return it == drawings_.end() ? 0 : registrations_[size_t(it - drawings_.begin())];
}

const Drawing* OpenDrawings::withFileName(const QString& fileName, const Drawing* except) const
{
    const QString wanted = QFileInfo(fileName).fileName();
    for (const Drawing* d : drawings_) {
        // A drawing without a document file is never matched, not even against an empty name.
        if (d == except || d->documentFile.isEmpty()) continue;
        if (QFileInfo(d->documentFile).fileName() == wanted) return d;
    }
    return nullptr;
}

const Drawing* OpenDrawings::usingWorkingFolder(const QString& folder, const Drawing* except) const
{
    const QString wanted = normalFolder(folder);
    for (const Drawing* d : drawings_) {
        if (d == except || d->workingFolder.isEmpty()) continue;
        if (normalFolder(d->workingFolder) == wanted) return d;
    }
    return nullptr;
}

bool OpenDrawings::holdsImageFile(const QString& path, const Drawing* except) const
{
    const QString wanted = QDir::cleanPath(path);
    for (const Drawing* d : drawings_) {
        if (d == except) continue;
        for (const ImageLayer& im : d->images())
            if (QDir::cleanPath(im.colourFile) == wanted || QDir::cleanPath(im.svFile) == wanted ||
                QDir::cleanPath(im.atFile) == wanted)
                return true;
    }
    return false;
}

OpenDrawings& OpenDrawings::global()
{
    static OpenDrawings list;
    return list;
}

} // namespace qiro
