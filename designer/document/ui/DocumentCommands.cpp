/*
 * Carries out the file commands on drawings: new shields and arms, opening drawing files from the
 * browser panel, opening pictures of other formats, saving, saving under a new name, copying,
 * renaming the selected image, and the question asked before a modified drawing closes. Every
 * drawing that is opened or created passes through showDrawing, which wraps it in a drawing window
 * and places that window in the main window's MDI area. Reading and writing run inside
 * underProgressWindow, which turns the main window's commands off and shows a progress window
 * while the work runs. install binds these functions to named actions of the registry, and several
 * of them act only on the active drawing window.
 */
#include "DocumentCommands.h"

#include "CanvasInteraction.h"
#include "DrawingWindow.h"
#include "ImageFileInsertion.h"
#include "ImagesListWindow.h"
#include "LanguageTable.h"
#include "NewDrawingDialog.h"
#include "OptionsWindow.h"
#include "Pictures.h"
#include "Prompter.h"
#include "RenameImageDialog.h"
#include "document/BatchFlags.h"
#include "document/OpenDrawings.h"
#include "filters/FilterResults.h"
#include "layers/DrawingCreator.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/DrawingBrowser.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "ptg/PtgCopier.h"
#include "ptg/PtgFormat.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"
#include "shell/StepFactors.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/InstallationWindow.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

