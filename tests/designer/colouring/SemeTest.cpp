/*
 * Tests the seme tools. MotifClass sorts motif pixels into colour classes. SemeCanvas tiles a
 * motif and recolours whole classes, SemeList stores personal semes and lays them out in tabs of
 * eight, and SemeMotifs lists motifs from archives and personal folders within fixed count and
 * size caps. The pixels helper builds small motifs from colour lists.
 */
#include "ColouringFixtures.h"
#include "HostileFiles.h"
#include "TestFiles.h"

#include "colouring/SemeCanvas.h"
#include "colouring/SemeList.h"
#include "colouring/SemeMotifs.h"
#include "colouring/TinctureTexture.h"
#include "shell/Paths.h"

#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

// Fills the bitmap row by row from the list; pixels past the end of the list keep newBitmap's
// default.
QImage pixels(int w, int h, std::initializer_list<Rgb> colours)
{
    QImage img = newBitmap(w, h);
    auto c = colours.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w && c != colours.end(); ++x, ++c)
            c->put(img.scanLine(y) + 3 * x);
    return img;
}

TEST(MotifClass, ClassOfAPixelAndMembership)
{
    struct Case {
        Rgb pixel;
        // Black has no class. White and grey fall under yellow without being members of it.
        const char* cls; // null: no class (black)
        bool member;     // the pixel belongs to its own class
    } cases[] = {
        {{255, 0, 0}, "red", true},         {{255, 255, 0}, "yellow", true},
        {{255, 0, 255}, "magenta", true},   {{0, 255, 0}, "green", true},
        {{0, 255, 255}, "cyan", true},      {{0, 0, 255}, "blue", true},
        {{200, 30, 30}, "yellow", false},   {{30, 200, 30}, "yellow", false},
        {{0, 180, 40}, "cyan", false},      {{0, 180, 0}, "green", true},
        {{99, 0, 0}, "red", false},         {{100, 0, 0}, "red", true},
        {{255, 255, 255}, "yellow", false}, {{128, 128, 128}, "yellow", false},
        {{0, 0, 0}, nullptr, false},
    };
    for (const Case& c : cases) {
        const auto cls = MotifClass::of(c.pixel);
        ASSERT_EQ(cls.has_value(), c.cls != nullptr) << int(c.pixel.r) << "," << int(c.pixel.g);
        if (!cls) continue;
        EXPECT_STREQ(cls->name(), c.cls)
            << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b);
        EXPECT_EQ(cls->contains(c.pixel), c.member) << int(c.pixel.r) << "," << int(c.pixel.g);
    }
    // A yellow pixel is no member of the red class: its green is 255.
    EXPECT_FALSE(MotifClass::of({255, 0, 0})->contains({255, 255, 0}));
}

TEST(SemeCanvas, SizesAreIntegersFromOneToTenThousand)
{
    struct Case {
        const char* w;
        const char* h;
        bool accepted;
    } cases[] = {{"1050", "1650", true},     {"1", "1", true},   {"10000", "2", true},
                 {"10001", "5", false},      {"0", "5", false},  {"", "5", false},
                 {"12.5", "5", false},       {"-3", "5", false}, {"3x", "5", false},
                 {"99999999999", "5", false}};
    for (const Case& c : cases) {
        SemeCanvas s;
        s.setSize(QSize(7, 9));
        // Each dimension must be a whole number from 1 to 10000. A refused pair leaves the size
        // set before, here 7 x 9.
        EXPECT_EQ(s.setSize(QString::fromLatin1(c.w), QString::fromLatin1(c.h)), c.accepted) << c.w;
        EXPECT_EQ(s.size(), c.accepted ? QSize(QString::fromLatin1(c.w).toInt(),
                                               QString::fromLatin1(c.h).toInt())
                                       : QSize(7, 9))
            << c.w;
    }
    // A new canvas is 1050 x 1650.
    EXPECT_EQ(SemeCanvas().size(), QSize(1050, 1650));
}

