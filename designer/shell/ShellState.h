#pragma once
// The designer's global lists and flags, filled by the start-up and owned for
// the whole run.

#include <QString>
#include <QStringList>

namespace qiro {

struct ShellState {
    bool startUpComplete = false; // set at the last step of the start-up
    bool closing = false;         // set when the main window is asked to close

    // Image-file extensions (".bmp"…), from message 398's masks.
    QStringList imageExtensions;
    // "sources/Ecus filtres.txt": codes (characters 1 to 5) and names.
    QStringList shieldFilterCodes;
    QStringList shieldFilterNames;
    // "sources/Bibliotheques.txt", as read.
    QStringList libraryList;
    // Word links and keyword pairs, split at the first "¤".
    QStringList wordLinksLeft, wordLinksRight;
    QStringList keywordsLeft, keywordsRight;
    // File names of "motif_pers/" and "semes_pers/".
    QStringList personalMotifs, personalSemes;
    // Palette folders of "sources/plus/palettes/".
    QStringList paletteFolders;
    // Package folders of "dessins"; true when one lacks its "ver.ver" marker
    // and the registers index must be rebuilt.
    QStringList registerFolders;
    bool registersIndexStale = false;
    // The canvas may resize / rotate images with the mouse.
    bool resizeWithMouse = false;
    bool rotateWithMouse = false;
    // The folder of the last drawing chosen from the recent-drawings menu.
    QString lastDrawingFolder;

    // True when extension (with its dot, any case) is in imageExtensions.
    bool isImageExtension(const QString& extension) const;

    static ShellState& global();
};

} // namespace qiro
