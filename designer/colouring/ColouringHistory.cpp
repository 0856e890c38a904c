/*
 * The cursor counts steps back from slot 0, the newest, so undo increments it and redo decrements
 * it.
 */
#include "ColouringHistory.h"

namespace qiro {

void ColouringHistory::reset(State state)
{
    states_.clear();
    states_.push_back(std::move(state));
    cursor_ = 0;
}

void ColouringHistory::push(State state)
{
    // Drops the undone states: with cursor 2 of 5, three are left, then four.
    states_.erase(states_.begin(), states_.begin() + cursor_);
    states_.push_front(std::move(state));
    while (int(states_.size()) > kSlots)
        states_.pop_back();
    cursor_ = 0;
}

bool ColouringHistory::undo()
{
    if (!canUndo()) return false;
    ++cursor_;
    return true;
}

bool ColouringHistory::redo()
{
    if (!canRedo()) return false;
    --cursor_;
    return true;
}

} // namespace qiro