namespace qiro {

namespace {

QString crlf()
{
    return QStringLiteral("\r\n");
}

QString tempFolder()
{
    return Paths::global().temp();
}

bool hasPtgExtension(const QString& path)
{
    // The comparison ignores case, and the ending compared against is the text of message 472.
    return path.endsWith(msg(472), Qt::CaseInsensitive);
}

bool isImageFile(const QString& path)
{
    // The ending is rebuilt as a lowercase dot and suffix, so "a/Photo.JPG" gives ".jpg". It is
    // then looked up among the extensions taken from the masks of message 398. A file with no
    // suffix gives "." alone.
    const QString ext = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    return Pictures::extensionsFromMasks(msg(398)).contains(ext, Qt::CaseInsensitive);
}

// The image names of a drawing are all different.
bool namesDistinct(const Drawing& d)
{
    // Returns false at the first repeated name. A drawing without images counts as distinct.
    QSet<QString> names;
    for (const ImageLayer& im : d.images()) {
        if (names.contains(im.name)) return false;
        names.insert(im.name);
    }
    return true;
}

// The images window, and the windows whose "Associer la fenêtre à la fenêtre
// Images" box is ticked, shown after a drawing was opened.
void showToolWindowsAfterOpening(MainFrame& main)
{
    // The images window is always shown. The options, text and miniatures windows are shown only
    // when they exist and their "ckass" box is found ticked.
    if (QWidget* images = main.toolWindow(MainFrame::ToolWindow::Images)) images->show();
    for (MainFrame::ToolWindow w : {MainFrame::ToolWindow::Options, MainFrame::ToolWindow::Text,
                                    MainFrame::ToolWindow::Miniatures}) {
        QWidget* window = main.toolWindow(w);
        if (!window) continue;
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("ckass"));
        if (box && box->isChecked()) window->show();
    }
}

// The tool windows after a new drawing was created (or its naming cancelled).
void toolWindowsAfterCreation(bool arms)
{
    MainFrame* main = MainFrame::instance();
    if (!main) return;
    auto set = [main](MainFrame::ToolWindow which, bool shown) {
        if (QWidget* w = main->toolWindow(which)) w->setVisible(shown);
    };
    // No drawing window is left, for instance because a cancelled naming discarded the new one.
    // Images and options are hidden, and text and miniatures are hidden too only for arms.
    if (DrawingWindow::all().isEmpty()) {
        set(MainFrame::ToolWindow::Images, false);
        set(MainFrame::ToolWindow::Options, false);
        if (arms) {
            set(MainFrame::ToolWindow::Text, false);
            set(MainFrame::ToolWindow::Miniatures, false);
        }
        return;
    }
    // A drawing remains, so each window follows its own preference for a new shield.
    const Preferences& p = Preferences::global();
    set(MainFrame::ToolWindow::Images, p.showImagesOnNewShield);
    set(MainFrame::ToolWindow::Options, p.showOptionsOnNewShield);
    set(MainFrame::ToolWindow::Miniatures, p.showMiniaturesOnNewShield);
    set(MainFrame::ToolWindow::Text, p.showTextOnNewShield);
    // The miniatures window in use starts the new drawing on its first
    // elements (the shields of an écu, the ornaments of arms), not on
    // whatever the previous drawing left there (a keyword's elements…).
    MiniaturesWindow* miniatures = main->miniaturesWindow();
    // Only a miniatures window that is already visible gets its list switched.
    if (miniatures && !miniatures->isHidden())
        miniatures->showList(arms ? ListKind::Ornaments : ListKind::Shields);
}

void newDrawing(Drawing::Kind kind, int width, int height)
{
    DocumentStatus status;
    auto d = DrawingCreator::create(kind, width, height,
                                    DrawingCreator::defaultName(DocumentCommands::drawingsFolder()),
                                    tempFolder(), OptionsWindow::current(), &status);
    if (!d) {
        prompts().error(status.text);
        return;
    }
    // Kept as a QPointer because saving can discard the window when its naming is cancelled. The
    // final redraw checks both that the window still exists and that it is not being discarded.
    QPointer<DrawingWindow> window = DocumentCommands::showDrawing(std::move(d));
    if (MainFrame* main = MainFrame::instance())
        if (DescriptiveTextWindow* text = main->textWindow()) text->setBlazonText(msg(125));
    // A new drawing asks for its file name at once.
    DocumentCommands::save(*window);
    // Arms drawings are not redrawn here, and they also decide whether the text and miniatures
    // windows are hidden when no drawing remains.
    const bool arms = kind == Drawing::Kind::Arms;
    toolWindowsAfterCreation(arms);
    if (window && !window->isDiscarding() && !arms) window->redraw(true);
}

// A drawing read from another picture format is saved as a new écu of the
// drawings folder named after the picture, holding the picture as an image.
void savePictureAsDrawing(DrawingWindow& window)
{
    const QString picture = window.drawing().filePath;
    const QString target = DocumentCommands::drawingsFolder() + Drawing::baseNameOf(picture) +
                           QLatin1Char('.') + msg(475);
    // The target is refused when an open drawing already uses that file name.
    if (OpenDrawings::global().withFileName(target)) {
        prompts().error(msg(605));
        return;
    }
    // Never replace a file of the user's without asking.
    if (QFileInfo::exists(target) && !prompts().yesNo(msg(309).arg(target))) return;
    // Creates a new standard-size shield, already written to the target, then inserts the picture
    // into it as an image. This window stays as it was. Failures are reported inside
    // createSavedDrawing.
    DrawingWindow* created = DocumentCommands::createSavedDrawing(
        Drawing::Kind::Shield, DrawingCreator::kShieldWidth, DrawingCreator::kShieldHeight, target);
    if (!created) return;
    ImageFileInsertion::insert(*created, picture);
}

// Runs work(progress) under the progress window captioned with message
// `caption`, the wait cursor shown and the main window's commands off
// meanwhile; gives work's result.
template <typename Work> auto underProgressWindow(int caption, Work&& work)
{
    MainFrame* main = MainFrame::instance();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is default-constructed and then assigned, so Work's result type must allow both.
    decltype(work(ZipProgress{})) result;
    {
        // The progress window lives in this inner scope, so it is destroyed before the commands
        // are turned back on.
        std::unique_ptr<InstallationWindow> progress;
        if (main) {
            main->enableCommands(false);
            // Without a main window, the work runs with a default ZipProgress and nothing is
            // shown.
            progress = std::make_unique<InstallationWindow>(main, 1000);
            progress->setCaption(msg(caption));
            progress->showNow();
        }
        result = work(progress ? progress->zipProgress() : ZipProgress{});
    }
    if (main) main->enableCommands(true);
    // Pops every override cursor still set, not only the wait cursor pushed here.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

// ---- Helpers ----

bool DocumentCommands::isNeverNamed(const Drawing& d)
{
    // A path without any '/' has never been given a folder, as with the default name a new drawing
    // receives.
    return !d.filePath.contains(QLatin1Char('/'));
}

bool DocumentCommands::isPtgDocument(const Drawing& d)
{
    // An empty document file also counts as a PTG document, which is what makes closeQuery ask
    // about a new drawing.
    return d.documentFile.isEmpty() || hasPtgExtension(d.documentFile);
}

QString DocumentCommands::drawingsFolder()
{
    const Preferences& p = Preferences::global();
    // With no preferences file the default drawings path is used; otherwise the DP folder in use.
    QString folder =
        p.file().isEmpty() ? Paths::global().drawings() : p.folderInUse(Preferences::Folder::DP);
    // The trailing slash lets callers append a file name directly. mkpath creates the folder if it
    // is missing, and its result is not checked.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

DrawingBrowser* DrawingBrowser::panel()
{
    // Created lazily, once, only when a main window exists. The QPointer becomes null if the panel
    // is destroyed, so the next call builds a new one. Without a main window this returns null.
    static QPointer<DrawingBrowser> panel;
    MainFrame* main = MainFrame::instance();
    if (!panel && main) {
        panel = new DrawingBrowser(main);
        panel->setObjectName(QStringLiteral("DrawingBrowser"));
        QObject::connect(panel, &DrawingBrowser::backRequested, main,
                         [main] { main->hidePanels(); });
        // The status panel counted the browser's files: back on the
        // drawings it counts the active drawing's images again.
        QObject::connect(main, &MainFrame::panelsHidden, panel, [main] {
            const DrawingWindow* w = DrawingWindow::active();
            // Shows the trimmed text of message 439, a space and the active drawing's image count,
            // or the text alone when no drawing is active.
            main->setStatusPanel(4, w ? msg(439).trimmed() + QLatin1Char(' ') +
                                            QString::number(w->drawing().images().size())
                                      : msg(439).trimmed());
        });
        main->setBrowserPanel(panel);
    }
    return panel;
}

// ---- Windows ----

DrawingWindow* DocumentCommands::showDrawing(std::unique_ptr<Drawing> drawing)
{
    // The size is read before the drawing is moved into the window.
    const int w = drawing->width(), h = drawing->height();
    auto* window = new DrawingWindow(std::move(drawing));
    // While the macros window is open, windows are left where the area puts
    // them and the keyboard steps as they are.
    const bool placed = !BatchFlags::macro();
    if (placed) StepFactors::global().reset();
    MainFrame* main = MainFrame::instance();
    // No main window: the window stands alone at top level and deletes itself when closed.
    if (!main) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activate();
        return window;
    }
    QMdiArea* mdi = main->mdiArea();
    QMdiSubWindow* sub = mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // "FD" followed by the window's address in hex, which makes the name unique among live
    // windows.
    sub->setObjectName(QStringLiteral("FD%1").arg(quintptr(window), 0, 16));
    sub->show();
    if (!placed) {
        mdi->setActiveSubWindow(sub);
        window->activate();
        return window;
    }

    // Placement: down the diagonal by 22 pixels a window; as high as the
    // main window less 80, kept inside the area; the client as wide as the
    // drawing's proportions ask.
    const int n = int(DrawingWindow::all().size());
    // The vertical fit only moves top; left keeps the diagonal value. Example: n = 3 gives top and
    // left 49, and a main window 700 high gives height 620. Since 49 + 620 - 22 = 647 exceeds 620,
    // top steps to 27. Then 625 still exceeds 620, so top becomes 5, and the loop stops because 5
    // - 22 is below zero.
    int top = 5 + 22 * (n - 1);
    const int left = top;
    int height = main->height() - 80;
    while (top - 22 >= 0 && top + height - 22 > main->height() - 80)
        top -= 22;
    const QSize area = mdi->viewport()->size();
    // Skipped while the viewport has no height yet, so the height is then not limited by the area.
    if (area.height() > 0) height = qMin(height, area.height() - top);
    const QMargins frame = sub->contentsMargins();
    const int clientHeight = qMax(1, height - frame.top() - frame.bottom());
    // The width follows the drawing's proportions: a client 600 high for a 400 x 500 drawing gives
    // 480. The 64-bit product avoids overflow, and qMax keeps a zero height from dividing.
    const int clientWidth = int(qint64(clientHeight) * w / qMax(1, h));
    sub->setGeometry(left, top, clientWidth + frame.left() + frame.right(), height);
    mdi->setActiveSubWindow(sub);
    window->activate();
    return window;
}

void DocumentCommands::showEmptyState()
{
    MainFrame* main = MainFrame::instance();
    if (!main) return;
    // No drawing remains: the caption and the images list are cleared, and the status panel shows
    // the message alone without a count.
    main->showDrawingCaption(QString());
    if (ImagesListWindow* list = ImagesListWindow::instance()) list->showDrawing(nullptr);
    main->setStatusPanel(4, msg(439).trimmed());
}

// ---- Reading and writing ----

DrawingWindow* DocumentCommands::openPtgFile(const QString& path)
{
    PtgReader::Result result = underProgressWindow(tag(162), [&](const ZipProgress& progress) {
        return PtgReader::read(path, tempFolder(), {}, progress);
    });
    if (!result.drawing) {
        // On a failed read nothing is shown, and the reader's status text is reported.
        prompts().error(result.status.text);
        return nullptr;
    }
    // The stored filter results are not part of the file: they are
    // recomputed from the drawing's settings, as they were validated.
    FilterResults::recompute(*result.drawing, Paths::global().programFolder(), true);
    // Both values are read before the drawing is moved into its window.
    const int number = result.drawing->generalFilterNumber();
    const int application = result.drawing->generalFilterApplication();
    DrawingWindow* window = showDrawing(std::move(result.drawing));
    if (OptionsWindow* options = OptionsWindow::instance())
        options->showGeneralFilter(number, application);
    return window;
}

DrawingWindow* DocumentCommands::openPictureFile(const QString& path)
{
    // The extension is checked before anything is loaded.
    if (!isImageFile(path)) {
        prompts().error(msg(153));
        return nullptr;
    }
    // The user opens this picture to work on it: one cut short opens with
    // the rows its data holds, and says so.
    Truncation truncation;
    const QImage picture = Pictures::loadTruncatable(path, &truncation);
    // A picture that fails to load, or whose size is not acceptable, is refused with message 151.
    if (picture.isNull() || !sizeAcceptable(picture.width(), picture.height())) {
        prompts().error(msg(151));
        return nullptr;
    }
    if (truncation.happened())
        prompts().warning(msg(3400).arg(truncation.rowsWhole).arg(truncation.rowsAnnounced));
    // The drawing is made as arms, the picture's size, and refused if its memory could not be
    // allocated.
    auto d = std::make_unique<Drawing>(picture.width(), picture.height(), Drawing::Kind::Arms);
    if (!d->isAllocated()) {
        prompts().error(msg(2051));
        return nullptr;
    }
    d->tempFolder = tempFolder();
    // Both paths point at the picture. save therefore sends it to savePictureAsDrawing, closeQuery
    // lets it close without asking, and closeActive offers it to the export.
    d->filePath = path;
    d->documentFile = path;
    // Named after the whole file name: a drawing saved from this picture
    // ("name.ptg", folder "name/") must not find its folder taken.
    d->workingFolder = d->tempFolder + QFileInfo(path).fileName() + QLatin1Char('/');
    d->textFilePath = d->workingFolder + d->baseName() + QStringLiteral(".tmp");
    DrawingWindow* window = showDrawing(std::move(d));
    // A negative result from the insertion means failure, and the half-built window is discarded.
    if (ImageFileInsertion::insert(*window, path, 0, picture) < 0) {
        window->discard();
        return nullptr;
    }
    return window;
}

bool DocumentCommands::openDrawingFile(const QString& path)
{
    // Anything not ending in the PTG extension is tried as a picture.
    if (hasPtgExtension(path)) return openPtgFile(path) != nullptr;
    return openPictureFile(path) != nullptr;
}

DocumentStatus DocumentCommands::write(DrawingWindow& window, bool relocate)
{
    const DocumentStatus status = underProgressWindow(tag(159), [&](const ZipProgress& progress) {
        return PtgWriter::write(window.drawing(), OptionsWindow::current(), relocate, progress);
    });
    // The caption is refreshed whether or not the write succeeded.
    window.updateCaption();
    return status;
}

// ---- Commands ----

DrawingWindow* DocumentCommands::createSavedDrawing(Drawing::Kind kind, int width, int height,
                                                    const QString& path)
{
    DocumentStatus status;
    auto d = DrawingCreator::create(kind, width, height, path, tempFolder(),
                                    OptionsWindow::current(), &status);
    if (!d) {
        prompts().error(status.text);
        return nullptr;
    }
    // The document file is set before the first write, which relocates the drawing to that path.
    d->documentFile = path;
    DrawingWindow* created = showDrawing(std::move(d));
    status = write(*created, true);
    if (!status) {
        // Never on disk: the new window goes.
        created->drawing().markSaved(); // nothing to ask about when it goes
        created->discard();
        prompts().error(status.text);
        return nullptr;
    }
    created->updateCaption();
    // Only a drawing that is really on disk is added to the recent list.
    if (MainFrame* main = MainFrame::instance()) main->addRecentDrawing(path);
    return created;
}

void DocumentCommands::newShield()
{
    newDrawing(Drawing::Kind::Shield, DrawingCreator::kShieldWidth, DrawingCreator::kShieldHeight);
}

void DocumentCommands::newArms()
{
    // Cancelling the size dialog creates nothing.
    const auto size = NewDrawingDialog::ask(MainFrame::instance());
    if (!size) return;
    newDrawing(Drawing::Kind::Arms, size->width(), size->height());
}

void DocumentCommands::closeActive()
{
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    const Drawing& d = window->drawing();
    // A picture opened as a drawing is offered to the export first.
    if (d.modified() && isImageFile(d.documentFile))
        if (MainFrame* main = MainFrame::instance())
            if (QAction* exportCommand = main->action(QStringLiteral("mnFI09"));
                exportCommand && exportCommand->isEnabled())
                exportCommand->trigger();
    // Closes the MDI sub-window holding the drawing, or the window itself when it has none.
    if (QMdiSubWindow* sub = window->subWindow())
        sub->close();
    else
        window->close();
}

bool DrawingBrowser::showPanel(const DrawingBrowser::Mode& mode)
{
    MainFrame* main = MainFrame::instance();
    DrawingBrowser* panel = browser();
    // False when there is no main window or browser, in which case the mode is not set.
    if (!main || !panel) return false;
    panel->setMode(mode);
    main->showBrowserPanel();
    return true;
}

void DocumentCommands::showOpenBrowser()
{
    // The browser lists the drawings folder through the mask of message 471, and activating a file
    // opens it.
    showBrowser({.kind = DrawingBrowser::Kind::Drawings,
                 .folder = drawingsFolder(),
                 .mask = msg(471),
                 .heading = msg(306),
                 .onActivate = [](const QString& path) { openFromBrowser(path); }});
}

void DocumentCommands::openFromBrowser(const QString& path)
{
    // Refuses a path that is not an existing file, and a file already open in another drawing
    // window (shown on a new line after message 606).
    if (!QFileInfo(path).isFile()) {
        prompts().error(msg(148) + path);
        return;
    }
    if (OpenDrawings::global().withFileName(path)) {
        prompts().error(msg(606) + QStringLiteral(" : ") + crlf() + path);
        return;
    }
    DrawingWindow* window = openPtgFile(path);
    if (!window) return;
    // Only after a successful read: image lists, the recent list, the panels, the tool windows and
    // the memory status are updated.
    window->rebuildImageLists();
    if (MainFrame* main = MainFrame::instance()) {
        main->addRecentDrawing(path);
        main->hidePanels();
        showToolWindowsAfterOpening(*main);
        main->refreshMemoryStatus();
    }
}

void DocumentCommands::openOtherFormat()
{
    // Starts in the default images path when there is no preferences file; otherwise in the DI
    // folder in use.
    const QString folder = Preferences::global().file().isEmpty()
                               ? Paths::global().images()
                               : Preferences::global().folderInUse(Preferences::Folder::DI);
    const QString path = prompts().openFile(msg(181), folder, msg(164));
    if (path.isEmpty()) return;
    if (!openPictureFile(path)) return;
    if (MainFrame* main = MainFrame::instance()) {
        main->addRecentDrawing(path);
        main->refreshMemoryStatus();
    }
}

void DocumentCommands::save(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    // The order matters: an unmodified drawing writes nothing, and duplicate image names block
    // every kind of save before any path is looked at.
    if (!d.modified()) return;
    if (!namesDistinct(d)) {
        prompts().error(msg(196));
        return;
    }
    if (isNeverNamed(d)) {
        // A drawing never named goes through the naming dialog, and cancelling it discards the
        // drawing.
        saveAs(window, true);
        return;
    }
    if (!hasPtgExtension(d.filePath)) {
        // A picture opened as a drawing is saved as a new shield beside it, and this window keeps
        // its picture paths.
        savePictureAsDrawing(window);
        return;
    }
    const DocumentStatus status = write(window, true);
    if (!status) {
        prompts().error(status.text);
        return;
    }
    if (MainFrame* main = MainFrame::instance()) main->addRecentDrawing(d.documentFile);
}

DocumentCommands::SaveAsResult DocumentCommands::saveAs(DrawingWindow& window, bool discardOnCancel)
{
    Drawing& d = window.drawing();
    auto cancelled = [&] {
        // Cancelling the naming of a new drawing discards it.
        if (discardOnCancel && isNeverNamed(d)) {
            d.markSaved(); // nothing to ask about when it goes
            window.discard();
            return SaveAsResult::Discarded;
        }
        return SaveAsResult::Cancelled;
    };
    // Proposes the current file name, adding the text of message 472 when it has no suffix. For
    // example "Ecu1" gets that ending appended.
    QString proposal = QFileInfo(d.filePath).fileName();
    if (QFileInfo(proposal).suffix().isEmpty()) proposal += msg(472);
    QString start = drawingsFolder() + proposal;
    QString target;
    for (;;) {
        target = prompts().saveFile(msg(507), start, msg(471));
        if (target.isEmpty()) return cancelled();
        // The chosen path is normalised by PtgFormat, and start keeps it so a repeated dialog
        // opens on the last choice.
        target = PtgFormat::fileFor(QFileInfo(target).absoluteFilePath());
        start = target;
        // The lookup is passed this drawing along with the target.
        if (OpenDrawings::global().withFileName(target, &d)) {
            prompts().error(msg(605));
            continue;
        }
        if (QFileInfo::exists(target)) {
            const Prompter::Answer answer = prompts().yesNoCancel(msg(309).arg(target));
            // No asks for another name. Cancel, or any answer other than Yes, cancels.
            if (answer == Prompter::Answer::No) continue;
            if (answer != Prompter::Answer::Yes) return cancelled();
            // Yes: the writer replaces the file once the new one is complete.
        }
        break;
    }
    // The old paths are kept so that a failed write can restore them and the caption.
    const QString oldPath = d.filePath, oldDocument = d.documentFile;
    d.filePath = target;
    d.documentFile = target;
    const DocumentStatus status = write(window, true);
    if (!status) {
        d.filePath = oldPath;
        d.documentFile = oldDocument;
        window.updateCaption();
        prompts().error(status.text);
        return SaveAsResult::Failed;
    }
    window.updateCaption();
    if (MainFrame* main = MainFrame::instance()) main->addRecentDrawing(target);
    return SaveAsResult::Saved;
}

void DocumentCommands::saveCopy()
{
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    const Drawing& d = window->drawing();
    // Copies the file on disk at source to the target. The open drawing and its paths stay
    // unchanged.
    const QString source = d.documentFile.isEmpty() ? d.filePath : d.documentFile;
    QString start = drawingsFolder() + QFileInfo(source).fileName();
    QString target;
    for (;;) {
        target = prompts().saveFile(msg(790), start, msg(471));
        if (target.isEmpty()) return;
        target = PtgFormat::fileFor(QFileInfo(target).absoluteFilePath());
        start = target;
        // Answering No to replacing the file asks for another name.
        if (QFileInfo::exists(target) && !prompts().yesNo(msg(309).arg(target))) continue;
        break;
    }
    const DocumentStatus status = PtgCopier::copy(source, target);
    if (!status) prompts().error(status.text);
}

void DocumentCommands::renameImage()
{
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    Drawing& d = window->drawing();
    const int s = d.selected();
    // Needs a selection within 0..lastIndex. Image 0 of a shield cannot be renamed, and message
    // 171 says so.
    if (s < 0 || s > d.lastIndex()) return;
    if (d.isShield() && s == 0) {
        prompts().information(msg(171));
        return;
    }
    const auto name = RenameImageDialog::ask(d, s, MainFrame::instance());
    if (!name) return;
    d.rename(s, *name);
    window->changed();
}

bool DocumentCommands::closeQuery(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    // A drawing that is not a PTG document, or is unmodified, closes without a question.
    if (!isPtgDocument(d) || !d.modified()) return true;
    const Prompter::Answer answer = prompts().yesNoCancel(msg(158).arg(d.filePath));
    // No closes without saving, and Cancel keeps the window.
    if (answer == Prompter::Answer::No) return true;
    if (answer != Prompter::Answer::Yes) return false;
    if (!namesDistinct(d)) {
        prompts().error(msg(196));
        return false;
    }
    // The naming dialog here never discards the drawing, and only a completed save lets the window
    // close.
    if (isNeverNamed(d)) return saveAs(window, false) == SaveAsResult::Saved;
    const DocumentStatus status = write(window, true);
    if (!status) {
        // The work is not on disk: the window stays.
        prompts().error(status.text);
        return false;
    }
    if (MainFrame* main = MainFrame::instance()) main->addRecentDrawing(d.documentFile);
    return true;
}

// ---- Binding ----

void DocumentCommands::install(ActionRegistry& r)
{
    // Wraps a function of a drawing window into a handler that runs it only when a drawing window
    // is active.
    auto activeWindow = [](auto f) {
        return [f](QAction*) {
            if (DrawingWindow* w = DrawingWindow::active()) f(*w);
        };
    };
    r.setHandler(QStringLiteral("FI02Armes"), [](QAction*) { newArms(); });
    r.setHandler(QStringLiteral("FI03Ecu"), [](QAction*) { newShield(); });
    r.setHandler(QStringLiteral("FI04Fermer"), [](QAction*) { closeActive(); });
    r.setHandler(QStringLiteral("FI05OuvrirPTG"), [](QAction*) { showOpenBrowser(); });
    r.setHandler(QStringLiteral("FI06OuvrirBMP"), [](QAction*) { openOtherFormat(); });
    r.setHandler(QStringLiteral("FI07Enreg"), activeWindow([](DrawingWindow& w) { save(w); }));
    r.setHandler(QStringLiteral("FI08EnregSs"),
                 activeWindow([](DrawingWindow& w) { saveAs(w, true); }));
    r.setHandler(QStringLiteral("FI10CopiePTG"), [](QAction*) { saveCopy(); });
    r.setHandler(QStringLiteral("IM03ChangerNom"), [](QAction*) { renameImage(); });
    // The grid: the options window's box and its action.
    r.setHandler(QStringLiteral("AF23Grille"), [](QAction*) {
        // Both grid commands, like the permissions below, do nothing while the options window does
        // not exist.
        if (OptionsWindow* o = OptionsWindow::instance()) o->gridAction();
    });
    r.setHandler(QStringLiteral("AF24MQGrille"), [](QAction*) {
        if (OptionsWindow* o = OptionsWindow::instance()) o->gridBox()->toggle();
    });
    // The on-screen permissions toggle the options window's boxes, which
    // hold the program-wide flags.
    r.setHandler(QStringLiteral("TR07AutoInterAGR"), [](QAction*) {
        if (OptionsWindow* o = OptionsWindow::instance()) o->resizeBox()->toggle();
    });
    r.setHandler(QStringLiteral("TR08AutoInterROT"), [](QAction*) {
        if (OptionsWindow* o = OptionsWindow::instance()) o->rotateBox()->toggle();
    });
    // The guides.
    CanvasInteraction::installCommands(r);
}

} // namespace qiro
