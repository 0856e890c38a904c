#pragma once
// The one way to change a drawing's content. An operation opens a change,
// edits the content through it and, when the outermost change of the drawing
// ends, the difference becomes one step of the drawing's history: the content
// before and after (cheap copies, Drawing.h) and the bytes of every file the
// change wrote in the working folders, so that undoing restores both.
//
// Changes nest: an operation that runs other operations is one step. A change
// may stay open across events (a drag on the canvas, from the press to the
// release), which makes the whole gesture one step. A change that leaves the
// content and the files as they were records nothing.

#include "document/Drawing.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace qiro {

// Names of the steps the drawing records for its own operations (language
// messages); the operations of the other classes name their steps after the
// caption of the command that runs them.
inline constexpr int kStepSelection = 2306;
inline constexpr int kStepVisibility = 2307;
inline constexpr int kStepAssociation = 2308;
inline constexpr int kStepDissociation = 2309;
inline constexpr int kStepMove = 2310;
inline constexpr int kStepResize = 2311;
inline constexpr int kStepRotation = 2312;
inline constexpr int kStepGeneralFilter = 2313;
inline constexpr int kStepRemoval = 2315;
inline constexpr int kStepExchange = 2316;
inline constexpr int kStepChange = 2317; // a change without a better name
inline constexpr int kStepAddImage = 2318;
inline constexpr int kStepRename = 47; // the caption of "Renommer l'image sélectionnée"

// A file that a change wrote: its bytes before and after (absent: the file
// did not exist).
struct FileVersion {
    QString path;
    bool existedBefore = false;
    QByteArray before;
    bool existsAfter = false;
    QByteArray after;
    bool afterKnown = false; // after given by wrote(): not read back at the end
};

class DrawingChange {
public:
    enum class Record {
        Step,     // an undoable step of the history
        Silently, // building the drawing (reading, creating): not a step
    };

    // message: the language message naming the step (its caption in the
    // undo and redo hints).
    DrawingChange(Drawing& d, int message, Record record = Record::Step);
    ~DrawingChange();
    DrawingChange(const DrawingChange&) = delete;
    DrawingChange& operator=(const DrawingChange&) = delete;

    DrawingContent& content();
    DrawingContent* operator->() { return &content(); }
    Drawing& drawing() { return *d_; }

    // To be called before writing a file that the drawing's images use (or
    // will use): its bytes are kept so that undoing the step puts them back.
    void aboutToWrite(const QString& path);
    // The bytes a file had before the change first wrote it, as kept by
    // aboutToWrite(); null when the change keeps none for it (not announced,
    // or the file did not exist).
    const QByteArray* bytesBefore(const QString& path) const;
    // The bytes just written to a file announced by aboutToWrite(), so that
    // the end of the change need not read them back. A later aboutToWrite()
    // of the same file forgets them.
    void wrote(const QString& path, const QByteArray& bytes);
    // Ends the change now (the destructor then does nothing).
    void finish();

private:
    friend class Drawing;
    void drawingGone() { d_ = nullptr; }

    Drawing* d_;
    bool outermost_;
    int message_;
    Record record_;
    DrawingContent before_;
    std::vector<FileVersion> files_;
};

} // namespace qiro
