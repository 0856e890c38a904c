#include "SvgPathData.h"
#include "IconSet.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace qiro::elements;

namespace {

struct PathCase {
    const char* data;
    QRectF bounds;        // expected bounding rectangle
    QPointF inside;       // a point the fill covers
    QPointF outsidePoint; // a point it leaves open
};

// Test names show the path data (spaces as "_").
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << QString::fromLatin1(c.data).replace(u' ', u'_').toStdString();
}

class SvgPathDataCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(SvgPathDataCases, ReadsTheShape)
{
    const PathCase& c = GetParam();
    bool ok = false;
    const QPainterPath p = parseSvgPathData(QString::fromLatin1(c.data), &ok);
    ASSERT_TRUE(ok) << c.data;
    const QRectF b = p.boundingRect();
    EXPECT_NEAR(b.left(), c.bounds.left(), 0.01) << c.data;
    EXPECT_NEAR(b.top(), c.bounds.top(), 0.01) << c.data;
    EXPECT_NEAR(b.right(), c.bounds.right(), 0.01) << c.data;
    EXPECT_NEAR(b.bottom(), c.bounds.bottom(), 0.01) << c.data;
    EXPECT_TRUE(p.contains(c.inside)) << c.data;
    EXPECT_FALSE(p.contains(c.outsidePoint)) << c.data;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SvgPathDataCases,
    ::testing::Values(
        // absolute and relative lines, H and V
        PathCase{"M10 10H30V30H10Z", {10, 10, 20, 20}, {20, 20}, {5, 5}},
        PathCase{"m10 10h20v20h-20z", {10, 10, 20, 20}, {20, 20}, {35, 20}},
        // pairs after a moveto are linetos; numbers run together
        PathCase{"M0 0 40 0 40-40 0-40z", {0, -40, 40, 40}, {20, -20}, {20, 20}},
        PathCase{"M.5.5L10.5.5 10.5 10.5z", {0.5, 0.5, 10, 10}, {8, 3}, {3, 8}},
        PathCase{"M0,0 L1e1,0 L1E1,1e1 Z", {0, 0, 10, 10}, {8, 2}, {2, 8}},
        // a second subpath turning the same way adds to the non-zero fill;
        // turning the other way cuts a hole
        PathCase{"M0 0h30v30H0zM10 10v10h10V10z", {0, 0, 30, 30}, {5, 5}, {15, 15}},
        // quadratic and smooth curves
        PathCase{"M0 0Q20 40 40 0T80 0z", {0, -20, 80, 40}, {20, 10}, {60, 10}},
        PathCase{"M0 0C0 40 40 40 40 0S80-40 80 0z", {0, -30, 80, 60}, {20, 10}, {20, -10}},
        // arcs: half circles, compact flags, radii grown to reach the end point
        PathCase{"M0 0A20 20 0 0 0 40 0z", {0, 0, 40, 20}, {20, 10}, {20, -10}},
        PathCase{"M0 0a20 20 0 1140 0z", {0, -20, 40, 20}, {20, -10}, {20, 10}},
        PathCase{"M0 0A1 1 0 0 1 40 0z", {0, -20, 40, 20}, {20, -10}, {20, 10}},
        PathCase{"M0 0A20 10 90 0 0 0 40z", {-10, 0, 10, 40}, {-5, 20}, {5, 20}}));

TEST(SvgPathData, BadDataStopsWithWhatWasRead)
{
    for (const char* bad : {"M10", "10 10", "M0 0 X 5 5", "M0 0a5 5 0 2 0 10 10", "M0 0zz5"}) {
        bool ok = true;
        parseSvgPathData(QString::fromLatin1(bad), &ok);
        EXPECT_FALSE(ok) << bad;
    }
    bool ok = false;
    EXPECT_TRUE(parseSvgPathData(u"", &ok).isEmpty());
    EXPECT_TRUE(ok);
}

// The masks our reading gives match those Qt's own SVG renderer draws from
// the same icons.
TEST(SvgPathData, IconsMatchQtSvgRendering)
{
    const IconSet& set = IconSet::installed();
    ASSERT_TRUE(set.isLoaded()) << qPrintable(set.errorText());
    for (const char* name : {"lion", "key", "fleur-de-lys", "castle", "eagle-emblem", "anchor"}) {
        const QString n = QString::fromLatin1(name);
        QImage ours(128, 128, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::transparent);
        {
            QPainter p(&ours);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(0.25, 0.25);
            p.fillPath(set.path(n), Qt::black);
        }
        QImage theirs(128, 128, QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::transparent);
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                           "viewBox=\"0 0 512 512\"><path d=\"%1\"/></svg>");
        // The path data again, straight from the file, wrapped as an SVG document.
        QString data;
        {
            QFile f(installedIconsFile());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString all = QString::fromUtf8(f.readAll());
            const qsizetype at = all.indexOf(QStringLiteral("\"%1\": {").arg(n));
            ASSERT_GE(at, 0) << name;
            const qsizetype d = all.indexOf(QLatin1String(" d=\\\""), at) + 5;
            data = all.mid(d, all.indexOf(QLatin1String("\\\""), d) - d);
        }
        QSvgRenderer renderer(svg.arg(data).toUtf8());
        ASSERT_TRUE(renderer.isValid()) << name;
        {
            QPainter p(&theirs);
            renderer.render(&p, QRectF(0, 0, 128, 128));
        }
        int differ = 0, covered = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const int a = qAlpha(ours.pixel(x, y)), b = qAlpha(theirs.pixel(x, y));
                covered += a > 127;
                differ += (a > 191 && b < 64) || (b > 191 && a < 64);
            }
        EXPECT_GT(covered, 500) << name;
        EXPECT_LT(differ, covered / 200) << name;
    }
}

TEST(IconSet, MissingFileOrNameGivesNothing)
{
    const IconSet none(QStringLiteral("/nonexistent/icons.json"));
    EXPECT_FALSE(none.isLoaded());
    EXPECT_FALSE(none.errorText().isEmpty());
    EXPECT_TRUE(none.path(QStringLiteral("lion")).isEmpty());
    EXPECT_TRUE(IconSet::installed().path(QStringLiteral("no-such-icon")).isEmpty());
    EXPECT_GT(IconSet::installed().size(), 4000);
}

} // namespace
