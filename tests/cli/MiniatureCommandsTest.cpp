// qiro-cli miniatures create|update|list FOLDER: the same archives as the
// drawing browser's commands, one line per miniature, and the failures.
#include "RunCli.h"
#include "TestFiles.h"

#include "libraries/MiniatureArchive.h"

#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

using Outcome = test::CliOutcome;

Outcome run(const QStringList& args)
{
    return test::runCli(args, QString());
}

void writePicture(const QString& path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(Pictures::save(img, path)) << path.toStdString();
}

TEST(MiniatureVerb, CreateUpdateAndListPrintEveryMiniature)
{
    test::TempDir dir;
    writePicture(dir.file("lion.png"), 300, 100);
    writePicture(dir.file("tour.jpeg"), 100, 300);
    ASSERT_TRUE(test::writeAll(dir.file("notes.txt"), "no picture"));

    const Outcome created = run({"miniatures", "create", dir.path()});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_EQ(created.out, "lionpng.bmp\t120 x 40\ntourjpeg.bmp\t40 x 120\n");
    const QString archive = MiniatureArchive::archiveOf(dir.path());
    EXPECT_EQ(archive, MiniatureArchive::newArchivePath(dir.path()));

    ASSERT_TRUE(QFile::remove(dir.file("lion.png")));
    writePicture(dir.file("aigle.webp"), 60, 60);
    const Outcome updated = run({"miniatures", "update", dir.path()});
    ASSERT_EQ(updated.code, 0) << updated.err.toStdString();
    EXPECT_EQ(updated.out, "aiglewebp.bmp\t120 x 120\ntourjpeg.bmp\t40 x 120\n");

    const QByteArray bytes = test::readAll(archive);
    const Outcome listed = run({"miniatures", "list", dir.path()});
    ASSERT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, updated.out);
    EXPECT_EQ(test::readAll(archive), bytes);
}

TEST(MiniatureVerb, FailuresTakeOneLine)
{
    test::TempDir dir;
    struct Case {
        QStringList args;
        int code;
        const char* error; // a part of the one error line
    };
    ASSERT_TRUE(QDir(dir.path()).mkpath("broken"));
    ASSERT_TRUE(test::writeAll(dir.file("broken/x.ptb"), "not a zip"));
    const Case cases[] = {
        {{"miniatures", "list", dir.path()}, 1, "has no miniature archive"},
        {{"miniatures", "update", dir.path()}, 1, "has no miniature archive"},
        {{"miniatures", "list", dir.file("missing")}, 1, "no such folder"},
        {{"miniatures", "list", dir.file("broken")}, 1, "not a readable miniature archive"},
        {{"miniatures", "erase", dir.path()}, 2, "create, update or list"},
        {{"miniatures", "list"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.isEmpty());
        ASSERT_FALSE(r.errLines().isEmpty());
        EXPECT_TRUE(r.errLines().first().startsWith("qiro-cli: "));
        EXPECT_TRUE(r.errLines().first().contains(QLatin1String(c.error)))
            << r.errLines().first().toStdString();
    }
}

// The miniature archive of a folder received from elsewhere may be a link:
// create and update write a new archive in the folder in its place and leave
// the file it points to as it was.
TEST(MiniatureVerb, APlantedArchiveLinkIsReplacedNotWrittenThrough)
{
    test::TempDir dir, outside;
    writePicture(dir.file("lion.png"), 300, 100);
    // The file the links point to: a miniature archive of another folder.
    writePicture(outside.file("tour.png"), 100, 300);
    ASSERT_EQ(run({"miniatures", "create", outside.path()}).code, 0);
    const QString victim = MiniatureArchive::archiveOf(outside.path());
    const QByteArray precious = test::readAll(victim);
    ASSERT_FALSE(precious.isEmpty());

    for (const char* verb : {"create", "update"}) {
        SCOPED_TRACE(verb);
        const QString link = MiniatureArchive::newArchivePath(dir.path());
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(victim, link));
        const Outcome r = run({"miniatures", verb, dir.path()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "lionpng.bmp\t120 x 40\n");
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(test::readAll(victim), precious);
    }
    // A link to a folder in the archive's place: refused in one line.
    const QString link = MiniatureArchive::newArchivePath(dir.path());
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(outside.path(), link));
    const Outcome r = run({"miniatures", "create", dir.path()});
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.errLines()[0].contains("link to a folder")) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
