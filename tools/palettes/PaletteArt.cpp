/*
 * Makes the source pictures of the palettes. It reads tincture lines from a text file, builds flat
 * and grained colour swatches and hatching patterns of a dark ink on a light ground, and builds
 * fur tiles in two marker colours from either a pattern line or a character drawing. The readers
 * add to a shared problems list and carry on, so one pass reports every fault of a file. readFur
 * compares the list's size before and after to decide whether its own file failed. markerPixels()
 * and onlyFurColours() check finished pictures.
 */
#include "PaletteArt.h"

#include "Bitmap.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qiro::palettes {

using markers::Rgb;

namespace {

// Hatching ink and ground: a warm dark and a warm light, so that neither
// they nor the shades a JPEG file gives their edges (whose blue stays below
// their red) come near the black, white and grey markers.
constexpr Rgb kInk{56, 50, 42};
constexpr Rgb kGround{226, 220, 208};
constexpr int kPitch = 15; // hatching period: divides 1050 and 1650, so no seam
constexpr int kLine = 3;   // hatching line width

// An integer hash that scatters the bits of its input. grained() uses it to turn a pixel's
// coordinates and a seed into repeatable noise.
quint32 mix(quint32 h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// A modulo that stays in 0..n-1 for negative v: wrap(-1, 10) is 9, where -1 % 10 alone is -1.
int wrap(int v, int n)
{
    return ((v % n) + n) % n;
}

} // namespace

// Each line is "NAME R,G,B HATCHING"; blank lines and lines starting with '#' are skipped. A
// matching line is kept even when its colour or hatching is reported, so callers judge by
// problems, not by the result's size.
std::vector<TinctureSource> readTinctures(const QString& path, QStringList& problems)
{
    std::vector<TinctureSource> out;
    const auto lines = TextFile::readLines(path);
    if (!lines) {
        problems << path + ": cannot be read";
        return out;
    }
    // Only digits match the channels, so negative values never get through and only the upper
    // bound needs a check.
    const QRegularExpression rx(QStringLiteral("^(\\S+)\\s+(\\d+),(\\d+),(\\d+)\\s+(\\S+)\\s*$"));
    for (const QString& l : *lines) {
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        const auto m = rx.match(l);
        if (!m.hasMatch()) {
            problems << path + ": bad line \"" + l + "\"";
            continue;
        }
        const int r = m.captured(2).toInt(), g = m.captured(3).toInt(), b = m.captured(4).toInt();
        if (r > 255 || g > 255 || b > 255)
            problems << path + ": colour out of range in \"" + l + "\"";
        const Rgb c{quint8(r), quint8(g), quint8(b)};
        if (markers::isMarker(c)) problems << m.captured(1) + ": its colour is a marker colour";
        if (!knownHatching(m.captured(5)))
            problems << m.captured(1) + ": unknown hatching " + m.captured(5);
        out.push_back({m.captured(1), c, m.captured(5)});
    }
    return out;
}

QImage flat(Rgb colour, int w, int h)
{
    return newBitmap(w, h, colour.r, colour.g, colour.b);
}

QImage grained(Rgb colour, int w, int h, int amplitude, quint32 seed)
{
    // White noise, softened by a small blur that wraps around the edges, plus
    // a gentle cloud of whole periods: the picture repeats without a seam.
    std::vector<int> noise(size_t(w) * size_t(h));
    // Noise from -1000 to 1000 per pixel, depending only on x, y and the seed, so the same seed
    // gives the same picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            noise[size_t(y) * w + x] =
                int(mix(quint32(x) * 73856093U ^ quint32(y) * 19349663U ^ seed) % 2001) - 1000;
    QImage out = newBitmap(w, h);
    const double tau = 2 * std::numbers::pi;
    for (int y = 0; y < h; ++y) {
        quint8* p = out.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            int sum = 0;
            // A 3 x 3 box sum taken through wrap(), so the blur reaches across the edges and
            // opposite edges match.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += noise[size_t(wrap(y + dy, h)) * w + wrap(x + dx, w)];
            // Three cosine periods across the width and five down the height. Whole periods keep
            // the cloud seamless too, and it ranges from -0.5 to 0.5.
            const double cloud = 0.5 * std::cos(tau * 3 * x / w) * std::cos(tau * 5 * y / h);
            // sum / 9000 is the 3 x 3 mean divided by 1000, in -1..1. With amplitude 10, a sum of
            // 900 and a cloud of 0.5: 10 * (0.1 * 1.6 + 0.25) = 4.1, so d is 4 and each channel
            // rises by 4.
            const double v = amplitude * (sum / 9000.0 * 1.6 + cloud * 0.5);
            const int d = int(std::lround(v));
            // Each channel is clamped to 1..254.
            Rgb{quint8(std::clamp(colour.r + d, 1, 254)), quint8(std::clamp(colour.g + d, 1, 254)),
                quint8(std::clamp(colour.b + d, 1, 254))}
                .put(p);
        }
    }
    return out;
}

