/*
 * Implements the qiro-cli commands render, info and thumbnail, plus the help text, each returning
 * Ok, Usage or Failed. run dispatches on the first argument and passes the remaining arguments to
 * the chosen command, which parses its own options. render and info read the drawing through
 * PtgReader into a temporary folder held by Loaded for the length of the call, while thumbnail
 * only reads one member of the drawing's zip archive. Every error is written to err as one line
 * prefixed "qiro-cli: ". loadLanguageTable is separate from run: it fills the global language
 * table from the first source that loads.
 */
#include "CliCommands.h"

#include "document/Compositor.h"
#include "document/PtgFormat.h"
#include "document/PtgReader.h"
#include "shell/ProgramFolder.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

namespace qiro {

namespace {

// The language index passed to setLanguage once a language table has been loaded.
constexpr int kEnglish = 2;

// One line, whatever the texts hold.
QString oneLine(QString text)
{
    // Carriage returns and line feeds become spaces, then simplified() collapses runs of
    // whitespace and trims the ends: "a\r\nb " gives "a  b " and then "a b".
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

void fail(QTextStream& err, const DocumentStatus& status)
{
    QString line = status.text;
    // The status detail, when there is one, follows the text in parentheses, and the whole is
    // flattened to one line.
    if (!status.detail.isEmpty()) line += QStringLiteral(" (") + status.detail + QLatin1Char(')');
    err << "qiro-cli: " << oneLine(line) << Qt::endl;
}

void fail(QTextStream& err, const QString& text)
{
    err << "qiro-cli: " << oneLine(text) << Qt::endl;
}

// Keeps the temporary folder beside the read result. Members are destroyed in reverse order of
// declaration, so the result goes before the folder it was read into is removed.
struct Loaded {
    QTemporaryDir temp;
    PtgReader::Result result;
};

// Reads a drawing into a temporary folder of its own.
bool load(const QString& path, Loaded& loaded, QTextStream& err)
{
    // A temporary folder that could not be created stops the read before PtgReader runs.
    if (!loaded.temp.isValid()) {
        fail(err, QStringLiteral("cannot create a temporary folder"));
        return false;
    }
    // The trailing slash makes the temporary path usable as a folder prefix.
    loaded.result = PtgReader::read(QFileInfo(path).absoluteFilePath(), loaded.temp.path() + "/");
    // A null drawing is the reader's only sign of failure, and its status carries the message.
    if (!loaded.result.drawing) {
        fail(err, loaded.result.status);
        return false;
    }
    return true;
}

QString yesNo(bool v)
{
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

QString CliCommands::help()
{
    return QStringLiteral(
        "Usage: qiro-cli COMMAND [OPTIONS] ARGUMENTS\n"
        "\n"
        "Headless companion of the qiro arms designer.\n"
        "\n"
        "Commands:\n"
        "  render IN.ptg OUT    Write the full preview of the drawing IN.ptg to the\n"
        "                       picture OUT; its extension gives the format: .bmp\n"
        "                       (24-bit), .png, .jpg or .jpeg, .gif.\n"
        "      --quality N      JPEG quality, 0 to 100 (default 75).\n"
        "      --no-filters     Leave out the general filter and the filter results.\n"
        "  info IN.ptg          Print the canvas size, the kind and, for each image,\n"
        "                       its index, name, origin code, size, position,\n"
        "                       visibility, selection and association list, then the\n"
        "                       blazon.\n"
        "  thumbnail IN.ptg OUT.png [SIZE]\n"
        "                       Write the drawing's stored thumbnail, scaled to fit\n"
        "                       SIZE x SIZE pixels (default 128), as a PNG picture\n"
        "                       (the desktop's file managers call this).\n"
        "  help, --help, -h     Print this help.\n"
        "\n"
        "A drawing that cannot be read gives one line on standard error and exit\n"
        "code 1; a wrong command line gives exit code 2.\n");
}

void CliCommands::loadLanguageTable()
{
    LanguageTable& table = LanguageTable::global();
    const QStringList candidates = {QDir::currentPath() + QStringLiteral("/sources/QALLangues.txt"),
                                    ProgramFolder::userFolder() +
                                        QStringLiteral("/sources/QALLangues.txt")};
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile() && table.load(path)) {
            table.setLanguage(kEnglish);
            return;
        }
    // The language package installed beside the executables, read in memory.
    ZipArchive package(ProgramFolder::installedPackagesFolder() + QStringLiteral("/ezxlang.zip"));
    const auto data = package.read(QStringLiteral("sources/QALLangues.txt"));
    if (data && table.loadData(*data)) table.setLanguage(kEnglish);
}

int CliCommands::run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // With no command at all, the help goes to standard error and counts as a usage error. An
    // explicit help request prints it to standard output with Ok.
    if (args.isEmpty()) {
        err << help();
        return Usage;
    }
    const QString command = args.front();
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        out << help();
        return Ok;
    }
    // Each command receives the arguments after the command word.
    if (command == QLatin1String("render")) return render(args.mid(1), out, err);
    if (command == QLatin1String("info")) return info(args.mid(1), out, err);
    if (command == QLatin1String("thumbnail")) return thumbnail(args.mid(1), out, err);
    // Any other first word, including an option such as --quality given before the command, is an
    // unknown command.
    fail(err, QStringLiteral("unknown command \"%1\" (see qiro-cli --help)").arg(command));
    return Usage;
}

// Options may come anywhere among the arguments. Every word that does not begin with "--" is a
// file, so a lone "-" counts as a file.
int CliCommands::render(const QStringList& args, QTextStream&, QTextStream& err)
{
    QStringList files;
    int quality = 75;
    bool filters = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--quality")) {
            bool ok = false;
            // A trailing --quality with no value sets -1 and leaves ok false, so it fails like
            // "--quality abc" or "--quality 101".
            quality = i + 1 < args.size() ? args[++i].toInt(&ok) : -1;
            if (!ok || quality < 0 || quality > 100) {
                fail(err, QStringLiteral("--quality takes a number from 0 to 100"));
                return Usage;
            }
        } else if (a == QLatin1String("--no-filters")) {
            filters = false;
        } else if (a.startsWith(QLatin1String("--"))) {
            fail(err, QStringLiteral("unknown option %1").arg(a));
            return Usage;
        } else {
            files << a;
        }
    }
    // Exactly one input and one output are required.
    if (files.size() != 2) {
        fail(err, QStringLiteral("render takes IN.ptg and OUT (see qiro-cli --help)"));
        return Usage;
    }
    const QString output = files[1];
    // The suffix is lowered, so OUT.PNG is accepted. The format is checked before the drawing is
    // read, so a bad extension fails without loading anything.
    const QString suffix = QFileInfo(output).suffix().toLower();
    static const QStringList kFormats = {"bmp", "png", "jpg", "jpeg", "gif"};
    if (!kFormats.contains(suffix)) {
        fail(err, QStringLiteral("%1: the extension must be .bmp, .png, .jpg, .jpeg or .gif")
                      .arg(output));
        return Usage;
    }

    Loaded loaded;
    if (!load(files[0], loaded, err)) return Failed;
    Drawing& d = *loaded.result.drawing;
    // The options a drawing was saved with: the general filter when its line
    // holds numbers, the filter results of the drawing.
    DisplayOptions options;
    // The general filter is applied only when filters are allowed and the drawing's number is not
    // negative.
    options.generalFilterOn = filters && d.generalFilterNumber >= 0;
    options.generalFilterNumber = d.generalFilterNumber;
    options.generalFilterApplication = d.generalFilterApplication;
    options.filters3D = filters;
    // The preview is composed into d.fullPreview, which the writers below read.
    Compositor().composeFullPreview(d, options, options.generalFilterOn, options.filters3D);

    bool written = false;
    // .jpg and .jpeg both fall to the last branch, the only one that uses the quality.
    if (suffix == QLatin1String("bmp"))
        written = Pictures::writeBmp(d.fullPreview, output);
    else if (suffix == QLatin1String("gif"))
        written = Pictures::writeGif(d.fullPreview, output);
    else if (suffix == QLatin1String("png"))
        written = QImageWriter(output, "png").write(d.fullPreview);
    else
        written = Pictures::writeJpeg(d.fullPreview, output, quality);
    if (!written) {
        fail(err, QStringLiteral("cannot write %1").arg(output));
        return Failed;
    }
    return Ok;
}

