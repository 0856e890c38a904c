#pragma once
// The handlers of the verbs, one group per verb file; CommandTable.cpp gives
// each its row.

#include "Verb.h"

namespace qiro::cli {

// DrawingCommands.cpp
int renderDrawing(const Arguments& args, Console& console);
int describeDrawing(const Arguments& args, Console& console);
int writeThumbnail(const Arguments& args, Console& console);

// ElementCommands.cpp
int listElements(const Arguments& args, Console& console);
int listEntries(const Arguments& args, Console& console);
int insertElement(const Arguments& args, Console& console);
int writeSheet(const Arguments& args, Console& console);

// BlazonCommands.cpp
int buildIndex(const Arguments& args, Console& console);
int analyseBlazon(const Arguments& args, Console& console);
int showKeyword(const Arguments& args, Console& console);

} // namespace qiro::cli
