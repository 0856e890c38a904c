#include "blazon/ArmsBuilder.h"

#include "blazon/BlazonLimits.h"
#include "blazon/BlazonParser.h"
#include "blazon/ChargeLayout.h"
#include "blazon/ElementFinder.h"
#include "colouring/ColouringSession.h"
#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "document/DrawingChange.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementInsertion.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <queue>

namespace qiro::blazon {

namespace {

QString upperFirst(const QString& s)
{
    return s.left(1).toUpper() + s.mid(1);
}

QString plainLower(const QString& s)
{
    return BlazonLexicon::withoutAccents(s.toLower()).replace(QLatin1Char('-'), QLatin1Char(' '));
}

bool isWhite(const uchar* p)
{
    return p[0] > 250 && p[1] > 250 && p[2] > 250;
}

struct Zone {
    QPoint seed;
    double cx = 0, cy = 0;
    qint64 pixels = 0;
};

// The white zones of a partition picture inside box, with which touch which
// across their dividing lines.
void whiteZones(const QImage& img, const QRect& box, QList<Zone>& zones,
                QSet<QPair<int, int>>& touching, std::vector<int>* labels = nullptr)
{
    const int w = img.width(), h = img.height();
    std::vector<int> label(size_t(w) * h, -1);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (label[size_t(y) * w + x] >= 0 || !isWhite(img.constScanLine(y) + 3 * x)) continue;
            Zone z;
            z.seed = {x, y};
            const int id = int(zones.size());
            std::queue<QPoint> q;
            q.push({x, y});
            label[size_t(y) * w + x] = id;
            while (!q.empty()) {
                const QPoint p = q.front();
                q.pop();
                ++z.pixels;
                z.cx += p.x();
                z.cy += p.y();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (!box.contains(n) || label[size_t(n.y()) * w + n.x()] >= 0) continue;
                    if (!isWhite(img.constScanLine(n.y()) + 3 * n.x())) continue;
                    label[size_t(n.y()) * w + n.x()] = id;
                    q.push(n);
                }
            }
            z.cx /= z.pixels;
            z.cy /= z.pixels;
            zones << z;
        }
    }
    // Two zones touch when a short run of line pixels parts them.
    constexpr int kLine = 24;
    const auto scan = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            int last = -1, gap = 0;
            for (int j = 0; j < length; ++j) {
                const int l = at(i, j);
                if (l < 0) {
                    ++gap;
                    continue;
                }
                if (last >= 0 && l != last && gap <= kLine)
                    touching.insert({std::min(l, last), std::max(l, last)});
                last = l;
                gap = 0;
            }
        }
    };
    scan(box.height(), box.width(),
         [&](int i, int j) { return label[size_t(box.top() + i) * w + box.left() + j]; });
    scan(box.width(), box.height(),
         [&](int i, int j) { return label[size_t(box.top() + j) * w + box.left() + i]; });
    (void)h;
    if (labels) *labels = std::move(label);
}

} // namespace

QRectF ArmsBuilder::fieldBox()
{
    return {40, 40, 760, 1000};
}

ArmsBuilder::ArmsBuilder(Paths paths, const BlazonLexicon& lexicon)
    : paths_(std::move(paths)), lexicon_(lexicon)
{
}

namespace {

// Where a shield's contents go: the pixels of its part (a mask of the
// canvas, 255 inside) and the box charges are laid out in.
struct Region {
    QImage mask; // Format_Grayscale8, the canvas's size
    QRectF box;  // the bounding box of the mask
    QRectF area; // where charges stand
    // The whole field: pieces are drawn as the catalogue draws them; in a
    // part they are drawn scaled from the field to the part's box.
    bool whole = false;
};

// An element picture of the canvas's size laid on a region: as it is on
// the whole field, scaled from the field to the part's box in a part.
QImage placedIn(const QImage& picture, const Region& r, const QRectF& field)
{
    if (r.whole || picture.isNull()) return picture;
    QImage out(picture.size(), QImage::Format_BGR888);
    out.fill(QColor(255, 0, 0));
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(r.box, picture, field);
    p.end();
    return out;
}

QImage emptyMask(QSize size)
{
    QImage m(size, QImage::Format_Grayscale8);
    m.fill(0);
    return m;
}

// The pixels of a picture that are not the transparent red key.
QImage opaqueMask(const QImage& picture)
{
    QImage m = emptyMask(picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* p = picture.constScanLine(y);
        uchar* o = m.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, p += 3)
            o[x] = (p[2] > 200 && p[1] < 60 && p[0] < 60) ? 0 : 255;
    }
    return m;
}

QImage intersected(const QImage& a, const QImage& b)
{
    QImage m = a.copy();
    for (int y = 0; y < m.height(); ++y) {
        uchar* o = m.scanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < m.width(); ++x)
            o[x] = o[x] && q[x] ? 255 : 0;
    }
    return m;
}

