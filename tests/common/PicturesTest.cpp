/*
 * Tests the picture readers and writers: round trips through each written format, the exact bytes
 * of the BMP writer, the BMP, JPEG and GIF readers on unusual but valid layouts, and their refusal
 * of files whose headers promise more than the data holds. Helpers build reference pictures and
 * compare them pixel by pixel or by mean error, and giflib and libjpeg are called directly to make
 * files the program's own writers never produce. Readers must return either a 24-bit BGR888 image
 * or a null one. The truncation tests check the decoders that, given a Truncation, keep the whole
 * rows and report how many were announced and how many were kept.
 */
#include "Pictures.h"
#include "Bitmap.h"
#include "GifCodec.h"
#include "HostileFiles.h"
#include "JpegCodec.h"
#include "LanguageTable.h"
#include "TestFiles.h"
#include "TestImages.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QScopeGuard>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

using namespace qiro;
using qiro::test::TempDir;

namespace {

// A smooth picture whose three channels all differ, so that swapped channels
// or flipped rows show. Gentle enough for JPEG's chroma subsampling.
QImage gradient(int w, int h)
{
    // The wave keeps each channel inside 0..255: blue runs 40..240, green 40..200 and red 90..210;
    // x = 50 gives wave 30, so blue is 190.
    QImage img(w, h, QImage::Format_BGR888);
    // Up from 0 to n and down again, over and over.
    const auto wave = [](int v, int n) {
        // Folding by 2n makes v rise from 0 to n and fall back; with n = 40, v = 50 gives 80 - 50
        // = 30.
        v %= 2 * n;
        return v < n ? v : 2 * n - v;
    };
    for (int y = 0; y < h; ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = uchar(40 + 5 * wave(x, 40));     // blue
            p[1] = uchar(200 - 4 * wave(y, 40));    // green
            p[2] = uchar(90 + 2 * wave(x + y, 60)); // red
        }
    }
    return img;
}

// BGR888 stores each pixel blue first, so the channels are written in the reverse order of the
// arguments.
void setRgb(QImage& img, int x, int y, int r, int g, int b)
{
    uchar* p = img.scanLine(y) + 3 * x;
    p[0] = uchar(b);
    p[1] = uchar(g);
    p[2] = uchar(r);
}

struct Rgb {
    int r, g, b;
};

Rgb rgbAt(const QImage& img, int x, int y)
{
    const uchar* p = img.constScanLine(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

// Requires a BGR888 picture of the expected size, then converts the expected picture to BGR888 and
// compares every pixel; the first pixel that differs is reported with both colours.
testing::AssertionResult sameBitmap(const QImage& actual, const QImage& expected)
{
    if (actual.isNull()) return testing::AssertionFailure() << "null image";
    if (actual.format() != QImage::Format_BGR888)
        return testing::AssertionFailure() << "format " << actual.format();
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.width() << "x" << actual.height();
    const QImage e = expected.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < e.height(); ++y)
        for (int x = 0; x < e.width(); ++x) {
            const Rgb a = rgbAt(actual, x, y), b = rgbAt(e, x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b)
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": " << a.r << " " << a.g << " " << a.b
                       << " instead of " << b.r << " " << b.g << " " << b.b;
        }
    return testing::AssertionSuccess();
}

// Mean absolute difference per channel.
double meanError(const QImage& a, const QImage& b)
{
    // Reads 3 * width bytes per row of both pictures, so both must be 24-bit and at least a's
    // size. A 2 x 1 pair differing by 6 in one byte gives 6 / 6 = 1.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int i = 0; i < 3 * a.width(); ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// Little-endian 32-bit read, the byte order of BMP header fields.
quint32 le32(const QByteArray& b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 |
           quint32(uchar(b[at + 2])) << 16 | quint32(uchar(b[at + 3])) << 24;
}

// Little-endian 32-bit write into bytes that must already exist.
void putLe32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A GIF written straight through giflib, for the features our own writer
// never produces (offset frames, interlacing, transparency, local palettes).
struct GifLayout {
    // Logical screen sides and the palette index of its background.
    int screenW, screenH, background;
    std::vector<Rgb> global; // empty: no global palette
    std::vector<Rgb> local;  // empty: no local palette
    // Frame position and sides on the logical screen.
    int left, top, w, h;
    bool interlace;
    int transparent; // -1: no graphics control extension
    // Pixel indices per frame row in display order; buildGif sends them in interlace order when
    // asked.
    std::vector<std::vector<GifPixelType>> rows;
};

// An empty list gives null, which makes buildGif write no palette; otherwise a giflib map sized to
// the list, freed by buildGif's scope guard.
ColorMapObject* makeMap(const std::vector<Rgb>& colours)
{
    if (colours.empty()) return nullptr;
    std::vector<GifColorType> c;
    for (const Rgb& x : colours)
        c.push_back({GifByteType(x.r), GifByteType(x.g), GifByteType(x.b)});
    return GifMakeMapObject(int(c.size()), c.data());
}

QByteArray buildGif(const GifLayout& s)
{
    QByteArray out;
    int error = 0;
    // The write callback appends every block giflib emits to out, so the whole GIF is built in
    // memory.
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int len) {
            static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), len);
            return len;
        },
        &error);
    EXPECT_NE(gif, nullptr);
    ColorMapObject* global = makeMap(s.global);
    ColorMapObject* local = makeMap(s.local);
    // Frees both maps on every return from this function, after EGifCloseFile has used them.
    auto cleanup = qScopeGuard([&] {
        GifFreeMapObject(global);
        GifFreeMapObject(local);
    });
    // Writes the GIF89a version, which the graphics control extension for transparency requires.
    EGifSetGifVersion(gif, true);
    EXPECT_NE(EGifPutScreenDesc(gif, s.screenW, s.screenH, 8, s.background, global), GIF_ERROR);
    if (s.transparent >= 0) {
        // Only the transparent index is set; disposal, user input and delay stay neutral.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, s.transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EXPECT_NE(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), GIF_ERROR);
    }
    EXPECT_NE(EGifPutImageDesc(gif, s.left, s.top, s.w, s.h, s.interlace, local), GIF_ERROR);
    std::vector<int> order;
    if (s.interlace) {
        // The four interlace passes: rows 0, 8, 16... then 4, 12... then 2, 6... then 1, 3...; for
        // 11 rows the order is 0 8 4 2 6 10 1 3 5 7 9.
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < s.h; y += step[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < s.h; ++y)
            order.push_back(y);
    }
    for (int y : order) {
        // A copy, since EGifPutLine takes a non-const row.
        std::vector<GifPixelType> row = s.rows[size_t(y)];
        EXPECT_NE(EGifPutLine(gif, row.data(), s.w), GIF_ERROR);
    }
    // Closing writes the trailer and releases gif, so out is complete only after this call.
    EXPECT_NE(EGifCloseFile(gif, &error), GIF_ERROR);
    return out;
}

