#pragma once
// What the batch runs over a folder of drawings tell the drawing windows.
//
// While the macros window is open (the macro flag), a new drawing window is
// not placed down the diagonal and the keyboard steps are left as they are.
// A new drawing keeps its first image even then: a drawing without images
// could be written but never read again. While a run reads and writes drawings itself (the
// batch-running flag), activating a drawing window neither rebuilds the images lists nor composes
// the drawing again; the window catches up when the run ends.
//
// The flags belong to the macros; they are read here through the queries
// the macros install, so that the drawing layer does not depend on them.

#include <functional>

namespace qiro {

class BatchFlags {
public:
    static bool macro();
    static bool running();
    // Installs the queries (empty: the flag reads false).
    static void setQueries(std::function<bool()> macro, std::function<bool()> running);
};

} // namespace qiro
