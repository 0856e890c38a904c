#pragma once
// The undo history of the curves editor: complete snapshots of the traces,
// the selections and the background image, one per completed change, with
// the names of the steps for the "Annuler..." and "Refaire..." lists
// (newest first). Snapshot 0 is the state the history started from.

#include "TraceDrawing.h"
#include "TraceEditing.h"

#include <QStringList>
#include <vector>

namespace qiro::curves {

// Action numbers of the steps (their names are messages 400 + N).
namespace step {
constexpr int Reverse = 6, Join = 8, Split = 9, SameFormats = 17, PositionOnCurve = 30,
              DeletePoint = 38, MoveTraces = 41, MovePoints = 42, CreatePoint = 43,
              SymmetricInflexion = 44, AsymmetricInflexion = 45, Close = 46, Text = 47,
              AddPoint = 48, Centre = 51, Shape = 53, Cut = 55, Weld = 56, InitialisePoint = 57,
              Format = 60, Remove = 61, Paste = 62, AddDrawing = 63, JoinedSymmetryH = 10,
              JoinedSymmetryV = 11, FlipH = 12, FlipV = 13, PivotRight = 14, PivotLeft = 15,
              MirrorH = 39, MirrorV = 40, Transform = 49;
}

struct CurvesSnapshot {
    std::vector<Trace> traces;
    std::vector<int> traceSelection;
    std::vector<TraceEditing::AnchorRef> pointSelection;
    QString backgroundImage;
    QString backgroundX = QStringLiteral("0");
    QString backgroundY = QStringLiteral("0");
    // The rendering's colours (the status bar's panels).
    int previewColour = 0;
    int backgroundColour = 16777215;
    int action = 0;
};

class CurvesHistory {
public:
    // Restarts the history on a state.
    void reset(CurvesSnapshot initial);
    // A completed change: later snapshots are dropped, the redo list
    // emptied, the step's name put on top of the undo list.
    void push(CurvesSnapshot s);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ + 1 < int(snapshots_.size()); }
    // Steps back (forward) `count` steps at most; the state to restore, or
    // nullptr when nothing moved.
    const CurvesSnapshot* undo(int count = 1);
    const CurvesSnapshot* redo(int count = 1);

    const QStringList& undoNames() const { return undoNames_; }
    const QStringList& redoNames() const { return redoNames_; }
    int index() const { return index_; }
    int size() const { return int(snapshots_.size()); }
    const CurvesSnapshot& current() const { return snapshots_[size_t(index_)]; }

private:
    std::vector<CurvesSnapshot> snapshots_{CurvesSnapshot{}};
    int index_ = 0;
    QStringList undoNames_, redoNames_;
};

} // namespace qiro::curves
