// Adding an image from a bitmap (both variants), names that become file
// names, and the creation of new drawings.
#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "document/ImageNames.h"
#include "document/OpenDrawings.h"
#include "document/WorkingFolder.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using qiro::test::edit;

using namespace qiro;

namespace {

// Each test gets its own temporary directory, so files from one test never reach another. The 40 x
// 30 Arms drawing keeps its temporary folder inside that directory.
struct Fixture {
    test::TempDir dir;
    Drawing d{40, 30, Drawing::Kind::Arms};
    Fixture()
    {
        d.tempFolder = dir.path() + "/temp/";
        d.filePath = "Dessin 1";
        // Runs after both tempFolder and filePath are assigned, so the working folder reflects
        // them. The insertion test expects image files named workingFolder + "Dessin 1" + image
        // name + suffix.
        d.updateWorkingFolder();
    }
};

// Fills a w x h bitmap from colours in row-major order and stops when the list runs out; pixels
// past the list keep newBitmap's content. Each pixel takes 3 bytes written blue, green, red, so
// this relies on newBitmap giving that 24-bit layout.
QImage pixels(int w, int h, std::initializer_list<QRgb> colours)
{
    QImage img = newBitmap(w, h);
    auto it = colours.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w && it != colours.end(); ++x, ++it) {
            // scanLine gives the start of row y, so each row's bytes are reached without knowing
            // its padded stride.
            quint8* p = img.scanLine(y) + 3 * x;
            p[0] = quint8(qBlue(*it));
            p[1] = quint8(qGreen(*it));
            p[2] = quint8(qRed(*it));
        }
    return img;
}

} // namespace

// centre halves the difference and drops the fraction toward zero, not toward minus infinity. For
// example (840 - 843) / 2 = -1.5 gives -1, where a floor would give -2, and -0.5 gives 0.
TEST(ImageInsertion, CentringTruncates)
{
    const struct {
        int canvas, size, expected;
    } cases[] = {
        {840, 815, 12}, // 12.5
        {840, 841, 0},  // -0.5
        {840, 843, -1}, // -1.5
        {840, 840, 0},  {1080, 100, 490},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageInsertion::centre(c.canvas, c.size), c.expected)
            << c.canvas << " " << c.size;
}

