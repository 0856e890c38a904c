/*
 * Tests for the figurative picture generator, its catalogue, the cutting attitudes and the
 * line-art helpers. conventionBroken is the shared pixel checker: it scans a picture once for
 * size, colour, border and red-to-light spacing rules, then flood-fills from the white body to
 * prove the contour is closed. The parameterised suite runs that checker over every entry of each
 * family at several boxes. Other tests fix determinism across calls and threads, the blurred twin,
 * rejection of bad codes, entries or sizes, and the code, name and size rules of the catalogue.
 */
#include "FigurativeArt.h"
#include "Attitudes.h"
#include "LineArt.h"

#include <QSet>
#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace qiro::elements;

namespace {

// A red with zero green and blue counts as a tint only above 8, so qRgb(8, 0, 0) is near black
// rather than red.
bool isRedTint(QRgb c)
{
    return qGreen(c) == 0 && qBlue(c) == 0 && qRed(c) > 8;
}
bool isPureRed(QRgb c)
{
    return c == qRgb(255, 0, 0);
}
bool isWhite(QRgb c)
{
    return c == qRgb(255, 255, 255);
}
// Pixels with every channel at most 8 are the black that stops the body fill below.
bool isNearBlack(QRgb c)
{
    return qRed(c) <= 8 && qGreen(c) <= 8 && qBlue(c) <= 8;
}

// Everything the catalogue asks of a figurative picture; returns the first
// broken rule, or an empty text.
std::string conventionBroken(const QImage& img, QSize box)
{
    // Rules are checked in this order and the first failure is returned, so a wrong format hides
    // every later fault.
    if (img.isNull() || img.format() != QImage::Format_RGB32) return "not an RGB32 picture";
    if (img.width() > box.width() || img.height() > box.height()) return "larger than its box";
    // At least one side must match the box exactly: 64x50 in a 64x64 box passes, 60x50 fails.
    if (img.width() != box.width() && img.height() != box.height())
        return "does not fill its box on either side";
    const int w = img.width(), h = img.height();
    // Reads the scan line as 32-bit pixels directly, which the RGB32 check above makes valid.
    const auto at = [&](int x, int y) {
        return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
    };
    QSet<QRgb> colours;
    long white = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rebuilding the colour drops the alpha byte, so the colour count and the exact
            // comparisons below ignore it.
            const QRgb c = qRgb(qRed(at(x, y)), qGreen(at(x, y)), qBlue(at(x, y)));
            colours.insert(c);
            const bool grey = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            // Allowed colours are greys (r = g = b) and reds with zero green and blue: (200, 0, 0)
            // passes, (200, 10, 0) fails.
            if (!grey && !(qGreen(c) == 0 && qBlue(c) == 0))
                return "a colour that is neither grey nor a dark red";
            for (QRgb marker :
                 {qRgb(0, 255, 0), qRgb(177, 178, 179), qRgb(1, 255, 1), qRgb(1, 2, 254)})
                if (c == marker) return "a reserved marker colour";
            // Every pixel on the outer edge must be exactly (255, 0, 0).
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && !isPureRed(c))
                return "the border is not pure red";
            // Only exact (255, 255, 255) counts as body; lighter greys do not.
            white += isWhite(c);
            // No shade of red touches a light pixel: red and white are
            // always parted by black.
            if (isRedTint(c))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // The 3x3 neighbourhood is scanned; a non-red neighbour with red above 128
                        // is a light grey, which must not touch any red tint.
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && !isRedTint(at(nx, ny)) &&
                            qRed(at(nx, ny)) > 128)
                            return "red touches a light pixel";
                    }
            // Pure red keeps two pixels from anything light, so a fill of
            // the body never meets the outside even through anti-aliasing.
            if (isPureRed(c))
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // The 5x5 window around pure red may hold no pixel whose three channels
                        // are all at least 192.
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && qRed(at(nx, ny)) >= 192 &&
                            qGreen(at(nx, ny)) >= 192 && qBlue(at(nx, ny)) >= 192)
                            return "a light pixel lies within two pixels of pure red";
                    }
        }
    // Distinct colours are counted after alpha was dropped, so the limit is on visible colours.
    if (colours.size() > 256) return "more than 256 colours";
    if (white == 0) return "no white body";
    // A fill from any body pixel, spreading even diagonally over everything
    // that is not black, never reaches the outside: the contour is closed and
    // at least two pixels thick at its core.
    std::vector<std::uint8_t> seen(size_t(w) * size_t(h), 0);
    std::vector<int> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isWhite(at(x, y)) && !seen[size_t(y * w + x)]) {
                // Marking before pushing puts each pixel on the stack at most once.
                seen[size_t(y * w + x)] = 1;
                stack.push_back(y * w + x);
                while (!stack.empty()) {
                    const int i = stack.back();
                    stack.pop_back();
                    // The flat index i = y * w + x is split back: with w = 64, i = 130 gives (2,
                    // 2).
                    const int cx = i % w, cy = i / w;
                    // Since the border is pure red, reaching any red tint means the body connects
                    // to the outside.
                    if (isRedTint(at(cx, cy))) return "a fill leaks from the body to the outside";
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = cx + dx, ny = cy + dy;
                            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                            const size_t j = size_t(ny * w + nx);
                            // The fill crosses every pixel that is not near black, including greys
                            // and diagonal steps, so only a black line can hold it back.
                            if (!seen[j] && !isNearBlack(at(nx, ny))) {
                                seen[j] = 1;
                                stack.push_back(int(j));
                            }
                        }
                }
            }
    return {};
}

