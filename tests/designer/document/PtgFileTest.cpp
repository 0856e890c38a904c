// Drawing files: writing, reading, the batch reader, refreshing the side
// members, copying, failures that keep the old file, and a corpus of damaged
// files that must each give a clean error.
#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "document/OpenDrawings.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgCopier.h"
#include "ptg/PtgFormat.h"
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
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>

using qiro::test::edit;

using namespace qiro;
using V = std::vector<int>;

namespace {

// useBuiltLanguageTable gives msg() a known text for each message. temp() and otherTemp() are
// separate roots, so a reader extracts into a folder other than the one the writer used. Drawing
// files live under imgptg.
class PtgFiles : public ::testing::Test {
protected:
    void SetUp() override { test::useBuiltLanguageTable(); }

    QString temp() const { return dir.path() + "/temp/"; }
    QString otherTemp() const { return dir.path() + "/temp2/"; }
    QString drawing(const QString& name) const { return dir.path() + "/imgptg/" + name; }

    // An écu of 40 x 30: image 0, a library image "lion" (red key, at -3, 17),
    // an imported "photo" with a partly opaque pixel grouped with "lion", a
    // hidden "cache"; a two-line blazon; a light field and a contour line.
    std::unique_ptr<Drawing> sample(const QString& path)
    {
        // The folder that will hold the .ptg file must exist before the writer runs.
        QDir().mkpath(dir.path() + "/imgptg");
        auto d = DrawingCreator::create(Drawing::Kind::Shield, 40, 30, "Dessin 1", temp(), {});
        EXPECT_TRUE(d);
        QImage lion = newBitmap(10, 8, 255, 0, 0);
        // Row 4, columns 2 to 7, are zeroed to black, which is not the red key. The rest of the
        // lion stays pure red and so becomes transparent as an "in" image.
        for (int x = 2; x < 8; ++x)
            std::memset(lion.scanLine(4) + 3 * x, 0, 3);
        EXPECT_EQ(
            ImageInsertion::add(*d, lion, "lion", "in", ImageInsertion::Variant::WorkingFolder), 1);
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(6, 6, 10, 20, 30), "photo", "ex",
                                      ImageInsertion::Variant::TemporaryFolder),
                  2);
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(4, 4, 0, 0, 0), "cache", "in",
                                      ImageInsertion::Variant::WorkingFolder),
                  3);
        edit(*d).image(1).x = -3;
        edit(*d).image(1).y = 17;
        // One partly opaque pixel (37) in the photo. MembersInOrder reads it back from the photo's
        // T.bmp member.
        edit(*d).image(2).opacity.at(1, 1) = 37;
        edit(*d).image(3).visible = false;
        // associate works on the selected image, so photo (2) is grouped with lion (1). Selecting
        // 2 afterwards leaves the photo selected in the saved drawing.
        d->select(1);
        d->associate(2);
        d->select(2);
        edit(*d).blazon = QStringLiteral("D'or au lion de gueules\nbordure d'azur");
        const QString sep(Fields::kSeparator);
        // Each settings line is a code, the separator and a path. The read-back test shows a "CH"
        // line clears firstLightField and an "FO" line clears noContour.
        edit(*d).filterSettings = {"CH5" + sep + "\\sources\\a.jpg",
                                   "FO3" + sep + "\\sources\\b.jpg"};
        d->filePath = path;
        d->documentFile = path;
        return d;
    }

    // Number 3 and application 5 end up in the .fge member as "3", separator, "5", which lets
    // tests tell them from the defaults.
    DisplayOptions filterOn() const
    {
        DisplayOptions o;
        o.generalFilterOn = true;
        o.generalFilterNumber = 3;
        o.generalFilterApplication = 5;
        return o;
    }

    test::TempDir dir;
};

// The map is keyed by member name and sorted, so comparing two maps ignores archive order. A
// member that cannot be read maps to empty bytes.
QMap<QString, QByteArray> members(const QString& archive)
{
    QMap<QString, QByteArray> all;
    ZipArchive zip(archive);
    for (const QString& name : test::zipMemberNames(archive))
        all[name] = zip.read(name).value_or(QByteArray());
    return all;
}

// lastIndex is asserted first because the loop indexes both drawings by a's count. File paths, the
// modified flag and the filter numbers are left out, since they change with where a drawing is
// read.
void expectSameDrawing(const Drawing& a, const Drawing& b)
{
    ASSERT_EQ(a.lastIndex(), b.lastIndex());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.kind(), b.kind());
    EXPECT_EQ(a.selected(), b.selected());
    EXPECT_EQ(a.blazon(), b.blazon());
    EXPECT_EQ(a.filterSettings(), b.filterSettings());
    for (int i = 0; i <= a.lastIndex(); ++i) {
        const ImageLayer &x = a.image(i), &y = b.image(i);
        EXPECT_EQ(x.name, y.name) << i;
        EXPECT_EQ(x.origin, y.origin) << i;
        EXPECT_EQ(x.x, y.x) << i;
        EXPECT_EQ(x.y, y.y) << i;
        EXPECT_EQ(x.visible, y.visible) << i;
        EXPECT_EQ(x.selected, y.selected) << i;
        EXPECT_EQ(x.links, y.links) << i;
        EXPECT_EQ(x.colour, y.colour) << i;
        EXPECT_EQ(x.opacity, y.opacity) << i;
    }
}