bool knownHatching(const QString& h)
{
    static const QStringList known = {"plain",     "dots",   "vertical", "horizontal",
                                      "grid",      "dexter", "sinister", "tenne",
                                      "carnation", "steel",  "iron"};
    return known.contains(h);
}

QImage hatched(const QString& h, int w, int h2)
{
    // An unknown hatching gives a null image; "plain" leaves the ground untouched.
    if (!knownHatching(h)) return {};
    QImage out = flat(kGround, w, h2);
    // A line covers kLine of every kPitch pixels: positions 0 to 2, then 15 to 17, and so on.
    auto line = [](int v) { return v % kPitch < kLine; };
    // Each dot is a 4 x 4 square at offsets 5..8 of its 15 x 15 cell; odd rows of cells shift by
    // kPitch / 2 = 7.
    auto dot = [](int x, int y) {
        // Dots on a staggered grid: every other row of dots shifted by half.
        const int row = y / kPitch;
        const int xx = (x + (row % 2) * kPitch / 2) % kPitch;
        const int yy = y % kPitch;
        return xx >= 5 && xx < 9 && yy >= 5 && yy < 9;
    };
    for (int y = 0; y < h2; ++y) {
        quint8* p = out.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const bool vertical = line(x);
            const bool horizontal = line(y);
            // Adding a multiple of kPitch leaves the remainders' pattern unchanged while keeping x
            // - y non-negative, since % on a negative int gives a negative remainder.
            const bool dexter = line(x + 4 * kPitch * 100 - y); // kept positive
            const bool sinister = line(x + y);
            bool ink = false;
            // carnation keeps the dexter lines only in alternate diagonal bands, 15 pixels wide
            // measured along x + y, and fills the other bands with dots. steel adds dots offset by
            // half a cell to the vertical lines.
            if (h == "dots")
                ink = dot(x, y);
            else if (h == "vertical")
                ink = vertical;
            else if (h == "horizontal")
                ink = horizontal;
            else if (h == "grid")
                ink = vertical || horizontal;
            else if (h == "dexter")
                ink = dexter;
            else if (h == "sinister")
                ink = sinister;
            else if (h == "tenne")
                ink = horizontal || sinister;
            else if (h == "carnation")
                ink = dexter ? ((x + y) / kPitch) % 2 == 0 : dot(x, y);
            else if (h == "steel")
                ink = vertical || dot(x + kPitch / 2, y);
            else if (h == "iron")
                ink = dexter || sinister;
            // Pixels without ink keep the ground colour.
            if (ink) kInk.put(p);
        }
    }
    return out;
}

