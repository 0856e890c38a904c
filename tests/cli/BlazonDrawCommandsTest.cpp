// qiro-cli blazon-draw on a program folder holding the built catalogue and
// palettes: what it prints, the exit codes, and the drawing it writes (its
// layers, and the colours of its rendered picture).
#include "BlazonProgramFolder.h"
#include "RunCli.h"
#include "TestFiles.h"

#include "ZipArchive.h"

#include <QHash>
#include <QImage>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// The fixture shares the suite's folder of four extracted packages, and each test gets its own
// work folder for drawings and pictures.
class BlazonDraw : public test::BlazonFolderSuite {
protected:
    test::CliOutcome run(QStringList args)
    {
        args << "--program-folder" << folder->path();
        return test::runCli(args, work.path());
    }

    // The drawing rendered to a picture of the canvas's size.
    QImage rendered(const QString& ptg)
    {
        // The picture is converted to RGB888 so that every pixel reads as a plain opaque colour
        // for hueOf.
        const QString png = work.file("render.png");
        const test::CliOutcome r = run({"render", ptg, png});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB888);
    }

    // The names of the drawing's images, from bottom to top after image 0.
    QStringList layers(const QString& ptg)
    {
        // info runs without a program folder. The text between the first pair of quotes of each
        // "image N" line is the image's name, and value(0) is the shield's shape.
        const test::CliOutcome r = test::runCli({"info", ptg}, work.path());
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        QStringList names;
        for (const QString& l : r.out.split('\n'))
            if (l.startsWith("image ")) names << l.section('"', 1, 1);
        return names;
    }

    test::TempDir work;
};

// These are coarse colour classes, enough to tell the heraldic tinctures apart in rendered pixels.
enum class Hue { Blue, Gold, Red, White, Black };

// The order of the tests matters: white and black are tested first, then blue when blue outweighs
// both other channels. Gold needs strong red and green with weak blue, and anything else counts as
// Red. For example, (255, 215, 0) is Gold and (0, 0, 200) is Blue.
Hue hueOf(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 200 && g > 200 && b > 200) return Hue::White;
    if (r < 60 && g < 60 && b < 60) return Hue::Black;
    if (b > r && b > g) return Hue::Blue;
    if (r > 150 && g > 120 && b < 120) return Hue::Gold;
    return Hue::Red;
}

TEST_F(BlazonDraw, PrintsWhatItUnderstoodAndDrawsTheArms)
{
    const QString ptg = work.file("france.ptg");
    const test::CliOutcome r = run({"blazon-draw", "D'azur à trois fleurs de lys d'or", ptg});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // There is one line per understood part: "field TINCTURE", then "charge COUNT NAME TINCTURE".
    EXPECT_EQ(r.out, "field azur\ncharge 3 fleur de lys or\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(layers(ptg), (QStringList{"Français ancien", "Champ", "Fleur de lys"}));
    const QImage picture = rendered(ptg);
    // Every drawing here renders on an 840 x 1080 canvas.
    ASSERT_EQ(picture.size(), QSize(840, 1080));
    // The field between the charges, and the middle of each of the three
    // (two in chief, one below).
    EXPECT_EQ(hueOf(picture.pixel(420, 150)), Hue::Blue);
    EXPECT_EQ(hueOf(picture.pixel(420, 960)), Hue::Blue);
    int gold = 0;
    // This samples 21 pixels in a vertical run from -40 to +40 every 4 pixels through each of the
    // three charge centres. Of these 63 samples, more than 30 must be gold, which tolerates the
    // gaps in the lily's shape.
    for (QPoint p : {QPoint(230, 200), QPoint(610, 200), QPoint(420, 580)})
        for (int dy = -40; dy <= 40; dy += 4)
            gold += hueOf(picture.pixel(p + QPoint(0, dy))) == Hue::Gold;
    EXPECT_GT(gold, 30);
}

TEST_F(BlazonDraw, EnglishBlazonsAreUnderstoodInFrenchWords)
{
    const QString ptg = work.file("arms.ptg");
    const test::CliOutcome r =
        run({"blazon-draw", "Argent, on a chief gules three mullets or", ptg});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The English words print in French, and "on chef" marks charges placed on the ordinary rather
    // than on the field.
    EXPECT_EQ(r.out, "field argent\nordinary chef gueules\ncharge 3 étoile or on chef\n");
    EXPECT_EQ(layers(ptg), (QStringList{"Français ancien", "Champ", "Chef", "Étoile"}));
    const QImage picture = rendered(ptg);
    // Below the chief is the argent field, which reads White, and the top-left corner lies in the
    // gules chief.
    EXPECT_EQ(hueOf(picture.pixel(420, 700)), Hue::White);
    EXPECT_EQ(hueOf(picture.pixel(60, 70)), Hue::Red);
}

TEST_F(BlazonDraw, PartitionsTakeTheirTincturesInOrder)
{
    const QString ptg = work.file("parti.ptg");
    const test::CliOutcome r = run({"blazon-draw", "Coupé de gueules et d'or", ptg});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "field coupé gueules or\n");
    const QImage picture = rendered(ptg);
    // Coupé gives its first tincture to the upper half and its second to the lower half.
    EXPECT_EQ(hueOf(picture.pixel(420, 200)), Hue::Red);
    EXPECT_EQ(hueOf(picture.pixel(420, 800)), Hue::Gold);
}