// Rewrites the description member of an archive through edit().
void editDescription(const QString& archive, const QString& base,
                     const std::function<void(QStringList&)>& edit)
{
    // Decodes the description member, lets the callback change its lines and writes them back with
    // CRLF after each line. Writing addData under an existing name is relied on to replace the
    // member.
    ZipArchive zip(archive);
    const auto bytes = zip.read(base + ".tmp");
    ASSERT_TRUE(bytes);
    QStringList lines = TextFile::splitLines(TextCodec::decode(*bytes));
    edit(lines);
    QByteArray out;
    for (const QString& l : lines)
        out += TextCodec::encode(l) + "\r\n";
    ASSERT_TRUE(zip.addData(base + ".tmp", out));
}

// Adds a member under a raw stored name (ZipArchive refuses names with "..").
void addRawMember(const QString& archive, const char* name)
{
    // Goes straight to libzip because ZipArchive refuses such names. The buffer is static and
    // freep is 0, so libzip never frees it. sizeof counts the trailing NUL, and zip_close is what
    // writes the change to disk.
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), 0, &err);
    ASSERT_TRUE(za);
    static const char data[] = "hostile";
    zip_source_t* src = zip_source_buffer(za, data, sizeof data, 0);
    ASSERT_GE(zip_file_add(za, name, src, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
}

// Makes the central directory claim a huge uncompressed size for a member.
void lieAboutSize(const QString& archive, const QByteArray& member)
{
    // Each central directory entry starts with PK\1\2. The name length sits at offset 28 (two
    // bytes, little-endian) and the name at offset 46. The four bytes at offset 24, the
    // uncompressed size, are overwritten with 0xF0 so the entry claims about 4 GB.
    QByteArray bytes = test::readAll(archive);
    const QByteArray signature("PK\x01\x02", 4);
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
        const int nameLength = uchar(bytes[at + 28]) | (uchar(bytes[at + 29]) << 8);
        if (bytes.mid(at + 46, nameLength) != member) continue;
        for (int i = 0; i < 4; ++i)
            bytes[at + 24 + i] = char(0xF0);
    }
    ASSERT_TRUE(test::writeAll(archive, bytes));
}

} // namespace

// Members are named after the .ptg file's base name ("Blason"), not the drawing's earlier "Dessin
// 1". The order is .fil, .fge and .tmp, then cl, sv, at and T for each image, then the two "ap"
// previews.
TEST_F(PtgFiles, MembersInOrder)
{
    auto d = sample(drawing("Blason.ptg"));
    const DocumentStatus s = PtgWriter::write(*d, filterOn(), true);
    ASSERT_TRUE(s) << s.text.toStdString() << " " << s.detail.toStdString();
    // msg(157) is image 0's name for a Shield, as NewShieldAndArms shows.
    const QString e = msg(157);
    const QStringList expected = {
        "Blason.fil",           "Blason.fge",        "Blason.tmp",        "Blason" + e + "cl.bmp",
        "Blason" + e + "T.bmp", // image 0: no sv, no at
        "Blasonlioncl.bmp",     "Blasonlionsv.bmp",  "Blasonlionat.bmp",  "BlasonlionT.bmp",
        "Blasonphotocl.bmp",    "Blasonphotosv.bmp", "Blasonphotoat.bmp", "BlasonphotoT.bmp",
        "Blasoncachecl.bmp",    "Blasoncachesv.bmp", "Blasoncacheat.bmp", "BlasoncacheT.bmp",
        "Blasonap.bmp",         "Blasonap.jpg"};
    EXPECT_EQ(test::zipMemberNames(drawing("Blason.ptg")), expected);

    // A successful write clears the modified flag. It also moves the working folder to one named
    // after the file, carrying every image's files into it.
    EXPECT_FALSE(d->modified());
    EXPECT_EQ(d->workingFolder, temp() + "Blason/");
    EXPECT_EQ(d->textFilePath, temp() + "Blason/Blason.tmp");
    // Relocated: the imported picture's files left the shared temporary folder.
    EXPECT_EQ(d->image(2).colourFile, temp() + "Blason/Blasonphotocl.bmp");
    EXPECT_EQ(d->image(2).svFile, temp() + "Blason/Blasonphotosv.bmp");
    EXPECT_EQ(d->image(1).atFile, temp() + "Blason/Blasonlionat.bmp");

    const auto all = members(drawing("Blason.ptg"));
    // The .fge member is the filter number, the separator as byte 0xA4 and the application, ended
    // by CRLF.
    EXPECT_EQ(all["Blason.fge"], "3\xA4"
                                 "5\r\n");
    EXPECT_EQ(Pictures::decodeBmp(all["Blasonap.bmp"]), d->fullPreview);
    // The 140 x 105 JPEG keeps the drawing's 40 x 30 (4:3) proportion.
    EXPECT_EQ(Pictures::decodeJpeg(all["Blasonap.jpg"]).size(), QSize(140, 105));
    // T.bmp keeps opacity in the red channel: 37 at the changed pixel and 100 elsewhere in the
    // photo.
    const QImage t = Pictures::decodeBmp(all["BlasonphotoT.bmp"]);
    EXPECT_EQ(qRed(t.pixel(1, 1)), 37);
    EXPECT_EQ(qRed(t.pixel(0, 0)), 100);
}

