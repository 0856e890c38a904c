// Miniature archives: names, sizes, creation, updates after the folder
// changed, and the folders they cannot be written in.
#include "TestFiles.h"

#include "libraries/MiniatureArchive.h"

#include "ArchiveBuilder.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// A semicolon-separated list of wildcard masks given to create and update. It includes four-letter
// extensions such as tiff and webp, so the tests also cover extensions longer than three letters.
const QString kMasks = "*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.tif;*.tiff;*.webp";

// Builds a solid RGB32 image of the given size, blue by default, so tests can check miniature
// sizes and sample a pixel colour.
QImage picture(int w, int h, QColor colour = Qt::blue)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// ASSERT_TRUE inside a void helper returns only from the helper, so the calling test goes on after
// a failed save, with the failure already recorded.
void writePicture(const QString& path, int w, int h)
{
    ASSERT_TRUE(Pictures::save(picture(w, h), path)) << path.toStdString();
}

// Takes the list by value and returns it sorted, so lists can be compared without depending on
// archive order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Each case is a file path and the miniature name it must give. The expected names show how the
// name is built: the folder part is dropped, the dot of the last extension is removed, the case is
// kept, and ".bmp" is added. So "a.b.webp" gives "a.bwebp.bmp", because only the last dot goes. A
// name with no extension, or ending in a dot, gives an empty name.
TEST(MiniatureArchive, MiniatureNamesFollowTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"lion.gif", "liongif.bmp"},
        {"lion.jpeg", "lionjpeg.bmp"},
        {"Aigle.TIFF", "AigleTIFF.bmp"},
        {"a.b.webp", "a.bwebp.bmp"},
        {"x.p", "xp.bmp"},
        {"noext", ""},
        {"trailing.", ""},
        {"/some/folder/tour.png", "tourpng.bmp"},
    };
    for (const auto& [file, miniature] : cases)
        EXPECT_EQ(MiniatureArchive::miniatureName(file), QString::fromUtf8(miniature)) << file;
}

// The expected sizes show the rule. The longer side becomes 120, even for pictures smaller than
// that, and the other side is scaled and then cut down rather than rounded. For 240x241,
// 240*120/241 is about 119.5, which is kept as 119. For 7x3, 3*120/7 is about 51.4, giving 51. A
// side that would fall to 0, as with 1x1000, stays at 1. A 0x0 size gives 120x120.
TEST(MiniatureArchive, MiniatureSizeFitsIn120WithNoSideOfZero)
{
    const std::pair<QSize, QSize> cases[] = {
        {{300, 100}, {120, 40}},  {{100, 300}, {40, 120}},  {{120, 120}, {120, 120}},
        {{50, 50}, {120, 120}},   {{7, 3}, {120, 51}},      {{3, 7}, {51, 120}},
        {{1, 1000}, {1, 120}},    {{1000, 1}, {120, 1}},    {{0, 0}, {120, 120}},
        {{121, 120}, {120, 119}}, {{240, 241}, {119, 120}},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(MiniatureArchive::miniatureSize(in), out) << in.width() << "x" << in.height();
        // Empty sizes check only the size computation, since no picture is built for them. Every
        // real miniature must also come out as 24-bit BGR888, whatever format it started in.
        if (!in.isEmpty()) {
            const QImage m = MiniatureArchive::miniature(picture(in.width(), in.height()));
            EXPECT_EQ(m.size(), out);
            EXPECT_EQ(m.format(), QImage::Format_BGR888);
        }
    }
}

// Each test gets a fresh temporary folder. archived() lists the members of that folder's archive.
class MiniatureFolder : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.file(name); }
    QStringList archived() const
    {
        const auto names = MiniatureArchive::members(MiniatureArchive::archiveOf(dir.path()));
        // When members() returns nothing, a single "<no archive>" entry is returned. That way a
        // missing or unreadable archive cannot look like an empty one in a comparison.
        return names ? sorted(*names) : QStringList({"<no archive>"});
    }
    test::TempDir dir;
};

