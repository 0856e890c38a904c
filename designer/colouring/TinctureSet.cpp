/*
 * Builds the tincture and fur entries of a palette and turns an entry into a picture, texture,
 * preview or tile. load() must run first: it records the 11 tincture files with their optional
 * display pictures, then appends the furs of the fur folder. Full-size pictures are read on demand
 * and cached by index. A fur is drawn by recolouring its marker pixels with two tincture entries
 * chosen by its family, so furs rely on the tinctures sitting at fixed indices before them.
 */
#include "TinctureSet.h"

#include "colouring/Palettes.h"
#include "shell/Paths.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>

namespace qiro {

bool TinctureSet::isFurFileName(const QString& name)
{
    // The size test keeps name[3] in range for names shorter than four characters.
    return name.startsWith(QLatin1Char('f')) || (name.size() >= 4 && name[3] == QLatin1Char('-'));
}

QStringList TinctureSet::furFiles(const QString& folder)
{
    QStringList out;
    for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (isFurFileName(f)) out << f;
    return out;
}

QString TinctureSet::labelOf(const QString& fileName)
{
    // The chop count is clamped to what mid(4) left: "xyz-name.bmp" gives "name", while a
    // six-character name loses its two remaining characters and gives an empty label.
    return fileName.mid(4).chopped(qMin<qsizetype>(4, qMax<qsizetype>(0, fileName.size() - 4)));
}

void TinctureSet::clear()
{
    entries_.clear();
    pictures_.clear();
    palette_.clear();
}

TinctureSet::Status TinctureSet::load(const Paths& paths, const QString& paletteName)
{
    // The palette name is recorded even when the set turns out not usable.
    clear();
    palette_ = paletteName;
    const QString full = Palettes::fullFolder(paths, paletteName);
    const QStringList files = Palettes::files(full);
    if (files.size() != Palettes::kTinctures) return Status::NotUsable;
    const QString display = Palettes::displayFolder(paths, paletteName);
    for (const QString& f : files) {
        TinctureEntry e;
        e.label = labelOf(f);
        e.path = full + f;
        if (QFileInfo(display + f).isFile()) e.displayPath = display + f;
        entries_.push_back(e);
    }
    // Without the fur folder the 11 tinctures stay loaded; only the furs are missing.
    if (!QFileInfo(paths.furs()).isDir()) return Status::NoFurFolder;
    for (const QString& f : furFiles(paths.furs())) {
        TinctureEntry e;
        e.label = labelOf(f);
        e.path = paths.furs() + f;
        e.displayPath = e.path;
        e.fur = true;
        entries_.push_back(e);
    }
    return Status::Ok;
}

QImage TinctureSet::picture(int n) const
{
    if (n < 0 || n >= size()) return {};
    auto it = pictures_.find(n);
    if (it != pictures_.end()) return it->second;
    const QImage img = to24(Pictures::load(entries_[size_t(n)].path));
    // Only readable pictures are cached, so a failed read is tried again on the next call.
    if (!img.isNull()) pictures_[n] = img;
    return img;
}

QImage TinctureSet::displayPicture(int n) const
{
    if (n < 0 || n >= size() || entries_[size_t(n)].displayPath.isEmpty()) return {};
    return to24(Pictures::load(entries_[size_t(n)].displayPath));
}

QImage TinctureSet::recolouredFur(int n, bool display) const
{
    // n is not range-checked here because its callers check it; g and r are tincture indices below
    // 11.
    const FurFamily family = TinctureTexture::familyOf(entries_[size_t(n)].label);
    const int g = TinctureTexture::greenTincture(family);
    const int r = TinctureTexture::redTincture(family);
    const QImage green = display ? displayPicture(g) : picture(g);
    const QImage red = display ? displayPicture(r) : picture(r);
    return TinctureTexture::furRecoloured(picture(n), green, red);
}

TinctureTexture TinctureSet::texture(int n, int luminance, int contrast) const
{
    if (n < 0 || n >= size()) return {};
    const QImage img = isFur(n) ? recolouredFur(n, false) : picture(n);
    if (img.isNull()) return {};
    return TinctureTexture(img, luminance, contrast);
}

QImage TinctureSet::preview(int n, int luminance, int contrast) const
{
    if (n < 0 || n >= size()) return {};
    QImage shown;
    if (isFur(n)) {
        const QImage fur = recolouredFur(n, false);
        if (fur.isNull()) return {};
        // Tiling to 360 x 300 and then shrinking to 60 x 50 shows the fur's pattern six times
        // across and six times down.
        const QImage big = TinctureTexture::tiled(fur, 6 * kPreviewWidth, 6 * kPreviewHeight);
        shown = to24(big.scaled(kPreviewWidth, kPreviewHeight, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation));
    } else {
        const QImage img = picture(n);
        if (img.isNull()) return {};
        // A tincture is cut to its top-left 60 x 50 corner, or repeated when it is smaller.
        shown = TinctureTexture::tiled(img, kPreviewWidth, kPreviewHeight);
    }
    return TinctureTexture(shown, luminance, contrast).render(kPreviewWidth, kPreviewHeight);
}

QImage TinctureSet::tileImage(int n) const
{
    if (n < 0 || n >= size()) return {};
    if (isFur(n)) return recolouredFur(n, true);
    return displayPicture(n);
}

} // namespace qiro
