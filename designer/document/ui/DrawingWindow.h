#pragma once
// TFD: The drawing window: one per open drawing, a child window of the main
// window's MDI area. It owns its Drawing and shows it: 15-pixel rulers at the
// left and at the top, the work area ("pnav") in the rest, and inside it the
// canvas ("ImFond"), fitted to the work area with the drawing's proportions.
//
// Every change to the drawing goes through the window so that the three
// views of a drawing stay in step: the canvas (redraw), the images list
// window and the images popup (rebuildImageLists). changed() does all of it
// and sets the modified flag.
//
// Redraws are coalesced: redraw() only marks the composite out of date and
// schedules a paint; the composite is built once, when the canvas paints (or
// when flushRedraw() asks for it). Code that draws on the display composite
// itself (rubber-band frames in NOT-XOR mode) calls flushRedraw() first, then
// draws, then repaintCanvas().

#include "compositing/DisplayOptions.h"
#include "compositing/SelectionFrame.h"
#include "document/Drawing.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QMdiSubWindow;
class QMenu;

namespace qiro {

class CanvasInteraction;
class MainFrame;
class Compositor;
class DrawingCanvas;
class WorkArea;

class DrawingWindow : public QWidget {
    Q_OBJECT
public:
    explicit DrawingWindow(std::unique_ptr<Drawing> drawing, QWidget* parent = nullptr);
    ~DrawingWindow() override;

    // The active drawing window (the current child of the main window's MDI
    // area, or the only drawing window outside one), or null.
    static DrawingWindow* active();
    // Every open drawing window, in the order they were created.
    static QList<DrawingWindow*> all();

    Drawing& drawing() { return *drawing_; }
    const Drawing& drawing() const { return *drawing_; }

    // --- What the canvas interaction works with ---------------------------
    DrawingCanvas* canvas() const { return canvas_; }
    WorkArea* workArea() const { return workArea_; }
    // The canvas inside the work area (work-area coordinates).
    QRect canvasRect() const;
    CanvasInteraction& interaction() { return *interaction_; }
    // Replaces the interaction (the window keeps ownership).
    void setInteraction(std::unique_ptr<CanvasInteraction> interaction);
    // The options the composition follows (the options window, or the
    // defaults when there is none).
    DisplayOptions displayOptions() const;
    // The selection frame of the selected image, in image coordinates.
    SelectionFrame selectionFrame() const;

    // --- Redraw -------------------------------------------------------------
    // Asks for the display composite to be rebuilt (with or without the
    // selection frames) before the next paint. The last request decides
    // about the frames.
    void redraw(bool withFrames = true);
    // Builds the composite now when a redraw is pending.
    void flushRedraw();
    bool redrawPending() const { return redrawPending_; }
    // Repaints the canvas from the display composite as it is.
    void repaintCanvas();
    // Compositions done so far (each redraw request does not compose).
    int compositions() const { return compositions_; }

    // --- Changes -------------------------------------------------------------
    // After any change of the drawing: modified flag, images list and popup
    // rebuilt, redraw with frames.
    void changed();

    // What the canvas and the layer commands need of the main window, given
    // by their drawing window: the status bar panels, the parent of their
    // dialogs, the panels hidden after an insertion.
    bool hasStatusBar() const { return !main_.isNull(); }
    void showStatus(int panel, const QString& text);
    QWidget* dialogParent();
    void hidePanels();
    // Selects the image (IMSelect): made visible, rows re-highlighted, canvas
    // redrawn when the selection changed, modified flag set.
    void selectImage(int index);
    // Images list: the check box of a row, and the two association marks.
    void setImageVisible(int index, bool visible);
    void associateWithSelected(int index);
    void dissociateImage(int index);
    // The images list window (when it shows this drawing) and the popup.
    void rebuildImageLists();

    // --- Menus -------------------------------------------------------------
    QMenu* imagePopup() const { return imagePopup_; }   // "ImPP", on the canvas
    QMenu* imagesPopup() const { return imagesPopup_; } // "PopImages", on the work area

    // --- Window ------------------------------------------------------------
    QMdiSubWindow* subWindow() const;
    // The caption (the file path) and the main window's caption.
    void updateCaption();
    // The rules run when the window becomes the active drawing.
    void activate();
    // Sizes and centres the canvas in the work area (CanvasFit).
    void fitCanvas();
    // Sets the work-area colour.
    void setWorkAreaColour(const QColor& colour);
    // Closes the window without the save question (a new drawing whose
    // naming was cancelled is discarded).
    void discard();
    bool isDiscarding() const { return discarding_; }
    // Language of the window's own texts.
    void applyLanguage();

Q_SIGNALS:
    // The canvas was fitted anew in the work area.
    void canvasFitted(const QRect& canvasRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window's own surface is the ruler strips: their mouse events go
    // to the canvas interaction (guides).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<MainFrame> main_; // the main window it was opened in, if any
    friend class DrawingCanvas;
    void composeIfPending();
    void buildImagePopup();
    void rebuildImagesPopup();
    void closed();

    std::unique_ptr<Drawing> drawing_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<CanvasInteraction> interaction_;
    WorkArea* workArea_ = nullptr;
    DrawingCanvas* canvas_ = nullptr;
    QMenu* imagePopup_ = nullptr;
    QMenu* imagesPopup_ = nullptr;
    QAction* drawEntry_ = nullptr;
    QAction* colourEntry_ = nullptr;
    bool redrawPending_ = true;
    bool redrawFrames_ = true;
    bool discarding_ = false;
    bool closed_ = false;
    int compositions_ = 0;
};

} // namespace qiro
