#pragma once
// The main window's commands of the filters ("Filtres": 602 … 606), of the
// selection shaping ("Modifier la sélection": 195, 196, 197), of the cutting
// window ("Découpage") and of the screen captures (the "Capture" menu). The
// main window creates this object with what it knows of its active picture
// (ImagingTarget) and keeps nothing else: the commands open the windows of
// retoucher/ui and write their results back through the target.

#include "Captures.h"
#include "Contours.h"
#include "PictureDocument.h"
#include "SelectionMask.h"

#include <QColor>
#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMainWindow;
class QMenu;

namespace keldoran {

class ContoursWindow;
class CuttingWindow;

// The active picture window as the commands see it.
struct ImagingTarget {
    PictureDocument* document = nullptr;     // the picture, changed through PictureChange
    SelectionMask* mask = nullptr;           // its selection
    QString fileName;                        // its file (or "Sans titre N")
    QWidget* view = nullptr;                 // where a press picks a colour
    std::function<void()> changed;           // after a change: the window follows
    std::function<void()> maskChanged;       // the outline follows the mask
    std::function<void()> refresh;           // the display follows the picture
    std::function<QPoint(QPoint)> toPicture; // view → picture pixels
    std::function<void()> toolCursor;        // the view shows its tool's cursor again
    // The picture window: once it is destroyed every pointer above dangles,
    // so a window working on the picture lets go of it then. None: the
    // picture lives as long as the commands.
    QObject* owner = nullptr;
};

struct ImagingHost {
    std::function<std::optional<ImagingTarget>()> active; // none without a picture window
    std::function<QColor()> background;                   // the background colour
    std::function<void(const QString&)> open;             // opens a file in a new picture window
    std::function<void(int)> setTool;                     // makes a tool the current one
    std::function<int()> lastSelectionTool;               // 150 … 155, none (0) at first
    std::function<void()> checkMemory; // the options window's memory figure and the warning
    // Hides the tool windows while the cutting window shows; the function
    // returned shows again those that were shown.
    std::function<std::function<void()>()> hideToolWindows;
    QString imagesFolder;
};

class ImagingCommands : public QObject {
    Q_OBJECT
public:
    // Adds the menus ("dFiltres", "dCapture", and "Modifier la sélection"
    // under the menu "dSelection" when there is one) to window; source is
    // where captures come from (the desktop's when none is given).
    ImagingCommands(QMainWindow* window, ImagingHost host,
                    std::unique_ptr<CaptureSource> source = {});
    ~ImagingCommands() override;

    QAction* action(const QString& name) const;
    const QList<QAction*>& actions() const { return actions_; }
    CaptureWatch& captures() { return *watch_; }
    ContoursWindow* contoursWindow() const { return contours_; }
    CuttingWindow* cuttingWindow() const { return cutting_; }

    void negative();
    void grey();
    void brightness();
    void contrast();
    void contours();
    void dilate();
    void contract();
    void fringe();
    void cut();
    void prepareCaptures();
    void startCapture();
    void stopCapture();
    // The captions from the language table (on activation).
    void applyTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(void (*run)(QImage&, const SelectionMask*));
    void adjust(int kind);
    void shape(int operation);
    void captured(const QString& path, bool openIt);
    void setTool(int tool);
    void selectionToolBack();
    void checkMemory();
    void contoursPictureGone();
    void pipetteToggled(bool on);

    QMainWindow* window_;
    ImagingHost host_;
    QList<QAction*> actions_;
    QMenu* shaping_ = nullptr;
    std::unique_ptr<CaptureWatch> watch_;
    ContourColours colours_;
    ContoursWindow* contours_ = nullptr;
    CuttingWindow* cutting_ = nullptr;
    std::optional<ImagingTarget> contoursOn_;
    std::optional<PictureChange> contoursChange_; // open while the contours window is
    QMetaObject::Connection contoursGone_;
};

} // namespace keldoran
