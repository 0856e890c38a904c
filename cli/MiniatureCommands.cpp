// The verbs on miniature archives: miniatures create, miniatures update and
// miniatures list FOLDER.
#include "Verbs.h"

#include "libraries/MiniatureArchive.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>

namespace qiro::cli {

namespace {

constexpr int kImageMasks = 398;

// The masks of the image files: those of the program folder's language
// table when one is given, else every format the picture loader reads.
QString imageMasks(const Arguments& args)
{
    const QString folder = args.value("--program-folder");
    if (!folder.isEmpty()) {
        const Paths paths(QDir(folder).absolutePath());
        LanguageTable& table = LanguageTable::global();
        if (QFileInfo(paths.languageTable()).isFile() && table.load(paths.languageTable())) {
            table.setLanguage(1);
            const QString masks = table.message(kImageMasks);
            if (!masks.isEmpty()) return masks;
        }
    }
    return Pictures::readableMasks().join(QLatin1Char(';'));
}

// ENTRY<TAB>W x H for each miniature of the archive, in stored order.
int printArchive(const QString& archive, Console& console)
{
    // One member at a time: a folder of thousands of pictures is listed
    // without holding their miniatures.
    const bool read =
        MiniatureArchive::visit(archive, [&](const QString& name, const QImage& picture) {
            console.out << Console::printable(name) << '\t';
            if (picture.isNull())
                console.out << "unreadable\n";
            else
                console.out << picture.width() << " x " << picture.height() << '\n';
        });
    if (!read)
        return console.fail(QStringLiteral("%1: not a readable miniature archive").arg(archive));
    return Ok;
}

enum class Action { Create, Update, List };

// The archive of the folder made, brought up to date or only read, then
// listed.
int miniatures(Action action, const Arguments& args, Console& console)
{
    const QString folder = QDir(args.positional.value(0)).absolutePath();
    if (!QFileInfo(folder).isDir())
        return console.fail(QStringLiteral("%1: no such folder").arg(folder));
    const QString masks = action == Action::List ? QString() : imageMasks(args);
    QString error;
    QStringList skipped;
    // A file whose name cannot be a member is passed over with a line of its
    // own; the others still get their miniatures.
    const auto reportSkipped = [&] {
        for (const QString& name : std::as_const(skipped))
            console.out << "skipped " << Console::printable(name)
                        << ": the name holds a control character\n";
    };
    if (action == Action::Create) {
        const bool created = MiniatureArchive::create(folder, masks, {}, &error, &skipped);
        reportSkipped();
        if (!created) return console.fail(error.isEmpty() ? folder : error);
    } else if (MiniatureArchive::archiveOf(folder).isEmpty()) {
        return console.fail(QStringLiteral("%1: the folder has no miniature archive").arg(folder));
    } else if (action == Action::Update &&
               MiniatureArchive::update(folder, masks, {}, &error, &skipped) ==
                   MiniatureArchive::Update::Failed) {
        reportSkipped();
        return console.fail(QStringLiteral("%1: the miniature archive cannot be brought up to "
                                           "date (%2)")
                                .arg(folder, error));
    } else {
        reportSkipped();
    }
    return printArchive(MiniatureArchive::archiveOf(folder), console);
}

int create(const Arguments& args, Console& console)
{
    return miniatures(Action::Create, args, console);
}

int update(const Arguments& args, Console& console)
{
    return miniatures(Action::Update, args, console);
}

int list(const Arguments& args, Console& console)
{
    return miniatures(Action::List, args, console);
}

const Option kMasksFolder = {"--program-folder", "DIR",
                             "The program folder whose language table gives the image-file masks "
                             "(default: every picture format the program reads)."};

} // namespace

// Then each prints one line per miniature: ENTRY<TAB>W x H.
std::vector<Verb> miniatureVerbs()
{
    return {
        {"miniatures create",
         "FOLDER",
         "Make a new miniature archive (.ptb) of every readable image file of the image folder "
         "FOLDER, as the drawing browser's \"create\" command does, then print one line per "
         "miniature: ENTRY<TAB>W x H.",
         create,
         {kMasksFolder}},
        {"miniatures update",
         "FOLDER",
         "Bring the miniature archive of FOLDER up to date as the drawing browser does: add the "
         "miniatures of new images and drop those of images gone, then print one line per "
         "miniature: ENTRY<TAB>W x H.",
         update,
         {kMasksFolder}},
        {"miniatures list", "FOLDER",
         "Read the miniature archive of FOLDER and print one line per miniature: "
         "ENTRY<TAB>W x H (\"unreadable\" for a miniature that cannot be read).",
         list},
    };
}

} // namespace qiro::cli
