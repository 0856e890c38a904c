/*
 * Composites a drawing's image stack in 24-bit BGR, with per-pixel opacity maps in percent. Layers
 * blend into a CompositeBuffer whose own map tracks the accumulated opacity; the buffer is then
 * put onto a picture that already holds a tiled or plain background. forRowBands splits the work
 * into row bands. Each stage of a band touches only that band's rows, and Target and Layer capture
 * raw row pointers on the calling thread first, so bands need no coordination. The compose
 * functions fix the order: images 1 onward, then filter and relief steps, then image 0 on top,
 * then an optional contour before the put.
 */
#include "Compositor.h"

#include "BackgroundTile.h"
#include "FrameDrawer.h"
#include "RowBands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qiro {

namespace {

// --- Exact rounding --------------------------------------------------------

// round(n / 100), halves to even, for n >= 0.
inline int div100(int n)
{
    // n is split into quotient and remainder. One is added when the remainder is above 50, or
    // exactly 50 with an odd quotient. For example, 250 gives 2, 350 gives 4 and 251 gives 3.
    const int q = n / 100;
    const int r = n - q * 100;
    return q + ((r > 50) | ((r == 50) & (q & 1)));
}

// round(n / 30000), halves to even, for n >= 0.
inline int div30000(int n)
{
    // Same rule with half at 15000; it rounds the weighted sums in blendPartial, whose weights add
    // up to 30000.
    const int q = n / 30000;
    const int r = n - q * 30000;
    return q + ((r > 15000) | ((r == 15000) & (q & 1)));
}

// Length of the run of bytes equal to v at the start of p[0..n).
inline int runLength(const quint8* p, int n, quint8 v)
{
    int k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // On little-endian targets, eight bytes are compared per step. XOR with v repeated in
        // every byte leaves zero wherever bytes match, and the lowest set bit of the first
        // non-zero word finds the first mismatch. For example, with v=0 and bytes 0,0,0,5,
        // countr_zero lies in 24..31, and shifting right by 3 gives 3.
        const std::uint64_t pattern = std::uint64_t(v) * 0x0101010101010101ULL;
        for (; k + 8 <= n; k += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + k, 8);
            const std::uint64_t diff = word ^ pattern;
            if (diff) return k + (std::countr_zero(diff) >> 3);
        }
    }
    // The tail shorter than eight bytes, and every byte on big-endian targets, is checked one by
    // one.
    while (k < n && p[k] == v)
        ++k;
    return k;
}

// --- The rule on one row ---------------------------------------------------

// One image pixel ip of opacity s (0 < s < 100) over the buffer pixel pp of
// opacity t.
inline void blendPartial(const quint8* ip, quint8* pp, quint8& t, int s)
{
    const int tt = t;
    // An empty buffer pixel takes the image pixel unchanged, with its opacity.
    if (tt == 0) {
        pp[0] = ip[0];
        pp[1] = ip[1];
        pp[2] = ip[2];
        t = quint8(s);
    } else if (tt >= OpacityMap::kOpaque) {
        const int keep = 100 - s;
        for (int c = 0; c < 3; ++c)
            pp[c] = quint8(div100(keep * pp[c] + s * ip[c]));
        t = OpacityMap::kOpaque;
    } else {
        // a+b always equals 30000, so each channel is a weighted average. Once 3s exceeds 100, a
        // turns negative, so num can fall to 0 or below or round past 255; hence the clamps. For
        // example, tt=50 and s=50 give a=-2500 and b=32500.
        const int a = tt * (100 - 3 * s);            // weight of the buffer pixel
        const int b = 30000 - 100 * tt + 3 * s * tt; // weight of the image pixel (> 0)
        for (int c = 0; c < 3; ++c) {
            const int num = pp[c] * a + ip[c] * b;
            pp[c] = num <= 0 ? 0 : quint8(std::min(255, div30000(num)));
        }
        // The new opacity is the "over" sum s + (100-s)*tt/100; for example, s=50 and tt=50 give
        // div100(7500)=75.
        t = quint8(div100(100 * s + (100 - s) * tt));
    }
}

