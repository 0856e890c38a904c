#pragma once
// The undo steps of one picture window: each step is a 24-bit BMP of the
// whole working image. Step 1 is the picture as the window opened it; every
// change writes the next step, dropping the steps above it first.
//
// Step files never collide: they live in a folder of their own per process
// and per window (tempi/<process>/<window>/), which is removed when the
// window closes; the folders of processes that are gone are removed at
// start. Step numbers are plain integers that do not wrap.

#include <QImage>
#include <QString>

namespace keldoran {

class UndoSteps {
public:
    UndoSteps() = default;
    // Steps of the window kept in folder (created when the first step is
    // written); base is the picture's file name without its extension.
    UndoSteps(QString folder, QString base);
    ~UndoSteps();
    UndoSteps(const UndoSteps&) = delete;
    UndoSteps& operator=(const UndoSteps&) = delete;

    // Step 1: the picture as it opened (or after a crop: everything before is
    // dropped). False when the step cannot be written.
    bool start(const QImage& image);
    // After a change: counter + 1, the steps from there upward dropped first,
    // the image written as that step.
    bool record(const QImage& image);
    // "Annuler" / "Refaire": the image of the step before / after; a null
    // image (and the counter unchanged) when there is none or its file is
    // unreadable (deleted outside the program).
    QImage undo();
    QImage redo();
    bool canUndo() const { return counter_ > 1; }
    bool canRedo() const { return counter_ < top_; }

    int counter() const { return counter_; }
    int top() const { return top_; }
    const QString& folder() const { return folder_; }
    // The file of step n.
    QString stepFile(int n) const;
    // Removes every step file and the window's folder.
    void discard();

    // The process's own folder under the temporary folder, and removal of
    // the folders of processes that no longer run.
    static QString processFolder(const QString& temporaryFolder);
    static void removeStaleFolders(const QString& temporaryFolder);

private:
    QImage load(int n) const;

    QString folder_;
    QString base_;
    int counter_ = 0;
    int top_ = 0;
};

} // namespace keldoran