// The expected description reads: last index 2, canvas height 30 and width 40, then seven lines
// for each image. Those are name and origin run together, height, width, y, x, the selected flag,
// and a row holding visibility followed by the links. Each coordinate is written as a sign digit
// (1 for non-negative, 0 for negative) and its absolute value, so y 17 gives "117" and x -3 gives
// "03". The blazon is last, in single-byte encoding (É is 0xC9).
TEST_F(PtgFiles, DescriptionByteForByte)
{
    Drawing d(40, 30, Drawing::Kind::Shield);
    d.tempFolder = temp();
    edit(d).images.push_back(test::plainImage("e", 40, 30, Qt::white, 0));
    edit(d).images.push_back(test::plainImage("a", 4, 3, Qt::red, 100, -3, 17));
    edit(d).images.push_back(test::plainImage("ab", 2, 2, Qt::blue, 100, 0, -7));
    edit(d).image(1).resetLinks(1);
    edit(d).image(2).resetLinks(2);
    edit(d).image(2).origin = "ex";
    edit(d).image(2).visible = false;
    d.select(1);
    d.associate(2);
    edit(d).blazon = QString::fromUtf8("Écartelé");
    d.filePath = d.documentFile = drawing("Petit.ptg");
    QDir().mkpath(dir.path() + "/imgptg");
    ASSERT_TRUE(PtgWriter::write(d, DisplayOptions(), true));

    // Link rows always hold 30 entries. The unused ones are -1, so one link needs 29 fillers and
    // two need 28.
    auto free = [](int n) {
        QByteArray s;
        for (int i = 0; i < n; ++i)
            s += ",-1";
        return s;
    };
    const QByteArray expected = "2\r\n30\r\n40\r\n"
                                "eine\r\n30\r\n40\r\n10\r\n10\r\n0\r\n1,0" +
                                free(29) +
                                "\r\n"
                                "aine\r\n3\r\n4\r\n117\r\n03\r\n1\r\n1,1,2" +
                                free(28) +
                                "\r\n"
                                "abexe\r\n2\r\n2\r\n07\r\n10\r\n0\r\n0,2,1" +
                                free(28) +
                                "\r\n"
                                "\xC9"
                                "cartel\xE9\r\n";
    ZipArchive zip(drawing("Petit.ptg"));
    EXPECT_EQ(zip.read("Petit.tmp").value_or(""), expected);
    // With default options the .fge member is a space, the separator and a space. Without settings
    // the .fil member exists but is empty.
    EXPECT_EQ(zip.read("Petit.fge").value_or(""), " \xA4 \r\n");
    EXPECT_EQ(zip.read("Petit.fil").value_or("x"), "");
}

TEST_F(PtgFiles, WriteReadWriteGivesTheSameMembers)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const auto first = members(path);

    // Progress callbacks must run on the calling thread, and the bytes they report must add up to
    // the announced total.
    qint64 total = -1, done = 0;
    bool ended = false, sameThread = true;
    const auto* thread = QThread::currentThread();
    ZipProgress progress;
    progress.onTotal = [&](qint64 t) { total = t; };
    progress.onBytes = [&](qint64 n) {
        done += n;
        sameThread = sameThread && QThread::currentThread() == thread;
    };
    progress.onEnd = [&] { ended = true; };
    // Reading into otherTemp gives the drawing read back a working folder apart from
    // temp()/Blason/, where the writer moved d.
    auto r = PtgReader::read(path, otherTemp(), {}, progress);
    ASSERT_TRUE(r.drawing) << r.status.detail.toStdString();
    EXPECT_GT(total, 0);
    EXPECT_EQ(done, total);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(sameThread);
    const Drawing& back = *r.drawing;
    expectSameDrawing(*d, back);
    EXPECT_FALSE(back.modified());
    EXPECT_EQ(back.documentFile, path);
    EXPECT_EQ(back.workingFolder, otherTemp() + "Blason/");
    EXPECT_EQ(back.namingCounter(), 3);
    EXPECT_EQ(back.generalFilterNumber(), 3);
    EXPECT_EQ(back.generalFilterApplication(), 5);
    EXPECT_FALSE(back.firstLightField()); // a "CH" line
    EXPECT_FALSE(back.noContour());       // an "FO" line
    EXPECT_EQ(back.image(1).svFile, otherTemp() + "Blason/Blasonlionsv.bmp");
    // The sv file is extracted to disk but not loaded into the drawing.
    EXPECT_TRUE(QFile::exists(back.image(1).svFile)); // extracted, not loaded

    // Saving the drawing read back must reproduce every member byte for byte, so reading loses
    // nothing that the writer stores.
    ASSERT_TRUE(PtgWriter::write(*r.drawing, filterOn(), true));
    const auto second = members(path);
    EXPECT_EQ(first.keys(), second.keys());
    for (const QString& name : first.keys())
        EXPECT_EQ(first[name], second[name]) << name.toStdString();
}

