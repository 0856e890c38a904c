/*
 * Connects the export, print and macro commands of the main window to their windows. The three
 * export handlers share openOnDrawing(), which takes the active drawing, seeds each format's first
 * save folder, builds the picture for the mode and runs the export window modally. The macro
 * handlers open the single macros window in a mode, and it refuses while any drawing is open.
 * installCommands() installs MacroState's hooks, then registers each handler under its action
 * name.
 */
#include "OutputModule.h"

#include "ExportWindow.h"
#include "MacrosWindow.h"

#include "layers/ui/DrawingWindow.h"
#include "layers/ui/OptionsWindow.h"
#include "output/MacroState.h"
#include "output/PictureExport.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QFileInfo>

namespace qiro {

namespace {

// Message number shown with the drawing's path when no picture could be built.
constexpr int kSaveError = 237;

// The first folder of each format's save dialog: the preferences' folder of
// that format, until the user chose another one.
void seedFolders()
{
    ExportMemory& memory = ExportMemory::instance();
    const Preferences& prefs = Preferences::global();
    const std::pair<ExportFormat, Preferences::Folder> keys[] = {
        {ExportFormat::Bmp, Preferences::Folder::DB},
        {ExportFormat::Jpeg, Preferences::Folder::DJ},
        {ExportFormat::Gif, Preferences::Folder::DG}};
    // This runs on each opening, but only empty entries are filled, so a remembered folder is
    // never replaced.
    for (const auto& [format, key] : keys)
        if (memory.folders[size_t(format)].isEmpty())
            memory.folders[size_t(format)] = prefs.folderInUse(key);
    // PNG has no folder of its own in the preferences: it starts where the
    // other lossless pictures, the bitmaps, go.
    if (memory.folder(ExportFormat::Png).isEmpty())
        memory.folders[size_t(ExportFormat::Png)] = memory.folder(ExportFormat::Bmp);
}

// The proposed name: the drawing's file name without its extension.
QString proposedName(const Drawing& d)
{
    return Drawing::baseNameOf(d.filePath);
}

void openOnDrawing(ExportWindow::Mode mode)
{
    // Nothing happens without an active drawing, or in image mode without a selected image.
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    Drawing& d = window->drawing();
    seedFolders();
    QImage picture;
    OpacityMap opacity;
    // Image mode passes the selected image's colour bitmap and opacity map. The other modes
    // compose the whole drawing with the current options and leave the opacity map empty.
    if (mode == ExportWindow::Mode::SaveImage) {
        const ImageLayer* im = d.selectedImage();
        if (!im) return;
        picture = im->colour;
        opacity = im->opacity;
    } else {
        picture = PictureExport::drawingPicture(d, OptionsWindow::current());
    }
    // A null picture ends with the save-error message and the drawing's path, before any window
    // opens.
    if (picture.isNull()) {
        prompts().error(msg(kSaveError) + d.filePath);
        return;
    }
    // The images folder is the save dialog's start when a format has no folder yet. exec() is
    // modal, so this returns only after the window closes.
    ExportWindow export_(mode, picture, opacity, proposedName(d), Paths::global().images(),
                         MainFrame::instance());
    // The PNG format writes the arms without the white around the shield.
    if (mode == ExportWindow::Mode::SaveDrawing)
        export_.setAlphaPicture(PictureExport::drawingWithAlpha(d, picture));
    export_.exec();
}

void openMacros(MacroMode mode)
{
    // Any open drawing window counts as an open drawing, and openFor() then refuses.
    MacrosWindow::instance()->openFor(mode, !DrawingWindow::all().isEmpty());
}

} // namespace

void OutputModule::exportDrawing()
{
    openOnDrawing(ExportWindow::Mode::SaveDrawing);
}

void OutputModule::printDrawing()
{
    openOnDrawing(ExportWindow::Mode::Print);
}

void OutputModule::exportSelectedImage()
{
    openOnDrawing(ExportWindow::Mode::SaveImage);
}

void OutputModule::installCommands(ActionRegistry& r)
{
    MacroState::installHooks();
    r.setHandler(QStringLiteral("FI09EnregBMP"), [](QAction*) { exportDrawing(); });
    r.setHandler(QStringLiteral("FI20Impression"), [](QAction*) { printDrawing(); });
    r.setHandler(QStringLiteral("IM40Enregistrer"), [](QAction*) { exportSelectedImage(); });
    r.setHandler(QStringLiteral("MA01FiltresFen"),
                 [](QAction*) { openMacros(MacroMode::Filters); });
    r.setHandler(QStringLiteral("MA03NettPtgFen"), [](QAction*) { openMacros(MacroMode::Clean); });
    r.setHandler(QStringLiteral("MA05ExtractFen"),
                 [](QAction*) { openMacros(MacroMode::Extract); });
    r.setHandler(QStringLiteral("MA07EcuFen"), [](QAction*) { openMacros(MacroMode::Shape); });
    // The previews command opens the window and starts the run at once, without the confirmation
    // that launch() asks for.
    r.setHandler(QStringLiteral("AP02Creer"), [](QAction*) {
        MacrosWindow::instance()->createPreviews(!DrawingWindow::all().isEmpty());
    });
}

} // namespace qiro
