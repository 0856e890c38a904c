// qiro-registers: writes the delivered register package ezxreg.zip.
//
// Every entry is one structured description of arms (a field, plain or
// parted; an ordinary; charges on the field, around the ordinary or on it;
// or two such arms quartered). From it come both the French blazon and the
// picture: the shield, partition, ordinary and charge pictures of the
// element catalogue (ezxelem.zip), coloured zone by zone with the tincture
// pictures of the first palette (ezxpal.zip) through the colouring core, and
// stacked through the compositor, then brought to the viewer's 95 x 110.
//
// The generator checks what it writes: the rule of tincture (no metal on
// metal, no colour on colour), no two entries with the same arms, and every
// indexed word of every blazon in a group of the synonym list it writes. It
// is deterministic: the same tables give the same bytes.
//
// qiro-registers --tables DIR --elements ezxelem.zip --palettes ezxpal.zip
//                --work DIR --package OUT.zip [--sheet OUT.png]

#include "RegisterArms.h"
#include "ZipWriter.h"

#include "colouring/TinctureSet.h"
#include "colouring/TinctureTexture.h"
#include "colouring/ZoneColouring.h"
#include "compositing/Compositor.h"
#include "layers/ImageInsertion.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"
#include "registers/RegisterWords.h"
#include "shell/Paths.h"

#include "GifCodec.h"
#include "Scrambler.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSet>

#include <cstdio>
#include <map>
#include <optional>

using namespace qiro;
using namespace qiro::registers;

