// The shell's rules that need no window: recent drawings, tool-window
// placement, memory figures, the program folder, data packages, the start-up
// lists.

#include "ShellFixture.h"

#include "MemoryStatus.h"
#include "ProgramFolder.h"
#include "TextFile.h"
#include "ZipArchive.h"
#include "app/StartupEntryPoints.h"
#include "shell/DataPackages.h"
#include "shell/Paths.h"
#include "shell/RecentDrawings.h"
#include "shell/ShellState.h"
#include "shell/ToolWindowPlacement.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// One row of the add rule: the list before, the path added, the most entries kept (n), the list
// expected after; name labels a failing row.
struct RecentCase {
    const char* name;
    QStringList before;
    QString path;
    int n;
    QStringList after;
};

// A worked row: {"/a","/b","/a","/c"} plus "/a" loses only the "/a" nearest the end and then
// appends, giving {"/a","/b","/c","/a"}. The comparison is case-exact, and only the newest n are
// kept: {"/1".."/4"} plus "/5" with n 2 gives {"/4","/5"}.
TEST(RecentDrawings, AddRule)
{
    const std::vector<RecentCase> cases = {
        {"empty list", {}, "/d/a.ptg", 5, {"/d/a.ptg"}},
        {"new path goes last", {"/a", "/b"}, "/c", 5, {"/a", "/b", "/c"}},
        {"already last: unchanged", {"/a", "/b"}, "/b", 5, {"/a", "/b"}},
        {"moved to the end without duplicate", {"/a", "/b", "/c"}, "/a", 5, {"/b", "/c", "/a"}},
        {"the entry nearest the end is removed",
         {"/a", "/b", "/a", "/c"},
         "/a",
         5,
         {"/a", "/b", "/c", "/a"}},
        {"exact comparison", {"/A", "/b"}, "/a", 5, {"/A", "/b", "/a"}},
        {"sixth drawing drops the oldest",
         {"/1", "/2", "/3", "/4", "/5"},
         "/6",
         5,
         {"/2", "/3", "/4", "/5", "/6"}},
        {"a smaller count trims", {"/1", "/2", "/3", "/4"}, "/5", 2, {"/4", "/5"}},
        {"count 20", {"/1"}, "/2", 20, {"/1", "/2"}},
    };
    // Each row is checked on its own, with its name in the message, so one failing row does not
    // hide the others.
    for (const RecentCase& c : cases)
        EXPECT_EQ(RecentDrawings::added(c.before, c.path, c.n), c.after) << c.name;
}

TEST(RecentDrawings, FileAndMenuEntries)
{
    TempDir dir;
    const QString file = dir.file("Anciens.txt");
    // Unreadable (missing): an empty file is written.
    EXPECT_TRUE(RecentDrawings::read(file).isEmpty());
    // Reading a missing file also creates it, so later adds have a file to write to.
    EXPECT_TRUE(QFileInfo::exists(file));
    RecentDrawings::add(file, "/x/one.ptg", 5);
    RecentDrawings::add(file, "/x/two.ptg", 5);
    // Adding "/x/one.ptg" again moves it behind "/x/two.ptg" rather than duplicating it; the file
    // keeps the oldest entry first.
    RecentDrawings::add(file, "/x/one.ptg", 5);
    EXPECT_EQ(*TextFile::readLines(file), QStringList({"/x/two.ptg", "/x/one.ptg"}));

    // The list mixes an empty line, a 5000-character line and a whitespace-only line. The expected
    // results leave all three out and list the newest first, so count 3 gives three entries and
    // count 10 gives the four real ones.
    const QStringList lines = {"/a", "", QString(5000, 'x'), "/b", "   ", "/c", "/d"};
    EXPECT_EQ(RecentDrawings::menuEntries(lines, 3), QStringList({"/d", "/c", "/b"}));
    EXPECT_EQ(RecentDrawings::menuEntries(lines, 10), QStringList({"/d", "/c", "/b", "/a"}));
}