// Grows a mask by radius pixels (a square neighbourhood, in two passes).
QImage dilated(const QImage& m, int radius)
{
    const int w = m.width(), h = m.height();
    QImage row = emptyMask(m.size());
    for (int y = 0; y < h; ++y) {
        const uchar* in = m.constScanLine(y);
        uchar* out = row.scanLine(y);
        int last = -(1 << 20);
        for (int x = 0; x < w; ++x) {
            if (in[x]) last = x;
            if (x - last <= radius) out[x] = 255;
        }
        last = 1 << 20;
        for (int x = w - 1; x >= 0; --x) {
            if (in[x]) last = x;
            if (last - x <= radius) out[x] = 255;
        }
    }
    QImage out = emptyMask(m.size());
    for (int x = 0; x < w; ++x) {
        int last = -(1 << 20);
        for (int y = 0; y < h; ++y) {
            if (row.constScanLine(y)[x]) last = y;
            if (y - last <= radius) out.scanLine(y)[x] = 255;
        }
        last = 1 << 20;
        for (int y = h - 1; y >= 0; --y) {
            if (row.constScanLine(y)[x]) last = y;
            if (last - y <= radius) out.scanLine(y)[x] = 255;
        }
    }
    return out;
}

QImage inverted(const QImage& m)
{
    QImage o = m.copy();
    o.invertPixels();
    return o;
}

QRectF boundsOf(const QImage& m)
{
    int x0 = m.width(), y0 = m.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < m.height(); ++y) {
        const uchar* p = m.constScanLine(y);
        for (int x = 0; x < m.width(); ++x)
            if (p[x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1 + 1, y1 + 1));
}

// The largest box centred near the middle of a mask that lies inside it,
// shrunk from its bounds: where the charges of a part stand.
QRectF innerArea(const QImage& m, const QRectF& bounds)
{
    const auto inside = [&](const QRectF& r) {
        const QRect q = r.toAlignedRect();
        for (int y = q.top(); y <= q.bottom(); y += 6)
            for (int x = q.left(); x <= q.right(); x += 6)
                if (!QRect(QPoint(), m.size()).contains(x, y) || !m.constScanLine(y)[x])
                    return false;
        return true;
    };
    // The centre of the part's pixels.
    double sx = 0, sy = 0, n = 0;
    for (int y = int(bounds.top()); y < int(bounds.bottom()); y += 4)
        for (int x = int(bounds.left()); x < int(bounds.right()); x += 4)
            if (m.constScanLine(y)[x]) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n == 0) return bounds;
    const QPointF c(sx / n, sy / n);
    for (double f = 0.9; f > 0.1; f -= 0.05) {
        const QRectF r(c.x() - bounds.width() * f / 2, c.y() - bounds.height() * f / 2,
                       bounds.width() * f, bounds.height() * f);
        if (inside(r)) return r;
    }
    return QRectF(c - QPointF(20, 20), QSizeF(40, 40));
}

bool isRedKey(const uchar* p)
{
    return p[2] > 200 && p[1] < 60 && p[0] < 60;
}

// Whether the charge picture drawn in box keeps within allowed.
bool fits(const QImage& picture, const QRectF& box, const QImage& allowed)
{
    const QSize size = picture.size().scaled(box.size().toSize(), Qt::KeepAspectRatio);
    if (size.isEmpty()) return false;
    const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int left = int(box.center().x() - size.width() / 2.0);
    const int top = int(box.center().y() - size.height() / 2.0);
    for (int y = 0; y < scaled.height(); ++y) {
        const int cy = top + y;
        if (cy < 0 || cy >= allowed.height()) return false;
        const uchar* p = scaled.constScanLine(y);
        const uchar* a = allowed.constScanLine(cy);
        for (int x = 0; x < scaled.width(); ++x, p += 3) {
            if (isRedKey(p)) continue;
            const int cx = left + x;
            if (cx < 0 || cx >= allowed.width() || !a[cx]) return false;
        }
    }
    return true;
}

// The box, shrunk about its centre and then moved a little, until the
// picture drawn in it keeps within allowed; the smallest tried when none
// does.
QRectF fitted(const QImage& picture, const QRectF& box, const QImage& allowed)
{
    if (allowed.isNull() || picture.isNull()) return box;
    static const double scales[] = {1, 0.9, 0.8, 0.7, 0.6, 0.5};
    for (double s : scales) {
        const QSizeF size = box.size() * s;
        const double step = box.width() * 0.12;
        for (const QPointF d : {QPointF(0, 0), QPointF(0, -step), QPointF(0, step),
                                QPointF(-step, 0), QPointF(step, 0), QPointF(-step, -step),
                                QPointF(step, -step), QPointF(-step, step), QPointF(step, step)}) {
            const QRectF r(box.center() + d - QPointF(size.width() / 2, size.height() / 2), size);
            if (fits(picture, r, allowed)) return r;
        }
    }
    // Nothing near: the nearest free place in rings around the box, smaller.
    for (double s : {0.8, 0.6, 0.45, 0.3}) {
        const QSizeF size = box.size() * s;
        const double step = box.width() * 0.2;
        for (int ring = 1; ring <= 8; ++ring)
            for (int k = 0; k < 8 * ring; ++k) {
                const double a = 2 * M_PI * k / (8 * ring);
                const QPointF c = box.center() + QPointF(std::cos(a), std::sin(a)) * (ring * step);
                const QRectF r(c - QPointF(size.width() / 2, size.height() / 2), size);
                if (fits(picture, r, allowed)) return r;
            }
    }
    const QSizeF size = box.size() * 0.3;
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Takes a placed charge's box out of the room left to the next ones.
void take(QImage& allowed, const QRectF& box)
{
    const QRect r = box.toAlignedRect().adjusted(-4, -4, 4, 4).intersected(allowed.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        memset(allowed.scanLine(y) + r.left(), 0, size_t(r.width()));
}

// A picture of the canvas's size: outside mask, the red key.
QImage clipped(const QImage& picture, const QImage& mask)
{
    QImage out = picture.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < out.height() && y < mask.height(); ++y) {
        uchar* p = out.scanLine(y);
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < out.width() && x < mask.width(); ++x, p += 3)
            if (!m[x]) {
                p[0] = 0;
                p[1] = 0;
                p[2] = 255;
            }
    }
    return out;
}