// One run of the parameterised suite: the family letter, the target box and whether the blurred
// variant is drawn.
struct FamilyCase {
    char family;
    QSize box;
    bool blurred;
};

// Gives each parameter a readable name in test output, such as "m-45x61" or "a-150x150-blurred".
void PrintTo(const FamilyCase& c, std::ostream* os)
{
    *os << c.family << '-' << c.box.width() << 'x' << c.box.height()
        << (c.blurred ? "-blurred" : "");
}

class FigurativePictures : public ::testing::TestWithParam<FamilyCase> {};

// Every entry index of every element in the family is drawn and checked.
TEST_P(FigurativePictures, EveryEntryKeepsThePixelConventions)
{
    const FamilyCase c = GetParam();
    int checked = 0;
    for (const FigurativeElement& e : figurativeElements(c.family))
        for (int k = 0; k < e.entries.size(); ++k) {
            // Family 'o' keeps its natural proportions inside the box: a natural size of 400x100
            // in 160x160 gives 160x40; other families use the box as is.
            const QSize box =
                c.family == 'o' ? e.naturalSize.scaled(c.box, Qt::KeepAspectRatio) : c.box;
            // The blurred variant swaps the first letter for 'b', so "a1223" becomes "b1223".
            const QString code = c.blurred ? u'b' + e.code.mid(1) : e.code;
            const QImage img = drawFigurative(code, k, box, c.blurred);
            const std::string broken = conventionBroken(img, box);
            EXPECT_EQ(broken, "") << qPrintable(e.code) << " " << qPrintable(e.entries[k]) << " at "
                                  << box.width() << "x" << box.height();
            ++checked;
        }
    // Fails if the family yielded no entries, so the loop cannot pass with nothing checked.
    EXPECT_GT(checked, 0);
}

// The last case uses a non-square box to test the "fills one side" rule.
INSTANTIATE_TEST_SUITE_P(Families, FigurativePictures,
                         ::testing::Values(FamilyCase{'m', {64, 64}, false},
                                           FamilyCase{'a', {64, 64}, false},
                                           FamilyCase{'a', {150, 150}, true},
                                           FamilyCase{'o', {160, 160}, false},
                                           FamilyCase{'m', {45, 61}, false}));

TEST(FigurativePictures, LargeSizesKeepTheConventionsToo)
{
    // A few fixed codes and entries are checked at 270 and 600 pixels, beyond the suite's sizes.
    for (const auto& [code, entry] : {std::pair{"m1098", 0}, {"m1191", 1}, {"a1223", 0}}) {
        for (int side : {270, 600}) {
            const QImage img = drawFigurative(QString::fromLatin1(code), entry, QSize(side, side));
            EXPECT_EQ(conventionBroken(img, QSize(side, side)), "") << code << " at " << side;
        }
    }
    // The widest 'o' element is drawn at its full natural size.
    const auto& o = figurativeElements('o');
    ASSERT_FALSE(o.empty());
    const FigurativeElement& widest =
        *std::max_element(o.begin(), o.end(), [](const auto& a, const auto& b) {
            return a.naturalSize.width() < b.naturalSize.width();
        });
    EXPECT_EQ(
        conventionBroken(drawFigurative(widest.code, 0, widest.naturalSize), widest.naturalSize),
        "");
}

