/*
 * Names, finds, reads, writes and removes palettes on disk; every name and folder follows from one
 * letter. write() first checks the letter and the tinctures and creates both folders. It then
 * builds every full-size picture in memory. Only after that does it write each picture as a JPEG
 * at full size and as its top-left 80 x 60 crop into the display folder.
 */
#include "Palettes.h"

#include "shell/Paths.h"
#include "shell/Preferences.h"

#include "Bitmap.h"
#include "JpegCodec.h"
#include "Pictures.h"
#include "SafeFile.h"
#include "colouring/TinctureTexture.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace qiro {

const QStringList& Palettes::tinctureNames()
{
    static const QStringList names = {"Acier",   "Argent",  "Azur",   "Carnation",
                                      "Fer",     "Gueules", "Or",     "Orange",
                                      "Pourpre", "Sable",   "Sinople"};
    return names;
}

QString Palettes::fileName(QChar letter, int tincture)
{
    // Example: fileName('B', 5) gives "B06-Gueules.jpg". A tincture out of range leaves the name
    // part empty.
    return QString(letter) + QStringLiteral("%1").arg(tincture + 1, 2, 10, QLatin1Char('0')) +
           QLatin1Char('-') + tinctureNames().value(tincture) + QStringLiteral(".jpg");
}

QStringList Palettes::names(const Paths& paths)
{
    return QDir(paths.plus() + QStringLiteral("palettes/"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString Palettes::usedLetters(const QStringList& names)
{
    QString used;
    // "Palette X" has 9 characters, so index 8 is its letter; folders with other names add
    // nothing.
    for (const QString& n : names)
        if (n.size() == 9) used += n[8];
    return used;
}

QChar Palettes::firstFreeLetter(const QString& used)
{
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!used.contains(QLatin1Char(c))) return QLatin1Char(c);
    return {};
}

QString Palettes::fullFolder(const Paths& paths, const QString& name)
{
    return paths.plus() + QStringLiteral("palettes/") + name + QLatin1Char('/');
}

QString Palettes::displayFolder(const Paths& paths, const QString& name)
{
    return paths.plusDisplay() + QStringLiteral("palettes22/") + name + QLatin1Char('/');
}

QStringList Palettes::files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool Palettes::usable(const Paths& paths, const QString& name)
{
    // Only the number of files is checked, not their names or contents.
    return files(fullFolder(paths, name)).size() == kTinctures;
}

int& Palettes::lastChosen()
{
    // One value for the whole run, shared by every caller, starting at 0.
    static int index = 0;
    return index;
}

int Palettes::fixedByPreference(const QString& line)
{
    // Example: "PA112" gives 12. "PA1" alone, text that is not a number, or a number above
    // kMaxPaletteNumber gives -1.
    if (!line.startsWith(QLatin1String("PA1"))) return -1;
    bool ok = false;
    const int n = line.mid(3).toInt(&ok);
    return ok && n >= 0 && n <= Preferences::kMaxPaletteNumber ? n : -1;
}

int Palettes::openingIndex(int count)
{
    const Preferences& p = Preferences::global();
    const int wanted = p.autoPalette ? p.paletteNumber : lastChosen();
    // Example: with 3 palettes and a wanted index of 5, the window opens on palette 0.
    return wanted >= 0 && wanted < count ? wanted : 0;
}

QImage Palettes::adapted(const QImage& picture, Adaptation adaptation)
{
    const QImage src = to24(picture);
    // The picture is converted to 24 bits first; an unreadable one gives a null picture.
    if (src.isNull()) return {};
    if (adaptation == Adaptation::Stretch)
        return to24(
            src.scaled(kFullWidth, kFullHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return TinctureTexture::tiled(src, kFullWidth, kFullHeight);
}

QImage Palettes::fullPicture(const Tile& tile, Adaptation adaptation)
{
    switch (tile.state) {
    case Tile::State::Empty:
        return {};
    case Tile::State::Flat:
        // A flat tile becomes a full-size bitmap of its colour; its file is not read.
        return newBitmap(kFullWidth, kFullHeight, quint8(tile.colour.red()),
                         quint8(tile.colour.green()), quint8(tile.colour.blue()));
    case Tile::State::Picture:
        return adapted(Pictures::load(tile.file), adaptation);
    }
    return {};
}

bool Palettes::distinctTinctures(const std::array<Tile, kTinctures>& tiles)
{
    std::set<int> seen;
    for (const Tile& t : tiles)
        if (t.tincture >= 0 && t.tincture < kTinctures) seen.insert(t.tincture);
    return int(seen.size()) == kTinctures;
}

bool Palettes::write(const Paths& paths, QChar letter, const std::array<Tile, kTinctures>& tiles,
                     Adaptation adaptation, QString* error, const QStringList& shown)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return fail(QStringLiteral("no palette letter"));
    if (!distinctTinctures(tiles))
        return fail(QStringLiteral("the tiles do not hold 11 different tinctures"));
    const QString full = fullFolder(paths, paletteName(letter));
    const QString display = displayFolder(paths, paletteName(letter));
    // mkpath also succeeds when a folder already exists.
    if (!QDir().mkpath(full) || !QDir().mkpath(display))
        return fail(QStringLiteral("cannot create %1").arg(full));
    // Every picture is made before anything is written: an unreadable one
    // leaves the palette as it was.
    std::array<QImage, kTinctures> pictures;
    for (size_t k = 0; k < tiles.size(); ++k) {
        // An empty tile writes nothing, so its existing files stay.
        if (tiles[k].state == Tile::State::Empty) continue;
        pictures[k] = fullPicture(tiles[k], adaptation);
        if (pictures[k].isNull()) return fail(QStringLiteral("cannot read %1").arg(tiles[k].file));
    }
    for (size_t k = 0; k < tiles.size(); ++k) {
        if (pictures[k].isNull()) continue;
        // Example: with shown[3] = "B04-Fer.jpg", tile 3 overwrites that file even after its
        // tincture has changed.
        const QString name = int(k) < shown.size() && !shown[int(k)].isEmpty()
                                 ? shown[int(k)]
                                 : fileName(letter, tiles[k].tincture);
        // The display picture is cropped from the top-left corner, not scaled.
        const QImage small = pictures[k].copy(0, 0, kDisplayWidth, kDisplayHeight);
        QString why;
        // The first write that fails ends the loop with its reason; files written before it
        // remain.
        if (!Pictures::writeJpeg(pictures[k], full + name, kQuality, &why) ||
            !Pictures::writeJpeg(small, display + name, kQuality, &why))
            return fail(why);
    }
    return true;
}

bool Palettes::remove(const Paths& paths, QChar letter)
{
    bool ok = true;
    for (const QString& folder :
         {fullFolder(paths, paletteName(letter)), displayFolder(paths, paletteName(letter))}) {
        QDir dir(folder);
        if (!dir.exists()) continue;
        // Both folders are tried even when the first cannot be removed; a folder that does not
        // exist counts as removed.
        ok = dir.removeRecursively() && ok;
    }
    return ok;
}

} // namespace qiro
