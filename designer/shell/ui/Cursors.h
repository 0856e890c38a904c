#pragma once
// The 25 mouse cursors of the drawing and colouring windows, under their fixed
// numbers: 30-35 (motif, paint pot, pipette, semé, transparent, opaque), 40
// (move), 41-49 (rotation handles), 50-53 (resize along the diagonals, the
// vertical and the horizontal), 60-62 (eraser, line, pencil), 64-65 (polygon
// outline and filled polygon). The pictures are the project's own.

#include <QCursor>
#include <QList>

namespace qiro {

class Cursors {
public:
    // The cursor of number, or the arrow for a number that has none.
    static QCursor cursorFor(int number);
    static bool has(int number);
    static QList<int> numbers();
    // Loads every picture once (the start-up step).
    static void registerAll();
};

inline QCursor cursorFor(int number)
{
    return Cursors::cursorFor(number);
}

} // namespace qiro
