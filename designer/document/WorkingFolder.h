#pragma once
// The working folder of a drawing (temporary folder + base name + "/") holds
// the files of its images while it is open; closing the drawing removes them.
//
// Saving under another name moves the drawing to another working folder
// while its history still names the files of the previous one: those move
// into the "history" folder inside the new one, so that no other drawing
// (the old file opened again) can reuse or remove them while undo may need
// them, and they go when the drawing closes.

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

    // The folder inside a working folder that keeps the previous ones.
    static QString historyFolder(const QString& workingFolder);
    // Moves the drawing's previous working folder `previous` into the
    // history folder of its current one and points its history there. Does
    // nothing (false) unless `previous` is another folder one level inside
    // the temporary folder.
    static bool keepPrevious(Drawing& drawing, const QString& previous);
};

} // namespace qiro
