// qiro-cli and filters: render recomputes the results from the drawing's
// settings and the program folder's sources; info prints the filters.
#include "EditDrawing.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TextFile.h"

#include "FieldLines.h"
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

using test::fieldLine;

class CliFilters : public ::testing::Test {
protected:
    test::TempDir dir;
    QString program() const { return dir.path() + "/program"; }

    void SetUp() override
    {
        const QString f = program() + "/sources/filtres22/";
        QDir().mkpath(f + "textures");
        QDir().mkpath(f + "champsar");
        ASSERT_TRUE(Pictures::writeBmp(newBitmap(4, 4, 128, 128, 128), f + "textures/grain.bmp"));
        ASSERT_TRUE(Pictures::writeBmp(newBitmap(4, 4, 128, 255, 128), f + "champsar/chsar01.bmp"));
        ASSERT_TRUE(TextFile::writeLines(program() + "/sources/Ecus filtres.txt", {"ec001Ancien"}));
    }

    // A plain grey arms drawing of 6 x 4 with the given settings lines and
    // general filter line.
    QString drawing(const QStringList& settings)
    {
        const QString path = dir.path() + "/Gris.ptg";
        auto d = DrawingCreator::create(Drawing::Kind::Arms, 6, 4, "x", dir.path() + "/temp/", {});
        EXPECT_TRUE(d);
        // Image 0 stays transparent: it is composed over the filters.
        EXPECT_EQ(ImageInsertion::add(*d, newBitmap(6, 4, 200, 200, 200), "gris", "ex",
                                      ImageInsertion::Variant::TemporaryFolder),
                  1);
        test::edit(*d).filterSettings = settings;
        d->filePath = d->documentFile = path;
        DisplayOptions general;
        general.generalFilterOn = true;
        general.generalFilterNumber = 10;
        general.generalFilterApplication = 7; // 40 %
        EXPECT_TRUE(PtgWriter::write(*d, general, true));
        return path;
    }

    QString run(const QStringList& args, int* code)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(QIRO_BINARY_DIR "/bin/qiro-cli"), args);
        p.waitForFinished(60000);
        *code = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }
};

} // namespace

TEST_F(CliFilters, RenderRecomputesTheFilters)
{
    const QString in = drawing({fieldLine("TE10|\\sources\\filtres22\\textures\\grain.bmp"),
                                fieldLine("CH10|C:\\old\\champs\\chsec01.bmp")});
    const struct {
        const char* what;
        QStringList extra;
        int red; // at column 0 (general filter 10 at 40 %: 50 brighter)
    } cases[] = {
        // The general filter first: 250. Light (an arms drawing takes the
        // field as "chsar" + its name from the sixth character): green
        // field, s = 150, d = -127 * 150 / 255 = -74.7: 175.3 -> 175, one
        // down: 174; the texture grey 128 at 10 takes 63.25: 110.75 -> 111.
        {"with filters", {"--program-folder", program()}, 111},
        {"without filters", {"--no-filters", "--program-folder", program()}, 200},
        // Another program folder without the sources: only the general filter.
        {"sources missing", {"--program-folder", dir.path() + "/empty"}, 250},
    };
    for (const auto& c : cases) {
        const QString out = dir.path() + "/out.bmp";
        int code = -1;
        const QString text = run(QStringList{"render", in, out} + c.extra, &code);
        ASSERT_EQ(code, 0) << c.what << ": " << text.toStdString();
        const QImage img = Pictures::readBmp(out);
        ASSERT_FALSE(img.isNull()) << c.what;
        EXPECT_EQ(img.constScanLine(1)[2], c.red) << c.what;
    }
}

TEST_F(CliFilters, InfoPrintsTheFilters)
{
    const QString in = drawing(
        {fieldLine("TE10|\\sources\\filtres22\\textures\\grain.bmp"), fieldLine("OM4|10|1|4")});
    int code = -1;
    const QString text = run({"info", in}, &code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(text.endsWith("general filter: 10 at 40%\n"
                              "filter: TE10" +
                              QString(QChar(0xA4)) +
                              "\\sources\\filtres22\\textures\\grain.bmp\n"
                              "filter: OM4" +
                              fieldLine("|10|1|4") + "\n"))
        << text.toStdString();
}
