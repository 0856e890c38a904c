/*
 * Stores one snapshot per completed step with a current index; push truncates past the index,
 * while undo and redo move the index and shift one step name per step between the two newest-first
 * name lists.
 */
#include "CurvesHistory.h"

#include "CurvesMessages.h"

namespace qiro::curves {

void CurvesHistory::reset(CurvesSnapshot initial)
{
    snapshots_.assign(1, std::move(initial));
    index_ = 0;
    undoNames_.clear();
    redoNames_.clear();
}

void CurvesHistory::push(CurvesSnapshot s)
{
    // With index 2 of five snapshots, three remain and the new one becomes index 3, so a change
    // after undoing discards the redo path.
    snapshots_.resize(size_t(index_ + 1));
    undoNames_.prepend(CurvesMessages::stepName(s.action));
    snapshots_.push_back(std::move(s));
    index_ = int(snapshots_.size()) - 1;
    redoNames_.clear();
}

const CurvesSnapshot* CurvesHistory::undo(int count)
{
    int moved = 0;
    while (moved < count && index_ > 0 && !undoNames_.isEmpty()) {
        redoNames_.prepend(undoNames_.takeFirst());
        --index_;
        ++moved;
    }
    return moved ? &snapshots_[size_t(index_)] : nullptr;
}

const CurvesSnapshot* CurvesHistory::redo(int count)
{
    int moved = 0;
    while (moved < count && canRedo() && !redoNames_.isEmpty()) {
        undoNames_.prepend(redoNames_.takeFirst());
        ++index_;
        ++moved;
    }
    return moved ? &snapshots_[size_t(index_)] : nullptr;
}

} // namespace qiro::curves