// Two draws with the same arguments must compare equal pixel for pixel.
TEST(FigurativePictures, SameBytesEveryTime)
{
    for (const char* code : {"m1098", "a1240", "o1280"}) {
        const QImage a = drawFigurative(QString::fromLatin1(code), 0, QSize(150, 150));
        const QImage b = drawFigurative(QString::fromLatin1(code), 0, QSize(150, 150));
        ASSERT_FALSE(a.isNull()) << code;
        EXPECT_EQ(a, b) << code;
    }
}

// The generator may draw on several threads: the pictures stay the same.
TEST(FigurativePictures, ThreadsDrawTheSamePictures)
{
    // Jobs mix families, square and non-square boxes.
    const std::vector<std::pair<QString, QSize>> jobs = {{QStringLiteral("m1150"), {270, 270}},
                                                         {QStringLiteral("a1240"), {150, 150}},
                                                         {QStringLiteral("o1282"), {300, 240}},
                                                         {QStringLiteral("m1191"), {420, 420}}};
    std::vector<QImage> serial;
    for (const auto& [code, box] : jobs)
        serial.push_back(drawFigurative(code, 0, box));
    // Each of the two threads fills its own slice, t * jobs.size() + k, so no element is written
    // twice and k % jobs.size() finds the serial twin.
    std::vector<QImage> parallel(jobs.size() * 2);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (size_t k = 0; k < jobs.size(); ++k)
                parallel[t * jobs.size() + k] = drawFigurative(jobs[k].first, 0, jobs[k].second);
        });
    for (auto& th : threads)
        th.join();
    for (size_t k = 0; k < parallel.size(); ++k)
        EXPECT_EQ(parallel[k], serial[k % jobs.size()]) << k;
}

TEST(FigurativePictures, BlurredTwinIsSofterAndSharesTheDrawing)
{
    const QImage crisp = drawFigurative(QStringLiteral("a1223"), 0, QSize(270, 270));
    const QImage soft = drawFigurative(QStringLiteral("b1223"), 0, QSize(270, 270), true);
    ASSERT_FALSE(soft.isNull());
    EXPECT_EQ(soft.size(), crisp.size());
    // Counts reds with zero green strictly between 8 and 255, the in-between shades that softening
    // produces; blue is not checked.
    const auto darkReds = [](const QImage& img) {
        long n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                n += qGreen(c) == 0 && qRed(c) > 8 && qRed(c) < 255;
            }
        return n;
    };
    // The blurred picture must have more than twice as many in-between reds as the crisp one.
    EXPECT_GT(darkReds(soft), 2 * darkReds(crisp));
    // The 'a' code with the blurred flag must give the same image as the 'b' code with it.
    EXPECT_EQ(drawFigurative(QStringLiteral("a1223"), 0, QSize(270, 270), true), soft);
}

// Null is expected for an unknown code, an empty code, entry -1, entry one past the last and a
// zero width; the last valid entry still draws.
TEST(FigurativePictures, UnknownCodesAndEntriesGiveNoPicture)
{
    const QString first = figurativeElements('m').front().code;
    const int entries = int(figurativeElements('m').front().entries.size());
    EXPECT_TRUE(drawFigurative(QStringLiteral("m0001"), 0, QSize(64, 64)).isNull());
    EXPECT_TRUE(drawFigurative(QString(), 0, QSize(64, 64)).isNull());
    EXPECT_TRUE(drawFigurative(first, -1, QSize(64, 64)).isNull());
    EXPECT_TRUE(drawFigurative(first, entries, QSize(64, 64)).isNull());
    EXPECT_TRUE(drawFigurative(first, 0, QSize(0, 64)).isNull());
    EXPECT_FALSE(drawFigurative(first, entries - 1, QSize(64, 64)).isNull());
}

