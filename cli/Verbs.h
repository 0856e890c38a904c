#pragma once
// The handlers of the verbs, one group per verb file; CommandTable.cpp gives
// each its row.

#include "Verb.h"

#include "PrintLayout.h"
#include "colouring/MarkerColours.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPoint>

namespace qiro {
class Drawing;
class Paths;
class TinctureSet;
} // namespace qiro

namespace qiro::cli {

// DrawingCommands.cpp
int renderDrawing(const Arguments& args, Console& console);
int printDrawing(const Arguments& args, Console& console);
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

// OutputCommands.cpp
// The picture at the size render's --scale, --width or --height give (the
// export rules); a wrong size throws UsageError.
QImage scaledForRender(const Arguments& args, const QImage& picture);
int runMacro(const Arguments& args, Console& console);
// An opaque colour R,G,B of --background; anything else throws UsageError.
QColor backgroundOf(const QString& text);
// The page and the size on it of the print verbs' options (--paper,
// --landscape, --width-mm, --height-mm, --ppi); a wrong option throws
// UsageError. The output must end in ".pdf".
struct PrintJob {
    QPageLayout page;
    PrintSize size;
};
PrintJob printJobOf(const Arguments& args);
// Writes the picture as the one-page PDF OUT and prints "page W x H mm,
// picture X Y W H mm".
int printPicture(const QImage& picture, const PrintJob& job, const QString& out, Console& console);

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
// The program folder of the colouring verbs (its language table loaded when
// it has one), the palette of --palette (else the preferences', else the
// first), a colour R,G,B of --colour, and entry n of a tincture set by label
// or index (-1 when none).
Paths programPaths(const Arguments& args);
QString paletteOf(const Arguments& args, const Paths& paths, const QStringList& names);
markers::Rgb colourOf(const QString& text);
// A point X,Y of --at; anything else throws UsageError.
QPoint pointOf(const QString& text);
int tinctureEntry(const TinctureSet& set, const QString& wanted);
// RetouchCommands.cpp
// The picture a retouch verb works on, opened as keldoran opens it: a JPEG
// or GIF file cut short gives the rows its data holds, after the line
// "picture truncated: rows 1–N of M" on standard output. Null after failing
// with one line, whose exit code goes to *code.
QImage openToRetouch(const QString& path, Console& console, int* code);
int describePicture(const Arguments& args, Console& console);
// RetouchToolCommands.cpp
int retouchFill(const Arguments& args, Console& console);
int retouchWand(const Arguments& args, Console& console);
// RetouchImagingCommands.cpp
int retouchNegative(const Arguments& args, Console& console);
int retouchGrey(const Arguments& args, Console& console);
int retouchBrightness(const Arguments& args, Console& console);
int retouchContrast(const Arguments& args, Console& console);
int retouchContours(const Arguments& args, Console& console);
int retouchDilate(const Arguments& args, Console& console);
int retouchContract(const Arguments& args, Console& console);
int retouchFringe(const Arguments& args, Console& console);
int retouchCut(const Arguments& args, Console& console);
int retouchCutFolder(const Arguments& args, Console& console);
int retouchCapture(const Arguments& args, Console& console);
// SemeCommands.cpp
int makeSeme(const Arguments& args, Console& console);
int partitionImage(const Arguments& args, Console& console);
// BlazonCommands.cpp
int buildIndex(const Arguments& args, Console& console);
int analyseBlazon(const Arguments& args, Console& console);
int showKeyword(const Arguments& args, Console& console);
// BlazonDrawCommands.cpp
int drawBlazon(const Arguments& args, Console& console);
// ArmorialCommands.cpp
int armorial(const Arguments& args, Console& console);

// CurveCommands.cpp
int describeTraces(const Arguments& args, Console& console);
int writeTraces(const Arguments& args, Console& console);
int editTraces(const Arguments& args, Console& console);
int hitTraces(const Arguments& args, Console& console);
int renderTraces(const Arguments& args, Console& console);
int printTraces(const Arguments& args, Console& console);
int insertTraces(const Arguments& args, Console& console);
// CurveTextCommands.cpp
int layoutTraces(const Arguments& args, Console& console);
int transformTraces(const Arguments& args, Console& console);

// RegisterCommands.cpp
int registers(const Arguments& args, Console& console);

} // namespace qiro::cli
