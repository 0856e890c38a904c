#pragma once
// The retoucher's two tool windows in its main window: the colour window it
// creates, and the options window it is given. Both dock on the right of
// the main window (where the window layout puts them on every platform;
// the user may float them), Tab in the picture area (the main window's
// central widget, set before this object is made) shows or hides both, and
// at start-up they are shown once, a moment after the main window, with the
// drawing colours loaded into the colour window.

#include <QObject>

class QAction;
class QDockWidget;
class QMainWindow;

namespace keldoran {

class ColourWindow;
class DrawingColours;

class ToolWindows : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 800;

    // options may be null (the colour window alone).
    ToolWindows(QMainWindow* main, DrawingColours& colours, QDockWidget* options = nullptr);

    ColourWindow* colourWindow() const { return colour_; }
    QDockWidget* optionsWindow() const { return options_; }
    // "Palette": shows or hides the colour window (checkable, follows it).
    QAction* paletteAction() const;

    // Tab: hides both when either is visible, otherwise shows both.
    void toggleBoth();
    // Start-up: shows both tool windows once, kShowDelayMs after now, and
    // loads the drawing colours into the colour window.
    void showAfterStartUp();

private:
    void showBoth();

    QMainWindow* main_;
    ColourWindow* colour_;
    QDockWidget* options_;
};

} // namespace keldoran
