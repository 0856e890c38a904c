#pragma once
// The handlers of the verbs, one group per verb file; CommandTable.cpp gives
// each its row.

#include "Verb.h"

namespace qiro {
class Drawing;
}

namespace qiro::cli {

// DrawingCommands.cpp
int renderDrawing(const Arguments& args, Console& console);
int describeDrawing(const Arguments& args, Console& console);
int writeThumbnail(const Arguments& args, Console& console);

// FilterCommands.cpp: the filter parts of the drawing verbs.
// The program folder of --program-folder, else the working folder when it
// holds the program's data, else the user's data folder.
QString programFolderOf(const Arguments& args);
// Recomputes the drawing's filter results from its settings and the data of
// that program folder, as opening it in the designer does.
void recomputeFilters(Drawing& drawing, const Arguments& args);
// "general filter: N at P%" (or "none") and one "filter: LINE" per line of
// the settings of the drawing file.
void printFilters(const QString& path, QTextStream& out);

// ElementCommands.cpp
int listElements(const Arguments& args, Console& console);
int listEntries(const Arguments& args, Console& console);
int insertElement(const Arguments& args, Console& console);
int writeSheet(const Arguments& args, Console& console);

// MiniatureCommands.cpp
int miniatures(const Arguments& args, Console& console);
// ColourCommands.cpp
int colourImage(const Arguments& args, Console& console);
int listPalettes(const Arguments& args, Console& console);
// BlazonCommands.cpp
int buildIndex(const Arguments& args, Console& console);
int analyseBlazon(const Arguments& args, Console& console);
int showKeyword(const Arguments& args, Console& console);

// RegisterCommands.cpp
int registers(const Arguments& args, Console& console);

} // namespace qiro::cli