// The attitudes and variants a picture shows; the others ("posé",
// "mouvant", "affronté"…) say where or how a charge stands, not how it is
// drawn.
bool pictorial(const QString& word)
{
    static const QSet<QString> words = {
        QStringLiteral("rampant"),
        QStringLiteral("passant"),
        QStringLiteral("arrêté"),
        QStringLiteral("saillant"),
        QStringLiteral("assis"),
        QStringLiteral("couché"),
        QStringLiteral("léopardé"),
        QStringLiteral("regardant"),
        QStringLiteral("contourné"),
        QStringLiteral("éployé"),
        QStringLiteral("bicéphale"),
        QStringLiteral("arraché"),
        QStringLiteral("coupé"),
        QStringLiteral("issant"),
        QStringLiteral("naissant"),
        QStringLiteral("essorant"),
        QStringLiteral("volant"),
        QStringLiteral("couronné"),
        QStringLiteral("la queue fourchée"),
        QStringLiteral("la queue fourchée et passée en sautoir"),
        QStringLiteral("élancé"),
        QStringLiteral("courant"),
        QStringLiteral("cabré"),
        QStringLiteral("renversé"),
        QStringLiteral("versé"),
        QStringLiteral("montant"),
        QStringLiteral("tourné"),
    };
    return words.contains(word);
}

} // namespace

// One build: the drawing, the palette and what could not be drawn.
class ArmsBuilder::Session {
public:
    Session(const Paths& paths, const BlazonLexicon& lexicon, Drawing& d, ArmsBuild& out,
            const ArmsBuildOptions& options)
        : paths_(paths), lexicon_(lexicon), d_(d), out_(out), options_(options), finder_(paths)
    {
    }