// A CMYK JPEG as Adobe applications write it: inks stored inverted, with the
// APP14 marker libjpeg adds for CMYK.
QByteArray cmykJpeg(int w, int h, const uchar cmyk[4])
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    // jpeg_set_defaults reads in_color_space, so the component count and colour space must be set
    // before it.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row serves every scanline because the picture is a single colour; each ink is stored as
    // 255 minus its value, so cyan 255 is written 0.
    std::vector<JSAMPLE> row(size_t(w) * 4);
    for (int x = 0; x < w; ++x)
        for (int k = 0; k < 4; ++k)
            row[size_t(x) * 4 + size_t(k)] = JSAMPLE(255 - cmyk[k]);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The memory destination allocated the buffer; its bytes are copied into out before the buffer
    // is released with free.
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// Number of components in the first start-of-frame segment of a JPEG.
int jpegComponents(const QByteArray& jpeg)
{
    // The component count sits 9 bytes after the marker, past length, precision, height and width,
    // so the scan stops while i + 9 is inside the data.
    for (int i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2))
            return uchar(jpeg[i + 9]);
    return -1;
}

} // namespace

// ---- Round trips -----------------------------------------------------------

TEST(Pictures, RoundTripsThroughEveryWrittenFormat)
{
    struct Format {
        const char* suffix;
        double maxMeanError; // 0: exact
    };
    // The pictures have at most 17 x 9 pixels, so GIF keeps every colour.
    const Format formats[] = {{"bmp", 0}, {"gif", 0}, {"png", 0}, {"tif", 0}, {"jpg", 4}};
    // One-pixel pictures test the smallest case and odd widths need BMP row padding: width 1 gives
    // 3 bytes padded to 4, width 2 gives 6 padded to 8.
    const QSize sizes[] = {{1, 1}, {2, 3}, {3, 2}, {5, 4}, {17, 9}};
    TempDir dir;
    for (const Format& f : formats) {
        for (const QSize& s : sizes) {
            SCOPED_TRACE(testing::Message() << f.suffix << " " << s.width() << "x" << s.height());
            const QImage img = gradient(s.width(), s.height());
            const QString path = dir.file(QString("p%1x%2.%3")
                                              .arg(s.width())
                                              .arg(s.height())
                                              .arg(QString::fromLatin1(f.suffix)));
            // Quality 95 only affects JPEG, whose mean error may reach 4 per channel; every other
            // format must read back exactly.
            ASSERT_TRUE(Pictures::save(img, path, 95));
            const QImage back = Pictures::load(path);
            ASSERT_FALSE(back.isNull());
            EXPECT_EQ(back.format(), QImage::Format_BGR888);
            ASSERT_EQ(back.size(), img.size());
            if (f.maxMeanError == 0)
                EXPECT_TRUE(sameBitmap(back, img));
            else
                EXPECT_LE(meanError(back, img), f.maxMeanError);
        }
    }
}

TEST(Pictures, EncodersAndDecodersRoundTripInMemory)
{
    const QImage img = gradient(7, 5);
    EXPECT_TRUE(sameBitmap(Pictures::decodeBmp(Pictures::encodeBmp(img)), img));
    EXPECT_TRUE(sameBitmap(Pictures::decodeGif(Pictures::encodeGif(img)), img));
    const QImage jpeg = Pictures::decodeJpeg(Pictures::encodeJpeg(img, 90));
    ASSERT_EQ(jpeg.size(), img.size());
    EXPECT_LE(meanError(jpeg, img), 4);
    // Other formats come back as 24-bit bitmaps of the same colours.
    const QImage rgb32 = img.convertToFormat(QImage::Format_RGB32);
    // An RGB32 input is written as 24-bit and reads back equal to the BGR888 original.
    EXPECT_TRUE(sameBitmap(Pictures::decodeBmp(Pictures::encodeBmp(rgb32)), img));
}

// Null pictures give empty encodings and leave no file; save also fails, writing nothing, for an
// unknown extension or a folder that does not exist.
TEST(Pictures, NullPicturesAreNeitherEncodedNorSaved)
{
    TempDir dir;
    EXPECT_TRUE(Pictures::encodeBmp(QImage()).isEmpty());
    EXPECT_TRUE(Pictures::encodeJpeg(QImage(), 75).isEmpty());
    EXPECT_TRUE(Pictures::encodeGif(QImage()).isEmpty());
    const char* names[] = {"a.bmp", "a.jpg", "a.gif", "a.png"};
    for (const char* name : names) {
        EXPECT_FALSE(Pictures::save(QImage(), dir.file(name))) << name;
        EXPECT_FALSE(QFile::exists(dir.file(name))) << name;
    }
    // An extension nobody writes, and a folder that does not exist.
    EXPECT_FALSE(Pictures::save(gradient(2, 2), dir.file("a.xyz")));
    EXPECT_FALSE(QFile::exists(dir.file("a.xyz")));
    EXPECT_FALSE(Pictures::save(gradient(2, 2), dir.file("missing/a.bmp")));
}

// ---- BMP -------------------------------------------------------------------

