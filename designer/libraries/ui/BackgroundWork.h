#pragma once
// Work that reads many pictures runs on a thread of its own while the
// window keeps painting: the calling thread waits for it in an event loop
// that takes no user input, so nothing can start another load meanwhile and
// the caller finds the results ready when run() returns.

#include <functional>

namespace qiro {

class BackgroundWork {
public:
    // Runs work to its end on another thread; events other than user input
    // are processed meanwhile. work must not touch widgets.
    static void run(const std::function<void()>& work);
};

} // namespace qiro