namespace {

// The main loop stops once this many entry lines exist. It also stops the run after fifty times as
// many attempts: 640 × 50 = 32000 tries, counting rejected ones.
constexpr int kEntries = 640;
constexpr int kWork = 190, kWorkH = 220; // twice the viewer's cell
constexpr int kCellW = 95, kCellH = 110;
// Names the folder, the .txt and .img members under dessins/, and the first tab column of every
// entry line.
const QString kPackage = QStringLiteral("armes_composees");

// ---- Pictures ----

struct Art {
    QImage shield;        // working size: red inside (the key), white outside
    OpacityMap shieldMap; // its opacity: the outside and the outline
    OpacityMap inside;    // the field: opaque inside the shield
    QImage blank;         // a white field to colour
    QRect box;            // the shield's box
    // One texture per entry of the first palette, in palette order, so a tincture's set index
    // selects its texture directly.
    std::vector<TinctureTexture> textures;
};

// Stretches to the exact size without smoothing, then converts to BGR888. colourZone and
// whitePixel rely on that layout when they read three bytes per pixel as blue, green, red.
QImage workingSize(const QImage& img, QSize size)
{
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

// Gives the bounding box of all pixels with nonzero opacity, taking corners as inclusive points:
// one opaque pixel at (5,7) gives a 1×1 box. A fully transparent map leaves x1 at -1 and returns a
// null QRect.
QRect opaqueBox(const OpacityMap& map)
{
    int x0 = map.width(), y0 = map.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.at(y, x) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The white zone of picture under click (or every white pixel with
// ensemble) painted with a tincture, through the colouring core.
void colourZone(QImage& result, const QImage& source, const OpacityMap& map, QPoint click,
                bool ensemble, const TinctureTexture& texture)
{
    ZoneOptions options;
    options.ensemble = ensemble;
    options.library = true;
    const FillMask mask = ZoneColouring::zoneMask(source, map, click, options);
    if (mask.isNull()) return;
    // Reads the clicked pixel from source as B,G,R bytes and passes it to paint reordered as red,
    // green, blue. This needs source in BGR888. If the mask is null, result is left unchanged.
    const uchar* px = source.constScanLine(click.y()) + 3 * click.x();
    Material material;
    material.texture = &texture;
    ZoneColouring::paint(result, source, mask, markers::Rgb{px[2], px[1], px[0]}, options,
                         material);
}

// A white pixel of the picture (where ensemble colouring starts).
std::optional<QPoint> whitePixel(const QImage& img, const OpacityMap& map)
{
    // Scans square rings of growing radius r around the centre. The transposed point covers the
    // horizontal sides of each ring, so every ring is walked in full. The first opaque pixel whose
    // three channels all exceed 250 wins, so the pixel nearest the centre is chosen.
    const int cx = img.width() / 2, cy = img.height() / 2;
    for (int r = 0; r < std::max(img.width(), img.height()); ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx : {-r, r}) {
                for (QPoint p : {QPoint(cx + dx, cy + dy), QPoint(cx + dy, cy + dx)}) {
                    if (!img.rect().contains(p) || map.at(p.y(), p.x()) == 0) continue;
                    const uchar* px = img.constScanLine(p.y()) + 3 * p.x();
                    if (px[0] > 250 && px[1] > 250 && px[2] > 250) return p;
                }
            }
    return std::nullopt;
}

// Takes the per-pixel minimum of two opacities, sized like a. It clips partition and ordinary
// pictures to the inside of the shield.
OpacityMap intersect(const OpacityMap& a, const OpacityMap& b)
{
    OpacityMap out(a.height(), a.width(), 0);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            out.at(y, x) = std::min(a.at(y, x), b.at(y, x));
    return out;
}

// Keeps references to the tables and the art, so both must outlive the painter. Each picture is
// built at working size and then closed by finish.
class Painter {
public:
    Painter(const Tables& t, const Art& art) : t_(t), art_(art) {}

    QImage simple(const Simple& s) const
    {
        CompositeBuffer buffer;
        buffer.create(kWork, kWorkH);
        // The field.
        if (s.partition >= 0) {
            const Piece& p = t_.partitions[s.partition];
            QImage coloured = p.picture.copy();
            for (qsizetype z = 0; z < p.zones.size(); ++z) {
                // Zone points are fractions of the shield box, turned into pixels by at.
                const QPoint click = at(p.zones[z]);
                colourZone(coloured, p.picture, p.opacity, click, false,
                           texture(p.zoneTincture[z] == 1 ? s.t1 : s.t2));
            }
            Compositor::compositeOver(coloured, intersect(p.opacity, art_.inside), 0, 0, buffer);
        } else {
            QImage coloured = art_.blank.copy();
            // With ensemble set, every white pixel of the blank field takes the field tincture,
            // starting from the box centre.
            colourZone(coloured, art_.blank, art_.inside, at({0.5, 0.5}), true, texture(s.field));
            Compositor::compositeOver(coloured, art_.inside, 0, 0, buffer);
        }
        // The ordinary.
        QRect ordinaryBox;
        if (s.ordinary >= 0) {
            const Piece& o = t_.ordinaries[s.ordinary];
            QImage coloured = o.picture.copy();
            // If the ordinary picture has no white pixel, it is composited as drawn, without a
            // tincture.
            if (const auto p = whitePixel(o.picture, o.opacity))
                colourZone(coloured, o.picture, o.opacity, *p, true, texture(s.ordinaryTincture));
            const OpacityMap map = intersect(o.opacity, art_.inside);
            Compositor::compositeOver(coloured, map, 0, 0, buffer);
            // The box of the clipped ordinary is what the OnOrdinary case below places charges
            // along.
            ordinaryBox = opaqueBox(map);
        }
        // The charges.
        if (s.role != Role::None) {
            const Piece& c = t_.charges[s.charge];
            QList<QPointF> places;
            double size = 0;
            if (s.role == Role::OnField) {
                places = number(s.count).places;
                size = number(s.count).size;
            } else if (s.role == Role::Accompanying) {
                const Piece& o = t_.ordinaries[s.ordinary];
                // Accompanying charges take the ordinary's own place lists for two or three, at a
                // fixed size of 0.24 of the shield width.
                places = s.count == 2 ? o.two : o.three;
                size = 0.24;
            } else {
                // Along a fess or a pale (the middle line of its box), or
                // one charge at the crossing of a cross.
                const QRectF b(ordinaryBox);
                const QRectF box(art_.box);
                if (t_.ordinaries[s.ordinary].word == QLatin1String("croix")) {
                    size = 0.17;
                    places << QPointF((b.center().x() - box.left()) / box.width(),
                                      (b.center().y() - box.top()) / box.height());
                } else {
                    // Size is 0.8 of the ordinary box's shorter side, relative to the shield
                    // width. Charges sit at fractions (i+1)/(count+1) along the longer side. For
                    // three charges that is 0.25, 0.5 and 0.75, so a fess box 120 wide gets x =
                    // left+30, +60 and +90.
                    size = std::min(b.width(), b.height()) * 0.8 / box.width();
                    for (int i = 0; i < s.count; ++i) {
                        const double f = (i + 1.0) / (s.count + 1.0);
                        const QPointF c = b.width() >= b.height()
                                              ? QPointF(b.left() + f * b.width(), b.center().y())
                                              : QPointF(b.center().x(), b.top() + f * b.height());
                        places << QPointF((c.x() - box.left()) / box.width(),
                                          (c.y() - box.top()) / box.height());
                    }
                }
            }
            // Converts the size to pixels, at least 8, and keeps the charge's aspect ratio. max(1,
            // width) avoids dividing by zero. With size 0.24 and a box 150 wide, side is 36.
            const int side = std::max(8, int(size * art_.box.width()));
            QImage scaled = workingSize(
                c.picture, QSize(side, side * c.picture.height() / std::max(1, c.picture.width())));
            // The charge is coloured once after scaling, then the same coloured image is stamped
            // centred on every place.
            const OpacityMap map = ImageInsertion::opacityFor(scaled, QStringLiteral("in"));
            QImage coloured = scaled.copy();
            if (const auto p = whitePixel(scaled, map))
                colourZone(coloured, scaled, map, *p, true, texture(s.chargeTincture));
            for (const QPointF& place : places) {
                const QPoint centre = at(place);
                Compositor::compositeOver(coloured, map, centre.x() - scaled.width() / 2,
                                          centre.y() - scaled.height() / 2, buffer);
            }
        }
        return finish(buffer);
    }

    // Renders both halves as complete arms, outline included. It then shrinks each one's shield
    // box into a quarter inset by 3 pixels: the first arms in quarters one and four, the second in
    // two and three. The result is clipped to the shield inside and finished with the dividing
    // lines.
    QImage quartered(const Arms& a) const
    {
        const QImage one = simple(a.a), two = simple(a.b);
        CompositeBuffer buffer;
        buffer.create(kWork, kWorkH);
        const QRect box = art_.box;
        const int mx = box.center().x(), my = box.center().y();
        // The quarters split the whole working picture at the shield box centre. Inclusive corners
        // and the +1 offsets keep them from overlapping.
        const QRect quarters[4] = {QRect(QPoint(0, 0), QPoint(mx, my)),
                                   QRect(QPoint(mx + 1, 0), QPoint(kWork - 1, my)),
                                   QRect(QPoint(0, my + 1), QPoint(mx, kWorkH - 1)),
                                   QRect(QPoint(mx + 1, my + 1), QPoint(kWork - 1, kWorkH - 1))};
        QImage whole(kWork, kWorkH, QImage::Format_BGR888);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            for (int q = 0; q < 4; ++q) {
                const QImage& src = (q == 0 || q == 3) ? one : two;
                // Each quarter shows its arms whole, shrunk into it.
                painter.drawImage(quarters[q].adjusted(3, 3, -3, -3), src,
                                  QRect(art_.box.topLeft() / 1, art_.box.size()));
            }
        }
        Compositor::compositeOver(whole, art_.inside, 0, 0, buffer);
        return finish(buffer, true);
    }

private:
    // Truncates fractions of the shield box to pixels. For example, 0.5 on a box with left 20 and
    // width 150 gives x = 20 + 75 = 95.
    QPoint at(QPointF f) const
    {
        const QRect& b = art_.box;
        return {b.left() + int(f.x() * b.width()), b.top() + int(f.y() * b.height())};
    }
    // Goes from a table tincture, to its palette index found in loadArt, to the texture built from
    // that index.
    const TinctureTexture& texture(int tincture) const
    {
        return art_.textures[std::size_t(t_.tinctures[tincture].set)];
    }
    // A linear search by value. A count absent from the number table stops the run.
    const Number& number(int n) const
    {
        for (const Number& x : t_.numbers)
            if (x.n == n) return x;
        die(QStringLiteral("no number %1").arg(n));
    }
    // The buffer on white, the shield on top (its outline, and white over
    // whatever went beyond it).
    QImage finish(CompositeBuffer& buffer, bool crossLines = false) const
    {
        // The shield is composited last, so its white outside covers any part of a charge or
        // ordinary that goes past the edge. Moving this step earlier would let those parts show.
        Compositor::compositeOver(art_.shield, art_.shieldMap, 0, 0, buffer);
        QImage picture(kWork, kWorkH, QImage::Format_BGR888);
        picture.fill(Qt::white);
        Compositor::putOnPicture(buffer, picture);
        // Only quartered arms ask for the two black lines. They are clipped to the shield box so
        // they stop at its edges.
        if (crossLines) {
            QPainter painter(&picture);
            painter.setPen(QPen(Qt::black, 2));
            const QRect& b = art_.box;
            painter.setClipRegion(QRegion(b));
            painter.drawLine(b.center().x(), b.top(), b.center().x(), b.bottom());
            painter.drawLine(b.left(), b.center().y(), b.right(), b.center().y());
        }
        return picture;
    }

    const Tables& t_;
    const Art& art_;
};

// ---- Loading the catalogue and the palette ----

QImage firstEntry(const QString& archive, int entry)
{
    // Returns the picture at the given position in the archive's entry list. A missing list, a
    // list that is too short, or an unreadable picture stops the run.
    const auto names = ElementArchive::entries(archive);
    if (!names || names->size() <= entry) die(archive + QStringLiteral(": no entry %1").arg(entry));
    QImage img = ElementArchive::picture(archive, names->at(entry));
    if (img.isNull()) die(archive + QStringLiteral(": entry %1 unreadable").arg(entry));
    return img;
}

// Fills the tables in place: pictures and opacities of the pieces, and each tincture's palette
// index. It must therefore run before anything that reads those fields.
Art loadArt(Tables& t, const Paths& paths)
{
    Art art;
    const QImage shield = firstEntry(ElementCatalogue::shieldsArchive(paths, false), 0);
    art.shield = workingSize(shield, QSize(kWork, kWorkH));
    art.shieldMap = ImageInsertion::opacityFor(art.shield, QStringLiteral("in"));
    // The inside is the inverse of the shield's opacity: opaque exactly where the shield map is 0.
    // Its bounding box becomes the reference box for every fraction.
    art.inside = OpacityMap(kWorkH, kWork, 0);
    for (int y = 0; y < kWorkH; ++y)
        for (int x = 0; x < kWork; ++x)
            art.inside.at(y, x) = art.shieldMap.at(y, x) == 0 ? OpacityMap::kOpaque : 0;
    art.box = opaqueBox(art.inside);
    art.blank = QImage(kWork, kWorkH, QImage::Format_BGR888);
    art.blank.fill(Qt::white);
    const QSize size(kWork, kWorkH);
    for (Piece& p : t.partitions) {
        p.picture =
            workingSize(firstEntry(ElementCatalogue::elementArchive(paths, p.code), p.entry), size);
        p.opacity = ImageInsertion::opacityFor(p.picture, QStringLiteral("in"));
    }
    for (Piece& p : t.ordinaries) {
        p.picture =
            workingSize(firstEntry(ElementCatalogue::elementArchive(paths, p.code), p.entry), size);
        p.opacity = ImageInsertion::opacityFor(p.picture, QStringLiteral("in"));
    }
    // Charges are not brought to working size here. simple scales them separately for each
    // placement.
    for (Piece& p : t.charges)
        p.picture = firstEntry(ElementCatalogue::elementArchive(paths, p.code, 2), 0)
                        .convertToFormat(QImage::Format_BGR888);
    // Palette folders are sorted by name and only the first is used.
    const QStringList palettes = QDir(paths.path(QStringLiteral("/sources/plus/palettes/")))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (palettes.isEmpty()) die(QStringLiteral("no palette"));
    TinctureSet set;
    set.load(paths, palettes.first());
    for (Tincture& tin : t.tinctures) {
        // Labels match case-insensitively. If several entries match, the last one wins. A tincture
        // left without an index stops the run.
        for (int n = 0; n < set.size(); ++n)
            if (set.entries()[std::size_t(n)].label.compare(tin.label, Qt::CaseInsensitive) == 0)
                tin.set = n;
        if (tin.set < 0) die(QStringLiteral("no tincture picture ") + tin.label);
    }
    for (int n = 0; n < set.size(); ++n)
        art.textures.push_back(set.texture(n, 0, 0));
    return art;
}

// ---- Entries ----

class Random {
public:
    // A linear congruential step modulo 2^32 through unsigned wraparound. From the fixed seed, the
    // same calls always give the same sequence, which keeps the output bytes stable.
    quint32 next() { return state_ = state_ * 1664525u + 1013904223u; }
    // Drops the low eight bits, then reduces modulo n, which must be positive.
    int below(int n) { return int((next() >> 8) % quint32(n)); }

private:
    quint32 state_ = 20261213u;
};

// Out of 10 kinds, kind 9 gives a parted field and kinds 4–8 a plain field with an ordinary. Kinds
// 0–3 give a plain field with one to three charges on it. A quarter draws from 2 kinds and so
// always gets a plain field with charges. The whole arms are redrawn until keepsTheRule accepts
// them.
Simple randomSimple(const Tables& t, Random& r, bool forQuarter)
{
    for (;;) {
        Simple s;
        const int kind = r.below(forQuarter ? 2 : 10);
        if (!forQuarter && kind == 9) {
            s.partition = r.below(int(t.partitions.size()));
            s.t1 = r.below(int(t.tinctures.size()));
            s.t2 = r.below(int(t.tinctures.size()));
        } else {
            s.field = r.below(int(t.tinctures.size()));
            const bool ordinary = !forQuarter && kind >= 4;
            if (ordinary) {
                s.ordinary = r.below(int(t.ordinaries.size()));
                s.ordinaryTincture = r.below(int(t.tinctures.size()));
                const Piece& o = t.ordinaries[s.ordinary];
                const int role = r.below(3);
                // Accompanying charges need at least one place list. The count follows the lists
                // present, with a coin toss when both exist. Role 0, or an unmet role, leaves the
                // ordinary without charges.
                if (role == 1 && (!o.two.isEmpty() || !o.three.isEmpty())) {
                    s.role = Role::Accompanying;
                    s.count = o.three.isEmpty() ? 2 : (o.two.isEmpty() ? 3 : 2 + r.below(2));
                } else if (role == 2 &&
                           (o.word == "fasce" || o.word == "pal" || o.word == "croix")) {
                    s.role = Role::OnOrdinary;
                    s.count = o.word == "croix" ? 1 : 3;
                }
            } else {
                s.role = Role::OnField;
                s.count = 1 + r.below(3);
            }
            if (s.role != Role::None) {
                s.charge = r.below(int(t.charges.size()));
                s.chargeTincture = r.below(int(t.tinctures.size()));
            }
        }
        if (keepsTheRule(t, s)) return s;
    }
}

// Builds first part, optional middle part and last part. The particle is drawn before the vowel
// test, so every name consumes the same number of draws. A vowel start always gives "d'", and a
// drawn "d'" before a consonant becomes "de ".
QString randomName(const Tables& t, Random& r)
{
    QString name = t.first[r.below(int(t.first.size()))];
    if (r.below(2)) name += t.middle[r.below(int(t.middle.size()))];
    name += t.last[r.below(int(t.last.size()))];
    const QString particle = t.particles[r.below(int(t.particles.size()))];
    if (opensWithVowel(name)) return QStringLiteral("d'") + name;
    return particle == QLatin1String("d'") ? QStringLiteral("de ") + name : particle + ' ' + name;
}

QStringList scrambled(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << Scrambler::scramble(l, Scrambler::Positions::Register);
    return out;
}

// Every line, the last included, is encoded by TextCodec and ends with CR LF.
QByteArray fileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += TextCodec::encode(l) + "\r\n";
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // Chooses the offscreen platform unless one is set, so the image work runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QMap<QString, QString> opt;
    const QStringList args = app.arguments();
    // Options are read as flag/value pairs. A trailing odd argument is ignored, and a repeated
    // flag keeps its last value.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2)
        opt[args[i]] = args[i + 1];
    for (const char* need : {"--tables", "--elements", "--palettes", "--work", "--package"})
        if (!opt.contains(QLatin1String(need))) die(QStringLiteral("missing ") + need);
    QElapsedTimer timer;
    timer.start();

    // A program folder of the catalogue and the palettes, in the build's
    // working folder.
    const QString work = opt["--work"];
    // The work folder is emptied before extracting and again at the end, so old files cannot mix
    // in.
    QDir(work).removeRecursively();
    for (const QString& pkg : {opt["--elements"], opt["--palettes"]}) {
        ZipArchive zip(pkg);
        if (!zip.extractAll(work, ZipArchive::Folders::KeepFolders))
            die(pkg + ": " + zip.errorString());
    }
    const Paths paths(work);
    // Order matters: loadArt completes the tables before the blazoner and the painter are built on
    // them.
    Tables t = readTables(opt["--tables"]);
    const Art art = loadArt(t, paths);
    const Blazoner blazoner(t);
    const Painter painter(t, art);

    // The entries: distinct arms, names distinct too.
    Random r;
    QSet<QString> blazons, names;
    QStringList entryLines;
    elements::ZipWriter pictures;
    std::vector<QImage> cells;
    // Groups are '$'-separated word lists. Every word goes into one set, used to check the words
    // of each blazon.
    const QStringList groups = synonymGroups(t);
    QSet<QString> grouped;
    for (const QString& g : groups)
        for (const QString& w : g.split('$', Qt::SkipEmptyParts))
            grouped.insert(w);
    int attempts = 0;
    while (entryLines.size() < kEntries) {
        if (++attempts > kEntries * 50) die(QStringLiteral("not enough distinct arms"));
        Arms a;
        // About one entry in twelve is quartered. Quarters whose halves blazon identically are
        // rejected.
        a.quartered = r.below(12) == 0;
        a.a = randomSimple(t, r, a.quartered);
        if (a.quartered) {
            a.b = randomSimple(t, r, true);
            if (blazoner.simple(a.a) == blazoner.simple(a.b)) continue;
        }
        const QString blazon = blazoner.blazon(a);
        // A repeated blazon is skipped. The random state has moved on, so the next try differs.
        if (blazons.contains(blazon)) continue;
        // A word outside every group stops the whole run instead of skipping the entry.
        for (const QString& w : RegisterWords::extract(blazon))
            if (!grouped.contains(w))
                die(QStringLiteral("\"%1\" of \"%2\" is in no synonym group").arg(w, blazon));
        QString name;
        // Names are redrawn until unused, with no attempt limit.
        do
            name = randomName(t, r);
        while (names.contains(name));
        blazons.insert(blazon);
        names.insert(name);
        const QImage full = a.quartered ? painter.quartered(a) : painter.simple(a.a);
        // Crops the shield box plus a 2-pixel margin, then scales it smoothly to the 95×110 cell.
        const QImage cell =
            full.copy(art.box.adjusted(-2, -2, 2, 2))
                .scaled(kCellW, kCellH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_BGR888);
        const QByteArray gif = GifCodec::encode(cell);
        if (gif.size() < 7) die(QStringLiteral("a picture cannot be written"));
        const QString member =
            QStringLiteral("%1.gif").arg(entryLines.size() + 1, 4, 10, QLatin1Char('0'));
        // Members are numbered from 0001.gif in entry order. The first six bytes, the GIF
        // signature and version, are left out of what is stored.
        pictures.add(member, gif.mid(6), true);
        // Each entry line holds five tab-separated fields: package, member, name, the tables'
        // second value, and blazon.
        entryLines << QStringList{kPackage, member, name, t.second, blazon}.join('\t');
        cells.push_back(cell);
    }

    // The number list: the numbers written as words and as ordinals.
    QStringList numbers;
    const char* const words[] = {"un",  "deux", "trois", "quatre", "cinq",
                                 "six", "sept", "huit",  "neuf",   "dix"};
    // For each number the list gets the word and the ordinal, each followed by '$' and the digits.
    // For 2 that gives "deux$2" and "2e$2"; for 1, "un$1" and "1er$1".
    for (int n = 1; n <= 10; ++n) {
        numbers << QStringLiteral("%1$%2").arg(QLatin1String(words[n - 1])).arg(n);
        numbers << QStringLiteral("%1%2$%1").arg(n).arg(n == 1 ? "er" : "e");
    }

    QString error;
    // The picture archive's bytes become the .img member. Empty bytes mean it failed, with the
    // reason in error.
    QByteArray img = pictures.bytes(&error);
    if (img.isEmpty()) die(error);
    elements::ZipWriter package;
    const QString root = QStringLiteral("dessins/");
    package.add(root + "INDX.txt", fileBytes(scrambled(groups)), true);
    package.add(root + "INDC.txt", fileBytes(scrambled(numbers)), true);
    package.add(root + kPackage + '/' + kPackage + ".txt", fileBytes(scrambled(entryLines)), true);
    package.add(root + kPackage + '/' + kPackage + ".img", img, false);
    if (!package.write(opt["--package"], &error)) die(error);

    if (opt.contains("--sheet")) {
        const int columns = 20;
        // Rounds up to whole rows: 640 cells in 20 columns give 32 rows, for a sheet 1980×3648
        // with 2-pixel borders around each cell.
        const int rowsCount = int((cells.size() + columns - 1) / columns);
        QImage sheet(columns * (kCellW + 4), rowsCount * (kCellH + 4), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (std::size_t i = 0; i < cells.size(); ++i)
            p.drawImage(int(i % columns) * (kCellW + 4) + 2, int(i / columns) * (kCellH + 4) + 2,
                        cells[i]);
        // Painting is ended before the sheet is saved.
        p.end();
        sheet.save(opt["--sheet"]);
    }
    QDir(work).removeRecursively();
    std::printf("%lld entries, %lld synonym groups, %lld ms\n", qlonglong(entryLines.size()),
                qlonglong(groups.size()), qlonglong(timer.elapsed()));
    return 0;
}
