// Writes the seed corpora of the harnesses into DIR/<harness>/: valid files
// of every kind (a drawing and its members, pictures, an archive, a small
// language table).
#include "HostileFiles.h"

#include "armorial/ArmorialFile.h"
#include "curves/VtgFile.h"
#include "filters/FilterModels.h"
#include "libraries/ElementImage.h"
#include "libraries/MiniatureArchive.h"
#include "registers/RegisterIndex.h"

#include "ArchiveBuilder.h"
#include "Bitmap.h"
#include "GifCodec.h"
#include "Pictures.h"
#include "Scrambler.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace qiro;

namespace {

// Creates the folder first. A file that cannot be opened is skipped without a message, so that
// seed is simply absent.
void put(const QString& dir, const QString& name, const QByteArray& data)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
}

// Gives an empty array when the file cannot be read, so a failed writer still leaves a seed, just
// an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines are joined and then encoded with the program's text codec, so seeds hold the bytes the
// readers expect on disk rather than UTF-8.
QByteArray lines(const QStringList& l)
{
    return TextCodec::encode(TextFile::joinLines(l));
}

// Uses the same scrambling with Register positions as the registers harness's own package, so
// these lines read back as the build reads its lists.
QStringList scrambled(const QStringList& l)
{
    QStringList out;
    for (const QString& line : l)
        out << Scrambler::scramble(line, Scrambler::Positions::Register);
    return out;
}

