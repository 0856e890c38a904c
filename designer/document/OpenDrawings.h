#pragma once
// The drawings open in the program (one per drawing window). Each open
// drawing owns its working folder in the temporary folder; two drawings must
// never share one, or the files of one would overwrite those of the other.
// The window layer adds a drawing when its window is created and removes it
// when the window is destroyed; the readers, the writer and the default names
// consult the list.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace qiro {

class Drawing;

class OpenDrawings {
public:
    void add(const Drawing* drawing);
    void remove(const Drawing* drawing);
    const std::vector<const Drawing*>& all() const { return drawings_; }
    // The number given to the drawing when it was added (each addition gets a
    // new one), 0 when it is not open. Holders of a reference to a drawing
    // that may close meanwhile keep the pair (address, number): a drawing
    // opened later at the same address gets another number.
    quint64 registration(const Drawing* drawing) const;

    // The open drawing other than except whose document file has this file
    // name (compared without folder), or null.
    const Drawing* withFileName(const QString& fileName, const Drawing* except = nullptr) const;
    // The open drawing other than except that uses this working folder.
    const Drawing* usingWorkingFolder(const QString& folder, const Drawing* except = nullptr) const;
    // True when a file path is one of the image files of an open drawing
    // other than except (colour, source drawing or colour copy).
    bool holdsImageFile(const QString& path, const Drawing* except = nullptr) const;

    // The list of the program.
    static OpenDrawings& global();

private:
    std::vector<const Drawing*> drawings_;
    std::vector<quint64> registrations_; // parallel to drawings_
    quint64 lastRegistration_ = 0;
};

} // namespace qiro
