// The curves editor's delivered data: exact shapes, the shapes file as the
// editor reads it, the mottos, patterns and cursors, and the editor's
// language table against the code that uses it.

#include "CurveArt.h"

#include "curves/CurvesMessages.h"
#include "curves/VtgFile.h"

#include "Fields.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;

namespace {

const QString kStage = QStringLiteral(QIRO_BINARY_DIR "/data/stage/ezxcourb/sourcesv/");

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

const QPointF kCentre(art::kCentreX, art::kCentreY);

TEST(CurveArt, ShapesAreExact)
{
    const QList<Trace> shapes = art::basicShapes();
    ASSERT_EQ(shapes.size(), 7);
    for (const Trace& t : shapes) {
        EXPECT_TRUE(t.isClosed());
        EXPECT_EQ(t.points[1], t.points[t.points.size() - 2]);
        EXPECT_EQ(t.points[0], t.points[t.points.size() - 3]);
        EXPECT_EQ(t.points[2], t.points[t.points.size() - 1]);
    }
    // Square: four corners 200 apart.
    EXPECT_EQ(shapes[0].anchorCount(), 5);
    EXPECT_EQ(shapes[0].anchor(2), QPointF(1100, 1100));
    // Circle: four quarter arcs, anchors and the middle of each arc on the
    // radius (the cubic's error at its middle is below 0.03 %).
    ASSERT_EQ(shapes[1].anchorCount(), 5);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(distance(shapes[1].anchor(k), kCentre), 100, 1e-9);
        const QPointF* p = &shapes[1].points[size_t(3 * k + 1)];
        const QPointF m = (p[0] + 3 * p[1] + 3 * p[2] + p[3]) / 8;
        EXPECT_NEAR(distance(m, kCentre), 100, 0.03);
    }
    // Triangle: equilateral with sides of 200.
    EXPECT_NEAR(distance(shapes[2].anchor(0), shapes[2].anchor(1)), 200, 1e-9);
    EXPECT_NEAR(distance(shapes[2].anchor(1), shapes[2].anchor(2)), 200, 1e-9);
    // Stars: the inner corners lie on the lines between outer corners.
    for (int s : {4, 5}) {
        const Trace& star = shapes[s];
        const int branches = s == 4 ? 6 : 8;
        ASSERT_EQ(star.anchorCount(), 2 * branches + 1);
        const QPointF a = star.anchor(0), inner = star.anchor(1);
        const QPointF b = star.anchor(s == 4 ? 4 : 6); // the outer corner the edge runs to
        const double cross =
            (b.x() - a.x()) * (inner.y() - a.y()) - (b.y() - a.y()) * (inner.x() - a.x());
        EXPECT_NEAR(cross, 0, 1e-6) << branches;
    }
    // Heart: symmetric about the vertical through its tip.
    const Trace& heart = shapes[3];
    for (int k = 0; k < heart.anchorCount(); ++k) {
        const QPointF p = heart.anchor(k);
        bool mirrored = false;
        for (int j = 0; j < heart.anchorCount(); ++j)
            mirrored = mirrored ||
                       distance(heart.anchor(j), QPointF(2 * art::kCentreX - p.x(), p.y())) < 1e-6;
        EXPECT_TRUE(mirrored) << k;
    }
    // Crescent: its horns lie on both circles.
    const QPointF horn = shapes[6].anchor(0);
    EXPECT_NEAR(distance(horn, kCentre), 100, 1e-9);
    EXPECT_NEAR(distance(horn, kCentre + QPointF(45, 0)), 85, 1e-9);
}