// n image pixels (src, map m) over n buffer pixels (dst, map t).
void compositeRow(const quint8* src, const quint8* m, int n, quint8* dst, quint8* t)
{
    int i = 0;
    while (i < n) {
        const int s = m[i];
        if (s == 0) {
            // Transparent image pixels are skipped as a whole run, leaving the buffer's pixels and
            // map untouched.
            i += runLength(m + i, n - i, 0);
            continue;
        }
        if (s >= OpacityMap::kOpaque) {
            // Values above 100 never come from our own maps; a hostile map
            // gets them treated as opaque rather than as weights beyond 100.
            int len = 1;
            // Only runs exactly at the opaque value (100) are measured. A value above it matches
            // no run, so it copies one pixel per step. Either way the buffer pixel is replaced and
            // its map set opaque.
            if (s == OpacityMap::kOpaque) len = runLength(m + i, n - i, OpacityMap::kOpaque);
            std::memcpy(dst + 3 * i, src + 3 * i, size_t(3 * len));
            std::memset(t + i, OpacityMap::kOpaque, size_t(len));
            i += len;
            continue;
        }
        blendPartial(src + 3 * i, dst + 3 * i, t[i], s);
        ++i;
    }
}

// n buffer pixels (buf, map m) onto n picture pixels.
void putRow(const quint8* buf, const quint8* m, int n, quint8* pic)
{
    int i = 0;
    while (i < n) {
        const int v = m[i];
        // A buffer pixel at opacity 0 leaves the picture pixel as it is; an opaque one is copied;
        // a partial one is mixed over the picture with div100 rounding. The picture has no map of
        // its own.
        if (v == 0) {
            i += runLength(m + i, n - i, 0);
            continue;
        }
        if (v >= OpacityMap::kOpaque) {
            int len = 1;
            if (v == OpacityMap::kOpaque) len = runLength(m + i, n - i, OpacityMap::kOpaque);
            std::memcpy(pic + 3 * i, buf + 3 * i, size_t(3 * len));
            i += len;
            continue;
        }
        const int keep = 100 - v;
        for (int c = 0; c < 3; ++c)
            pic[3 * i + c] = quint8(div100(keep * pic[3 * i + c] + v * buf[3 * i + c]));
        ++i;
    }
}

// --- Row access prepared before any thread starts ---------------------------

struct Target {
    quint8* bits = nullptr;
    qsizetype bpl = 0;
    quint8* map = nullptr; // W bytes a row, may be null for plain pictures
    int w = 0, h = 0;
    quint8* row(int y) const { return bits + y * bpl; }
    // mapRow assumes the map's rows follow one another from row(0), w bytes each.
    quint8* mapRow(int y) const { return map + qsizetype(y) * w; }
};

struct Layer {
    const quint8* bits = nullptr;
    qsizetype bpl = 0;
    const quint8* map = nullptr;
    int w = 0, h = 0;
    // The offsets are 64-bit, so the additions in compositeBand cannot overflow.
    std::int64_t x = 0, y = 0;
};

Target targetOf(CompositeBuffer& buffer)
{
    Target t;
    // Null pixels, or a map whose size differs from them, give a Target with null bits, which
    // every caller treats as nothing to do.
    if (buffer.pixels.isNull() || buffer.map.height() != buffer.pixels.height() ||
        buffer.map.width() != buffer.pixels.width())
        return t;
    t.bits = buffer.pixels.bits(); // detaches once, here, on the calling thread
    t.bpl = buffer.pixels.bytesPerLine();
    t.map = buffer.map.row(0);
    t.w = buffer.pixels.width();
    t.h = buffer.pixels.height();
    return t;
}

Target targetOf(QImage& picture)
{
    Target t;
    // Only BGR888 pictures are accepted, since every row routine assumes three bytes per pixel in
    // blue, green, red order.
    if (picture.isNull() || picture.format() != QImage::Format_BGR888) return t;
    t.bits = picture.bits();
    t.bpl = picture.bytesPerLine();
    t.w = picture.width();
    t.h = picture.height();
    return t;
}

bool layerOf(const QImage& colour, const OpacityMap& map, int x, int y, Layer& l)
{
    // A layer is usable only in BGR888, with a non-empty map of exactly the colour's size.
    if (colour.isNull() || colour.format() != QImage::Format_BGR888 ||
        map.height() != colour.height() || map.width() != colour.width() || map.isEmpty())
        return false;
    l.bits = colour.constBits();
    l.bpl = colour.bytesPerLine();
    l.map = map.row(0);
    l.w = colour.width();
    l.h = colour.height();
    l.x = x;
    l.y = y;
    return true;
}

