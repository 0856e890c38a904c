// Element images (the 33-byte header before the GIF) and element archives:
// entries by bare name, read in memory, and inserted into a drawing.
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementImage.h"
#include "libraries/ElementInsertion.h"

#include "GifCodec.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// A small element: red outside, a white square outlined black.
QImage element(int w, int h)
{
    // Three colours in all: red, a black frame two pixels wide, and a white inside; at 13 x 9 the
    // white is 5 x 1. Insertion makes the red transparent.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.fillRect(QRect(2, 2, w - 4, h - 4), Qt::black);
    p.fillRect(QRect(4, 4, w - 8, h - 8), Qt::white);
    return img;
}

QImage asRgb(const QImage& img)
{
    // Compared through RGB32 because QImage equality also compares formats, and decoding gives
    // BGR888.
    return img.convertToFormat(QImage::Format_RGB32);
}

TEST(ElementImage, RoundTripKeepsEveryPixelAndWritesTheHeader)
{
    const QImage picture = element(13, 9);
    // encode puts a 33-byte header carrying version, size, colour count and code before the GIF
    // data, in place of the GIF signature.
    const QByteArray stored = ElementImage::encode(picture, "m0042");
    ASSERT_GT(stored.size(), ElementImage::kHeaderSize);
    EXPECT_FALSE(stored.contains("GIF8")); // the signature is replaced, not kept
    const auto header = ElementImage::header(stored);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->version, 1);
    EXPECT_EQ(header->width, 13);
    EXPECT_EQ(header->height, 9);
    EXPECT_EQ(header->colours, 3);
    EXPECT_EQ(header->code, "m0042");
    const QImage back = ElementImage::decode(stored);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.format(), QImage::Format_BGR888);
    EXPECT_EQ(asRgb(back), asRgb(picture));
}

TEST(ElementImage, ReadsAsTheDocumentedRuleDoes)
{
    // "GIF89a" followed by the stored bytes from byte 34 on, read as a GIF
    // picture file: the same picture through the general loader.
    const QImage picture = element(20, 30);
    const QByteArray stored = ElementImage::encode(picture, "z0001");
    test::TempDir dir;
    const QString file = dir.file("temp.gif");
    // mid(33) drops the header, so the bytes after "GIF89a" begin at the logical screen
    // descriptor.
    ASSERT_TRUE(test::writeAll(file, "GIF89a" + stored.mid(33)));
    const QImage loaded = Pictures::load(file);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(asRgb(loaded), asRgb(picture));
    EXPECT_EQ(asRgb(ElementImage::decode(stored)), asRgb(loaded));
}

TEST(ElementImage, BadBytesGiveNoPicture)
{
    const QByteArray good = ElementImage::encode(element(8, 8), "p0001");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The 36-byte case is the header plus 3 of the descriptor's 7 bytes; the plain GIF starts with
    // a GIF signature rather than the header, and is refused.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"shorter than the header", good.left(20)},
        {"the header alone", good.left(33)},
        {"not a GIF after the header", QByteArray(33, 'x') + QByteArray(200, '\x55')},
        {"a plain GIF without header", GifCodec::encode(element(8, 8))},
        {"a truncated screen descriptor", good.left(36)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ElementImage::decode(c.bytes).isNull()) << c.what;
    // header needs all 33 bytes, and 40 bytes of 'x' still fail, so the header's content is
    // checked as well as its length.
    EXPECT_FALSE(ElementImage::header(good.left(32)));
    EXPECT_FALSE(ElementImage::header(QByteArray(40, 'x')));
}