// Without .fil and .fge the reader uses defaults: no settings, a general filter of " ¤ ", numbers
// -1, and firstLightField and noContour set. It also recreates both files in the working folder.
// The batch reader's default filter is "0¤0" instead.
TEST_F(PtgFiles, ReaderDefaultsForMissingSideMembers)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    ZipArchive zip(path);
    ASSERT_TRUE(zip.remove("Blason.fil"));
    ASSERT_TRUE(zip.remove("Blason.fge"));
    const QString sep(Fields::kSeparator);

    auto r = PtgReader::read(path, otherTemp());
    ASSERT_TRUE(r.drawing);
    EXPECT_TRUE(r.drawing->filterSettings().isEmpty());
    EXPECT_EQ(r.drawing->generalFilter(), QStringList{" " + sep + " "});
    EXPECT_EQ(r.drawing->generalFilterNumber(), -1);
    EXPECT_EQ(r.drawing->generalFilterApplication(), -1);
    EXPECT_TRUE(r.drawing->firstLightField());
    EXPECT_TRUE(r.drawing->noContour());
    EXPECT_EQ(test::readAll(otherTemp() + "Blason/Blason.fge"), " \xA4 \r\n");
    EXPECT_TRUE(QFile::exists(otherTemp() + "Blason/Blason.fil"));
    r.drawing.reset();

    auto b = PtgReader::readVisible(path, dir.path() + "/temp3/");
    ASSERT_TRUE(b.drawing);
    EXPECT_EQ(b.drawing->generalFilter(), QStringList{"0" + sep + "0"});
}

// readVisible drops hidden images and renumbers the rest: photo 2 becomes 1 and cache 3 becomes 2,
// and their links are rewritten to match. The selection goes back to image 0, and the blazon and
// settings are not read.
TEST_F(PtgFiles, BatchReaderSkipsHiddenImages)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    // lion (1) hidden; photo (2) grouped with cache (3), both visible.
    edit(*d).image(1).visible = false;
    edit(*d).image(3).visible = true;
    d->select(2);
    d->associate(3);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));

    auto r = PtgReader::readVisible(path, otherTemp());
    ASSERT_TRUE(r.drawing) << r.status.detail.toStdString();
    const Drawing& b = *r.drawing;
    ASSERT_EQ(b.lastIndex(), 2);
    EXPECT_EQ(b.image(1).name, "photo");
    EXPECT_EQ(b.image(2).name, "cache");
    EXPECT_EQ(test::linksOf(b.image(1)), (V{1, 2}));
    EXPECT_EQ(test::linksOf(b.image(2)), (V{2, 1}));
    EXPECT_EQ(b.selected(), 0);
    EXPECT_TRUE(b.image(0).selected);
    EXPECT_FALSE(b.image(1).selected);
    EXPECT_TRUE(b.blazon().isEmpty());
    EXPECT_TRUE(b.firstLightField()); // settings not examined
    EXPECT_EQ(b.generalFilterNumber(), -1);
}

// refreshSideMembers rewrites only the .fil, .fge and "ap" preview members and keeps every other
// member as it was. The previews come from d->display, here filled blue, and the options with the
// filter off give " ¤ ".
TEST_F(PtgFiles, RefreshSideMembers)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const auto before = members(path);
    edit(*d).filterSettings = {"TE9" + QString(Fields::kSeparator) + "\\t.jpg"};
    d->display.fill(QColor(0, 0, 255));
    DisplayOptions off;
    ASSERT_TRUE(PtgWriter::refreshSideMembers(*d, off));
    const auto after = members(path);
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_EQ(after["Blason.fil"], "TE9\xA4\\t.jpg\r\n");
    EXPECT_EQ(after["Blason.fge"], " \xA4 \r\n");
    EXPECT_EQ(Pictures::decodeBmp(after["Blasonap.bmp"]), d->display);
    EXPECT_EQ(Pictures::decodeJpeg(after["Blasonap.jpg"]).size(), QSize(140, 105));
    for (const QString& name : before.keys())
        if (!name.endsWith(".fil") && !name.endsWith(".fge") && !name.contains("ap.")) {
            EXPECT_EQ(after[name], before[name]) << name.toStdString();
        }
}

// The destination's extension is forced to .ptg. Each member keeps its place and bytes, and the 6
// characters of "Blason" are replaced by "Autre nom".
TEST_F(PtgFiles, CopyRenamesEveryMember)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const auto original = members(path);

    ASSERT_TRUE(PtgCopier::copy(path, drawing("Autre nom.png"))); // extension forced
    const QStringList names = test::zipMemberNames(drawing("Autre nom.ptg"));
    ASSERT_EQ(names.size(), original.size());
    const QStringList oldNames = test::zipMemberNames(path);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], "Autre nom" + oldNames[i].mid(6));
        EXPECT_EQ(ZipArchive(drawing("Autre nom.ptg")).read(names[i]), original[oldNames[i]]);
    }
    auto r = PtgReader::read(drawing("Autre nom.ptg"), otherTemp());
    ASSERT_TRUE(r.drawing) << r.status.detail.toStdString();
    EXPECT_EQ(r.drawing->lastIndex(), 3);

    // Onto its own source: refused, the file untouched.
    const QByteArray bytes = test::readAll(path);
    // Copying a file onto itself is refused with message 2052, and its bytes stay as they were.
    const DocumentStatus self = PtgCopier::copy(path, path);
    EXPECT_FALSE(self);
    EXPECT_EQ(self.message, 2052);
    EXPECT_EQ(test::readAll(path), bytes);
}