// Rows pair a tool window and screen width with its expected geometry. The Text rows at 1281, 801,
// 535 and 530 show the second figure following the width: 372, 132, 0, then -3, so it is not held
// at zero.
TEST(ToolWindowPlacement, TableByScreenWidth)
{
    using K = ToolWindowKind;
    struct Case {
        K kind;
        int width;
        ToolWindowGeometry g;
    } cases[] = {
        {K::Options, 800, {83, 29, 206, 200}},      {K::Text, 800, {83, 222, 160, 360}},
        {K::Miniatures, 800, {83, 500, 483, 305}},  {K::Images, 800, {270, 29, 300, 200}},
        {K::Options, 1024, {94, 56, 206, 200}},     {K::Text, 1024, {94, 244, 160, 536}},
        {K::Miniatures, 1024, {94, 659, 630, 305}}, {K::Images, 1024, {307, 56, 427, 200}},
        {K::Text, 1281, {94, 372, 160, 536}},       {K::Text, 801, {94, 132, 160, 536}},
        {K::Text, 535, {94, 0, 160, 536}},          {K::Text, 530, {94, -3, 160, 536}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolWindowPlacement::of(c.kind, c.width), c.g)
            << int(c.kind) << " at " << c.width;
}

// Options and Images go to the left side and Text and Miniatures to the right, in positions 0 and
// 1. The last two figures repeat the table's height and width in swapped order: Options at 800 is
// 206 by 200 in the table and {200, 206} here. At 1920 the Images width is 427, the same as the
// 1024 row.
TEST(ToolWindowPlacement, DocksFollowTheTablesOrderAndSizes)
{
    using K = ToolWindowKind;
    using S = ToolDockPlace::Side;
    struct Case {
        K kind;
        int width;
        ToolDockPlace place;
    } cases[] = {
        {K::Options, 800, {S::Left, 0, 200, 206}},  {K::Images, 800, {S::Left, 1, 200, 300}},
        {K::Text, 800, {S::Right, 0, 305, 160}},    {K::Miniatures, 800, {S::Right, 1, 305, 483}},
        {K::Options, 1920, {S::Left, 0, 200, 206}}, {K::Images, 1920, {S::Left, 1, 200, 427}},
        {K::Text, 1920, {S::Right, 0, 305, 160}},   {K::Miniatures, 1920, {S::Right, 1, 305, 630}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolWindowPlacement::dockPlace(c.kind, c.width), c.place)
            << int(c.kind) << " at " << c.width;
}

// The kB figures are multiplied by 1024. The load is the used share: (16000000 - 4000000) /
// 16000000 = 75 %. 4096000000 bytes / 1048576 = 3906.25, shown as "3,906 MB" with English
// grouping.
TEST(MemoryStatus, FiguresFromMeminfo)
{
    const auto f = MemoryStatus::parse("MemTotal:       16000000 kB\n"
                                       "MemFree:         1000000 kB\n"
                                       "MemAvailable:    4000000 kB\n");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->totalBytes, 16000000LL * 1024);
    EXPECT_EQ(f->availableBytes, 4000000LL * 1024);
    EXPECT_EQ(f->load(), 75);
    EXPECT_FALSE(MemoryStatus::isLow(*f));
    EXPECT_EQ(MemoryStatus::megabytes(f->availableBytes, QLocale(QLocale::English)), "3,906 MB");

    // Rejected in turn: no MemAvailable line, no fields at all, a value that is not a number, a
    // zero total, and empty input.
    for (const QByteArray& bad : {QByteArray("MemTotal: 100 kB\n"), QByteArray("garbage"),
                                  QByteArray("MemTotal: x kB\nMemAvailable: 5 kB\n"),
                                  QByteArray("MemTotal: 0 kB\nMemAvailable: 0 kB\n"), QByteArray()})
        EXPECT_FALSE(MemoryStatus::parse(bad)) << bad.constData();
    // Available beyond the total (a hostile file) counts as all free.
    EXPECT_EQ((MemoryFigures{100, 500}.load()), 0);
    // With a total of 1 GiB, 399 MiB available counts as low and 400 MiB does not.
    EXPECT_TRUE(MemoryStatus::isLow(MemoryFigures{1LL << 30, 399LL << 20}));
    EXPECT_FALSE(MemoryStatus::isLow(MemoryFigures{1LL << 30, 400LL << 20}));
    // read() uses the live /proc/meminfo, so this expectation holds only on a system that provides
    // it.
    EXPECT_TRUE(MemoryStatus::read().has_value()); // this machine has /proc/meminfo
}

// Total 8192 MiB with 2000 MiB available gives (8192 - 2000) / 8192 = 75.6 %, shown rounded as 76.
TEST(MemoryStatus, TextsFromTheTable)
{
    // Loads the built language table so that msg(n) returns the real texts.
    useBuiltLanguageTable();
    EXPECT_EQ(
        MemoryStatus::statusText(MemoryFigures{8LL << 30, 2000LL << 20}, QLocale(QLocale::English)),
        msg(116) + " 76 % 2,000 MB");
    // The warning is messages 539, 540 and 541 joined by CRLF, with a blank line after the first.
    EXPECT_EQ(MemoryStatus::warningText(), msg(539) + "\r\n\r\n" + msg(540) + "\r\n" + msg(541));
}

// The result carries the chosen folder, the files copied into it and an error text.
TEST(ProgramFolder, WorkingFolderOrPreparedUserFolder)
{
    TempDir dir;
    const QString installed = dir.file("share");
    const QString user = dir.file("user/qiro");
    QDir().mkpath(installed);
    writeAll(installed + "/ezxa.zip", "aaaa");
    writeAll(installed + "/other.zip", "x");

    // A working folder holding the data is the program folder.
    QDir().mkpath(dir.file("work1/sources"));
    QDir().mkpath(dir.file("work2"));
    writeAll(dir.file("work2/ezxlang.zip"), "z");
    for (const char* w : {"work1", "work2"}) {
        const auto r = ProgramFolder::resolve(dir.file(w), user, installed);
        EXPECT_EQ(r.folder, dir.file(w)) << w;
        EXPECT_TRUE(r.copied.isEmpty());
    }
    // Any other folder: the user folder, prepared once per package version.
    QDir().mkpath(dir.file("home"));
    // Only the ezx packages are copied into the user folder; other.zip stays behind.
    auto r = ProgramFolder::resolve(dir.file("home"), user, installed);
    EXPECT_EQ(r.folder, user);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.copied, QStringList{user + "/ezxa.zip"});
    EXPECT_EQ(readAll(user + "/ezxa.zip"), "aaaa");
    // The start-up deletes a package once it is installed. An unchanged installed package is not
    // copied back, so a second resolve copies nothing.
    QFile::remove(user + "/ezxa.zip"); // installed by the start-up
    r = ProgramFolder::resolve(dir.file("home"), user, installed);
    EXPECT_TRUE(r.copied.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(user + "/ezxa.zip"));
    // Once the installed package changes, the next resolve copies it again.
    writeAll(installed + "/ezxa.zip", "a newer package");
    r = ProgramFolder::resolve(dir.file("home"), user, installed);
    EXPECT_EQ(r.copied, QStringList{user + "/ezxa.zip"});
}

