#pragma once
// Opens every window a program's commands open and looks at each: the
// sweep triggers the commands one after the other, catches the modal
// windows they show (inspected, pictured, then cancelled) and the other
// windows that appear (inspected, pictured, then closed).

#include "WindowInspection.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace qiro::test {

class WindowSweep {
public:
    // pictures: the folder of the windows' pictures (none when empty).
    explicit WindowSweep(QString pictures) : pictures_(std::move(pictures)) {}

    // Inspects and pictures a window already shown; label names its picture.
    void inspect(QWidget* window, const QString& label);
    // Triggers action and inspects every window it opens, then closes them;
    // false when it opened none.
    bool trigger(QAction* action);

    QStringList problems;
    // The object names of the windows seen.
    QStringList seen;

private:
    QString pictures_;
    int count_ = 0;
    QSet<QWidget*> inspected_;
};

// The folder of the sweep's pictures for a program and a language:
// <folder>/<program>-<language>, the folder QIRO_WINDOW_PICTURES or else
// tests/window-pictures of the build.
QString pictureFolder(const QString& program, int language);

} // namespace qiro::test
