#include "blazon/ArmsBuilder.h"

#include "blazon/ChargeLayout.h"
#include "colouring/ColouringSession.h"
#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "document/DrawingChange.h"
#include "document/DrawingCreator.h"
#include "document/ImageInsertion.h"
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

// The entry of an archive whose hint best fits the words wanted: the most
// words in common, then the fewest words it adds; the first entry when none
// fits.
QString bestEntry(const QStringList& entries, const QString& wanted)
{
    const QStringList want = plainLower(wanted).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString best = entries.value(0);
    int bestCommon = 0, bestExtra = 1 << 20;
    for (const QString& e : entries) {
        const QStringList has =
            plainLower(ElementArchive::hintOf(e))
                .split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
        int common = 0;
        for (const QString& w : want)
            if (has.contains(w)) ++common;
        const int extra = int(has.size()) - common;
        if (common > bestCommon || (common == bestCommon && common > 0 && extra < bestExtra)) {
            best = e;
            bestCommon = common;
            bestExtra = extra;
        }
    }
    return best;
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
                QSet<QPair<int, int>>& touching)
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

// One build: the drawing, the palette and what could not be drawn.
class ArmsBuilder::Session {
public:
    Session(const Paths& paths, const BlazonLexicon& lexicon, Drawing& d, ArmsBuild& out)
        : paths_(paths), lexicon_(lexicon), d_(d), out_(out)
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

    // The first white pixel of the selected image's picture inside the field.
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

    QImage selectedPicture()
    {
        ColouringSession s;
        if (!s.open(d_)) return {};
        return s.source();
    }

    int insertElement(const QString& code, const QString& wanted, const QString& name,
                      ImageInsertion::Mode mode = ImageInsertion::Mode::Normal)
    {
        const QString archive = ElementCatalogue::elementArchive(paths_, code);
        const auto entries = ElementArchive::entries(archive);
        if (!entries || entries->isEmpty()) {
            noteOnce(name.toLower());
            return -1;
        }
        const auto r = ElementInsertion::insert(d_, archive, bestEntry(*entries, wanted), mode);
        if (r.index < 0) {
            noteOnce(name.toLower());
            return -1;
        }
        rename(r.index, name);
        return r.index;
    }

    void rename(int index, const QString& name)
    {
        if (d_.image(index).name == name) return;
        d_.rename(index, d_.uniqueName(name));
    }

    void noteOnce(const QString& what)
    {
        if (!out_.notDrawn.contains(what)) out_.notDrawn << what;
    }

    const LexiconEntry* entry(WordKind kind, const QString& name) const
    {
        return lexicon_.find(kind, name);
    }

    void field(const Field& f)
    {
        // The field: a white layer the shield's shape frames, coloured whole.
        QImage blank(d_.width(), d_.height(), QImage::Format_BGR888);
        blank.fill(Qt::white);
        const int index =
            ImageInsertion::add(d_, blank, QStringLiteral("Champ"), QStringLiteral("in"),
                                ImageInsertion::Variant::WorkingFolder);
        if (index < 0) return;
        const QPoint centre = fieldBox().center().toPoint();
        colour(f.tinctures.value(0), {centre}, true);
        if (!f.partition.isEmpty()) partition(f);
        if (!f.seme.isEmpty()) seme(f);
    }

