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

// A fur tile from its source: "file NAME", "scale N", then rows of "g"
// (first marker), "r" (second marker) and "#" (black); lines beginning
// with "# " are comments. Null with problems
// on a fault.
struct FurSource {
    QString file;
    QImage picture;
};
std::optional<FurSource> readFur(const QString& path, QStringList& problems);

// Pixels of picture that hold a marker colour (for a tincture: none may).
qint64 markerPixels(const QImage& picture);
// True when every pixel is the fur green, the transparent red or black.
bool onlyFurColours(const QImage& picture);

} // namespace qiro::palettes