int CliCommands::info(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // info takes exactly one argument, and a word beginning with "--" is refused as an option.
    if (args.size() != 1 || args.front().startsWith(QLatin1String("--"))) {
        fail(err, QStringLiteral("info takes IN.ptg (see qiro-cli --help)"));
        return Usage;
    }
    Loaded loaded;
    if (!load(args.front(), loaded, err)) return Failed;
    const Drawing& d = *loaded.result.drawing;
    out << "file: " << QFileInfo(args.front()).fileName() << '\n';
    out << "canvas: " << d.width() << " x " << d.height() << '\n';
    out << "kind: " << (d.isShield() ? "ecu" : "armes") << " (" << d.kindLetter() << ")\n";
    out << "images: " << d.images.size() << '\n';
    // Indices run up to lastIndex inclusive.
    for (int i = 0; i <= d.lastIndex(); ++i) {
        const Insv& im = d.image(i);
        QStringList links;
        // Entries of -1 in the association list are skipped.
        for (int v : im.links)
            if (v != -1) links << QString::number(v);
        out << "image " << i << ": name \"" << im.name << "\", origin " << im.origin << ", size "
            << im.width() << " x " << im.height() << ", position " << im.x << ", " << im.y
            << ", visible " << yesNo(im.visible) << ", selected " << yesNo(i == d.selected)
            << ", associations [" << links.join(QStringLiteral(", ")) << "]\n";
    }
    out << "blazon: " << oneLine(d.blazon) << '\n';
    return Ok;
}