TEST(SemeCanvas, MotifIsTiledFromTheTopLeft)
{
    const QImage motif = pixels(
        3, 2, {{255, 0, 0}, {0, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}});
    struct Case {
        QSize size;
    } cases[] = {{{7, 5}}, {{3, 2}}, {{2, 1}}, {{1, 9}}};
    for (const Case& c : cases) {
        SemeCanvas s;
        ASSERT_TRUE(s.setSize(c.size));
        ASSERT_TRUE(s.loadMotif(motif));
        ASSERT_EQ(s.canvas().size(), c.size);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x)
                EXPECT_EQ(test::at(s.canvas(), x, y), test::at(motif, x % 3, y % 2))
                    << x << "," << y;
        // Loading a motif does not count as an unsaved change.
        EXPECT_FALSE(s.unsaved());
    }
    // The canvas keeps its content when the size changes.
    SemeCanvas s;
    s.setSize(QSize(4, 4));
    s.loadMotif(motif);
    // A new size takes effect only on the next blank, which makes a white canvas of that size.
    s.setSize(QSize(8, 8));
    EXPECT_EQ(s.canvas().size(), QSize(4, 4));
    s.blank();
    EXPECT_EQ(s.canvas().size(), QSize(8, 8));
    EXPECT_EQ(test::at(s.canvas(), 7, 7), markers::kWhite);
}

TEST(SemeCanvas, ColouringAClass)
{
    // Red zone, yellow zone, black outline, a white pixel, a shaded red and a
    // shaded green.
    const QImage motif = pixels(4, 2,
                                {{255, 0, 0},
                                 {255, 255, 0},
                                 {0, 0, 0},
                                 {255, 255, 255},
                                 {128, 0, 0},
                                 {0, 255, 0},
                                 {0, 102, 0},
                                 {255, 0, 0}});
    const Rgb azure{0, 0, 200};
    struct Case {
        QPoint click;
        qint64 coloured;
        const char* cls;
        std::vector<std::pair<QPoint, Rgb>> expected;
    } cases[] = {
        {{0, 0},
         3,
         "red",
         {{{0, 0}, azure}, {{3, 1}, azure}, {{0, 1}, {0, 0, 100}}, {{1, 0}, {255, 255, 0}}}},
        {{1, 0}, 1, "yellow", {{{1, 0}, azure}, {{0, 0}, {255, 0, 0}}}},
        {{2, 1}, 2, "green", {{{1, 1}, azure}, {{2, 1}, {0, 0, 80}}, {{0, 0}, {255, 0, 0}}}},
        {{2, 0}, 0, nullptr, {{{2, 0}, markers::kBlack}}},  // the outline
        {{3, 0}, 0, "yellow", {{{3, 0}, markers::kWhite}}}, // white: no class of its own
        {{9, 0}, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        SemeCanvas s;
        s.setSize(QSize(4, 2));
        ASSERT_TRUE(s.loadMotif(motif));
        std::optional<MotifClass> cls;
        EXPECT_EQ(s.colour(c.click, Material{nullptr, azure}, &cls), c.coloured) << c.click.x();
        EXPECT_EQ(cls.has_value(), c.cls != nullptr) << c.click.x();
        if (cls && c.cls) {
            EXPECT_STREQ(cls->name(), c.cls);
        }
        EXPECT_EQ(s.unsaved(), c.coloured > 0);
        for (const auto& [p, colour] : c.expected)
            EXPECT_EQ(test::at(s.canvas(), p.x(), p.y()), colour)
                << c.click.x() << " at " << p.x() << "," << p.y();
        // The untouched copy keeps the classes for the next click.
        EXPECT_EQ(test::at(s.untouched(), 0, 0), (Rgb{255, 0, 0}));
    }
}

TEST(SemeCanvas, ColouringWithATextureFollowsTheCanvas)
{
    const QImage motif = pixels(1, 1, {{255, 0, 0}});
    SemeCanvas s;
    s.setSize(QSize(4, 3));
    s.loadMotif(motif);
    const TinctureTexture stripes(pixels(2, 1, {{10, 20, 30}, {40, 50, 60}}), 0, 0);
    // The 1 x 1 red motif tiles all 12 pixels of the 4 x 3 canvas, and the texture is read at each
    // pixel's canvas position: even columns take its first pixel, odd ones its second.
    EXPECT_EQ(s.colour({1, 1}, Material{&stripes, {}}), 12);
    EXPECT_EQ(test::at(s.canvas(), 2, 2), (Rgb{10, 20, 30}));
    EXPECT_EQ(test::at(s.canvas(), 3, 0), (Rgb{40, 50, 60}));
    // toCanvas scales a point in an 8 x 6 display to the 4 x 3 canvas: 5 x 4 / 8 = 2.5 gives 2,
    // and 7 x 4 / 8 = 3.5 gives 3.
    EXPECT_EQ(s.toCanvas({5, 5}, QSize(8, 6)), QPoint(2, 2));
    EXPECT_EQ(s.toCanvas({7, 5}, QSize(8, 6)), QPoint(3, 2));
}

TEST(SemeList, TabsAndPositions)
{
    struct Case {
        int count, tabs;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {288, 36}, {289, 37}};
    for (const Case& c : cases)
        EXPECT_EQ(SemeList::tabCount(c.count), c.tabs) << c.count;
    struct Caption {
        int tab;
        const char* caption;
    } captions[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "0"}, {35, "9"}, {36, "37"}, {40, "41"}};
    for (const Caption& c : captions)
        EXPECT_EQ(SemeList::tabCaption(c.tab), QString::fromLatin1(c.caption)) << c.tab;
    struct Position {
        int n, tab, slot, top;
    } positions[] = {{0, 0, 0, 0}, {7, 0, 7, 854}, {8, 1, 0, 0}, {9, 1, 1, 122}, {290, 36, 2, 244}};
    for (const Position& p : positions) {
        EXPECT_EQ(SemeList::tabOf(p.n), p.tab) << p.n;
        EXPECT_EQ(SemeList::slotOf(p.n), p.slot) << p.n;
        EXPECT_EQ(SemeList::topOf(p.n), p.top) << p.n;
    }
}

