/*
 * Runs one macro job over a list of drawing files, counting outcomes, and builds the job and the
 * report line for each macro mode. For each file the before callback may stop the run or pass the
 * file over. Then the job runs, and the after callback receives its outcome.
 */
#include "MacroRunner.h"

#include <QFileInfo>

namespace qiro {

MacroRunner::Totals MacroRunner::run(const QStringList& files, const Job& job,
                                     const Callbacks& callbacks)
{
    Totals totals;
    const int n = int(files.size());
    // Files are numbered from 1 so callbacks and report lines can show i of n directly.
    for (int i = 1; i <= n; ++i) {
        const QString& file = files[i - 1];
        const Decision decision =
            callbacks.before ? callbacks.before(i, n, file) : Decision::Process;
        if (decision == Decision::Stop) {
            totals.stopped = true;
            // Stopping breaks before the current file runs, so that file counts in no total.
            break;
        }
        if (decision == Decision::PassOver) {
            ++totals.passedOver;
            continue;
        }
        MacroOutcome outcome;
        try {
            outcome = job(file);
        } catch (const std::bad_alloc&) {
            outcome = MacroOutcome::failed(QStringLiteral("not enough memory"));
        }
        switch (outcome.kind) {
        case MacroOutcome::Kind::Processed:
            ++totals.processed;
            break;
        case MacroOutcome::Kind::Skipped:
            ++totals.skipped;
            break;
        case MacroOutcome::Kind::Failed:
            ++totals.failed;
            break;
        }
        if (callbacks.after) callbacks.after(i, n, file, outcome);
    }
    return totals;
}

MacroRunner::Job MacroRunner::jobFor(MacroMode mode, const Setup& s)
{
    // Each lambda copies the Setup it needs, so the job stays valid after s is gone; Clean and
    // Previews take nothing from it.
    switch (mode) {
    case MacroMode::Clean:
        return [](const QString& f) { return DrawingMacros::clean(f); };
    case MacroMode::Extract:
        return
            [s](const QString& f) { return DrawingMacros::extract(f, s.destination, s.export_); };
    case MacroMode::Previews:
        return [](const QString& f) { return DrawingMacros::preview(f); };
    case MacroMode::Shape:
        return [s](const QString& f) {
            return DrawingMacros::shape(f, s.shape, s.shapeName, s.programFolder, s.tempFolder);
        };
    case MacroMode::Filters:
        break;
    }
    // Filters, and any value outside the enum, get the filter job.
    return [s](const QString& f) {
        return DrawingMacros::filters(f, s.filterSettings, s.programFolder, s.tempFolder);
    };
}

QString MacroRunner::reportLine(int i, int n, const QString& file, const MacroOutcome& outcome)
{
    // Only the file name, not its folder, follows the position, e.g. "(3/12) a.ptg: processed".
    QString line = QStringLiteral("(%1/%2) %3: ").arg(i).arg(n).arg(QFileInfo(file).fileName());
    switch (outcome.kind) {
    case MacroOutcome::Kind::Processed:
        return line + QStringLiteral("processed");
    case MacroOutcome::Kind::Skipped:
        return line + QStringLiteral("skipped (%1 x %2)")
                          .arg(outcome.size.height())
                          .arg(outcome.size.width());
    case MacroOutcome::Kind::Failed:
        break;
    }
    return line + QStringLiteral("failed: ") + outcome.error;
}

} // namespace qiro
