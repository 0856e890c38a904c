/*
 * Docks the colour window and the optional options window on the right of the main window. It
 * binds Tab in the central widget to toggleBoth and shows both windows once after a delay.
 */
#include "ToolWindows.h"

#include "ColourWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QShortcut>
#include <QTimer>

namespace keldoran {

ToolWindows::ToolWindows(QMainWindow* main, DrawingColours& colours, QDockWidget* options)
    : QObject(main), main_(main), colour_(new ColourWindow(colours, main)), options_(options)
{
    main_->addDockWidget(Qt::RightDockWidgetArea, colour_);
    if (options_) main_->addDockWidget(Qt::RightDockWidgetArea, options_);
    // Tab belongs to the picture area: in a field of a tool window it moves
    // to the next field as everywhere else.
    QWidget* pictures = main_->centralWidget() ? main_->centralWidget() : main_;
    auto* tab = new QShortcut(QKeySequence(Qt::Key_Tab), pictures);
    // With this context the shortcut fires only while the focus is inside the picture area. Tab in
    // a tool window's field keeps its usual move to the next field.
    tab->setContext(Qt::WidgetWithChildrenShortcut);
    connect(tab, &QShortcut::activated, this, &ToolWindows::toggleBoth);
}

QAction* ToolWindows::paletteAction() const
{
    return colour_->toggleViewAction();
}

void ToolWindows::showBoth()
{
    colour_->show();
    if (options_) options_->show();
}

void ToolWindows::toggleBoth()
{
    // If only one window is visible, Tab hides both; the next Tab then shows both.
    const bool anyShown = colour_->isVisible() || (options_ && options_->isVisible());
    if (!anyShown) {
        showBoth();
        return;
    }
    colour_->hide();
    if (options_) options_->hide();
}

void ToolWindows::showAfterStartUp()
{
    // The timer's context is this object, so the lambda does not run if ToolWindows is destroyed
    // first.
    QTimer::singleShot(kShowDelayMs, this, [this] {
        showBoth();
        colour_->loadDrawingColours();
    });
}

} // namespace keldoran
