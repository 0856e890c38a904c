// Filter results from settings: lookups in a small program folder, the
// preview of light fields, textures and contours, storing them, and a
// drawing that keeps its filters through saving and reopening.
#include "filters/FilterResults.h"
#include "filters/ReliefOperations.h"
#include "filters/ReliefSteps.h"

#include "compositing/Compositor.h"
#include "document/DrawingHistory.h"
#include "layers/DrawingCreator.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"
#include "TextFile.h"

#include "FieldLines.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

using test::fieldLine;

int red(const QImage& img, int x = 0, int y = 0)
{
    return img.constScanLine(y)[3 * x + 2];
}

// A program folder with one shield code and plain one-colour sources of
// 4 x 4 pixels.
class FilterFolder : public ::testing::Test {
protected:
    test::TempDir dir;
    QString root() const { return dir.path() + "/"; }

    void put(const QString& folder, const QString& name, QImage picture)
    {
        const QString path = root() + "sources/filtres22/" + folder + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(Pictures::writeBmp(picture, path));
    }
    void SetUp() override
    {
        test::useBuiltLanguageTable();
        QDir().mkpath(root() + "sources");
        ASSERT_TRUE(TextFile::writeLines(root() + "sources/Ecus filtres.txt",
                                         {"ec001Ancien", "ec002Moderne"}));
        put("champsar", "chsar01 haut.bmp", newBitmap(4, 4, 255, 128, 128));
        put("champsec", "chsec01 haut.bmp", newBitmap(4, 4, 255, 128, 128));
        put("champsec", "chsec02 plat.bmp", newBitmap(4, 4, 128, 128, 128));
        put("champsecp", "ec001 bombe.bmp", newBitmap(4, 4, 200, 100, 100));
        put("champsecp", "ec002 bombe.bmp", newBitmap(4, 4, 0, 0, 0));
        put("formes", "ec001 a.bmp", newBitmap(4, 4, 200, 200, 200));
        put("formes", "ec001 b.bmp", newBitmap(4, 4, 235, 235, 235));
        put("formes", "ec002 a.bmp", newBitmap(4, 4, 0, 0, 0));
        put("textures", "grain.jpg", newBitmap(4, 4, 128, 128, 128)); // a BMP under a .jpg name
        put("textures", "pierre.bmp", newBitmap(4, 4, 200, 200, 200));
    }
};

} // namespace

TEST_F(FilterFolder, ListsAndLookups)
{
    const FilterSources s(root());
    ASSERT_EQ(s.shieldCodes().size(), 2u);
    EXPECT_EQ(s.shieldCodes()[1].name, "Moderne");
    EXPECT_EQ(s.lightFields(true, "ec001").size(), 3u); // two common, one of the code
    EXPECT_EQ(s.lightFields(false, "ec001").size(), 1u);
    EXPECT_EQ(s.contours("ec001").size(), 2u);
    EXPECT_EQ(s.contours("").size(), 0u);

    const struct {
        const char* line;
        bool shield;
        const char* found; // folder/name, "" for not found
    } cases[] = {
        {"CH10|\\sources\\filtres22\\champsec\\chsec01 haut.bmp", true,
         "champsec/chsec01 haut.bmp"},
        {"CH10|..\\..\\..\\..\\etc\\CHSEC01 HAUT.BMP", true, "champsec/chsec01 haut.bmp"},
        // An old "champs" folder: "chsec" + the name from its sixth character.
        {"CH10|\\sources\\filtres22\\champs\\chsXX01 haut.bmp", true, "champsec/chsec01 haut.bmp"},
        // Arms drawings take "chsar" + the same.
        {"CH10|\\sources\\filtres22\\champsec\\chsec01 haut.bmp", false,
         "champsar/chsar01 haut.bmp"},
        {"CH10|\\sources\\filtres22\\champsecp\\ec002 bombe.bmp", true, ""}, // not of code ec001
        {"CH10|\\sources\\filtres22\\champsec\\absent.bmp", true, ""},
        {"FO5|\\sources\\filtres22\\formes\\ec001 b.bmp", true, "formes/ec001 b.bmp"},
        {"FO5|\\sources\\filtres22\\formes\\ec002 a.bmp", true, ""},
        {"TE5|\\sources\\filtres22\\texturesec\\grain.gif", true, "textures/grain.jpg"},
        {"TE5|\\sources\\filtres22\\texturesar\\pierre.bmp", false, "textures/pierre.bmp"},
        {"TE5|\\sources\\filtres22\\textures\\../../sources/Ecus filtres.txt", false, ""},
    };
    for (const auto& c : cases) {
        const FilterSettings read = FilterSettings::parse({fieldLine(c.line)});
        QStringList missing;
        const FilterSettings r = FilterResults::resolve(read, s, c.shield, "ec001", &missing);
        QString found;
        for (const auto& list : {r.lights, r.contours})
            for (const auto& f : list)
                found = f.folder + "/" + f.name;
        if (r.texture) found = r.texture->folder + "/" + r.texture->name;
        EXPECT_EQ(found, QString(c.found)) << c.line;
        EXPECT_EQ(missing.size(), *c.found ? 0 : 1) << c.line;
    }
    EXPECT_EQ(s.codeForSettings(FilterSettings::parse(
                  {fieldLine("CH1|\\x\\chsec01 haut.bmp"), fieldLine("FO1|\\x\\ec002 a.bmp")})),
              "ec002");
}