// A miniature is made for each file that matches the masks and can be decoded. broken.gif matches
// but cannot be decoded, and notes.txt does not match at all.
TEST_F(MiniatureFolder, CreateHoldsOneMiniatureForEachReadableImage)
{
    writePicture(file("lion.png"), 300, 100);
    writePicture(file("tour.jpeg"), 100, 300);
    writePicture(file("croix.bmp"), 50, 50);
    ASSERT_TRUE(test::writeAll(file("broken.gif"), "not a gif"));
    ASSERT_TRUE(test::writeAll(file("notes.txt"), "not an image"));
    QList<std::pair<int, int>> steps;
    QString error;
    ASSERT_TRUE(MiniatureArchive::create(
        dir.path(), kMasks,
        [&](int done, int total) {
            steps.append({done, total});
        },
        &error))
        << error.toStdString();
    const QString archive = MiniatureArchive::archiveOf(dir.path());
    EXPECT_EQ(archive, MiniatureArchive::newArchivePath(dir.path()));
    // A new archive is named after the folder, with ".ptb" added.
    EXPECT_EQ(QFileInfo(archive).fileName(), QFileInfo(dir.path()).fileName() + ".ptb");
    EXPECT_EQ(archived(), QStringList({"croixbmp.bmp", "lionpng.bmp", "tourjpeg.bmp"}));
    ASSERT_FALSE(steps.isEmpty());
    // The total is 4, not 3. Four files match the masks: lion.png, tour.jpeg, croix.bmp and
    // broken.gif. So the undecodable gif is counted in the progress even though it gets no
    // miniature, while notes.txt is never counted.
    EXPECT_EQ(steps.last(), std::make_pair(4, 4));

    const auto read = MiniatureArchive::read(archive);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("lionpng.bmp").size(), QSize(120, 40));
    EXPECT_EQ(read->value("tourjpeg.bmp").size(), QSize(40, 120));
    // croix.bmp is 50x50, so it is enlarged to 120x120. Pixel (60,60) is then inside it and must
    // keep the source colour.
    EXPECT_EQ(read->value("croixbmp.bmp").pixelColor(60, 60), QColor(Qt::blue));
    // Only the files of the folder were written: nothing in between.
    EXPECT_EQ(sorted(QDir(dir.path()).entryList(QDir::Files)),
              sorted({"broken.gif", "croix.bmp", "lion.png", "notes.txt", "tour.jpeg",
                      QFileInfo(archive).fileName()}));
}

TEST_F(MiniatureFolder, UpdateFollowsAddedAndRemovedImagesAndOtherwiseLeavesTheArchive)
{
    writePicture(file("a.png"), 10, 10);
    writePicture(file("b.webp"), 20, 10);
    ASSERT_TRUE(MiniatureArchive::create(dir.path(), kMasks));
    const QString archive = MiniatureArchive::archiveOf(dir.path());
    // The raw bytes are kept so later steps can show that an Unchanged result means the file was
    // not rewritten at all.
    const QByteArray first = test::readAll(archive);

    // Nothing changed, long extensions included: the file is not touched.
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Unchanged);
    EXPECT_EQ(test::readAll(archive), first);

    // A 10x30 picture gives a 40x120 miniature: the height becomes 120 and the width 10*4.
    writePicture(file("c.tiff"), 10, 30);
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Updated);
    EXPECT_EQ(archived(), QStringList({"apng.bmp", "bwebp.bmp", "ctiff.bmp"}));
    EXPECT_EQ(MiniatureArchive::read(archive)->value("ctiff.bmp").size(), QSize(40, 120));

    // Removing a source image must remove its member. The remaining members keep the bytes made
    // earlier: b.webp is 20x10, so its miniature stays 120x60.
    ASSERT_TRUE(QFile::remove(file("a.png")));
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Updated);
    EXPECT_EQ(archived(), QStringList({"bwebp.bmp", "ctiff.bmp"}));
    // The kept miniatures are those made before.
    EXPECT_EQ(MiniatureArchive::read(archive)->value("bwebp.bmp").size(), QSize(120, 60));

    // An unreadable new image gets no miniature and causes no rewrite.
    const QByteArray before = test::readAll(archive);
    // The file begins like a GIF but cannot be decoded. It gets no miniature, and since nothing
    // else changed, update reports Unchanged and leaves the bytes alone.
    ASSERT_TRUE(test::writeAll(file("d.gif"), "GIF89a but nothing else"));
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Unchanged);
    EXPECT_EQ(test::readAll(archive), before);
}

// The archive is written by hand under a name that is not the folder's. Update must keep using it,
// so archiveOf is not limited to the folder-name archive.
TEST_F(MiniatureFolder, UpdateDropsForeignMembersAndKeepsTheArchiveName)
{
    writePicture(file("a.png"), 10, 10);
    const QString archive = file("mine.ptb");
    {
        // The inner block ends the ZipArchive's lifetime before update opens the same file.
        ZipArchive zip(archive);
        ASSERT_TRUE(zip.addData("apng.bmp", Pictures::encodeBmp(picture(120, 120))));
        ASSERT_TRUE(zip.addData("sub/bpng.bmp", Pictures::encodeBmp(picture(120, 120))));
        ASSERT_TRUE(zip.addData("readme.txt", "x"));
    }
    // Members in a subfolder ("sub/bpng.bmp") and members that are not miniatures ("readme.txt")
    // are dropped. Only apng.bmp stays, because it matches a.png.
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Updated);
    EXPECT_EQ(MiniatureArchive::archiveOf(dir.path()), archive);
    EXPECT_EQ(archived(), QStringList({"apng.bmp"}));
    // The folder then holds exactly its two entries: no second archive and no leftover working
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"a.png", "mine.ptb"}));
}

