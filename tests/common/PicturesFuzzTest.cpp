// Hostile inputs for the picture readers: thousands of files derived from
// small valid BMP, JPEG, GIF and PNG files by a seeded generator (the same
// inputs on every run). Every reader must return either a null image or a
// 24-bit bitmap within the caps, without crashing, hanging or running out of
// memory.

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"
#include "TestImages.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>
#include <zlib.h>

using namespace qiro;

namespace {

// splitmix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(quint64 seed) : state_(seed) {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 state_;
};

// A header field worth attacking: sides, offsets, counts, depths.
struct Field {
    int offset;
    int bytes;
    bool bigEndian;
};

struct Seed {
    const char* name;
    QByteArray bytes;
    std::vector<Field> fields;
    bool png; // chunk checksums are recomputed after mutation half of the time
};

QImage sample(int w, int h)
{
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = uchar(30 * x);
            p[1] = uchar(50 * y);
            p[2] = uchar(7 * (x + y));
        }
    }
    return img;
}

// Offset of the first start-of-frame marker (baseline or progressive).
int startOfFrame(const QByteArray& jpeg)
{
    for (int i = 2; i + 1 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2))
            return i;
    return -1;
}

std::vector<Field> jpegFields(const QByteArray& jpeg)
{
    const int sof = startOfFrame(jpeg);
    EXPECT_GT(sof, 0);
    // length, precision, height, width, component count, first sampling factors
    return {{sof + 2, 2, true}, {sof + 4, 1, false}, {sof + 5, 2, true},
            {sof + 7, 2, true}, {sof + 9, 1, false}, {sof + 11, 1, false}};
}

std::vector<Field> gifFields(const QByteArray& gif)
{
    // Screen sides and flags, then the image descriptor after the global palette.
    const int palette = (uchar(gif[10]) & 0x80) ? 3 << ((uchar(gif[10]) & 7) + 1) : 0;
    const int desc = 13 + palette;
    EXPECT_EQ(gif[desc], ',');
    return {{6, 2, false},        {8, 2, false},        {10, 1, false},       {11, 1, false},
            {desc + 1, 2, false}, {desc + 3, 2, false}, {desc + 5, 2, false}, {desc + 7, 2, false},
            {desc + 9, 1, false}, {desc + 10, 1, false}};
}

std::vector<Seed> seeds()
{
    const QImage img = sample(7, 5);
    QImage indexed(6, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(10, 20, 250)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    QImage gray(9, 9, QImage::Format_Grayscale8);
    gray.fill(90);

    const std::vector<Field> bmpFields = {
        {2, 4, false},  {10, 4, false}, {14, 4, false}, {18, 4, false}, {22, 4, false},
        {26, 2, false}, {28, 2, false}, {30, 4, false}, {34, 4, false}, {46, 4, false}};
    const QByteArray bmp24 = Pictures::encodeBmp(img);
    const QByteArray bmpQt = test::encodedWithQt(indexed, "bmp");
    const QByteArray jpeg = Pictures::encodeJpeg(sample(16, 16), 75);
    const QByteArray progressive = test::encodedWithQt(sample(16, 16), "jpeg", true);
    const QByteArray grayJpeg = test::encodedWithQt(gray, "jpeg");
    const QByteArray gif = Pictures::encodeGif(img);
    const QByteArray png = test::encodedWithQt(img, "png");
    // IHDR: width, height, bit depth, colour type, interlace method.
    const std::vector<Field> pngFields = {
        {16, 4, true}, {20, 4, true}, {24, 1, false}, {25, 1, false}, {28, 1, false}};
    return {{"bmp24", bmp24, bmpFields, false},
            {"bmp-indexed", bmpQt, bmpFields, false},
            {"jpeg", jpeg, jpegFields(jpeg), false},
            {"jpeg-progressive", progressive, jpegFields(progressive), false},
            {"jpeg-gray", grayJpeg, jpegFields(grayJpeg), false},
            {"gif", gif, gifFields(gif), false},
            {"png", png, pngFields, true}};
}

// Values that break naive readers: zero, tiny, at and beyond the caps, sign
// bits, all ones.
constexpr std::array<quint32, 26> kNastyValues = {
    0,      1,      2,       3,       4,          8,          16,         24,        32,
    0x40,   0x7F,   0x80,    0xFF,    0x100,      0x1000,     20000,      20001,     0x7FFF,
    0x8000, 0xFFFF, 0x10000, 0xFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

void writeField(QByteArray& data, const Field& f, quint32 value)
{
    for (int i = 0; i < f.bytes; ++i) {
        const int at = f.offset + (f.bigEndian ? f.bytes - 1 - i : i);
        if (at < data.size()) data[at] = char((value >> (8 * i)) & 0xFF);
    }
}

// Gives every complete chunk its right checksum, so that the mutation reaches
// the decoder instead of stopping at the checksum test.
void fixPngChecksums(QByteArray& data)
{
    qsizetype pos = 8;
    while (pos + 12 <= data.size()) {
        const quint32 len = quint32(uchar(data[pos])) << 24 | quint32(uchar(data[pos + 1])) << 16 |
                            quint32(uchar(data[pos + 2])) << 8 | quint32(uchar(data[pos + 3]));
        if (len > quint32(data.size() - pos - 12)) break;
        const auto crc = quint32(
            ::crc32(0, reinterpret_cast<const Bytef*>(data.constData() + pos + 4), len + 4));
        writeField(data, {int(pos + 8 + len), 4, true}, crc);
        pos += 12 + qsizetype(len);
    }
}

QByteArray mutate(const Seed& seed, Rng& rng)
{
    QByteArray data = seed.bytes;
    const int kind = rng.below(5);
    auto flipBytes = [&](int count) {
        for (int i = 0; i < count && !data.isEmpty(); ++i)
            data[rng.below(int(data.size()))] = char(rng.below(256));
    };
    auto flipBits = [&](int count) {
        for (int i = 0; i < count && !data.isEmpty(); ++i)
            data[rng.below(int(data.size()))] ^= char(1 << rng.below(8));
    };
    auto nastyField = [&] {
        const Field& f = seed.fields[size_t(rng.below(int(seed.fields.size())))];
        writeField(data, f, kNastyValues[size_t(rng.below(int(kNastyValues.size())))]);
    };
    switch (kind) {
    case 0:
        flipBytes(1 + rng.below(4));
        break;
    case 1:
        flipBits(1 + rng.below(8));
        break;
    case 2:
        data.truncate(rng.below(int(data.size())));
        break;
    case 3:
        nastyField();
        break;
    default:
        nastyField();
        if (rng.below(2)) nastyField();
        flipBytes(rng.below(3));
        if (rng.below(2)) data.truncate(data.size() - rng.below(int(data.size()) / 2 + 1));
        break;
    }
    if (seed.png && rng.below(2)) fixPngChecksums(data);
    return data;
}

testing::AssertionResult acceptable(const QImage& img)
{
    if (img.isNull()) return testing::AssertionSuccess();
    if (img.format() != QImage::Format_BGR888)
        return testing::AssertionFailure() << "format " << img.format();
    if (!sizeAcceptable(img.width(), img.height()))
        return testing::AssertionFailure() << img.width() << "x" << img.height();
    return testing::AssertionSuccess();
}

// Qt's readers warn about every broken file; thousands of warnings would only
// bury the test's own output.
class QuietQt {
public:
    QuietQt()
        : previous_(
              qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}))
    {
    }
    ~QuietQt() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
};