TEST_F(FilterFolder, PreviewOfEachFilter)
{
    const FilterSources sources(root());
    const QImage base = newBitmap(4, 4, 100, 100, 100);
    const struct {
        const char* what;
        QStringList lines;
        int strength;
        int preview; // red of a pixel of the preview
    } cases[] = {
        {"nothing", {}, 0, 100},
        // s = 150, d = 127 * 150 / 255 = 74.7: v = 175, then one down.
        {"one field", {fieldLine("CH10|\\x\\chsec01 haut.bmp")}, 150, 174},
        // map: red round((255 + 256) / 3) = 170, green round((128 + 256) / 3)
        // = 128; s = 225, d = 42 * 225 / 255 = 37.06: v = 137, one down.
        {"two fields",
         {fieldLine("CH10|\\x\\chsec01 haut.bmp"), fieldLine("CH10|\\x\\chsec02 plat.bmp")},
         225,
         136},
        // map red 200, green 100 at slider 1: s = 15, d = 5.9: 106, one up.
        {"weak field", {fieldLine("CH1|\\x\\ec001 bombe.bmp")}, 15, 107},
        // T at 10 with grey 128: loss 127 * 127 / 255 = 63.25.
        {"texture", {fieldLine("TE10|\\x\\grain.gif")}, 0, 37},
        {"texture at 0", {fieldLine("TE0|\\x\\grain.gif")}, 0, 100},
        // The first contour is the map (200): 100 + 200 - 255.
        {"one contour", {fieldLine("FO10|\\x\\ec001 a.bmp")}, 0, 45},
        // The second is merged: 200 - 20 * 15 / 20 = 185; 100 + 185 - 255.
        {"two contours",
         {fieldLine("FO10|\\x\\ec001 a.bmp"), fieldLine("FO5|\\x\\ec001 b.bmp")},
         0,
         30},
    };
    for (const auto& c : cases) {
        FilterResults computer;
        const FilterSettings s =
            FilterResults::resolve(FilterSettings::parse(c.lines), sources, true, "ec001");
        const FilterResults::Computed r = computer.compute(base, s, sources, true);
        EXPECT_EQ(r.strength, c.strength) << c.what;
        EXPECT_EQ(red(r.preview, 2, 2), c.preview) << c.what;
        // The same lines twice give the same preview: nothing carries over.
        EXPECT_EQ(computer.compute(base, s, sources, true).preview, r.preview) << c.what;
    }
}