namespace {

// The coverage (0 to 255) of the first row's figure: one byte a pixel,
// pitch x row, the figure wrapping around the row's left and right edges.
std::vector<quint8> furRowCoverage(const FurPattern& f)
{
    // c is the cell's horizontal centre; each figure is laid out in fractions of the pitch p and
    // the row height r.
    const double p = f.pitch, r = f.row, c = p / 2;
    QPainterPath path;
    // Winding fill makes overlapping dots, tail and small ellipse add up instead of cancelling
    // where they overlap.
    path.setFillRule(Qt::WindingFill);
    switch (f.kind) {
    case FurPattern::Kind::Ermine: {
        // The spot: three round dots above a tail that flares into three
        // points, its height four fifths of the row.
        const double s = 0.82 * r, top = (r - s) / 2;
        const double dot = 0.085 * s;
        path.addEllipse(QPointF(c, top + dot), dot, dot);
        path.addEllipse(QPointF(c - 0.2 * s, top + 0.17 * s), dot, dot);
        path.addEllipse(QPointF(c + 0.2 * s, top + 0.17 * s), dot, dot);
        const double head = top + 0.3 * s, foot = top + s;
        QPainterPath tail;
        tail.moveTo(c, head);
        tail.cubicTo(c - 0.05 * s, head + 0.25 * s, c - 0.3 * s, foot - 0.25 * s, c - 0.31 * s,
                     foot - 0.02 * s);
        tail.quadTo(c - 0.2 * s, foot - 0.1 * s, c - 0.12 * s, foot - 0.16 * s);
        tail.quadTo(c - 0.06 * s, foot - 0.06 * s, c, foot);
        tail.quadTo(c + 0.06 * s, foot - 0.06 * s, c + 0.12 * s, foot - 0.16 * s);
        tail.quadTo(c + 0.2 * s, foot - 0.1 * s, c + 0.31 * s, foot - 0.02 * s);
        tail.cubicTo(c + 0.3 * s, foot - 0.25 * s, c + 0.05 * s, head + 0.25 * s, c, head);
        tail.closeSubpath();
        path.addPath(tail);
        path.addEllipse(QPointF(c, head + 0.03 * s), 0.05 * s, 0.06 * s);
        break;
    }
    case FurPattern::Kind::Vair:
        // The upright bell: a neck a fifth of the pitch wide, sloping
        // shoulders, a skirt four fifths wide. What it leaves between two
        // bells is the same bell upside down, so both tinctures show bells.
        path.addPolygon(QPolygonF({{c - 0.1 * p, 0},
                                   {c + 0.1 * p, 0},
                                   {c + 0.1 * p, 0.3 * r},
                                   {c + 0.4 * p, 0.7 * r},
                                   {c + 0.4 * p, r},
                                   {c - 0.4 * p, r},
                                   {c - 0.4 * p, 0.7 * r},
                                   {c - 0.1 * p, 0.3 * r}}));
        path.closeSubpath();
        break;
    case FurPattern::Kind::Potent:
        // The crutch: a bar two thirds of the pitch wide over a stem of one
        // third, each half the row high.
        path.addRect(QRectF(c - p / 3, 0, 2 * p / 3, r / 2));
        path.addRect(QRectF(c - p / 6, r / 2, p / 3, r / 2));
        break;
    }
    // Coverage is read from the alpha channel, so the canvas starts transparent and the figure is
    // painted opaque white.
    QImage canvas(f.pitch, f.row, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Copies one pitch to either side bring back any part of the figure that crosses the left
        // or right edge.
        for (const double dx : {-p, 0.0, p})
            painter.drawPath(path.translated(dx, 0));
    }
    std::vector<quint8> out(size_t(f.pitch) * size_t(f.row));
    for (int y = 0; y < f.row; ++y) {
        // On a premultiplied canvas painted with opaque white, qAlpha is the antialiased coverage:
        // 0 outside the figure and 255 inside.
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < f.pitch; ++x)
            out[size_t(y) * f.pitch + x] = quint8(qAlpha(line[x]));
    }
    return out;
}

} // namespace

QImage drawFur(const FurPattern& f)
{
    // Either side outside 8..1000 gives a null image.
    if (f.pitch < 8 || f.row < 8 || f.pitch > 1000 || f.row > 1000) return {};
    const std::vector<quint8> first = furRowCoverage(f);
    // An ermine spot is the first marker on a field of the second; the bells
    // and crutches of vair and potent are the second marker's, as the
    // families' tinctures expect (argent bells on an azure ground).
    const bool figureIsGreen = f.kind == FurPattern::Kind::Ermine;
    // The tile is one pitch wide and two rows high, and both rows read the first row's coverage.
    QImage out = newBitmap(f.pitch, 2 * f.row);
    for (int y = 0; y < 2 * f.row; ++y) {
        const bool second = y >= f.row;
        int sy = second ? y - f.row : y;
        // mirrored flips the second row top to bottom, shifted moves it by half a pitch, and
        // exchanged swaps its two colours.
        if (second && f.mirrored) sy = f.row - 1 - sy;
        quint8* p = out.scanLine(y);
        for (int x = 0; x < f.pitch; ++x, p += 3) {
            const int sx = second && f.shifted ? (x + f.pitch / 2) % f.pitch : x;
            int green = first[size_t(sy) * f.pitch + sx];
            if (!figureIsGreen) green = 255 - green;
            if (second && f.exchanged) green = 255 - green;
            // Green holds the coverage and red its complement, with blue always 0, so red + green
            // is 255 everywhere. A pixel inside a vair bell has coverage 255, hence green 0 and
            // pure red; in an exchanged second row it becomes pure green.
            Rgb{quint8(255 - green), quint8(green), 0}.put(p);
        }
    }
    return out;
}

