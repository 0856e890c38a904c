// The filter parts of the drawing verbs: recomputing a drawing's filter
// results from its settings (render) and printing its filters (info).
#include "Verbs.h"

#include "ProgramFolder.h"
#include "compositing/DisplayOptions.h"
#include "filters/FilterResults.h"
#include "ptg/PtgFormat.h"

#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>

namespace qiro::cli {

QString programFolderOf(const Arguments& args)
{
    const QString folder = args.value("--program-folder");
    if (!folder.isEmpty()) return QDir(folder).absolutePath();
    return ProgramFolder::holdsData(QDir::currentPath()) ? QDir::currentPath()
                                                         : ProgramFolder::userFolder();
}

void recomputeFilters(Drawing& drawing, const Arguments& args)
{
    FilterResults::recompute(drawing, programFolderOf(args), true);
}

void printFilters(const QString& path, QTextStream& out)
{
    // Read into memory only, as the description is.
    const QFileInfo in(path);
    ZipArchive archive(in.absoluteFilePath());
    // A renamed file keeps the member names it was saved with.
    const QString base =
        PtgFormat::memberBaseOf(in.absoluteFilePath()).value_or(in.completeBaseName());
    auto lines = [&](const char* suffix) {
        const auto bytes = archive.read(base + QLatin1String(suffix), PtgFormat::kMaxSettingsSize);
        return bytes ? TextFile::decodeLines(*bytes) : QStringList();
    };
    const auto [number, application] = PtgFormat::parseGeneralFilterLine(lines(".fge").value(0));
    const int percent = DisplayOptions::applicationPercent(application);
    if (number >= 0 && number < DisplayOptions::kGeneralFilterCount && percent >= 0)
        out << "general filter: " << number << " at " << percent << "%\n";
    else
        out << "general filter: none\n";
    for (const QString& line : lines(".fil"))
        if (!line.isEmpty()) out << "filter: " << Console::printable(line) << '\n';
}

} // namespace qiro::cli