TEST(PicturesBmp, WritesA24BitBottomUpFileWithPaddedRows)
{
    // Every channel of every pixel has its own value, so a swapped channel or row order shows in
    // the byte comparison.
    QImage img(3, 2, QImage::Format_BGR888);
    setRgb(img, 0, 0, 0x01, 0x02, 0x03);
    setRgb(img, 1, 0, 0x04, 0x05, 0x06);
    setRgb(img, 2, 0, 0x07, 0x08, 0x09);
    setRgb(img, 0, 1, 0x11, 0x12, 0x13);
    setRgb(img, 1, 1, 0x14, 0x15, 0x16);
    setRgb(img, 2, 1, 0x17, 0x18, 0x19);
    const unsigned char expected[] = {
        'B', 'M', 78, 0, 0, 0,              // file size: 54 + 2 rows of 12 bytes
        0, 0, 0, 0,                         // reserved
        54, 0, 0, 0,                        // offset of the pixels
        40, 0, 0, 0,                        // BITMAPINFOHEADER
        3, 0, 0, 0, 2, 0, 0, 0,             // width, height (positive: bottom-up)
        1, 0, 24, 0,                        // planes, bits per pixel
        0, 0, 0, 0,                         // no compression
        24, 0, 0, 0,                        // size of the pixel data
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, // 2835 pixels per metre
        0, 0, 0, 0, 0, 0, 0, 0,             // colours used, important
        // bottom row first, blue green red, then one byte of padding to 12
        0x13, 0x12, 0x11, 0x16, 0x15, 0x14, 0x19, 0x18, 0x17, 0, 0, 0, 0x03, 0x02, 0x01, 0x06, 0x05,
        0x04, 0x09, 0x08, 0x07, 0, 0, 0};
    const QByteArray bytes = Pictures::encodeBmp(img);
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(PicturesBmp, RowPaddingFollowsTheWidth)
{
    // Row sizes 3, 6, 9, 15 bytes padded to 4, 8, 12, 16.
    const int widths[] = {1, 2, 3, 5};
    const int strides[] = {4, 8, 12, 16};
    for (int i = 0; i < 4; ++i) {
        const QImage img = gradient(widths[i], 3);
        const QByteArray bytes = Pictures::encodeBmp(img);
        EXPECT_EQ(bytes.size(), 54 + 3 * strides[i]) << widths[i];
        // Offset 34 holds the size of the pixel data and offset 2 the file size; both must count
        // the padded stride, e.g. width 5 gives 54 + 3 * 16 = 102.
        EXPECT_EQ(le32(bytes, 34), quint32(3 * strides[i])) << widths[i];
        EXPECT_EQ(le32(bytes, 2), quint32(bytes.size())) << widths[i];
        // The padding bytes, from 3 * width up to the stride, must all be zero.
        for (int row = 0; row < 3; ++row)
            for (int pad = 3 * widths[i]; pad < strides[i]; ++pad)
                EXPECT_EQ(bytes[54 + row * strides[i] + pad], 0) << widths[i];
        EXPECT_TRUE(sameBitmap(Pictures::decodeBmp(bytes), img)) << widths[i];
    }
}

TEST(PicturesBmp, ReadsEveryLayoutOf24BitFiles)
{
    const QImage img = gradient(5, 3);
    const QByteArray bottomUp = Pictures::encodeBmp(img);
    // Five pixels take 15 bytes, padded to 16.
    const int stride = 16;

    QByteArray topDown = bottomUp;
    // A negative height marks top-down rows, so the rows are copied in reverse: row 0 of the new
    // file takes row 2 of the bottom-up one.
    putLe32(topDown, 22, quint32(-3));
    for (int row = 0; row < 3; ++row)
        topDown.replace(54 + row * stride, stride, bottomUp.mid(54 + (2 - row) * stride, stride));

    // OS/2 core header: 12 bytes, 16-bit sides.
    QByteArray core = bottomUp.left(14);
    // Pixels now start at 14 + 12 = 26, after the shorter header.
    putLe32(core, 10, 26);
    core.append(QByteArray("\x0C\0\0\0\x05\0\x03\0\x01\0\x18\0", 12));
    core.append(bottomUp.mid(54));
    // The file size is rewritten for the shorter header.
    putLe32(core, 2, quint32(core.size()));

    // Some writers leave out the padding of the last row, or leave a gap
    // between the headers and the pixels.
    const QByteArray noFinalPadding = bottomUp.left(bottomUp.size() - 1);
    QByteArray gap = bottomUp;
    gap.insert(54, QByteArray(10, '\x7F'));
    // The offset at 10 points past the ten filler bytes, so a reader must follow it rather than
    // assume pixels at 54.
    putLe32(gap, 10, 64);

    const std::pair<const char*, QByteArray> cases[] = {{"bottom-up", bottomUp},
                                                        {"top-down", topDown},
                                                        {"core header", core},
                                                        {"no final padding", noFinalPadding},
                                                        {"gap before pixels", gap}};
    for (const auto& [name, bytes] : cases) {
        EXPECT_TRUE(sameBitmap(Pictures::decodeBmp(bytes), img)) << name;
        // The general loader must give the same picture as the BMP decoder for each layout.
        EXPECT_TRUE(sameBitmap(Pictures::loadFromData(bytes), img)) << name;
    }
}

TEST(PicturesBmp, RefusesHeadersThatDisagreeWithTheFile)
{
    const QByteArray good = Pictures::encodeBmp(gradient(5, 3));
    struct Case {
        const char* name;
        int offset; // field to overwrite, -1: truncate to value bytes
        quint32 value;
    };
    // Offsets used: 10 pixel offset, 14 info header size, 18 width, 22 height. A height of 4 asks
    // for a fourth 16-byte row the file does not hold.
    const Case cases[] = {
        {"pixels cut short", -1, quint32(good.size() - 2)},
        {"headers only", -1, 54},
        {"header cut", -1, 30},
        {"pixel offset beyond the file", 10, 1000},
        {"pixel offset inside the headers", 10, 20},
        {"zero width", 18, 0},
        {"negative width", 18, quint32(-5)},
        {"zero height", 22, 0},
        {"height larger than the data", 22, 4},
        {"huge height", 22, 0x7FFFFFFF},
        {"most negative height", 22, 0x80000000},
        {"side beyond the caps", 18, quint32(kMaxSide + 1)},
        {"info header larger than the file", 14, 4000},
    };
    for (const Case& c : cases) {
        QByteArray bad = good;
        if (c.offset < 0)
            bad.truncate(qsizetype(c.value));
        else
            putLe32(bad, c.offset, c.value);
        EXPECT_TRUE(Pictures::decodeBmp(bad).isNull()) << c.name;
        EXPECT_TRUE(Pictures::loadFromData(bad).isNull()) << c.name;
    }
}

// Indexed and one-bit pictures written by Qt must read back as the same colours in 24 bits through
// both the BMP decoder and the loader.
TEST(PicturesBmp, OtherDepthsAreReadThroughQt)
{
    QImage indexed(6, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(10, 20, 250)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    QImage mono(9, 3, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(250, 240, 230)});
    // x * y % 2 is 1 only where x and y are both odd.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            mono.setPixel(x, y, uint(x * y % 2));
    for (const QImage& img : {indexed, mono}) {
        const QByteArray bytes = test::encodedWithQt(img, "bmp");
        ASSERT_GE(bytes.size(), 30);
        ASSERT_NE(uchar(bytes[28]), 24) << img.format(); // really another depth
        EXPECT_TRUE(sameBitmap(Pictures::decodeBmp(bytes), img)) << int(uchar(bytes[28]));
        EXPECT_TRUE(sameBitmap(Pictures::loadFromData(bytes), img)) << int(uchar(bytes[28]));
    }
}

// A BMP the general loader reads must be able to hold what its header
// announces: a few bytes never cost a picture at the caps (a file found by
// fuzzing announced one in 44 bytes).
TEST(PicturesBmp, HeadersAnnouncingMoreThanTheFileHoldsAreRefused)
{
    // Rows of 60 bytes already reach a multiple of 4, so cutting two bytes removes data of the
    // last row only, which is still accepted.
    QImage indexed(60, 40, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 0)});
    indexed.fill(1);
    const QByteArray good = test::encodedWithQt(indexed, "bmp");
    // Writes width at 18 and height at 22 in little-endian; a negative height keeps its
    // two's-complement bytes, marking a top-down file.
    auto withSides = [&](qint32 w, qint32 h) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i) {
            b[18 + i] = char((quint32(w) >> (8 * i)) & 0xFF);
            b[22 + i] = char((quint32(h) >> (8 * i)) & 0xFF);
        }
        return b;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"as written", good, true},
        {"cut in the last row", good.left(good.size() - 2), true},
        {"announcing 8000 x 8000", withSides(8000, 8000), false},
        {"announcing 8000 x -8000 (top-down)", withSides(8000, -8000), false},
        {"cut in half", good.left(good.size() / 2), false},
        {"header size not a BMP one",
         [&] {
             QByteArray b = good;
             // Bytes 14 and 17 are the lowest and highest bytes of the info header size, giving a
             // size no BMP header has.
             b[14] = char(0xFF);
             b[17] = char(0xFF);
             return b;
         }(),
         false},
        {"found by fuzzing",
         test::readAll(
             test::fixture("hostile/fuzz_bmp-timeout-64825255db16ebaf27afe687c3db416a85f1306a")),
         false},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.what;
        // A case counts as read when the decoder returns a picture that is not null.
        EXPECT_EQ(!Pictures::decodeBmp(c.bytes).isNull(), c.read) << c.what;
    }
}

