/*
 * Maps help topics, help commands and window object names to pages of the HTML manual, and turns
 * them into file URLs. Two constant tables are searched in order by program and name. A help
 * command gives a place name, which target() then looks up in the places table. url() splits the
 * target into page and section, tries the language's folder and then the English one under
 * folder(), and returns the first file that exists. setFolder() replaces the folder for the whole
 * process, and url() reads it again on each call.
 */
#include "ManualPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace qiro {

namespace {

constexpr ManualProgram D = ManualProgram::Designer, R = ManualProgram::Retoucher;

// Help topics first, then every window by its object name (frames that live
// inside a window lead to their window's section).
constexpr auto kPlaces = std::to_array<ManualPlace>({
    // Help topics.
    {D, "contents", "index.html"},
    {D, "tasks", "index.html#tasks"},
    {D, "getting-started", "getting-started.html"},
    {D, "windows", "windows.html"},
    {D, "glossary", "glossary.html"},
    {D, "blazon", "task-blazon.html"},
    {D, "curves", "task-curves.html"},
    {D, "curves-exercises", "task-curves.html#exercises"},
    {R, "contents", "keldoran.html"},
    {R, "windows", "keldoran-windows.html"},
    // The designer's windows.
    {D, "FP", "windows.html#main"},
    {D, "FD", "windows.html#drawing"},
    {D, "FMG", "windows.html#images"},
    {D, "fn<k>", "windows.html#images"},
    {D, "FOP", "windows.html#options"},
    {D, "XNim", "windows.html#rename"},
    {D, "XNew", "windows.html#new-drawing"},
    {D, "FNewPT", "windows.html#new-image"},
    {D, "FPED", "windows.html#arms-copy"},
    {D, "FTRANSP", "windows.html#transform"},
    {D, "FRECD", "windows.html#crop"},
    {D, "FREC", "windows.html#work-zone"},
    {D, "FDIS", "windows.html#alignments"},
    {D, "FOM", "windows.html#formats"},
    {D, "FPREF", "windows.html#preferences"},
    {D, "FSave", "windows.html#save-as"},
    {D, "FATTE", "windows.html#installation"},
    {D, "FCHG", "windows.html#installation"},
    {D, "FNAPR", "windows.html#about"},
    {D, "FMIN", "windows.html#miniatures"},
    {D, "FGB", "windows.html#libraries"},
    {D, "FOVBP", "windows.html#libraries"},
    {D, "FSaveR", "windows.html#libraries"},
    {D, "FAP", "windows.html#previews"},
    {D, "DrawingBrowser", "windows.html#previews"},
    {D, "FXT", "windows.html#descriptive-text"},
    {D, "FLAN", "windows.html#language"},
    {D, "FIMEN", "windows.html#export"},
    {D, "FMACROS", "windows.html#macros"},
    {D, "FFILAR2", "windows.html#filters"},
    {D, "LAfcha<k>, LEfcha<k>, COfcha<k>", "windows.html#filters"},
    {D, "TEftxt<k>", "windows.html#filters"},
    {D, "FILMOD", "windows.html#models"},
    {D, "FILGES", "windows.html#models"},
    {D, "uf<k>", "windows.html#models"},
    {D, "FCOLOR", "windows.html#colouring"},
    {D, "CMFRvbV", "windows.html#colouring"},
    {D, "FPALETT", "windows.html#palettes"},
    {D, "FPART", "windows.html#partitions"},
    {D, "FNS", "windows.html#semes"},
    {D, "pnARM", "windows.html#armorial"},
    {D, "FOVA", "windows.html#armorial"},
    {D, "XNarm", "windows.html#armorial"},
    {D, "TFDZ", "windows.html#registers"},
    {D, "TFPgb", "windows.html#registers"},
    {D, "FPV", "windows.html#curves"},
    {D, "FPRF", "windows.html#curves-preferences"},
    {D, "FISOV", "windows.html#curves-save"},
    {D, "FTRF", "windows.html#curves-transform"},
    {D, "FCOMB", "windows.html#curves"},
    // The retoucher's windows.
    {R, "FP", "keldoran-windows.html#main"},
    {R, "FD", "keldoran-windows.html#picture"},
    {R, "BCols", "keldoran-windows.html#colours"},
    {R, "MFRvb", "keldoran-windows.html#colours"},
    {R, "XSelc", "keldoran-windows.html#colour-choice"},
    {R, "BOpts", "keldoran-windows.html#options"},
    {R, "MFTek", "keldoran-windows.html#options"},
    {R, "TXTrsp", "keldoran-windows.html#contours"},
    {R, "FDetour", "keldoran-windows.html#crop"},
    {R, "TFDEC", "keldoran-windows.html#cutting"},
    {R, "TXLcc", "keldoran-windows.html#filters"},
    {R, "TXdc", "keldoran-windows.html#filters"},
    {R, "XNew", "keldoran-windows.html#new-picture"},
    {R, "FBJPG", "keldoran-windows.html#save"},
});

// Each place here is looked up among kPlaces for the same program. For example "acExercices" gives
// "curves-exercises", which leads to "task-curves.html#exercises".
constexpr auto kHelpCommands = std::to_array<ManualHelpCommand>({
    {D, "mnAD01", "contents"},
    {D, "mnAD02", "glossary"},
    {D, "mnAD05", "getting-started"},
    {D, "mnAD06", "tasks"},
    // The curves editor's help menu.
    {D, "acAide", "curves"},
    {D, "acExercices", "curves-exercises"},
    {R, "tsxm_AD01", "contents"},
});

// A function-local static, shared by folder() and setFolder(). An empty value means no folder was
// set.
QString& chosenFolder()
{
    static QString folder;
    return folder;
}

// Same number as Languages::kFrench. Only language 1 gets French pages.
constexpr int kFrench = 1;

QString fromView(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end with a null. Table texts
    // are read as Latin-1.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

std::span<const ManualPlace> ManualPages::places()
{
    // The span views a static constexpr array, so it stays valid for the whole run.
    return kPlaces;
}

std::span<const ManualHelpCommand> ManualPages::helpCommands()
{
    return kHelpCommands;
}

// Returns the place name, not its target. Pass it to target() or url() to reach the page.
QString ManualPages::placeOfCommand(ManualProgram program, const QString& action)
{
    for (const ManualHelpCommand& c : kHelpCommands)
        if (c.program == program && fromView(c.action) == action) return fromView(c.place);
    return {};
}

// The program is compared as well, because both programs use names such as "FP" and "XNew" for
// different windows.
QString ManualPages::target(ManualProgram program, const QString& name)
{
    for (const ManualPlace& p : kPlaces)
        if (p.program == program && fromView(p.name) == name) return fromView(p.target);
    return {};
}

QString ManualPages::folder()
{
    if (!chosenFolder().isEmpty()) return chosenFolder();
    // cleanPath folds the "..". For example, an executable in /opt/qiro/bin gives
    // /opt/qiro/share/doc/qiro/manual.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/doc/qiro/manual"));
}

void ManualPages::setFolder(const QString& folder)
{
    // Setting an empty string makes folder() fall back to the installed location.
    chosenFolder() = folder;
}

QString ManualPages::languageFolder(int language)
{
    // Every number other than 1, including out-of-range ones, gives "en".
    return language == kFrench ? QStringLiteral("fr") : QStringLiteral("en");
}

QUrl ManualPages::url(ManualProgram program, const QString& name, int language)
{
    const QString place = target(program, name);
    if (place.isEmpty()) return {};
    // "windows.html#main" gives the page "windows.html" and the section "main". A target without
    // '#' gives an empty section, so no fragment is set.
    const QString page = place.section(QLatin1Char('#'), 0, 0);
    const QString section = place.section(QLatin1Char('#'), 1);
    QStringList languages{languageFolder(language)};
    // French tries "fr" and then "en". English and the other languages try "en" only once.
    if (languages.first() != QLatin1String("en")) languages << QStringLiteral("en");
    for (const QString& l : languages) {
        const QString path = folder() + QLatin1Char('/') + l + QLatin1Char('/') + page;
        // isFile() skips both missing paths and folders, so the first real file wins.
        if (!QFileInfo(path).isFile()) continue;
        // The path is made absolute, because a folder set through setFolder() may be relative.
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        if (!section.isEmpty()) url.setFragment(section);
        return url;
    }
    // The result is empty when no language folder holds the page.
    return {};
}

} // namespace qiro
