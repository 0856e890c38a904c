/*
 * Decodes the first frame of a GIF with giflib, reading from memory. The frame is drawn onto a
 * canvas filled with the screen's background colour, and when the data runs out the caller can ask
 * for the complete top rows. Encoding writes a single-frame GIF through a memory callback. It uses
 * the image's exact colours when there are at most 256, and otherwise a palette built by
 * median-cut splitting of a 6-bit-per-channel histogram and refined by a few k-means rounds.
 */
#include "GifCodec.h"

#include "Bitmap.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <limits>
#include <unordered_map>
#include <vector>

namespace qiro {

namespace {

// encode refuses any side above this.
constexpr int kMaxGifSide = 65535; // sides are 16-bit fields
constexpr int kMaxColours = 256;

// The cursor that readFromMemory advances; data is borrowed and must outlive the decoding.
struct MemoryReader {
    const QByteArray* data;
    qsizetype pos;
};

// Copies at most the bytes left, so a read past the end returns fewer than len bytes, and 0 at the
// very end.
int readFromMemory(GifFileType* gif, GifByteType* dst, int len)
{
    auto* in = static_cast<MemoryReader*>(gif->UserData);
    if (len <= 0) return 0;
    const qsizetype n = std::min<qsizetype>(len, in->data->size() - in->pos);
    std::memcpy(dst, in->data->constData() + in->pos, size_t(n));
    in->pos += n;
    return int(n);
}

// out is the QByteArray handed to EGifOpen; every byte is appended and reported as written.
int writeToMemory(GifFileType* gif, const GifByteType* src, int len)
{
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(src), len);
    return len;
}

// Skips every extension block up to the first image descriptor; false at the
// end of the file or on an error.
bool seekFirstImage(GifFileType* gif)
{
    // The sub-blocks of each extension are read until giflib gives a null block; only then does
    // the next record start.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return true;
        // A terminator or any other record before an image means the file holds no picture.
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

// ---- Palette reduction -------------------------------------------------

// Colours are gathered in a histogram of 6 bits per channel; each occupied
// cell keeps the mean of the exact colours that fell in it, so the palette is
// built from real colours, not cell centres.
constexpr int kCellBits = 6;
// 18 bits of cell index, 262144 cells.
constexpr int kCells = 1 << (3 * kCellBits);

// Red takes the top bits of the index, then green, then blue, each keeping its upper 6 bits: pure
// red (bgr 0, 0, 255) gives 63 << 12 = 258048.
int cellOf(const uchar* bgr)
{
    constexpr int shift = 8 - kCellBits;
    return ((bgr[2] >> shift) << (2 * kCellBits)) | ((bgr[1] >> shift) << kCellBits) |
           (bgr[0] >> shift);
}

struct Sample {
    double c[3]; // mean red, green, blue of the cell
    double n;    // pixels in the cell
    int cell;
};

// A half-open range [begin, end) of samples, with its error cached so choosing the next box to
// split costs no recomputation.
struct Box {
    size_t begin, end; // range of samples
    double sse;        // weighted squared error around the box mean
};

// Weighted count, per-channel sums and one sum of squares over all three channels; together they
// give the squared error around the mean without a second pass.
struct Moments {
    double n = 0, s[3] = {0, 0, 0}, q = 0;
    void add(const Sample& x)
    {
        n += x.n;
        for (int k = 0; k < 3; ++k) {
            s[k] += x.n * x.c[k];
            q += x.n * x.c[k] * x.c[k];
        }
    }
    // q minus the squared sums over n; one channel with values 0 and 10 of weight 1 gives 100 -
    // 100 / 2 = 50. The floor at 0 absorbs rounding.
    double sse() const
    {
        if (n <= 0) return 0;
        double e = q;
        for (int k = 0; k < 3; ++k)
            e -= s[k] * s[k] / n;
        return std::max(e, 0.0);
    }
};

Moments momentsOf(const std::vector<Sample>& samples, size_t begin, size_t end)
{
    Moments m;
    for (size_t i = begin; i < end; ++i)
        m.add(samples[i]);
    return m;
}

// Splits box at the position along its widest-spread channel that leaves the
// smallest total squared error in the two halves.
std::pair<Box, Box> split(std::vector<Sample>& samples, const Box& box)
{
    const Moments all = momentsOf(samples, box.begin, box.end);
    int axis = 0;
    double best = -1;
    for (int k = 0; k < 3; ++k) {
        double var = 0;
        // The spread of each channel around the box mean decides the axis; ties keep the lower
        // channel.
        const double mean = all.s[k] / all.n;
        for (size_t i = box.begin; i < box.end; ++i)
            var += samples[i].n * (samples[i].c[k] - mean) * (samples[i].c[k] - mean);
        if (var > best) {
            best = var;
            axis = k;
        }
    }
    // Sorting along the axis makes every candidate cut a prefix of the range.
    std::sort(samples.begin() + ptrdiff_t(box.begin), samples.begin() + ptrdiff_t(box.end),
              [axis](const Sample& a, const Sample& b) { return a.c[axis] < b.c[axis]; });
    Moments left;
    // The caller only splits boxes of at least two samples, so the default cut leaves both halves
    // non-empty.
    size_t cut = box.begin + 1;
    double bestErr = std::numeric_limits<double>::max();
    double cutLeftErr = 0, cutRightErr = 0;
    // Each cut adds one sample to the left moments and gets the right ones by subtraction from the
    // whole box, so all cuts cost one pass after the sort.
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        left.add(samples[i]);
        Moments right;
        right.n = all.n - left.n;
        right.q = all.q - left.q;
        for (int k = 0; k < 3; ++k)
            right.s[k] = all.s[k] - left.s[k];
        const double le = left.sse(), re = right.sse();
        if (le + re < bestErr) {
            bestErr = le + re;
            cut = i + 1;
            cutLeftErr = le;
            cutRightErr = re;
        }
    }
    return {Box{box.begin, cut, cutLeftErr}, Box{cut, box.end, cutRightErr}};
}

struct Rgb {
    int r, g, b;
};

// Squared Euclidean distance; on a tie the lower index wins.
int nearest(const std::vector<Rgb>& palette, const double c[3])
{
    int best = 0;
    double bestD = std::numeric_limits<double>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const double dr = palette[i].r - c[0], dg = palette[i].g - c[1], db = palette[i].b - c[2];
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

// Adding 0.5 before truncating rounds the non-negative means; m.n must be above 0.
Rgb roundedMean(const Moments& m)
{
    auto ch = [&](int k) { return std::clamp(int(m.s[k] / m.n + 0.5), 0, 255); };
    return {ch(0), ch(1), ch(2)};
}

// Reduces img to at most 256 colours: fills palette and gives every pixel its
// index in indices (row after row).
void quantise(const QImage& img, std::vector<Rgb>& palette, std::vector<uchar>& indices)
{
    const int w = img.width(), h = img.height();
    struct Cell {
        quint64 n = 0, s[3] = {0, 0, 0};
    };
    // One cell per 6-bit colour, 32 bytes each, about 8 MB for every call.
    std::vector<Cell> cells(kCells);
    for (int y = 0; y < h; ++y) {
        const uchar* p = img.constScanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            Cell& c = cells[size_t(cellOf(p))];
            ++c.n;
            // The sums are kept as red, green, blue while the pixel bytes run blue, green, red.
            c.s[0] += p[2];
            c.s[1] += p[1];
            c.s[2] += p[0];
        }
    }
    std::vector<Sample> samples;
    for (int i = 0; i < kCells; ++i) {
        const Cell& c = cells[size_t(i)];
        if (c.n == 0) continue;
        const double n = double(c.n);
        samples.push_back({{c.s[0] / n, c.s[1] / n, c.s[2] / n}, n, i});
    }

    // A single box holding all samples; img is not null, so there is at least one sample.
    std::vector<Box> boxes{{0, samples.size(), momentsOf(samples, 0, samples.size()).sse()}};
    // The box with the largest error among those holding two or more samples is split, until there
    // are 256 boxes or no box has an error above 0.
    while (boxes.size() < size_t(kMaxColours)) {
        size_t pick = boxes.size();
        double worst = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin > 1 && boxes[i].sse > worst) {
                worst = boxes[i].sse;
                pick = i;
            }
        }
        if (pick == boxes.size()) break;
        const auto [a, b] = split(samples, boxes[pick]);
        boxes[pick] = a;
        boxes.push_back(b);
    }
    // One palette colour per box: the rounded weighted mean of its samples.
    palette.clear();
    for (const Box& box : boxes)
        palette.push_back(roundedMean(momentsOf(samples, box.begin, box.end)));

    // A few rounds of k-means over the cells move each palette colour to the
    // mean of the cells nearest to it.
    std::vector<int> owner(samples.size());
    constexpr int kRounds = 3;
    // The loop runs kRounds + 1 assignment passes; the last one only assigns owners against the
    // final palette.
    for (int round = 0; round <= kRounds; ++round) {
        for (size_t i = 0; i < samples.size(); ++i)
            owner[i] = nearest(palette, samples[i].c);
        if (round == kRounds) break;
        std::vector<Moments> groups(palette.size());
        for (size_t i = 0; i < samples.size(); ++i)
            groups[size_t(owner[i])].add(samples[i]);
        for (size_t k = 0; k < palette.size(); ++k) {
            // A palette colour that no cell chose keeps its previous value.
            if (groups[k].n > 0) palette[k] = roundedMean(groups[k]);
        }
    }

    // Every pixel takes the index of its cell's owner, so pixels in one cell always share an
    // index.
    std::vector<uchar> indexOfCell(kCells, 0);
    for (size_t i = 0; i < samples.size(); ++i)
        indexOfCell[size_t(samples[i].cell)] = uchar(owner[i]);
    indices.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar* p = img.constScanLine(y);
        uchar* out = indices.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, p += 3)
            out[x] = indexOfCell[size_t(cellOf(p))];
    }
}

