/*
 * Turns ElementArt paths into pictures that keep the conventions of the header, then checks
 * pictures against those conventions. render() fills the ground, paints the body's zones without
 * anti-aliasing, strokes the body and lines anti-aliased, and passes the result through conform(),
 * which snaps every pixel to a grey or a dark red on the 5-step grid. conventionProblems() reports
 * what a finished picture breaks, and touchesEdge() tests its border.
 */
#include "Pixels.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace qiro::elements {

namespace {

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kWhite = 0xffffffff;
// onGrid() rounds to a multiple of this, giving the 52 values 0, 5, …, 255; for example 128 gives
// 25.6, rounded to 26, so 130.
constexpr int kLevels = 5; // grid of the anti-aliasing shades

int onGrid(int v)
{
    // 255 is itself on the grid, so pure red and white come through conform() unchanged.
    return std::clamp(int(std::lround(v / double(kLevels))) * kLevels, 0, 255);
}

bool isPureRed(QRgb p)
{
    return (p & 0xffffff) == 0xff0000;
}

// Pure red is never light, since its green is 0; light pixels are the ones a fill could flow into.
bool isLight(QRgb p)
{
    return qRed(p) >= 192 && qGreen(p) >= 192 && qBlue(p) >= 192;
}

} // namespace

double penFor(double standard, double scale)
{
    // For example a standard of 6 at scale 0.25 gives 1.5, raised to 3.
    return std::max(3.0, standard * scale);
}

QImage render(const ElementArt& art, QSize box, double pen)
{
    QRectF model = art.model;
    QSize size = box;
    // The smaller ratio keeps the whole model inside the box; the transform below still stretches
    // the model to the full picture on each axis.
    double scale = std::min(box.width() / model.width(), box.height() / model.height());
    if (art.crop) {
        QRectF drawn = art.body.boundingRect();
        if (!art.lines.isEmpty()) drawn = drawn.united(art.lines.boundingRect());
        // The pad is at least pen + 2 pixels, so the outline's outer half never reaches the
        // picture's edge.
        const double pad = std::max(pen + 2, box.width() * 0.03);
        // For example a 300 x 300 box with pen 3 has a pad of max(5, 9) = 9; a 1000 x 500 drawing
        // then gets scale min(282/1000, 282/500) = 0.282.
        scale = std::min((box.width() - 2 * pad) / drawn.width(),
                         (box.height() - 2 * pad) / drawn.height());
        // The pad in model units: 9 / 0.282 ≈ 31.9, so the model becomes about 1063.8 x 563.8 and
        // the picture 300 x 159.
        const double margin = pad / scale;
        model = drawn.adjusted(-margin, -margin, margin, margin);
        size = QSize(std::min(box.width(), int(std::lround(model.width() * scale))),
                     std::min(box.height(), int(std::lround(model.height() * scale))));
    }
    QImage picture(size, QImage::Format_RGB32);
    // A mask picture is inverted: white ground, with the body painted red.
    const bool mask = art.ground == ElementArt::Ground::ShieldMask;
    picture.fill(art.ground == ElementArt::Ground::Red ? QColor(kRed) : QColor(kWhite));

    QPainter p(&picture);
    QTransform t;
    t.scale(double(size.width()) / model.width(), double(size.height()) / model.height());
    t.translate(-model.left(), -model.top());
    p.setTransform(t);
    // The pen is given in model units, so that the transform brings it back to `pen` pixels.
    const double modelPen = pen / scale;
    // Zones are filled without anti-aliasing: their edges lie under the
    // core of the outline drawn next, so no blend of red and white is left.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(mask ? QColor(kRed) : QColor(kWhite));
    if (!art.body.isEmpty()) p.drawPath(art.body);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, modelPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (!art.body.isEmpty()) p.drawPath(art.body);
    if (!art.lines.isEmpty()) p.drawPath(art.lines);
    p.end();
    // Snapping removes the off-grid shades that anti-aliasing leaves along outlines.
    return conform(picture);
}