// An 8-bit RLE file: sides, then its pixel codes after a palette of two.
QByteArray rle8Bmp(qint32 w, qint32 h, const QByteArray& codes)
{
    // Headers of 14 + 40 bytes plus two 4-byte palette entries; the codes start right after them,
    // at 62.
    QByteArray b(14 + 40 + 8, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, quint32(b.size() + codes.size()));
    putLe32(b, 10, quint32(b.size()));
    putLe32(b, 14, 40);
    putLe32(b, 18, quint32(w));
    putLe32(b, 22, quint32(h));
    b[26] = 1;
    b[28] = 8;
    putLe32(b, 30, 1); // BI_RLE8
    putLe32(b, 34, quint32(codes.size()));
    // Offset 46: two colours used, matching the two palette entries.
    putLe32(b, 46, 2);
    // Byte 58 is the first byte of palette entry 1 (54 + 4), which holds blue.
    b[58] = char(0xFF); // colour 1: blue
    return b + codes;
}

// RLE data paints at most 255 pixels for two bytes: a header that asks for
// far more than that is refused before anything is decoded.
TEST(PicturesBmp, RleFilesAnnouncingMoreThanTheirDataPaintsAreRefused)
{
    // Row 0 (the bottom one) of colour 1, row 1 of colour 0, end of bitmap.
    const QByteArray codes("\x04\x01\x00\x00\x04\x00\x00\x01", 8);
    // Row 1 of the decoded picture is the file's first, bottom row, so pixel (0, 1) must be colour
    // 1, blue.
    const QImage small = Pictures::decodeBmp(rle8Bmp(4, 2, codes));
    ASSERT_EQ(small.size(), QSize(4, 2));
    EXPECT_EQ(rgbAt(small, 0, 1).b, 255);
    // The same eight bytes under sides of 20000 x 3000 or 2000 x 2000 must be refused, since they
    // cannot paint that many pixels.
    EXPECT_TRUE(Pictures::decodeBmp(rle8Bmp(20000, 3000, codes)).isNull());
    EXPECT_TRUE(Pictures::decodeBmp(rle8Bmp(2000, 2000, codes)).isNull());
}

// ---- JPEG ------------------------------------------------------------------

TEST(PicturesJpeg, QualityIsClampedAndChangesTheSize)
{
    const QImage img = gradient(64, 48);
    const QByteArray low = Pictures::encodeJpeg(img, 5);
    const QByteArray high = Pictures::encodeJpeg(img, 95);
    EXPECT_LT(low.size(), high.size());
    // Qualities are clamped to 0..100, so values beyond either bound give the same bytes as the
    // bound.
    EXPECT_EQ(Pictures::encodeJpeg(img, -20), Pictures::encodeJpeg(img, 0));
    EXPECT_EQ(Pictures::encodeJpeg(img, 250), Pictures::encodeJpeg(img, 100));
    EXPECT_NE(Pictures::encodeJpeg(img, 100), high);
    // At quality 100 the mean error must stay under 1.5 per channel.
    EXPECT_LE(meanError(Pictures::decodeJpeg(Pictures::encodeJpeg(img, 100)), img), 1.5);
}

TEST(PicturesJpeg, ReadsGrayscaleFiles)
{
    QImage gray(9, 7, QImage::Format_Grayscale8);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            gray.scanLine(y)[x] = uchar(20 * x + 5 * y);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(gray));
    const QByteArray bytes = buffer.data();
    // One component in the frame confirms Qt really wrote a grayscale file.
    ASSERT_EQ(jpegComponents(bytes), 1);
    const QImage img = Pictures::decodeJpeg(bytes);
    ASSERT_EQ(img.size(), gray.size());
    ASSERT_EQ(img.format(), QImage::Format_BGR888);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const Rgb p = rgbAt(img, x, y);
            EXPECT_EQ(p.r, p.g);
            EXPECT_EQ(p.g, p.b);
            // The three channels must be equal and within 3 of the source gray.
            EXPECT_NEAR(p.r, gray.constScanLine(y)[x], 3) << x << "," << y;
        }
}

TEST(PicturesJpeg, ReadsProgressiveFiles)
{
    const QImage img = gradient(40, 30);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(img));
    const QByteArray bytes = buffer.data();
    ASSERT_TRUE(bytes.contains("\xFF\xC2")); // progressive start of frame
    EXPECT_LE(meanError(Pictures::decodeJpeg(bytes), img), 3);
}

