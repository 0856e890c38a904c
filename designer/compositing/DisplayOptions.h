#pragma once
// The options of the options window that compositing reads. The window fills
// one of these and passes it to every composition; the compositor never
// reaches into a window.

#include <vector>

namespace qiro {

struct DisplayOptions {
    bool gridShown = false;           // "grille"
    int gridDivisions = 6;            // value of the selected "divisions" item
    bool filters3D = false;           // "filtres 3D": apply the drawing's filter results
    bool generalFilterOn = false;     // "Appliquer le filtre"
    int generalFilterNumber = 26;     // item index of "n° filtre"; -1: no selection
    int generalFilterApplication = 7; // item index of "applic."; -1: no selection

    // Both general filter combos have a selection.
    bool generalFilterSelected() const
    {
        return generalFilterNumber >= 0 && generalFilterApplication >= 0;
    }

    // The items of the "divisions" combo: 2 to 20, 26, 30, 40.
    static const std::vector<int>& gridDivisionValues();
    // The items of the "applic." combo in percent: 5 to 70 by 5, then 80 to
    // 95 by 5 (no 75).
    static const std::vector<int>& applicationValues();
    // Percent of an "applic." item index; -1 for an index out of range.
    static int applicationPercent(int itemIndex);
    // Number of items of the "n° filtre" combo ("0" to "39").
    static constexpr int kGeneralFilterCount = 40;
};

} // namespace qiro