// The exact palette of img when it has at most 256 colours; false otherwise.
bool exactPalette(const QImage& img, std::vector<Rgb>& palette, std::vector<uchar>& indices)
{
    // Keys pack red, green and blue into 24 bits, so the 0xFFFFFFFF start of last matches no
    // pixel. last and lastIndex skip the lookup along runs of equal pixels.
    const int w = img.width(), h = img.height();
    std::unordered_map<quint32, uchar> index;
    palette.clear();
    indices.resize(size_t(w) * size_t(h));
    quint32 last = 0xFFFFFFFFu;
    uchar lastIndex = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* p = img.constScanLine(y);
        uchar* out = indices.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, p += 3) {
            const quint32 key = (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
            if (key != last) {
                auto it = index.find(key);
                if (it == index.end()) {
                    // A 257th colour ends the search; quantise then rewrites every index.
                    if (palette.size() == size_t(kMaxColours)) return false;
                    it = index.emplace(key, uchar(palette.size())).first;
                    palette.push_back({p[2], p[1], p[0]});
                }
                last = key;
                lastIndex = it->second;
            }
            out[x] = lastIndex;
        }
    }
    return true;
}

bool writeGif(const QImage& img, const std::vector<Rgb>& palette, const std::vector<uchar>& indices,
              QByteArray& out)
{
    // Palettes hold a power of two of entries, at least 2.
    const int bits = std::max(1, GifBitSize(int(palette.size())));
    std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(palette[i].r), GifByteType(palette[i].g),
                      GifByteType(palette[i].b)};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    if (!map) return false;
    // The map is freed on every return path, and only after the file is closed.
    auto freeMap = qScopeGuard([map] { GifFreeMapObject(map); });

    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToMemory, &error);
    if (!gif) return false;
    const int w = img.width(), h = img.height();
    // Colour resolution 8 and background index 0, with the palette as the global map. One image
    // covers the whole screen from (0, 0), not interlaced, with no local map.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y) {
        // giflib only reads the row; its API lacks the const.
        auto* row = const_cast<GifPixelType*>(indices.data() + size_t(y) * size_t(w));
        ok = EGifPutLine(gif, row, w) != GIF_ERROR;
    }
    // Closing writes the trailer and frees the handle whatever happened.
    const bool closed = EGifCloseFile(gif, &error) != GIF_ERROR;
    return ok && closed;
}

} // namespace

