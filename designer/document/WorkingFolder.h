#pragma once
// The working folder of a drawing (temporary folder + base name + "/") holds
// the files of its images while it is open; closing the drawing removes them.

#include <QString>
#include <QStringList>

namespace qiro {

class Drawing;

class WorkingFolder {
public:
    // The masks of the files a drawing leaves there.
    static const QStringList& masks();
    // Deletes the files of the drawing's working folder that match the masks
    // and removes the folder when nothing else is left. Only a folder inside
    // the drawing's temporary folder is touched. True when the folder is gone.
    static bool remove(const Drawing& drawing);
};

} // namespace qiro
