#pragma once
// The undo history of one drawing: a QUndoStack (Qt Gui, no widget) of steps
// recorded by DrawingChange. Undoing a step puts back the content before it
// and the files it wrote; redoing puts back the content after it.
//
// The history is capped by memory: the bitmaps, maps and file bytes that only
// the history keeps alive (not the drawing's current state) stay below the cap;
// the oldest steps drop out first. The modified flag of the drawing is "the
// stack is not at its clean index" (the saved state).

#include "document/DrawingChange.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class QUndoStack;

namespace qiro {

class DrawingHistory : public QObject {
    Q_OBJECT
public:
    explicit DrawingHistory(DrawingContent& content);
    ~DrawingHistory() override;

    QUndoStack* stack() const { return stack_; }
    bool canUndo() const;
    bool canRedo() const;
    // Ignored while a change is open (a gesture in progress).
    void undo();
    void redo();
    int count() const;

    // Bytes kept alive by the history alone (shared bitmaps counted once,
    // those of the current state not at all).
    qint64 bytes() const;

    // The cap of every drawing's history: 512 MB or a quarter of the
    // machine's memory, whichever is less, unless set (tests, benchmarks).
    static qint64 cap();
    static void setCap(qint64 bytes); // 0: back to the machine's figure
    // The total of bytes() over all drawings alive.
    static qint64 totalBytes();

    // The outermost change in progress, if any.
    DrawingChange* openChange() const { return openChange_; }
    void setOpenChange(DrawingChange* change) { openChange_ = change; }

    // Undo and redo put the content back at once and the files it uses
    // only when something is about to read or write them: every change
    // (DrawingChange) and every reader of an image's files calls this first.
    // Undoing several steps in a row thus writes each file once.
    void flushFiles();
    static void flushAllFiles();
    bool filesPending() const { return !pending_.empty(); }

    // Called by DrawingChange when an outermost change ends with a difference.
    void record(int message, DrawingContent before, std::vector<FileVersion> files);

    // The files of the steps moved from the folder `from` to `to` (both
    // ending in "/"): every path of every step, image files and the files
    // the steps put back, that lies under `from` now lies under `to`; so
    // does every path of the current state.
    void relocate(const QString& from, const QString& to);

Q_SIGNALS:
    // The content was put back by undo or redo: the windows rebuild and redraw.
    void restored();

private:
    friend class DrawingStep;
    void apply(const DrawingContent& content, const std::vector<FileVersion>& files, bool after);
    void dropOldest();

    DrawingContent& content_; // the drawing's
    QUndoStack* stack_;
    DrawingChange* openChange_ = nullptr;
    // Files to put back: their bytes, or nothing for a file to remove.
    std::map<QString, std::optional<QByteArray>> pending_;
};

} // namespace qiro
