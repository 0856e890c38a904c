// The element generator: lines of partition, outlines, the pixel rules it
// enforces, its checks of names, deterministic archives, and the package the
// build made from the real sources.
#include "TestFiles.h"

#include "Catalogue.h"
#include "GeometricArt.h"
#include "Lines.h"
#include "Pixels.h"
#include "ZipWriter.h"
#include "figurative/FigurativeArt.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementImage.h"
#include "libraries/ElementLists.h"
#include "libraries/EntryNames.h"

#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

using namespace qiro;
using namespace qiro::elements;

namespace {

// The sources are read from the source tree, so these tests check the same files the build turns
// into the package.
const QString kSources = QStringLiteral(QIRO_SOURCE_DIR "/data/elements");
const QString kMessages = QStringLiteral(QIRO_SOURCE_DIR "/data/languages/designer-elements.txt");

// A load failure is recorded as a test failure, but the list, possibly empty, is still returned.
// Callers' size checks then fail instead of crashing.
QList<ShieldShape> shields()
{
    QList<ShieldShape> s;
    QString error;
    EXPECT_TRUE(loadShields(kSources + "/shields.txt", s, &error)) << error.toStdString();
    return s;
}

TEST(Lines, EveryVariantEndsOnItsTargetWithinItsAmplitude)
{
    struct Case {
        Line line;
        double least, most; // extent across the line
    };
    const Case cases[] = {
        {Line::Straight, 0, 0},    {Line::Indented, 17, 19},  {Line::Dancetty, 61, 63},
        {Line::Wavy, 58, 61},      {Line::Engrailed, 23, 25}, {Line::Invected, 23, 25},
        {Line::Embattled, 29, 31},
    };
    for (const Case& c : cases) {
        QPainterPath p;
        p.moveTo(10, 100);
        lineTo(p, {710, 100}, c.line);
        // Whatever its pattern, a decorated line must end exactly on its target, so the edges of a
        // shape still meet.
        EXPECT_EQ(p.currentPosition(), QPointF(710, 100)) << int(c.line);
        const QRectF r = p.boundingRect();
        // The decoration never runs past the ends of the segment; only its height across the line
        // varies.
        EXPECT_NEAR(r.left(), 10, 1e-9);
        EXPECT_NEAR(r.right(), 710, 1e-9);
        EXPECT_GE(r.height(), c.least) << int(c.line);
        EXPECT_LE(r.height(), c.most) << int(c.line);
    }
    // All seven variants appear in the cases, so a new variant fails here until it gets a case.
    EXPECT_EQ(lineVariants().size(), 7);
}

TEST(Lines, DecorationsOfAClosedShapeFaceTheSameWayWhateverTheCornerOrder)
{
    // A chief engrailed: its arcs bite into it, so the shape never reaches
    // below its straight edge; invected arcs stand out below it.
    const QList<QPointF> corners = {{0, 0}, {800, 0}, {800, 300}, {0, 300}};
    // The same rectangle, traced the other way round. closedShape must turn each decoration by the
    // shape's inside, not by the order of its corners.
    QList<QPointF> reversed = corners;
    std::reverse(reversed.begin(), reversed.end());
    for (const auto& c : {corners, reversed}) {
        // The tolerance lets the arcs touch the straight edge at their ends.
        EXPECT_NEAR(closedShape(c, Line::Engrailed).boundingRect().bottom(), 300, 1e-6);
        EXPECT_GT(closedShape(c, Line::Invected).boundingRect().bottom(), 320);
        EXPECT_GT(closedShape(c, Line::Embattled).boundingRect().bottom(), 320);
        // Even with its arcs biting in, the chief still holds its middle.
        EXPECT_TRUE(closedShape(c, Line::Engrailed).contains(QPointF(400, 150)));
    }
}

TEST(Outlines, ParsesPathCommandsAndRefusesBadOnes)
{
    // Absolute M, L and Z give a path whose bounding box is exactly the square.
    const QPainterPath square = parseOutline("M 0 0 L 10 0 L 10 10 L 0 10 Z");
    EXPECT_EQ(square.boundingRect(), QRectF(0, 0, 10, 10));
    // Cubic C and quadratic Q segments are accepted too.
    EXPECT_FALSE(parseOutline("M 0 0 C 1 1 2 2 3 3 Q 4 4 5 5 Z").isEmpty());
    // A missing coordinate, an unknown command, non-numbers, or a path that starts with L and has
    // three numbers each give an empty path, not a partial one.
    for (const char* bad : {"M 0", "M 0 0 X 1 1", "M a b", "L 1 2 3"})
        EXPECT_TRUE(parseOutline(bad).isEmpty()) << bad;
}

TEST(Outlines, ShieldShapesFillThePicture)
{
    const QList<ShieldShape> s = shields();
    ASSERT_GE(s.size(), 12);
    for (const ShieldShape& shape : s) {
        const QRectF r = shape.outline.boundingRect();
        // Each outline must lie within the model rectangle, be at least 700 wide and contain (420,
        // 540), the centre of the 840 x 1080 shield pictures the package holds.
        EXPECT_TRUE(shieldModel().contains(r)) << shape.french.toStdString();
        EXPECT_GE(r.width(), 700) << shape.french.toStdString();
        EXPECT_TRUE(shape.outline.contains(QPointF(420, 540))) << shape.french.toStdString();
    }
}

// Test pictures start as pure red, the background the conventions check against, and the callback
// paints on top of it.
QImage paint(QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    draw(p);
    return img;
}

TEST(Conventions, FindTheBrokenRules)
{
    struct Case {
        const char* what;
        QImage picture;
        const char* problem; // nullptr: none
    };
    // A black 20 x 20 square with a white 14 x 14 square inside leaves 13 - 10 = 3 pixels of black
    // between the white and the red. This is the case that passes.
    const auto outlined = [](QPainter& p) {
        p.fillRect(10, 10, 20, 20, Qt::black);
        p.fillRect(13, 13, 14, 14, Qt::white);
    };
    // A fault only has to appear somewhere in the joined problem texts, so other problems reported
    // for the same picture do not matter.
    const Case cases[] = {
        {"a white square outlined 3 pixels", paint({40, 40}, outlined), nullptr},
        {"white on red",
         paint({40, 40}, [](QPainter& p) { p.fillRect(10, 10, 20, 20, Qt::white); }),
         "within 2 pixels of pure red"},
        {"an outline of 1 pixel",
         paint({40, 40},
               [](QPainter& p) {
                   p.fillRect(10, 10, 20, 20, Qt::black);
                   // The white starts at 11, while red lies at 9: only 2 pixels from the white, so
                   // this picture breaks the same rule as white straight on red.
                   p.fillRect(11, 11, 18, 18, Qt::white);
               }),
         "within 2 pixels of pure red"},
        {"fur green",
         paint({40, 40},
               [&](QPainter& p) {
                   outlined(p);
                   // Pure green inside a valid outline is refused as a reserved colour.
                   p.fillRect(15, 15, 2, 2, QColor(0, 255, 0));
               }),
         "reserved marker colour"},
        {"reserved grey",
         paint({40, 40},
               [&](QPainter& p) {
                   outlined(p);
                   // This exact near-grey is reserved as well, so not every grey is allowed.
                   p.fillRect(15, 15, 2, 2, QColor(177, 178, 179));
               }),
         "reserved marker colour"},
        {"a pink blend",
         paint({40, 40},
               [&](QPainter& p) {
                   outlined(p);
                   // A red-to-white blend in the red background is neither a grey nor one of the
                   // accepted red shades.
                   p.fillRect(1, 1, 2, 2, QColor(255, 128, 128));
               }),
         "neither grey nor a red shade"},
    };
    for (const Case& c : cases) {
        const QStringList problems = conventionProblems(c.picture);
        // For a case with no problem, any problem found is printed.
        if (!c.problem) {
            EXPECT_TRUE(problems.isEmpty()) << c.what << ": " << problems.join("; ").toStdString();
        } else {
            EXPECT_TRUE(problems.join("; ").contains(c.problem))
                << c.what << ": " << problems.join("; ").toStdString();
        }
    }
    // x * 40 + y takes each value from 0 to 1599 once, and its (value % 256, value / 256) pair is
    // different each time. The picture therefore has 1600 colours, enough to set off the
    // colour-count rule.
    QImage rich(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            rich.setPixel(x, y, qRgb((x * 40 + y) % 256, (x * 40 + y) % 256, (x * 40 + y) / 256));
    EXPECT_TRUE(conventionProblems(rich).join(";").contains("colours"));
}

TEST(Conventions, AFigureTouchingTheEdgeIsFound)
{
    const struct {
        QPoint at; // the one black pixel of a 20 x 12 red picture
        bool touches;
    } cases[] = {
        {{10, 6}, false}, {{0, 0}, true}, {{19, 5}, true}, {{7, 11}, true}, {{1, 1}, false}};
    // The picture is 20 x 12, so x = 19 is the last column and y = 11 the last row. A pixel at (1,
    // 1), one in from the corner, does not touch.
    for (const auto& c : cases) {
        QImage picture(20, 12, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        picture.setPixel(c.at, qRgb(0, 0, 0));
        EXPECT_EQ(touchesEdge(picture), c.touches) << c.at.x() << ", " << c.at.y();
    }
}

// Every figurative entry, turned ones included, lies whole inside its
// picture and differs from the other entries of its element.
TEST(Conventions, FigurativeEntriesLieWholeInsideTheirPictureAndDiffer)
{
    // Only families m, a and o have figurative drawings.
    for (const char family : {'m', 'a', 'o'})
        for (const FigurativeElement& e : figurativeElements(family)) {
            QSet<QByteArray> seen;
            for (int k = 0; k < e.entries.size(); ++k) {
                // Index k picks each entry in turn, turned ones included, drawn at 150 x 150.
                const QImage picture = drawFigurative(e.code, k, QSize(150, 150));
                EXPECT_FALSE(touchesEdge(picture)) << qPrintable(e.code + ' ' + e.entries[k]);
                // Both pictures are converted to one format, so the raw bytes compare pixel
                // against pixel.
                const QImage img = picture.convertToFormat(QImage::Format_RGB32);
                const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()),
                                       img.sizeInBytes());
                // seen is rebuilt for each element, so only entries of the same element must
                // differ.
                EXPECT_FALSE(seen.contains(bytes)) << qPrintable(e.code + ' ' + e.entries[k]);
                seen.insert(bytes);
            }
        }
}

// The entry names: whole names, a tag's own names, qualifiers composed with
// the gender of their name part, and every fault that fails the build.
TEST(Conventions, EveryEntryIsNamedInEachLanguage)
{
    test::TempDir dir;
    // mid(2) drops the tab and the first name "1". Appending the rest to a first name such as
    // "heart" therefore makes a full line of seven names.
    const char* const seven = "\t1\xc2\xa4"
                              "2\xc2\xa4"
                              "3\xc2\xa4"
                              "4\xc2\xa4"
                              "5\xc2\xa4"
                              "6\xc2\xa4"
                              "7\n";
    ASSERT_TRUE(test::writeAll(
        dir.file("names.txt"),
        QByteArray("# a comment\n") +
            "lion\tlion\xc2\xa4leone\xc2\xa4L\xc3\xb6we\xc2\xa4le\xc3\xb3n\xc2\xa4leeuw\xc2\xa4"
            "le\xc3\xa3o\xc2\xa4le\xc3\xa3o\n"
            "corne\thorn\xc2\xa4"
            "corno{m}\xc2\xa4Horn\xc2\xa4"
            "cuerno{m}\xc2\xa4hoorn\xc2\xa4"
            "corno{m}\xc2\xa4"
            "chifre{m}\n"
            "~contourn\xc3\xa9\tcontourny\xc2\xa4rivoltato\xc2\xa4gewendet\xc2\xa4"
            "contornado"
            "\xc2\xa4omgewend\xc2\xa4"
            "contornado\xc2\xa4"
            "contornado\n"
            "~contourn\xc3\xa9"
            "e\tcontourny\xc2\xa4rivoltata\xc2\xa4gewendet\xc2\xa4"
            "contornada"
            "\xc2\xa4omgewend\xc2\xa4"
            "contornada\xc2\xa4"
            "contornada\n"
            "~en bande\tbendwise\xc2\xa4in banda\xc2\xa4schr\xc3\xa4grechts\xc2\xa4"
            "en banda"
            "\xc2\xa4schuinrechts\xc2\xa4"
            "em banda\xc2\xa4"
            "em banda\n"
            "C\xc5\x93ur\theart" +
            QByteArray(seven).mid(2) + "posit:C\xc5\x93ur\tfess point" + QByteArray(seven).mid(2) +
            "stale\tnever" + QByteArray(seven).mid(2) +
            "short\tonly\xc2\xa4six\xc2\xa4names\xc2\xa4here\xc2\xa4"
            "at\xc2\xa4"
            "all\n"
            "blank\t1\xc2\xa4\xc2\xa4"
            "3\xc2\xa4"
            "4\xc2\xa4"
            "5\xc2\xa4"
            "6\xc2\xa4"
            "7\n"
            "lion" +
            seven));
    QStringList problems;
    const EntryNameTable names = readEntryNames(dir.file("names.txt"), problems);
    // The faulty lines are reported by file line number and skipped; every other line still loads.
    ASSERT_EQ(problems.size(), 3) << problems.join("\n").toStdString();
    EXPECT_TRUE(problems[0].contains(":10: expected")) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].contains(":11: a name of \"blank\" is empty"))
        << problems[1].toStdString();
    EXPECT_TRUE(problems[2].contains(":12: \"lion\" is named twice")) << problems[2].toStdString();
    problems.clear();

    struct Case {
        EntryHint hint;
        const char* english; // nullptr: no name
        const char* italian;
        const char* spanish;
    };
    // A hint is an element code and the French text of an entry. The name is composed in each
    // language from a whole name and "~" qualifiers, joined by ", ". "corne contournée" looks up
    // the feminine qualifier, yet Italian and Spanish give "rivoltato" and "contornado" because
    // "corno" and "cuerno" carry {m}.
    const Case cases[] = {
        {{"a0001", "lion"}, "lion", "leone", "le\xc3\xb3n"},
        {{"a0001", "lion contourn\xc3\xa9"},
         "lion, contourny",
         "leone, rivoltato",
         "le\xc3\xb3n, contornado"},
        {{"a0001", "lion en bande, contourn\xc3\xa9"},
         "lion, bendwise, contourny",
         "leone, in banda, rivoltato",
         "le\xc3\xb3n, en banda, contornado"},
        // The horn is feminine in French, masculine in Italian and Spanish.
        {{"a0002", "corne contourn\xc3\xa9"
                   "e"},
         "horn, contourny",
         "corno, rivoltato",
         "cuerno, contornado"},
        {{"m0032", "C\xc5\x93ur"}, "heart", "2", "4"},
        {{"posit", "C\xc5\x93ur"}, "fess point", "2", "4"},
        {{"a0001", "contourn\xc3\xa9"}, nullptr, nullptr, nullptr}, // a qualifier alone
        {{"a0001", "licorne"}, nullptr, nullptr, nullptr},
    };
    QList<EntryHint> hints;
    for (const Case& c : cases) {
        const EntryHint& h = c.hint;
        hints << h;
        // "Cœur" under m0032 takes the plain line, while under "posit" the "posit:Cœur" line wins.
        // A bare qualifier or an unknown word gives an empty name.
        const QStringList name = entryName(h, names);
        SCOPED_TRACE(h.hint.toStdString());
        if (!c.english) {
            EXPECT_TRUE(name.isEmpty());
            continue;
        }
        // In the seven names, index 0 is English, 1 Italian and 3 Spanish, following the order of
        // the "lion" line.
        ASSERT_EQ(name.size(), 7);
        EXPECT_EQ(name[0], QString::fromUtf8(c.english));
        EXPECT_EQ(name[1], QString::fromUtf8(c.italian));
        EXPECT_EQ(name[3], QString::fromUtf8(c.spanish));
    }
    // nameEntries builds the shipped lines for every hint. Among the problems, it reports entries
    // left unnamed and name lines that no hint used.
    const QStringList lines = nameEntries(hints, names, problems);
    const QString found = problems.join("\n");
    EXPECT_TRUE(found.contains("the entry \"contourn\xc3\xa9\" of a0001 is not named"))
        << found.toStdString();
    EXPECT_TRUE(found.contains("the entry \"licorne\" of a0001 is not named"));
    EXPECT_TRUE(found.contains("the name line \"stale\" names no entry"));
    EXPECT_EQ(problems.size(), 3) << found.toStdString();
    // The shipped lines: French first, then the seven others, without the
    // gender marks; a tag's own name under "tag:hint".
    EXPECT_TRUE(lines.contains(QString::fromUtf8("corne contourn\xc3\xa9"
                                                 "e\xc2\xa4horn, contourny\xc2\xa4"
                                                 "corno, rivoltato\xc2\xa4"
                                                 "Horn, gewendet\xc2\xa4"
                                                 "cuerno, contornado\xc2\xa4hoorn, omgewend\xc2\xa4"
                                                 "corno, contornado\xc2\xa4"
                                                 "chifre, contornado")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("C\xc5\x93ur\xc2\xa4heart\xc2\xa4"
                                                 "2\xc2\xa4"
                                                 "3\xc2\xa4"
                                                 "4\xc2\xa4"
                                                 "5\xc2\xa4"
                                                 "6\xc2\xa4"
                                                 "7")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("posit:C\xc5\x93ur\xc2\xa4"
                                                 "fess point\xc2\xa4"
                                                 "2\xc2\xa4"
                                                 "3\xc2\xa4"
                                                 "4\xc2\xa4"
                                                 "5\xc2\xa4"
                                                 "6\xc2\xa4"
                                                 "7")));
    // Only the six hints that have names give lines; the two unnamed ones give none.
    EXPECT_EQ(lines.size(), 6);
}