QImage conform(const QImage& source)
{
    QImage picture = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
            const int spread = std::max({r, g, b}) - std::min({r, g, b});
            // Near-greys, white and black included, become the grey of their mean.
            if (spread <= 24) {
                const int v = onGrid((r + g + b) / 3);
                row[x] = qRgb(v, v, v);
            } else if (g <= 60 && b <= 60) {
                // A blend of red and black: its darkness decides the shade.
                const int v = onGrid(r);
                row[x] = v == 0 ? qRgb(0, 0, 0) : qRgb(v, 0, 0);
            } else {
                // Anything else (a tint from an artwork's edge) becomes the
                // grey of its lightness.
                const int v = onGrid((r + g + b) / 3);
                row[x] = qRgb(v, v, v);
            }
        }
    }
    return picture;
}

// Colour checks run only where the colour changes along the scan, but the red mask is filled for
// every pixel, since the leak test needs all of them.
QStringList conventionProblems(const QImage& source)
{
    QStringList problems;
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width(), h = picture.height();
    if (w == 0 || h == 0) return {"empty picture"};
    QSet<QRgb> colours;
    // Pure red pixels grown by two pixels in every direction.
    std::vector<quint8> red(size_t(w) * h, 0), grown(size_t(w) * h, 0);
    bool reserved = false, stray = false;
    // Masked pixels have no alpha byte, so they never equal this start value, and the first pixel
    // is always checked.
    QRgb last = 0xffffffff;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x] & 0xffffff;
            red[size_t(y) * w + x] = isPureRed(row[x]);
            if (p == last) continue; // pictures are long runs of one colour
            last = p;
            colours.insert(p);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (p == 0x00ff00 || p == 0xb1b2b3 || p == 0x01ff01 || p == 0x0102fe) reserved = true;
            const bool grey = r == g && g == b;
            const bool darkRed = g == 0 && b == 0;
            if (!grey && !darkRed) stray = true;
        }
    }
    if (reserved) problems << "holds a reserved marker colour";
    if (stray) problems << "holds a colour that is neither grey nor a red shade";
    if (colours.size() > 256) problems << QString("holds %1 colours").arg(colours.size());
    constexpr int reach = 2;
    // The red mask grown by `reach` along x, then along y (step 1 or w).
    auto grow = [&](const std::vector<quint8>& from, std::vector<quint8>& to, bool alongX) {
        const size_t step = alongX ? 1 : size_t(w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int at = alongX ? x : y, size = alongX ? w : h;
                const size_t i = size_t(y) * w + x;
                quint8 any = 0;
                // The search stops at the first red neighbour; neighbours outside the picture are
                // skipped.
                for (int d = -reach; d <= reach && !any; ++d)
                    if (at + d >= 0 && at + d < size)
                        any = from[size_t(ptrdiff_t(i) + d * ptrdiff_t(step))];
                to[i] = any;
            }
    };
    std::vector<quint8> across(size_t(w) * h, 0);
    grow(red, across, true);
    grow(across, grown, false);
    int leaks = 0;
    QPoint first;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (grown[size_t(y) * w + x] && isLight(row[x])) {
                if (!leaks) first = QPoint(x, y);
                ++leaks;
            }
    }
    if (leaks)
        problems << QString("%1 light pixels lie within %2 pixels of pure red (first at %3, %4)")
                        .arg(leaks)
                        .arg(reach)
                        .arg(first.x())
                        .arg(first.y());
    return problems;
}

bool touchesEdge(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // An empty picture has no border, so it counts as not touching.
    if (w == 0 || h == 0) return false;
    auto red = [](QRgb c) { return (c & 0xffffff) == 0xff0000; };
    const QRgb* top = reinterpret_cast<const QRgb*>(img.constScanLine(0));
    const QRgb* bottom = reinterpret_cast<const QRgb*>(img.constScanLine(h - 1));
    // The top and bottom rows are scanned first, then the first and last pixels of every row.
    for (int x = 0; x < w; ++x)
        if (!red(top[x]) || !red(bottom[x])) return true;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        if (!red(line[0]) || !red(line[w - 1])) return true;
    }
    return false;
}

} // namespace qiro::elements