// Rows r0..r1-1 of the target under one layer.
void compositeBand(const Layer& l, const Target& t, int r0, int r1)
{
    // The layer's columns are clipped to the target in layer coordinates. For example, a layer 10
    // wide at x=-3 over a target 5 wide gives c0=3 and c1=min(10, 8)=8: five columns landing at
    // target column 0.
    const std::int64_t c0 = std::max<std::int64_t>(0, -l.x);
    const std::int64_t c1 = std::min<std::int64_t>(l.w, t.w - l.x);
    if (c0 >= c1) return;
    // Layer rows are limited to those landing inside the band. For example, with y=2, h=10 and
    // band 0..4, rows 0..1 land on target rows 2 and 3, so a band writes only its own rows.
    const std::int64_t rs = std::max<std::int64_t>(r0 - l.y, 0);
    const std::int64_t re = std::min<std::int64_t>(r1 - l.y, l.h);
    const int n = int(c1 - c0);
    const int tx = int(l.x + c0);
    for (std::int64_t r = rs; r < re; ++r) {
        const int ty = int(l.y + r);
        compositeRow(l.bits + r * l.bpl + 3 * c0, l.map + r * l.w + c0, n, t.row(ty) + 3 * tx,
                     t.mapRow(ty) + tx);
    }
}

void putBand(const Target& buffer, const Target& picture, int r0, int r1)
{
    // The narrower width bounds the put, so neither image is read or written past its rows.
    const int n = std::min(buffer.w, picture.w);
    for (int y = r0; y < r1; ++y)
        putRow(buffer.row(y), buffer.mapRow(y), n, picture.row(y));
}

void tileBand(const Target& picture, const QImage& tile, int r0, int r1)
{
    const int tw = tile.width(), th = tile.height();
    const qsizetype tileRow = qsizetype(tw) * 3;
    for (int y = r0; y < r1; ++y) {
        // Tile rows cycle with y % th, and each output row repeats the tile row across the full
        // width, the last copy cut short. For example, a tile 4 wide (12 bytes) over a width of 10
        // (30 bytes) copies 12, 12 and then 6 bytes.
        const quint8* src = tile.constScanLine(y % th);
        quint8* dst = picture.row(y);
        const qsizetype total = qsizetype(picture.w) * 3;
        for (qsizetype x = 0; x < total; x += tileRow)
            std::memcpy(dst + x, src, size_t(std::min(tileRow, total - x)));
    }
}

void fillBand(const Target& picture, QRgb colour, int r0, int r1)
{
    // Bytes follow BGR888 order. A grey colour, with all three bytes equal (white, say), fills
    // each row with one memset.
    const quint8 px[3] = {quint8(qBlue(colour)), quint8(qGreen(colour)), quint8(qRed(colour))};
    for (int y = r0; y < r1; ++y) {
        quint8* dst = picture.row(y);
        if (px[0] == px[1] && px[1] == px[2]) {
            std::memset(dst, px[0], size_t(picture.w) * 3);
        } else {
            for (int x = 0; x < picture.w; ++x)
                std::memcpy(dst + 3 * x, px, 3);
        }
    }
}

std::vector<Layer> visibleLayers(const Drawing& d, int from, int to)
{
    std::vector<Layer> layers;
    // The range is clipped to the last index. Hidden images and those layerOf rejects are left out
    // without error.
    for (int i = from; i <= to && i <= d.lastIndex(); ++i) {
        const ImageLayer& im = d.image(i);
        Layer l;
        if (im.visible && layerOf(im.colour, im.opacity, im.x, im.y, l)) layers.push_back(l);
    }
    return layers;
}

// The stages of one composition that run band by band.
struct BandStages {
    const QImage* tile = nullptr; // background tile of the picture, or
    bool fillBackground = false;  // a plain background colour
    QRgb background = 0;
    bool resetMap = false;     // the buffer's map to 0 first
    std::vector<Layer> layers; // composited in order
    bool put = false;          // then the buffer onto the picture
};