// The four install steps. Root ezx packages are matched without regard to case (EZXtwo), unpacked
// and deleted, and other.zip is left alone. sources/sources.zip unpacks into sources. Any other
// archive in sources, and each archive in dessins, unpacks into a folder named after it.
TEST(DataPackages, FourKindsInstalledIntoTheirFolders)
{
    TempDir dir;
    const Paths paths(dir.path());
    // ASSERT inside the lambda ends only the lambda, not the test.
    auto zip = [](const QString& path, const QString& member, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).path());
        ZipArchive z(path);
        ASSERT_TRUE(z.addData(member, data)) << z.errorString().toStdString();
    };
    zip(dir.file("ezxone.zip"), "sources/one.txt", "1");
    zip(dir.file("EZXtwo.zip"), "images/two.txt", "2");
    zip(dir.file("other.zip"), "three.txt", "3");
    zip(dir.file("sources/sources.zip"), "four.txt", "4");
    zip(dir.file("sources/plus.zip"), "sub/five.txt", "5");
    zip(dir.file("dessins/reg1.zip"), "six.txt", "6");

    EXPECT_TRUE(DataPackages::installProgramPackages(paths).isEmpty());
    EXPECT_TRUE(DataPackages::installSourcesArchive(paths).isEmpty());
    EXPECT_TRUE(DataPackages::installRegisterPackages(paths).isEmpty());
    EXPECT_TRUE(DataPackages::installSourcesPackages(paths).isEmpty());
    for (const char* f : {"sources/one.txt", "images/two.txt", "sources/four.txt",
                          "sources/plus/sub/five.txt", "dessins/reg1/six.txt", "other.zip"})
        EXPECT_TRUE(QFileInfo::exists(dir.file(f))) << f;
    for (const char* f : {"ezxone.zip", "EZXtwo.zip", "sources/sources.zip", "sources/plus.zip",
                          "dessins/reg1.zip", "three.txt"})
        EXPECT_FALSE(QFileInfo::exists(dir.file(f))) << f;
}

