#pragma once
// What qiro-cli does when it is stopped by SIGTERM, SIGINT or SIGHUP: the
// temporary folder of the run (where a drawing is extracted) is removed
// before the process ends, so that an interrupted run leaves nothing behind.

#include <QString>

namespace qiro::cli {

class Interruption {
public:
    // Installs the signal handlers (once, at start-up).
    static void install();
    // The folder removed on interruption; an empty path forgets it.
    static void setTemporaryFolder(const QString& path);
    // Removes every file and folder under path and path itself, with
    // async-signal-safe calls only (what the signal handlers run). False
    // when something could not be removed.
    static bool removeTree(const char* path);
};

} // namespace qiro::cli