TEST(ElementImage, RefusesPicturesOfMoreThan256Colours)
{
    QImage rich(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            rich.setPixel(x, y, qRgb(x * 8, y * 8, 0));
    EXPECT_TRUE(ElementImage::encode(rich, "m0001").isEmpty());
    EXPECT_TRUE(ElementImage::encode(QImage(), "m0001").isEmpty());
}

TEST(ElementImage, PlaceholderHasTheAskedSize)
{
    const QImage p = ElementImage::placeholder(QSize(83, 107));
    EXPECT_EQ(p.size(), QSize(83, 107));
    EXPECT_EQ(p.format(), QImage::Format_BGR888);
    // A zero size is raised to 1 x 1.
    EXPECT_EQ(ElementImage::placeholder(QSize(0, 0)).size(), QSize(1, 1));
}

class ElementArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds the archive out of name order: 002 before 001, 001 inside "sub/", 003 a full
        // header followed by no GIF, and 004 only six bytes, shorter than the header.
        test::useBuiltLanguageTable(1);
        archive = dir.file("z0001.zip");
        ZipArchive zip(archive);
        // Stored in another order, one in a folder, one damaged, one
        // shorter than the header.
        ASSERT_TRUE(
            zip.addData("z0001002_Denché.gif", ElementImage::encode(element(30, 20), "z0001")));
        ASSERT_TRUE(
            zip.addData("sub/z0001001_Droit.gif", ElementImage::encode(element(40, 50), "z0001")));
        ASSERT_TRUE(zip.addData("z0001003_Abîmé.gif", QByteArray(33, 'x') + "not a gif"));
        ASSERT_TRUE(zip.addData("z0001004_Court.gif", "GIF89a"));
    }

    test::TempDir dir;
    QString archive;
};

TEST_F(ElementArchiveTest, ListsEntriesByBareNameInNameOrder)
{
    // Folders are stripped, damaged entries are still listed, and a missing file or one that is
    // not a zip gives an empty optional.
    const auto entries = ElementArchive::entries(archive);
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries,
              QStringList({"z0001001_Droit.gif", QString::fromUtf8("z0001002_Denché.gif"),
                           QString::fromUtf8("z0001003_Abîmé.gif"), "z0001004_Court.gif"}));
    EXPECT_FALSE(ElementArchive::entries(dir.file("absent.zip")));
    ASSERT_TRUE(test::writeAll(dir.file("bad.zip"), "not an archive"));
    EXPECT_FALSE(ElementArchive::entries(dir.file("bad.zip")));
}

TEST_F(ElementArchiveTest, ReadsEveryPictureAsTheSingleReadsDo)
{
    const auto all = ElementArchive::pictures(archive);
    ASSERT_TRUE(all);
    const auto entries = ElementArchive::entries(archive);
    ASSERT_TRUE(entries);
    ASSERT_EQ(all->size(), entries->size());
    for (qsizetype i = 0; i < all->size(); ++i) {
        const auto& [name, picture] = all->at(i);
        EXPECT_EQ(name, entries->at(i));
        EXPECT_EQ(picture, ElementArchive::picture(archive, name)) << name.toStdString();
    }
    // Index 1 is Denché at 30 x 20; the damaged entry at index 2 gives a null picture without
    // failing the whole read.
    EXPECT_EQ(all->at(1).second.size(), QSize(30, 20));
    EXPECT_TRUE(all->at(2).second.isNull()); // damaged: the others still read
    EXPECT_FALSE(ElementArchive::pictures(dir.file("absent.zip")));
}

TEST_F(ElementArchiveTest, HintDropsPrefixAndExtension)
{
    // Each case fits dropping the first nine characters and ".gif": "ecus_001_" is nine
    // characters, and "short.gif", nine in all, leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"z0001001_Droit.gif", "Droit"},
        {"ecus_001_Français ancien.gif", "Français ancien"},
        {"m0001001_A.gif", "A"},
        {"m0001001_.gif", ""},
        {"short.gif", ""},
    };
    for (const auto& [entry, hint] : cases)
        EXPECT_EQ(ElementArchive::hintOf(QString::fromUtf8(entry)), QString::fromUtf8(hint))
            << entry;
}

