#pragma once
// A tool window of the retoucher (the colour window, the options window): a
// dock widget of the main window, so that it lands where the window layout
// puts it on every platform, with the tool windows' own title bar
// (ToolTitleBar). It can be docked or float above the main window.

#include <QDockWidget>

namespace keldoran {

class ToolTitleBar;

class ToolWindow : public QDockWidget {
    Q_OBJECT
public:
    // rolledHeight: the height when rolled up (17 for the colour window, 39
    // for the options window).
    ToolWindow(const QString& title, int rolledHeight, QWidget* parent = nullptr);

    ToolTitleBar* titleBar() const { return titleBar_; }

private:
    ToolTitleBar* titleBar_;
};

} // namespace keldoran