// A fur file is either a "pattern" line or a character drawing with a scale. Both need a "file"
// line naming a .bmp that starts with 'f' or has '-' as its fourth character.
std::optional<FurSource> readFur(const QString& path, QStringList& problems)
{
    const auto lines = TextFile::readLines(path);
    const QString name = QFileInfo(path).fileName();
    if (!lines) {
        problems << path + ": cannot be read";
        return std::nullopt;
    }
    FurSource fur;
    int scale = 0;
    QStringList art;
    QString pattern;
    for (const QString& l : *lines) {
        // Comments begin with "# ": a row of the drawing may begin with "#".
        if (l.startsWith(QLatin1String("# ")) || l.trimmed().isEmpty()) continue;
        if (l.startsWith(QLatin1String("file ")))
            fur.file = l.mid(5).trimmed();
        else if (l.startsWith(QLatin1String("scale ")))
            scale = l.mid(6).trimmed().toInt();
        else if (l.startsWith(QLatin1String("pattern ")))
            pattern = l.mid(8).trimmed();
        else
            art << l;
    }
    // Only problems added from here on count against this file, since the list may already hold
    // others.
    const int before = int(problems.size());
    if (fur.file.isEmpty() || !fur.file.endsWith(QLatin1String(".bmp")) ||
        !(fur.file.startsWith(QLatin1Char('f')) || (fur.file.size() > 3 && fur.file[3] == '-')))
        problems << name + ": no conforming file name";
    if (!pattern.isEmpty()) {
        if (scale != 0 || !art.isEmpty()) problems << name + ": a pattern and a drawing";
        // "pattern vair 60 40 shifted,exchanged" gives pitch 60 and row 40, with a second row
        // shifted by half and its colours exchanged; "same" leaves the second row as the first.
        const QStringList f = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        FurPattern fp;
        bool pitchOk = false, rowOk = false;
        if (f.size() == 4) {
            fp.pitch = f[1].toInt(&pitchOk);
            fp.row = f[2].toInt(&rowOk);
        }
        if (f.size() != 4 || !pitchOk || !rowOk || fp.pitch < 8 || fp.row < 8 || fp.pitch > 1000 ||
            fp.row > 1000) {
            // It returns at once because the rest needs a valid pitch and row.
            problems << name + ": expected \"pattern KIND PITCH ROW SECOND\" with sides 8 to 1000";
            return std::nullopt;
        }
        if (f[0] == QLatin1String("ermine"))
            fp.kind = FurPattern::Kind::Ermine;
        else if (f[0] == QLatin1String("vair"))
            fp.kind = FurPattern::Kind::Vair;
        else if (f[0] == QLatin1String("potent"))
            fp.kind = FurPattern::Kind::Potent;
        else
            problems << name + ": unknown pattern " + f[0];
        for (const QString& w : f[3].split(QLatin1Char(','))) {
            if (w == QLatin1String("shifted"))
                fp.shifted = true;
            else if (w == QLatin1String("mirrored"))
                fp.mirrored = true;
            else if (w == QLatin1String("exchanged"))
                fp.exchanged = true;
            else if (w != QLatin1String("same"))
                problems << name + ": unknown second row " + w;
        }
        // An unknown kind or second-row word is reported, and no picture is drawn.
        if (int(problems.size()) != before) return std::nullopt;
        fur.picture = drawFur(fp);
        return fur;
    }
    if (scale < 1 || scale > 16) problems << name + ": scale must be 1 to 16";
    if (art.isEmpty()) problems << name + ": no drawing";
    // Every row must match the first row's length and use only g, r and #.
    for (const QString& row : art) {
        if (row.size() != art.front().size()) problems << name + ": rows of different lengths";
        for (const QChar c : row)
            if (c != 'g' && c != 'r' && c != '#')
                problems << name + ": unknown character " + QString(c);
    }
    if (int(problems.size()) != before) return std::nullopt;
    // Each character becomes a scale x scale block, so rows of 12 characters at scale 4 give 48
    // pixels across.
    const int w = int(art.front().size()) * scale;
    const int h = int(art.size()) * scale;
    fur.picture = newBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        quint8* p = fur.picture.scanLine(y);
        const QString& row = art[y / scale];
        for (int x = 0; x < w; ++x, p += 3) {
            // g becomes the fur green, r the transparent red, and # black.
            const QChar c = row[x / scale];
            (c == 'g'   ? markers::kFurGreen
             : c == 'r' ? markers::kTransparentRed
                        : markers::kBlack)
                .put(p);
        }
    }
    return fur;
}

// Counts the pixels whose colour markers::isMarker accepts.
qint64 markerPixels(const QImage& picture)
{
    const QImage img = to24(picture);
    qint64 n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const quint8* p = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x, p += 3)
            if (markers::isMarker(Rgb::of(p))) ++n;
    }
    return n;
}

// True when every pixel has no blue and red + green at most 255, as drawFur's output has; the
// first pixel that breaks this ends the scan.
bool onlyFurColours(const QImage& picture)
{
    const QImage img = to24(picture);
    for (int y = 0; y < img.height(); ++y) {
        const quint8* p = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x, p += 3)
            if (p[0] != 0 || int(p[1]) + int(p[2]) > 255) return false; // BGR
    }
    return true;
}

} // namespace qiro::palettes
