/*
 * Runs a folder cut as a cursor over a name-sorted file list. choose() resets all state, load()
 * moves forward past unreadable files, and previous() steps back after deleting what was written
 * for the target picture. cut() writes the pieces of the shown file and records their paths under
 * its index so they can be deleted later.
 */
#include "FolderCut.h"

#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace keldoran {

FolderCut::FolderCut(Loader loader) : loader_(std::move(loader))
{
    if (!loader_) loader_ = [](const QString& path) { return qiro::Pictures::load(path); };
}

bool FolderCut::choose(const QString& folder, const QStringList& masks, const QString& outputFolder,
                       QString* error)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) {
        if (error) *error = QStringLiteral("cannot read the folder %1").arg(folder);
        return false;
    }
    QDir listing(folder);
    listing.setNameFilters(masks);
    listing.setFilter(QDir::Files | QDir::Readable);
    listing.setSorting(QDir::Name | QDir::IgnoreCase);
    folder_ = QDir::cleanPath(folder);
    files_ = listing.entryList();
    output_ = outputFolder.isEmpty() ? folder_ + QStringLiteral("/decoupe")
                                     : QDir::cleanPath(outputFolder);
    skipped_.clear();
    written_.clear();
    picture_ = QImage();
    current_ = -1;
    loaded_ = 0;
    started_ = true;
    // With no matching file the run is finished at once, so running() is false and loadNext() does
    // nothing.
    finished_ = files_.isEmpty();
    if (!files_.isEmpty() && !QDir().mkpath(output_)) {
        finished_ = true;
        if (error) *error = QStringLiteral("cannot create %1").arg(output_);
        return false;
    }
    return true;
}

bool FolderCut::load(int index)
{
    for (int k = index; k < files_.size(); ++k) {
        current_ = k;
        loaded_ = k + 1;
        QImage picture = loader_(folder_ + QLatin1Char('/') + files_[k]);
        if (!picture.isNull()) {
            picture_ = std::move(picture);
            return true;
        }
        // The contains check keeps a file reported once when a later load passes over it again.
        if (!skipped_.contains(files_[k])) skipped_ << files_[k];
    }
    // Past the last file nothing is shown and the run ends.
    current_ = int(files_.size());
    loaded_ = current_;
    picture_ = QImage();
    finished_ = true;
    return false;
}

bool FolderCut::loadNext()
{
    if (!running()) return false;
    return load(loaded_);
}

bool FolderCut::previous()
{
    if (!running()) return false;
    // loaded_ is one past the shown index, so loaded_ - 2 is the picture before it: showing index
    // 3 gives 2, and showing index 0 gives max(0, -1) = 0, the first again.
    const int k = std::max(0, loaded_ - 2);
    // Copied by value because the entry is erased right after.
    const QStringList done = written_[k];
    for (const QString& path : done)
        QFile::remove(path);
    written_.erase(k);
    return load(k);
}

CutOutcome FolderCut::cut(const FittedRect& fitted, const std::vector<Guide>& guides,
                          bool rectangles, int digits)
{
    if (!running() || picture_.isNull()) return {};
    const std::vector<CutPiece> pieces = rectangles
                                             ? planRectangleCut(picture_.size(), fitted, guides)
                                             : planLineCut(picture_.size(), fitted, guides);
    CutOutcome outcome = writePieces(picture_, pieces, output_, files_[current_], digits);
    QStringList& mine = written_[current_];
    // A path already recorded is not added again when the same picture is cut twice.
    for (const QString& path : outcome.written)
        if (!mine.contains(path)) mine << path;
    return outcome;
}

QString FolderCut::progressText() const
{
    return QStringLiteral("%1/%2").arg(loaded_).arg(files_.size());
}

} // namespace keldoran