// The scans of a progressive file are counted before anything is decoded:
// more than 64, or more passes than 16 over the largest picture accepted,
// and the file is refused at once.
TEST(PicturesJpeg, ProgressiveScansAreBoundedBeforeDecoding)
{
    const struct {
        int w, h, scans;
        bool read;
    } cases[] = {
        {64, 64, 10, true},    {64, 64, 64, true},       {64, 64, 65, false},
        {64, 64, 5006, false}, {1024, 1024, 456, false}, {4608, 4096, 60, false},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = test::progressiveJpeg(c.w, c.h, c.scans);
        // The generated file must hold that many start-of-scan markers, or the case would not test
        // the limit on scans.
        ASSERT_EQ(bytes.count("\xFF\xDA"), c.scans) << c.w << " " << c.scans;
        const QImage img = Pictures::decodeJpeg(bytes);
        EXPECT_EQ(!img.isNull(), c.read) << c.w << " x " << c.h << ", " << c.scans << " scans";
    }
}

TEST(PicturesJpeg, ConvertsCmykFiles)
{
    struct Case {
        uchar cmyk[4];
        Rgb rgb;
    };
    // Inks given here are stored inverted by cmykJpeg; the loader must turn magenta and yellow
    // into red, cyan and yellow into green, no ink into white, full key into black, and key 128
    // into gray 255 - 128 = 127, each within 4.
    const Case cases[] = {{{0, 255, 255, 0}, {255, 0, 0}},
                          {{255, 0, 255, 0}, {0, 255, 0}},
                          {{0, 0, 0, 0}, {255, 255, 255}},
                          {{0, 0, 0, 255}, {0, 0, 0}},
                          {{0, 0, 0, 128}, {127, 127, 127}}};
    for (const Case& c : cases) {
        const QByteArray bytes = cmykJpeg(8, 8, c.cmyk);
        ASSERT_EQ(jpegComponents(bytes), 4);
        const QImage img = Pictures::loadFromData(bytes);
        ASSERT_EQ(img.size(), QSize(8, 8));
        const Rgb p = rgbAt(img, 3, 3);
        EXPECT_NEAR(p.r, c.rgb.r, 4) << int(c.cmyk[0]) << " " << int(c.cmyk[3]);
        EXPECT_NEAR(p.g, c.rgb.g, 4) << int(c.cmyk[0]) << " " << int(c.cmyk[3]);
        EXPECT_NEAR(p.b, c.rgb.b, 4) << int(c.cmyk[0]) << " " << int(c.cmyk[3]);
    }
}

TEST(PicturesJpeg, CorruptFilesGiveNullImagesInsteadOfEndingTheProgram)
{
    const QImage img = gradient(64, 64);
    const QByteArray good = Pictures::encodeJpeg(img, 80);
    const QByteArray cases[] = {
        good.left(3),                                           // signature only
        good.left(good.indexOf("\xFF\xC0")),                    // no frame header
        QByteArray("\xFF\xD8\xFF\xD9", 4),                      // start then end
        QByteArray(good).replace("\xFF\xC0", 2, "\xFF\xCF", 2), // unknown coding
    };
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(Pictures::decodeJpeg(bytes).isNull()) << bytes.size();
}

// ---- Files cut short -------------------------------------------------------

// The frame header of a baseline JPEG given other sides (the data stays that
// of the real picture).
QByteArray withJpegSides(QByteArray jpeg, int w, int h)
{
    // Only a baseline frame marker is searched for; without one the result is empty. Height is
    // written big-endian at sof + 5 and width at sof + 7.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0) return {};
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h & 0xFF);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w & 0xFF);
    return jpeg;
}

// A picture that is data is whole or refused; opened to be retouched, the
// rows its data holds are kept and the truncation told. Whole files, and
// files that only lack their end-of-image marker, read as before.
TEST(PicturesTruncation, JpegFilesCutShortAreToldNotPassedOff)
{
    const QImage img = gradient(64, 64);
    const QByteArray good = Pictures::encodeJpeg(img, 80);
    const qsizetype scan = good.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    // Cuts halfway between the start of scan and the end, so all headers stay whole and part of
    // the compressed data is kept.
    const QByteArray half = good.left((scan + good.size()) / 2);

    Truncation t;
    // decodeJpeg refuses the cut file, while JpegCodec::decode with a Truncation keeps the rows it
    // could decode whole.
    EXPECT_TRUE(Pictures::decodeJpeg(half).isNull());
    const QImage cut = JpegCodec::decode(half, 0, &t);
    ASSERT_TRUE(t.happened());
    EXPECT_EQ(t.rowsAnnounced, 64);
    // At least one 8-row band must be whole, and not all 64 rows.
    EXPECT_GE(t.rowsWhole, 8);
    EXPECT_LT(t.rowsWhole, 64);
    ASSERT_EQ(cut.size(), QSize(64, t.rowsWhole));
    EXPECT_LE(meanError(cut, img.copy(0, 0, 64, t.rowsWhole)), 4);

    // The file without its last two bytes, the end-of-image marker, still reads whole with no
    // truncation reported, through both decoders.
    for (const QByteArray& whole : {good, good.left(good.size() - 2)}) {
        const QImage back = JpegCodec::decode(whole, 0, &t);
        EXPECT_FALSE(t.happened()) << whole.size();
        EXPECT_EQ(back.size(), img.size()) << whole.size();
        EXPECT_FALSE(Pictures::decodeJpeg(whole).isNull()) << whole.size();
    }

    // A progressive file that lost its last scans has no whole row.
    const QByteArray progressive = test::progressiveJpeg(64, 64, 10);
    // Cut before its last start-of-scan marker, the file loses its final scan, so no row is
    // complete.
    const QByteArray lastScans = progressive.left(progressive.lastIndexOf("\xFF\xDA"));
    EXPECT_FALSE(Pictures::decodeJpeg(progressive).isNull());
    EXPECT_TRUE(Pictures::decodeJpeg(lastScans).isNull());
    EXPECT_TRUE(JpegCodec::decode(lastScans, 0, &t).isNull());
}