TEST(CurveArt, OutlinesBecomeTraces)
{
    const Trace t = art::traceFromOutline("M 0 0 L 40 0 Q 40 40 0 40 Z", 1, 0, 0);
    ASSERT_EQ(t.anchorCount(), 4);
    // The quadratic's cubic: handles at 2/3 towards the control point.
    EXPECT_NEAR(t.points[5].x(), art::kCentreX + 40, 1e-9);
    EXPECT_NEAR(t.points[5].y(), art::kCentreY + 80.0 / 3, 1e-9);
    for (const char* bad :
         {"M 0 0 L 1 1", "L 0 0 Z", "M 0 0 X 1 1 Z", "M 0 zero Z", "M 0 0 Z L 1 1"}) {
        QString error;
        EXPECT_TRUE(art::traceFromOutline(bad, 1, 0, 0, &error).points.empty()) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(CurveArt, DeliveredShapesFileReadsAsTheEditorReadsIt)
{
    const auto lines = VtgFile::readUnscrambled(kStage + "formes.txt");
    ASSERT_TRUE(lines);
    // The seven shapes of the commands, then the shield outlines.
    ASSERT_GT(lines->size(), 7);
    for (int n = 0; n < lines->size(); ++n) {
        const auto parsed = VtgFormat::parse(lines->at(n));
        EXPECT_TRUE(parsed.complete) << n;
        ASSERT_EQ(parsed.drawing.traces.size(), 1u) << n;
        const Trace& t = parsed.drawing.traces[0];
        EXPECT_TRUE(t.isClosed()) << n;
        EXPECT_GT(t.totalLength, 0) << n;
    }
    const auto square = VtgFormat::parse(lines->at(0)).drawing.traces[0];
    EXPECT_EQ(square.anchor(1), QPointF(1100, 900));
}

TEST(CurveArt, MottosPatternsAndCursors)
{
    const auto mottos = VtgFile::readUnscrambled(kStage + "lezdevis.txt");
    ASSERT_TRUE(mottos);
    ASSERT_GE(mottos->size(), 20);
    for (const QString& l : *mottos) {
        EXPECT_TRUE(l.endsWith('%')) << l.toStdString();
        EXPECT_EQ(VtgFormat::stripReserved(l.chopped(1)), l.chopped(1)) << l.toStdString();
    }
    EXPECT_TRUE(mottos->contains("Honi soit qui mal y pense%"));
    for (int n = 1; n <= art::kPatterns; ++n) {
        const QImage p =
            Pictures::readBmp(kStage + QString("motifs/motif%1.bmp").arg(n, 2, 10, QChar('0')));
        EXPECT_EQ(p.size(), QSize(50, 30)) << n;
    }
    for (const QString& name : art::cursorNames()) {
        const QImage c(kStage + "curseurs/" + name + ".png");
        EXPECT_EQ(c.size(), QSize(32, 32)) << name.toStdString();
        // The hot spot is marked.
        EXPECT_EQ(c.pixelColor(art::kHotSpot, art::kHotSpot), QColor(Qt::black))
            << name.toStdString();
    }
    // Two builds give the same bytes.
    EXPECT_EQ(art::pattern(3), art::pattern(3));
    EXPECT_EQ(art::shapeLine(art::basicShapes()[3]), art::shapeLine(art::basicShapes()[3]));
}

// Every number the editor's code uses with vmsg(N) or vtag(N) has French and
// English texts, and the delivered table holds exactly its source.
TEST(CurvesMessages, EveryNumberUsedHasFrenchAndEnglish)
{
    LanguageTable table;
    ASSERT_TRUE(table.load(kStage + "QOMLangues.txt"));
    static const QRegularExpression use(QStringLiteral(R"(\b(?:vmsg|vtag)\s*\(\s*(\d+)\s*\))"));
    QMap<int, QStringList> uses;
    int files = 0;
    for (const char* root : {"designer/curves", "cli"}) {
        QDirIterator it(QStringLiteral(QIRO_SOURCE_DIR "/") + root, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            auto m = use.globalMatch(QString::fromUtf8(test::readAll(path)));
            while (m.hasNext())
                uses[m.next().captured(1).toInt()] << QFileInfo(path).fileName();
        }
    }
    ASSERT_GT(files, 0);
    QStringList missing;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        const int n = it.key();
        if (n >= table.size() || table.messageIn(n, 1).isEmpty() || table.messageIn(n, 2).isEmpty())
            missing << QString("%1 (%2)").arg(n).arg(it.value().join(", "));
    }
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join("; "));
    // Step names: 400 + each action number of the history.
    for (int action :
         {6, 8, 9, 17, 30, 38, 41, 42, 43, 44, 45, 46, 47, 48, 51, 53, 55, 56, 57, 60, 61, 62, 63})
        EXPECT_TRUE(table.messageIn(400 + action, 2).contains('$')) << action;

    // The source, line by line.
    const QStringList source = TextFile::splitLines(
        QString::fromUtf8(test::readAll(QIRO_SOURCE_DIR "/data/languages/curves.txt")));
    int entries = 0;
    for (const QString& l : source) {
        if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
        const qsizetype tab = l.indexOf('\t');
        ASSERT_GT(tab, 0) << l.toStdString();
        const int n = l.left(tab).toInt();
        ASSERT_LT(n, table.size());
        EXPECT_EQ(table.lines()[n].toStdString(), l.mid(tab + 1).toStdString());
        ++entries;
    }
    EXPECT_GT(entries, 100);
}

} // namespace