// A file renamed, downloaded twice or copied keeps the member names it was
// saved with: every reader finds them through its one description, the
// working files take the file's current name, and the next save writes the
// members under it.
TEST_F(PtgFiles, RenamedFilesOpen)
{
    // Every saved member name starts with the 8 characters of "Dessin 1", so mid(8) gives its
    // suffix.
    const QString saved = drawing("Dessin 1.ptg");
    auto d = sample(saved);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const QStringList savedNames = test::zipMemberNames(saved);
    const struct {
        const char* file;
        const char* base;
    } cases[] = {
        {"Lion.ptg", "Lion"},
        {"Dessin 1 (1).ptg", "Dessin 1 (1)"},
        {"Écu de Ørsted à l'épée.PTG", "Écu de Ørsted à l'épée"},
        {"dessin 1.ptg", "dessin 1"}, // only the case differs
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = drawing(QString::fromUtf8(c.file));
        const QString base = QString::fromUtf8(c.base);
        ASSERT_TRUE(QFile::copy(saved, path)) << c.file;
        const QString temp = dir.path() + QStringLiteral("/renamed%1/").arg(++n);

        // describe reads only the description, which lists all four images.
        const auto summary = PtgReader::describe(path);
        ASSERT_TRUE(summary.description) << c.file << ": " << summary.status.detail.toStdString();
        EXPECT_EQ(summary.description->images.size(), 4u) << c.file;

        auto r = PtgReader::read(path, temp);
        ASSERT_TRUE(r.drawing) << c.file << ": " << r.status.detail.toStdString();
        expectSameDrawing(*r.drawing, *d);
        EXPECT_EQ(r.drawing->generalFilterNumber(), 3) << c.file;
        // The working folder and the extracted files take the file's current base name, and
        // nothing is left under the stored "Dessin 1" name.
        EXPECT_EQ(r.drawing->workingFolder, temp + base + "/") << c.file;
        EXPECT_EQ(r.drawing->textFilePath, temp + base + "/" + base + ".tmp") << c.file;
        for (const char* member : {".tmp", ".fil", ".fge", "lioncl.bmp", "photoT.bmp"})
            EXPECT_TRUE(QFile::exists(temp + base + "/" + base + member)) << c.file << member;
        EXPECT_FALSE(QFile::exists(temp + base + "/Dessin 1.tmp")) << c.file;

        const auto visible = PtgReader::readVisible(path, temp + "batch/");
        ASSERT_TRUE(visible.drawing) << c.file;
        EXPECT_EQ(visible.drawing->lastIndex(), 2) << c.file; // "cache" is hidden
        // readForRendering must also find the settings through the stored name.
        const auto render = PtgReader::readForRendering(path);
        ASSERT_TRUE(render.drawing) << c.file;
        EXPECT_EQ(render.drawing->filterSettings(), d->filterSettings()) << c.file;

        // The next save names the members after the file.
        r.drawing->markUnsaved();
        ASSERT_TRUE(PtgWriter::write(*r.drawing, filterOn(), true)) << c.file;
        const QStringList names = test::zipMemberNames(path);
        ASSERT_EQ(names.size(), savedNames.size()) << c.file;
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], base + savedNames[i].mid(8)) << c.file;
        r.drawing.reset();
        const auto again = PtgReader::read(path, temp + "again/");
        ASSERT_TRUE(again.drawing) << c.file;
        expectSameDrawing(*again.drawing, *d);
    }
}

// Renamed files through the writers that keep the other members: the
// refreshed side members keep the stored name, a copy renames from it.
TEST_F(PtgFiles, RenamedFilesRefreshedAndCopied)
{
    // refreshSideMembers writes under the stored member name ("Dessin 1.fil") even though the file
    // is Lion.ptg. A copy renames every member from that stored name ("Copie" + suffix).
    const QString saved = drawing("Dessin 1.ptg");
    auto d = sample(saved);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const QString path = drawing("Lion.ptg");
    ASSERT_TRUE(QFile::copy(saved, path));
    const QStringList before = test::zipMemberNames(path);

    auto r = PtgReader::read(path, temp());
    ASSERT_TRUE(r.drawing) << r.status.detail.toStdString();
    edit(*r.drawing).filterSettings = {"TE9" + QString(Fields::kSeparator) + "\\t.jpg"};
    ASSERT_TRUE(PtgWriter::refreshSideMembers(*r.drawing, DisplayOptions()));
    EXPECT_EQ(test::zipMemberNames(path), before);
    EXPECT_EQ(ZipArchive(path).read("Dessin 1.fil"), "TE9\xA4\\t.jpg\r\n");
    r.drawing.reset();
    auto refreshed = PtgReader::read(path, otherTemp());
    ASSERT_TRUE(refreshed.drawing);
    EXPECT_EQ(refreshed.drawing->filterSettings(), QStringList{"TE9\u00A4\\t.jpg"});
    refreshed.drawing.reset();

    ASSERT_TRUE(PtgCopier::copy(path, drawing("Copie.ptg")));
    const QStringList copied = test::zipMemberNames(drawing("Copie.ptg"));
    ASSERT_EQ(copied.size(), before.size());
    for (int i = 0; i < copied.size(); ++i)
        EXPECT_EQ(copied[i], "Copie" + before[i].mid(8));
    auto copy = PtgReader::read(drawing("Copie.ptg"), dir.path() + "/copy/");
    ASSERT_TRUE(copy.drawing) << copy.status.detail.toStdString();
    EXPECT_EQ(copy.drawing->lastIndex(), 3);
}

