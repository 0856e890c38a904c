#pragma once
// Opening the user manual from the programs: the help commands open their
// place's page with the desktop's viewer, and F1 in a window opens that
// window's page (ManualPages joins names to pages). The language is the one
// of the texts in use (LanguageTable).

#include "ManualPages.h"

#include <QObject>
#include <QUrl>

#include <functional>

class QWidget;

namespace qiro {

class ManualHelp : public QObject {
public:
    // Opens the page of a place; false when it has no page (unknown place,
    // manual not installed), in which case nothing is shown.
    static bool open(ManualProgram program, const QString& place);
    // Whether the place's page is there (a help command shows only then).
    static bool available(ManualProgram program, const QString& place);

    // The place of F1 in a widget: the nearest of the widget and its parents
    // whose object name has a page; empty when none has one.
    static QString placeOf(ManualProgram program, const QWidget* widget);

    // Installs, once per program, the application-wide F1 key: in any window
    // of the program it opens the page of the window's place. The main
    // window ("FP") keeps its own F1 command.
    static void installKey(ManualProgram program);

    // What opens a page (tests); null goes back to the desktop's viewer.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ManualHelp(ManualProgram program) : program_(program) {}
    ManualProgram program_;
};

} // namespace qiro
