/*
 * Implements the library, miniature and preview menu commands and binds them to action names in
 * install. The miniature commands work only while the browser panel is in Images mode. Each asks
 * for confirmation, runs the archive work under a wait cursor with the browser's progress bar,
 * then shows the folder again so the thumbnails reflect the result. The management window is made
 * on first use, and its librariesChanged signal triggers an index rebuild.
 */
#include "LibraryCommands.h"

#include "KeywordCommands.h"
#include "LibraryManagementWindow.h"
#include "MiniaturesWindow.h"
#include "PersonalLibraryWindow.h"
#include "PreviewCopyWindow.h"
#include "layers/ui/DocumentCommands.h"
#include "libraries/MiniatureArchive.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace qiro {

MiniaturesWindow* LibraryCommands::miniatures()
{
    MainFrame* main = MainFrame::instance();
    return main ? main->miniaturesWindow() : nullptr;
}

LibraryManagementWindow* LibraryCommands::managementWindow()
{
    // QPointer turns null when the window is destroyed, so the next call builds a new one and
    // connects it once. Without a main window this returns null.
    static QPointer<LibraryManagementWindow> window;
    MainFrame* main = MainFrame::instance();
    if (!window && main) {
        window = new LibraryManagementWindow(main);
        QObject::connect(window, &LibraryManagementWindow::librariesChanged,
                         &KeywordCommands::rebuildIndex);
    }
    return window;
}