// Both GIF versions are accepted.
bool GifCodec::hasSignature(const QByteArray& data)
{
    return data.startsWith("GIF87a") || data.startsWith("GIF89a");
}

QImage GifCodec::decode(const QByteArray& data, qint64 maxPixels, Truncation* truncation)
{
    // Cleared first, so a caller sees zeroes after any failure.
    if (truncation) *truncation = {};
    if (!hasSignature(data)) return {};
    MemoryReader reader{&data, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (!gif) return {};
    // The handle is closed on every return path.
    auto close = qScopeGuard([gif] {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    });
    if (!seekFirstImage(gif) || DGifGetImageDesc(gif) == GIF_ERROR) return {};

    const GifImageDesc& frame = gif->Image;
    // A frame with no pixels or a negative origin is refused.
    if (frame.Width < 1 || frame.Height < 1 || frame.Left < 0 || frame.Top < 0) return {};
    // The canvas grows to hold a frame that reaches past the logical screen: a screen of width 100
    // with a frame at left 90 and width 20 gives 110.
    const qint64 width = std::max<qint64>(gif->SWidth, qint64(frame.Left) + frame.Width);
    const qint64 height = std::max<qint64>(gif->SHeight, qint64(frame.Top) + frame.Height);
    if (!sizeAcceptable(width, height) || (maxPixels > 0 && width * height > maxPixels)) return {};
    // The frame's own map takes precedence over the global one.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount < 1) return {};

    // The canvas is white unless the global map holds the announced background index.
    GifColorType background{255, 255, 255};
    if (gif->SColorMap && gif->SColorMap->Colors && gif->SBackGroundColor >= 0 &&
        gif->SBackGroundColor < gif->SColorMap->ColorCount)
        background = gif->SColorMap->Colors[gif->SBackGroundColor];
    QImage img =
        newBitmap(int(width), int(height), background.Red, background.Green, background.Blue);
    if (img.isNull()) return {};

    // Interlaced frames store every 8th row from 0, every 8th from 4, every
    // 4th from 2, then every 2nd from 1.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    std::vector<int> order;
    order.reserve(size_t(frame.Height));
    // For a frame of height 10 the stored order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (frame.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kPassStart[pass]; y < frame.Height; y += kPassStep[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < frame.Height; ++y)
            order.push_back(y);
    }

    // Every index a pixel can hold, looked up once: an index past the
    // colour map is black.
    uchar bgr[256][3] = {};
    // Entries past ColorCount stay zero, so such indices draw black.
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
        bgr[i][0] = map->Colors[i].Blue;
        bgr[i][1] = map->Colors[i].Green;
        bgr[i][2] = map->Colors[i].Red;
    }
    std::vector<GifPixelType> line(size_t(frame.Width));
    // Interlaced rows do not arrive top-down, so each decoded row is marked.
    std::vector<bool> decoded(size_t(frame.Height), false);
    bool anyRow = false, cut = false;
    for (const int y : order) {
        // A read error ends decoding; the rows not reached keep the background.
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
            cut = true;
            break;
        }
        anyRow = true;
        decoded[size_t(y)] = true;
        uchar* dst = img.scanLine(frame.Top + y) + size_t(frame.Left) * 3;
        for (int x = 0; x < frame.Width; ++x, dst += 3) {
            const uchar* c = bgr[line[size_t(x)]];
            dst[0] = c[0];
            dst[1] = c[1];
            dst[2] = c[2];
        }
    }
    // A frame whose data gives no row at all yields a null image.
    if (!anyRow) return {};
    if (cut) {
        // The rows above the frame are the screen's background, whole; then
        // the frame's rows up to the first one its data did not reach.
        int whole = frame.Top;
        // Counts the frame rows that are decoded without a gap from its top. An interlaced frame
        // cut after its first pass has only row 0 whole, giving frame.Top + 1.
        while (whole - frame.Top < frame.Height && decoded[size_t(whole - frame.Top)])
            ++whole;
        // Without a truncation to fill, the caller gets no partial picture.
        if (!truncation || whole < 1) return {};
        *truncation = {whole, img.height()};
        return img.copy(0, 0, img.width(), whole);
    }
    return img;
}

QByteArray GifCodec::encode(const QImage& source)
{
    const QImage img = to24(source);
    if (img.isNull() || img.width() > kMaxGifSide || img.height() > kMaxGifSide) return {};
    std::vector<Rgb> palette;
    std::vector<uchar> indices;
    // The exact palette is tried first, and quantise runs only for more than 256 colours.
    if (!exactPalette(img, palette, indices)) quantise(img, palette, indices);
    QByteArray out;
    if (!writeGif(img, palette, indices, out)) return {};
    return out;
}

} // namespace qiro
