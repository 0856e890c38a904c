#pragma once
// Options that several verb files give their rows, with one text each.

#include "Verb.h"

namespace qiro::cli {

inline const Option kProgramFolder = {
    "--program-folder", "DIR",
    "The program folder holding the installed catalogue (default: the working folder when it "
    "holds the program's data, else the user's data folder)."};

// The page options of the print verbs (printJobOf()).
inline const Option kPaper = {"--paper", "P", "The paper: A4 (default), A3 or Letter."};
inline const Option kLandscape = {"--landscape", nullptr, "Lay the paper in landscape."};
inline const Option kWidthMm = {"--width-mm", "W",
                                "Print the picture W millimetres wide (the height follows its "
                                "proportions)."};
inline const Option kHeightMm = {"--height-mm", "H",
                                 "Print the picture H millimetres high (the width follows its "
                                 "proportions)."};
inline const Option kPpi = {"--ppi", "N", "Print the picture at N of its pixels per inch."};

} // namespace qiro::cli
