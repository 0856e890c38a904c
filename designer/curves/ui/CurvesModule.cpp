/*
 * Installs the "Courbes et Textes" command handlers on the main frame's registry and keeps a
 * single editor window, built lazily by window(). The image commands write a bitmap into the
 * active drawing's temporary folder and then open the editor on that file through startOn. The
 * bitmap is the selected image, a merge of visible or grouped images, or the arms copy. Pictures
 * travel back through the window's exportToDrawing hook, which calls insertIntoDrawing to write a
 * bitmap and insert it as an image of the active drawing.
 */
#include "CurvesModule.h"

#include "CurvesWindow.h"

#include "curves/CurvesMessages.h"
#include "layers/LayerOperations.h"
#include "layers/ui/DrawingWindow.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace qiro {

namespace {

constexpr int kNeedTwoImages = 800;
constexpr int kNotGrouped = 627;
constexpr int kTraceOver = 839;
constexpr int kTableMissing = 2860;
constexpr int kNoDrawing = 2861;
constexpr int kNotPrepared = 2862;

// A function-local static, so it exists from the first call on; the QPointer reads null once the
// window is destroyed, which lets window() build a new one.
QPointer<curves::CurvesWindow>& instance()
{
    static QPointer<curves::CurvesWindow> w;
    return w;
}

// Opens the editor on the picture written for it.
void startOn(MainFrame& main, const QString& picture)
{
    // nullptr means the language table failed to load and the error was already shown, so this
    // returns silently.
    curves::CurvesWindow* w = CurvesModule::window(main);
    if (!w) return;
    w->show();
    w->raise();
    // The window stays shown even when the background is refused; only a successful start
    // refreshes its controls.
    if (w->editor().startWithBackground(picture)) w->refreshAll();
}

bool writeForTracing(const Drawing& d, const QImage& picture)
{
    QString error;
    // The checks short-circuit: an empty folder name or a folder that cannot be created stops
    // before any write, and the write's own error text follows the message.
    if (d.tempFolder.isEmpty() || !QDir().mkpath(d.tempFolder) ||
        !Pictures::writeBmp(picture, LayerOperations::tracingFile(d), &error)) {
        prompts().error(msg(kNotPrepared) + QLatin1Char('\n') + error);
        return false;
    }
    return true;
}

void fromMerge(MainFrame& main, DrawingWindow* w, LayerOperations::Merge kind)
{
    // On success the status's text is the path of the merged picture, handed to startOn as the
    // background.
    const LayerStatus s = LayerOperations::mergeForTracing(w->drawing(), kind);
    if (!s.done()) {
        s.show(prompts());
        return;
    }
    startOn(main, s.text);
}

} // namespace

curves::CurvesWindow* CurvesModule::window(MainFrame& main)
{
    if (instance()) return instance();
    const QString folder = Paths::global().programFolder();
    LanguageTable& table = curves::CurvesMessages::table();
    // The curves message table must load before the window is built; on failure nothing is created
    // and the next call tries again.
    if (!table.load(folder + QStringLiteral("/sourcesv/QOMLangues.txt"))) {
        prompts().error(msg(kTableMissing));
        return nullptr;
    }
    table.setLanguage(LanguageTable::global().language());
    // Parented to the main frame but flagged as a top-level window, so it opens apart and is
    // destroyed with the main frame.
    auto* w = new curves::CurvesWindow(folder, &main);
    w->setWindowFlag(Qt::Window, true);
    w->exportToDrawing = [&main](const QImage& picture) {
        return insertIntoDrawing(main, picture);
    };
    instance() = w;
    return w;
}