    bool loadPalette(const QString& wanted)
    {
        const QStringList names = Palettes::names(paths_);
        QString palette = names.value(0);
        for (const QString& n : names)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0) palette = n;
        if (palette.isEmpty()) return false;
        set_.load(paths_, palette);
        return !set_.isEmpty();
    }

    int entryOf(const QString& tincture) const
    {
        static const QHash<QString, QString> labels = {
            {QStringLiteral("orangé"), QStringLiteral("orange")}};
        const QString want = plainLower(labels.value(tincture, tincture));
        for (int n = 0; n < set_.size(); ++n)
            if (plainLower(set_.entries()[size_t(n)].label) == want) return n;
        return -1;
    }

    // Colours the selected image: every white pixel (ensemble), or the zone
    // under each point.
    void colour(const QString& tincture, const QList<QPoint>& points, bool ensemble)
    {
        const int entry = entryOf(tincture);
        if (entry < 0) {
            if (!tincture.isEmpty()) noteOnce(tincture);
            return;
        }
        ColouringSession session;
        if (!session.open(d_)) return;
        session.setTinctures(&set_);
        session.ensemble = ensemble;
        if (!session.selectEntry(entry)) return;
        for (const QPoint& p : points)
            session.click(p);
        session.validate();
    }

    // The first white pixel of a picture inside where, from its middle out.
    std::optional<QPoint> whiteIn(const QImage& img, const QRectF& where) const
    {
        const QRect r = where.toAlignedRect().intersected(img.rect());
        const QPoint c = r.center();
        for (int radius = 0; radius < std::max(r.width(), r.height()); radius += 2)
            for (const QPoint d :
                 {QPoint(0, 0), QPoint(radius, 0), QPoint(-radius, 0), QPoint(0, radius),
                  QPoint(0, -radius), QPoint(radius, radius), QPoint(-radius, -radius),
                  QPoint(radius, -radius), QPoint(-radius, radius)}) {
                const QPoint p = c + d;
                if (r.contains(p) && isWhite(img.constScanLine(p.y()) + 3 * p.x())) return p;
            }
        return std::nullopt;
    }

    void noteOnce(const QString& what)
    {
        if (!out_.notDrawn.contains(what)) out_.notDrawn << what;
    }

    const LexiconEntry* entry(WordKind kind, const QString& name) const
    {
        return lexicon_.find(kind, name);
    }

    bool progress()
    {
        ++layers_;
        return !options_.progress || options_.progress(layers_);
    }

    // Adds a picture of the canvas's size, clipped to mask, as a new layer.
    int addLayer(const QImage& picture, const QImage& mask, const QString& name)
    {
        if (cancelled_) return -1;
        const QImage layer = mask.isNull() ? picture : clipped(picture, mask);
        const int index = ImageInsertion::add(d_, layer, d_.uniqueName(name), QStringLiteral("in"),
                                              ImageInsertion::Variant::WorkingFolder);
        if (!progress()) cancelled_ = true;
        return index;
    }

    // The element's entry best fitting the variants (lines, pieces), as a
    // picture of the canvas's size; the variants it lacks in missing.
    QImage elementPicture(const QString& code, const QStringList& variants,
                          QStringList* missing = nullptr)
    {
        const QString archive = ElementCatalogue::elementArchive(paths_, code);
        const auto entries = ElementArchive::entries(archive);
        if (!entries || entries->isEmpty()) return {};
        QImage picture =
            ElementArchive::picture(archive, ElementFinder::bestEntry(*entries, variants, missing));
        if (picture.isNull()) return {};
        picture = picture.convertToFormat(QImage::Format_BGR888);
        if (picture.size() != QSize(d_.width(), d_.height())) {
            // Pieces are drawn on the canvas; centre anything else on it.
            QImage canvas(d_.width(), d_.height(), QImage::Format_BGR888);
            canvas.fill(QColor(255, 0, 0));
            QPainter p(&canvas);
            p.drawImage(QPoint(ImageInsertion::centre(d_.width(), picture.width()),
                               ImageInsertion::centre(d_.height(), picture.height())),
                        picture);
            p.end();
            picture = canvas;
        }
        return picture;
    }

    Region wholeField() const
    {
        Region r;
        r.mask = emptyMask(QSize(d_.width(), d_.height()));
        const QRect box = fieldBox().toAlignedRect().intersected(r.mask.rect());
        for (int y = box.top(); y <= box.bottom(); ++y)
            memset(r.mask.scanLine(y) + box.left(), 255, size_t(box.width()));
        r.box = fieldBox();
        r.area = fieldBox();
        r.whole = true;
        return r;
    }

    // The field: a white layer the shield's shape frames, coloured whole.
    void plainField(const QString& tincture)
    {
        QImage blank(d_.width(), d_.height(), QImage::Format_BGR888);
        blank.fill(Qt::white);
        if (addLayer(blank, QImage(), QStringLiteral("Champ")) < 0) return;
        colour(tincture, {fieldBox().center().toPoint()}, true);
    }

    // The partition of a shield's field inside its region: its layer, its
    // zones coloured, and the region of each zone in reading order.
    QList<Region> partition(const Shield& s, const Region& r)
    {
        const Field& f = s.field;
        const LexiconEntry* e = entry(WordKind::Partition, f.partition);
        if (!e || e->element.isEmpty()) {
            noteOnce(f.partition);
            return {};
        }
        static const char* const pieces[] = {"",     "",     "deux", "trois", "quatre",
                                             "cinq", "six",  "sept", "huit",  "neuf",
                                             "dix",  "onze", "douze"};
        // Fields of pieces are of six unless told otherwise.
        int count = f.pieces;
        if (count == 0 &&
            (f.partition == QStringLiteral("fascé") || f.partition == QStringLiteral("palé") ||
             f.partition == QStringLiteral("bandé") || f.partition == QStringLiteral("barré")))
            count = 6;
        if (count == 0 && f.partition == QStringLiteral("gironné")) count = 8;
        if (count == 0 && f.partition == QStringLiteral("burelé")) count = 10;
        const QStringList lines = f.line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The pieces said, else the most the catalogue draws below them.
        QImage picture;
        QStringList missing;
        for (int n = std::min(count, 12);; n -= 1) {
            QStringList variants = lines;
            if (n > 0) variants.prepend(QLatin1String(pieces[n]));
            missing.clear();
            picture = elementPicture(e->element, variants, &missing);
            if (n <= 2 || !missing.contains(QLatin1String(pieces[n]))) {
                if (n != count && count > 0)
                    noteOnce(f.partition + QStringLiteral(" de ") + QString::number(count));
                missing.removeAll(QLatin1String(pieces[std::max(n, 0)]));
                break;
            }
        }
        if (picture.isNull()) {
            noteOnce(f.partition);
            return {};
        }
        for (const QString& m : std::as_const(missing))
            noteOnce(m);
        const QImage layer = clipped(placedIn(picture, r, fieldBox()), r.mask);
        if (addLayer(layer, QImage(), upperFirst(f.partition)) < 0) return {};

        QList<Zone> zones;
        QSet<QPair<int, int>> touching;
        std::vector<int> labels;
        whiteZones(layer, r.box.toAlignedRect().intersected(layer.rect()), zones, touching,
                   &labels);
        QList<int> order;
        for (int i = 0; i < zones.size(); ++i)
            if (zones[i].pixels > 400) order << i;
        // Reading order: by bands of height, then from dexter to sinister.
        const double band = r.box.height() / 12;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const int ba = int(zones[a].cy / band), bb = int(zones[b].cy / band);
            return ba != bb ? ba < bb : zones[a].cx < zones[b].cx;
        });
        QStringList tinctures = f.tinctures;
        if (!s.parts.empty()) {
            tinctures.clear();
            for (const Shield& p : s.parts)
                tinctures << p.field.tinctures.value(0);
        }
        QHash<int, int> tinctureOf;
        if (tinctures.size() >= 3 || !s.parts.empty()) {
            for (int k = 0; k < order.size(); ++k)
                tinctureOf[order[k]] = k % int(std::max<qsizetype>(1, tinctures.size()));
        } else {
            // Alternate across the dividing lines, the first zone taking the first tincture.
            for (int start : std::as_const(order)) {
                if (tinctureOf.contains(start)) continue;
                tinctureOf[start] = 0;
                std::queue<int> q;
                q.push(start);
                while (!q.empty()) {
                    const int z = q.front();
                    q.pop();
                    for (const auto& t : std::as_const(touching)) {
                        const int other = t.first == z ? t.second : t.second == z ? t.first : -1;
                        if (other < 0 || tinctureOf.contains(other) || zones[other].pixels <= 400)
                            continue;
                        tinctureOf[other] = 1 - tinctureOf[z];
                        q.push(other);
                    }
                }
            }
        }
        for (int t = 0; t < tinctures.size(); ++t) {
            QList<QPoint> points;
            for (int z : std::as_const(order))
                if (tinctureOf.value(z) == t) points << zones[z].seed;
            if (!points.isEmpty() && !tinctures[t].isEmpty()) colour(tinctures[t], points, false);
        }
        // The regions, in reading order, and the tincture of each.
        QList<Region> out;
        zoneTinctures_.clear();
        for (int z : std::as_const(order)) {
            Region part;
            part.mask = emptyMask(layer.size());
            const int w = layer.width();
            for (int y = 0; y < layer.height(); ++y) {
                uchar* m = part.mask.scanLine(y);
                for (int x = 0; x < w; ++x)
                    if (labels[size_t(y) * w + x] == z) m[x] = 255;
            }
            part.box = boundsOf(part.mask);
            part.area = innerArea(part.mask, part.box);
            out << part;
            zoneTinctures_ << tinctures.value(tinctureOf.value(z));
        }
        return out;
    }

    // A layer of small charges strewn over a region.
    void seme(const QString& name, const QString& tincture, const Region& r)
    {
        ChargeGroup g;
        g.name = name;
        g.tincture = tincture;
        QList<QRectF> boxes;
        const QRectF box = r.box;
        const double step = fieldBox().width() / 6.5;
        int row = 0;
        for (double y = box.top() + step / 2; y < box.bottom(); y += step * 0.9, ++row)
            for (double x = box.left() + (row % 2 ? step : step / 2); x < box.right(); x += step)
                boxes << QRectF(x - step * 0.3, y - step * 0.3, step * 0.6, step * 0.6);
        chargeLayer(g, boxes, QStringLiteral("Semé de ") + name, r.mask, {});
    }

    // The ordinary's layer clipped to the region; its mask (empty when not
    // drawn).
    QImage ordinary(const Ordinary& o, const QString& shieldName, int count, const Region& r,
                    const QList<Region>& parts)
    {
        // Several of one piece: the catalogue's pieces of two or more.
        struct Several {
            const char* name;
            const char* code;
        };
        static const Several several[] = {
            {"fasce", "z0021"},   {"pal", "z0025"},     {"bande", "z0026"},  {"barre", "z0027"},
            {"chevron", "z0028"}, {"burelle", "z0022"}, {"jumelle", "z0023"}};
        static const char* const numbers[] = {"", "une", "deux", "trois", "quatre", "cinq"};
        // Bordures of a line are elements of their own.
        struct Bordure {
            const char* line;
            const char* code;
        };
        static const Bordure bordures[] = {{"engrêlé", "e0003"},
                                           {"denché", "e0004"},
                                           {"crénelé", "e0005"},
                                           {"cannelé", "e0006"},
                                           {"componé", "e0007"}};
        QString code;
        QStringList variants = o.line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (count > 1) {
            for (const Several& s : several)
                if (o.name == QLatin1String(s.name)) code = QLatin1String(s.code);
            if (!code.isEmpty()) {
                variants.clear();
                if (count < 6) variants << QLatin1String(numbers[count]);
                for (const QString& l : o.line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    noteOnce(l); // the catalogue draws several pieces straight only
            }
        }
        if (code.isEmpty()) {
            const LexiconEntry* e = entry(WordKind::Ordinary, o.name);
            if (!e || e->element.isEmpty()) {
                noteOnce(o.name);
                return {};
            }
            code = e->element;
            if (code.startsWith(QLatin1Char('e'))) {
                // Bordures follow the shield; their lines are elements of their own.
                QStringList left;
                for (const QString& l : std::as_const(variants)) {
                    bool found = false;
                    for (const Bordure& b : bordures)
                        if (l == QString::fromUtf8(b.line) && !found) {
                            code = QLatin1String(b.code);
                            found = true;
                        }
                    if (!found) left << l;
                }
                for (const QString& l : std::as_const(left))
                    noteOnce(l);
                variants = {shieldName};
            }
        }
        QStringList missing;
        const QImage picture = elementPicture(code, variants, &missing);
        if (picture.isNull()) {
            noteOnce(o.name);
            return {};
        }
        if (!code.startsWith(QLatin1Char('e')))
            for (const QString& m : std::as_const(missing))
                noteOnce(m);
        const QImage inside = clipped(placedIn(picture, r, fieldBox()), r.mask);
        const QImage mask = opaqueMask(inside);
        if (o.tincture == QStringLiteral("contre-changé") && !parts.isEmpty()) {
            counterchanged(inside, parts, upperFirst(o.name));
            return mask;
        }
        if (addLayer(inside, QImage(), upperFirst(o.name)) < 0) return {};
        if (const auto p = whiteIn(inside, boundsOf(mask))) colour(o.tincture, {*p}, true);
        return mask;
    }

    // A piece over a partition in the tincture of the other part, part by
    // part: one layer for each part.
    void counterchanged(const QImage& picture, const QList<Region>& parts, const QString& name)
    {
        const QStringList tinctures = zoneTinctures_;
        for (int k = 0; k < parts.size(); ++k) {
            // The other tincture: the next distinct one of the partition.
            QString other;
            for (int j = 1; j <= tinctures.size() && other.isEmpty(); ++j) {
                const QString t = tinctures.value((k + j) % tinctures.size());
                if (t != tinctures.value(k)) other = t;
            }
            const QImage piece = clipped(picture, parts[k].mask);
            const QImage mask = opaqueMask(piece);
            if (boundsOf(mask).isEmpty()) continue;
            if (addLayer(piece, QImage(), name) < 0) return;
            const QRectF b = boundsOf(mask);
            QList<QPoint> points;
            // Every white zone of the piece in this part.
            for (int y = int(b.top()); y < int(b.bottom()); y += 8)
                for (int x = int(b.left()); x < int(b.right()); x += 8)
                    if (isWhite(piece.constScanLine(y) + 3 * x)) points << QPoint(x, y);
            if (!points.isEmpty()) colour(other, {points.first()}, true);
        }
    }

    // Charges on a bordure stand on its middle line, found along rays from
    // the fess point at equal angles from the top of the chief.
    QList<QRectF> aroundBordure(int count, const QImage& picture) const
    {
        QList<QRectF> out;
        if (picture.isNull() || count <= 0) return out;
        const QPointF centre(420, 500);
        for (int k = 0; k < count; ++k) {
            const double a = (k + 0.5) * 2 * M_PI / count - M_PI / 2 - M_PI / count;
            const QPointF dir(std::cos(a), std::sin(a));
            int first = -1, last = -1;
            for (int r = 0; r < 700; ++r) {
                const QPoint p = (centre + dir * r).toPoint();
                if (!picture.rect().contains(p)) break;
                const bool white = picture.constScanLine(p.y())[p.x()] != 0;
                if (white && first < 0) first = r;
                if (white) last = r;
                if (!white && first >= 0 && r - last > 6) break;
            }
            if (first < 0) continue;
            const double side = std::max(12.0, (last - first) * 0.85);
            const QPointF c = centre + dir * ((first + last) / 2.0);
            out << QRectF(c.x() - side / 2, c.y() - side / 2, side, side);
        }
        return out;
    }

    // Charges along a bend, a bend sinister or a pale follow the middle of
    // the piece's pixels row by row; along a fess, column by column.
    QList<QRectF> alongPicture(const QString& o, int count, const QImage& mask,
                               const QRectF& box) const
    {
        if (o == QLatin1String("bordure")) return aroundBordure(count, mask);
        const bool rows =
            o == QLatin1String("bande") || o == QLatin1String("barre") || o == QLatin1String("pal");
        const bool columns = o == QLatin1String("fasce");
        if ((!rows && !columns) || mask.isNull() || count <= 0) return {};
        QList<QRectF> out;
        const QRectF field = fieldBox();
        // Keep off the narrowing point of the shield.
        const double from = rows ? box.top() : box.left() + box.width() * 0.04;
        const double to = rows ? std::min(box.bottom(), field.top() + field.height() * 0.78)
                               : box.right() - box.width() * 0.04;
        const double step = (to - from) / count;
        for (int i = 0; i < count; ++i) {
            const int at = int(from + step * (i + 0.5));
            double sum = 0, n = 0;
            const int lo = rows ? int(box.left()) : int(box.top()),
                      hi = rows ? int(box.right()) : int(box.bottom());
            for (int k = lo; k <= hi; ++k) {
                const QPoint p = rows ? QPoint(k, at) : QPoint(at, k);
                if (!mask.rect().contains(p) || !mask.constScanLine(p.y())[p.x()]) continue;
                sum += k;
                ++n;
            }
            if (n == 0) return {};
            const double thickness =
                o == QLatin1String("fasce") || o == QLatin1String("pal") ? n : n * 0.7;
            const double side = std::min(thickness * 0.8, step * 0.82);
            const QPointF c = rows ? QPointF(sum / n, at) : QPointF(at, sum / n);
            out << QRectF(c.x() - side / 2, c.y() - side / 2, side, side);
        }
        return out;
    }

    // The picture of a charge group and the words of it the picture lacks.
    QImage chargePicture(const ChargeGroup& g)
    {
        const LexiconEntry* e = entry(WordKind::Charge, g.name);
        if (!e || e->element.isEmpty()) return {};
        // The attitude every picture of a charge shows unless told otherwise.
        static const QHash<QString, QString> usual = {
            {QStringLiteral("lion"), QStringLiteral("rampant")},
            {QStringLiteral("griffon"), QStringLiteral("rampant")},
            {QStringLiteral("aigle"), QStringLiteral("éployé")},
            {QStringLiteral("alérion"), QStringLiteral("éployé")},
        };
        QStringList variants;
        for (const QString& a : lexicon_.variantWords(g.attitude))
            if (pictorial(a) && usual.value(g.name) != a) variants << a;
        for (const Detail& d : g.details)
            if (d.part == QStringLiteral("couronné") && !variants.contains(d.part))
                variants << d.part;
        auto found = finder_.find(g.name, variants, e->element);
        // The leopard is the lion passant guardant until it has a picture of its own.
        if ((!found || !found->byName) && g.name == QStringLiteral("léopard")) {
            QStringList lion = variants;
            lion << QStringLiteral("passant");
            auto asLion = finder_.find(QStringLiteral("lion"), lion, e->element);
            if (asLion && !asLion->missing.contains(QStringLiteral("passant"))) {
                asLion->missing.removeAll(QStringLiteral("passant"));
                asLion->byName = true;
                found = asLion;
            }
        }
        if (!found) return {};
        if (e->standIn && !found->byName) noteOnce(g.name);
        for (const QString& m : std::as_const(found->missing))
            noteOnce(m);
        // Parts in another tincture: the pictures have none of their own.
        for (const Detail& d : g.details)
            if (!d.tincture.isEmpty() && d.tincture != g.tincture) noteOnce(d.part);
        const QImage picture = ElementArchive::picture(
            ElementCatalogue::elementArchive(paths_, found->code), found->entry);
        return picture.isNull() ? picture : picture.convertToFormat(QImage::Format_BGR888);
    }

    // A layer holding every charge of a group in its box (fitted within
    // allowed when given), clipped to mask.
    void chargeLayer(const ChargeGroup& g, QList<QRectF> boxes, const QString& layerName,
                     const QImage& mask, const QImage& allowed, const QList<Region>& parts = {})
    {
        const QImage picture = boxes.isEmpty() ? QImage() : chargePicture(g);
        if (picture.isNull()) {
            noteOnce(g.name);
            return;
        }
        if (!allowed.isNull()) {
            QImage room = allowed.copy();
            for (QRectF& b : boxes) {
                b = fitted(picture, b, room);
                take(room, b);
            }
        }
        QImage layer(d_.width(), d_.height(), QImage::Format_BGR888);
        layer.fill(QColor(255, 0, 0));
        {
            QPainter painter(&layer);
            for (const QRectF& b : std::as_const(boxes)) {
                const QSize size = picture.size().scaled(b.size().toSize(), Qt::KeepAspectRatio);
                if (size.isEmpty()) continue;
                const QImage scaled =
                    picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                painter.drawImage(QPoint(int(b.center().x() - size.width() / 2.0),
                                         int(b.center().y() - size.height() / 2.0)),
                                  scaled);
            }
        }
        if (!mask.isNull()) layer = clipped(layer, mask);
        if (g.tincture == QStringLiteral("contre-changé") && !parts.isEmpty()) {
            counterchanged(layer, parts, layerName);
            return;
        }
        if (addLayer(layer, QImage(), layerName) < 0) return;
        for (const QRectF& b : std::as_const(boxes))
            if (const auto p = whiteIn(layer, b)) {
                colour(g.tincture, {*p}, true);
                break;
            }
    }

    // A shield's contents in its region. The top shield draws its field;
    // a part's field was coloured by its parent's partition.
    void shield(const Shield& s, const Region& r, const QString& shieldName, bool top)
    {
        if (cancelled_) return;
        if (top) plainField(s.field.tinctures.value(0));
        QList<Region> parts;
        if (!s.field.partition.isEmpty()) {
            parts = partition(s, r);
        } else if (!top && s.field.tinctures.isEmpty() && s.parts.empty()) {
            // A part said without its tincture keeps the parent's.
        }
        const QStringList partTinctures = zoneTinctures_;
        if (!s.field.seme.isEmpty()) seme(s.field.seme, s.field.semeTincture, r);
        for (size_t p = 0; p < s.parts.size() && p < size_t(parts.size()); ++p)
            shield(s.parts[p], parts[int(p)], shieldName, false);
        if (int(s.parts.size()) > parts.size())
            for (size_t p = size_t(parts.size()); p < s.parts.size(); ++p)
                noteOnce(QStringLiteral("part %1").arg(p + 1));
        zoneTinctures_ = partTinctures;

        QHash<QString, QImage> masks;
        QImage occupied = emptyMask(r.mask.size());
        // Ordinaries in the order said, several of one name as one piece.
        for (qsizetype i = 0; i < s.ordinaries.size(); ++i) {
            const Ordinary& o = s.ordinaries[i];
            int count = o.count;
            while (i + 1 < s.ordinaries.size() && s.ordinaries[i + 1].name == o.name &&
                   s.ordinaries[i + 1].tincture == o.tincture &&
                   s.ordinaries[i + 1].line == o.line) {
                count += s.ordinaries[i + 1].count;
                ++i;
            }
            const QImage m = ordinary(o, shieldName, count, r, parts);
            if (m.isNull()) continue;
            masks.insert(o.name, m);
            for (int y = 0; y < m.height(); ++y) {
                uchar* q = occupied.scanLine(y);
                const uchar* p = m.constScanLine(y);
                for (int x = 0; x < m.width(); ++x)
                    q[x] |= p[x];
            }
        }
        // The field left to the charges: below a chief, inside a bordure.
        QRectF area = r.area;
        for (const Ordinary& o : s.ordinaries) {
            if (o.name == QLatin1String("chef")) area.setTop(area.top() + area.height() * 0.28);
            if (o.name == QLatin1String("bordure") || o.name == QLatin1String("orle") ||
                o.name == QLatin1String("trescheur"))
                area.adjust(area.width() * 0.1, area.width() * 0.1, -area.width() * 0.1, 0);
        }
        if (top) area.setBottom(area.top() + area.height() * 0.86); // the point narrows
        QString central;
        for (const Ordinary& o : s.ordinaries)
            if (o.name != QLatin1String("chef") && o.name != QLatin1String("bordure") &&
                o.name != QLatin1String("orle") && o.name != QLatin1String("trescheur"))
                central = o.name; // the pieces that frame the field leave it whole
        // Charges on the field keep off every ordinary, with a margin.
        const QImage free = s.ordinaries.isEmpty()
                                ? QImage()
                                : intersected(r.mask, inverted(dilated(occupied, 10)));
        for (const ChargeGroup& g : s.charges) {
            if (cancelled_) return;
            QList<QRectF> b;
            QImage allowed = free;
            if (g.count > BlazonLimits::kMaxCharges) {
                // Past the limit a count is a semé.
                seme(g.name, g.tincture, r);
                continue;
            }
            if (!g.on.isEmpty() && masks.contains(g.on)) {
                const QImage& m = masks[g.on];
                const QRectF box = boundsOf(m);
                b = alongPicture(g.on, g.count, m, box);
                if (b.isEmpty()) b = ChargeLayout::along(g.on, g.count, box, fieldBox());
                // On a piece: inside it, off its edges.
                allowed = inverted(dilated(inverted(m), 6));
            } else if (!g.on.isEmpty()) {
                // On a charge: small, at the middle of the field.
                b = ChargeLayout::onField(
                    g.count, g.arrangement,
                    QRectF(area.center() - QPointF(60, 60), QSizeF(120, 120)));
                allowed = QImage();
            } else if (!central.isEmpty() &&
                       (g.arrangement.isEmpty() ||
                        (g.accompanying && g.arrangement != QLatin1String("en orle")))) {
                // Around the ordinary, in the parts it leaves free ("deux en
                // chef et une en pointe" is what those parts give).
                b = ChargeLayout::around(central, g.count, area);
            } else {
                b = ChargeLayout::onField(g.count, g.arrangement, area);
            }
            chargeLayer(g, b, upperFirst(BlazonParser::chargeName(g)), r.mask, allowed, parts);
        }
        // The escutcheon over all, with its own contents.
        for (const Shield& o : s.overall) {
            if (cancelled_) return;
            const QImage picture = elementPicture(QStringLiteral("z0034"), {shieldName});
            if (picture.isNull()) {
                noteOnce(QStringLiteral("écusson"));
                continue;
            }
            const QImage inside = clipped(placedIn(picture, r, fieldBox()), r.mask);
            if (addLayer(inside, QImage(), QStringLiteral("Écusson")) < 0) return;
            Region e;
            e.mask = opaqueMask(inside);
            e.box = boundsOf(e.mask);
            if (const auto p = whiteIn(inside, e.box))
                colour(o.field.tinctures.value(0), {*p}, true);
            // Inside its outline.
            e.mask = intersected(e.mask, inverted(dilated(inverted(e.mask), 8)));
            e.area = innerArea(e.mask, e.box);
            shield(o, e, shieldName, false);
        }
    }

    TinctureSet set_;

private:
    const Paths& paths_;
    const BlazonLexicon& lexicon_;
    Drawing& d_;
    ArmsBuild& out_;
    const ArmsBuildOptions& options_;
    ElementFinder finder_;
    QStringList zoneTinctures_; // the tincture of each zone of the last partition
    int layers_ = 0;
    bool cancelled_ = false;

public:
    bool cancelled() const { return cancelled_; }
};

