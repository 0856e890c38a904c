// qiro-cli run as a program: help, info, render in every format, and bad
// input that must give one line on standard error and a non-zero exit.
#include "EditDrawing.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstring>
#include <gtest/gtest.h>

using qiro::test::edit;

using namespace qiro;

namespace {

const QString kProgram = QStringLiteral(QIRO_BINARY_DIR "/bin/qiro-cli");
const QString kTable = test::builtLanguageTable();

struct CliRun {
    int code = -1;
    QString out, err;
    bool crashed = false;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program reads the table of "sources/" in its working folder.
        QDir().mkpath(dir.path() + "/sources");
        ASSERT_TRUE(QFile::copy(kTable, dir.path() + "/sources/QALLangues.txt"));
        LanguageTable::global().load(kTable);
        LanguageTable::global().setLanguage(2); // the program speaks English
    }

    // Runs the program in the test folder, or in `folder` with `dataHome` as
    // the user's data folder.
    CliRun run(const QStringList& args, const QString& folder = {}, const QString& dataHome = {})
    {
        QProcess p;
        p.setWorkingDirectory(folder.isEmpty() ? dir.path() : folder);
        if (!dataHome.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_DATA_HOME", dataHome);
            p.setProcessEnvironment(env);
        }
        p.start(kProgram, args);
        CliRun r;
        if (!p.waitForFinished(60000)) return r;
        r.crashed = p.exitStatus() != QProcess::NormalExit;
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // An arms drawing of 30 x 20 with a hidden image and a group.
    QString sample()
    {
        const QString path = dir.path() + "/Armes test.ptg";
        auto d =
            DrawingCreator::create(Drawing::Kind::Arms, 30, 20, "x", dir.path() + "/temp/", {});
        EXPECT_TRUE(d);
        edit((*d)).image(0).opacity.fill(100);
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(10, 6, 0, 0, 200), "bande", "ex",
                                      ImageInsertion::Variant::TemporaryFolder),
                  1);
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(4, 4, 0, 90, 0), "etoile", "in",
                                      ImageInsertion::Variant::WorkingFolder),
                  2);
        edit((*d)).image(2).x = -2;
        edit((*d)).image(2).visible = false;
        d->select(1);
        d->associate(2);
        edit(*d).blazon = "D'azur à la bande";
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }

    // An arms drawing of 30 x 20 whose layers all show: image 0 covers only
    // the top row (black), image 1 a blue band at (10, 7) with a half-opaque
    // corner, image 2 a green square at 60 % over the band.
    QString layered()
    {
        const QString path = dir.path() + "/Couches.ptg";
        auto d =
            DrawingCreator::create(Drawing::Kind::Arms, 30, 20, "x", dir.path() + "/temp/", {});
        EXPECT_TRUE(d);
        ImageLayer& zero = edit(*d).image(0);
        zero.opacity.fill(0);
        std::memset(zero.colour.scanLine(0), 0, 3 * 30);
        for (int x = 0; x < 30; ++x)
            zero.opacity.at(0, x) = 100;
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(10, 6, 0, 0, 200), "bande", "ex",
                                      ImageInsertion::Variant::TemporaryFolder),
                  1);
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(4, 4, 0, 90, 0), "carre", "ex",
                                      ImageInsertion::Variant::TemporaryFolder),
                  2);
        edit(*d).image(1).x = 10;
        edit(*d).image(1).y = 7;
        edit(*d).image(1).opacity.at(0, 0) = 50;
        edit(*d).image(2).x = 12;
        edit(*d).image(2).y = 8;
        edit(*d).image(2).opacity.fill(60);
        d->filePath = d->documentFile = path;
        EXPECT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
        return path;
    }

    test::TempDir dir;
};

void expectOneLineError(const CliRun& r, int code, const char* what)
{
    EXPECT_FALSE(r.crashed) << what;
    EXPECT_EQ(r.code, code) << what;
    EXPECT_TRUE(r.err.endsWith('\n')) << what;
    EXPECT_EQ(r.err.count('\n'), 1) << what << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << what;
}

} // namespace

TEST_F(Cli, Help)
{
    for (const char* flag : {"--help", "-h", "help"}) {
        const CliRun r = run({flag});
        EXPECT_EQ(r.code, 0) << flag;
        EXPECT_TRUE(r.out.contains("render IN.ptg OUT")) << flag;
        EXPECT_TRUE(r.out.contains("info IN.ptg")) << flag;
    }
    EXPECT_EQ(run({}).code, 2);
}