// A frame announcing far more than the file's data can hold (at least one bit
// per block) costs no more than the rows the data can hold.
TEST(PicturesTruncation, JpegFramesBeyondTheirDataAreNotAllocated)
{
    // Sixteen rows of one colour 8192 wide, announced 8192 high.
    QImage band(8192, 16, QImage::Format_BGR888);
    band.fill(QColor(30, 120, 200));
    // The frame claims 8192 rows while the data encodes only 16.
    const QByteArray huge = withJpegSides(Pictures::encodeJpeg(band, 80), 8192, 8192);
    ASSERT_FALSE(huge.isEmpty());
    // The file stays under 8192 bytes, far less than an 8192 x 8192 picture would need at one bit
    // per block.
    ASSERT_LT(huge.size(), 8192);
    EXPECT_TRUE(Pictures::decodeJpeg(huge).isNull());
    Truncation t;
    const QImage rows = JpegCodec::decode(huge, 0, &t);
    ASSERT_TRUE(t.happened());
    EXPECT_EQ(t.rowsAnnounced, 8192);
    EXPECT_EQ(rows.width(), 8192);
    EXPECT_EQ(rows.height(), t.rowsWhole);
    EXPECT_GE(t.rowsWhole, 16);
    // At one bit per 8 x 8 block, a row of blocks 8192 wide needs 1024 bits, so the data holds at
    // most 8 * size / 1024 block rows of 8 rows each, plus the 16 real rows.
    EXPECT_LE(t.rowsWhole, 8 * 8 * huge.size() / 1024 + 16);
}

TEST(PicturesTruncation, GifFilesCutShortAreToldNotPassedOff)
{
    // Rows of colour 1 over colour 0, the rest noise of four colours (data
    // that does not compress to a few bytes).
    // giflib reads the data in blocks of up to 255 bytes: enough rows that
    // the cut leaves whole blocks before it.
    GifLayout layout{64,  100,   0,  {{0, 0, 0}, {250, 10, 10}, {9, 9, 9}, {7, 7, 7}},
                     {},  0,     0,  64,
                     100, false, -1, {}};
    // A linear congruential generator; seed >> 30 keeps its top two bits, an index 0..3 of the
    // four-colour palette.
    quint32 seed = 7;
    for (int y = 0; y < 100; ++y) {
        // The first 8 pixels of each row take the row's parity, so odd rows show palette entry 1
        // there.
        std::vector<GifPixelType> row(64, GifPixelType(y % 2));
        for (int x = 8; x < 64; ++x, seed = seed * 1103515245u + 12345u)
            row[size_t(x)] = GifPixelType(seed >> 30);
        layout.rows.push_back(row);
    }
    const QByteArray good = buildGif(layout);
    // Keeping three quarters of the file leaves whole blocks and rows before the cut.
    const QByteArray cut = good.left(good.size() * 3 / 4);
    EXPECT_FALSE(Pictures::decodeGif(good).isNull());
    EXPECT_TRUE(Pictures::decodeGif(cut).isNull());
    Truncation t;
    const QImage rows = GifCodec::decode(cut, 0, &t);
    ASSERT_TRUE(t.happened());
    EXPECT_EQ(t.rowsAnnounced, 100);
    ASSERT_GE(t.rowsWhole, 1);
    EXPECT_LT(t.rowsWhole, 100);
    EXPECT_EQ(rows.size(), QSize(64, t.rowsWhole));
    // Pixel (3, 1) lies in the plain part of an odd row: palette entry 1.
    const Rgb odd = rgbAt(rows, 3, 1);
    EXPECT_EQ(std::tie(odd.r, odd.g, odd.b), std::make_tuple(250, 10, 10));
}

// The loader refuses a file cut short; the retoucher's loading keeps its rows.
TEST(PicturesTruncation, TheLoaderRefusesWhatTheRetoucherOpensWithANotice)
{
    const QImage img = gradient(64, 64);
    const QByteArray good = Pictures::encodeJpeg(img, 80);
    TempDir dir;
    const qsizetype scan = good.indexOf("\xFF\xDA");
    ASSERT_TRUE(test::writeAll(dir.file("cut.jpg"), good.left((scan + good.size()) / 2)));
    ASSERT_TRUE(test::writeAll(dir.file("whole.jpg"), good));
    // load refuses the cut file; loadTruncatable keeps its rows and reports the truncation, and
    // the same Truncation reused on the whole file must report none.
    EXPECT_TRUE(Pictures::load(dir.file("cut.jpg")).isNull());
    Truncation t;
    const QImage rows = Pictures::loadTruncatable(dir.file("cut.jpg"), &t);
    EXPECT_TRUE(t.happened());
    EXPECT_EQ(rows.height(), t.rowsWhole);
    EXPECT_EQ(Pictures::loadTruncatable(dir.file("whole.jpg"), &t).size(), img.size());
    EXPECT_FALSE(t.happened());
}

// ---- GIF -------------------------------------------------------------------

TEST(PicturesGif, ManyColoursAreQuantisedWithASmallError)
{
    // 16384 distinct colours.
    QImage img(128, 128, QImage::Format_BGR888);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            setRgb(img, x, y, 2 * x, 2 * y, (x + y) % 256);
    const QImage back = Pictures::decodeGif(Pictures::encodeGif(img));
    ASSERT_EQ(back.size(), img.size());
    QSet<quint32> colours;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const Rgb p = rgbAt(back, x, y);
            // Packs a colour into one integer so that distinct colours can be counted.
            colours.insert(quint32(p.r << 16 | p.g << 8 | p.b));
        }
    EXPECT_LE(colours.size(), 256);
    EXPECT_GT(colours.size(), 200); // the palette is used, not wasted
    EXPECT_LT(meanError(back, img), 4.0);
}

TEST(PicturesGif, ExactlyTwoHundredFiftySixColoursStayExact)
{
    QImage img(32, 8, QImage::Format_BGR888);
    // The green channel alone, y * 32 + x, runs through 0..255, so all 256 pixels have distinct
    // colours.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            setRgb(img, x, y, (y * 32 + x) * 7 % 256, y * 32 + x, 255 - x);
    EXPECT_TRUE(sameBitmap(Pictures::decodeGif(Pictures::encodeGif(img)), img));
    // One colour more and the picture is quantised, but stays close.
    img = img.copy(0, 0, 32, 9);
    // copy filled the new ninth row with zero; it now adds (1, 2, 3) and black, 258 colours in
    // all.
    setRgb(img, 0, 8, 1, 2, 3);
    for (int x = 1; x < 32; ++x)
        setRgb(img, x, 8, 0, 0, 0);
    const QImage back = Pictures::decodeGif(Pictures::encodeGif(img));
    ASSERT_EQ(back.size(), img.size());
    EXPECT_LT(meanError(back, img), 2.0);
}

