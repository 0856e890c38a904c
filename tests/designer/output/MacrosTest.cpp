// The batch runs over drawing files: clean, extract, previews, shape and
// filters, and the runner that goes on past a damaged drawing.
#include "output/DrawingMacros.h"
#include "output/MacroRunner.h"

#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "Fields.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace qiro;
using qiro::test::edit;

namespace {

using Kind = MacroOutcome::Kind;

// Each test gets a fresh temporary directory. It holds a "dessins" folder of drawings, a "temp/"
// working folder passed to the creators and macros, and a "check/" folder used only for reading
// back.
class Macros : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language table is loaded so that status and error texts can be built. The drawings
        // folder is made before any write() puts files in it.
        test::useBuiltLanguageTable();
        QDir().mkpath(folder());
    }

    QString temp() const { return dir.path() + "/temp/"; }
    QString folder() const { return dir.path() + "/dessins"; }
    QString file(const QString& name) const { return folder() + "/" + name; }

    // A drawing of w x h: image 0, then images "a".."d" (plain colours),
    // those of `hidden` not visible; "b" and "d" grouped; a two-line blazon.
    QString write(const QString& name, int w, int h, const std::vector<int>& hidden = {},
                  int selected = 0)
    {
        // The drawing is created with its working folder under temp(), and the four inserted
        // images must take indexes 1 to 4. Image 2 is selected so that associate(4) groups it with
        // image 4. Only after that are the hidden images and the final selection set.
        const QString path = file(name);
        auto d = DrawingCreator::create(Drawing::Kind::Shield, w, h, path, temp(), {});
        EXPECT_TRUE(d);
        if (!d) return path;
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ImageInsertion::add(*d, newBitmap(4, 3, quint8(40 * i), 90, 10), names[i],
                                          "in", ImageInsertion::Variant::WorkingFolder),
                      i + 1);
        d->select(2);
        d->associate(4);
        for (int i : hidden)
            edit(*d).image(i).visible = false;
        d->select(selected);
        edit(*d).blazon = QStringLiteral("D'or au lion\nbordure d'azur");
        // Both paths point at the target file before writing. The working folder is then removed,
        // so a later read depends only on the archive.
        d->filePath = path;
        d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions{}, true).ok);
        QDir(d->workingFolder).removeRecursively();
        return path;
    }

    std::unique_ptr<Drawing> read(const QString& path)
    {
        // Reading into its own check/ folder keeps the unpacked members apart from temp(), which
        // the macros use. A failed read reports the reader's status text.
        PtgReader::Result r = PtgReader::read(path, dir.path() + "/check/");
        EXPECT_TRUE(r.drawing) << r.status.text.toStdString();
        return std::move(r.drawing);
    }

    test::TempDir dir;
};

