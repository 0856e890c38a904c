// SafeFile: the one write path. A complete file replaces the old one; a
// failure (full disk, folder missing, target a folder) leaves the old file
// and no temporary file, and says why.
#include "SafeFile.h"
#include "FileRelease.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace qiro;
using namespace qiro::test;

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs write with the process's file size limited to `limit` bytes (a full
// disk as a program sees it: writes fail with EFBIG).
bool writeWithLimit(rlim_t limit, const std::function<bool()>& write)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit low = old;
    low.rlim_cur = limit;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &low);
    const bool ok = write();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}

} // namespace

TEST(SafeFile, ReplacesTheFileAndKeepsItsPermissions)
{
    TempDir dir;
    const QString path = dir.file("prefs.txt");
    ASSERT_TRUE(writeAll(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    QString error;
    ASSERT_TRUE(SafeFile::write(path, "new content", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "new content");
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    EXPECT_EQ(entries(dir.path()), QStringList{"prefs.txt"});
    ASSERT_TRUE(SafeFile::write(dir.file("empty"), QByteArray()));
    EXPECT_TRUE(QFileInfo(dir.file("empty")).isFile());
    EXPECT_EQ(QFileInfo(dir.file("empty")).size(), 0);
}

// The file a write replaces is held across the rename and closed on the
// release thread: once that thread is done, no descriptor is left, however
// many files were replaced, and none leads to a replaced file.
TEST(SafeFile, ReplacedFilesAreReleased)
{
    const auto descriptors = [] {
        QStringList targets;
        for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files))
            targets << fd.symLinkTarget();
        return targets;
    };
    TempDir dir;
    const QString path = dir.file("piece.bmp");
    FileRelease::wait();
    const qsizetype before = descriptors().size();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(SafeFile::write(path, QByteArray(4096, char(i)), nullptr, SafeFile::Sync::No));
    FileRelease::closeLater(-1);
    FileRelease::wait();
    const QStringList after = descriptors();
    EXPECT_EQ(after.size(), before) << after.join(' ').toStdString();
    EXPECT_FALSE(after.join(' ').contains("(deleted)")) << after.join(' ').toStdString();
    EXPECT_EQ(readAll(path), QByteArray(4096, char(199)));
}

TEST(SafeFile, FailuresKeepTheOldFile)
{
    TempDir dir;
    const QString path = dir.file("drawing.bmp");
    ASSERT_TRUE(writeAll(path, "old"));
    QDir().mkpath(dir.file("folder"));
    const QByteArray big(64 * 1024, 'x');
    const struct {
        const char* what;
        QString path;
        rlim_t limit;
        const char* says;
    } cases[] = {
        {"disk full partway", path, 10000, "File too large"},
        {"disk full at once", path, 0, "File too large"},
        {"missing folder", dir.file("absent/x.bmp"), RLIM_INFINITY, "No such file"},
        {"target is a folder", dir.file("folder"), RLIM_INFINITY, "folder"},
    };
    for (const auto& c : cases) {
        QString error;
        const bool ok = writeWithLimit(c.limit == 0 ? 1 : c.limit,
                                       [&] { return SafeFile::write(c.path, big, &error); });
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(error.startsWith("cannot write " + c.path + ": ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(readAll(path), "old") << c.what;
        EXPECT_EQ(entries(dir.path()), QStringList({"drawing.bmp", "folder"})) << c.what;
    }
}

TEST(SafeFile, Copy)
{
    TempDir dir;
    QByteArray content(3 << 20, '\0'); // more than one piece
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 % 251);
    ASSERT_TRUE(writeAll(dir.file("source"), content));
    ASSERT_TRUE(writeAll(dir.file("target"), "old"));
    QString error;
    ASSERT_TRUE(SafeFile::copy(dir.file("source"), dir.file("target"), &error))
        << error.toStdString();
    EXPECT_EQ(readAll(dir.file("target")), content);
    // A source that cannot be read, a copy that does not fit: the target stays.
    ASSERT_TRUE(writeAll(dir.file("target"), "old"));
    EXPECT_FALSE(SafeFile::copy(dir.file("absent"), dir.file("target"), &error));
    EXPECT_TRUE(error.contains("absent")) << error.toStdString();
    EXPECT_FALSE(writeWithLimit(
        1 << 20, [&] { return SafeFile::copy(dir.file("source"), dir.file("target"), &error); }));
    EXPECT_TRUE(error.contains("File too large")) << error.toStdString();
    EXPECT_EQ(readAll(dir.file("target")), "old");
    EXPECT_EQ(entries(dir.path()), QStringList({"source", "target"}));
}

TEST(SafeFile, SymbolicLinks)
{
    TempDir dir;
    const QString real = dir.file("real.txt");
    const QString link = dir.file("link.txt");
    ASSERT_TRUE(writeAll(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    // Followed when asked: the file named is replaced, the link stays.
    ASSERT_TRUE(
        SafeFile::write(link, "through", nullptr, SafeFile::Sync::No, SafeFile::Links::Follow));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), "through");
    // Replaced by default (a link may have been planted): the link itself goes.
    ASSERT_TRUE(SafeFile::write(link, "own"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(link), "own");
    EXPECT_EQ(readAll(real), "through");
}

// Every way of writing leaves the file a planted link names as it was; a
// link to a folder, or one that leads nowhere, where a file is written.
TEST(SafeFile, PlantedLinksAreNeverWrittenThrough)
{
    TempDir dir, outside;
    ASSERT_TRUE(writeAll(outside.file("victim"), "precious"));
    ASSERT_TRUE(writeAll(dir.file("source"), "copied"));
    const std::function<bool(const QString&, QString*)> writers[] = {
        [](const QString& p, QString* e) { return SafeFile::write(p, "written", e); },
        [&](const QString& p, QString* e) { return SafeFile::copy(dir.file("source"), p, e); },
        [](const QString& p, QString* e) {
            SafeFile f(p, SafeFile::Sync::No);
            const bool ok = f.open() && f.append("appended", 8) && f.commit();
            if (!ok) *e = f.errorString();
            return ok;
        },
    };
    const struct {
        const char* what;
        QString points; // what the link names
        bool written;   // the link replaced by a file (else refused)
    } cases[] = {
        {"link to a file", outside.file("victim"), true},
        {"link to nothing", outside.file("absent"), true},
        {"link to a folder", outside.path(), false},
    };
    for (const auto& c : cases)
        for (size_t w = 0; w < std::size(writers); ++w) {
            SCOPED_TRACE(std::string(c.what) + ", writer " + std::to_string(w));
            const QString link = dir.file("planted");
            QFile::remove(link);
            ASSERT_TRUE(QFile::link(c.points, link));
            QString error;
            EXPECT_EQ(writers[w](link, &error), c.written) << error.toStdString();
            EXPECT_EQ(QFileInfo(link).isSymLink(), !c.written);
            if (!c.written) {
                EXPECT_EQ(error, "cannot write " + link + ": it is a link to a folder");
            }
            EXPECT_EQ(readAll(outside.file("victim")), "precious");
            EXPECT_FALSE(QFileInfo::exists(outside.file("absent")));
            EXPECT_EQ(entries(outside.path()), QStringList{"victim"});
            EXPECT_EQ(entries(dir.path()), QStringList({"planted", "source"}));
        }
}

// A writer that fills the file by name (as libzip does): the file at the
// temporary path replaces the target on commit, and nothing is left when
// the writer produced nothing.
TEST(SafeFile, WriterByName)
{
    TempDir dir;
    const QString path = dir.file("archive.zip");
    ASSERT_TRUE(writeAll(path, "old"));
    {
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        const QString temp = file.temporaryPath();
        EXPECT_EQ(QFileInfo(temp).absolutePath(), dir.path());
        ASSERT_TRUE(QFile::remove(temp));
        ASSERT_TRUE(writeAll(temp, "by name"));
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
    EXPECT_EQ(readAll(path), "by name");
    {
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(QFile::remove(file.temporaryPath())); // the writer gave up
        EXPECT_FALSE(file.commit());
        EXPECT_FALSE(file.errorString().isEmpty());
    }
    {
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.append("abandoned", 9));
    } // never committed
    EXPECT_EQ(readAll(path), "by name");
    EXPECT_EQ(entries(dir.path()), QStringList{"archive.zip"});
}
