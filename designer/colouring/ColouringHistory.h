#pragma once
// The five-step history of the colouring window: pairs of a picture and its
// opacity map, newest first, and a cursor on the pair shown. A picture and
// its map are always restored together, and only states that were really
// shown can come back: the history holds one state at opening and grows
// with every change, up to five.

#include "Bitmap.h"

#include <QImage>
#include <deque>

namespace qiro {

class ColouringHistory {
public:
    static constexpr int kSlots = 5;

    struct State {
        QImage picture;
        OpacityMap opacity;
    };

    // Forgets everything; state becomes the only one, shown.
    void reset(State state);
    // A modification: the states newer than the shown one are discarded,
    // the new state goes in front of the shown one and is shown; the oldest
    // falls out beyond five.
    void push(State state);
    // Undo: one step older (while there is one). Redo: one step newer.
    bool undo();
    bool redo();
    bool canUndo() const { return cursor_ + 1 < int(states_.size()); }
    bool canRedo() const { return cursor_ > 0; }

    const State& current() const { return states_[size_t(cursor_)]; }
    int cursor() const { return cursor_; }
    int size() const { return int(states_.size()); }
    bool isEmpty() const { return states_.empty(); }
    const State& at(int slot) const { return states_[size_t(slot)]; }

private:
    std::deque<State> states_; // slot 0 newest
    int cursor_ = 0;
};

} // namespace qiro