TEST(SemeList, SaveReplaceRefuseAndDelete)
{
    test::TempDir dir;
    SemeList list(dir.file("semes_pers"));
    EXPECT_EQ(list.count(), 0);
    const QImage red = newBitmap(3, 2, 255, 0, 0);
    for (const char* name : {"Semé de lis", "azur", "Billettes", "b2", "c", "d", "e", "f", "g"})
        ASSERT_TRUE(list.save(red, QString::fromUtf8(name)));
    ASSERT_EQ(list.count(), 9);
    // Names are listed alphabetically regardless of case, so "b2" comes before "Billettes".
    EXPECT_EQ(list.nameOf(0), "azur"); // alphabetical, without regard to case
    EXPECT_EQ(list.nameOf(1), "b2");
    EXPECT_EQ(list.nameOf(2), "Billettes");
    EXPECT_EQ(SemeList::tabCount(list.count()), 2); // the ninth is the first slot of "B"

    // The same name again replaces the file: one entry still.
    ASSERT_TRUE(list.save(newBitmap(5, 5, 0, 0, 255), "azur"));
    EXPECT_EQ(list.count(), 9);
    EXPECT_EQ(Pictures::readBmp(list.files()[0]).size(), QSize(5, 5));

    // Empty or blank names, path separators of either kind, a leading dot and a tab are refused
    // with an error text, and no file is created outside the list's folder.
    for (const char* bad : {"", "  ", "../evil", "a/b", "a\\b", ".hidden", "tab\there"}) {
        QString error;
        EXPECT_FALSE(list.save(red, QString::fromLatin1(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    EXPECT_EQ(list.count(), 9);
    EXPECT_FALSE(QFile::exists(dir.file("evil.bmp")));

    EXPECT_TRUE(list.remove(list.indexOf("azur")));
    EXPECT_EQ(list.count(), 8);
    EXPECT_EQ(list.indexOf("azur"), -1);
    // After the removal indexes run 0 to 7, so 8 and -1 are refused.
    EXPECT_FALSE(list.remove(8));
    EXPECT_FALSE(list.remove(-1));
}

TEST(SemeMotifs, CategoriesLabelsAndArchives)
{
    const auto& categories = SemeMotifs::categories();
    ASSERT_EQ(categories.size(), 8u);
    EXPECT_STREQ(categories[0].archive, "yautr");
    EXPECT_STREQ(categories[6].archive, "ysmnz");
    // The eighth category has no archive; it lists the personal motifs folder.
    EXPECT_EQ(categories[7].archive, nullptr);
    EXPECT_EQ(SemeMotifs::labelOf("ysm01_Fleurs de lis.bmp"), "Fleurs de lis");
    // The label is the text between the first underscore and the extension; without an underscore
    // it is empty.
    EXPECT_EQ(SemeMotifs::labelOf("abc.bmp"), "");

    test::TempDir dir;
    const Paths paths(dir.path());
    QDir().mkpath(paths.motifs());
    QDir().mkpath(paths.personalMotifs());
    ZipArchive zip(paths.motifs() + "ysmac.zip");
    ASSERT_TRUE(
        zip.addData("ysm02_Besants.bmp", Pictures::encodeBmp(newBitmap(4, 4, 255, 255, 0))));
    ASSERT_TRUE(zip.addData("ysm01_Abeilles.bmp", Pictures::encodeBmp(newBitmap(2, 2, 255, 0, 0))));
    // A member that does not decode is skipped, so only two motifs are listed, ordered by member
    // name rather than the order they were added.
    ASSERT_TRUE(zip.addData("ysm03_Broken.bmp", QByteArray("not a picture")));
    const std::vector<Motif> motifs = SemeMotifs::list(paths, 1);
    ASSERT_EQ(motifs.size(), 2u);
    EXPECT_EQ(motifs[0].label, "Abeilles");
    // A listed motif's key joins the archive path and member name with QChar(0xA4), while load
    // below also accepts a colon between them.
    EXPECT_EQ(motifs[0].key, paths.motifs() + "ysmac.zip" + QChar(0xA4) + "ysm01_Abeilles.bmp");
    EXPECT_EQ(motifs[1].picture.size(), QSize(4, 4));
    // Category 0's archive does not exist in this folder, so its list is empty.
    EXPECT_TRUE(SemeMotifs::list(paths, 0).empty()); // no archive
    ASSERT_TRUE(Pictures::writeBmp(newBitmap(3, 3), paths.personalMotifs() + "perso_Maison.bmp"));
    const std::vector<Motif> own = SemeMotifs::list(paths, 7);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].label, "Maison");
    const Motif loaded = SemeMotifs::load(paths.motifs() + "ysmac.zip:ysm02_Besants.bmp");
    EXPECT_EQ(loaded.picture.size(), QSize(4, 4));
    // A member missing from the archive yields a motif with a null picture.
    EXPECT_TRUE(SemeMotifs::load(paths.motifs() + "ysmac.zip:nothing.bmp").picture.isNull());
}

// What writes motif archives refuses what the designer would not show whole:
// an archive at the motif cap shows every motif, one past it is refused.
TEST(SemeMotifs, ArchiveWritersKeepToWhatIsShown)
{
    const QByteArray tiny = Pictures::encodeBmp(newBitmap(2, 2, 255, 0, 0));
    // Exactly at the cap the archive is allowed and fully read. One past it, archiveRefusal
    // explains why, and fromArchive returns only kMaxMotifs motifs.
    for (const int count : {SemeMotifs::kMaxMotifs, SemeMotifs::kMaxMotifs + 1}) {
        SCOPED_TRACE(count);
        std::vector<test::RawMember> members;
        for (int i = 0; i < count; ++i)
            members.push_back(
                {QStringLiteral("ysm%1_M.bmp").arg(i, 5, 10, QLatin1Char('0')).toLatin1(), tiny,
                 false});
        test::TempDir dir;
        ASSERT_TRUE(test::writeAll(dir.file("m.zip"), test::rawZip(members)));
        const QString why = SemeMotifs::archiveRefusal(count, tiny.size());
        EXPECT_EQ(why.isEmpty(), count <= SemeMotifs::kMaxMotifs) << why.toStdString();
        EXPECT_EQ(int(SemeMotifs::fromArchive(dir.file("m.zip")).size()),
                  std::min(count, SemeMotifs::kMaxMotifs));
    }
    // The byte cap on a single motif works the same way: kMaxMotifBytes passes, and one byte more
    // is refused with a message naming the size.
    EXPECT_TRUE(SemeMotifs::archiveRefusal(1, SemeMotifs::kMaxMotifBytes).isEmpty());
    EXPECT_TRUE(
        SemeMotifs::archiveRefusal(1, SemeMotifs::kMaxMotifBytes + 1).contains("16777217 bytes"));
}

} // namespace