    void partition(const Field& f)
    {
        const LexiconEntry* e = entry(WordKind::Partition, f.partition);
        if (!e || e->element.isEmpty()) {
            noteOnce(f.partition);
            return;
        }
        static const char* const pieces[] = {"",     "",     "deux", "trois", "quatre",
                                             "cinq", "six",  "sept", "huit",  "neuf",
                                             "dix",  "onze", "douze"};
        const QString wanted =
            (f.pieces > 0 && f.pieces <= 12 ? QLatin1String(pieces[f.pieces]) + QLatin1Char(' ')
                                            : QString()) +
            f.line;
        if (insertElement(e->element, wanted, upperFirst(f.partition)) < 0) return;
        const QImage picture = selectedPicture();
        if (picture.isNull()) return;
        QList<Zone> zones;
        QSet<QPair<int, int>> touching;
        whiteZones(picture, fieldBox().toAlignedRect().intersected(picture.rect()), zones,
                   touching);
        QList<int> order;
        for (int i = 0; i < zones.size(); ++i)
            if (zones[i].pixels > 400) order << i;
        // Reading order: by bands of height, then from dexter to sinister.
        const double band = fieldBox().height() / 12;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const int ba = int(zones[a].cy / band), bb = int(zones[b].cy / band);
            return ba != bb ? ba < bb : zones[a].cx < zones[b].cx;
        });
        QHash<int, int> tinctureOf;
        if (f.tinctures.size() >= 3) {
            for (int k = 0; k < order.size(); ++k)
                tinctureOf[order[k]] = k % int(f.tinctures.size());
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
        for (int t = 0; t < f.tinctures.size(); ++t) {
            QList<QPoint> points;
            for (int z : std::as_const(order))
                if (tinctureOf.value(z) == t) points << zones[z].seed;
            if (!points.isEmpty()) colour(f.tinctures[t], points, false);
        }
    }

    // A layer of small charges strewn over the field.
    void seme(const Field& f)
    {
        ChargeGroup g;
        g.name = f.seme;
        g.tincture = f.semeTincture;
        QList<QRectF> boxes;
        const QRectF box = fieldBox();
        const double step = box.width() / 6.5;
        int row = 0;
        for (double y = box.top() + step / 2; y < box.bottom(); y += step * 0.9, ++row)
            for (double x = box.left() + (row % 2 ? step : step / 2); x < box.right(); x += step)
                boxes << QRectF(x - step * 0.3, y - step * 0.3, step * 0.6, step * 0.6);
        charges(g, boxes, QStringLiteral("Semé de ") + f.seme);
    }

    // The ordinary's layer; its box in drawing pixels (empty when not drawn).
    QRectF ordinary(const Ordinary& o, const QString& shieldName, int count)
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
        QString code, wanted = o.line;
        if (count > 1) {
            for (const Several& s : several)
                if (o.name == QLatin1String(s.name)) code = QLatin1String(s.code);
            if (count < 6) wanted = QLatin1String(numbers[count]);
        }
        if (code.isEmpty()) {
            const LexiconEntry* e = entry(WordKind::Ordinary, o.name);
            if (!e || e->element.isEmpty()) {
                noteOnce(o.name);
                return {};
            }
            code = e->element;
            if (code.startsWith(QLatin1Char('e')))
                wanted = shieldName; // bordures follow the shield
        }
        if (insertElement(code, wanted, upperFirst(o.name)) < 0) return {};
        const QImage picture = selectedPicture();
        if (picture.isNull()) return {};
        // Its box: the white pixels inside the field.
        const QRect field = fieldBox().toAlignedRect().intersected(picture.rect());
        int x0 = field.right(), y0 = field.bottom(), x1 = field.left(), y1 = field.top();
        for (int y = field.top(); y <= field.bottom(); y += 2) {
            const uchar* line = picture.constScanLine(y);
            for (int x = field.left(); x <= field.right(); x += 2)
                if (isWhite(line + 3 * x)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        if (const auto p = whiteIn(picture, QRectF(QPointF(x0, y0), QPointF(x1, y1))))
            colour(o.tincture, {*p}, true);
        lastPicture_ = picture;
        return x1 < x0 ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1));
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
                const bool white = isWhite(picture.constScanLine(p.y()) + 3 * p.x());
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
    // the piece's white pixels row by row; along a fess, column by column.
    QList<QRectF> alongPicture(const QString& o, int count, const QImage& picture,
                               const QRectF& box) const
    {
        if (o == QLatin1String("bordure")) return aroundBordure(count, picture);
        const bool rows =
            o == QLatin1String("bande") || o == QLatin1String("barre") || o == QLatin1String("pal");
        const bool columns = o == QLatin1String("fasce");
        if ((!rows && !columns) || picture.isNull() || count <= 0) return {};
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
                if (!picture.rect().contains(p) ||
                    !isWhite(picture.constScanLine(p.y()) + 3 * p.x()))
                    continue;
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

    // A layer holding every charge of a group in its box.
    void charges(const ChargeGroup& g, const QList<QRectF>& boxes, const QString& layerName)
    {
        const LexiconEntry* e = entry(WordKind::Charge, g.name);
        if (!e || e->element.isEmpty() || boxes.isEmpty()) {
            noteOnce(g.name);
            return;
        }
        const QString archive = ElementCatalogue::elementArchive(paths_, e->element);
        const auto entries = ElementArchive::entries(archive);
        const QImage picture =
            entries && !entries->isEmpty()
                ? ElementArchive::picture(archive, bestEntry(*entries, g.attitude))
                : QImage();
        if (picture.isNull()) {
            noteOnce(g.name);
            return;
        }
        QImage layer(d_.width(), d_.height(), QImage::Format_BGR888);
        layer.fill(QColor(255, 0, 0));
        {
            QPainter painter(&layer);
            for (const QRectF& b : boxes) {
                const QSize size = picture.size().scaled(b.size().toSize(), Qt::KeepAspectRatio);
                if (size.isEmpty()) continue;
                const QImage scaled =
                    picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                painter.drawImage(QPointF(b.center().x() - size.width() / 2.0,
                                          b.center().y() - size.height() / 2.0),
                                  scaled);
            }
        }
        const int index =
            ImageInsertion::add(d_, layer, d_.uniqueName(layerName), QStringLiteral("in"),
                                ImageInsertion::Variant::WorkingFolder);
        if (index < 0) {
            noteOnce(g.name);
            return;
        }
        for (const QRectF& b : boxes)
            if (const auto p = whiteIn(layer, b)) {
                colour(g.tincture, {*p}, true);
                break;
            }
    }

    void shield(const Shield& s, const QString& shieldName)
    {
        field(s.field);
        QHash<QString, QRectF> boxes;
        QHash<QString, QImage> pictures;
        // Ordinaries in the order said, several of one name as one piece.
        for (qsizetype i = 0; i < s.ordinaries.size(); ++i) {
            const Ordinary& o = s.ordinaries[i];
            int count = o.count;
            while (i + 1 < s.ordinaries.size() && s.ordinaries[i + 1].name == o.name &&
                   s.ordinaries[i + 1].tincture == o.tincture) {
                count += s.ordinaries[i + 1].count;
                ++i;
            }
            boxes.insert(o.name, ordinary(o, shieldName, count));
            pictures.insert(o.name, lastPicture_);
        }
        // The field left to the charges: below a chief, inside a bordure.
        QRectF area = fieldBox();
        for (const Ordinary& o : s.ordinaries) {
            if (o.name == QLatin1String("chef")) area.setTop(area.top() + area.height() * 0.28);
            if (o.name == QLatin1String("bordure") || o.name == QLatin1String("orle") ||
                o.name == QLatin1String("trescheur"))
                area.adjust(area.width() * 0.1, area.width() * 0.1, -area.width() * 0.1, 0);
        }
        area.setBottom(area.top() + area.height() * 0.86); // the point narrows
        QString central;
        for (const Ordinary& o : s.ordinaries)
            if (o.name != QLatin1String("chef") && o.name != QLatin1String("bordure") &&
                o.name != QLatin1String("orle") && o.name != QLatin1String("trescheur"))
                central = o.name; // the pieces that frame the field leave it whole
        for (const ChargeGroup& g : s.charges) {
            QList<QRectF> b;
            if (!g.on.isEmpty() && boxes.contains(g.on)) {
                b = alongPicture(g.on, g.count, pictures.value(g.on), boxes.value(g.on));
                if (b.isEmpty())
                    b = ChargeLayout::along(g.on, g.count, boxes.value(g.on), fieldBox());
            } else if (!g.on.isEmpty()) {
                // On a charge: small, at the middle of the field.
                b = ChargeLayout::onField(
                    g.count, g.arrangement,
                    QRectF(area.center() - QPointF(60, 60), QSizeF(120, 120)));
            } else if (!central.isEmpty() &&
                       (g.arrangement.isEmpty() ||
                        (g.accompanying && g.arrangement != QLatin1String("en orle")))) {
                // Around the ordinary, in the parts it leaves free ("deux en
                // chef et une en pointe" is what those parts give).
                b = ChargeLayout::around(central, g.count, area);
            } else {
                b = ChargeLayout::onField(g.count, g.arrangement, area);
            }
            charges(g, b, upperFirst(g.name));
        }
    }

    TinctureSet set_;

private:
    QImage lastPicture_; // the picture of the last ordinary drawn
    const Paths& paths_;
    const BlazonLexicon& lexicon_;
    Drawing& d_;
    ArmsBuild& out_;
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
    Session session(paths_, lexicon_, *d, out);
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
        if (entries && !entries->isEmpty()) {
            const QString entry =
                entries->value(std::clamp(options.shield, 0, int(entries->size()) - 1));
            shieldName = ElementArchive::hintOf(entry);
            ElementInsertion::insert(*d, shields, entry, ImageInsertion::Mode::Shield);
        } else {
            out.notDrawn << QStringLiteral("écu");
        }
        if (arms.quartered()) {
            // The quarters' fields make the quartering; each quarter's charges
            // stand in it. Pieces that would cross the quarter's edges are
            // listed as not drawn.
            Field f;
            f.partition = QStringLiteral("écartelé");
            for (const Shield& q : arms.quarters)
                f.tinctures << q.field.tinctures.value(0);
            if (f.tinctures[0] == f.tinctures[3] && f.tinctures[1] == f.tinctures[2])
                f.tinctures = {f.tinctures[0], f.tinctures[1]};
            Field plain;
            plain.tinctures = {f.tinctures.value(0)};
            session.field(plain);
            session.partition(f);
            const QRectF box = fieldBox();
            const double w = box.width() / 2, h = box.height() * 0.43;
            for (int q = 0; q < 4; ++q) {
                const QRectF area(box.left() + (q % 2) * w + w * 0.08,
                                  box.top() + (q / 2) * h + h * 0.06, w * 0.84, h * 0.88);
                for (const Ordinary& o : arms.quarters[q].ordinaries)
                    session.noteOnce(o.name);
                for (const ChargeGroup& c : arms.quarters[q].charges)
                    session.charges(c, ChargeLayout::onField(c.count, c.arrangement, area),
                                    upperFirst(c.name));
            }
        } else if (!arms.quarters.isEmpty()) {
            session.shield(arms.quarters.first(), shieldName);
        }
        building->blazon = blazon;
        d->select(0);
    }
    out.drawing = std::move(d);
    return out;
}

} // namespace qiro::blazon
