// The Debian package as a new user gets it: built by cpack from this build,
// unpacked into a scratch root (dpkg -x), its programs started from there
// with an empty home: --version, a drawing passed on the command line, the
// data prepared in the user's folder from the installed packages.
#include "DesktopRun.h"
#include "TestFiles.h"
#include "TextFile.h"
#include "compositing/DisplayOptions.h"
#include "layers/DrawingCreator.h"
#include "ptg/PtgWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

TEST(DebianPackage, InstalledProgramsStartAndOpenADrawing)
{
    const QString cpack = QStandardPaths::findExecutable("cpack");
    const QString dpkg = QStandardPaths::findExecutable("dpkg-deb");
    if (cpack.isEmpty() || dpkg.isEmpty() ||
        QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
        GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps is not installed";
    TempDir dir;
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    const DesktopRun built = runProgram(
        cpack,
        {"-G", "DEB", "--config", QIRO_BINARY_DIR "/CPackConfig.cmake", "-B", dir.path() + "/out"},
        dir.path(), plain, 300000);
    ASSERT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();
    const QStringList debs = QDir(dir.path() + "/out").entryList({"qiro_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << built.out.toStdString();
    EXPECT_EQ(debs[0], "qiro_" QIRO_VERSION "_amd64.deb");
    const QString deb = dir.path() + "/out/" + debs[0];

    // What the package says of itself.
    const DesktopRun fields = runProgram(dpkg, {"-f", deb}, dir.path(), plain);
    EXPECT_TRUE(fields.out.contains("\nVersion: " QIRO_VERSION "\n")) << fields.out.toStdString();
    for (const char* needed : {"libqt6widgets6", "libzip4", "qt6-image-formats-plugins"})
        EXPECT_TRUE(fields.out.contains(needed)) << needed << fields.out.toStdString();

    const QString root = dir.path() + "/root";
    ASSERT_EQ(runProgram(dpkg, {"-x", deb, root}, dir.path(), plain).code, 0);
    for (const char* file :
         {"usr/bin/qiro", "usr/bin/qiro-cli", "usr/share/qiro/ezxlang.zip",
          "usr/share/qiro/ezxelem.zip", "usr/share/applications/qiro.desktop",
          "usr/share/metainfo/org.qiro.Qiro.metainfo.xml", "usr/share/mime/packages/qiro.xml",
          "usr/share/thumbnailers/qiro.thumbnailer", "usr/share/man/man1/qiro.1",
          "usr/share/man/man1/qiro-cli.1", "usr/share/icons/hicolor/scalable/apps/qiro.svg",
          "usr/share/doc/qiro/manual/fr/index.html", "usr/share/doc/qiro/manual/en/images/main.png",
          "usr/share/doc/qiro/manual/images/armes.png"})
        EXPECT_TRUE(QFileInfo(root + "/" + file).isFile()) << file;

    const QString home = dir.path() + "/home";
    const QString runtime = dir.path() + "/run";
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = desktopEnvironment(runtime, home);
    env.insert("LC_ALL", "C.UTF-8");
    const QString qiro = root + "/usr/bin/qiro";

    const DesktopRun version = runProgram(qiro, {"--version"}, home, env);
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, "qiro " QIRO_VERSION "\n");

    // A drawing passed on the command line, from a home without any data.
    const QString drawing = home + "/Armes.ptg";
    {
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, 60, 80, "x", dir.path() + "/temp/", {});
        ASSERT_TRUE(d);
        d->filePath = d->documentFile = drawing;
        ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
    }
    // A clean home: the first start prepares the user's folder; a screenshot
    // run chooses the language itself (English here) instead of asking.
    const QString userFolder = home + "/.local/share/qiro";
    const QString shot = dir.path() + "/shot.png";
    const DesktopRun opened = runProgram(qiro, {"--screenshot", shot, drawing}, home, env, 120000);
    EXPECT_EQ(opened.code, 0) << opened.err.toStdString();
    EXPECT_TRUE(QFileInfo(userFolder + "/sources/QALLangues.txt").isFile());
    EXPECT_EQ(TextFile::readLines(userFolder + "/sources/QUSLangues.txt").value_or(QStringList{}),
              QStringList{"2"});
    EXPECT_TRUE(QFileInfo(userFolder + "/armoriaux").isDir());
    EXPECT_TRUE(TextFile::readLines(userFolder + "/sources/Anciens.txt")
                    .value_or(QStringList{})
                    .contains(drawing));
    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull());

    // The headless companion finds the same data.
    const DesktopRun rendered = runProgram(
        root + "/usr/bin/qiro-cli", {"render", drawing, dir.path() + "/armes.png"}, home, env);
    EXPECT_EQ(rendered.code, 0) << rendered.err.toStdString();
    EXPECT_EQ(QImage(dir.path() + "/armes.png").size(), QSize(60, 80));
}

} // namespace