// Buffer and picture, when both are given, have the same size (the drawing's
// W x H); compositions check it before they start.
void runStages(const BandStages& s, const Target& buffer, const Target& picture)
{
    // Rows come from the buffer when there is one, else from the picture. The pixel count (rows
    // times width times one more than the layer count) is the work estimate given to forRowBands.
    const int rows = buffer.bits ? buffer.h : picture.h;
    const std::int64_t pixels =
        std::int64_t(rows) * std::max(buffer.w, picture.w) * std::int64_t(1 + s.layers.size());
    // Within a band the stages run in a fixed order: picture background, map reset, layers in
    // stack order, then the put.
    forRowBands(rows, pixels, [&](int r0, int r1) {
        if (picture.bits && s.tile) tileBand(picture, *s.tile, r0, r1);
        if (picture.bits && s.fillBackground) fillBand(picture, s.background, r0, r1);
        if (buffer.bits && s.resetMap)
            std::memset(buffer.mapRow(r0), 0, size_t(r1 - r0) * size_t(buffer.w));
        if (buffer.bits)
            for (const Layer& l : s.layers)
                compositeBand(l, buffer, r0, r1);
        if (buffer.bits && picture.bits && s.put) putBand(buffer, picture, r0, r1);
    });
}

bool sameSize(const Target& a, const Target& b)
{
    return a.bits && b.bits && a.w == b.w && a.h == b.h;
}

void normaliseSelection(Drawing& d)
{
    if (d.images().empty()) return;
    // A selection out of range falls back to 0; for example, selected 7 with last index 4 gives 0.
    // Each image's selected flag must then match; any mismatch re-selects through select(s).
    const int s = d.selected() < 0 || d.selected() > d.lastIndex() ? 0 : d.selected();
    bool consistent = s == d.selected();
    for (int i = 0; i <= d.lastIndex() && consistent; ++i)
        consistent = d.image(i).selected == (i == s);
    if (!consistent) d.select(s);
}

} // namespace

void Compositor::compositeOver(const QImage& colour, const OpacityMap& map, int x, int y,
                               CompositeBuffer& buffer)
{
    Layer l;
    const Target t = targetOf(buffer);
    if (!t.bits || !layerOf(colour, map, x, y, l)) return;
    // The layer's area is the work estimate; bands outside the layer do nothing.
    forRowBands(t.h, std::int64_t(l.w) * l.h, [&](int r0, int r1) { compositeBand(l, t, r0, r1); });
}

void Compositor::putOnPicture(const CompositeBuffer& buffer, QImage& picture)
{
    CompositeBuffer& b =
        const_cast<CompositeBuffer&>(buffer); // row access only; nothing is written
    const Target bt = targetOf(b);
    const Target pt = targetOf(picture);
    if (!bt.bits || !pt.bits) return;
    // Only the rows both share are put; putBand limits the width the same way.
    const int rows = std::min(bt.h, pt.h);
    forRowBands(rows, std::int64_t(rows) * pt.w, [&](int r0, int r1) { putBand(bt, pt, r0, r1); });
}

void Compositor::drawGrid(QImage& picture, int n)
{
    const Target pt = targetOf(picture);
    // Fewer than 2 divisions draws nothing. Otherwise n-1 lines run each way, each 3 pixels thick
    // and centred at size*e/n, clipped at the edges. For example, width 300 with n=3 colours
    // columns 99..101 and 199..201. The 64-bit product keeps size*e from overflowing.
    if (!pt.bits || n < 2) return;
    const quint8 green[3] = {0, 255, 0}; // blue, green, red
    for (int e = 1; e < n; ++e) {
        const int x = int(std::int64_t(pt.w) * e / n);
        for (int c = x - 1; c <= x + 1; ++c) {
            if (c < 0 || c >= pt.w) continue;
            for (int y = 0; y < pt.h; ++y)
                std::memcpy(pt.row(y) + 3 * c, green, 3);
        }
        const int y = int(std::int64_t(pt.h) * e / n);
        for (int r = y - 1; r <= y + 1; ++r) {
            if (r < 0 || r >= pt.h) continue;
            quint8* row = pt.row(r);
            for (int c = 0; c < pt.w; ++c)
                std::memcpy(row + 3 * c, green, 3);
        }
    }
}

void Compositor::runRelief(Drawing& d, CompositeBuffer& buffer, bool halo, bool shadow, bool light,
                           bool texture)
{
    // The relief steps always run in this order, each only when its flag is set.
    if (halo) steps_.halo(d, buffer);
    if (shadow) steps_.shadow(d, buffer);
    if (light) steps_.light(d, buffer);
    if (texture) steps_.texture(d, buffer);
}