int CliCommands::thumbnail(const QStringList& args, QTextStream&, QTextStream& err)
{
    // Two or three arguments are accepted; the third is the size.
    if (args.size() < 2 || args.size() > 3) {
        fail(err, QStringLiteral("thumbnail takes IN.ptg, OUT.png and an optional SIZE"));
        return Usage;
    }
    int size = 128;
    if (args.size() == 3) {
        bool ok = false;
        size = args[2].toInt(&ok);
        // The size must parse as an integer from 1 to 4096.
        if (!ok || size < 1 || size > 4096) {
            fail(err, QStringLiteral("SIZE must be a number from 1 to 4096"));
            return Usage;
        }
    }
    // The thumbnail member is only shown: it is read into memory, never
    // extracted, and the drawing itself is not read.
    const QFileInfo in(args[0]);
    ZipArchive archive(in.absoluteFilePath());
    // The member name is the drawing's complete base name followed by "ap.jpg": "arms.ptg" is
    // looked for as "armsap.jpg".
    const auto bytes = archive.read(in.completeBaseName() + QStringLiteral("ap.jpg"));
    if (!bytes) {
        fail(err,
             QStringLiteral("%1: no thumbnail (%2)").arg(in.fileName(), archive.errorString()));
        return Failed;
    }
    QImage picture = Pictures::loadFromData(*bytes);
    if (picture.isNull()) {
        fail(err, QStringLiteral("%1: the thumbnail cannot be read").arg(in.fileName()));
        return Failed;
    }
    // Pictures are only ever shrunk, keeping their proportions: a 256 x 128 thumbnail at size 128
    // becomes 128 x 64, while a smaller one keeps its size.
    if (picture.width() > size || picture.height() > size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The output is PNG whatever the extension of OUT.
    if (!QImageWriter(args[1], "png").write(picture)) {
        fail(err, QStringLiteral("cannot write %1").arg(args[1]));
        return Failed;
    }
    return Ok;
}

} // namespace qiro
