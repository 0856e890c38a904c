// The arms built from a description, layer by layer: charges that accompany
// an ordinary never lie on it, charges on a piece keep within it, the parts
// of a parted field take their own contents, a counterchanged charge takes
// the other tincture in each part, and counts past the limit are strewn.
#include "blazon/ArmsBuilder.h"
#include "blazon/BlazonParser.h"
#include "document/Drawing.h"

#include "TestFiles.h"
#include "ZipArchive.h"

#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::blazon;

namespace {

// The three packages are extracted once per suite into a shared folder that all tests read. Each
// test gets its own work folder for the builder's temporary files.
class ArmsLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new test::TempDir;
        // Because ASSERT_TRUE is inside the loop, a package that fails to extract stops the rest
        // from being extracted.
        for (const char* package : {"ezxelem.zip", "ezxpal.zip", "ezxblaz.zip"}) {
            ZipArchive zip(test::builtPackagesFolder() + "/" + package);
            ASSERT_TRUE(zip.extractAll(folder->path(), ZipArchive::Folders::KeepFolders))
                << package;
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // Parses the blazon and builds arms from whatever was read, even if some words were not
    // placed. The builder's paths point at the extracted packages, and its temporary files go into
    // this test's work folder. The trailing slash is part of the temporary-folder option.
    ArmsBuild build(const QString& blazon)
    {
        const BlazonReading r = BlazonParser().read(blazon);
        ArmsBuildOptions options;
        options.tempFolder = work.path() + "/";
        return ArmsBuilder(Paths(folder->path())).build(r.arms, blazon, "Armes", options);
    }

    // The layers of a drawing named name (its first word), bottom to top.
    static QList<int> layersNamed(const Drawing& d, const QString& name)
    {
        QList<int> out;
        // Searches layers 1 to lastIndex inclusive; index 0 is never returned. Only the first word
        // of each layer's name is compared, so a name such as "Étoile d'argent" matches "Étoile".
        for (int i = 1; i <= d.lastIndex(); ++i)
            if (d.image(i).name.section(' ', 0, 0) == name) out << i;
        return out;
    }

    // Whether the layer covers canvas pixel (x, y).
    static bool opaque(const Drawing& d, int layer, int x, int y)
    {
        const auto& img = d.image(layer);
        // Converts canvas coordinates into coordinates within the layer's image, which sits at
        // (img.x, img.y). For example, a layer at x = 100 checked at canvas x = 150 reads column
        // 50. Any point outside the image counts as uncovered.
        const int col = x - img.x, row = y - img.y;
        return row >= 0 && col >= 0 && row < img.opacity.height() && col < img.opacity.width() &&
               img.opacity.at(row, col) > 0;
    }

    // Samples every second pixel in each direction, so the result is about a quarter of the
    // covered area. Thresholds compared with it are in these sampled units.
    static int opaqueCount(const Drawing& d, int layer)
    {
        int n = 0;
        for (int y = 0; y < d.height(); y += 2)
            for (int x = 0; x < d.width(); x += 2)
                n += opaque(d, layer, x, y);
        return n;
    }

    // Pixels opaque in both layers.
    static int shared(const Drawing& d, int a, int b)
    {
        // Unlike opaqueCount, checks every pixel, so even a single overlapping pixel is found.
        int n = 0;
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                n += opaque(d, a, x, y) && opaque(d, b, x, y);
        return n;
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite, so it lives for the whole suite.
    static test::TempDir* folder;
    test::TempDir work;
};
test::TempDir* ArmsLayout::folder = nullptr;

struct AccompanyCase {
    const char* blazon;
    const char* ordinary; // its layer's name
    const char* charge;
};

// Every charge group is expected on a single layer. The charge must also cover more than 500
// sampled pixels, so an empty layer cannot pass the no-overlap checks by having nothing to
// overlap.
TEST_F(ArmsLayout, AccompanyingChargesNeverLieOnTheirOrdinary)
{
    for (const AccompanyCase& c :
         {AccompanyCase{"De sable au chevron d'or accompagné de trois coquilles d'argent, au chef "
                        "d'hermine",
                        "Chevron", "Coquille"},
          AccompanyCase{"De gueules à la fasce d'argent accompagnée de six croisettes d'or",
                        "Fasce", "Croisette"},
          AccompanyCase{"D'azur à la bande d'or accompagnée de deux étoiles d'argent", "Bande",
                        "Étoile"},
          AccompanyCase{"D'or à la croix de gueules cantonnée de seize alérions d'azur", "Croix",
                        "Alérion"},
          AccompanyCase{"D'argent au sautoir de gueules cantonné de quatre roses du même",
                        "Sautoir", "Rose"},
          AccompanyCase{"D'azur au pal d'argent accosté de deux lions d'or", "Pal", "Lion"}}) {
        const ArmsBuild b = build(QString::fromUtf8(c.blazon));
        ASSERT_TRUE(b.drawing) << c.blazon;
        const Drawing& d = *b.drawing;
        const QList<int> ordinary = layersNamed(d, QString::fromUtf8(c.ordinary));
        const QList<int> charges = layersNamed(d, QString::fromUtf8(c.charge));
        ASSERT_EQ(ordinary.size(), 1) << c.blazon;
        ASSERT_EQ(charges.size(), 1) << c.blazon;
        EXPECT_GT(opaqueCount(d, charges[0]), 500) << c.blazon;
        EXPECT_EQ(shared(d, ordinary[0], charges[0]), 0) << c.blazon;
        // Nor on the chief.
        for (int chief : layersNamed(d, "Chef"))
            EXPECT_EQ(shared(d, chief, charges[0]), 0) << c.blazon;
    }
}

TEST_F(ArmsLayout, ChargesOnAPieceKeepWithinIt)
{
    for (const AccompanyCase& c :
         {AccompanyCase{"D'azur au chef d'or chargé de trois tourteaux de gueules", "Chef",
                        "Tourteau"},
          AccompanyCase{"D'or à la bande d'azur chargée de trois étoiles d'argent", "Bande",
                        "Étoile"},
          AccompanyCase{"De gueules à la bordure d'argent chargée de huit besants d'or", "Bordure",
                        "Besant"}}) {
        const ArmsBuild b = build(QString::fromUtf8(c.blazon));
        ASSERT_TRUE(b.drawing) << c.blazon;
        const Drawing& d = *b.drawing;
        // value(0) gives 0 when no layer has the name. Since real layer indices start at 1, the
        // ASSERT_GT checks below catch a missing layer.
        const int piece = layersNamed(d, QString::fromUtf8(c.ordinary)).value(0);
        const int charge = layersNamed(d, QString::fromUtf8(c.charge)).value(0);
        ASSERT_GT(piece, 0);
        ASSERT_GT(charge, 0);
        const int on = shared(d, piece, charge);
        // Counts charge pixels that lie outside the piece; any such pixel fails the case.
        int outside = 0;
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                outside += opaque(d, charge, x, y) && !opaque(d, piece, x, y);
        EXPECT_GT(on, 500) << c.blazon;
        EXPECT_EQ(outside, 0) << c.blazon;
    }
}

// Takes x = 420 as the line between the dexter and sinister halves, and samples every second
// pixel.
TEST_F(ArmsLayout, EachPartTakesItsOwnContents)
{
    const ArmsBuild b = build(
        QStringLiteral("Parti : au 1 d'or au lion de sable, au 2 d'argent à la fasce de gueules"));
    ASSERT_TRUE(b.drawing);
    const Drawing& d = *b.drawing;
    const int lion = layersNamed(d, "Lion").value(0);
    const int fasce = layersNamed(d, "Fasce").value(0);
    ASSERT_GT(lion, 0);
    ASSERT_GT(fasce, 0);
    // The lion in the dexter half, the fess in the sinister half only.
    int lionLeft = 0, lionRight = 0, fessLeft = 0, fessRight = 0;
    for (int y = 0; y < d.height(); y += 2)
        for (int x = 0; x < d.width(); x += 2) {
            (x < 420 ? lionLeft : lionRight) += opaque(d, lion, x, y);
            (x < 420 ? fessLeft : fessRight) += opaque(d, fasce, x, y);
        }
    EXPECT_GT(lionLeft, 1000);
    EXPECT_EQ(lionRight, 0);
    EXPECT_GT(fessRight, 1000);
    EXPECT_EQ(fessLeft, 0);
}

TEST_F(ArmsLayout, ACounterchangedChargeIsDrawnOncePerPart)
{
    // A counterchanged lion is expected as two layers, one for each part of the field.
    const ArmsBuild b = build(QStringLiteral("Parti d'or et d'azur au lion de l'un en l'autre"));
    ASSERT_TRUE(b.drawing);
    const Drawing& d = *b.drawing;
    const QList<int> lions = layersNamed(d, "Lion");
    ASSERT_EQ(lions.size(), 2);
    // One half each, in the other part's tincture: blue on the gold half.
    const auto& left = d.image(lions[0]);
    int blue = 0, any = 0;
    for (int y = 0; y < d.height(); y += 3)
        for (int x = 0; x < 420; x += 3) {
            if (!opaque(d, lions[0], x, y)) continue;
            ++any;
            // Reads the colour in layer coordinates, at 3 bytes per pixel in BGR order. The row y
            // - left.y is in range because opaque() has just confirmed the pixel. A pixel counts
            // as blue when its blue byte exceeds its red byte by more than 60, which gold's high
            // red rules out.
            const uchar* p = left.colour.constScanLine(y - left.y) + 3 * (x - left.x);
            blue += p[0] > p[2] + 60; // BGR
        }
    EXPECT_GT(any, 500);
    EXPECT_GT(blue, any / 2);
}

TEST_F(ArmsLayout, CountsPastTheLimitAreStrewn)
{
    // 200 charges is more than the builder draws one by one, so they must become a single "Semé"
    // layer. lastIndex + 1 counts every layer, including index 0, against kMaxLayers.
    const ArmsBuild b = build(QStringLiteral("D'azur à 200 besants d'or"));
    ASSERT_TRUE(b.drawing);
    EXPECT_EQ(layersNamed(*b.drawing, "Semé").size(), 1);
    EXPECT_LE(b.drawing->lastIndex() + 1, BlazonLimits::kMaxLayers);
}

} // namespace