TEST_F(BlazonDraw, QuartersTakeTheirFieldsAndCharges)
{
    const QString ptg = work.file("quartered.ptg");
    const test::CliOutcome r =
        run({"blazon-draw",
             "Quarterly, 1 and 4 azure three fleurs-de-lis or, 2 and 3 gules "
             "three lions passant guardant in pale or",
             ptg});
    // Leopards are drawn as lions until the catalogue holds a lion passant.
    ASSERT_LE(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.startsWith("field écartelé\nquarter 1\nfield azur\ncharge 3 fleur de lys or\n"))
        << r.out.toStdString();
    // An exit of 1 must go with exactly the "unknown léopard" line.
    EXPECT_EQ(r.code == 1, r.out.contains("\nunknown léopard\n")) << r.out.toStdString();
    const QImage picture = rendered(ptg);
    // Between the charges of each quarter: its own field.
    EXPECT_EQ(hueOf(picture.pixel(230, 80)), Hue::Blue);
    EXPECT_EQ(hueOf(picture.pixel(470, 80)), Hue::Red);
    EXPECT_EQ(hueOf(picture.pixel(60, 560)), Hue::Red);
    EXPECT_EQ(hueOf(picture.pixel(780, 560)), Hue::Blue);
}

TEST_F(BlazonDraw, ASemeStrewsItsChargeOverTheField)
{
    const QString ptg = work.file("seme.ptg");
    const test::CliOutcome r = run({"blazon-draw", "D'azur semé de fleurs de lys d'or", ptg});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The semé prints as a field line carrying its charge, field tincture and charge tincture.
    EXPECT_EQ(r.out, "field semé de fleur de lys azur or\n");
    EXPECT_EQ(layers(ptg), (QStringList{"Français ancien", "Champ", "Semé de fleur de lys"}));
    const QImage picture = rendered(ptg);
    int gold = 0, blue = 0;
    // The grid is 41 rows by 34 columns, 1394 samples. The field must outnumber the strewn
    // charges, yet over 100 must be gold.
    for (int y = 80; y < 900; y += 20)
        for (int x = 80; x < 760; x += 20) {
            gold += hueOf(picture.pixel(x, y)) == Hue::Gold;
            blue += hueOf(picture.pixel(x, y)) == Hue::Blue;
        }
    EXPECT_GT(gold, 100);
    EXPECT_GT(blue, gold);
}

