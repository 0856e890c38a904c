// qiro-filters: draws the filter sources (light fields, contours from the
// shield shapes of the element catalogue, textures, their display
// thumbnails, "Ecus filtres.txt") and the starter filter models, and packs
// them as the data package the designer installs at start-up.
//
//   qiro-filters --shields shields.txt --package OUT.zip
//
// The starter models' thumbnails are rendered by the filter engine itself
// from the sources just drawn. Any broken rule (a file without thumbnail,
// a code without contours, a model naming a file that is not there) is
// printed and fails the run; the package is then not written.

#include "FilterArt.h"
#include "GeometricArt.h"
#include "ZipWriter.h"

#include "filters/FilterModels.h"
#include "filters/FilterResults.h"
#include "filters/FilterSettings.h"
#include "filters/FilterSources.h"

#include "Bitmap.h"
#include "Fields.h"
#include "Pictures.h"
#include "TextCodec.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

using namespace qiro;
using namespace qiro::filters;

namespace {

constexpr int kFieldW = 420, kFieldH = 540; // stretched to the drawing anyway
constexpr int kTile = 74;
const QSize kTextureSize(420, 540);
const QSize kTextureTile(200, 58);
const QString kRoot = QStringLiteral("sources/filtres22/");

struct Package {
    elements::ZipWriter zip;
    QString stage; // the same files on disk, for the engine to read back
    QStringList problems;

    void add(const QString& name, const QByteArray& bytes)
    {
        zip.add(name, bytes, true);
        const QString path = stage + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            problems << QStringLiteral("cannot stage %1").arg(name);
    }
    void bmp(const QString& name, const QImage& img) { add(name, Pictures::encodeBmp(img)); }
    void jpeg(const QString& name, const QImage& img, int q)
    {
        add(name, Pictures::encodeJpeg(img, q));
    }
    void text(const QString& name, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines) {
            bool ok = true;
            bytes += TextCodec::encodeCp1252(l, &ok) + "\r\n";
            if (!ok) problems << QStringLiteral("%1: \"%2\" is not Windows-1252").arg(name, l);
        }
        add(name, bytes);
    }
};

QString code(int index)
{
    return QStringLiteral("ec%1").arg(index + 1, 3, 10, QLatin1Char('0'));
}

