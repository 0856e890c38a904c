#pragma once
// The tincture set: the 11 tincture pictures of a palette in tincture order,
// followed by the furs of sources/fourrures/ in name order. Entry n is what
// the tile n of the colouring window and of the palette viewer selects.

#include "colouring/TinctureTexture.h"

#include <QImage>
#include <QString>
#include <map>
#include <vector>

namespace qiro {

class Paths;

struct TinctureEntry {
    QString label;       // file name without its first 4 characters and its extension
    QString path;        // the full-size picture (the fur itself for a fur)
    QString displayPath; // the display picture; empty when there is none
    bool fur = false;
};

class TinctureSet {
public:
    enum class Status {
        Ok,
        NoFurFolder, // the tinctures are there, no fur
        NotUsable,   // the palette does not hold 11 pictures: the set is empty
    };
    static constexpr int kPreviewWidth = 60;
    static constexpr int kPreviewHeight = 50;

    // Builds the set of the palette name (empty when not usable).
    Status load(const Paths& paths, const QString& paletteName);
    void clear();

    const std::vector<TinctureEntry>& entries() const { return entries_; }
    int size() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    bool isFur(int n) const { return n >= Palettes_kTinctures && n < size(); }
    const QString& paletteName() const { return palette_; }

    // The full-size picture of entry n (kept once read); null when it cannot
    // be read.
    QImage picture(int n) const;
    // The display picture of entry n (a fur's own picture); null when absent.
    QImage displayPicture(int n) const;
    // The texture of entry n with the doubled luminance and contrast
    // settings; a fur's marker pixels take the full-size tinctures of its
    // family. Null when a picture cannot be read.
    TinctureTexture texture(int n, int luminance, int contrast) const;
    // The 60 x 50 preview of entry n: a tincture's top-left corner; a fur
    // tiled six times the preview's size, recoloured and shrunk. Adjusted.
    QImage preview(int n, int luminance, int contrast) const;
    // The tile of entry n: a tincture's display picture; a fur recoloured with
    // the display pictures of its family's tinctures. Null when unreadable.
    QImage tileImage(int n) const;

    // Fur files are those whose name starts with "f" or has "-" as its
    // fourth character; other files of the fur folder are skipped, never
    // deleted.
    static bool isFurFileName(const QString& name);
    static QStringList furFiles(const QString& folder);
    static QString labelOf(const QString& fileName);

private:
    static constexpr int Palettes_kTinctures = 11;
    QImage recolouredFur(int n, bool display) const;

    QString palette_;
    std::vector<TinctureEntry> entries_;
    mutable std::map<int, QImage> pictures_;
};

} // namespace qiro