TEST_F(MiniatureFolder, NoArchiveAndDamagedArchive)
{
    // With no archive at all, update returns Unchanged. archiveOf then returns an empty string.
    writePicture(file("a.png"), 10, 10);
    // Without an archive, updating creates none.
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Unchanged);
    EXPECT_TRUE(MiniatureArchive::archiveOf(dir.path()).isEmpty());
    // A damaged archive is not replaced behind the user's back.
    ASSERT_TRUE(test::writeAll(file("z.ptb"), "not a zip"));
    // A .ptb that is not a zip makes update fail. The file's content stays as it was, and read()
    // returns an empty result for it.
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Failed);
    EXPECT_EQ(test::readAll(file("z.ptb")), "not a zip");
    EXPECT_FALSE(MiniatureArchive::read(file("z.ptb")));
}

TEST_F(MiniatureFolder, AFolderWithoutImagesHasAnEmptyArchive)
{
    // Create writes an archive even for a folder with no images. Reading it gives an empty map,
    // not a failure, so the dereference below is valid.
    ASSERT_TRUE(MiniatureArchive::create(dir.path(), kMasks));
    EXPECT_EQ(archived(), QStringList());
    EXPECT_TRUE(MiniatureArchive::read(MiniatureArchive::archiveOf(dir.path()))->isEmpty());
    writePicture(file("a.png"), 10, 10);
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Updated);
    EXPECT_EQ(archived(), QStringList({"apng.bmp"}));
    // The last image gone, the archive is empty again.
    ASSERT_TRUE(QFile::remove(file("a.png")));
    // Removing the last image still counts as Updated, and leaves an archive with no members
    // rather than no archive.
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks), MiniatureArchive::Update::Updated);
    EXPECT_EQ(archived(), QStringList());
}

TEST_F(MiniatureFolder, RemoveDeletesEveryArchiveAndNoImage)
{
    writePicture(file("a.png"), 10, 10);
    ASSERT_TRUE(MiniatureArchive::create(dir.path(), kMasks));
    ASSERT_TRUE(test::writeAll(file("other.PTB"), "x"));
    // The count is 2. The extension match ignores case (other.PTB), and a .ptb that is not a zip
    // ("x") is deleted too. Image files are left alone.
    EXPECT_EQ(MiniatureArchive::removeArchives(dir.path()), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.png"}));
}

TEST_F(MiniatureFolder, ReadOnlyFolderKeepsItsArchive)
{
    writePicture(file("a.png"), 10, 10);
    ASSERT_TRUE(MiniatureArchive::create(dir.path(), kMasks));
    writePicture(file("b.png"), 10, 10);
    // Only read and execute rights stay on the folder. If it is still writable, for example when
    // the tests run with full rights, the test is skipped.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(dir.path()).isWritable()) GTEST_SKIP() << "running with write rights everywhere";
    QString error;
    EXPECT_EQ(MiniatureArchive::update(dir.path(), kMasks, {}, &error),
              MiniatureArchive::Update::Failed);
    EXPECT_FALSE(error.isEmpty());
    // Write rights are restored so the temporary folder can be cleaned up. The archive still lists
    // only apng.bmp: b.png was never added.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(archived(), QStringList({"apng.bmp"}));
}

} // namespace

// An archive beyond the bulk-read cap (one member of 1 MB among many small
// ones) is read member by member, all through one opening of the archive.
TEST_F(MiniatureFolder, ReadingMemberByMemberOpensTheArchiveOnce)
{
    const QString archive = file("many.ptb");
    ArchiveBuilder builder;
    // One member of exactly kMaxMemberSize bytes, filled with 'x'. It is large but not a bitmap.
    builder.add("big.bmp", QByteArray(int(MiniatureArchive::kMaxMemberSize), 'x'));
    const int count = 300;
    for (int i = 0; i < count; ++i)
        builder.add(QString("m%1.bmp").arg(i), Pictures::encodeBmp(picture(1 + i % 7, 2)));
    QString error;
    ASSERT_TRUE(builder.commit(archive, &error)) << error.toStdString();
    // This guards the setup: the members together must exceed kMaxBulkRead, or the
    // member-by-member path would not be used.
    ASSERT_GT(MiniatureArchive::kMaxMemberSize * (count + 1), MiniatureArchive::kMaxBulkRead);

    // ZipArchive::openings() is a running counter. The difference over one read() must be exactly
    // one opening.
    const qint64 before = ZipArchive::openings();
    const auto read = MiniatureArchive::read(archive);
    EXPECT_EQ(ZipArchive::openings() - before, 1);
    ASSERT_TRUE(read);
    // big.bmp is not a decodable bitmap, so only the 300 small members are returned.
    EXPECT_EQ(read->size(), count); // the large member is no bitmap
    EXPECT_EQ(read->value("m12.bmp").size(), QSize(6, 2));
}