TEST(DataPackages, AFailedPackageIsKeptAndNamed)
{
    TempDir dir;
    const Paths paths(dir.path());
    writeAll(dir.file("ezxbad.zip"), "PK\x03\x04 not really an archive");
    writeAll(dir.file("ezxempty.zip"), "");
    // A sources.zip that failed at its step never goes to sources/sources/.
    QDir().mkpath(dir.file("sources"));
    writeAll(dir.file("sources/sources.zip"), "broken");
    // Failures come in name order. sources/sources.zip is not a program package, so it fails
    // later, at installSourcesArchive.
    const auto failures = DataPackages::installProgramPackages(paths);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_EQ(failures[0].package, dir.file("ezxbad.zip"));
    EXPECT_EQ(failures[1].package, dir.file("ezxempty.zip"));
    EXPECT_FALSE(failures[1].reason.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.file("ezxbad.zip")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("ezxempty.zip")));
    EXPECT_EQ(DataPackages::installSourcesArchive(paths).size(), 1);
    // installSourcesPackages skips the failed sources.zip, so no sources/sources folder appears.
    EXPECT_TRUE(DataPackages::installSourcesPackages(paths).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.file("sources/sources")));
    // A package whose base name is "." or empty gets no folder of its own.
    EXPECT_EQ(DataPackages::ownFolderOf(dir.file("dessins/..zip")), QString());
    EXPECT_EQ(DataPackages::ownFolderOf(dir.file("dessins/.zip")), QString());
}

TEST(StartupEntryPoints, ListsOfTheStartUp)
{
    // Patterns are split on ';', trimmed and lowercased, and their leading '*' is dropped; empty
    // parts and a bare "*" are left out.
    EXPECT_EQ(StartupEntryPoints::imageExtensions("*.bmp;*.JPG; *.gif;;*"),
              QStringList({".bmp", ".jpg", ".gif"}));
    TempDir dir;
    const Paths paths(dir.path());
    ShellState state;
    QDir().mkpath(dir.file("sources"));
    // The first five characters of a line are the filter code and the rest is its name. A shorter
    // line gives only a code, and an empty line gives two empty entries.
    TextFile::writeLines(paths.shieldFilters(), {"F0001Lumière douce", "abc", ""});
    StartupEntryPoints::loadShieldFilters(paths, state);
    EXPECT_EQ(state.shieldFilterCodes, QStringList({"F0001", "abc", ""}));
    EXPECT_EQ(state.shieldFilterNames, QStringList({"Lumière douce", "", ""}));
    // An unreadable library list is replaced by an empty file.
    EXPECT_TRUE(StartupEntryPoints::loadLibraryList(paths, state));
    EXPECT_TRUE(QFileInfo::exists(paths.libraryList()));
    // Registers: a package folder without its marker asks for a rebuild.
    QDir().mkpath(dir.file("dessins/a"));
    QDir().mkpath(dir.file("dessins/b"));
    writeAll(dir.file("dessins/a/ver.ver"), "");
    StartupEntryPoints::scanRegisters(paths, state);
    EXPECT_EQ(state.registerFolders, QStringList({"a", "b"}));
    EXPECT_TRUE(state.registersIndexStale);
    writeAll(dir.file("dessins/b/ver.ver"), "");
    StartupEntryPoints::scanRegisters(paths, state);
    EXPECT_FALSE(state.registersIndexStale);
}

} // namespace