TEST(FigurativeCatalogue, CodesFillTheirSlots)
{
    struct Slots {
        char family;
        int first, count;
    };
    QSet<QString> codes;
    // The number ranges follow on: 'm' covers 1098 to 1217, 'a' 1218 to 1267, 'o' 1268 to 1292;
    // index 2 of 'm' must be "m1100".
    for (const Slots s : {Slots{'m', 1098, 120}, Slots{'a', 1218, 50}, Slots{'o', 1268, 25}}) {
        const auto& list = figurativeElements(s.family);
        ASSERT_EQ(int(list.size()), s.count) << s.family;
        for (int i = 0; i < int(list.size()); ++i) {
            const QString& code = list[size_t(i)].code;
            EXPECT_EQ(code, QString(QChar(s.family)) + QString::number(s.first + i));
            // The shared set makes codes unique across families, not only within one.
            EXPECT_FALSE(codes.contains(code)) << qPrintable(code);
            codes.insert(code);
        }
    }
    // An unknown family letter yields an empty list.
    EXPECT_TRUE(figurativeElements('z').empty());
}

TEST(FigurativeCatalogue, EnoughEntries)
{
    int charges = 0;
    for (char f : {'m', 'a'})
        for (const FigurativeElement& e : figurativeElements(f)) {
            EXPECT_GE(e.entries.size(), 1) << qPrintable(e.code);
            charges += int(e.entries.size());
        }
    // With the geometric charges of the first set, the catalogue passes 400.
    EXPECT_GE(charges, 340);
    // The average counts 'm' and 'a' elements only; with the 170 elements fixed by the slot test,
    // 2.0 per element equals the 340 floor.
    double perCharge =
        double(charges) / double(figurativeElements('m').size() + figurativeElements('a').size());
    EXPECT_GE(perCharge, 2.0);
}

TEST(FigurativeCatalogue, NamesFollowTheCatalogueRules)
{
    for (char f : {'m', 'a', 'o'}) {
        QSet<QString> names;
        for (const FigurativeElement& e : figurativeElements(f)) {
            for (const QString& name : {e.nameFr, e.nameEn}) {
                const qsizetype sep = name.indexOf(QLatin1String(" - "));
                if (f == 'o') {
                    EXPECT_EQ(sep, -1) << qPrintable(name);
                    EXPECT_FALSE(name.trimmed().isEmpty());
                } else {
                    // "Category - Sub-category", both parts present, one separator.
                    EXPECT_GT(sep, 0) << qPrintable(name);
                    // Searching again after the separator's three characters ensures there is only
                    // one.
                    EXPECT_EQ(name.indexOf(QLatin1String(" - "), sep + 3), -1) << qPrintable(name);
                    // "A - B" has the separator at 1 and size 5, above 4, so the second part is
                    // non-empty.
                    EXPECT_GT(name.size(), sep + 3) << qPrintable(name);
                }
                EXPECT_EQ(name, name.trimmed());
            }
            // Only French names are checked for uniqueness, and only within one family, since the
            // set restarts each family.
            EXPECT_FALSE(names.contains(e.nameFr)) << qPrintable(e.nameFr);
            names.insert(e.nameFr);
            QSet<QString> hints;
            for (const QString& hint : e.entries) {
                EXPECT_FALSE(hint.isEmpty()) << qPrintable(e.code);
                EXPECT_FALSE(hints.contains(hint)) << qPrintable(e.code) << " " << qPrintable(hint);
                hints.insert(hint);
                // Hints become archive member names.
                for (QChar ch : hint)
                    EXPECT_FALSE(ch == u'/' || ch == u'\\' || ch.unicode() < 32 || ch == u'¤')
                        << qPrintable(e.code) << " " << qPrintable(hint);
            }
            // 'o' elements may be any shape within these bounds; the other families must be
            // square.
            if (f == 'o') {
                EXPECT_GE(e.naturalSize.width(), 200) << qPrintable(e.code);
                EXPECT_LE(e.naturalSize.width(), 1600) << qPrintable(e.code);
                EXPECT_GE(e.naturalSize.height(), 60) << qPrintable(e.code);
                EXPECT_LE(e.naturalSize.height(), 1600) << qPrintable(e.code);
            } else {
                EXPECT_EQ(e.naturalSize.width(), e.naturalSize.height()) << qPrintable(e.code);
            }
        }
    }
}

// A body of 100 x 40 with a leg down its right side to 100, an eye cut in
// it, and a crumb standing apart below its middle.
Art beastForCutting()
{
    // Union of the fills spans 0..100 both ways because the leg reaches y = 100; the crumb (y 46
    // to 50) lies six units below the body, touching nothing.
    QPainterPath body, leg, crumb, eye;
    body.addRect(0, 0, 100, 40);
    leg.addRect(80, 30, 20, 70);
    crumb.addRect(40, 46, 4, 4);
    eye.addEllipse(QPointF(30, 20), 5, 5);
    Art a;
    a.fill(body).fill(leg).fill(crumb).cut(eye);
    return a;
}