// More light fields than the cache holds: each is merged in its order as
// it is read, whether it came from the cache or not, and the cache stays
// true to the files.
TEST_F(FilterFolder, ManyLightFieldsMergeInTheirOrder)
{
    QStringList lines;
    std::vector<QImage> fields;
    for (int i = 0; i < 30; ++i) {
        const QString name = QStringLiteral("chsec%1 n.bmp").arg(i + 10);
        fields.push_back(newBitmap(4, 4, quint8(100 + 5 * i), quint8(200 - 3 * i), quint8(7 * i)));
        put("champsec", name, fields.back());
        lines << fieldLine(qPrintable("CH" + QString::number(1 + i % 3) + "|\\x\\" + name));
    }
    const FilterSources sources(root());
    const FilterSettings s =
        FilterResults::resolve(FilterSettings::parse(lines), sources, true, "ec001");
    ASSERT_EQ(s.lights.size(), 30u);

    QImage map = fields[0].copy();
    std::vector<int> values;
    for (int i = 0; i < 30; ++i) {
        values.push_back(1 + i % 3);
        if (i > 0) ReliefOperations::mergeLight(map, fields[size_t(i)]);
    }
    QImage expected = newBitmap(4, 4, 100, 100, 100);
    ReliefOperations::applyLight(ReliefOperations::lightStrength(values), map, expected);

    FilterResults computer;
    for (int pass = 0; pass < 2; ++pass) {
        const FilterResults::Computed r =
            computer.compute(newBitmap(4, 4, 100, 100, 100), s, sources, true);
        EXPECT_EQ(r.maps[FilterResults::kLight], map) << "pass " << pass;
        EXPECT_EQ(r.preview, expected) << "pass " << pass;
    }
}

TEST_F(FilterFolder, KeptThroughSavingAndReopening)
{
    ReliefSteps::installForThisRun();
    QDir().mkpath(root() + "temp");
    QDir().mkpath(root() + "imgptg");
    auto d = DrawingCreator::create(Drawing::Kind::Shield, 4, 4, "Dessin", root() + "temp/", {});
    ASSERT_TRUE(d);
    d->filePath = root() + "imgptg/lit.ptg";
    // What Valider stores.
    const FilterSources sources(root());
    const FilterSettings s =
        FilterResults::resolve(FilterSettings::parse({fieldLine("CH10|\\x\\chsec01 haut.bmp"),
                                                      fieldLine("FO10|\\x\\ec001 a.bmp"),
                                                      fieldLine("OM3|2|0|4"), fieldLine("FL2|3")}),
                               sources, true, "ec001");
    FilterResults computer;
    FilterResults::store(*d, computer.compute(FilterResults::unfiltered(*d), s, sources, true), s);
    EXPECT_TRUE(d->modified());
    EXPECT_TRUE(d->content().lightPresent);
    EXPECT_FALSE(d->noContour());
    EXPECT_TRUE(d->content().shadowOn && d->content().haloOn);
    EXPECT_EQ(d->content().lightStrength, 150);
    EXPECT_EQ(d->filterSettings().size(), 4);

    DisplayOptions filters;
    filters.filters3D = true;
    Compositor().composeFullPreview(*d, filters, false, true);
    const QImage before = d->fullPreview.copy();
    // The window's preview is what the stored results give.
    EXPECT_EQ(FilterResults::composePreview(
                  *d, computer.compute(FilterResults::unfiltered(*d), s, sources, true), s),
              before);
    Compositor().composeFullPreview(*d, filters, false, true);
    const auto results = d->filterResults();
    ASSERT_TRUE(PtgWriter::write(*d, filters, true));

    // Undo puts the drawing back without filters.
    d->history().undo();
    EXPECT_FALSE(d->content().lightPresent);
    EXPECT_TRUE(d->noContour());

    PtgReader::Result read = PtgReader::read(root() + "imgptg/lit.ptg", root() + "temp2/");
    ASSERT_TRUE(read.drawing);
    Drawing& again = *read.drawing;
    EXPECT_EQ(again.filterSettings(), s.lines());
    ASSERT_TRUE(FilterResults::recompute(again, root(), true));
    EXPECT_FALSE(again.modified());
    EXPECT_EQ(again.content().lightStrength, 150);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(again.filterResults()[size_t(k)], results[size_t(k)]) << k;
    Compositor().composeFullPreview(again, filters, false, true);
    EXPECT_EQ(again.fullPreview, before);
    FilterSteps::install(nullptr);
}