bool CurvesModule::insertIntoDrawing(MainFrame& main, const QImage& picture)
{
    DrawingWindow* w = DrawingWindow::active();
    if (!w) {
        prompts().information(msg(kNoDrawing));
        return false;
    }
    Drawing& d = w->drawing();
    const QString file = d.tempFolder + QStringLiteral("reprendrevtg.bmp");
    QString error;
    if (d.tempFolder.isEmpty() || !QDir().mkpath(d.tempFolder) ||
        !Pictures::writeBmp(picture, file, &error)) {
        prompts().error(msg(kNotPrepared) + QLatin1Char('\n') + error);
        return false;
    }
    const LayerStatus s = LayerOperations::insertImageFromFile(d, file);
    if (!s.done()) {
        s.show(prompts());
        return false;
    }
    // Tells the drawing window it changed, then brings the main frame forward so the new image is
    // seen.
    w->changed();
    main.raise();
    main.activateWindow();
    return true;
}

void CurvesModule::installCommands(MainFrame& main)
{
    ActionRegistry& r = main.registry();
    r.setHandler(QStringLiteral("TC01_NewExist"), [&main](QAction*) {
        if (curves::CurvesWindow* w = window(main)) {
            w->show();
            w->raise();
            w->activateWindow();
        }
    });
    r.setHandler(QStringLiteral("TC02_ImgSelect"), [&main](QAction*) {
        DrawingWindow* w = DrawingWindow::active();
        if (!w) return;
        const Drawing& d = w->drawing();
        // A selection outside 0 to lastIndex is ignored without a message.
        if (d.selected() < 0 || d.selected() > d.lastIndex()) return;
        if (writeForTracing(d, d.image(d.selected()).colour))
            startOn(main, LayerOperations::tracingFile(d));
    });
    r.setHandler(QStringLiteral("TC03_ImgVisib"), [&main](QAction*) {
        DrawingWindow* w = DrawingWindow::active();
        if (!w) return;
        const Drawing& d = w->drawing();
        if (d.lastIndex() < 1) {
            prompts().information(msg(kNeedTwoImages));
            return;
        }
        int visible = 0;
        // Counting starts at index 1. With lastIndex 3 and images 1 and 3 visible, visible is 2,
        // so the user is asked before a merge; with one or none visible the selected image alone
        // is traced.
        for (int i = 1; i <= d.lastIndex(); ++i)
            visible += d.image(i).visible ? 1 : 0;
        if (visible > 1) {
            if (prompts().yesNo(msg(kTraceOver)))
                fromMerge(main, w, LayerOperations::Merge::Visible);
        } else if (writeForTracing(d, d.image(d.selected()).colour)) {
            startOn(main, LayerOperations::tracingFile(d));
        }
    });
    r.setHandler(QStringLiteral("TC04_ImgAssoc"), [&main](QAction*) {
        DrawingWindow* w = DrawingWindow::active();
        if (!w) return;
        const Drawing& d = w->drawing();
        // A selection of 0 or less is refused with the same message as too few images.
        if (d.selected() <= 0) {
            prompts().information(msg(kNeedTwoImages));
            return;
        }
        // The selected image must share a group with at least one other image.
        if (d.groupOfSelected().size() < 2) {
            prompts().information(msg(kNotGrouped));
            return;
        }
        if (prompts().yesNo(msg(kTraceOver))) fromMerge(main, w, LayerOperations::Merge::Group);
    });
    r.setHandler(QStringLiteral("TC05_Dessin"), [&main](QAction*) {
        DrawingWindow* w = DrawingWindow::active();
        if (!w) return;
        // Only an explicit Yes continues; Cancel returns.
        if (prompts().ask(msg(kTraceOver), Prompter::Kind::Confirmation,
                          Prompter::Buttons::YesCancel) != Prompter::Answer::Yes)
            return;
        // The arms picture is made directly, never through the clipboard.
        // 0 x 0: the drawing's own size.
        QSize size(0, 0);
        LayerStatus status;
        const QImage arms =
            LayerOperations::armsCopy(w->drawing(), w->displayOptions(), size, &status);
        // A null picture means armsCopy failed and filled status with the reason.
        if (arms.isNull()) {
            status.show(prompts());
            return;
        }
        if (writeForTracing(w->drawing(), arms))
            startOn(main, LayerOperations::tracingFile(w->drawing()));
    });
}

} // namespace qiro
