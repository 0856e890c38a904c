#pragma once
// How the curves editor joins the designer: the "Courbes et Textes" commands
// (mnTC01 to mnTC05) open the editor, the last four on a background made of
// the active drawing's images ("ajoutvtg.bmp" of its temporary folder), and
// the editor's exported pictures come back into the active drawing as a new
// image ("reprendrevtg.bmp", inserted as a picture file is, as one undoable
// step of the drawing).

class QImage;

namespace qiro {

class MainFrame;

namespace curves {
class CurvesWindow;
}

class CurvesModule {
public:
    static void installCommands(MainFrame& main);
    // The editor window, created on first use with the program folder's
    // data; nullptr when its language table is missing (said once).
    static curves::CurvesWindow* window(MainFrame& main);
    // Inserts a picture into the active drawing; false when there is none or
    // it failed (said).
    static bool insertIntoDrawing(MainFrame& main, const QImage& picture);
};

} // namespace qiro