Compositor::DisplayResult Compositor::composeDisplay(Drawing& d, const DisplayOptions& o,
                                                     bool withFrames)
{
    d.fitBuffers(); // the canvas may have changed size (work zone)
    DisplayResult result;
    const Target buffer = targetOf(d.work);
    const Target picture = targetOf(d.display);
    // The work buffer and the display must both be usable and the same size; otherwise an empty
    // result is returned.
    if (!sameSize(buffer, picture)) return result;
    // The selection is normalised before the frames below read d.selected().
    normaliseSelection(d);

    BandStages stack;
    // Shield drawings get the background tile; all others get white.
    if (d.isShield())
        stack.tile = &BackgroundTile::shield();
    else {
        stack.fillBackground = true;
        stack.background = qRgb(255, 255, 255);
    }
    // This first pass paints the display's background and composites images 1 onward into the work
    // buffer. put stays false, so for now the display shows only the background.
    stack.resetMap = true;
    stack.layers = visibleLayers(d, 1, d.lastIndex());
    runStages(stack, buffer, picture);

    // The filter and relief run after images 1 onward but before image 0 is composited, so image 0
    // is never filtered by them.
    if (o.generalFilterOn && o.generalFilterSelected())
        steps_.generalFilter(d, d.work, o.generalFilterNumber,
                             DisplayOptions::applicationPercent(o.generalFilterApplication));
    if (o.filters3D)
        runRelief(d, d.work, d.content().haloOn, d.content().shadowOn, d.content().lightPresent,
                  true);

    // Without a contour, image 0 is composited and the buffer put in one pass. With one, the
    // contour works on the buffer after image 0, and a separate pass puts it.
    const bool contour = o.filters3D && !d.noContour();
    BandStages top;
    top.layers = visibleLayers(d, 0, 0);
    top.put = !contour;
    runStages(top, buffer, picture);
    if (contour) {
        steps_.contour(d, d.work);
        BandStages put;
        put.put = true;
        runStages(put, buffer, picture);
    }

    if (withFrames && !d.images().empty()) {
        for (int m : d.groupOfSelected()) {
            // Other members of the selected image's group get green frames. The selected image is
            // skipped because it gets the red frame, and out-of-range indices are skipped.
            if (m == d.selected() || m < 0 || m > d.lastIndex()) continue;
            const ImageLayer& im = d.image(m);
            FrameDrawer::draw(d.display, SelectionFrame::of(im.x, im.y, im.width(), im.height()),
                              Qt::green);
        }
    }
    // The grid comes after the green frames and before the red one, so the red frame lies on top.
    if (o.gridShown) drawGrid(d.display, o.gridDivisions);
    if (!d.images().empty()) {
        const ImageLayer& sel = d.image(d.selected());
        // result.frame is set even when no frames are drawn.
        result.frame = SelectionFrame::of(sel.x, sel.y, sel.width(), sel.height());
        if (withFrames) FrameDrawer::draw(d.display, result.frame, Qt::red);
    }
    return result;
}

void Compositor::composeFullPreview(Drawing& d, const DisplayOptions& o, bool withGeneralFilter,
                                    bool withFilterResults)
{
    d.fitBuffers(); // the canvas may have changed size (work zone)
    // Same sequence as the display, but into the export buffer and full preview, always on white,
    // with no selection normalisation and no frames. Whether the filter and relief run depends on
    // the caller's two flags.
    const Target buffer = targetOf(d.exportBuffer);
    const Target picture = targetOf(d.fullPreview);
    if (!sameSize(buffer, picture)) return;

    BandStages stack;
    stack.fillBackground = true;
    stack.background = qRgb(255, 255, 255);
    stack.resetMap = true;
    stack.layers = visibleLayers(d, 1, d.lastIndex());
    runStages(stack, buffer, picture);

    if (withGeneralFilter && o.generalFilterSelected())
        steps_.generalFilter(d, d.exportBuffer, o.generalFilterNumber,
                             DisplayOptions::applicationPercent(o.generalFilterApplication));
    if (withFilterResults)
        runRelief(d, d.exportBuffer, d.content().haloOn, d.content().shadowOn,
                  d.content().lightPresent, true);

    const bool contour = withFilterResults && !d.noContour();
    BandStages top;
    top.layers = visibleLayers(d, 0, 0);
    top.put = !contour;
    runStages(top, buffer, picture);
    if (contour) {
        steps_.contour(d, d.exportBuffer);
        BandStages put;
        put.put = true;
        runStages(put, buffer, picture);
    }
}