// Without the file's own description, the one description decides; none or
// several cannot tell which members are the drawing's.
TEST_F(PtgFiles, RenamedFileWithoutOneDescriptionIsRefused)
{
    // Lion.ptg has no Lion.tmp, so the reader looks for exactly one other description. Zero or two
    // give message 143 with a detail saying which, extract nothing, and describe fails too.
    const QString saved = drawing("Dessin 1.ptg");
    auto d = sample(saved);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const QByteArray description = ZipArchive(saved).read("Dessin 1.tmp").value();
    const struct {
        const char* what;
        std::function<void(const QString&)> damage;
        const char* detail;
    } cases[] = {
        {"two descriptions",
         [&](const QString& p) { ZipArchive(p).addData("Autre.tmp", description); },
         "2 descriptions"},
        {"no description", [](const QString& p) { ZipArchive(p).remove("Dessin 1.tmp"); },
         "no member Lion.tmp"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = drawing("Lion.ptg");
        // QFile::copy does not overwrite an existing file, so the copy from the last case is
        // removed first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(saved, path));
        c.damage(path);
        const QString temp = dir.path() + QStringLiteral("/refused%1/").arg(++n);
        const auto r = PtgReader::read(path, temp);
        EXPECT_FALSE(r.drawing) << c.what;
        EXPECT_EQ(r.status.message, 143) << c.what;
        EXPECT_TRUE(r.status.detail.contains(QLatin1String(c.detail)))
            << c.what << ": " << r.status.detail.toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp + "Lion")) << c.what;
        EXPECT_FALSE(PtgReader::describe(path).description) << c.what;
    }
    // The file's own description wins over any other.
    ZipArchive(saved).addData("Autre.tmp", description);
    EXPECT_TRUE(PtgReader::read(saved, dir.path() + "/own/").drawing);
}

// Four saves fail in turn: a duplicate name (196), a name with a slash (2050), a working folder
// that cannot be created (237), and a folder already used by another open drawing (605). After all
// of them the drawing is still modified, the old file's bytes are unchanged and no stray file is
// left.
TEST_F(PtgFiles, FailedSavesKeepTheOldFile)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    const QByteArray bytes = test::readAll(path);
    const QStringList before = QDir(dir.path() + "/imgptg").entryList(QDir::Files);

    d->markUnsaved();
    edit(*d).image(3).name = "photo"; // duplicate
    DocumentStatus s = PtgWriter::write(*d, filterOn(), true);
    EXPECT_EQ(s.message, 196);
    EXPECT_EQ(s.text, msg(196));

    edit(*d).image(3).name = "a/b"; // would leave the folder
    s = PtgWriter::write(*d, filterOn(), true);
    EXPECT_EQ(s.message, 2050);

    edit(*d).image(3).name = "cache";
    // A plain file named "plain" is in the way, so no folder can be made beneath it.
    ASSERT_TRUE(test::writeAll(dir.path() + "/plain", "x"));
    d->tempFolder = dir.path() + "/plain/"; // a working folder that cannot be made
    s = PtgWriter::write(*d, filterOn(), true);
    EXPECT_EQ(s.message, 237);
    EXPECT_EQ(s.text, msg(237) + path);

    // tempFolder is put back, so only the other drawing's folder causes the next failure.
    d->tempFolder = temp();
    Drawing other(10, 10, Drawing::Kind::Arms);
    // The other drawing claims temp()/Blason/, the folder this save would use for its working
    // files.
    other.workingFolder = temp() + "Blason/";
    OpenDrawings::global().add(&other);
    s = PtgWriter::write(*d, filterOn(), true);
    OpenDrawings::global().remove(&other);
    EXPECT_EQ(s.message, 605);

    EXPECT_TRUE(d->modified());
    EXPECT_EQ(test::readAll(path), bytes);
    EXPECT_EQ(QDir(dir.path() + "/imgptg").entryList(QDir::Files), before); // no stray file
}