// The delivered names: every entry of the real catalogue (geometric,
// figurative, shield shapes, positions) has its name in each language, and
// no line of entry-names.txt is left over.
TEST(Catalogue, EveryEntryOfTheCatalogueIsNamedInEachLanguage)
{
    QStringList problems, warnings;
    const QList<ShieldShape> s = shields();
    // The whole real catalogue: geometric elements from the messages and drawings, the placed
    // figurative elements, and, as extra hints, the shield shapes under "ecus_" and the positions
    // under "posit".
    QList<Element> all = readGeometric(kMessages, kSources + "/geometric.txt", s, problems);
    all += placeFigurative(problems, warnings);
    QList<EntryHint> more;
    for (const ShieldShape& shape : s)
        more << EntryHint{"ecus_", shape.french};
    for (const Position& p : positions())
        more << EntryHint{"posit", QString::fromUtf8(p.french)};
    const QList<EntryHint> hints = entryHints(all, more);
    const QStringList lines =
        nameEntries(hints, readEntryNames(kSources + "/entry-names.txt", problems), problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_GE(lines.size(), 900);
    for (const QString& line : lines) {
        // Each shipped line splits into French plus seven languages. No field may be empty, and no
        // "{" gender mark may be left.
        const QStringList fields = line.split(QChar(0xa4));
        ASSERT_EQ(fields.size(), 8) << line.toStdString();
        for (const QString& f : fields) {
            EXPECT_FALSE(f.isEmpty() || f.contains('{')) << line.toStdString();
        }
    }
}

TEST(Conventions, ConformPutsBlendsOnGreysAndRedShades)
{
    QImage img(5, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(201, 199, 203)); // near grey
    img.setPixel(1, 0, qRgb(140, 12, 8));    // red over black
    img.setPixel(2, 0, qRgb(255, 0, 0));
    img.setPixel(3, 0, qRgb(3, 1, 2));
    img.setPixel(4, 0, qRgb(250, 140, 140)); // a tint: its lightness, 176.7
    // The near-grey becomes grey 200 (0xc8). The dark red keeps its red of 140 and loses its green
    // and blue. Pure red and near-black become exact. The tint, neither grey nor a red shade,
    // becomes grey 175 (0xaf).
    const QImage out = conform(img);
    EXPECT_EQ(out.pixel(0, 0) & 0xffffff, 0xc8c8c8u);
    EXPECT_EQ(out.pixel(1, 0) & 0xffffff, 0x8c0000u);
    EXPECT_EQ(out.pixel(2, 0) & 0xffffff, 0xff0000u);
    EXPECT_EQ(out.pixel(3, 0) & 0xffffff, 0x000000u);
    EXPECT_EQ(out.pixel(4, 0) & 0xffffff, 0xafafafu);
}

TEST(Names, EntryNamesAndChargeNames)
{
    // The index is counted from one and written with three digits: index 0 gives "001", index 11
    // gives "012".
    EXPECT_EQ(entryPrefix("p0001", 0), "p0001001_");
    EXPECT_EQ(entryPrefix("ecus_", 11), "ecus_012_");
    // An entry is refused for a non-gif extension, an empty name after the prefix, a slash, a
    // backslash, a tab, a two-digit index, or a name that starts with a space.
    const std::pair<const char*, bool> entries[] = {
        {"p0001001_Droit.gif", true}, {"p0001001_Droit.bmp", false},  {"p0001001_.gif", false},
        {"p0001001_a/b.gif", false},  {"p0001001_a\\b.gif", false},   {"p0001001_a\tb.gif", false},
        {"p000101_Droit.gif", false}, {"p0001001_ Droit.gif", false},
    };
    for (const auto& [name, good] : entries)
        EXPECT_EQ(entryNameProblem(QString::fromUtf8(name)).isEmpty(), good) << name;
    struct NameCase {
        char family;
        const char* name;
        bool good;
    };
    // Names in families m, a and o must be "Category - Sub-category", with exactly one " - " and
    // text on both sides. A partition name only has to be non-empty.
    const NameCase names[] = {
        {'m', "Croix - Pattée", true},
        {'m', "Croix-Pattée", false},
        {'a', "Animaux - ", false},
        {'a', " - Lion", false},
        {'m', "A - B - C", false},
        {'p', "Parti", true},
        {'p', "", false},
        {'o', "Heaume - de face", true},
    };
    for (const NameCase& c : names)
        EXPECT_EQ(nameProblem(QLatin1Char(c.family), QString::fromUtf8(c.name)).isEmpty(), c.good)
            << c.name;
}

TEST(Catalogue, SourcesAreCompleteAndEveryGeometricDrawingKeepsTheRules)
{
    const QList<ShieldShape> s = shields();
    QStringList problems, warnings;
    const QList<Element> elements =
        readGeometric(kMessages, kSources + "/geometric.txt", s, problems);
    checkCatalogue(elements, problems, warnings);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    int bordures = 0;
    for (const Element& e : elements) {
        // Bordures, whose codes start with "e", must have one entry per shield shape.
        if (e.code.startsWith('e')) {
            ++bordures;
            EXPECT_EQ(e.entries.size(), s.size()) << e.code.toStdString();
        }
        // Every entry at the display size: small pictures are where thin
        // outlines would break the rules first.
        const bool charge = e.code.startsWith('m');
        for (const EntryRecipe& entry : e.entries) {
            ElementArt art;
            // Each recipe is rendered from its drawing, argument and line variant. A drawing that
            // cannot be built stops the test.
            ASSERT_TRUE(geometricArt(e.drawing, entry.argument, entry.line, s, art));
            // A charge is drawn into a square the width of a thumbnail-grid cell; every other
            // element is drawn into the 210 x 270 display size.
            const QSize box = charge ? QSize(ThumbnailGrid::kCellWidth, ThumbnailGrid::kCellWidth)
                                     : QSize(210, 270);
            const QImage picture = render(art, box, 3);
            const QStringList p = conventionProblems(picture);
            EXPECT_TRUE(p.isEmpty()) << e.code.toStdString() << " " << entry.name.toStdString()
                                     << ": " << p.join("; ").toStdString();
            if (charge) {
                // A charge only has to fit inside its cell, while every other element must fill
                // its box exactly.
                EXPECT_LE(picture.width(), box.width());
                EXPECT_LE(picture.height(), box.height());
            } else {
                EXPECT_EQ(picture.size(), box);
            }
        }
    }
    EXPECT_GE(bordures, 8);
}

TEST(Catalogue, MissingDrawingsAndBadMessagesAreReported)
{
    test::TempDir dir;
    // 1000 is valid. 1001 has no English. 1068 has no " - ". In 1069 the English text starts with
    // z0002 instead of the code m0002.
    ASSERT_TRUE(test::writeAll(dir.file("messages.txt"),
                               "1000\tp0001Parti\xc2\xa4p0001Per pale\n"
                               "1001\tp0002Coup\xc3\xa9\n"              // no English
                               "1068\tm0001Croix\xc2\xa4m0001Crosses\n" // no " - "
                               "1069\tm0002Croix - A\xc2\xa4z0002Crosses - A\n"));
    // Each drawing line is a code, a drawing name and its argument. m0001 names an unknown
    // drawing, and m0009 has no message.
    ASSERT_TRUE(test::writeAll(dir.file("drawings.txt"), "p0001\tper-pale\tlines\n"
                                                         "m0001\tno-such-drawing\t0:A\n"
                                                         "m0009\tmullet\t5:B\n"));
    QStringList problems, warnings;
    const QList<Element> e =
        readGeometric(dir.file("messages.txt"), dir.file("drawings.txt"), shields(), problems);
    checkCatalogue(e, problems, warnings);
    const QString all = problems.join("\n");
    EXPECT_TRUE(all.contains("expected \"N<TAB>French")) << all.toStdString();
    EXPECT_TRUE(all.contains("no drawing called no-such-drawing"));
    EXPECT_TRUE(all.contains("m0009 has no message"));
    EXPECT_TRUE(all.contains("must begin with the code m0002"));
    EXPECT_TRUE(all.contains("is not \"Category - Sub-category\""));
    // m0002 has a message but no drawing line, so it has no entries.
    EXPECT_TRUE(all.contains("m0002") && all.contains("no entry"));
    // None of these lines belongs to family z, so that family is reported empty.
    EXPECT_TRUE(all.contains("family z has 0 elements"));
}

TEST(Catalogue, FigurativeNamesInTheOtherLanguagesAreCheckedAndMatchedByEnglishName)
{
    QStringList problems, warnings;
    QList<Element> all = placeFigurative(problems, warnings);
    ASSERT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    // Finds an element by its English name, or returns null.
    const auto find = [&](const QString& english) -> const Element* {
        for (const Element& e : all)
            if (e.english == english) return &e;
        return nullptr;
    };
    ASSERT_NE(find("Animals - Lion"), nullptr);
    ASSERT_NE(find("Helm"), nullptr);
    // The number of figurative elements, used below to count the warnings.
    const qsizetype figurative = all.size();

    test::TempDir dir;
    // File lines: 1 comment, 2 Lion, 3 "#same", 4 Helm, 5 Lion again, 6 an unknown Unicorn, 7 Bear
    // whose first name lacks " - ", 8 Fox with only five names.
    ASSERT_TRUE(test::writeAll(dir.file("names.txt"), "# a comment\n"
                                                      "Animals - Lion\ta - 3\xc2\xa4"
                                                      "d - 4\xc2\xa4"
                                                      "e - 5\xc2\xa4"
                                                      "n - 6\xc2\xa4"
                                                      "p - 7\xc2\xa4"
                                                      "b - 8\n"
                                                      "#same\n"
                                                      "Helm\tElmo\xc2\xa4"
                                                      "Helm\xc2\xa4"
                                                      "Yelmo\xc2\xa4"
                                                      "Helm\xc2\xa4"
                                                      "Elmo\xc2\xa4"
                                                      "Elmo\n"
                                                      "Animals - Lion\ta - 3\xc2\xa4"
                                                      "d - 4\xc2\xa4"
                                                      "e - 5\xc2\xa4"
                                                      "n - 6\xc2\xa4"
                                                      "p - 7\xc2\xa4"
                                                      "b - 8\n"
                                                      "Animals - Unicorn\ta - 3\xc2\xa4"
                                                      "d - 4\xc2\xa4"
                                                      "e - 5\xc2\xa4"
                                                      "n - 6\xc2\xa4"
                                                      "p - 7\xc2\xa4"
                                                      "b - 8\n"
                                                      "Animals - Bear\tOrso\xc2\xa4"
                                                      "d - 4\xc2\xa4"
                                                      "e - 5\xc2\xa4"
                                                      "n - 6\xc2\xa4"
                                                      "p - 7\xc2\xa4"
                                                      "b - 8\n"
                                                      "Animals - Fox\tonly\xc2\xa4"
                                                      "five\xc2\xa4"
                                                      "names\xc2\xa4"
                                                      "are\xc2\xa4"
                                                      "here\n"));
    nameFigurative(dir.file("names.txt"), all, problems, warnings);
    const std::string found = problems.join("\n").toStdString();
    EXPECT_EQ(problems.size(), 4) << found;
    EXPECT_NE(found.find(":5: \"Animals - Lion\" is named twice"), std::string::npos) << found;
    EXPECT_NE(found.find(":6: no figurative element is called \"Animals - Unicorn\""),
              std::string::npos)
        << found;
    EXPECT_NE(found.find(":7: the name \"Orso\" is not \"Category - Sub-category\""),
              std::string::npos)
        << found;
    EXPECT_NE(found.find(":8: expected"), std::string::npos) << found;

    EXPECT_EQ(find("Animals - Lion")->others,
              QStringList({"a - 3", "d - 4", "e - 5", "n - 6", "p - 7", "b - 8"}));
    EXPECT_FALSE(find("Animals - Lion")->sameWords);
    EXPECT_EQ(find("Helm")->others.value(1), "Helm");
    // The "#same" line before Helm gives it sameWords, which Lion, named without it, lacks.
    EXPECT_TRUE(find("Helm")->sameWords);
    // Fox's short line is refused, leaving it with no names.
    EXPECT_TRUE(find("Animals - Fox")->others.isEmpty());
    // Every element left without names is reported: all but the lion, the helm
    // and the bear (whose names were given, one of them faulty).
    EXPECT_EQ(warnings.filter("has no names in the other languages").size(), figurative - 3);
}

TEST(Archives, SameMembersGiveTheSameBytesWithAFixedDate)
{
    ZipWriter zip;
    zip.add("a.gif", QByteArray(1000, 'a'), false);
    zip.add(QString::fromUtf8("dossier/é.zip"), QByteArray("contents"), true);
    QString error;
    // bytes builds the whole archive in memory and comes back empty, with error set, on failure.
    const QByteArray once = zip.bytes(&error);
    ASSERT_FALSE(once.isEmpty()) << error.toStdString();
    // A second build must give the same bytes, so nothing in the archive may depend on when it was
    // built.
    EXPECT_EQ(zip.bytes(&error), once);
    // The local header of the first member: its DOS time and date.
    ASSERT_TRUE(once.startsWith("PK\x03\x04"));
    // Reads a little-endian 16-bit value. In a ZIP local header, offset 10 holds the modification
    // time and offset 12 the date.
    const auto le16 = [&](int at) { return quint8(once[at]) | quint8(once[at + 1]) << 8; };
    // Time 0 is midnight.
    EXPECT_EQ(le16(10), 0);
    // The DOS date puts the years since 1980 in bits 9 and up, the month in bits 5 to 8 and the
    // day in bits 0 to 4, here the first day of the first month.
    EXPECT_EQ(le16(12), ((2026 - 1980) << 9) | (1 << 5) | 1);
    test::TempDir dir;
    ASSERT_TRUE(zip.write(dir.file("x.zip"), &error));
    ZipArchive back(dir.file("x.zip"));
    // value_or turns a failed read into an empty array, so the comparison fails instead of
    // dereferencing nothing. The second member tests a non-ASCII name inside a folder.
    EXPECT_EQ(back.read("a.gif").value_or(QByteArray()), QByteArray(1000, 'a'));
    EXPECT_EQ(back.read(QString::fromUtf8("dossier/é.zip")).value_or(QByteArray()), "contents");
}

// The package the build generated: its layout, and a few entries through
// the picture loader.
class BuiltPackage : public ::testing::Test {
protected:
    // The package is extracted once for the whole suite into a folder that lasts until
    // TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        folder = new test::TempDir;
        ZipArchive package(test::builtPackagesFolder() + "/ezxelem.zip");
        ASSERT_TRUE(package.extractAll(folder->path(), ZipArchive::Folders::KeepFolders))
            << package.errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString at(const QString& relative) { return folder->path() + "/" + relative; }
    static test::TempDir* folder;
};
test::TempDir* BuiltPackage::folder = nullptr;

TEST_F(BuiltPackage, HoldsTheDocumentedArchivesAndNoArchiveDirectlyInSources)
{
    // Each element has archives under "plus" and display archives under "plus_aff". Charges also
    // have one archive per size, in meubles_gt, meubles_mt, meubles_pt and meubles_tt.
    for (const char* archive :
         {"sources/plus/ecus.zip", "sources/plus_aff/ecus.zip", "sources/plus/positions.zip",
          "sources/plus_aff/positions.zip", "sources/plus/ensemble/partitions/p0001.zip",
          "sources/plus_aff/ensemble/partitions/p0020.zip",
          "sources/plus/ensemble/pieces/z0040.zip", "sources/plus/bordures/e0008.zip",
          "sources/plus_aff/ensemble/meubles/m0001.zip",
          "sources/plus/ensemble/meubles_gt/m0001.zip",
          "sources/plus/ensemble/meubles_mt/m0038.zip",
          "sources/plus/ensemble/meubles_pt/m0015.zip",
          "sources/plus/ensemble/meubles_tt/m0015.zip"}) {
        const auto entries = ElementArchive::entries(at(archive));
        ASSERT_TRUE(entries) << archive;
        EXPECT_FALSE(entries->isEmpty()) << archive;
    }
    // Every archive sits in a subfolder; none lies directly in sources.
    EXPECT_TRUE(QDir(at("sources")).entryList({"*.zip"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo(at("sources/plus/elements-credits.txt")).isFile());
    // The entries' names, read as the designer reads them.
    EntryNames names;
    ASSERT_TRUE(names.load(at("sources/plus/") + EntryNames::kFile));
    EXPECT_GE(names.size(), 900);
    // shown counts languages from 1 for French: 2 gives the English "fess point" with a capital
    // letter, and 4 gives the German.
    EXPECT_EQ(names.shown(QString::fromUtf8("posit006_C\u0153ur.gif"), 2), "Fess point");
    EXPECT_EQ(names.shown(QString::fromUtf8("m0032001_C\u0153ur.gif"), 4), "Herz");
    // The display archive and the element archives hold entries of the same names.
    const auto shown = ElementArchive::entries(at("sources/plus_aff/ensemble/meubles/m0018.zip"));
    // Each size's archive of m0018 must list the same entries as its display archive.
    for (const char* size : {"gt", "mt", "pt", "tt"})
        EXPECT_EQ(ElementArchive::entries(
                      at(QString("sources/plus/ensemble/meubles_%1/m0018.zip").arg(size))),
                  shown);
    // The bordure archive holds one entry per shield shape.
    EXPECT_EQ(ElementArchive::entries(at("sources/plus/bordures/e0001.zip"))->size(),
              shields().size());
}

TEST_F(BuiltPackage, EntriesRoundTripThroughThePictureLoader)
{
    struct Case {
        const char* archive;
        const char* entry;
        // The size of the full-size shield and partition pictures; box is the longer side a charge
        // is fitted to, 0 when unused.
        QSize size; // empty: a charge fitted into its size's box
        int box;
    };
    const Case cases[] = {
        {"sources/plus/ecus.zip", "ecus_002_Français moderne.gif", {840, 1080}, 0},
        {"sources/plus_aff/ecus.zip", "ecus_002_Français moderne.gif", {210, 270}, 0},
        {"sources/plus/ensemble/partitions/p0005.zip", "p0005004_Ondé.gif", {840, 1080}, 0},
        {"sources/plus/ensemble/pieces/z0006.zip", "p0000000_none", {}, 0},
        {"sources/plus/ensemble/meubles_gt/m0015.zip", "m0015001_À cinq rais.gif", {}, 600},
        {"sources/plus/ensemble/meubles_tt/m0015.zip", "m0015001_À cinq rais.gif", {}, 150},
    };
    test::TempDir temp;
    for (const Case& c : cases) {
        const QString archive = at(c.archive);
        QString entry = QString::fromUtf8(c.entry);
        // The "none" placeholder takes the archive's first entry, so the pieces case does not
        // depend on an entry's name.
        if (entry.endsWith("none"))
            entry = ElementArchive::entries(archive).value_or(QStringList()).value(0);
        const auto stored = ElementArchive::read(archive, entry);
        ASSERT_TRUE(stored) << c.archive << " " << c.entry;
        // The documented reading: "GIF89a" and the bytes after the header,
        // as a file of the temporary folder, through the general loader.
        ASSERT_TRUE(test::writeAll(temp.file("temp.gif"), "GIF89a" + stored->mid(33)));
        const QImage loaded = Pictures::load(temp.file("temp.gif"));
        ASSERT_FALSE(loaded.isNull()) << c.entry;
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32),
                  ElementImage::decode(*stored).convertToFormat(QImage::Format_RGB32));
        if (!c.size.isEmpty()) {
            EXPECT_EQ(loaded.size(), c.size) << c.entry;
        }
        if (c.box) {
            // A fitted charge's longer side equals its box: 600 for gt, 150 for tt.
            EXPECT_EQ(std::max(loaded.width(), loaded.height()), c.box) << c.entry;
        }
        const auto header = ElementImage::header(*stored);
        ASSERT_TRUE(header);
        // The width and height in the stored header must match the decoded picture.
        EXPECT_EQ(QSize(header->width, header->height), loaded.size());
        // The pictures must still keep the pixel rules after the round trip through the GIF
        // loader.
        EXPECT_TRUE(conventionProblems(loaded).isEmpty()) << c.entry;
    }
}

} // namespace
