/*
 * Each command takes the drawing window, lets the core's precheck ask its confirmation, and stops
 * when it is declined. It then runs the operation from LayerOperations, Clipboards or
 * ImageTransformer and hands the status to finish. finish calls DrawingWindow::changed on success
 * and otherwise shows the status's message. Slow operations are wrapped in a wait cursor that is
 * restored before any message appears. install binds the handler names, and each handler looks up
 * the active drawing window at the moment it fires.
 */
#include "LayerCommands.h"

#include "ArmsCopySizeDialog.h"
#include "CropDialog.h"
#include "Cursors.h"
#include "DocumentCommands.h"
#include "DrawingCanvas.h"
#include "DrawingWindow.h"
#include "ImageFileInsertion.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "NewImageDialog.h"
#include "Prompter.h"
#include "TransformDialog.h"
#include "layers/Clipboards.h"
#include "layers/ImageTransformer.h"
#include "layers/LayerOperations.h"
#include "libraries/ui/DrawingBrowser.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"
#include "shell/ui/ActionRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

namespace qiro {

namespace {

// After an operation: the change shown everywhere, or its message.
void finish(DrawingWindow& window, const LayerStatus& status)
{
    // Only a done status refreshes the window; any other status shows its own message.
    if (status.done())
        window.changed();
    else
        status.show(prompts());
}

void finish(DrawingWindow& window, const TransformStatus& status)
{
    if (status.done()) {
        window.changed();
        return;
    }
    // A message number of zero means the operation stopped silently. Otherwise the information
    // flag chooses between an information box and an error box.
    if (status.message == 0) return;
    if (status.information)
        prompts().information(msg(status.message));
    else
        prompts().error(msg(status.message));
}

// The selected image, or null when the drawing has none.
const ImageLayer* selectedOf(const Drawing& d)
{
    // Null both for an empty drawing and for a selection outside 0..lastIndex.
    if (d.images().empty() || d.selected() < 0 || d.selected() > d.lastIndex()) return nullptr;
    return &d.image(d.selected());
}

// The bitmap of the desktop clipboard, or a null image when it holds none.
QImage clipboardBitmap()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // A null image is what callers treat as "nothing to paste".
    if (!clipboard) return {};
    return clipboard->image();
}

void putOnClipboard(const QImage& bitmap)
{
    // A null bitmap leaves the desktop clipboard as it was.
    if (bitmap.isNull()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(bitmap);
}

void merge(DrawingWindow& window, LayerOperations::Merge kind)
{
    Drawing& d = window.drawing();
    // A declined confirmation returns before the drawing is touched.
    if (!LayerOperations::mergePrecheck(d, kind).askThrough(prompts())) return;
    // Override cursors stack, so each set is paired with exactly one restore before finish can
    // open a message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LayerStatus status = LayerOperations::merge(d, kind);
    QApplication::restoreOverrideCursor();
    finish(window, status);
}

} // namespace

// ---- Folders ----

QString LayerCommands::imagesFolder()
{
    const Preferences& p = Preferences::global();
    // With no preferences file, the default images path is used; otherwise the DI folder in use. A
    // trailing slash is added so callers can append file names.
    QString folder =
        p.file().isEmpty() ? Paths::global().images() : p.folderInUse(Preferences::Folder::DI);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

QString LayerCommands::shieldsFolder()
{
    // The DE folder counts only when it is active and has a path; otherwise the drawings folder is
    // used.
    const Preferences::FolderSetting& de = Preferences::global().folder(Preferences::Folder::DE);
    if (de.active && !de.path.isEmpty()) {
        QString folder = de.path;
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        return folder;
    }
    return DocumentCommands::drawingsFolder();
}

// ---- Adding ----

void LayerCommands::addPlainField(DrawingWindow& window)
{
    finish(window, LayerOperations::addPlainField(window.drawing()));
}

void LayerCommands::addTransparentImage(DrawingWindow& window)
{
    finish(window, LayerOperations::addTransparentImage(window.drawing()));
}

void LayerCommands::addNewImage(DrawingWindow& window)
{
    const auto choice = NewImageDialog::ask(window.dialogParent());
    // A cancelled dialog adds nothing.
    if (!choice) return;
    finish(window, LayerOperations::addNewImage(window.drawing(), choice->size, choice->type));
}

void LayerCommands::insertFromChooser(DrawingWindow& window)
{
    const QString folder = imagesFolder();
    // Created first, so the chooser opens in an existing folder.
    QDir().mkpath(folder);
    const QString path = prompts().openFile(msg(169), folder, msg(164));
    // An empty path means the chooser was cancelled.
    if (path.isEmpty()) return;
    ImageFileInsertion::insert(window, path);
}

void LayerCommands::showImportBrowser()
{
    // No panel is opened without a drawing to receive the picture.
    if (!DrawingWindow::active()) return;
    DrawingBrowser::showPanel({.kind = DrawingBrowser::Kind::Images,
                               .folder = imagesFolder(),
                               .mask = msg(398),
                               .heading = msg(295),
                               .onActivate = [](const QString& path) { importFromBrowser(path); }});
}

void LayerCommands::importFromBrowser(const QString& path)
{
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    // The path must name a regular file; the error shows message 148 followed by the path.
    if (!QFileInfo(path).isFile()) {
        prompts().error(msg(148) + path);
        return;
    }
    ImageFileInsertion::insert(*window, path, tag(149));
}

void LayerCommands::showShieldBrowser()
{
    if (!DrawingWindow::active()) return;
    DrawingBrowser::showPanel(
        {.kind = DrawingBrowser::Kind::Drawings,
         .folder = shieldsFolder(),
         .mask = msg(471),
         .heading = msg(305),
         .onActivate = [](const QString& path) { loadShieldFromBrowser(path); },
         .importPanel = true});
}

void LayerCommands::loadShieldFromBrowser(const QString& path)
{
    DrawingWindow* window = DrawingWindow::active();
    DrawingBrowser* panel = DrawingBrowser::panel();
    // Both are needed: the panel supplies the track bar and the cleaning box read below.
    if (!window || !panel) return;
    // The track bar's position (its value is shown as 5 % a step) and the
    // "nettoyage des contours" box: ticked, the fringe is cleaned, as its
    // caption says.
    const int position = panel->importPercent() / 5;
    const bool clean = panel->contourCleaning();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the load runs under the wait cursor; it is restored before any message is shown.
    const LayerStatus status =
        LayerOperations::loadShield(window->drawing(), path, position, clean);
    QApplication::restoreOverrideCursor();
    if (!status.done()) {
        status.show(prompts());
        return;
    }
    // As every inserted picture file: the move cursor, the drawing uncovered.
    window->changed();
    window->canvas()->setCursor(cursorFor(40));
    window->hidePanels();
}

// ---- Stack ----

void LayerCommands::deleteSelected(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    if (!LayerOperations::deletePrecheck(d).askThrough(prompts())) return;
    finish(window, LayerOperations::deleteSelected(d));
}

void LayerCommands::moveUp(DrawingWindow& window)
{
    finish(window, LayerOperations::moveUp(window.drawing()));
}

void LayerCommands::moveDown(DrawingWindow& window)
{
    finish(window, LayerOperations::moveDown(window.drawing()));
}

void LayerCommands::mergeAll(DrawingWindow& window)
{
    merge(window, LayerOperations::Merge::All);
}

void LayerCommands::mergeVisible(DrawingWindow& window)
{
    merge(window, LayerOperations::Merge::Visible);
}

void LayerCommands::mergeGroup(DrawingWindow& window)
{
    merge(window, LayerOperations::Merge::Group);
}

// ---- Clipboards ----

void LayerCommands::internalCut(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    if (!Clipboards::cutPrecheck(d).askThrough(prompts())) return;
    finish(window, Clipboards::cutSelected(d));
}

void LayerCommands::internalCopy(DrawingWindow& window)
{
    // Uses the internal clipboard's own copy rather than a Clipboards function.
    const LayerStatus status = InternalClipboard::global().copySelected(window.drawing());
    // A copy leaves the drawing as it is: only a failure is shown.
    if (!status.done()) status.show(prompts());
}

void LayerCommands::internalPaste(DrawingWindow& window)
{
    finish(window, InternalClipboard::global().paste(window.drawing()));
}

void LayerCommands::externalCut(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    // The bitmap is placed before deleteSelected asks its confirmation. Declining leaves the
    // clipboard filled and the image in place.
    putOnClipboard(Clipboards::externalCutBitmap(d));
    deleteSelected(window);
}

void LayerCommands::externalCopy(DrawingWindow& window)
{
    putOnClipboard(Clipboards::externalCopyBitmap(window.drawing()));
}

void LayerCommands::externalPaste(DrawingWindow& window)
{
    const QImage bitmap = clipboardBitmap();
    // An empty desktop clipboard is ignored without a message.
    if (bitmap.isNull()) return;
    finish(window, Clipboards::externalPaste(window.drawing(), bitmap));
}

void LayerCommands::armsCopySettings(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    // The dialog is given the display size when one is set, and the drawing's own size otherwise.
    const QSize current = d.display.isNull() ? QSize(d.width(), d.height()) : d.display.size();
    ArmsCopySizeDialog::ask(current, window.dialogParent());
}

void LayerCommands::armsCopy(DrawingWindow& window)
{
    LayerStatus status;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Reports failure through the out-parameter. A null image means the status holds the message
    // to show.
    const QImage copy = LayerOperations::armsCopy(window.drawing(), window.displayOptions(),
                                                  LayerSession::global().armsCopySize, &status);
    QApplication::restoreOverrideCursor();
    if (copy.isNull()) {
        status.show(prompts());
        return;
    }
    // The drawing is unchanged, so DrawingWindow::changed is not called.
    putOnClipboard(copy);
}

void LayerCommands::groupDelete(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    if (!Clipboards::groupDeletePrecheck(d).askThrough(prompts())) return;
    finish(window, Clipboards::deleteGroup(d));
}

void LayerCommands::groupCopy(DrawingWindow& window)
{
    const LayerStatus status = GroupClipboard::global().copy(window.drawing());
    if (!status.done()) status.show(prompts());
}

void LayerCommands::groupPaste(DrawingWindow& window)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LayerStatus status = GroupClipboard::global().paste(window.drawing());
    QApplication::restoreOverrideCursor();
    finish(window, status);
}

// ---- Transformations ----

void LayerCommands::turn(DrawingWindow& window, int tagNumber)
{
    // The tag of the turn or flip command selects the transformation.
    finish(window, ImageTransformer::turnSelectedByTag(window.drawing(), tagNumber));
}

void LayerCommands::parametrizedTransform(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    const ImageLayer* image = selectedOf(d);
    // With no selected image, the command silently does nothing.
    if (!image) return;
    // Refused before the window opens: a hidden image, the shield image.
    if (!image->visible) {
        prompts().error(msg(166));
        return;
    }
    // Image 0 of a shield drawing is the shield itself and is refused with an information message.
    if (d.isShield() && d.selected() == 0) {
        prompts().information(msg(173));
        return;
    }
    const auto settings = TransformDialog::ask(*image, window.dialogParent());
    // Nothing runs when the dialog is cancelled or no option is ticked.
    if (!settings || !settings->anyTicked()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TransformStatus status = ImageTransformer::transformSelected(d, *settings);
    QApplication::restoreOverrideCursor();
    finish(window, status);
}

void LayerCommands::autoCrop(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    // Silently skipped with no selection, and also for image 0.
    if (!selectedOf(d) || d.selected() == 0) return;
    finish(window, ImageTransformer::autoCrop(d, d.selected()));
}

void LayerCommands::parametrizedCrop(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    const ImageLayer* image = selectedOf(d);
    if (!image) return;
    if (!image->visible) {
        prompts().error(msg(166));
        return;
    }
    // The crop dialog receives the whole drawing, not just the selected image.
    const auto settings = CropDialog::ask(d, window.dialogParent());
    if (!settings) return;
    finish(window, ImageTransformer::cropSelected(d, *settings));
}

// ---- Binding ----

void LayerCommands::install(ActionRegistry& r)
{
    // A command of the active drawing; nothing without one.
    auto on = [&r](const char* handler, void (*command)(DrawingWindow&)) {
        // The QAction is ignored, and with no active drawing window nothing runs. on captures the
        // registry by reference and is used only inside install.
        r.setHandler(QLatin1String(handler), [command](QAction*) {
            if (DrawingWindow* w = DrawingWindow::active()) command(*w);
        });
    };
    on("EC03Champplein", addPlainField);
    on("EC04Nouvelle", addTransparentImage);
    on("EC12Ajoutimage", addNewImage);
    on("IM01Insertion", insertFromChooser);
    // These two take no window; each checks for an active one itself.
    r.setHandler(QStringLiteral("IM02Importer"), [](QAction*) { showImportBrowser(); });
    r.setHandler(QStringLiteral("EC02ChargerEcu"), [](QAction*) { showShieldBrowser(); });
    on("IM04Supprimer", deleteSelected);
    on("IM05PlanAvant", moveUp);
    on("IM06PlanArriere", moveDown);
    on("EC05Aplatir", mergeAll);
    on("EC06FusionVis", mergeVisible);
    on("EC08FusAssoc", mergeGroup);
    on("ED01CouperINT", internalCut);
    on("ED02CopierINT", internalCopy);
    on("ED03CollerINT", internalPaste);
    on("ED04Couper", externalCut);
    on("ED05Copier", externalCopy);
    on("ED06Coller", externalPaste);
    on("ED07ParamCopie", armsCopySettings);
    on("ED08CopieArmes", armsCopy);
    on("ED10GroupSupp", groupDelete);
    on("ED11GroupCopie", groupCopy);
    on("ED12GroupColle", groupPaste);
    // One handler serves all the TRxx commands: the tag read from the sending action chooses the
    // turn. A null sender is ignored.
    r.setHandler(QStringLiteral("TRxxTraiter"), [](QAction* sender) {
        DrawingWindow* w = DrawingWindow::active();
        if (w && sender) turn(*w, LanguageApplier::tagOf(sender));
    });
    on("TR05TransfParam", parametrizedTransform);
    on("IM07RecImage", autoCrop);
    on("IM08RecadParam", parametrizedCrop);
}

} // namespace qiro