// The beasts' attitudes each draw a picture of their own: every blazon
// below is drawn whole (nothing left unknown), no two of them give the same
// gold figure, the English words give the French attitude's picture, and a
// beast named without an attitude is drawn whole in its usual one.
TEST_F(BlazonDraw, TheAttitudesOfTheBeastsEachDrawTheirOwnPicture)
{
    const char* const french[] = {
        "lion passant",     "lion arrêté",      "cheval passant",   "cheval cabré",
        "cheval courant",   "cheval saillant",  "cheval issant",    "licorne passante",
        "licorne cabrée",   "licorne courante", "cerf courant",     "cerf élancé",
        "sanglier courant", "loup passant",     "griffon saillant", "coquille"};
    // Each blazon is drawn into the same file and rendered. Every 6th pixel in both directions
    // becomes '1' for gold, giving a 140 x 180 mask of 25200 characters. Equal masks mean the same
    // picture.
    const auto goldFigure = [&](const QString& blazon, QString* out) {
        const QString ptg = work.file("attitude.ptg");
        const test::CliOutcome r = run({"blazon-draw", blazon, ptg});
        EXPECT_EQ(r.code, 0) << blazon.toStdString() << ": " << r.out.toStdString();
        *out = r.out;
        const QImage picture = rendered(ptg);
        QByteArray mask;
        for (int y = 0; y < picture.height(); y += 6)
            for (int x = 0; x < picture.width(); x += 6)
                mask += hueOf(picture.pixel(x, y)) == Hue::Gold ? '1' : '0';
        EXPECT_GT(mask.count('1'), 500) << blazon.toStdString();
        return mask;
    };
    QHash<QByteArray, QString> seen;
    for (const char* charge : french) {
        const QString name = QString::fromUtf8(charge);
        const QString blazon =
            (name.startsWith("licorne") || name == "coquille" ? QStringLiteral("D'azur à la ")
                                                              : QStringLiteral("D'azur au ")) +
            name + QStringLiteral(" d'or");
        QString out;
        const QByteArray mask = goldFigure(blazon, &out);
        EXPECT_FALSE(out.contains("unknown")) << out.toStdString();
        EXPECT_FALSE(seen.contains(mask))
            << charge << " draws the picture of " << seen.value(mask).toStdString();
        // seen maps each mask to the first name that drew it, so a repeated mask names the earlier
        // charge.
        seen.insert(mask, name);
    }
    for (const auto& [english, same] :
         {std::pair{"Azure, a lion statant or", "lion arrêté"},
          std::pair{"Azure, a horse rearing or", "cheval cabré"},
          // Named without an attitude, the whole beast in its usual one.
          std::pair{"D'azur au cheval d'or", "cheval passant"},
          std::pair{"D'azur à la licorne d'or", "licorne passante"},
          std::pair{"D'azur au loup d'or", "loup passant"}}) {
        QString out;
        // An unseen mask gives an empty name and fails the comparison, so each of these blazons
        // must match one of the French pictures exactly.
        EXPECT_EQ(seen.value(goldFigure(QString::fromUtf8(english), &out)), QString::fromUtf8(same))
            << english << ": " << out.toStdString();
    }
}

TEST_F(BlazonDraw, UnknownWordsAreListedAndTheDrawingStillWritten)
{
    const QString ptg = work.file("wyvern.ptg");
    const test::CliOutcome r =
        run({"blazon-draw", "De gueules au wyvern d'or, à la bordure d'or", ptg});
    // Unknown words exit with 1 but the drawing is still written. Standard output lists them after
    // the parts that were understood, "d'or" included, since it followed the unknown beast.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "field gueules\nordinary bordure or\nunknown wyvern\nunknown d'or\n");
    EXPECT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("qiro-cli: ")) << r.err.toStdString();
    // The wyvern gives no layer; only the shield, the field and the bordure are drawn.
    EXPECT_EQ(layers(ptg), (QStringList{"Français ancien", "Champ", "Bordure"}));
}

TEST_F(BlazonDraw, TheShieldShapeCanBeChosen)
{
    const QString ptg = work.file("round.ptg");
    // "--shield 10" chooses the round shield, whose name is "Rond".
    ASSERT_EQ(run({"blazon-draw", "De sable plain", ptg, "--shield", "10"}).code, 0);
    EXPECT_EQ(layers(ptg).value(0), "Rond");
    const QImage picture = rendered(ptg);
    EXPECT_EQ(hueOf(picture.pixel(420, 540)), Hue::Black);
    // The point above the round shield is outside it and shows the white background.
    EXPECT_EQ(hueOf(picture.pixel(420, 80)), Hue::White); // above the round shield
}

TEST_F(BlazonDraw, AWrongCommandLineExitsWithTwo)
{
    // Each line is refused with exit 2 and one error line: a missing output file, shield 0, and an
    // unknown palette.
    for (const QStringList& args :
         {QStringList{"blazon-draw", "D'or"},
          QStringList{"blazon-draw", "D'or", "x.ptg", "--shield", "0"},
          QStringList{"blazon-draw", "D'or", "x.ptg", "--palette", "Nowhere"}}) {
        const test::CliOutcome r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.errLines().size(), 1);
    }
}

} // namespace
