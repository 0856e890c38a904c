/*
 * Keeps the eleven tiles of the palette manager consistent while its pages edit them. setTincture
 * swaps rather than duplicates, so each tincture stays on one tile. Each tile is empty, a picture
 * file or a flat colour.
 */
#include "PaletteManager.h"

#include "LanguageTable.h"

namespace qiro {

void PaletteManager::reset()
{
    for (int k = 0; k < Palettes::kTinctures; ++k)
        tiles_[size_t(k)] = Palettes::Tile{Palettes::Tile::State::Empty, {}, {}, k};
}

// Example: tile 2 holds tincture 5 and tile 7 holds 3; setTincture(2, 3) leaves tile 7 with 5 and
// tile 2 with 3. Indexes out of range change nothing.
void PaletteManager::setTincture(int tile, int tincture)
{
    if (tile < 0 || tile >= Palettes::kTinctures || tincture < 0 ||
        tincture >= Palettes::kTinctures)
        return;
    const int former = tiles_[size_t(tile)].tincture;
    for (Palettes::Tile& t : tiles_)
        if (t.tincture == tincture) t.tincture = former;
    tiles_[size_t(tile)].tincture = tincture;
}

QStringList PaletteManager::takeFiles(const QStringList& files, const QList<QSize>& sizes)
{
    QStringList memo;
    for (int n = 0; n < Palettes::kTinctures; ++n) {
        const QString number = QString::number(n + 1);
        // Files beyond the eleventh are ignored. A file without a size gets QSize(), which fails
        // conforming() and gets a note.
        if (n < files.size()) {
            setPicture(n, files[n]);
            const QSize s = sizes.value(n);
            if (!conforming(s))
                memo << msg(45) + ' ' + number + " : " + QString::number(s.height()) + " x " +
                            QString::number(s.width()) + " => " + msg(817) + " (1650 x 1050)";
        } else {
            memo << msg(45) + ' ' + number + " : " + msg(821);
        }
    }
    return memo;
}

void PaletteManager::setFlat(int tile, const QColor& colour)
{
    if (tile < 0 || tile >= Palettes::kTinctures) return;
    tiles_[size_t(tile)].state = Palettes::Tile::State::Flat;
    tiles_[size_t(tile)].colour = colour;
    // A picture tile keeps any earlier colour; its state alone decides which one is used.
    tiles_[size_t(tile)].file.clear();
}

void PaletteManager::setPicture(int tile, const QString& file)
{
    if (tile < 0 || tile >= Palettes::kTinctures) return;
    tiles_[size_t(tile)].state = Palettes::Tile::State::Picture;
    tiles_[size_t(tile)].file = file;
}

bool PaletteManager::complete() const
{
    for (const Palettes::Tile& t : tiles_)
        if (t.state == Palettes::Tile::State::Empty) return false;
    return true;
}

} // namespace qiro