// The seeds of the readers added with the heraldry, each written by the
// code the verbs write them with.
void heraldrySeeds(const QString& root, const QImage& picture)
{
    // Each seed is first written to this scratch folder by the real writer, then copied into its
    // harness folder; the whole folder is removed at the end.
    const QString work = root + QStringLiteral("/work");
    QDir().mkpath(work);
    // U+00A4 joins the fields of each filter setting line below.
    const QString sep(QChar(0x00A4));

    // A curve file of two traces, one carrying a motto.
    {
        using namespace qiro::curves;
        TraceDrawing d;
        Trace open;
        for (const QPointF& p : {QPointF(10, 20), QPointF(60, 5), QPointF(120, 40)})
            open.appendCorner(p);
        open.text = QStringLiteral("Dieu et mon droit");
        Trace closed;
        for (const QPointF& p : {QPointF(0, 0), QPointF(50, 0), QPointF(25, 40), QPointF(0, 0)})
            closed.appendCorner(p);
        // The last corner repeats the first, and the trace is also marked closed.
        closed.closed = 1;
        d.traces = {open, closed};
        d.renumber();
        d.toView(ViewTransform{});
        (void)VtgFile::save(work + QStringLiteral("/d.vtg"), d, ViewTransform{}, '.');
        // The file is saved with '.' and the single line serialised with ',' as the character
        // argument, so both characters appear among the curve seeds.
        put(root + "/fuzz_curves", "drawing.vtg", fileBytes(work + QStringLiteral("/d.vtg")));
        put(root + "/fuzz_curves", "line.txt", VtgFormat::serialise(d, ',').toUtf8());
    }
    // An armorial of three records, with the default separator and with ";".
    {
        // An empty place and date, an id of "-3" and an accented name give the reader more than
        // the plain case.
        const QList<ArmorialRecord> records = {
            {"1", "Dupont", "Paris", "1650", "D'or au lion de gueules"},
            {"2", "Martin", "", "", "Coupé d'azur et d'argent"},
            {"-3", "Écu ancien", "note", "", "De sable à la croix d'or"}};
        // Both passes write the same path; each copy is taken right after its write, before the
        // next pass overwrites it.
        for (const QChar separator : {ArmorialFile::kDefaultSeparator, QChar(';')}) {
            const QString path = work + QStringLiteral("/armorial.txt");
            ArmorialFile::write(path, records, separator);
            put(root + "/fuzz_armorial", separator == QChar(';') ? "semicolon.txt" : "default.txt",
                fileBytes(path));
        }
    }
    // Semé motifs: an archive of two and one motif file.
    {
        ArchiveBuilder b;
        b.add(QStringLiteral("etoile.bmp"), Pictures::encodeBmp(picture));
        b.add(QStringLiteral("lis.gif"), Pictures::encodeGif(picture));
        const QString path = work + QStringLiteral("/motifs.zip");
        b.commit(path, nullptr);
        put(root + "/fuzz_seme", "motifs.zip", fileBytes(path));
        put(root + "/fuzz_seme", "motif.bmp", Pictures::encodeBmp(picture));
    }
    // An element archive of two entries and a folder's miniature archive.
    {
        ArchiveBuilder b;
        // The second element uses the mirrored picture and another label, so the two archive
        // entries differ.
        b.add(QStringLiteral("p00000001Lion.bmp"),
              ElementImage::encode(picture, QStringLiteral("lion")));
        b.add(QStringLiteral("p00000002Aigle.bmp"),
              ElementImage::encode(picture.mirrored(), QStringLiteral("aigl")));
        const QString path = work + QStringLiteral("/elements.zip");
        b.commit(path, nullptr);
        put(root + "/fuzz_elements", "elements.zip", fileBytes(path));
        const QString folder = work + QStringLiteral("/images");
        QDir().mkpath(folder);
        Pictures::save(picture, folder + QStringLiteral("/lion.png"));
        Pictures::save(picture, folder + QStringLiteral("/tour.jpg"));
        // The pattern covers both files just saved; archiveOf gives the path of the archive that
        // create wrote.
        MiniatureArchive::create(folder, QStringLiteral("*.png;*.jpg"));
        put(root + "/fuzz_elements", "miniatures.ptb",
            fileBytes(MiniatureArchive::archiveOf(folder)));
        put(root + "/fuzz_elements", "element.bmp",
            ElementImage::encode(picture, QStringLiteral("lion")));
    }
    // Filter settings of every kind and a models file's lines.
    {
        // One line of each kind; the "OM4" line carries three fields after its prefix and "FL4"
        // one.
        const QStringList settings = {"CH5" + sep + "\\sources\\filtres22\\champsec\\a.jpg",
                                      "FO3" + sep + "\\sources\\filtres22\\formes\\b.bmp",
                                      "TE9" + sep + "\\sources\\filtres22\\textures\\t.jpg",
                                      "OM4" + sep + "10" + sep + "1" + sep + "4",
                                      "FL4" + sep + "4"};
        put(root + "/fuzz_filters", "settings.fil", lines(settings));
        // The first model is shielded and holds all five settings; the second is not, and
        // settings.mid(3) keeps only the last two lines.
        put(root + "/fuzz_filters", "models.txt",
            lines(
                {qiro::FilterModels::modelLine(true, QStringLiteral("\\modfiltxt\\m.jpg"),
                                               settings),
                 qiro::FilterModels::modelLine(false, QStringLiteral("m2.jpg"), settings.mid(3))}));
    }
    // Blazons in French and in English.
    {
        put(root + "/fuzz_blazon", "fr.txt",
            QStringLiteral("D'or au lion de gueules, à la bordure d'azur").toUtf8());
        put(root + "/fuzz_blazon", "fr2.txt",
            QStringLiteral("Écartelé : aux 1 et 4 d'azur à trois fleurs de lis d'or, aux 2 et 3 de "
                           "gueules à la croix d'argent")
                .toUtf8());
        put(root + "/fuzz_blazon", "en.txt",
            QByteArray("Azure, a bend or between two mullets argent"));
    }
    // A register package: role byte, then the file it replaces.
    {
        // Five tab-separated fields per entry, in the layout of the registers harness's package.
        const QStringList entries =
            scrambled({"reg\tp0.gif\tName 0\tArms\tD'or au lion de gueules",
                       "reg\tp1.gif\tName 1\tArms\tD'azur à la croix d'or"});
        // The leading byte is the role the harness takes as data[0] % 6: 0 entries, 1 synonyms, 2
        // numbers, 3 picture archive, 4 and 5 the index files numbered 26 and 24.
        put(root + "/fuzz_registers", "entries", char(0) + lines(entries));
        put(root + "/fuzz_registers", "synonyms",
            char(1) + lines(scrambled({"lion$lionne$", "croix$croix$"})));
        put(root + "/fuzz_registers", "numbers", char(2) + lines(scrambled({"2e$2", "3e$3"})));
        ArchiveBuilder b;
        // The first six bytes are dropped, as the harness's own package does with its GIF, so the
        // archive member has the same form.
        b.add(QStringLiteral("p0.gif"), Pictures::encodeGif(picture).mid(6));
        const QString img = work + QStringLiteral("/reg.img");
        b.commit(img, nullptr);
        put(root + "/fuzz_registers", "pictures", char(3) + fileBytes(img));
        // Roles 4 and 5 overwrite index files the build wrote, which are not scrambled, so these
        // lines are written plain.
        put(root + "/fuzz_registers", "codes", char(4) + lines({"AAAB", "AB", "AAAC"}));
        put(root + "/fuzz_registers", "words", char(5) + lines({"AA", "AB"}));
    }
    // Palettes: a tincture picture and a fur.
    {
        // Role byte 0 gives 0 % 3 == 0 and 0 % 11 == 0 in the palettes harness, so the JPEG
        // replaces tincture 0 of the full folder.
        put(root + "/fuzz_palettes", "tincture", char(0) + Pictures::encodeJpeg(picture, 75));
        // Byte 2 gives 2 % 3 == 2, so the BMP replaces the fur file "f01-Hermine.bmp".
        put(root + "/fuzz_palettes", "fur", char(2) + Pictures::encodeBmp(picture));
    }
    // keldoran's pictures.
    {
        // The retouch harness writes the same bytes under all four extensions; these seeds give
        // each extension a file in its own format.
        put(root + "/fuzz_retouch", "picture.bmp", Pictures::encodeBmp(picture));
        put(root + "/fuzz_retouch", "picture.gif", Pictures::encodeGif(picture));
        put(root + "/fuzz_retouch", "picture.jpg", Pictures::encodeJpeg(picture, 90));
        QImage png = picture;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // PNG goes through Qt's image writer into a memory buffer.
        png.save(&buffer, "PNG");
        put(root + "/fuzz_retouch", "picture.png", bytes);
    }
    QDir(work).removeRecursively();
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before the application is built, so the seeds are written without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The check comes after QGuiApplication has taken out the Qt options it recognises, so only
    // the folder argument is counted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QImage picture = newBitmap(24, 17, 10, 120, 240);
    // Sets the first byte of pixel (y, y) to 255, drawing a diagonal so the picture is not one
    // flat colour; with 17 rows, y % 24 is just y.
    for (int y = 0; y < picture.height(); ++y)
        picture.scanLine(y)[y % 24 * 3] = 255;
    const auto members = test::drawingMembers(QStringLiteral("F"));
    put(root + "/fuzz_drawing", "drawing.ptg", test::rawZip(members));
    put(root + "/fuzz_drawing", "description.tmp",
        test::descriptionBytes(test::descriptionLines()));
    put(root + "/fuzz_zip", "drawing.zip", test::rawZip(members));
    // A copy of the members with deflate turned off, so the ZIP harness is seeded with both stored
    // and deflated members.
    std::vector<test::RawMember> stored = members;
    for (auto& m : stored)
        m.deflate = false;
    put(root + "/fuzz_zip", "stored.zip", test::rawZip(stored));
    put(root + "/fuzz_bmp", "picture.bmp", Pictures::encodeBmp(picture));
    put(root + "/fuzz_gif", "picture.gif", Pictures::encodeGif(picture));
    put(root + "/fuzz_jpeg", "picture.jpg", Pictures::encodeJpeg(picture, 75));
    put(root + "/fuzz_jpeg", "progressive.jpg", test::progressiveJpeg(24, 17, 10));
    // CRLF lines whose variants are split by byte 0xA4, including a line that holds only the
    // separator and one with a "%1" placeholder.
    put(root + "/fuzz_language", "table.txt",
        QByteArray(
            "Langues\r\nOui\xA4Yes\xA4Si\r\nNon\xA4No\r\n\xA4\r\n%1 fichiers\xA4%1 files\r\n"));
    heraldrySeeds(root, picture);
    return 0;
}
