/*
 * Checks in temporary folders how a program finds its folder and its packages. `resolve` keeps the
 * working folder when it holds packages matching that program's pattern. Otherwise it falls back
 * to the shared user folder and copies in that program's installed packages, only the first time.
 * `packagesIn` matches a pattern without regard to case, leaves out symbolic links and gives
 * nothing for a missing folder. `ownFolderOf` derives a folder from a package name, and
 * `installAll` reports, but keeps, a package that is not an archive.
 */
#include "ProgramFolder.h"
#include "PackageInstaller.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// Each program recognises a working folder by its own packages, and prepares
// the shared user folder with its own packages only.
TEST(ProgramFolder, EachProgramTakesItsOwnPackages)
{
    TempDir dir;
    const QString installed = dir.file("share");
    const QString user = dir.file("user/qiro");
    QDir().mkpath(installed);
    writeAll(installed + "/ezxa.zip", "designer");
    writeAll(installed + "/KELDORANlang.zip", "retoucher");
    QDir().mkpath(dir.file("designer-work"));
    writeAll(dir.file("designer-work/ezxb.zip"), "b");
    QDir().mkpath(dir.file("retoucher-work"));
    writeAll(dir.file("retoucher-work/keldoran2.zip"), "k"); // any case
    // The "home" folder holds no packages, so resolving from it always falls back to the user
    // folder.
    QDir().mkpath(dir.file("home"));

    struct Case {
        const char* working;
        QString packages;
        QString folder;
        QStringList copied;
    };
    // The rows share one user folder and run in order. Rows 3 and 4 do the copying, so rows 5 and
    // 6 expect nothing copied; reordering the rows changes the expected `copied` lists.
    const Case cases[] = {
        {"designer-work", ProgramFolder::kDesignerPackages, dir.file("designer-work"), {}},
        {"retoucher-work", ProgramFolder::kRetoucherPackages, dir.file("retoucher-work"), {}},
        {"designer-work", ProgramFolder::kRetoucherPackages, user, {user + "/KELDORANlang.zip"}},
        {"retoucher-work", ProgramFolder::kDesignerPackages, user, {user + "/ezxa.zip"}},
        // Both copied once: the shared stamp file remembers each program's.
        {"home", ProgramFolder::kDesignerPackages, user, {}},
        {"home", ProgramFolder::kRetoucherPackages, user, {}},
    };
    for (const Case& c : cases) {
        const auto r = ProgramFolder::resolve(dir.file(c.working), user, installed, c.packages);
        EXPECT_EQ(r.folder, c.folder) << c.working << " " << c.packages.toStdString();
        EXPECT_EQ(r.copied, c.copied) << c.working << " " << c.packages.toStdString();
        EXPECT_TRUE(r.error.isEmpty());
    }
    EXPECT_EQ(readAll(user + "/KELDORANlang.zip"), "retoucher");
}

TEST(PackageInstaller, PackagesOfAPatternAndTheirOwnFolders)
{
    TempDir dir;
    writeAll(dir.file("KELDORAN1.zip"), "x");
    writeAll(dir.file("keldoran0.ZIP"), "x");
    writeAll(dir.file("ezx1.zip"), "x");
    // This link matches the pattern but must not appear in the result.
    QFile::link(dir.file("KELDORAN1.zip"), dir.file("KELDORAN9.zip"));
    QStringList found = PackageInstaller::packagesIn(dir.path(), "KELDORAN*.zip");
    // Sorted because the test does not rely on the order `packagesIn` returns.
    found.sort(Qt::CaseInsensitive);
    EXPECT_EQ(found, QStringList({dir.file("keldoran0.ZIP"), dir.file("KELDORAN1.zip")}));
    EXPECT_TRUE(PackageInstaller::packagesIn(dir.file("missing"), "*.zip").isEmpty());
    // The folder is the name without ".zip", plus a trailing "/"; a name whose stem is only "."
    // gives an empty string.
    EXPECT_EQ(PackageInstaller::ownFolderOf(dir.file("a.zip")), dir.file("a") + "/");
    EXPECT_EQ(PackageInstaller::ownFolderOf(dir.file("..zip")), QString());

    // A package that is no archive is kept and reported.
    const auto failures = PackageInstaller::installAll(
        {dir.file("ezx1.zip")}, [&](const QString&) { return dir.file("out"); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].package, dir.file("ezx1.zip"));
    EXPECT_FALSE(failures[0].reason.isEmpty());
    // The package that failed to install is left in place.
    EXPECT_TRUE(QFileInfo::exists(dir.file("ezx1.zip")));
}

} // namespace
