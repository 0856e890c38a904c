#pragma once
// The pictures of the delivered palettes and furs: tinctures painted with a
// fine grain that repeats without a seam, flat tinctures, the heraldic
// hatchings, and fur tiles drawn from character art. Every function is
// deterministic: the same sources give the same pixels.

#include "colouring/MarkerColours.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace qiro::palettes {

// A tincture of the palette source: its name, colour and hatching.
struct TinctureSource {
    QString name;
    markers::Rgb colour;
    QString hatching;
};

// Reads the palette source (11 lines "NAME R,G,B HATCHING", comments and
// blank lines skipped); problems receives every fault.
std::vector<TinctureSource> readTinctures(const QString& path, QStringList& problems);

// colour with a grain of +/- amplitude that repeats seamlessly over w x h.
QImage grained(markers::Rgb colour, int w, int h, int amplitude, quint32 seed);
QImage flat(markers::Rgb colour, int w, int h);
// The hatching by name, dark lines on a light ground; null for an unknown name.
QImage hatched(const QString& hatching, int w, int h);
bool knownHatching(const QString& hatching);

// A fur drawn from its own geometry, at one pixel per pixel: a row of
// `pitch` x `row` pixels holds one figure (an ermine spot, a vair bell, a
// potent) and the tile is two rows high, the second row derived from the
// first (shifted by half a pitch, mirrored top to bottom, its two markers
// exchanged, or any of these together).
struct FurPattern {
    enum class Kind { Ermine, Vair, Potent };
    Kind kind = Kind::Ermine;
    int pitch = 0;
    int row = 0;
    bool shifted = false;
    bool mirrored = false;
    bool exchanged = false;
};
// The tile (pitch x 2 row pixels): an ermine spot in the first marker
// (green) on the second (red), a vair bell or a potent's crutch in the
// second marker on the first, and on the anti-aliased
// edges a blend of the two by their shares (red + green = 255, blue 0), so
// that the recolouring blends the edge pixels of the two tinctures.
QImage drawFur(const FurPattern& pattern);

// A fur tile from its source: "file NAME", then either "pattern KIND PITCH
// ROW [shifted,mirrored,exchanged|same]" (KIND ermine, vair or potent) or
// "scale N" and rows of "g" (first marker), "r" (second marker) and "#"
// (black); lines beginning with "# " are comments. Null with problems on a
// fault.
struct FurSource {
    QString file;
    QImage picture;
};
std::optional<FurSource> readFur(const QString& path, QStringList& problems);

// Pixels of picture that hold a marker colour (for a tincture: none may).
qint64 markerPixels(const QImage& picture);
// True when every pixel is a blend of the fur green, the transparent red and
// black (blue 0, red + green at most 255): what the fur recolouring reads.
bool onlyFurColours(const QImage& picture);

} // namespace qiro::palettes