TEST_F(Cli, Info)
{
    const CliRun r = run({"info", sample()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        "file: Armes test.ptg",
        "canvas: 30 x 20",
        "kind: armes (a)",
        "images: 3",
        "image 0: name \"" + msg(152) +
            "\", origin in, size 30 x 20, position 0, 0, visible yes, "
            "selected no, associations [0]",
        "image 1: name \"bande\", origin ex, size 10 x 6, position 10, 7, visible yes, "
        "selected yes, associations [1, 2]",
        "image 2: name \"etoile\", origin in, size 4 x 4, position -2, 8, visible no, "
        "selected no, associations [2, 1]",
        "blazon: D'azur à la bande",
        "general filter: none",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(Cli, RenderEveryFormat)
{
    const QString in = layered();
    // Pixels worked out from the compositing rules: white canvas; the band's
    // half-opaque corner on white: round((50 x 255 + 50 x c) / 100); the
    // square at 60 % over the opaque band: round((40 x band + 60 x c) / 100).
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = {
        {0, 0, QColor(0, 0, 0)},         {29, 0, QColor(0, 0, 0)},   {5, 10, QColor(255, 255, 255)},
        {10, 7, QColor(128, 128, 228)},  {11, 7, QColor(0, 0, 200)}, {13, 9, QColor(0, 54, 80)},
        {15, 11, QColor(0, 54, 80)},     {16, 9, QColor(0, 0, 200)}, {19, 12, QColor(0, 0, 200)},
        {20, 12, QColor(255, 255, 255)},
    };
    for (const char* ext : {"bmp", "png", "jpg", "jpeg", "gif"}) {
        const QString out = dir.path() + "/out." + ext;
        const CliRun r = run({"render", in, out});
        ASSERT_EQ(r.code, 0) << ext << ": " << r.err.toStdString();
        const QImage img = Pictures::load(out);
        ASSERT_EQ(img.size(), QSize(30, 20)) << ext;
        if (QString(ext) == "bmp" || QString(ext) == "png") { // lossless
            for (const auto& p : pixels)
                EXPECT_EQ(img.pixelColor(p.x, p.y), p.colour) << ext << " " << p.x << "," << p.y;
        }
    }
    const CliRun q = run({"render", "--quality", "10", in, dir.path() + "/low.jpg"});
    EXPECT_EQ(q.code, 0);
    EXPECT_LT(QFile(dir.path() + "/low.jpg").size(), QFile(dir.path() + "/out.jpg").size());
}

TEST_F(Cli, Thumbnail)
{
    // The 30 x 20 sample stores a 140 x 93 thumbnail: SIZE 64 fits it into
    // 64 x 42; a SIZE above the stored size keeps it as it is.
    const QString in = sample();
    const struct {
        QStringList extra;
        QSize size;
    } cases[] = {{{"64"}, {64, 42}}, {{}, {128, 85}}, {{"500"}, {140, 93}}};
    for (const auto& c : cases) {
        const QString out = dir.path() + "/thumb.png";
        QFile::remove(out);
        const CliRun r = run(QStringList{"thumbnail", in, out} + c.extra);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(QImage(out).size(), c.size) << c.extra.join(" ").toStdString();
    }
    expectOneLineError(run({"thumbnail", in, dir.path() + "/t.png", "0"}), 2, "size 0");
    expectOneLineError(run({"thumbnail", dir.path() + "/absent.ptg", dir.path() + "/t.png"}), 1,
                       "missing file");
    ASSERT_TRUE(test::writeAll(dir.path() + "/Junk.ptg", QByteArray(500, 'j')));
    expectOneLineError(run({"thumbnail", dir.path() + "/Junk.ptg", dir.path() + "/t.png"}), 1,
                       "not an archive");
}

// A drawing copied or downloaded under another name reads as the original:
// its members keep the name it was saved under.
TEST_F(Cli, RenamedDrawingsRead)
{
    const QString original = sample();
    const QString renamed = dir.path() + "/Écu d'Anjou (1).ptg";
    ASSERT_TRUE(QFile::copy(original, renamed));
    const CliRun a = run({"info", original}), b = run({"info", renamed});
    ASSERT_EQ(b.code, 0) << b.err.toStdString();
    EXPECT_EQ(b.out.section('\n', 1), a.out.section('\n', 1)); // all but "file: NAME"
    for (const QStringList& args :
         {QStringList{"render", renamed, dir.path() + "/renamed.png"},
          QStringList{"thumbnail", renamed, dir.path() + "/renamed-thumb.png"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0) << args[0].toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(QImage(args[2]).isNull()) << args[0].toStdString();
    }
}

// With no table in its working folder nor in the user's data folder, the
// program speaks from the language package installed beside it.
TEST_F(Cli, TableOfTheInstalledPackage)
{
    test::TempDir bare;
    const CliRun r = run({"info", bare.file("absent.ptg")}, bare.path(), bare.file("data"));
    expectOneLineError(r, 1, "missing file");
    EXPECT_TRUE(r.err.contains(msg(148))) << r.err.toStdString();
}

TEST_F(Cli, BadInput)
{
    const QString in = sample();
    const QByteArray good = test::readAll(in);
    const QString damaged = dir.path() + "/Abime.ptg";
    // Renamed, and holding a second description: which members are the
    // drawing's cannot be told.
    const QString twice = dir.path() + "/Deux.ptg";
    ASSERT_TRUE(test::writeAll(twice, good));
    ASSERT_TRUE(ZipArchive(twice).addData("Autre.tmp", *ZipArchive(in).read("Armes test.tmp")));
    const QByteArray twoDescriptions = test::readAll(twice);
    const struct {
        const char* what;
        QByteArray content;
        QStringList args;
        int code;
    } cases[] = {
        {"missing file", {}, {"info", dir.path() + "/absent.ptg"}, 1},
        {"truncated", good.left(good.size() / 2), {"info", damaged}, 1},
        {"garbage", QByteArray(3000, '\x7f'), {"render", damaged, dir.path() + "/o.png"}, 1},
        {"empty", "", {"render", damaged, dir.path() + "/o.bmp"}, 1},
        {"renamed file with two descriptions", twoDescriptions, {"info", damaged}, 1},
        {"unknown command", {}, {"paint", in}, 2},
        {"unknown extension", {}, {"render", in, dir.path() + "/o.tiff"}, 2},
        {"missing output", {}, {"render", in}, 2},
        {"bad quality", {}, {"render", "--quality", "200", in, dir.path() + "/o.jpg"}, 2},
    };
    for (const auto& c : cases) {
        if (c.args.contains(damaged)) {
            ASSERT_TRUE(test::writeAll(damaged, c.content));
        }
        expectOneLineError(run(c.args), c.code, c.what);
    }
    // The message of a damaged drawing names the file.
    test::writeAll(damaged, good.left(100));
    EXPECT_TRUE(run({"info", damaged}).err.contains("Abime.ptg"));
}