void Compositor::composeBatchPreview(Drawing& d, const DisplayOptions& o)
{
    d.fitBuffers(); // the canvas may have changed size (work zone)
    const Target buffer = targetOf(d.work);
    const Target picture = targetOf(d.display);
    if (!sameSize(buffer, picture)) return;

    BandStages stack;
    stack.fillBackground = true;
    // Here the general filter runs whenever both combos have a selection, whatever generalFilterOn
    // says, and all four relief steps and the contour always run.
    stack.background = kBatchBackground;
    stack.resetMap = true;
    stack.layers = visibleLayers(d, 1, d.lastIndex());
    runStages(stack, buffer, picture);

    // The general filter once, whenever both combos have a selection, as
    // the full preview runs it.
    const int percent = DisplayOptions::applicationPercent(o.generalFilterApplication);
    if (o.generalFilterSelected()) steps_.generalFilter(d, d.work, o.generalFilterNumber, percent);
    runRelief(d, d.work, true, true, true, true);

    BandStages top;
    top.layers = visibleLayers(d, 0, 0);
    // top.put is left false: image 0 is composited, then the contour, then the separate put.
    runStages(top, buffer, picture);
    steps_.contour(d, d.work);
    BandStages put;
    put.put = true;
    runStages(put, buffer, picture);
}

} // namespace qiro

namespace qiro {

CompositeBuffer Compositor::composeView(int view, const Drawing& d, const ImageLayer& standIn)
{
    CompositeBuffer buffer;
    buffer.create(d.width(), d.height());
    // The buffer takes the drawing's size; if its pixels are null, it is returned as is.
    if (buffer.pixels.isNull()) return buffer;

    // A record: an image drawn at strength v; factor f in percent (100: a
    // factor of 1, opaque pixels copied at strength v; otherwise opaque
    // pixels are blended as partly opaque pixels of value f).
    struct Record {
        const ImageLayer* image;
        int v;
        int f;
    };
    std::vector<Record> records;
    const int sel = d.selected();
    const bool shieldImage = d.isShield() && !d.images().empty() && d.image(0).visible;
    switch (view) {
    case 0:
    case 1: {
        const int others = view == 0 ? 100 : 70;
        const int standInFactor = view == 0 ? 100 : 60;
        for (int i = 1; i <= d.lastIndex(); ++i) {
            if (i == sel)
                records.push_back({&standIn, 100, standInFactor});
            else if (d.image(i).visible)
                records.push_back({&d.image(i), others, 100});
        }
        if (sel == 0)
            records.push_back({&standIn, 100, standInFactor});
        else if (shieldImage)
            records.push_back({&d.image(0), others, 100});
        break;
    }
    case 2:
        records.push_back({&standIn, 100, 100});
        break;
    case 3:
        for (int i = 1; i <= d.lastIndex(); ++i)
            if (i != sel && d.image(i).visible) records.push_back({&d.image(i), 50, 100});
        records.push_back({&standIn, 100, 100});
        if (sel != 0 && shieldImage) records.push_back({&d.image(0), 50, 100});
        break;
    default:
        break;
    }

    RowTable out(buffer.pixels);
    for (const Record& rec : records) {
        const ImageLayer& im = *rec.image;
        // Records with a null colour, or a map not of the image's size, are skipped.
        if (im.colour.isNull() || im.opacity.height() != im.height() ||
            im.opacity.width() != im.width())
            continue;
        const QImage colour = to24(im.colour);
        for (int r = 0; r < im.height(); ++r) {
            // Rows and columns are clipped one pixel at a time to the drawing, using 64-bit
            // offsets.
            const std::int64_t ty = std::int64_t(im.y) + r;
            if (ty < 0 || ty >= d.height()) continue;
            const quint8* src = colour.constScanLine(r);
            const quint8* m = im.opacity.row(r);
            quint8* dst = out[int(ty)];
            quint8* t = buffer.map.row(int(ty));
            for (int c = 0; c < im.width(); ++c) {
                const std::int64_t tx = std::int64_t(im.x) + c;
                const int s = m[c];
                if (s == 0 || tx < 0 || tx >= d.width()) continue;
                if (s >= OpacityMap::kOpaque && rec.f == 100) {
                    std::memcpy(dst + 3 * tx, src + 3 * c, 3);
                    t[tx] = quint8(rec.v);
                } else {
                    blendPartial(src + 3 * c, dst + 3 * tx, t[tx],
                                 s >= OpacityMap::kOpaque ? rec.f : s);
                }
            }
        }
    }
    return buffer;
}

} // namespace qiro