// The writer refuses, before writing anything, a drawing whose text
// members the reader would refuse; at each member's limit the drawing is
// written and read back whole, one step past it the old file stays.
TEST_F(PtgFiles, WriterKeepsToTheReadersLimits)
{
    const QString path = drawing("Blason.ptg");
    // The description's bytes for a one-line blazon of n characters.
    const auto descriptionSize = [](Drawing& d, int n) {
        edit(d).blazon = QString(n, QLatin1Char('b'));
        return TextCodec::encode(TextFile::joinLines(PtgFormat::describe(d))).size();
    };
    const struct {
        const char* what;
        std::function<void(Drawing&, int past)> set; // at the limit, or one step past
        const char* member;
    } cases[] = {
        {"settings",
         [](Drawing& d, int past) {
             // 1024 lines of 62 characters and their line ends.
             QStringList lines(1024, "CH5" + QString(Fields::kSeparator) + QString(58, 'x'));
             lines.last() += QString(past, 'x');
             edit(d).filterSettings = lines;
         },
         "Blason.fil"},
        {"blazon lines",
         [](Drawing& d, int past) {
             edit(d).blazon = QStringList(PtgFormat::kMaxBlazonLines + past, "l").join('\n');
         },
         "Blason.tmp"},
        {"description bytes",
         [&](Drawing& d, int past) {
             // If a one-character blazon gives size one, an n-character blazon gives one + n - 1.
             // So n = max - one + 1 makes the description exactly kMaxDescriptionSize bytes, and
             // past adds one more.
             const qsizetype one = descriptionSize(d, 1);
             edit(d).blazon =
                 QString(int(PtgFormat::kMaxDescriptionSize - one + 1 + past), QLatin1Char('b'));
         },
         "Blason.tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = sample(path);
        ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
        const QByteArray old = test::readAll(path);

        // One step past the limit, both the full write and refreshSideMembers must refuse with
        // 3320 before touching the file. The detail starts with the member at fault, and the
        // drawing stays modified.
        c.set(*d, 1);
        d->markUnsaved();
        for (const bool refresh : {false, true}) {
            const DocumentStatus s = refresh ? PtgWriter::refreshSideMembers(*d, filterOn())
                                             : PtgWriter::write(*d, filterOn(), true);
            EXPECT_FALSE(s) << refresh;
            EXPECT_EQ(s.message, 3320);
            EXPECT_EQ(s.text, msg(3320).arg(path));
            EXPECT_TRUE(s.detail.startsWith(c.member)) << s.detail.toStdString();
            EXPECT_EQ(test::readAll(path), old);
        }
        EXPECT_TRUE(d->modified());

        // At the limit itself the write succeeds, and the file reads back as the same drawing.
        c.set(*d, 0);
        const DocumentStatus s = PtgWriter::write(*d, filterOn(), true);
        ASSERT_TRUE(s) << s.detail.toStdString();
        auto r = PtgReader::read(path, otherTemp());
        ASSERT_TRUE(r.drawing) << r.status.detail.toStdString();
        expectSameDrawing(*d, *r.drawing);
    }
}

TEST_F(PtgFiles, OpeningRefusals)
{
    const QString path = drawing("Blason.ptg");
    auto d = sample(path);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));

    auto missing = PtgReader::read(drawing("Absent.ptg"), otherTemp());
    EXPECT_FALSE(missing.drawing);
    EXPECT_EQ(missing.status.text, msg(148) + drawing("Absent.ptg"));

    // Another open drawing works in the same folder.
    Drawing open(10, 10, Drawing::Kind::Arms);
    // This is the working folder the read would create for Blason.ptg under otherTemp(), so the
    // read refuses with 606.
    open.workingFolder = otherTemp() + "Blason/";
    OpenDrawings::global().add(&open);
    auto clash = PtgReader::read(path, otherTemp());
    OpenDrawings::global().remove(&open);
    EXPECT_FALSE(clash.drawing);
    EXPECT_EQ(clash.status.message, 606);
    EXPECT_EQ(clash.status.text, msg(606) + " : \r\n" + path);
}

