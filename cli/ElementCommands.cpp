// The verbs on the element catalogue: elements, entries, insert, sheet.
#include "DrawingFiles.h"
#include "Verbs.h"

#include "ProgramFolder.h"
#include "compositing/DisplayOptions.h"
#include "libraries/ElementArchive.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementImage.h"
#include "libraries/ElementInsertion.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"
#include "shell/Paths.h"

#include "LanguageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

namespace qiro::cli {

namespace {

// The program folder of the catalogue: --program-folder, else the working
// folder when it holds the program's data, else the user's data folder. Its
// language table replaces the one read at start when it has one; --language
// picks the language (English otherwise).
bool openCatalogue(const Arguments& args, Console& console, Paths& paths)
{
    // An empty --program-folder value counts as absent and falls back like a missing one.
    QString folder = args.value("--program-folder");
    if (folder.isEmpty())
        folder = ProgramFolder::holdsData(QDir::currentPath()) ? QDir::currentPath()
                                                               : ProgramFolder::userFolder();
    // Made absolute so that relative() later prints archive paths relative to this folder.
    paths.setProgramFolder(QDir(folder).absolutePath());
    LanguageTable& table = LanguageTable::global();
    // Only a table that is present but unreadable fails. A folder without a table keeps the table
    // loaded at start.
    if (QFileInfo(paths.languageTable()).isFile() && !table.load(paths.languageTable())) {
        console.fail(
            QStringLiteral("%1: the language table cannot be read").arg(paths.languageTable()));
        return false;
    }
    // Accepts 1 to 8 and defaults to 2. It is set even when no table was loaded here.
    table.setLanguage(args.integer("--language", 2, 1, 8));
    // The catalogue counts as installed only if the plusDisplay folder exists, so an empty or
    // wrong program folder stops here.
    if (!QFileInfo(paths.plusDisplay()).isDir()) {
        console.fail(QStringLiteral("%1: no element catalogue (start qiro once to install it, or "
                                    "give --program-folder)")
                         .arg(paths.programFolder()));
        return false;
    }
    return true;
}

int sizeOf(const Arguments& args)
{
    // Defaults to 2 and is limited to the range from 1 to ElementCatalogue::kSmallestSize.
    return args.integer("--size", 2, 1, ElementCatalogue::kSmallestSize);
}

// Both paths stay empty when the name is unknown; callers test the empty path instead of a flag.
struct Archives {
    QString display, element;
};

// The archives of CODE, "ecus" or "positions"; empty when the code names no
// listed element.
Archives archivesOf(const QString& what, const Paths& paths, const ElementCatalogue& catalogue,
                    int size, bool blurred)
{
    // For "ecus" and "positions", size and blurred play no part. The true argument picks the
    // display archive and false picks the element archive.
    if (what == QLatin1String("ecus"))
        return {ElementCatalogue::shieldsArchive(paths, true),
                ElementCatalogue::shieldsArchive(paths, false)};
    if (what == QLatin1String("positions"))
        return {ElementCatalogue::positionsArchive(paths, true),
                ElementCatalogue::positionsArchive(paths, false)};
    // An unknown code returns before any archive path is built.
    if (!catalogue.find(what)) return {};
    return {ElementCatalogue::displayArchive(paths, what),
            ElementCatalogue::elementArchive(paths, what, size, blurred)};
}

bool resolveArchives(const QString& what, const Arguments& args, Console& console, Paths& paths,
                     Archives& archives)
{
    if (!openCatalogue(args, console, paths)) return false;
    ElementCatalogue catalogue;
    // Built only after openCatalogue, because it reads the global language table and the paths set
    // there.
    catalogue.build(LanguageTable::global(), paths);
    archives = archivesOf(what, paths, catalogue, sizeOf(args), args.has("--blurred"));
    // Testing display alone is enough, since every successful case of archivesOf fills both paths.
    if (archives.display.isEmpty()) {
        console.fail(QStringLiteral("%1: no such element").arg(Console::printable(what)));
        return false;
    }
    return true;
}

QString relative(const Paths& paths, const QString& path)
{
    return QDir(paths.programFolder()).relativeFilePath(path);
}

} // namespace

int listElements(const Arguments& args, Console& console)
{
    const QString family = args.value("--family");
    // A --family given with an empty value also fails here, because its size is not 1.
    if (args.has("--family") && (family.size() != 1 || !ElementCatalogue::isFamily(family[0])))
        throw UsageError{QStringLiteral("--family must be one of p, z, e, m, a, o")};
    Paths paths;
    if (!openCatalogue(args, console, paths)) return Failed;
    ElementCatalogue catalogue;
    catalogue.build(LanguageTable::global(), paths);
    // Families come out in the fixed order of kFamilies, and --family only skips the others.
    for (const char f : ElementCatalogue::kFamilies) {
        if (!family.isEmpty() && family[0] != QLatin1Char(f)) continue;
        for (const CatalogueElement& e : catalogue.family(QLatin1Char(f))) {
            // The count comes from the display archive. An archive that cannot be read prints 0
            // and does not fail.
            const auto entries =
                ElementArchive::entries(ElementCatalogue::displayArchive(paths, e.code));
            console.out << e.message << '\t' << Console::printable(e.code) << '\t'
                        << Console::printable(e.name) << '\t' << (entries ? entries->size() : 0)
                        << '\n';
        }
    }
    return Ok;
}

int listEntries(const Arguments& args, Console& console)
{
    Paths paths;
    Archives archives;
    if (!resolveArchives(args.positional[0], args, console, paths, archives)) return Failed;
    // Every entry through one opening of the archive.
    const auto entries = ElementArchive::pictures(archives.element);
    if (!entries)
        return console.fail(QStringLiteral("%1: the archive cannot be read").arg(archives.element));
    console.out << "display: " << relative(paths, archives.display) << '\n';
    console.out << "element: " << relative(paths, archives.element) << '\n';
    for (const auto& [entry, picture] : *entries) {
        console.out << Console::printable(entry) << '\t'
                    << Console::printable(ElementArchive::hintOf(entry)) << '\t';
        // A picture that cannot be decoded still gets its line, marked "unreadable", so every
        // entry is listed.
        if (picture.isNull())
            console.out << "unreadable\n";
        else
            console.out << picture.width() << " x " << picture.height() << '\n';
    }
    return Ok;
}

int insertElement(const Arguments& args, Console& console)
{
    const QString in = QFileInfo(args.positional[0]).absoluteFilePath();
    const QString out = QFileInfo(args.positional[1]).absoluteFilePath();
    const QString code = args.positional[2];
    const QString wanted = args.positional[3];
    Paths paths;
    Archives archives;
    if (!resolveArchives(code, args, console, paths, archives)) return Failed;
    const auto entries = ElementArchive::entries(archives.element);
    if (!entries)
        return console.fail(QStringLiteral("%1: the archive cannot be read").arg(archives.element));
    // The entry by its full name, or by the name it shows.
    QString entry;
    // An exact full name always wins, even one found after a hint match, while only the first hint
    // match is kept. With entries "a/lion" and "b/lion" both showing "lion", asking for "lion"
    // picks "a/lion".
    for (const QString& e : *entries)
        if (e == wanted || (entry.isEmpty() && ElementArchive::hintOf(e) == wanted)) entry = e;
    if (entry.isEmpty())
        return console.fail(QStringLiteral("%1: no entry %2")
                                .arg(Console::printable(code), Console::printable(wanted)));

    // The temporary folder is made only after the entry is known, so a bad code or entry never
    // extracts the drawing.
    Loaded loaded;
    if (!load(in, loaded, console)) return Failed;
    Drawing& d = *loaded.result.drawing;
    const ImageInsertion::Mode mode =
        code == QLatin1String("ecus") ? ImageInsertion::Mode::Shield : ImageInsertion::Mode::Normal;
    const ElementInsertion::Result r = ElementInsertion::insert(d, archives.element, entry, mode);
    // A negative index means failure. A message number of 0 falls back to message 151.
    if (r.index < 0) return console.fail(msg(r.message ? r.message : 151));
    // The result goes to OUT; IN is rewritten only when both name the same file.
    if (save(d, out, console) != Ok) return Failed;
    const ImageLayer& image = d.image(r.index);
    console.out << "inserted: index " << r.index << ", name \"" << Console::printable(image.name)
                << "\", size " << image.width() << " x " << image.height() << ", position "
                << image.x << ", " << image.y << '\n';
    return Ok;
}

int writeSheet(const Arguments& args, Console& console)
{
    const QString what = args.positional[0];
    const QString output = args.positional[1];
    Paths paths;
    if (!openCatalogue(args, console, paths)) return Failed;
    ElementCatalogue catalogue;
    catalogue.build(LanguageTable::global(), paths);

    // The archives to show: one element, a whole family, the shields or the
    // positions; each with its title.
    struct Shown {
        QString title;
        QString archive;
    };
    QList<Shown> shown;
    const int size = sizeOf(args);
    const bool blurred = args.has("--blurred");
    // A single family letter shows the whole family. Any other word goes through archivesOf, so
    // "ecus" and "positions" are shown too.
    if (what.size() == 1 && ElementCatalogue::isFamily(what[0])) {
        for (const CatalogueElement& e : catalogue.family(what[0]))
            shown.append({e.code + ' ' + e.name,
                          ElementCatalogue::elementArchive(paths, e.code, size, blurred)});
    } else {
        const Archives a = archivesOf(what, paths, catalogue, size, blurred);
        if (a.element.isEmpty())
            return console.fail(
                QStringLiteral("%1: no such element or family").arg(Console::printable(what)));
        const CatalogueElement* e = catalogue.find(what);
        // The title is the code and name of a catalogue element, else the word itself, such as
        // "positions".
        shown.append({e ? e->code + ' ' + e->name : what, a.element});
    }

    // Cells of 160 x 190: the picture fitted in 150 x 150 on a light grey
    // ground (so that the transparent red stays visible as such), the hint
    // under it; a title line above each element's cells.
    constexpr int kCell = 160, kCellHeight = 190, kColumns = 8, kTitle = 26;
    struct Cell {
        QImage picture;
        QString hint;
    };
    QList<QPair<QString, QList<Cell>>> groups;
    for (const Shown& s : shown) {
        QList<Cell> cells;
        const auto entries = ElementArchive::pictures(s.archive);
        // An archive that cannot be read gives a group with a title and no cells rather than a
        // failure.
        for (auto [entry, picture] : entries.value_or(QList<std::pair<QString, QImage>>())) {
            // A placeholder takes the place of an unreadable picture so that the grid and its
            // hints stay aligned.
            if (picture.isNull()) picture = ElementImage::placeholder(QSize(150, 150));
            cells.append({picture.scaled(150, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                          ElementArchive::hintOf(entry)});
        }
        groups.append({s.title, cells});
    }
    // A group takes a 26-pixel title, one 190-pixel row per 8 cells rounded up, and a 6-pixel gap.
    // For example, 17 cells give 3 rows: 26 + 570 + 6 = 602.
    auto heightOf = [&](const QList<Cell>& cells) {
        return kTitle + int((cells.size() + kColumns - 1) / kColumns) * kCellHeight + 6;
    };
    // Pages of at most about 12000 pixels: OUT.png, then OUT-2.png, OUT-3.png…
    constexpr int kPageHeight = 12000;
    // Starts with one empty page and an 8-pixel top margin. A group opens a new page only when the
    // current one already holds a group, so one group taller than 12000 still gets a page of its
    // own. With groups of 602, 8 + 19 × 602 = 11446 and the twentieth group would reach 12048, so
    // it starts page 2.
    QList<QList<int>> pages = {{}};
    int used = 8;
    for (int g = 0; g < groups.size(); ++g) {
        const int h = heightOf(groups[g].second);
        if (!pages.last().isEmpty() && used + h > kPageHeight) {
            pages.append(QList<int>());
            used = 8;
        }
        pages.last().append(g);
        used += h;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(15);
    const QFileInfo target(output);
    for (int page = 0; page < pages.size(); ++page) {
        // Recomputed from the same heightOf so that the picture fits its groups exactly.
        int height = 8;
        for (int g : pages[page])
            height += heightOf(groups[g].second);
        // 8 columns of 160 plus an 8-pixel margin on each side give 1296 pixels. RGB32 keeps no
        // alpha, which the white fill makes opaque.
        QImage sheet(kColumns * kCell + 16, height, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        int y = 8;
        for (int g : pages[page]) {
            const auto& [title, cells] = groups[g];
            p.setFont(bold);
            p.setPen(Qt::black);
            p.drawText(QRect(8, y, sheet.width() - 16, kTitle), Qt::AlignLeft | Qt::AlignVCenter,
                       title);
            y += kTitle;
            for (int i = 0; i < cells.size(); ++i) {
                const int x = 8 + (i % kColumns) * kCell, top = y + (i / kColumns) * kCellHeight;
                // The grey box is inset 2 pixels on each side of the cell and is 154 high, so the
                // 150-pixel picture has a 2-pixel border above.
                p.fillRect(QRect(x + 2, top, kCell - 4, 154), QColor(225, 225, 225));
                const QImage& pic = cells[i].picture;
                // Centred in the cell: a 150 × 100 picture is drawn at x + 5 and top + 2 + 25.
                p.drawImage(x + (kCell - pic.width()) / 2, top + 2 + (150 - pic.height()) / 2, pic);
                p.setFont(font);
                // The hint wraps within the 32 pixels below the box and is clipped beyond them.
                p.drawText(QRect(x, top + 156, kCell, 32),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, cells[i].hint);
            }
            // The title was already added, so this adds the rows and the 6-pixel gap.
            y += heightOf(cells) - kTitle;
        }
        // The painter is ended before the image is written, so every drawing call has reached the
        // sheet.
        p.end();
        // The first page keeps the given name, and later pages get "-N" before the suffix:
        // out/sheet.png becomes out/sheet-2.png.
        const QString file = page == 0 ? output
                                       : target.path() + '/' + target.completeBaseName() +
                                             QStringLiteral("-%1.").arg(page + 1) + target.suffix();
        // Always encoded as PNG, whatever the suffix says. Pages already written stay on disk if a
        // later one fails.
        if (!QImageWriter(file, "png").write(sheet))
            return console.fail(QStringLiteral("cannot write %1").arg(file));
        console.out << "sheet: " << file << '\n';
    }
    return Ok;
}

} // namespace qiro::cli