TEST_F(ElementArchiveTest, ReadsEntriesInMemoryWithoutWritingFiles)
{
    const QImage droit = ElementArchive::picture(archive, "z0001001_Droit.gif");
    ASSERT_FALSE(droit.isNull());
    EXPECT_EQ(droit.size(), QSize(40, 50));
    EXPECT_TRUE(ElementArchive::picture(archive, QString::fromUtf8("z0001003_Abîmé.gif")).isNull());
    EXPECT_TRUE(ElementArchive::picture(archive, "z0001004_Court.gif").isNull());
    EXPECT_FALSE(ElementArchive::read(archive, "z0001009_Absent.gif"));
    // Only bare names are looked up, so the stored path "sub/..." finds nothing.
    EXPECT_FALSE(ElementArchive::read(archive, "sub/z0001001_Droit.gif")); // bare names only
    // After every read the folder holds only the archive, so no entry was extracted to disk.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"z0001.zip"}));
}

TEST_F(ElementArchiveTest, InsertionNamesAndPlacesTheElement)
{
    auto d =
        DrawingCreator::create(Drawing::Kind::Shield, 840, 1080, "e", dir.path() + "/temp/", {});
    ASSERT_TRUE(d);
    struct Step {
        const char* entry;
        ImageInsertion::Mode mode;
        int index;
        const char* name;
        QSize size;
        QPoint position;
    };
    // Positions centre the element on 840 x 1080: (840 - 40) / 2 = 400 and (1080 - 50) / 2 = 515,
    // and for 30 x 20 (405, 530). A repeated name gets " (n)" with the next free n.
    const Step steps[] = {
        {"z0001001_Droit.gif", ImageInsertion::Mode::Normal, 1, "Droit", {40, 50}, {400, 515}},
        {"z0001001_Droit.gif", ImageInsertion::Mode::Normal, 2, "Droit (1)", {40, 50}, {400, 515}},
        {"z0001002_Denché.gif", ImageInsertion::Mode::Normal, 3, "Denché", {30, 20}, {405, 530}},
        {"z0001001_Droit.gif", ImageInsertion::Mode::Normal, 4, "Droit (2)", {40, 50}, {400, 515}},
        // A shield shape replaces image 0; its old name does not count.
        {"z0001002_Denché.gif",
         ImageInsertion::Mode::Shield,
         0,
         "Denché (1)",
         {30, 20},
         {405, 530}},
    };
    for (const Step& s : steps) {
        const auto r = ElementInsertion::insert(*d, archive, QString::fromUtf8(s.entry), s.mode);
        ASSERT_EQ(r.index, s.index) << s.entry;
        EXPECT_EQ(r.message, 0);
        EXPECT_EQ(r.name, QString::fromUtf8(s.name));
        const ImageLayer& im = d->image(r.index);
        EXPECT_EQ(im.name, QString::fromUtf8(s.name));
        EXPECT_EQ(im.origin, "in");
        EXPECT_EQ(QSize(im.width(), im.height()), s.size);
        EXPECT_EQ(QPoint(im.x, im.y), s.position);
        // The red outside is transparent, the white square opaque.
        EXPECT_EQ(im.opacity.at(0, 0), 0);
        // The corner is red and so transparent (0); the centre is white and opaque (100).
        EXPECT_EQ(im.opacity.at(s.size.height() / 2, s.size.width() / 2), 100);
    }
    EXPECT_EQ(d->lastIndex(), 4);
}

TEST_F(ElementArchiveTest, BadEntriesFailWithMessage151AndChangeNothing)
{
    auto d =
        DrawingCreator::create(Drawing::Kind::Shield, 100, 100, "e", dir.path() + "/temp/", {});
    ASSERT_TRUE(d);
    // Marked saved first, so modified() below shows whether any failed insert touched the drawing.
    d->markSaved();
    for (const QString& entry : {QString::fromUtf8("z0001003_Abîmé.gif"),
                                 QString("z0001004_Court.gif"), QString("z0001009_Absent.gif")}) {
        const auto r = ElementInsertion::insert(*d, archive, entry);
        EXPECT_EQ(r.index, -1) << entry.toStdString();
        EXPECT_EQ(r.message, 151);
    }
    const auto r = ElementInsertion::insert(*d, dir.file("absent.zip"), "z0001001_Droit.gif");
    EXPECT_EQ(r.message, 151);
    // No image was added after image 0, and the drawing stays unmodified.
    EXPECT_EQ(d->lastIndex(), 0);
    EXPECT_FALSE(d->modified());
}

} // namespace