TEST(PicturesGif, ReadsTheFirstFrameOverTheLogicalScreen)
{
    const std::vector<Rgb> global = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {10, 200, 30}};
    std::vector<std::vector<GifPixelType>> rows;
    // Each row uses four palette indices, every index 0..3 appearing across the rows.
    for (int y = 0; y < 11; ++y)
        rows.push_back({GifPixelType(y % 4), GifPixelType((y + 1) % 4), 1, 3});
    struct Case {
        const char* name;
        GifLayout entry;
    };
    const Case cases[] = {
        {"plain", {6, 13, 2, global, {}, 1, 2, 4, 11, false, -1, rows}},
        {"interlaced", {6, 13, 2, global, {}, 1, 2, 4, 11, true, -1, rows}},
        {"transparent index keeps its colour", {6, 13, 2, global, {}, 1, 2, 4, 11, false, 1, rows}},
        {"frame beyond the screen", {3, 5, 2, global, {}, 1, 2, 4, 11, false, -1, rows}},
    };
    for (const Case& c : cases) {
        const GifLayout& s = c.entry;
        // The expected picture grows to hold a frame larger than the screen: a 3 x 5 screen with a
        // 4 x 11 frame at (1, 2) gives 5 x 13.
        QImage expected(std::max(s.screenW, s.left + s.w), std::max(s.screenH, s.top + s.h),
                        QImage::Format_BGR888);
        expected.fill(QColor(0, 0, 255)); // background: global entry 2
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                // Transparency is not applied: in the transparent case index 1 keeps its red.
                const Rgb c2 = global[s.rows[size_t(y)][size_t(x)]];
                setRgb(expected, s.left + x, s.top + y, c2.r, c2.g, c2.b);
            }
        const QByteArray bytes = buildGif(s);
        EXPECT_TRUE(sameBitmap(Pictures::decodeGif(bytes), expected)) << c.name;
        EXPECT_TRUE(sameBitmap(Pictures::loadFromData(bytes), expected)) << c.name;
    }
}

TEST(PicturesGif, LocalPaletteWinsAndUnknownIndicesAreBlack)
{
    // Global palette of 2 for the background; local one of 4 entries of which
    // the frame uses index 3. Indices beyond the palette come out black.
    const std::vector<Rgb> global = {{255, 255, 255}, {9, 9, 9}};
    const std::vector<Rgb> local = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {200, 100, 50}};
    // A 3 x 2 screen with background index 1, and a 2 x 1 frame at the corner of indices 3 and 1
    // read through the local palette.
    GifLayout s{3, 2, 1, global, local, 0, 0, 2, 1, false, -1, {{3, 1}}};
    const QImage img = Pictures::decodeGif(buildGif(s));
    ASSERT_EQ(img.size(), QSize(3, 2));
    const Rgb a = rgbAt(img, 0, 0), b = rgbAt(img, 1, 0), bg = rgbAt(img, 2, 1);
    EXPECT_EQ(std::tie(a.r, a.g, a.b), std::make_tuple(200, 100, 50));
    EXPECT_EQ(std::tie(b.r, b.g, b.b), std::make_tuple(4, 5, 6));
    EXPECT_EQ(std::tie(bg.r, bg.g, bg.b), std::make_tuple(9, 9, 9));

    // No local palette; index 3 lies beyond the two global entries, so it must come out black.
    GifLayout small{2, 1, 0, {{10, 20, 30}, {40, 50, 60}}, {}, 0, 0, 2, 1, false, -1, {{1, 3}}};
    QByteArray bytes = buildGif(small);
    const QImage img2 = Pictures::decodeGif(bytes);
    ASSERT_EQ(img2.size(), QSize(2, 1));
    const Rgb known = rgbAt(img2, 0, 0), unknown = rgbAt(img2, 1, 0);
    EXPECT_EQ(std::tie(known.r, known.g, known.b), std::make_tuple(40, 50, 60));
    EXPECT_EQ(std::tie(unknown.r, unknown.g, unknown.b), std::make_tuple(0, 0, 0));
}

TEST(PicturesGif, FilesWithoutAUsableFrameAreRefused)
{
    const QByteArray good = Pictures::encodeGif(gradient(4, 4));
    // Screen of 4 x 4, a global palette of 16 entries (the smallest power of
    // two for 16 colours): the image descriptor is at 13 + 48.
    ASSERT_EQ(good[13 + 48], ',');
    // Ends with the trailer right after the palette, so the file has no frame.
    QByteArray noFrame = good.left(13 + 48);
    noFrame.append(';');
    QByteArray zeroWidth = good;
    // Descriptor + 5 and + 6 are the low and high bytes of the frame width.
    zeroWidth[13 + 48 + 5] = 0;
    zeroWidth[13 + 48 + 6] = 0;
    QByteArray noPalette = good;
    noPalette[10] = char(uchar(noPalette[10]) & 0x7F); // the palette is read as pixels
    // Cuts inside the header, right after the screen descriptor, and right after the image
    // descriptor with no pixel data.
    const QByteArray cases[] = {good.left(6), good.left(13), noFrame, zeroWidth,
                                good.left(13 + 48 + 10)};
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(Pictures::decodeGif(bytes).isNull()) << bytes.size();
    EXPECT_TRUE(Pictures::decodeGif(noPalette).isNull());
}

// ---- Loader ----------------------------------------------------------------

TEST(PicturesLoader, FindsTheFormatFromTheContentNotTheName)
{
    const QImage img = gradient(6, 5);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each name carries another format's extension, or none, so only the content can choose the
    // reader.
    const Case cases[] = {{"png.bmp", test::encodedWithQt(img, "png")},
                          {"bmp.png", Pictures::encodeBmp(img)},
                          {"gif.jpg", Pictures::encodeGif(img)},
                          {"tiff.gif", test::encodedWithQt(img, "tiff")},
                          {"bmp", Pictures::encodeBmp(img)},
                          {"png", test::encodedWithQt(img, "png")}};
    TempDir dir;
    for (const Case& c : cases) {
        ASSERT_TRUE(test::writeAll(dir.file(c.name), c.bytes));
        EXPECT_TRUE(sameBitmap(Pictures::load(dir.file(c.name)), img)) << c.name;
        EXPECT_TRUE(sameBitmap(Pictures::loadFromData(c.bytes), img)) << c.name;
    }
    // A JPEG under a foreign name goes to our JPEG reader.
    ASSERT_TRUE(test::writeAll(dir.file("jpeg.png"), Pictures::encodeJpeg(img, 95)));
    const QImage jpeg = Pictures::load(dir.file("jpeg.png"));
    ASSERT_EQ(jpeg.size(), img.size());
    EXPECT_LE(meanError(jpeg, img), 4);
}