TEST(MacroSizes, PreviewThumbnailNeverLosesASide)
{
    struct Case {
        QSize preview, thumb;
    };
    // The preview is fitted inside 140x180, keeping its ratio; each side is cut down and then
    // raised to at least 1. 600x1000 takes the smaller factor, 180/1000, for 108x180. 140x181
    // gives 140*180/181 = 139.2, so 139. 1x1000 gives 0.18, raised to 1, and 0x0 yields 1x1.
    const Case cases[] = {{{840, 1080}, {140, 180}}, {{1000, 1000}, {140, 140}},
                          {{600, 1000}, {108, 180}}, {{1, 1000}, {1, 180}},
                          {{10000, 1}, {140, 1}},    {{140, 181}, {139, 180}},
                          {{0, 0}, {1, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(DrawingMacros::thumbnailSize(c.preview.width(), c.preview.height()), c.thumb)
            << c.preview.width() << "x" << c.preview.height();
}

TEST(MacroSizes, CleanDescriptionRenumbersAndKeepsTheBlazon)
{
    // Images 0..4; 1 and 3 hidden; 2 and 4 grouped; 3 selected.
    auto block = [](const char* name, bool selected, bool visible, std::vector<int> links) {
        // Each block has seven lines: the name with "ine" added, four numbers, the selected flag,
        // then one line holding the visible flag and 30 group slots, with -1 in unused slots.
        QString last = visible ? "1" : "0";
        for (int s = 0; s < 30; ++s)
            last += "," + QString::number(s < int(links.size()) ? links[size_t(s)] : -1);
        return QStringList{QString(name) + "ine", "3", "4", "10", "10", selected ? "1" : "0", last};
    };
    // The header's first line, "4", is the last image index. Five blocks follow, then the blazon
    // lines, the last of which is empty.
    QStringList lines = {"4", "30", "40"};
    lines << block("z", false, true, {0}) << block("a", false, false, {1})
          << block("b", false, true, {2, 4}) << block("c", true, false, {3})
          << block("d", false, true, {4, 2}) << "D'or"
          << "au lion"
          << "";
    QString error;
    const auto c = DrawingMacros::cleanDescription(lines, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->droppedNames, QStringList({"a", "c"}));
    ASSERT_EQ(c->lines.size(), 3 + 7 * 3 + 3);
    EXPECT_EQ(c->lines[0], "2");
    EXPECT_EQ(c->lines[3], "zine");
    EXPECT_EQ(c->lines[8], "1"); // the dropped selection falls back on image 0
    EXPECT_EQ(c->lines[10], "bine");
    // Group slots are renumbered: "b" at old index 2 and "d" at old index 4 become 1 and 2. The
    // visible flag is then followed by 1,2 in "b" and by 2,1 in "d".
    EXPECT_TRUE(c->lines[16].startsWith("1,1,2,-1")) << c->lines[16].toStdString();
    EXPECT_EQ(c->lines[17], "dine");
    EXPECT_TRUE(c->lines[23].startsWith("1,2,1,-1")) << c->lines[23].toStdString();
    EXPECT_EQ(c->lines.mid(24), QStringList({"D'or", "au lion", ""}));
    QString again;
    // The cleaned lines must still parse as a description.
    EXPECT_TRUE(PtgFormat::parseDescription(c->lines, &again)) << again.toStdString();

    // Nothing hidden: the lines stay as they are.
    QStringList visible = lines;
    // Offsets 3 + 7 + 6 and 3 + 21 + 6 are the flag lines of blocks 1 and 3. Setting their first
    // character to 1 makes every image visible.
    visible[3 + 7 + 6].replace(0, 1, "1");
    visible[3 + 21 + 6].replace(0, 1, "1");
    const auto same = DrawingMacros::cleanDescription(visible, &error);
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->droppedNames.isEmpty());
    EXPECT_EQ(same->lines, visible);
    // A single line is not a description, so no result comes back.
    EXPECT_FALSE(DrawingMacros::cleanDescription({"x"}, &error));
}

TEST_F(Macros, CleanRemovesHiddenImagesInANewArchive)
{
    // Images "b" (2) and "c" (3) are hidden, and "c" is selected.
    const QString path = write("lion.ptg", 40, 30, {2, 3}, 3);
    const QStringList before = test::zipMemberNames(path);
    ASSERT_EQ(DrawingMacros::clean(path).kind, Kind::Processed);
    const QStringList after = test::zipMemberNames(path);
    QStringList gone;
    for (const QString& m : before)
        if (!after.contains(m)) gone << m;
    gone.sort();
    // Four members go with each dropped image, named by drawing, image letter and one of the
    // suffixes T, at, cl or sv. Every other member stays.
    EXPECT_EQ(gone, QStringList({"lionbT.bmp", "lionbat.bmp", "lionbcl.bmp", "lionbsv.bmp",
                                 "lioncT.bmp", "lioncat.bmp", "lionccl.bmp", "lioncsv.bmp"}));
    EXPECT_EQ(after.size(), before.size() - 8);
    auto d = read(path);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lastIndex(), 2);
    EXPECT_EQ(d->image(1).name, "a");
    EXPECT_EQ(d->image(2).name, "d");
    // "d" moves from 4 to 2 and keeps only its link to itself. The selection sat on a dropped
    // image, so it falls back to 0.
    EXPECT_EQ(test::linksOf(d->image(2)), std::vector<int>({2})); // its partner "b" went
    EXPECT_EQ(d->selected(), 0);
    EXPECT_EQ(d->blazon(), "D'or au lion\nbordure d'azur");
    // A second run finds nothing to drop and leaves the file alone.
    const QByteArray bytes = test::readAll(path);
    EXPECT_EQ(DrawingMacros::clean(path).kind, Kind::Processed);
    EXPECT_EQ(test::readAll(path), bytes);
}

TEST_F(Macros, CleanKeepsGroupsOfImagesThatMoveDown)
{
    // Only "a" (1) is hidden, with "b" (2) selected. After cleaning, "b" moves to 1 and "d" to 3,
    // the group links move with them, and the selection follows "b".
    const QString path = write("groupe.ptg", 40, 30, {1}, 2);
    ASSERT_EQ(DrawingMacros::clean(path).kind, Kind::Processed);
    auto d = read(path);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lastIndex(), 3);
    EXPECT_EQ(d->image(1).name, "b");
    EXPECT_EQ(test::linksOf(d->image(1)), std::vector<int>({1, 3}));
    EXPECT_EQ(test::linksOf(d->image(3)), std::vector<int>({3, 1}));
    EXPECT_EQ(d->selected(), 1);
}