// Only "in" images get a colour key: a pixel with no green or blue and a red above 5 becomes
// transparent. Every "ex" pixel stays at 100, even pure red.
TEST(ImageInsertion, OpacityByOrigin)
{
    // Pure red, dark red (red > 5), red 5 (not a key), a red with a little
    // green, black, white.
    const QImage img = pixels(6, 1,
                              {qRgb(255, 0, 0), qRgb(6, 0, 0), qRgb(5, 0, 0), qRgb(255, 1, 0),
                               qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const OpacityMap in = ImageInsertion::opacityFor(img, "in");
    const OpacityMap ex = ImageInsertion::opacityFor(img, "ex");
    // Pixels 0 and 1 (red 255 and red 6) match the key and get 0. Red 5, the red with green 1,
    // black and white stay at 100.
    const int expectedIn[] = {0, 0, 100, 100, 100, 100};
    for (int x = 0; x < 6; ++x) {
        // at takes the row first, then the column, as in OpacityMap(rows, columns, value).
        EXPECT_EQ(in.at(0, x), expectedIn[x]) << x;
        EXPECT_EQ(ex.at(0, x), 100) << x;
    }
}

// The rule runs on green. Below 3, red is kept and green and blue are cleared. From 3 to 10 the
// pixel is unchanged. Above 10, all three channels take red's value, so (0, 255, 0) turns black. A
// grey such as (90, 90, 90) falls in the last case and comes out the same.
TEST(ImageInsertion, ColourNormalisation)
{
    const struct {
        QRgb in, out;
    } cases[] = {
        {qRgb(90, 90, 90), qRgb(90, 90, 90)}, // grey stays
        {qRgb(200, 2, 77), qRgb(200, 0, 0)},  // green < 3: red shade
        {qRgb(200, 3, 77), qRgb(200, 3, 77)}, // green 3..10 stays
        {qRgb(200, 10, 77), qRgb(200, 10, 77)},
        {qRgb(200, 11, 77), qRgb(200, 200, 200)}, // otherwise grey of its red
        {qRgb(0, 255, 0), qRgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        QImage img = pixels(1, 1, {c.in});
        ImageInsertion::normaliseColours(img);
        // Masking with 0xFFFFFF compares red, green and blue only, leaving out the alpha byte that
        // pixel() returns.
        EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, c.out & 0xFFFFFF) << std::hex << c.in;
    }
}

// The background takes index 0, so each added image goes on top of the stack and its index comes
// back from add.
TEST(ImageInsertion, AddsCentredSelectedWithFiles)
{
    Fixture f;
    edit(f.d).images.push_back(test::plainImage("fond", 40, 30, Qt::white, 0));
    // An empty name asks add to make one up from the drawing's naming counter, which gives "imag0"
    // here.
    const int first = ImageInsertion::add(f.d, newBitmap(15, 10, 255, 0, 0), {}, "in",
                                          ImageInsertion::Variant::WorkingFolder);
    ASSERT_EQ(first, 1);
    const ImageLayer& im = f.d.image(1);
    EXPECT_EQ(im.name, "imag0");
    // y is derived the same way: (30 - 10) / 2 = 10.
    EXPECT_EQ(im.x, 12); // (40 - 15) / 2 = 12.5
    EXPECT_EQ(im.y, 10);
    // The bitmap is pure red (255, 0, 0), which is the key for an "in" image, so its opacity is 0.
    EXPECT_EQ(im.opacity.at(0, 0), 0); // red key of an "in" image
    EXPECT_EQ(f.d.selected(), 1);
    EXPECT_TRUE(im.selected && im.visible);
    EXPECT_FALSE(f.d.image(0).selected);
    // A new image's link list holds only its own index.
    EXPECT_EQ(test::linksOf(im), (std::vector<int>{1}));
    EXPECT_TRUE(f.d.modified());
    // Second variant: files in the working folder, base name + name + suffix.
    EXPECT_EQ(im.colourFile, f.d.workingFolder + "Dessin 1imag0cl.bmp");
    // Each of the three files is written at the bitmap's 15 x 10 size.
    for (const QString& path : {im.colourFile, im.svFile, im.atFile})
        EXPECT_EQ(Pictures::readBmp(path).size(), QSize(15, 10)) << path.toStdString();

    // First variant: the temporary folder itself; "ex" is opaque even red.
    const int second = ImageInsertion::add(f.d, newBitmap(50, 5, 255, 0, 0), {}, "ex",
                                           ImageInsertion::Variant::TemporaryFolder);
    ASSERT_EQ(second, 2);
    EXPECT_EQ(f.d.image(2).name, "imag1");
    // (40 - 50) / 2 = -5 exactly, so a wider image gets a negative offset.
    EXPECT_EQ(f.d.image(2).x, -5);
    EXPECT_EQ(f.d.image(2).opacity.at(2, 2), 100);
    EXPECT_EQ(f.d.image(2).colourFile, f.d.tempFolder + "Dessin 1imag1cl.bmp");
    // After "imag0" and "imag1" the counter reads 1. It keeps the last number used, and it
    // advances whichever folder variant is used.
    EXPECT_EQ(f.d.namingCounter(), 1);
}

// The counter at -1 would give "imag0" next. add skips the names already taken ("imag0", "imag1"),
// settles on "imag2" and leaves the counter at 2.
TEST(ImageInsertion, AutomaticNamesSkipTakenNames)
{
    Fixture f;
    edit(f.d).images.push_back(test::plainImage("imag0", 4, 4, Qt::white, 100));
    edit(f.d).images.push_back(test::plainImage("imag1", 4, 4, Qt::white, 100));
    edit(f.d).namingCounter = -1;
    ASSERT_EQ(
        ImageInsertion::add(f.d, newBitmap(4, 4), {}, "in", ImageInsertion::Variant::WorkingFolder),
        2);
    EXPECT_EQ(f.d.image(2).name, "imag2");
    EXPECT_EQ(f.d.namingCounter(), 2);
}

// In Shield mode the new bitmap replaces image 0 in place rather than being appended. The stack
// keeps two images, image 0 takes the given name and size, and the selection moves to 0.
TEST(ImageInsertion, ShieldModeReplacesImageZero)
{
    Fixture f;
    edit(f.d).images.push_back(test::plainImage("Armes", 40, 30, Qt::white, 0));
    edit(f.d).images.push_back(test::plainImage("lion", 4, 4, Qt::white, 100));
    edit(f.d).image(1).resetLinks(1);
    const int index =
        ImageInsertion::add(f.d, newBitmap(20, 20, 0, 0, 0), "ecu2", "in",
                            ImageInsertion::Variant::WorkingFolder, ImageInsertion::Mode::Shield);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(f.d.lastIndex(), 1);
    EXPECT_EQ(f.d.image(0).name, "ecu2");
    EXPECT_EQ(f.d.image(0).width(), 20);
    EXPECT_EQ(f.d.selected(), 0);
}

// A null image, or a name that could leave the folder or hide a file, gives -1 and adds nothing.
// "../x" must not create a folder named x beside the temporary folder.
TEST(ImageInsertion, RefusesNothingToAddAndUnsafeNames)
{
    Fixture f;
    EXPECT_EQ(ImageInsertion::add(f.d, QImage(), {}, "in", ImageInsertion::Variant::WorkingFolder),
              -1);
    for (const char* bad : {"../x", "a/b", "a\\b", ".cache", "tab\there"})
        EXPECT_EQ(ImageInsertion::add(f.d, newBitmap(2, 2), bad, "in",
                                      ImageInsertion::Variant::WorkingFolder),
                  -1)
            << bad;
    EXPECT_TRUE(f.d.images().empty());
    EXPECT_FALSE(QDir(f.dir.path()).exists("x"));
}

// The two checks are independent. "a/b" starts with a letter but is unsafe, while "2 lions" is
// safe but does not. "écu" fails startsWithLetter, so that check does not accept "é" as a letter.
TEST(ImageNames, FileSafety)
{
    const struct {
        const char* name;
        bool safe, letter;
    } cases[] = {
        {"lion", true, true},  {"Lion rampant", true, true}, {"2 lions", true, false},
        {"écu", true, false},  {"", false, false},           {".hidden", false, false},
        {"..", false, false},  {"a/b", false, true},         {"a\\b", false, true},
        {"a\nb", false, true}, {"a\x7f", false, true},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(ImageNames::isSafeForFiles(name), c.safe) << c.name;
        EXPECT_EQ(ImageNames::startsWithLetter(name), c.letter) << c.name;
    }
}

// The two drawings share a temporary folder and a base name, so only add can keep their files
// apart. Each drawing is registered with the global OpenDrawings list before its add.
TEST(ImageInsertion, TemporaryFolderFilesOfTwoDrawingsNeverCollide)
{
    Fixture f;
    Drawing other(40, 30, Drawing::Kind::Arms);
    other.tempFolder = f.d.tempFolder;
    other.filePath = "Dessin 1"; // same base name: same file stems
    other.updateWorkingFolder();
    OpenDrawings::global().add(&other);
    ASSERT_EQ(ImageInsertion::add(other, newBitmap(4, 4), "x", "ex",
                                  ImageInsertion::Variant::TemporaryFolder),
              0);
    OpenDrawings::global().add(&f.d);
    ASSERT_EQ(ImageInsertion::add(f.d, newBitmap(4, 4), "x", "ex",
                                  ImageInsertion::Variant::TemporaryFolder),
              0);
    EXPECT_NE(f.d.image(0).colourFile, other.image(0).colourFile);
    // The global list outlives the test and holds pointers to these stack objects, so both must be
    // removed before they go out of scope.
    OpenDrawings::global().remove(&other);
    OpenDrawings::global().remove(&f.d);
}

// defaultName takes the lowest number not used by a .ptg file in the folder, and it creates the
// folder when it is missing. With " 1" and " 3" present it gives 2, and "autre.ptg" is ignored.
// Once an open drawing holds " 2", numbers 1 to 3 are all taken, so it gives 4.
TEST(DrawingCreator, DefaultNameSkipsExistingDrawings)
{
    test::useBuiltLanguageTable();
    test::TempDir dir;
    const QString folder = dir.path() + "/imgptg";
    EXPECT_EQ(DrawingCreator::defaultName(folder), msg(142) + " 1"); // folder created
    ASSERT_TRUE(QDir(folder).exists());
    for (const QString& n : {msg(142) + " 1.ptg", msg(142) + " 3.ptg", QString("autre.ptg")})
        ASSERT_TRUE(test::writeAll(folder + "/" + n, "x"));
    EXPECT_EQ(DrawingCreator::defaultName(folder), msg(142) + " 2");

    // An open drawing holding that name is skipped too.
    Drawing open(10, 10, Drawing::Kind::Shield);
    open.filePath = msg(142) + " 2";
    OpenDrawings::global().add(&open);
    EXPECT_EQ(DrawingCreator::defaultName(folder), msg(142) + " 4");
    OpenDrawings::global().remove(&open);
}

// The filter fields depend on kind and switch. A Shield copies 12 and 3 from the options when the
// general filter is on and gets 0 and 0 when it is off. Arms gets -1 and -1 even with the filter
// on. Image 0 is a white "in" image, fully transparent, named msg(157) for a Shield and msg(152)
// for Arms.
TEST(DrawingCreator, NewShieldAndArms)
{
    test::useBuiltLanguageTable();
    test::TempDir dir;
    DisplayOptions options;
    const struct {
        Drawing::Kind kind;
        int w, h;
        int firstName;
        bool filterOn;
        int number, application;
    } cases[] = {
        {Drawing::Kind::Shield, 840, 1080, 157, false, 0, 0},
        {Drawing::Kind::Shield, 840, 1080, 157, true, 12, 3},
        {Drawing::Kind::Arms, 1600, 1200, 152, true, -1, -1},
    };
    for (const auto& c : cases) {
        // Only the on/off switch changes between cases, so any difference in the stored number and
        // application comes from it and the kind.
        options.generalFilterOn = c.filterOn;
        options.generalFilterNumber = 12;
        options.generalFilterApplication = 3;
        DocumentStatus status;
        auto d = DrawingCreator::create(c.kind, c.w, c.h, "Dessin 7", dir.path() + "/temp/",
                                        options, &status);
        ASSERT_TRUE(d) << status.text.toStdString();
        EXPECT_EQ(d->width(), c.w);
        EXPECT_EQ(d->height(), c.h);
        EXPECT_EQ(d->kind(), c.kind);
        ASSERT_EQ(d->lastIndex(), 0);
        const ImageLayer& im = d->image(0);
        EXPECT_EQ(im.name, msg(c.firstName));
        EXPECT_EQ(im.origin, "in");
        EXPECT_EQ(im.colour.size(), QSize(c.w, c.h));
        EXPECT_EQ(im.colour.pixel(c.w / 2, c.h / 2) & 0xFFFFFF, 0xFFFFFFu);
        // The opacity map is built with rows = height and columns = width, all 0.
        EXPECT_EQ(im.opacity, OpacityMap(c.h, c.w, 0));
        EXPECT_TRUE(im.selected && im.visible);
        EXPECT_TRUE(d->modified());
        EXPECT_EQ(d->workingFolder, dir.path() + "/temp/Dessin 7/");
        EXPECT_TRUE(QFile::exists(im.svFile));
        EXPECT_EQ(d->generalFilterNumber(), c.number);
        EXPECT_EQ(d->generalFilterApplication(), c.application);
        EXPECT_TRUE(d->noContour());
        EXPECT_TRUE(d->firstLightField());
    }
    // A zero width makes create return an empty result. The status argument is left out, since the
    // earlier calls show it is optional.
    EXPECT_FALSE(
        DrawingCreator::create(Drawing::Kind::Arms, 0, 10, "x", dir.path() + "/", options));
}

// remove deletes the drawing's own files, but a file it does not recognise keeps the folder and
// makes it return false. Once notes.txt is gone, a second call removes the folder and returns
// true.
TEST(WorkingFolder, RemovesTheDrawingsFilesOnly)
{
    Fixture f;
    ASSERT_EQ(ImageInsertion::add(f.d, newBitmap(4, 4), "x", "in",
                                  ImageInsertion::Variant::WorkingFolder),
              0);
    ASSERT_TRUE(QFile::exists(f.d.image(0).svFile));
    ASSERT_TRUE(test::writeAll(f.d.workingFolder + "notes.txt", "keep"));
    EXPECT_FALSE(WorkingFolder::remove(f.d)); // a file of another kind stays
    EXPECT_FALSE(QFile::exists(f.d.image(0).svFile));
    EXPECT_TRUE(QFile::exists(f.d.workingFolder + "notes.txt"));
    QFile::remove(f.d.workingFolder + "notes.txt");
    EXPECT_TRUE(WorkingFolder::remove(f.d));
    EXPECT_FALSE(QDir(f.d.workingFolder).exists());

    // Never outside the temporary folder.
    Drawing outside(4, 4, Drawing::Kind::Arms);
    outside.tempFolder = f.d.tempFolder;
    outside.workingFolder = f.dir.path() + "/";
    ASSERT_TRUE(test::writeAll(f.dir.path() + "/keep.bmp", "x"));
    EXPECT_FALSE(WorkingFolder::remove(outside));
    EXPECT_TRUE(QFile::exists(f.dir.path() + "/keep.bmp"));
}
