#pragma once
// Keeps every window of the program on its screen.
//
// A window opens fully inside the available geometry of the screen it opens
// on (the screen less the desktop's panels): a default, saved or remembered
// size larger than that is reduced to it, and a position that would leave a
// part off screen is moved back. A window whose minimum size is larger than
// the screen cannot be fitted: its layout must scroll instead (the window
// sweep of the tests finds such windows).

#include <QObject>
#include <QRect>
#include <QSize>

class QComboBox;
class QWidget;

namespace qiro {

class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Watches every top-level window of the application from now on: each
    // is fitted when it is shown. Installing twice changes nothing.
    static void install();

    // The available geometry of the screen window opens on (the primary
    // screen's while it has none); an empty rectangle without any screen.
    static QRect availableFor(const QWidget* window);
    // frame fitted into area: the size reduced to the area's (never below
    // minimum), then the rectangle moved so that it lies inside the area,
    // its top-left corner kept on screen first.
    static QRect fitted(const QRect& frame, const QRect& area, QSize minimum = QSize(0, 0));
    // Fits a top-level window to its screen now (maximised and full-screen
    // windows are left to the window system).
    static void fit(QWidget* window);
    // size, or the largest size inside the available geometry of window's
    // screen: the default size of a window that must also fit small screens.
    static QSize boundedSize(const QWidget* window, QSize size);

    // A combo box whose list drops down at most rows rows and scrolls the
    // rest, in every style (some styles drop a list down as a menu as tall
    // as the screen and ignore the row count).
    static void limitDropDown(QComboBox* box, int rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qiro