namespace {

constexpr int kConfirm = 429;
constexpr int kDone = 431;
constexpr int kDamaged = 143;
constexpr int kDeleteImage = 263;
constexpr int kDrawingMask = 471;
constexpr int kPreviewTitle = 3150; // the browser shows drawings, not images to import

// The drawing browser, when it shows a folder of pictures.
DrawingBrowser* imageBrowser()
{
    DrawingBrowser* b = DrawingBrowser::panel();
    return b && b->mode().kind == DrawingBrowser::Kind::Images ? b : nullptr;
}

MiniatureArchive::Progress progressOf(DrawingBrowser& b)
{
    // b is captured by reference, so the callback is valid only while the archive call that
    // receives it runs.
    return [&b](int done, int total) {
        // A maximum of at least 1 keeps the bar from switching to its busy mode when total is 0;
        // the bar then shows 0 of 1.
        b.progressBar()->setMaximum(std::max(total, 1));
        b.progressBar()->setValue(done);
        // Repaints the bar during the work, but user input is held back so no command can start
        // midway.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace

void LibraryCommands::createMiniatures()
{
    DrawingBrowser* b = imageBrowser();
    if (!b || !prompts().yesNo(msg(kConfirm))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = MiniatureArchive::create(b->folder(), b->mode().mask, progressOf(*b), &error);
    QApplication::restoreOverrideCursor();
    // The bar is reset before the folder is shown again.
    b->progressBar()->setValue(0);
    // The folder is shown again even after a failure, so whatever the archive now holds is
    // displayed.
    b->showFolder(b->folder());
    if (!ok) {
        prompts().error(error);
        return;
    }
    prompts().information(msg(kDone));
}

void LibraryCommands::deleteMiniatures()
{
    DrawingBrowser* b = imageBrowser();
    if (!b || !prompts().yesNo(msg(kConfirm))) return;
    MiniatureArchive::removeArchives(b->folder());
    b->showFolder(b->folder());
}

void LibraryCommands::updateMiniatures()
{
    DrawingBrowser* b = imageBrowser();
    if (!b || !prompts().yesNo(msg(kConfirm))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const auto result =
        MiniatureArchive::update(b->folder(), b->mode().mask, progressOf(*b), &error);
    QApplication::restoreOverrideCursor();
    b->progressBar()->setValue(0);
    // Only a Failed result is reported; the other results pass silently.
    if (result == MiniatureArchive::Update::Failed) prompts().error(error);
    b->showFolder(b->folder());
}

void LibraryCommands::deletePressedFile()
{
    DrawingBrowser* b = DrawingBrowser::panel();
    if (!b || b->pressedFile().isEmpty()) return;
    const QString path = b->pressedFile();
    if (!prompts().yesNo(msg(kDeleteImage) + QStringLiteral(" : ") + path)) return;
    // An error appears only when the file is still there after a failed removal; a file that was
    // already gone is not reported.
    if (!QFile::remove(path) && QFileInfo::exists(path)) prompts().error(msg(2671) + path);
    // Clearing the pressed file stops a repeated command from targeting the deleted path.
    b->setPressedFile({});
    b->showFolder(b->folder());
}

QStringList LibraryCommands::previewDrawings()
{
    DrawingBrowser* b = DrawingBrowser::panel();
    // The browser's own list is used when it shows drawings from a folder. Otherwise the drawings
    // folder's .ptg files are listed, sorted by name without regard to case, as absolute paths.
    if (b && b->mode().kind == DrawingBrowser::Kind::Drawings && !b->folder().isEmpty())
        return b->files();
    const QDir dir(DocumentCommands::drawingsFolder());
    QStringList out;
    for (const QString& f :
         dir.entryList({QStringLiteral("*.ptg")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        out << dir.absoluteFilePath(f);
    return out;
}

void LibraryCommands::showPreviews()
{
    DrawingBrowser::showPanel(
        {.kind = DrawingBrowser::Kind::Drawings,
         .folder = DocumentCommands::drawingsFolder(),
         .mask = msg(kDrawingMask),
         .heading = msg(kPreviewTitle),
         .onActivate = [](const QString& path) { DocumentCommands::openFromBrowser(path); },
         .previews = true});
}

void LibraryCommands::copyPreviews()
{
    // Runs modally on the collected drawing paths.
    PreviewCopyWindow window(previewDrawings(), MainFrame::instance());
    window.exec();
}

void LibraryCommands::backToDrawing()
{
    if (MainFrame* main = MainFrame::instance()) main->hidePanels();
}

void LibraryCommands::install(ActionRegistry& r)
{
    r.setHandler(QStringLiteral("BB01BiblioPers"), [](QAction*) {
        MiniaturesWindow* w = miniatures();
        if (!w) return;
        w->show();
        w->raise();
        w->showLibraries();
    });
    r.setHandler(QStringLiteral("BB02ActualiserBP"), [](QAction*) {
        PersonalLibraryWindow window(MainFrame::instance());
        window.exec();
    });
    // These four actions differ only in the management page they open; the loop at the end binds
    // them.
    const std::pair<const char*, LibraryManagementWindow::Page> pages[] = {
        {"BB03Ajouter", LibraryManagementWindow::Add},
        {"BB04Supprimer", LibraryManagementWindow::Delete},
        {"BB05Renommer", LibraryManagementWindow::Rename},
        {"BB06Actualiser", LibraryManagementWindow::Refresh}};
    r.setHandler(QStringLiteral("DO01Creer"), [](QAction*) { createMiniatures(); });
    r.setHandler(QStringLiteral("DO02Supprimer"), [](QAction*) { deleteMiniatures(); });
    r.setHandler(QStringLiteral("DO03Actualiser"), [](QAction*) { updateMiniatures(); });
    r.setHandler(QStringLiteral("APESuppImage"), [](QAction*) { deletePressedFile(); });
    r.setHandler(QStringLiteral("AP01Afficher"), [](QAction*) { showPreviews(); });
    r.setHandler(QStringLiteral("AP03Copier"), [](QAction*) { copyPreviews(); });
    r.setHandler(QStringLiteral("AP04Revenir"), [](QAction*) { backToDrawing(); });
    // page is captured by value, so each handler keeps its own page after the array goes out of
    // scope.
    for (const auto& [handler, page] : pages)
        r.setHandler(QLatin1String(handler), [page](QAction*) {
            if (LibraryManagementWindow* w = managementWindow()) w->showPage(page);
        });
}

} // namespace qiro
