/*
 * Triggers a program's commands one at a time and inspects every window each one opens, collecting
 * problems, window names and numbered pictures. `trigger` takes a snapshot of the shown windows,
 * then starts a 5 ms timer before firing the action. A modal window runs its own event loop inside
 * `action->trigger()`, and the timer's ticks run in that loop, so the timer can inspect and reject
 * the dialog and let the call return. After the action returns, any window not in the snapshot is
 * inspected and closed. `inspected_` stops one window from being inspected twice within a trigger
 * and is emptied at its end.
 */
#include "WindowSweep.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace qiro::test {

namespace {

// Visible top-level windows other than popups, tool tips and the desktop; `trigger` compares two
// such lists to find the windows a command opened.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
            w->windowType() != Qt::Desktop)
            out << w;
    return out;
}

// A dialog is rejected so that its `exec()` returns as if cancelled; any other window is just
// closed.
void closeWindow(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
}

} // namespace

// With `QIRO_WINDOW_PICTURES` unset, program "qiro" and language 3, this gives
// <build>/tests/window-pictures/qiro-3.
QString pictureFolder(const QString& program, int language)
{
    QString root = qEnvironmentVariable("QIRO_WINDOW_PICTURES");
    if (root.isEmpty()) root = QStringLiteral(QIRO_BINARY_DIR "/tests/window-pictures");
    return QStringLiteral("%1/%2-%3").arg(root, program).arg(language);
}

void WindowSweep::inspect(QWidget* window, const QString& label)
{
    QElapsedTimer clock;
    clock.start();
    inspected_.insert(window);
    seen << window->objectName();
    problems << windowProblems(window);
    if (qEnvironmentVariableIsSet("QIRO_SWEEP_TRACE"))
        QTextStream(stderr) << "  inspected " << window->objectName() << " " << clock.elapsed()
                            << " ms" << Qt::endl;
    // `count_` is raised before use and padded to three digits, so the first picture is
    // "001-start-<object name>" and the files sort in the order they were taken.
    saveWindowPicture(window, pictures_,
                      QStringLiteral("%1-%2-%3")
                          .arg(++count_, 3, 10, QLatin1Char('0'))
                          .arg(label, window->objectName()));
}

bool WindowSweep::trigger(QAction* action)
{
    const QList<QWidget*> before = shownWindows();
    const int seenBefore = int(seen.size());
    const QString label = action->objectName();
    // Modal windows run their own loop inside trigger(): a timer of that
    // loop catches each, and closes it once looked at. Menus opened by a
    // command are closed too.
    QTimer catcher;
    catcher.setInterval(5);
    bool busy = false; // looking at a window runs the event loop too
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        if (busy) return;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        busy = true;
        // A modal window already inspected in this trigger, shown again by the same command, is
        // only closed.
        if (!inspected_.contains(modal)) inspect(modal, label);
        closeWindow(modal);
        busy = false;
    });
    catcher.start();
    QElapsedTimer clock;
    clock.start();
    action->trigger();
    if (qEnvironmentVariableIsSet("QIRO_SWEEP_TRACE"))
        QTextStream(stderr) << label << " " << clock.elapsed() << " ms" << Qt::endl;
    QApplication::processEvents();
    catcher.stop();
    // Windows that appeared without being modal, such as tool windows, are still shown after the
    // action returns.
    for (QWidget* w : shownWindows()) {
        if (before.contains(w)) continue;
        inspected_.remove(w); // a window shown again is looked at again
        inspect(w, label);
        closeWindow(w);
    }
    // Emptied so that the next command inspects a window again even when it reuses the same
    // widget.
    inspected_.clear();
    QApplication::processEvents();
    // `seen` keeps duplicates, so a command that reopens a window seen before still counts as
    // having opened one.
    return seen.size() > seenBefore;
}

} // namespace qiro::test
