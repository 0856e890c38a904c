#pragma once
// The state of the palette manager's "add" and "modify" pages: eleven tiles,
// each with a tincture (every tincture on exactly one tile), a picture file
// or a flat colour, and the notes on pictures that do not have the standard
// size.

#include "colouring/Palettes.h"

#include <QSize>
#include <QStringList>
#include <array>

namespace qiro {

class PaletteManager {
public:
    using Tiles = std::array<Palettes::Tile, Palettes::kTinctures>;

    PaletteManager() { reset(); }
    // Every tile empty, tile k on tincture k.
    void reset();
    const Tiles& tiles() const { return tiles_; }
    Tiles& tiles() { return tiles_; }

    // Gives tile the tincture; the tile that had it takes the tile's former
    // tincture.
    void setTincture(int tile, int tincture);
    // The first min(11, count) files go to the tiles in order (state
    // picture); returns the memo lines: a note for every picture whose
    // size (read from sizes, one per file taken) is not 1050 x 1650 and for
    // every tile left without a file.
    QStringList takeFiles(const QStringList& files, const QList<QSize>& sizes);
    void setFlat(int tile, const QColor& colour);
    void setPicture(int tile, const QString& file);
    // All 11 tiles have a picture or a colour.
    bool complete() const;
    static bool conforming(QSize size)
    {
        return size == QSize(Palettes::kFullWidth, Palettes::kFullHeight);
    }

private:
    Tiles tiles_;
};

} // namespace qiro
