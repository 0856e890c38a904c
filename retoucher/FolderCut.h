#pragma once
// The folder mode of the cutting window: the pictures of one folder, shown
// and cut one after the other with the same guides.
//
// The run lasts from choosing the folder to the picture after the last one.
// A file that cannot be read as a picture is skipped and remembered (the
// window and the command line report it). The pieces written for each
// picture during the run are remembered too, so that going back to a
// picture deletes exactly those and nothing else of the output folder.

#include "Cutting.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace keldoran {

class FolderCut {
public:
    using Loader = std::function<QImage(const QString&)>;
    // loader reads a picture file (null image when it cannot); the picture
    // loader of the programs when none is given.
    explicit FolderCut(Loader loader = {});

    // Starts a run over the files of folder matching one of masks ("*.bmp";
    // compared without regard to case), in name order. The output folder is
    // outputFolder, or folder + "/decoupe" when empty; it is created when
    // the folder holds files. False (and error) when the folder cannot be
    // read or the output folder cannot be created.
    bool choose(const QString& folder, const QStringList& masks, const QString& outputFolder = {},
                QString* error = nullptr);

    // Shows the picture of the next file (the first after choose()), passing
    // over the files that cannot be read. False when the folder is finished.
    bool loadNext();
    // Goes back to the picture before the one shown (the first stays the
    // first): deletes the pieces written for it in this run and shows it
    // again. False when the folder is finished or no run started.
    bool previous();
    // Cuts the picture shown with the guides and remembers the files.
    CutOutcome cut(const FittedRect& fitted, const std::vector<Guide>& guides, bool rectangles,
                   int digits);

    // Whether the folder commands act: a run started and not finished.
    bool running() const { return started_ && !finished_; }
    bool finished() const { return finished_; }
    bool pictureLoaded() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }
    const QString& folder() const { return folder_; }
    const QString& outputFolder() const { return output_; }
    const QStringList& files() const { return files_; }
    // The index of the picture shown, -1 before the first load.
    int currentIndex() const { return current_; }
    QString currentFile() const
    {
        return current_ >= 0 && current_ < files_.size() ? files_[current_] : QString();
    }
    // The index of the next file to load.
    int loadedCount() const { return loaded_; }
    // "loaded/total", as the progress panel shows it.
    QString progressText() const;
    // The files passed over because they were not pictures, in order.
    const QStringList& skipped() const { return skipped_; }

private:
    bool load(int index);

    Loader loader_;
    QString folder_, output_;
    QStringList files_, skipped_;
    std::map<int, QStringList> written_;
    QImage picture_;
    int current_ = -1;
    int loaded_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace keldoran
