#pragma once
// The rows of the verbs, one function per verb file (the handlers stay in
// their files), and what the verb files share. CommandTable joins the rows.

#include "Verb.h"

#include "PrintLayout.h"
#include "colouring/MarkerColours.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPoint>

#include <vector>

namespace qiro {
class Drawing;
class Paths;
class TinctureSet;
} // namespace qiro

namespace qiro::cli {

// The rows of each verb file, in the order the help lists them.
std::vector<Verb> drawingVerbs();        // DrawingCommands.cpp
std::vector<Verb> macroVerbs();          // OutputCommands.cpp
std::vector<Verb> elementVerbs();        // ElementCommands.cpp
std::vector<Verb> miniatureVerbs();      // MiniatureCommands.cpp
std::vector<Verb> colourVerbs();         // ColourCommands.cpp
std::vector<Verb> semeVerbs();           // SemeCommands.cpp
std::vector<Verb> blazonVerbs();         // BlazonCommands.cpp
std::vector<Verb> blazonDrawVerbs();     // BlazonDrawCommands.cpp
std::vector<Verb> armorialVerbs();       // ArmorialCommands.cpp
std::vector<Verb> curveVerbs();          // CurveCommands.cpp
std::vector<Verb> curveTextVerbs();      // CurveTextCommands.cpp
std::vector<Verb> registerVerbs();       // RegisterCommands.cpp
std::vector<Verb> retouchVerbs();        // RetouchCommands.cpp
std::vector<Verb> retouchToolVerbs();    // RetouchToolCommands.cpp
std::vector<Verb> retouchImagingVerbs(); // RetouchImagingCommands.cpp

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

// ColourCommands.cpp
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

} // namespace qiro::cli
