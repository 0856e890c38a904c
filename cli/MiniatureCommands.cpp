// The verb on miniature archives: miniatures create|update|list FOLDER.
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

} // namespace

int miniatures(const Arguments& args, Console& console)
{
    const QString action = args.positional.value(0);
    if (action != QLatin1String("create") && action != QLatin1String("update") &&
        action != QLatin1String("list"))
        throw UsageError{QStringLiteral("miniatures: the action is create, update or list, not "
                                        "\"%1\"")
                             .arg(action)};
    const QString folder = QDir(args.positional.value(1)).absolutePath();
    if (!QFileInfo(folder).isDir())
        return console.fail(QStringLiteral("%1: no such folder").arg(folder));
    const QString masks = action == QLatin1String("list") ? QString() : imageMasks(args);
    QString error;
    QStringList skipped;
    // A file whose name cannot be a member is passed over with a line of its
    // own; the others still get their miniatures.
    const auto reportSkipped = [&] {
        for (const QString& name : std::as_const(skipped))
            console.out << "skipped " << Console::printable(name)
                        << ": the name holds a control character\n";
    };
    if (action == QLatin1String("create")) {
        const bool created = MiniatureArchive::create(folder, masks, {}, &error, &skipped);
        reportSkipped();
        if (!created) return console.fail(error.isEmpty() ? folder : error);
    } else if (MiniatureArchive::archiveOf(folder).isEmpty()) {
        return console.fail(QStringLiteral("%1: the folder has no miniature archive").arg(folder));
    } else if (action == QLatin1String("update") &&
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

} // namespace qiro::cli