TEST(PicturesLoader, FormatsWithoutSignatureAreFoundByTheirExtension)
{
    // Uncompressed 24-bit Targa, bottom-up, 2 x 2.
    QByteArray tga(18, '\0');
    // Image type 2 is uncompressed true colour; bytes 12 and 14 hold width and height in
    // little-endian, byte 16 the depth.
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 24;
    const uchar pixels[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 9, 9, 9}; // BGR
    tga.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    tga.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.", 18); // version 2 footer
    TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("p.tga"), tga));
    const QImage img = Pictures::load(dir.file("p.tga"));
    ASSERT_EQ(img.size(), QSize(2, 2));
    EXPECT_EQ(img.format(), QImage::Format_BGR888);
    // Rows are stored bottom-up, so the first pixel of the file lands at the bottom left, (0, 1),
    // and the last at the top right.
    const Rgb bottomLeft = rgbAt(img, 0, 1), topRight = rgbAt(img, 1, 0);
    EXPECT_EQ(std::tie(bottomLeft.r, bottomLeft.g, bottomLeft.b), std::make_tuple(255, 0, 0));
    EXPECT_EQ(std::tie(topRight.r, topRight.g, topRight.b), std::make_tuple(9, 9, 9));
}

TEST(PicturesLoader, AlphaIsDroppedAndTheColourChannelsKept)
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 0));
    argb.setPixel(1, 0, qRgba(200, 150, 100, 128));
    const QImage img = Pictures::loadFromData(test::encodedWithQt(argb, "png"));
    ASSERT_EQ(img.size(), QSize(2, 1));
    const Rgb hidden = rgbAt(img, 0, 0), half = rgbAt(img, 1, 0);
    // Even the fully transparent pixel keeps its colour: alpha is dropped, not multiplied into the
    // channels.
    EXPECT_EQ(std::tie(hidden.r, hidden.g, hidden.b), std::make_tuple(10, 20, 30));
    EXPECT_EQ(std::tie(half.r, half.g, half.b), std::make_tuple(200, 150, 100));
}

TEST(PicturesLoader, PicturesBeyondTheCapsAreRefused)
{
    // One pixel high, so the files stay small: only the side breaks the cap.
    const QImage atCap = gradient(kMaxSide, 1);
    const QImage beyond = gradient(kMaxSide + 1, 1);
    struct Format {
        const char* name;
        QByteArray (*encode)(const QImage&);
    };
    // Each encoder is checked at exactly kMaxSide, which must load, and one pixel beyond, which
    // must be refused.
    const Format formats[] = {
        {"bmp", Pictures::encodeBmp},
        {"gif", Pictures::encodeGif},
        {"jpeg", [](const QImage& i) { return Pictures::encodeJpeg(i, 50); }},
        {"png", [](const QImage& i) { return test::encodedWithQt(i, "png"); }},
    };
    for (const Format& f : formats) {
        EXPECT_EQ(Pictures::loadFromData(f.encode(atCap)).width(), kMaxSide) << f.name;
        EXPECT_TRUE(Pictures::loadFromData(f.encode(beyond)).isNull()) << f.name;
    }
}

TEST(PicturesLoader, UnreadableFilesGiveNullImages)
{
    TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("empty.bmp"), QByteArray()));
    ASSERT_TRUE(test::writeAll(dir.file("text.png"), "not a picture at all"));
    // A missing file, an empty file, text under a picture name and a folder.
    const QString paths[] = {dir.file("missing.png"), dir.file("empty.bmp"), dir.file("text.png"),
                             dir.path()};
    for (const QString& p : paths)
        EXPECT_TRUE(Pictures::load(p).isNull()) << p.toStdString();
    EXPECT_TRUE(Pictures::loadFromData(QByteArray()).isNull());
    // Bare signatures with nothing after them.
    EXPECT_TRUE(Pictures::loadFromData("GIF89a").isNull());
    EXPECT_TRUE(Pictures::loadFromData("BM").isNull());
}

TEST(PicturesLoader, ReadableMasksListWhatTheLoaderReads)
{
    const QStringList masks = Pictures::readableMasks();
    ASSERT_GE(masks.size(), 5);
    // The first four masks are fixed in this order; the rest need only include the listed ones,
    // with no duplicate, each lowercase and of the form *.ext.
    EXPECT_EQ(masks.mid(0, 4), QStringList({"*.bmp", "*.jpg", "*.jpeg", "*.gif"}));
    for (const char* needed : {"*.png", "*.tif", "*.tiff", "*.tga", "*.webp"})
        EXPECT_TRUE(masks.contains(needed)) << needed;
    EXPECT_FALSE(masks.contains("*.wmf"));
    EXPECT_FALSE(masks.contains("*.emf"));
    EXPECT_EQ(QSet<QString>(masks.begin(), masks.end()).size(), masks.size());
    for (const QString& m : masks) {
        EXPECT_TRUE(m.startsWith("*.")) << m.toStdString();
        EXPECT_EQ(m, m.toLower());
    }
}

TEST(PicturesLoader, FormatsOutsideTheMasksAreNotRead)
{
    // A vector picture has no size of its own: it is not one of the formats,
    // even where Qt could render it.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                           "<rect width='4' height='4' fill='red'/></svg>";
    EXPECT_TRUE(Pictures::loadFromData(svg).isNull());
    test::TempDir dir;
    ASSERT_TRUE(test::writeAll(dir.file("a.svg"), svg));
    EXPECT_TRUE(Pictures::load(dir.file("a.svg")).isNull());
}

TEST(PicturesLoader, ImageFileMasksOfTheLanguageTableAreExactlyTheLoaderFormats)
{
    const struct {
        QString masks;
        QStringList extensions;
    } cases[] = {
        {"*.bmp", {".bmp"}},
        {"*.bmp;*.JPG;*.gif", {".bmp", ".jpg", ".gif"}},
        {"", {}},
        {"*.png;", {".png"}},
    };
    // extensionsFromMasks lowercases, drops the star and ignores empty entries, so a trailing
    // semicolon or an empty string adds nothing.
    for (const auto& c : cases)
        EXPECT_EQ(Pictures::extensionsFromMasks(c.masks), c.extensions) << c.masks.toStdString();

    LanguageTable table;
    ASSERT_TRUE(table.load(test::builtLanguageTable()));
    // Message 398 of the built table holds the masks for languages 1 and 2; split on semicolons it
    // must equal readableMasks exactly, order included.
    for (int language = 1; language <= 2; ++language)
        EXPECT_EQ(table.messageIn(398, language).split(';'), Pictures::readableMasks());
}
