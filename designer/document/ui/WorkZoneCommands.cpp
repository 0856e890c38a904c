/*
 * Binds four registry actions to the work-zone crop, the dispositions and formats windows, and a
 * dispositions run on the active drawing. cropWorkZone composes the drawing's full preview with
 * the window's current display options, shows it in a modal crop dialog, and applies the accepted
 * values. It refits the canvas and marks the window changed only when the apply succeeds. The two
 * tool windows are built on first request and then reused.
 */
#include "WorkZoneCommands.h"

#include "DispositionsWindow.h"
#include "DrawingWindow.h"
#include "FormatsWindow.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "WorkZoneWindow.h"
#include "compositing/Compositor.h"
#include "layers/Dispositions.h"
#include "layers/WorkZone.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QPointer>

namespace qiro {

void WorkZoneCommands::cropWorkZone(DrawingWindow& window)
{
    Drawing& d = window.drawing();
    // Shield drawings return before anything is composed or shown.
    if (d.isShield()) return;
    // The preview as the options show it: general filter and filter results.
    const DisplayOptions o = window.displayOptions();
    // The dialog is built from d.fullPreview, so the preview has to be composed first.
    Compositor().composeFullPreview(d, o, o.generalFilterOn, o.filters3D);
    WorkZoneWindow zone(d.fullPreview, window.dialogParent());
    if (zone.exec() != QDialog::Accepted) return;
    // A failed apply leaves the canvas unfitted and the window unmarked.
    if (!WorkZone::apply(d, zone.values())) return;
    window.fitCanvas();
    window.changed();
}

void WorkZoneCommands::dispose(DrawingWindow& window, int tag)
{
    const Dispositions::Result r = Dispositions::run(window.drawing(), tag);
    // A zero message number means there is nothing to tell the user.
    if (r.message != 0) prompts().information(msg(r.message));
    if (r.changed) window.changed();
}

DispositionsWindow* WorkZoneCommands::dispositionsWindow()
{
    // The QPointer clears itself when the window is deleted, so the next call builds a new one;
    // otherwise the same window is shown again.
    static QPointer<DispositionsWindow> window;
    if (!window) window = new DispositionsWindow(MainFrame::instance());
    return window;
}

FormatsWindow* WorkZoneCommands::formatsWindow()
{
    static QPointer<FormatsWindow> window;
    if (!window) window = new FormatsWindow(Paths::global().formats(), MainFrame::instance());
    return window;
}

void WorkZoneCommands::install(ActionRegistry& r)
{
    r.setHandler(QStringLiteral("EC07RecArmes"), [](QAction*) {
        if (DrawingWindow* w = DrawingWindow::active()) cropWorkZone(*w);
    });
    r.setHandler(QStringLiteral("TR06Dispositions"), [](QAction*) {
        DispositionsWindow* w = dispositionsWindow();
        w->show();
        w->raise();
    });
    r.setHandler(QStringLiteral("DISAlignEspac"), [](QAction* sender) {
        DrawingWindow* w = DrawingWindow::active();
        // The tag comes from the triggering action, so this handler can serve several actions; a
        // call without a sender does nothing.
        if (w && sender) dispose(*w, LanguageApplier::tagOf(sender));
    });
    r.setHandler(QStringLiteral("OP50Formats"), [](QAction*) {
        FormatsWindow* w = formatsWindow();
        w->show();
        w->raise();
    });
}

} // namespace qiro