void feed(const QByteArray& data, const std::string& what)
{
    EXPECT_TRUE(acceptable(Pictures::loadFromData(data))) << what;
    EXPECT_TRUE(acceptable(Pictures::decodeBmp(data))) << what;
    EXPECT_TRUE(acceptable(Pictures::decodeJpeg(data))) << what;
    EXPECT_TRUE(acceptable(Pictures::decodeGif(data))) << what;
}

} // namespace

TEST(PicturesFuzz, SeedsAreValidPictures)
{
    // Otherwise the mutations below would start from garbage and prove little.
    for (const Seed& s : seeds()) {
        const QImage img = Pictures::loadFromData(s.bytes);
        EXPECT_FALSE(img.isNull()) << s.name;
        EXPECT_TRUE(acceptable(img)) << s.name;
    }
}

TEST(PicturesFuzz, EveryPrefixOfEverySeed)
{
    QuietQt quiet;
    for (const Seed& s : seeds())
        for (qsizetype n = 0; n < s.bytes.size(); ++n)
            feed(s.bytes.left(n), std::string(s.name) + " prefix " + std::to_string(n));
}

TEST(PicturesFuzz, MutatedInputs)
{
    constexpr int kPerSeed = 1500;
    QuietQt quiet;
    Rng rng(0x51C0FFEE);
    for (const Seed& s : seeds())
        for (int i = 0; i < kPerSeed; ++i)
            feed(mutate(s, rng), std::string(s.name) + " mutation " + std::to_string(i));
}

TEST(PicturesFuzz, MutatedFilesThroughTheLoader)
{
    // The path route adds the by-extension fallback for formats without a
    // signature, so garbage also meets the Targa and WBMP readers.
    const char* suffixes[] = {"bmp", "tga", "wbmp", "png", "jpg", "gif", "ico"};
    QuietQt quiet;
    test::TempDir dir;
    Rng rng(0xB1A5);
    int n = 0;
    for (const Seed& s : seeds())
        for (int i = 0; i < 40; ++i, ++n) {
            const QString path = dir.file(QString("f%1.%2").arg(n).arg(suffixes[n % 7]));
            ASSERT_TRUE(test::writeAll(path, mutate(s, rng)));
            EXPECT_TRUE(acceptable(Pictures::load(path))) << path.toStdString();
        }
}