// The picture the starter models are made on: a shield of the first shape
// in azure with a silver chevron, black outlines, white around it.
QImage modelBase(const QPainterPath& shape)
{
    QImage img(840, 1080, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(shape, QColor(20, 60, 170));
    QPainterPath chevron;
    chevron.moveTo(120, 760);
    chevron.lineTo(420, 420);
    chevron.lineTo(720, 760);
    chevron.lineTo(720, 900);
    chevron.lineTo(420, 560);
    chevron.lineTo(120, 900);
    chevron.closeSubpath();
    const QPainterPath inside = chevron.intersected(shape);
    p.fillPath(inside, QColor(235, 235, 235));
    p.setPen(QPen(Qt::black, 6));
    p.drawPath(inside);
    p.drawPath(shape);
    p.end();
    return to24(img);
}

struct StarterModel {
    QString name;
    bool shield;
    QStringList lines; // "|" for the separator
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"shields", "The shield shapes of the element catalogue.", "FILE"});
    parser.addOption({"package", "The data package to write.", "ZIP"});
    parser.process(app);
    if (!parser.isSet("shields") || !parser.isSet("package")) {
        std::fprintf(stderr, "qiro-filters: --shields and --package are required\n");
        return 2;
    }
    QList<elements::ShieldShape> shapes;
    QString error;
    if (!elements::loadShields(parser.value("shields"), shapes, &error) || shapes.isEmpty()) {
        std::fprintf(stderr, "qiro-filters: %s\n", qPrintable(error));
        return 1;
    }

    QTemporaryDir stage;
    Package pkg;
    pkg.stage = stage.path();

    // Shield filter codes: one a shape, with its French name.
    QStringList codes;
    for (int i = 0; i < shapes.size(); ++i)
        codes << code(i) + shapes[i].french;
    pkg.text(QStringLiteral("sources/Ecus filtres.txt"), codes);

    // Common light fields of shields and of arms.
    for (const auto& [folder, prefix] :
         {std::pair{QStringLiteral("champsec"), QStringLiteral("chsec")},
          std::pair{QStringLiteral("champsar"), QStringLiteral("chsar")}}) {
        for (const LightField& f : commonFields(prefix)) {
            const QImage field = drawField(f, kFieldW, kFieldH);
            pkg.bmp(kRoot + folder + "/" + f.name, field);
            pkg.bmp(kRoot + folder + "_aff/" + f.name, fieldThumbnail(field, kTile));
        }
    }

    // Per shape: cushion fields, contours, the contour preview.
    for (int i = 0; i < shapes.size(); ++i) {
        const QPainterPath& shape = shapes[i].outline;
        const QString c = code(i);
        using S = LightField::Surface;
        for (const LightField& f :
             {LightField{c + " bombe haut gauche.bmp", S::Cushion, -1, -1, 1.4, 70},
              LightField{c + " bombe haut.bmp", S::Cushion, 0, -1, 1.4, 70}}) {
            const QImage field = drawField(f, kFieldW, kFieldH, shape);
            pkg.bmp(kRoot + "champsecp/" + f.name, field);
            pkg.bmp(kRoot + "champsecp_aff/" + f.name, fieldThumbnail(field, kTile));
        }
        QImage first;
        for (const ContourStyle& s : contourStyles()) {
            const QImage contour = drawContour(shape, s);
            if (first.isNull()) first = contour;
            const QString name = c + s.suffix + ".bmp";
            pkg.bmp(kRoot + "formes/" + name, contour);
            pkg.bmp(kRoot + "formes_aff/" + name, contourThumbnail(contour, kTile));
        }
        pkg.bmp(kRoot + "formes_pre/" + c + ".bmp",
                contourThumbnail(first, 154)
                    .scaled(120, 154, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    for (const Texture& t : drawTextures(kTextureSize.width(), kTextureSize.height())) {
        pkg.jpeg(kRoot + "textures/" + t.name, t.picture, 90);
        pkg.jpeg(kRoot + "textures_aff/" + t.name,
                 textureThumbnail(t.picture, kTextureTile.width(), kTextureTile.height()), 90);
    }

    // The starter models, rendered by the engine from the staged sources.
    const FilterSources sources(pkg.stage);
    const QString first = code(0);
    const QList<StarterModel> models = {
        {QStringLiteral("Relief doux"),
         true,
         {"CH10|\\sources\\filtres22\\champsecp\\" + first + " bombe haut gauche.bmp",
          "FO8|\\sources\\filtres22\\formes\\" + first + " bord fin.bmp", "FL2|3"}},
        {QStringLiteral("Pierre taillee"),
         true,
         {"CH10|\\sources\\filtres22\\champsec\\chsec02 dome haut gauche.bmp",
          "FO10|\\sources\\filtres22\\formes\\" + first + " bord large.bmp",
          "TE8|\\sources\\filtres22\\textures\\pierre.jpg", "OM4|8|1|4"}},
        {QStringLiteral("Parchemin"),
         false,
         {"CH10|\\sources\\filtres22\\champsar\\chsar01 dome haut.bmp",
          "TE10|\\sources\\filtres22\\textures\\parchemin.jpg"}},
    };
    const QImage base = modelBase(shapes[0].outline);
    QStringList modelLines;
    for (const StarterModel& m : models) {
        QStringList lines;
        for (QString l : m.lines)
            lines << l.replace(QLatin1Char('|'), Fields::kSeparator);
        QStringList missing;
        const FilterSettings s = FilterResults::resolve(FilterSettings::parse(lines), sources,
                                                        m.shield, first, &missing);
        for (const QString& path : missing)
            pkg.problems << QStringLiteral("model %1: %2 not found").arg(m.name, path);
        FilterResults computer;
        FilterResults::Computed c = computer.compute(base, s, sources, m.shield);
        if (m.shield) {
            // In a drawing the shield image is composed over the relief
            // and keeps the outside white.
            QPainter p(&c.preview);
            QPainterPath outside;
            outside.addRect(0, 0, 840, 1080);
            p.fillPath(outside.subtracted(shapes[0].outline), Qt::white);
        }
        const QString thumbName = m.name + QStringLiteral(".jpg");
        pkg.jpeg(QStringLiteral("modfiltxt/") + thumbName,
                 FilterModels::thumbnail(c.preview, m.shield), 75);
        modelLines << FilterModels::modelLine(m.shield, QStringLiteral("\\modfiltxt\\") + thumbName,
                                              lines);
    }
    pkg.text(QStringLiteral("modfiltxt/Models-delivered.txt"), modelLines);

    // Checks: every full-size file has its thumbnail, every code contours
    // and a preview, at least five textures.
    for (const char* name : {"champsec", "champsar", "champsecp", "formes", "textures"}) {
        const QString family = QLatin1String(name);
        const QStringList full = QDir(pkg.stage + "/" + kRoot + family).entryList(QDir::Files);
        const QStringList tiles =
            QDir(pkg.stage + "/" + kRoot + family + "_aff").entryList(QDir::Files);
        if (full.isEmpty() || full != tiles)
            pkg.problems << QStringLiteral("%1: files and thumbnails differ").arg(family);
    }
    for (const auto& c : sources.shieldCodes()) {
        if (sources.contours(c.code).size() != contourStyles().size())
            pkg.problems << QStringLiteral("%1: contours missing").arg(c.code);
        if (sources.contourPreview(c.code).isEmpty())
            pkg.problems << QStringLiteral("%1: no contour preview").arg(c.code);
    }
    if (sources.textures().size() < 5) pkg.problems << QStringLiteral("fewer than five textures");

    if (!pkg.problems.isEmpty()) {
        for (const QString& p : pkg.problems)
            std::fprintf(stderr, "qiro-filters: %s\n", qPrintable(p));
        return 1;
    }
    if (!pkg.zip.write(parser.value("package"), &error)) {
        std::fprintf(stderr, "qiro-filters: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
