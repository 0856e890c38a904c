#pragma once
// The mouse cursors of both programs. The designer's drawing and colouring
// windows use 25, under their fixed numbers: 30-35 (motif, paint pot, pipette, semé, transparent,
// opaque), 40 (move), 41-49 (rotation handles), 50-53 (resize along the diagonals, the vertical and
// the horizontal), 60-62 (eraser, line, pencil), 64-65 (polygon outline and filled polygon). The
// pictures are the project's own.

#include <QCursor>
#include <QList>
#include <QString>

namespace qiro {

class Cursors {
public:
    // The cursor of number, or the arrow for a number that has none.
    static QCursor cursorFor(int number);
    static bool has(int number);
    static QList<int> numbers();
    // Loads every picture once (the start-up step).
    static void registerAll();

    // A cursor by the name of its picture: the numbered ones ("QCRAYO") and
    // the retoucher's, which have names only: the selection tools'
    // "CRRGEL", "CRPOLY", "CRCRAY", "CRBAGU" followed by "T" (plain), "P"
    // (add), "M" (subtract) or "F" (closing), "CRPIPET" and "CRPOTPT". The
    // arrow for an unknown name.
    static QCursor named(const QString& name);
    static bool hasName(const QString& name);
};

inline QCursor cursorFor(int number)
{
    return Cursors::cursorFor(number);
}

} // namespace qiro
