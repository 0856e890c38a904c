#pragma once
// One batch run over the drawing files of a folder: the files are taken in
// the order the drawing browser lists them, each handled by the run's job;
// a file that fails is reported and the run goes on with the next one. The
// caller is asked before each file whether to go on (the macros window asks
// its stop question there; the command line never stops).

#include "DrawingMacros.h"

#include <functional>

namespace qiro {

enum class MacroMode { Filters = 1, Clean = 2, Extract = 3, Shape = 4, Previews = 5 };

class MacroRunner {
public:
    enum class Decision { Process, PassOver, Stop };
    struct Callbacks {
        // Before file i (1-based) of n; empty: every file is processed.
        std::function<Decision(int i, int n, const QString& file)> before;
        // After the file was handled.
        std::function<void(int i, int n, const QString& file, const MacroOutcome&)> after;
    };
    struct Totals {
        int processed = 0, skipped = 0, failed = 0, passedOver = 0;
        bool stopped = false;
    };
    using Job = std::function<MacroOutcome(const QString& file)>;

    static Totals run(const QStringList& files, const Job& job, const Callbacks& callbacks);

    // What a run needs beyond the folder.
    struct Setup {
        QString programFolder;
        QString tempFolder;         // working files of the shape and filter runs
        QString destination;        // extraction
        ExportSettings export_;     // extraction
        QImage shape;               // shape run
        QString shapeName;          // shape run
        QStringList filterSettings; // filter run
    };
    // The job of a mode.
    static Job jobFor(MacroMode mode, const Setup& setup);

    // "(i/n) FILE: processed", "(i/n) FILE: skipped (H x W)",
    // "(i/n) FILE: failed: TEXT".
    static QString reportLine(int i, int n, const QString& file, const MacroOutcome& outcome);
};

} // namespace qiro
