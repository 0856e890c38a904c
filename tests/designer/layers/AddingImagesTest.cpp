// Adding images: plain fields, new images, picture files, library elements,
// an écu's preview with its contour cleaning; and the arms copy.
#include "EditDrawing.h"
#include "LayersTestSupport.h"

#include "compositing/Compositor.h"
#include "document/WorkingFolder.h"
#include "layers/DrawingCreator.h"
#include "layers/LayerOperations.h"

#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace qiro;
using namespace qiro::test;
using Kind = LayerStatus::Kind;

namespace {

// Red fills a new transparent image, under zero opacity everywhere. White fills a plain field.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// One character a pixel: W white, R red, K black, g a grey fringe, b blue.
const std::map<char, QRgb> kArt = {{'W', kWhite},
                                   {'R', kRed},
                                   {'K', qRgb(0, 0, 0)},
                                   {'g', qRgb(200, 200, 200)},
                                   {'b', qRgb(0, 0, 255)}};

// Builds a picture from rows of characters, one string per scan line. Every row must be as long as
// the first and use only keys of kArt, because kArt.at throws on any other character.
QImage fromArt(const std::vector<std::string>& rows)
{
    QImage img = newBitmap(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = kArt.at(rows[size_t(y)][size_t(x)]);
            // Writes blue, green and red bytes at three bytes a pixel. The checks further down use
            // the same order, reading offset 2 of a pixel as its red byte.
            quint8* p = img.scanLine(y) + 3 * x;
            p[0] = quint8(qBlue(c)), p[1] = quint8(qGreen(c)), p[2] = quint8(qRed(c));
        }
    return img;
}

// Turns a picture back into rows of characters so it can be compared with expected art. A pixel
// that matches no kArt colour shows as '?', so an unexpected colour fails the comparison visibly
// instead of passing as another key.
std::vector<std::string> toArt(const QImage& img)
{
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string row;
        for (int x = 0; x < img.width(); ++x) {
            char found = '?';
            for (const auto& [c, rgb] : kArt)
                if (rgbAt(img, x, y) == rgb) found = c;
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// A new 840 x 1080 shield first gets a plain white field as image 1, covering the whole canvas.
// After that field is removed, it gets a transparent image that leaves the composed display
// unchanged.
TEST(AddingImages, PlainFieldAndTransparentImageInANewShield)
{
    TempDir dir;
    useBuiltLanguageTable();
    auto d = DrawingCreator::create(Drawing::Kind::Shield, 840, 1080, "Dessin 1",
                                    dir.path() + "/temp/", DisplayOptions());
    ASSERT_TRUE(d);
    Compositor c;
    c.composeDisplay(*d, DisplayOptions(), false);
    // Copied before anything is added, because composeDisplay rewrites d->display later.
    const QImage before = d->display.copy();

    const LayerStatus plain = LayerOperations::addPlainField(*d);
    ASSERT_TRUE(plain.done());
    const ImageLayer& field = d->image(plain.index);
    EXPECT_EQ(plain.index, 1);
    EXPECT_EQ(field.colour.size(), QSize(840, 1080));
    EXPECT_EQ(QPoint(field.x, field.y), QPoint(0, 0));
    EXPECT_TRUE(allOf(field.colour, kWhite));
    EXPECT_TRUE(allOf(field.opacity, 100));
    EXPECT_EQ(field.origin, "in");
    EXPECT_TRUE(field.colourFile.startsWith(d->workingFolder));
    // Removes the field directly and reselects image 0, so the transparent image is added to a
    // stack that holds only image 0.
    edit(*d).images.pop_back();
    d->select(0);

    const LayerStatus clear = LayerOperations::addTransparentImage(*d);
    ASSERT_TRUE(clear.done());
    const ImageLayer& red = d->image(clear.index);
    EXPECT_EQ(red.colour.size(), QSize(840, 1080));
    EXPECT_TRUE(allOf(red.colour, kRed));
    // With red under zero opacity everywhere, the recomposed display must equal the one taken
    // before either image was added.
    EXPECT_TRUE(allOf(red.opacity, 0));
    EXPECT_TRUE(red.selected && red.visible);
    c.composeDisplay(*d, DisplayOptions(), false);
    EXPECT_EQ(d->display, before); // nothing changes on screen
}

// Each case adds one image of the given size and type to a freshly saved one-image scene. A zero
// or negative side, a side over kMaxSide, or too many pixels in all must fail. Such a failure adds
// no layer and leaves the drawing unmodified.
TEST(AddingImages, NewImageOfASize)
{
    using T = LayerOperations::NewImageType;
    const struct {
        QSize size;
        T type;
        Kind status;
        QRgb colour;
        int opacity;
    } cases[] = {
        {{10, 20}, T::Opaque, Kind::Done, kWhite, 100},
        {{10, 20}, T::Transparent, Kind::Done, kRed, 0},
        {{1, 1}, T::Opaque, Kind::Done, kWhite, 100},
        {{0, 5}, T::Opaque, Kind::Failed, 0, 0},
        {{5, 0}, T::Transparent, Kind::Failed, 0, 0},
        {{-1, 3}, T::Opaque, Kind::Failed, 0, 0},
        {{kMaxSide + 1, 1}, T::Opaque, Kind::Failed, 0, 0},
        {{10000, 10000}, T::Opaque, Kind::Failed, 0, 0}, // beyond the pixel cap
    };
    for (const auto& c : cases) {
        Scene s(1);
        // Marks the drawing saved so that modified() afterwards tells whether the call itself
        // changed it.
        s.d.markSaved();
        const LayerStatus st = LayerOperations::addNewImage(s.d, c.size, c.type);
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        EXPECT_EQ(st.kind, c.status);
        if (c.status != Kind::Done) {
            EXPECT_EQ(st.message, 156);
            EXPECT_EQ(s.d.lastIndex(), 0);
            EXPECT_FALSE(s.d.modified());
            continue;
        }
        const ImageLayer& im = s.d.image(1);
        EXPECT_EQ(im.colour.size(), c.size);
        EXPECT_TRUE(allOf(im.colour, c.colour));
        EXPECT_TRUE(allOf(im.opacity, c.opacity));
        EXPECT_TRUE(s.d.modified());
    }
}

// Two drawings share one temporary folder and import pictures named 'pic' from different folders.
// Each layer must get its own files in its own drawing's working folder, and each drawing's
// working folder must stay as it was.
TEST(AddingImages, ImportedFilesKeepEachDrawingsOwnFolder)
{
    auto shared = std::make_shared<TempDir>();
    Scene a(1, Drawing::Kind::Arms, "Dessin 1", shared);
    Scene b(1, Drawing::Kind::Arms, "Dessin 2", shared);
    const QString folderA = a.d.workingFolder, folderB = b.d.workingFolder;
    ASSERT_TRUE(QDir().mkpath(shared->file("x")) && QDir().mkpath(shared->file("y")));
    ASSERT_TRUE(Pictures::save(newBitmap(6, 4, 0, 0, 255), shared->file("x/pic.png")));
    ASSERT_TRUE(Pictures::save(newBitmap(3, 5, 0, 255, 0), shared->file("y/pic.png")));

    const LayerStatus sa = LayerOperations::insertImageFromFile(a.d, shared->file("x/pic.png"));
    const LayerStatus sb = LayerOperations::insertImageFromFile(b.d, shared->file("y/pic.png"));
    ASSERT_TRUE(sa.done() && sb.done());
    const ImageLayer ia = a.d.image(1);
    const ImageLayer ib = b.d.image(1);
    EXPECT_EQ(ia.name, "pic");
    EXPECT_EQ(ib.name, "pic");
    EXPECT_EQ(ia.origin, "ex");
    // The 6 x 4 picture lands centred on the 40 x 30 canvas: (40 - 6) / 2 = 17 and (30 - 4) / 2 =
    // 13.
    EXPECT_EQ(QPoint(ia.x, ia.y), QPoint(17, 13));
    EXPECT_EQ(a.d.workingFolder, folderA);
    EXPECT_EQ(b.d.workingFolder, folderB);
    EXPECT_NE(ia.colourFile, ib.colourFile);

    // Closing one drawing leaves the other's files alone.
    ASSERT_TRUE(QDir().mkpath(a.d.workingFolder));
    // The folder of drawing a is made to exist just before WorkingFolder::remove runs on it. The
    // colour and source files of drawing b must still load as its green picture afterwards.
    WorkingFolder::remove(a.d);
    EXPECT_TRUE(allOf(Pictures::load(ib.colourFile), qRgb(0, 255, 0)));
    EXPECT_TRUE(allOf(Pictures::load(ib.svFile), qRgb(0, 255, 0)));

    // The same file again: a unique name and files of its own.
    const LayerStatus again = LayerOperations::insertImageFromFile(b.d, shared->file("y/pic.png"));
    ASSERT_TRUE(again.done());
    // Importing the same file into b again gives the name 'pic (1)', because 'pic' is taken. It
    // also gives a colour file distinct from the first import's.
    EXPECT_EQ(b.d.image(2).name, "pic (1)");
    EXPECT_NE(b.d.image(2).colourFile, ib.colourFile);
}

// Each case imports one file from the scene's folder. Pictures saved as .bmp, .jpeg and .png are
// named after the part of the file name before the extension. A name with nothing before its first
// dot falls back to an automatic name starting 'imag'. A missing file fails with message 148, and
// a file of plain text fails with 151.
TEST(AddingImages, ImportedFileNamesAndFailures)
{
    Scene s(1);
    const QString garbage = s.dir->file("bad.png");
    ASSERT_TRUE(writeAll(garbage, "not a picture"));
    const struct {
        QString file;
        bool write;
        Kind status;
        int message;
        QString name; // empty: an automatic name
    } cases[] = {
        {"ab.bmp", true, Kind::Done, 0, "ab"},     {"photo.jpeg", true, Kind::Done, 0, "photo"},
        {".hidden.png", true, Kind::Done, 0, ""},  {"missing.png", false, Kind::Failed, 148, ""},
        {"bad.png", false, Kind::Failed, 151, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = s.dir->file(c.file);
        if (c.write) {
            ASSERT_TRUE(Pictures::save(newBitmap(2, 2), path));
        }
        // The last index before the call lets a failed import be checked for adding no layer.
        const int before = s.d.lastIndex();
        const LayerStatus st = LayerOperations::insertImageFromFile(s.d, path);
        EXPECT_EQ(st.kind, c.status);
        EXPECT_EQ(st.message, c.message);
        if (c.status != Kind::Done) {
            EXPECT_EQ(s.d.lastIndex(), before);
            if (c.message == 148) {
                // For a missing file, the status text must end with the full path that was asked
                // for.
                EXPECT_TRUE(st.text.endsWith(path));
            }
            continue;
        }
        const QString name = s.d.image(st.index).name;
        if (c.name.isEmpty())
            EXPECT_TRUE(name.startsWith("imag")) << name.toStdString();
        else
            EXPECT_EQ(name, c.name);
    }
}

// Library elements are inserted under a given name, and a second 'lion' becomes 'lion (1)'. A name
// holding '../' is refused with message 2050 and an empty picture with 151; neither adds a layer.
// Shield mode puts the element in place of image 0.
TEST(AddingImages, LibraryElements)
{
    Scene s(1, Drawing::Kind::Shield);
    QImage element = newBitmap(3, 1);
    // Pixel 0 of the three gets the bytes 0, 0, 200. After insertion, the test expects that pixel
    // transparent and pixel 1 opaque.
    element.scanLine(0)[0] = 0, element.scanLine(0)[1] = 0, element.scanLine(0)[2] = 200;
    const LayerStatus first = LayerOperations::insertLibraryElement(s.d, element, "lion");
    const LayerStatus second = LayerOperations::insertLibraryElement(s.d, element, "lion");
    ASSERT_TRUE(first.done() && second.done());
    EXPECT_EQ(s.d.image(1).name, "lion");
    EXPECT_EQ(s.d.image(2).name, "lion (1)");
    EXPECT_EQ(s.d.image(1).opacity.at(0, 0), 0); // the red key
    EXPECT_EQ(s.d.image(1).opacity.at(0, 1), 100);
    EXPECT_TRUE(s.d.image(1).colourFile.startsWith(s.d.workingFolder));

    const LayerStatus unsafe = LayerOperations::insertLibraryElement(s.d, element, "../x");
    EXPECT_EQ(unsafe.message, 2050);
    EXPECT_EQ(s.d.lastIndex(), 2);
    EXPECT_EQ(LayerOperations::insertLibraryElement(s.d, QImage(), "x").message, 151);

    // Shield mode replaces image 0, whose own name stays free to take.
    const LayerStatus shield =
        LayerOperations::insertLibraryElement(s.d, element, "i0", ImageInsertion::Mode::Shield);
    ASSERT_TRUE(shield.done());
    EXPECT_EQ(shield.index, 0);
    EXPECT_EQ(s.d.image(0).name, "i0");
    // The count stays at lastIndex 2, because Shield mode replaces image 0 instead of appending a
    // layer.
    EXPECT_EQ(s.d.lastIndex(), 2);
}

// Loads an écu archive's preview at a size position. Each case checks the status and message. For
// a success it also checks the layer size, that the name comes from the archive's current file
// name, and that a BMP copy of the same size is in the temporary folder.
TEST(LoadShield, SizesAndFailures)
{
    Scene s(1);
    auto archive = [&](const QString& file, const QString& member, const QImage& preview) {
        const QString path = s.dir->file(file);
        ZipArchive zip(path);
        EXPECT_TRUE(zip.addData(file.chopped(4) + ".tmp", "0\r\n"));
        if (!member.isEmpty()) {
            EXPECT_TRUE(zip.addData(member, Pictures::encodeBmp(preview)));
        }
        return path;
    };
    const QString ecu = archive("Ecu1.ptg", "Ecu1ap.bmp", newBitmap(840, 1080));
    const QString noPreview = archive("Ecu2.ptg", {}, {});
    // A preview named after no description of its archive is no preview.
    const QString strayPreview = archive("Ecu3.ptg", "Ecu1ap.bmp", newBitmap(30, 30));
    // A drawing renamed after it was saved: its members keep the old name.
    const QString renamed = s.dir->file("Lion.ptg");
    {
        ZipArchive zip(renamed);
        EXPECT_TRUE(zip.addData("Ecu1.tmp", "0\r\n"));
        EXPECT_TRUE(zip.addData("Ecu1ap.bmp", Pictures::encodeBmp(newBitmap(840, 1080))));
    }
    const QString tiny = archive("Ecu4.ptg", "Ecu4ap.bmp", newBitmap(10, 40));
    const QString bad = s.dir->file("Bad.ptg");
    ASSERT_TRUE(writeAll(bad, "PK not really"));

    // Positions 1 to 20 load, while 0 and 21 fail with message 149. At position 20 an 840 x 1080
    // preview loses 5 pixels per side, giving 830 x 1070. A 10-wide preview at that position
    // therefore has nothing left. At position 12 the preview is reduced to the 498 x 642 that
    // shieldInsertSize gives.
    const struct {
        QString path;
        int position;
        Kind status;
        int message;
        QSize size;
    } cases[] = {
        {ecu, 12, Kind::Done, 0, {498, 642}},
        {ecu, 20, Kind::Done, 0, {830, 1070}},
        {ecu, 1, Kind::Done, 0, {41, 53}},
        {ecu, 0, Kind::Failed, 149, {}},
        {ecu, 21, Kind::Failed, 149, {}},
        {s.dir->file("none.ptg"), 12, Kind::Failed, 148, {}},
        {noPreview, 12, Kind::Failed, 560, {}},
        {strayPreview, 12, Kind::Failed, 560, {}},
        {renamed, 12, Kind::Done, 0, {498, 642}},
        {tiny, 20, Kind::Failed, 149, {}}, // nothing left inside the border
        {bad, 12, Kind::Failed, 149, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.toStdString() << " " << c.position);
        const int before = s.d.lastIndex();
        // The last argument is the contour-cleaning switch, off in every case here.
        const LayerStatus st = LayerOperations::loadShield(s.d, c.path, c.position, false);
        EXPECT_EQ(st.kind, c.status);
        EXPECT_EQ(st.message, c.message);
        if (c.status != Kind::Done) {
            // A failure must leave the stack as it was.
            EXPECT_EQ(s.d.lastIndex(), before);
            continue;
        }
        const ImageLayer& im = s.d.image(st.index);
        EXPECT_EQ(im.colour.size(), c.size);
        // The layer takes the file's current name, whatever its members say.
        const QString copy = "cop" + QFileInfo(c.path).completeBaseName() + "ap";
        EXPECT_TRUE(im.name.startsWith(copy));
        EXPECT_EQ(im.origin, "ex");
        EXPECT_EQ(Pictures::load(s.d.tempFolder + copy + ".bmp").size(), c.size);
    }
    // The preview was read, never extracted.
    EXPECT_FALSE(QDir(s.d.tempFolder + "Ecu1").exists());
    EXPECT_EQ(LayerOperations::shieldInsertSize({840, 1080}, 12), QSize(498, 642));
}

// Cleans small pictures in place. Outside white turns red, and non-white fringe pixels that touch
// that outside turn black. Pixels enclosed by the black outline, white or grey, stay as they are.
// The last two cases expect no change at all: one has black at (1, 1), the other is a single grey
// pixel.
TEST(LoadShield, ContourCleaning)
{
    const struct {
        std::vector<std::string> in, out;
    } cases[] = {
        {{"WWWWWWW", "WWgggWW", "WgKKKgW", "WgKgKgW", "WgKKKgW", "WWgggWW", "WWWWWWg"},
         {"RRRRRRR", "RRKKKRR", "RKKKKKR", "RKKgKKR", "RKKKKKR", "RRKKKRR", "RRRRRRK"}},
        // Blue fringe joined to the outside through white; a white pool
        // inside the outline stays.
        {{"bWWWW", "WWKKK", "WbKWK", "WWKKK"}, {"KRRRR", "RRKKK", "RKKWK", "RRKKK"}},
        // Pixel (1, 1) black: neither flood starts.
        {{"WWW", "WKW", "WWW"}, {"WWW", "WKW", "WWW"}},
        {{"g"}, {"g"}},
    };
    for (const auto& c : cases) {
        QImage img = fromArt(c.in);
        LayerOperations::cleanContours(img);
        // A failure prints the first input row so the cases can be told apart.
        EXPECT_EQ(toArt(img), c.out) << c.in[0];
    }
}

// The 60 x 60 preview is black from 15 to 44 in both directions. Loaded at position 20 with
// cleaning, its corner must be fully transparent and its centre fully opaque; opacity.at takes the
// row first.
TEST(LoadShield, TheCleanedOutsideIsTransparent)
{
    // A white écu preview with a black shield in the middle: after cleaning,
    // the outside is red and must not show as a red square.
    Scene s(1);
    QImage preview = newBitmap(60, 60);
    for (int y = 15; y < 45; ++y)
        for (int x = 15; x < 45; ++x) {
            uchar* p = preview.scanLine(y) + 3 * x;
            p[0] = p[1] = p[2] = 0;
        }
    const QString path = s.dir->file("Round.ptg");
    ZipArchive zip(path);
    ASSERT_TRUE(zip.addData("Round.tmp", "0\r\n"));
    ASSERT_TRUE(zip.addData("Roundap.bmp", Pictures::encodeBmp(preview)));

    const LayerStatus st = LayerOperations::loadShield(s.d, path, 20, true);
    ASSERT_TRUE(st.done());
    const ImageLayer& im = s.d.image(st.index);
    EXPECT_EQ(im.opacity.at(0, 0), 0);
    EXPECT_EQ(im.opacity.at(im.height() / 2, im.width() / 2), 100);
}

// Loads the same preview without cleaning and then with it. The white corner stays opaque only
// when uncleaned. The red patch is kept, fully opaque, when uncleaned.
TEST(LoadShield, RedPixelsStayOpaqueWithoutCleaning)
{
    // A white preview, a black shield in the middle holding a pure-red patch
    // (a gules field): uncleaned, nothing of the écu turns transparent.
    Scene s(1);
    QImage preview = newBitmap(60, 60);
    for (int y = 15; y < 45; ++y)
        for (int x = 15; x < 45; ++x) {
            uchar* p = preview.scanLine(y) + 3 * x;
            const bool red = x >= 28 && x < 32 && y >= 28 && y < 32;
            p[0] = p[1] = 0;
            p[2] = red ? 255 : 0;
        }
    const QString path = s.dir->file("Gules.ptg");
    ZipArchive zip(path);
    ASSERT_TRUE(zip.addData("Gules.tmp", "0\r\n"));
    ASSERT_TRUE(zip.addData("Gulesap.bmp", Pictures::encodeBmp(preview)));

    const struct {
        bool clean;
        int corner;
    } cases[] = {{false, 100}, {true, 0}};
    for (const auto& c : cases) {
        const LayerStatus st = LayerOperations::loadShield(s.d, path, 20, c.clean);
        ASSERT_TRUE(st.done());
        const ImageLayer& im = s.d.image(st.index);
        // The 5-pixel border is cut: the patch starts at (23, 23).
        EXPECT_EQ(im.colour.constScanLine(24)[3 * 24 + 2], 255);
        EXPECT_EQ(im.opacity.at(0, 0), c.corner) << c.clean;
        // The black square runs from 10 to 39 after the cut, so (20, 20) stays opaque whether or
        // not the preview is cleaned.
        EXPECT_EQ(im.opacity.at(20, 20), 100) << c.clean;
        if (!c.clean) {
            EXPECT_EQ(im.opacity.at(24, 24), 100);
        }
    }
}

// Tests the copy-size rules. Width and height convert through the current 840 x 1080 proportion,
// percentage text converts to a size, and acceptCopySize checks the typed width and height.
TEST(ArmsCopy, SizeRules)
{
    const QSize current(840, 1080);
    // Expects 541, one more than the exact 420 × 1080 / 840 = 540. Likewise a height of 1080 gives
    // 841 rather than 840, and 541 gives 421 where the exact width is about 420.8.
    EXPECT_EQ(LayerOperations::copyHeightForWidth(420, current), 541);
    EXPECT_EQ(LayerOperations::copyWidthForHeight(541, current), 421);
    EXPECT_EQ(LayerOperations::copyWidthForHeight(1080, current), 841);
    // Percentage text is trimmed and must be a whole number. For '33', 840 × 0.33 = 277.2 gives
    // 277 and 1080 × 0.33 = 356.4 gives 356, so the result truncates. Any other text gives message
    // 161 with the current size and 100.
    const struct {
        QString text;
        QSize size;
        int percentage, message;
    } percentages[] = {
        {"50", {420, 540}, 50, 0},   {"33", {277, 356}, 33, 0},
        {" 60 ", {504, 648}, 60, 0}, {"abc", {840, 1080}, 100, 161},
        {"", {840, 1080}, 100, 161}, {"12,5", {840, 1080}, 100, 161},
    };
    for (const auto& p : percentages) {
        const auto e = LayerOperations::copySizeForPercentageText(p.text, current);
        EXPECT_EQ(e.size, p.size) << p.text.toStdString();
        EXPECT_EQ(e.percentage, p.percentage);
        EXPECT_EQ(e.message, p.message);
    }
    // acceptCopySize yields nothing when either text is empty or blank. A width that does not
    // parse yields message 488 with a zero size, and valid texts yield their size with message 0.
    EXPECT_FALSE(LayerOperations::acceptCopySize("", "5"));
    EXPECT_FALSE(LayerOperations::acceptCopySize("5", " "));
    const auto wrong = LayerOperations::acceptCopySize("12a", "5");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->message, 488);
    EXPECT_EQ(wrong->size, QSize(0, 0));
    const auto right = LayerOperations::acceptCopySize("420", "541");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->message, 0);
    EXPECT_EQ(right->size, QSize(420, 541));
}

// armsCopy renders the drawing at a copy size passed by reference. A zero size is replaced by the
// drawing's own 40 x 30. A size with one zero side is left as it is and gives a null picture with
// Unchanged. A side over kMaxSide fails with message 2151.
TEST(ArmsCopy, FullPreviewAtTheCopySize)
{
    Scene s(1); // 40 x 30, image 0 black 2 x 2 in the corner
    const struct {
        QSize copySize;
        QSize stored; // the copy size afterwards
        Kind status;
        int message;
    } cases[] = {
        {{0, 0}, {40, 30}, Kind::Done, 0},
        {{20, 15}, {20, 15}, Kind::Done, 0},
        {{0, 5}, {0, 5}, Kind::Unchanged, 0},
        {{kMaxSide + 1, 1}, {kMaxSide + 1, 1}, Kind::Failed, 2151},
    };
    for (const auto& c : cases) {
        QSize size = c.copySize;
        LayerStatus st;
        const QImage copy = LayerOperations::armsCopy(s.d, DisplayOptions(), size, &st);
        EXPECT_EQ(size, c.stored);
        EXPECT_EQ(st.kind, c.status);
        EXPECT_EQ(st.message, c.message);
        if (c.status != Kind::Done) {
            EXPECT_TRUE(copy.isNull());
            continue;
        }
        ASSERT_EQ(copy.size(), c.stored);
        EXPECT_EQ(copy.format(), QImage::Format_BGR888);
        // At both sizes that succeed, the bottom-right pixel is white and (0, 0) shows image 0's
        // black.
        EXPECT_EQ(rgbAt(copy, copy.width() - 1, copy.height() - 1), kWhite);
        EXPECT_EQ(rgbAt(copy, 0, 0), qRgb(0, 0, 0));
    }
}