ArmsBuild ArmsBuilder::build(const ArmsDescription& arms, const QString& blazon,
                             const QString& name, const ArmsBuildOptions& options) const
{
    ArmsBuild out;
    DisplayOptions display; // no general filter
    DocumentStatus status;
    const QString temp = options.tempFolder.isEmpty() ? paths_.temp() : options.tempFolder;
    auto d = DrawingCreator::create(Drawing::Kind::Shield, DrawingCreator::kShieldWidth,
                                    DrawingCreator::kShieldHeight, name, temp, display, &status);
    if (!d) {
        out.error = QStringLiteral("the drawing cannot be created");
        return out;
    }
    d->tempFolder = temp;
    Session session(paths_, lexicon_, *d, out, options);
    if (!session.loadPalette(options.palette)) {
        out.error = QStringLiteral("no palette to colour with");
        return out;
    }
    {
        DrawingChange building(*d, kStepChange, DrawingChange::Record::Silently);
        // The shield shape replaces the white image 0.
        const QString shields = ElementCatalogue::shieldsArchive(paths_, false);
        const auto entries = ElementArchive::entries(shields);
        QString shieldName;
        QImage shieldPicture;
        if (entries && !entries->isEmpty()) {
            const QString entry =
                entries->value(std::clamp(options.shield, 0, int(entries->size()) - 1));
            shieldName = ElementArchive::hintOf(entry);
            ElementInsertion::insert(*d, shields, entry, ImageInsertion::Mode::Shield);
            shieldPicture = ElementArchive::picture(shields, entry);
            if (!shieldPicture.isNull())
                shieldPicture = shieldPicture.convertToFormat(QImage::Format_BGR888);
        } else {
            out.notDrawn << QStringLiteral("écu");
        }
        // The field's region: the inside of the shield's shape, the window
        // its picture leaves in the transparent key.
        Region field = session.wholeField();
        if (!shieldPicture.isNull() && shieldPicture.size() == field.mask.size()) {
            const QImage inside = intersected(field.mask, inverted(opaqueMask(shieldPicture)));
            if (boundsOf(inside).width() > field.box.width() / 2) {
                field.mask = inside;
                field.box = boundsOf(inside);
            }
        }
        if (arms.quartered()) {
            Shield whole;
            whole.field.partition = QStringLiteral("écartelé");
            whole.parts.assign(arms.quarters.begin(), arms.quarters.end());
            whole.field.tinctures = {arms.quarters[0].field.tinctures.value(0)};
            session.shield(whole, field, shieldName, true);
        } else if (!arms.quarters.isEmpty()) {
            session.shield(arms.quarters.first(), field, shieldName, true);
        }
        if (session.cancelled()) {
            out.error = QStringLiteral("cancelled");
            return out;
        }
        building->blazon = blazon;
        d->select(0);
    }
    out.drawing = std::move(d);
    return out;
}

} // namespace qiro::blazon
