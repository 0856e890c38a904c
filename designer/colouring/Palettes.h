#pragma once
// Palettes: each a rendering of the eleven tinctures, stored as two folders
// "Palette L" (L a capital letter): full-size pictures of 1050 x 1650 under
// sources/plus/palettes/ and display pictures of 80 x 60 under
// sources/plus_aff/palettes22/, each named L, the tincture's two-digit
// number, "-", its name and ".jpg" ("B06-Gueules.jpg"), so that sorting by
// name gives the tincture order.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

namespace qiro {

class Paths;

class Palettes {
public:
    static constexpr int kTinctures = 11;
    static constexpr int kFullWidth = 1050;
    static constexpr int kFullHeight = 1650;
    static constexpr int kDisplayWidth = 80;
    static constexpr int kDisplayHeight = 60;
    static constexpr int kQuality = 75;
    static constexpr int kArgent = 1;
    static constexpr int kAzur = 2;
    static constexpr int kSable = 9;

    // The tincture names in index order (Acier … Sinople).
    static const QStringList& tinctureNames();
    // "L" + two-digit number + "-" + name + ".jpg".
    static QString fileName(QChar letter, int tincture);
    static QString paletteName(QChar letter) { return QStringLiteral("Palette ") + letter; }

    // The palette names: the sub-folders of the full-size folder, sorted.
    static QStringList names(const Paths& paths);
    // Letters of the names of exactly 9 characters, in the order of names.
    static QString usedLetters(const QStringList& names);
    // The first letter A..Z not in used; a null character when all are.
    static QChar firstFreeLetter(const QString& used);
    static QString fullFolder(const Paths& paths, const QString& name);
    // The display folder of the same name (matched by name, not by rank).
    static QString displayFolder(const Paths& paths, const QString& name);
    // The picture files of a folder in name order.
    static QStringList files(const QString& folder);
    // A palette is usable when its full-size folder holds exactly 11 files.
    static bool usable(const Paths& paths, const QString& name);

    // The palette the colouring window opens on: the preferences' number
    // when their flag says so, else the one chosen last in this run; 0 when
    // that index no longer exists.
    static int openingIndex(int count);
    // The palette chosen last in this run (the colouring window's combo).
    static int& lastChosen();
    // The palette a "PA" line of the preferences file fixes ("PA" + "1" +
    // number); -1 when it fixes none.
    static int fixedByPreference(const QString& line);

    // One tile of the palette manager.
    struct Tile {
        enum class State { Empty, Picture, Flat };
        State state = State::Empty;
        QString file;  // the picture chosen (Picture)
        QColor colour; // the flat colour (Flat)
        int tincture = 0;
    };
    enum class Adaptation { Repeat = 0, Stretch = 1 };
    // The full-size picture of a tile; null for an empty tile or an
    // unreadable picture.
    static QImage fullPicture(const Tile& tile, Adaptation adaptation);
    // Repeats picture edge to edge from the top-left corner, or crops it when
    // it covers the whole size, to 1050 x 1650.
    static QImage adapted(const QImage& picture, Adaptation adaptation);
    // True when the 11 tiles hold 11 different tinctures.
    static bool distinctTinctures(const std::array<Tile, kTinctures>& tiles);
    // Writes the full-size and display pictures of every tile that is not
    // empty (creating both folders first). Nothing is written unless the
    // tiles hold 11 different tinctures; every file goes through the safe
    // save. error receives the reason of a failure. When a palette is
    // modified, shown[k] names the file tile k showed: the tile's pictures
    // replace that file instead of adding one named after the tincture.
    static bool write(const Paths& paths, QChar letter, const std::array<Tile, kTinctures>& tiles,
                      Adaptation adaptation, QString* error = nullptr,
                      const QStringList& shown = {});
    // Deletes both folders of a palette with their files.
    static bool remove(const Paths& paths, QChar letter);
};

} // namespace qiro