// Each case starts from a fresh copy of the good bytes. Every kind of damage must leave no
// drawing, give message 143 or 150 and leave nothing extracted under its temporary root or at the
// paths that hostile member names point to. The batch reader must fail the same way.
TEST_F(PtgFiles, DamagedFilesGiveCleanErrors)
{
    const QString good = drawing("Blason.ptg");
    auto d = sample(good);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    d.reset();
    const QByteArray goodBytes = test::readAll(good);

    const struct {
        const char* what;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"truncated archive",
         [&](const QString& p) { test::writeAll(p, goodBytes.left(goodBytes.size() * 6 / 10)); }},
        {"not an archive", [](const QString& p) { test::writeAll(p, "PK\x03\x04 not really"); }},
        {"empty file", [](const QString& p) { test::writeAll(p, ""); }},
        {"missing description", [](const QString& p) { ZipArchive(p).remove("Blason.tmp"); }},
        {"missing colour member",
         [](const QString& p) { ZipArchive(p).remove("Blasonlioncl.bmp"); }},
        {"missing opacity member",
         [](const QString& p) { ZipArchive(p).remove("BlasonphotoT.bmp"); }},
        {"colour member of another size",
         [](const QString& p) {
             ZipArchive(p).addData("Blasonlioncl.bmp", Pictures::encodeBmp(newBitmap(9, 8)));
         }},
        {"opacity member smaller",
         [](const QString& p) {
             ZipArchive(p).addData("BlasonlionT.bmp", Pictures::encodeBmp(newBitmap(2, 2)));
         }},
        {"colour member cut short",
         [](const QString& p) {
             ZipArchive(p).addData("Blasonlioncl.bmp",
                                   Pictures::encodeBmp(newBitmap(10, 8)).chopped(40));
         }},
        {"opacity member not a picture",
         [](const QString& p) { ZipArchive(p).addData("BlasonlionT.bmp", "BM garbage"); }},
        {"image size lying",
         [](const QString& p) {
             editDescription(p, "Blason", [](QStringList& l) { l[11] = "80"; });
         }},
        {"huge canvas",
         [](const QString& p) {
             editDescription(p, "Blason", [](QStringList& l) { l[2] = "100000"; });
         }},
        {"bad number",
         [](const QString& p) {
             editDescription(p, "Blason", [](QStringList& l) { l[0] = "trois"; });
         }},
        {"bad position",
         [](const QString& p) {
             editDescription(p, "Blason", [](QStringList& l) { l[13] = "1-4"; });
         }},
        {"last index beyond the blocks",
         [](const QString& p) {
             editDescription(p, "Blason", [](QStringList& l) { l[0] = "9"; });
         }},
        {"association entry beyond the stack",
         [](const QString& p) {
             // The lion's links are "1,1,2,...", so replacing ",2," points it at image 7, beyond
             // the four-image stack.
             editDescription(p, "Blason",
                             [](QStringList& l) { l[16] = l[16].replace(",2,", ",7,"); });
         }},
        {"name escaping the folder",
         [](const QString& p) {
             editDescription(p, "Blason", [](QStringList& l) { l[10] = "../lionine"; });
         }},
        {"description not text at all",
         [](const QString& p) { ZipArchive(p).addData("Blason.tmp", QByteArray(5000, '\0')); }},
        {"member name with \"..\"", [](const QString& p) { addRawMember(p, "../evil.txt"); }},
        {"absolute member name", [](const QString& p) { addRawMember(p, "/tmp/evil.txt"); }},
        {"two members on one file", [](const QString& p) { addRawMember(p, "sub/Blason.fil"); }},
        {"far more members than images",
         [](const QString& p) {
             // Ninety extra members, far more than a four-image drawing writes.
             for (int i = 0; i < 90; ++i)
                 ZipArchive(p).addData(QStringLiteral("extra%1").arg(i), "x");
         }},
        {"declared size beyond the drawing",
         [](const QString& p) { lieAboutSize(p, "Blasonlionsv.bmp"); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = drawing(QStringLiteral("Blason.ptg"));
        ASSERT_TRUE(test::writeAll(path, goodBytes));
        c.damage(path);
        const QString temp = dir.path() + QStringLiteral("/damaged%1/").arg(++n);
        const auto r = PtgReader::read(path, temp);
        EXPECT_FALSE(r.drawing) << c.what;
        EXPECT_FALSE(r.status.ok) << c.what;
        EXPECT_TRUE(r.status.message == 143 || r.status.message == 150)
            << c.what << ": message " << r.status.message;
        // Only message 143 has a fixed text (msg(143) + path) to check here.
        if (r.status.message == 143) {
            EXPECT_EQ(r.status.text, msg(143) + path) << c.what;
        }
        EXPECT_FALSE(QFile::exists(dir.path() + "/evil.txt")) << c.what;
        EXPECT_FALSE(QFile::exists(temp + "evil.txt")) << c.what;
        // Nothing extracted stays behind in the temporary folder.
        EXPECT_FALSE(QFileInfo::exists(temp + "Blason")) << c.what;
        const auto b = PtgReader::readVisible(path, temp + "batch/");
        EXPECT_FALSE(b.drawing) << c.what << " (batch reader)";
        EXPECT_FALSE(QFileInfo::exists(temp + "batch/Blason")) << c.what << " (batch reader)";
    }
}

// A fixed seed makes each run flip the same bytes. Each of 40 rounds overwrites 1 to 8 random
// bytes. The reader must then return either a fully allocated drawing or no drawing with a failed
// status and a non-empty text.
TEST_F(PtgFiles, RandomCorruptionNeverCrashes)
{
    const QString good = drawing("Blason.ptg");
    auto d = sample(good);
    ASSERT_TRUE(PtgWriter::write(*d, filterOn(), true));
    d.reset();
    const QByteArray goodBytes = test::readAll(good);
    QRandomGenerator rng(20240607);
    for (int n = 0; n < 40; ++n) {
        QByteArray bytes = goodBytes;
        const int flips = 1 + int(rng.bounded(8));
        for (int f = 0; f < flips; ++f)
            bytes[qsizetype(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
        ASSERT_TRUE(test::writeAll(good, bytes));
        const auto r = PtgReader::read(good, dir.path() + QStringLiteral("/fuzz%1/").arg(n));
        // Either the damage missed everything that matters, or a clean error.
        if (!r.drawing) {
            EXPECT_FALSE(r.status.ok);
            EXPECT_FALSE(r.status.text.isEmpty());
        } else {
            EXPECT_TRUE(r.status.ok);
            EXPECT_TRUE(r.drawing->isAllocated());
        }
    }
}
