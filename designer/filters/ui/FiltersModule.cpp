/*
 * Keeps one filters window and one models window, each created on first use under the main frame
 * and held by a QPointer, so a destroyed window reads as null. installCommands registers the
 * relief steps and binds four action names to handlers. These open the modal filters window on the
 * active drawing, show or hide the models window, and flip two option boxes whose change leads to
 * a redraw.
 */
#include "FiltersModule.h"

#include "FiltersWindow.h"
#include "ModelManagementWindow.h"
#include "ModelsWindow.h"

#include "filters/ReliefSteps.h"
#include "layers/ui/DrawingWindow.h"
#include "layers/ui/OptionsWindow.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/MainFrame.h"

#include <QCheckBox>
#include <QPointer>

namespace qiro {

namespace {

QPointer<FiltersWindow> theFilters;
QPointer<ModelsWindow> theModels;

void toggle(QCheckBox* box)
{
    // A null box is ignored.
    if (box) box->setChecked(!box->isChecked()); // the options window redraws
}

} // namespace

FiltersWindow* FiltersModule::filtersWindow()
{
    return theFilters;
}

ModelsWindow* FiltersModule::modelsWindow()
{
    return theModels;
}

void FiltersModule::openFilters()
{
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    if (!theFilters) theFilters = new FiltersWindow(MainFrame::instance());
    OptionsWindow* options = OptionsWindow::instance();
    theFilters->open(window->drawing(), Paths::global().programFolder(),
                     options && options->lockBox()->isChecked());
    theFilters->setWindowState(theFilters->windowState() | Qt::WindowMaximized);
    // A cancelled window changes nothing and causes no redraw.
    if (theFilters->exec() != QDialog::Accepted) return;
    // The drawing may have gone while the window was open.
    if (!DrawingWindow::all().contains(window)) return;
    // With no options window the drawing is redrawn here. If the filters box is off, checking it
    // triggers the redraw instead, so the drawing is not redrawn twice.
    if (!options || options->filtersBox()->isChecked())
        window->redraw(true);
    else
        options->filtersBox()->setChecked(true);
}

void FiltersModule::toggleModels()
{
    if (theModels && theModels->isVisible()) {
        theModels->hide();
        return;
    }
    const QString folder = Paths::global().programFolder();
    // With no active drawing, the modal management window is shown instead and the models window
    // is not created.
    if (!DrawingWindow::active()) {
        ModelManagementWindow management(folder, MainFrame::instance());
        management.exec();
        return;
    }
    if (!theModels) {
        theModels = new ModelsWindow(
            folder,
            [] {
                DrawingWindow* w = DrawingWindow::active();
                return w ? &w->drawing() : nullptr;
            },
            [] {
                // "Appliquer le filtre" and "filtres 3D" go on, which redraws.
                OptionsWindow* o = OptionsWindow::instance();
                DrawingWindow* w = DrawingWindow::active();
                if (o) {
                    // When both boxes are already on, setChecked changes nothing and nothing would
                    // redraw, so redraw is called directly; otherwise checking the boxes brings
                    // the redraw.
                    const bool both =
                        o->generalFilterBox()->isChecked() && o->filtersBox()->isChecked();
                    o->generalFilterBox()->setChecked(true);
                    o->filtersBox()->setChecked(true);
                    if (both && w) w->redraw(true);
                } else if (w) {
                    w->redraw(true);
                }
            },
            MainFrame::instance());
    }
    if (MainFrame* main = MainFrame::instance())
        theModels->move(main->x() + main->width() - 300, main->y() + 100);
    theModels->reload();
    theModels->show();
    theModels->raise();
}

void FiltersModule::installCommands(ActionRegistry& r)
{
    // Every composition of the designer shows the stored filter results.
    ReliefSteps::installForThisRun();
    r.setHandler(QStringLiteral("OP05Filtres"), [](QAction*) { openFilters(); });
    r.setHandler(QStringLiteral("OP06Modeles"), [](QAction*) { toggleModels(); });
    r.setHandler(QStringLiteral("OP12AffMsqFText"), [](QAction*) {
        if (OptionsWindow* o = OptionsWindow::instance()) toggle(o->filtersBox());
    });
    r.setHandler(QStringLiteral("OP13AffMsqFILT"), [](QAction*) {
        if (OptionsWindow* o = OptionsWindow::instance()) toggle(o->generalFilterBox());
    });
}

} // namespace qiro
