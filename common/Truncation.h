#pragma once
// What a decoder tells of a picture file that ends before its last row.

namespace qiro {

struct Truncation {
    int rowsWhole = 0;     // rows 1..rowsWhole were decoded from the file's data
    int rowsAnnounced = 0; // the height the header announced; 0: nothing was missing
    bool happened() const { return rowsAnnounced > 0; }
};

} // namespace qiro