TEST_F(Macros, PreviewRebuildsTheThumbnail)
{
    // The thumbnail member is removed first, so only the macro can bring it back. The 60x100
    // drawing is fitted to 108x180; the factor of 1.8 shows that thumbnails are enlarged as well
    // as reduced.
    const QString path = write("haut.ptg", 60, 100);
    ZipArchive zip(path);
    ASSERT_TRUE(zip.remove("hautap.jpg"));
    ASSERT_EQ(DrawingMacros::preview(path).kind, Kind::Processed);
    const auto jpeg = ZipArchive(path).read("hautap.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(Pictures::decodeJpeg(*jpeg).size(), QSize(108, 180));
    EXPECT_TRUE(read(path)); // the drawing still reads
}

TEST_F(Macros, ExtractWritesTheRememberedSizeAndFormat)
{
    // The drawing is 84x108, while the settings describe 840x1080 halved. The extracted size is
    // therefore the drawing's own, scaled by 420/840, giving 42x54.
    const QString path = write("lion.ptg", 84, 108);
    const QString dest = dir.path() + "/images";
    QDir().mkpath(dest);
    ExportSettings s;
    s.current = {840, 1080};
    s.output = {420, 540};
    s.percent = "50";
    s.format = ExportFormat::Jpeg;
    ASSERT_EQ(DrawingMacros::extract(path, dest, s).kind, Kind::Processed);
    EXPECT_EQ(Pictures::readJpeg(dest + "/lionap.jpg").size(), QSize(42, 54));
    // With output equal to current, the drawing's own 84x108 is written. The picture's name is the
    // drawing's base name plus "ap" and the format's extension.
    s.output = s.current;
    s.format = ExportFormat::Gif;
    ASSERT_EQ(DrawingMacros::extract(path, dest, s).kind, Kind::Processed);
    EXPECT_EQ(Pictures::readGif(dest + "/lionap.gif").size(), QSize(84, 108));
    // A destination folder that does not exist makes the extract fail with a non-empty error.
    const MacroOutcome missing = DrawingMacros::extract(path, dest + "/none", s);
    EXPECT_EQ(missing.kind, Kind::Failed);
    EXPECT_FALSE(missing.error.isEmpty());
}

// Each run works on a renamed drawing (its members keep the name it was
// saved under), and the drawing still reads afterwards.
TEST_F(Macros, RunsWorkOnRenamedDrawings)
{
    // One drawing is saved as "Dessin 1.ptg" with "c" hidden, then copied to a new name for each
    // case.
    const QString saved = write("Dessin 1.ptg", 840, 1080, {3});
    const QString sep(Fields::kSeparator);
    const QString dest = dir.path() + "/images";
    QDir().mkpath(dest);
    QImage shape = newBitmap(840, 1080, 0, 0, 0);
    const struct {
        const char* what;
        std::function<MacroOutcome(const QString&)> run;
        std::function<void(const QString&)> check;
    } cases[] = {
        {"clean", [](const QString& p) { return DrawingMacros::clean(p); },
         [&](const QString& p) {
             auto d = read(p);
             ASSERT_TRUE(d);
             EXPECT_EQ(d->lastIndex(), 3); // the hidden "c" is gone
         }},
        {"previews", [](const QString& p) { return DrawingMacros::preview(p); },
         [](const QString& p) {
             const QStringList names = test::zipMemberNames(p);
             // The rebuilt preview keeps the member name of the saved drawing, "Dessin 1ap.jpg",
             // rather than a name taken from the copy.
             EXPECT_EQ(names.filter("ap.jpg"), QStringList{"Dessin 1ap.jpg"});
         }},
        {"extract",
         [&](const QString& p) { return DrawingMacros::extract(p, dest, ExportSettings{}); },
         [&](const QString& p) {
             // The extracted picture is named from the copy's base name, and default settings give
             // a BMP.
             EXPECT_TRUE(QFile::exists(dest + "/" + QFileInfo(p).completeBaseName() + "ap.bmp"));
         }},
        {"shape",
         [&](const QString& p) {
             return DrawingMacros::shape(p, shape, "moderne", dir.path(), temp());
         },
         [&](const QString& p) {
             auto d = read(p);
             ASSERT_TRUE(d);
             EXPECT_EQ(d->image(0).name, "moderne");
         }},
        {"filters",
         [&](const QString& p) {
             return DrawingMacros::filters(p, {"FL3" + sep + "2"}, dir.path(), temp());
         },
         [&](const QString& p) {
             auto d = read(p);
             ASSERT_TRUE(d);
             EXPECT_EQ(d->filterSettings(), QStringList{"FL3" + sep + "2"});
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case works on its own copy, "Lion 1.ptg" onwards, so no run sees another's changes.
        // After its own check, each copy must still read.
        const QString path = file(QStringLiteral("Lion %1.ptg").arg(++n));
        ASSERT_TRUE(QFile::copy(saved, path)) << c.what;
        const MacroOutcome done = c.run(path);
        ASSERT_EQ(done.kind, Kind::Processed) << c.what << ": " << done.error.toStdString();
        c.check(path);
        EXPECT_TRUE(read(path)) << c.what;
    }
}

TEST_F(Macros, ShapeReplacesImageZeroAndKeepsEverythingElse)
{
    // "ecu" is 840x1080 with "c" hidden and "b" selected. "autre" is 840x1000, a height that
    // differs from the shape's.
    const QString path = write("ecu.ptg", 840, 1080, {3}, 2);
    const QString other = write("autre.ptg", 840, 1000);
    QImage shape = newBitmap(840, 1080, 0, 0, 0);
    // The first 100 rows of the shape are white and the rest black, so row 500 of the new image 0
    // must be black.
    for (int y = 0; y < 100; ++y)
        std::memset(shape.scanLine(y), 255, 3 * 840);
    const MacroOutcome done = DrawingMacros::shape(path, shape, "moderne", dir.path(), temp());
    ASSERT_EQ(done.kind, Kind::Processed) << done.error.toStdString();
    auto d = read(path);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lastIndex(), 4);
    EXPECT_EQ(d->image(0).name, "moderne");
    EXPECT_FALSE(d->image(3).visible);
    EXPECT_EQ(d->image(3).name, "c");
    EXPECT_EQ(d->selected(), 2);
    EXPECT_EQ(d->blazon(), "D'or au lion\nbordure d'azur");
    EXPECT_EQ(d->image(0).colour.constScanLine(500)[0], 0);

    // A drawing whose size differs from the shape's is skipped, and its size is reported. A null
    // shape fails outright.
    const MacroOutcome skipped = DrawingMacros::shape(other, shape, "moderne", dir.path(), temp());
    EXPECT_EQ(skipped.kind, Kind::Skipped);
    EXPECT_EQ(skipped.size, QSize(840, 1000));
    EXPECT_EQ(DrawingMacros::shape(path, QImage(), "x", dir.path(), temp()).kind, Kind::Failed);
}

TEST_F(Macros, FiltersGiveTheSettingsToEachDrawing)
{
    const QString path = write("ecu.ptg", 840, 1080);
    const QString sep(Fields::kSeparator);
    // There are two settings lines, each made of fields joined by Fields::kSeparator. The macro
    // must store them in order in the archive's "ecu.fil" member, and the drawing keeps all five
    // images.
    const QStringList settings = {"OM4" + sep + "10" + sep + "0" + sep + "4", "FL3" + sep + "2"};
    const MacroOutcome done = DrawingMacros::filters(path, settings, dir.path(), temp());
    ASSERT_EQ(done.kind, Kind::Processed) << done.error.toStdString();
    const auto fil = ZipArchive(path).read("ecu.fil");
    ASSERT_TRUE(fil);
    EXPECT_EQ(TextFile::decodeLines(*fil), settings);
    auto d = read(path);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lastIndex(), 4);
}

TEST_F(Macros, RunGoesOnPastADamagedDrawing)
{
    write("a.ptg", 30, 20, {1});
    // b.ptg starts with the zip signature but is not an archive, so reading it fails, while a.ptg
    // and c.ptg are proper drawings.
    test::writeAll(file("b.ptg"), "PK\x03\x04 not a zip at all");
    write("c.ptg", 30, 20);
    const QStringList files = DrawingMacros::drawingsIn(folder());
    ASSERT_EQ(files.size(), 3);
    QStringList lines;
    MacroRunner::Callbacks cb;
    // after is called for every file, failed ones included. Each report line reads "(index/count)
    // name: outcome".
    cb.after = [&](int i, int n, const QString& f, const MacroOutcome& o) {
        lines << MacroRunner::reportLine(i, n, f, o);
    };
    const MacroRunner::Setup setup;
    // Clean and previews both process the two proper drawings and fail on the damaged one without
    // stopping.
    for (MacroMode mode : {MacroMode::Clean, MacroMode::Previews}) {
        lines.clear();
        const MacroRunner::Totals t = MacroRunner::run(files, MacroRunner::jobFor(mode, setup), cb);
        EXPECT_EQ(t.processed, 2);
        EXPECT_EQ(t.failed, 1);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], "(1/3) a.ptg: processed");
        EXPECT_TRUE(lines[1].startsWith("(2/3) b.ptg: failed: ")) << lines[1].toStdString();
        EXPECT_EQ(lines[2], "(3/3) c.ptg: processed");
    }
    // The 840x1080 shape matches neither 30x20 drawing, so both are skipped. The report gives the
    // skipped size as 20 x 30.
    MacroRunner::Setup shape;
    shape.shape = newBitmap(840, 1080);
    shape.tempFolder = temp();
    lines.clear();
    const auto t = MacroRunner::run(files, MacroRunner::jobFor(MacroMode::Shape, shape), cb);
    EXPECT_EQ(t.skipped, 2);
    EXPECT_EQ(lines[0], "(1/3) a.ptg: skipped (20 x 30)");
}

TEST_F(Macros, StopAndPassOverFollowTheAnswers)
{
    for (const char* n : {"a.ptg", "b.ptg", "c.ptg", "d.ptg"})
        write(n, 20, 20);
    const QStringList files = DrawingMacros::drawingsIn(folder());
    QStringList handled;
    MacroRunner::Callbacks cb;
    // before receives a 1-based index. PassOver on 2 leaves "b" unprocessed with no after call,
    // and Stop on 4 ends the run before "d".
    cb.before = [](int i, int, const QString&) {
        return i == 2   ? MacroRunner::Decision::PassOver
               : i == 4 ? MacroRunner::Decision::Stop
                        : MacroRunner::Decision::Process;
    };
    cb.after = [&](int, int, const QString& f, const MacroOutcome&) {
        handled << QFileInfo(f).fileName();
    };
    const auto t = MacroRunner::run(files, MacroRunner::jobFor(MacroMode::Previews, {}), cb);
    // Only "a" and "c" reach after. The totals count one file passed over and mark the run as
    // stopped.
    EXPECT_EQ(handled, QStringList({"a.ptg", "c.ptg"}));
    EXPECT_EQ(t.passedOver, 1);
    EXPECT_TRUE(t.stopped);
}

} // namespace
