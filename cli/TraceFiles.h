#pragma once
// Reading and writing trace files for the curves verbs, at zoom 100 %.

#include "Verb.h"

#include "curves/TraceDrawing.h"

namespace qiro::cli {

// Reads a trace file; a file read only in part fails after the traces read
// (unless acceptPartial).
bool loadTraces(const QString& path, curves::TraceDrawing& d, Console& console,
                bool acceptPartial = false);
// Measures at zoom 100 % and writes; prints "traces N" of what the file now
// holds.
int saveTraces(curves::TraceDrawing& d, const QString& path, Console& console);
// The one line refusing texts of more letters than are ever laid out
// (TextPainter::tooManyLetters).
QString tooManyLetters(const curves::TraceDrawing& d);

} // namespace qiro::cli