TEST(Attitudes, CutsShrinkTheFigureToWhatStays)
{
    const Art beast = beastForCutting();
    ASSERT_EQ(beast.bounds(), QRectF(0, 0, 100, 100));
    // Couped at 70 %: the leg's lower part goes, the bounds follow.
    const Art c = couped(beast, 0.7);
    EXPECT_NEAR(c.bounds().bottom(), 70, 0.01);
    EXPECT_NEAR(c.bounds().width(), 100, 0.01);
    // Erased: ragged, so never lower than the couped line.
    EXPECT_LE(erased(beast, 0.7).bounds().bottom(), 70.01);
    // Issuing at 55 %: the crumb apart from the body is dropped, the eye
    // (a cut inside the body) stays.
    const Art i = issuing(beast, 0.55);
    EXPECT_NEAR(i.bounds().bottom(), 55, 0.01);
    bool crumb = false, eye = false;
    for (const SilhouettePart& p : i.parts) {
        // (42, 48) lies inside the crumb and (30, 20) is the eye's centre.
        if (!p.cut && p.path.contains(QPointF(42, 48))) crumb = true;
        if (p.cut && p.path.contains(QPointF(30, 20))) eye = true;
    }
    EXPECT_FALSE(crumb);
    EXPECT_TRUE(eye);
}

// The capped transform agrees with a brute-force search wherever the answer
// lies within the cap, and says "farther" elsewhere.
TEST(LineArt, DistancesMatchBruteForce)
{
    // A fixed seed keeps every round's features the same on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        // Round 0 is 23x17 with cap 2; round 5 is 58x42 with cap 12.
        const int w = 23 + round * 7, h = 17 + round * 5, cap = 2 + round * 2;
        std::vector<std::uint8_t> feature(size_t(w * h));
        for (auto& f : feature)
            f = random() % 29 == 0;
        // The last round has no features at all, so every pixel must report a distance beyond the
        // cap.
        if (round == 5) std::fill(feature.begin(), feature.end(), 0);
        std::vector<std::int32_t> d;
        squaredDistances(feature, w, h, cap, d);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // With no feature best stays INT32_MAX, above any cap squared, taking the
                // "farther" branch.
                int best = INT32_MAX;
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i)
                        if (feature[size_t(j * w + i)])
                            best = std::min(best, (i - x) * (i - x) + (j - y) * (j - y));
                const int got = d[size_t(y * w + x)];
                if (best <= cap * cap)
                    EXPECT_EQ(got, best) << x << "," << y << " round " << round;
                else
                    EXPECT_GT(got, cap * cap) << x << "," << y << " round " << round;
            }
    }
}

TEST(LineArt, NarrowCutsTurnBlackAndWideOpeningsShowTheField)
{
    // A square with a thin slit and a wide round window.
    Silhouette s;
    QPainterPath body;
    body.addRect(10, 10, 180, 180);
    s.push_back({body, false});
    QPainterPath slit;
    // The slit is 2 wide and the window has radius 35, testing a narrow and a wide opening.
    slit.addRect(40, 30, 2, 140);
    s.push_back({slit, true});
    QPainterPath window;
    window.addEllipse(QPointF(130, 100), 35, 35);
    s.push_back({window, true});
    const QImage img = drawLineArt(s, QSize(200, 200), lineArtStyleFor(200, false));
    EXPECT_EQ(conventionBroken(img, QSize(200, 200)), "");
    // x = 41 lies inside the slit's span 40 to 42.
    EXPECT_TRUE(isNearBlack(img.pixel(41, 100))); // the slit
    EXPECT_TRUE(isWhite(img.pixel(70, 100)));     // the body
    // The window's middle is expected to show the red field, and its top edge at y = 100 - 35 = 65
    // to be black.
    EXPECT_TRUE(isPureRed(img.pixel(130, 100)));  // the window's middle
    EXPECT_TRUE(isNearBlack(img.pixel(130, 65))); // the window's edge
    // (3, 3) lies outside the body, which starts at 10, so it is field red.
    EXPECT_TRUE(isPureRed(img.pixel(3, 3)));
}

} // namespace
