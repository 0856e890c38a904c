#pragma once
// TFPART: the partitions window ("Partitions et dessins"). The drawing with
// the edited image under its overlays, in one of four views at a zoom, with
// the grid; the tools (pencil, line, eraser, pipette, polygon selection), the
// overlay list with its actions, the pen's width and colour, "Valider" (which
// asks before burning the overlays into the image) and "Annuler". The model
// is PartitionSession.

#include "colouring/PartitionSession.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;

namespace qiro {

class DrawingWindow;
class RgbPickerFrame;

// The view of the partitions window: the composed drawing at the zoom, the
// rubber bands of the line and polygon tools; mouse events in drawing pixels.
class PartitionCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PartitionCanvas(QWidget* parent = nullptr);
    void setPicture(const QImage& picture, int zoomPosition);
    const QImage& picture() const { return picture_; }
    int zoomPosition() const { return zoom_; }
    void setRubber(const QLine& line, const QPolygon& polygon);

Q_SIGNALS:
    void pressed(QPoint drawingPixel, Qt::KeyboardModifiers modifiers);
    void moved(QPoint drawingPixel, Qt::KeyboardModifiers modifiers, bool held);
    void released(QPoint drawingPixel, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint toDrawing(QPoint p) const;
    QImage picture_;
    int zoom_ = 0;
    QLine rubber_;
    QPolygon polygon_;
    QPoint mouse_;
};

class PartitionWindow : public QDialog {
    Q_OBJECT
public:
    explicit PartitionWindow(QWidget* parent = nullptr);

    // "Dessiner": the refusals through the prompts, else the window shown
    // modally on the drawing window's selected image.
    static void drawOnSelectedImage(DrawingWindow* window, QWidget* parent);

    // Takes the selected image of the drawing window; false (message shown)
    // when its files cannot be read.
    bool open(DrawingWindow* window);
    PartitionSession& session() { return session_; }

    void chooseTool(PartitionSession::Tool tool);
    // The mouse on the view, in drawing pixels.
    void press(QPoint p, Qt::KeyboardModifiers modifiers = {});
    void moveTo(QPoint p, Qt::KeyboardModifiers modifiers = {}, bool held = true);
    void release(QPoint p, Qt::KeyboardModifiers modifiers = {});
    // "Valider": asks, then applies (Yes) and closes, closes (No) or stays.
    void validate();
    void refresh();

    QAction* toolAction(PartitionSession::Tool tool) const;
    QAction* overlayAction(const char* name) const;
    QListWidget* overlayList() const { return list_; }
    PartitionCanvas* canvas() const { return canvas_; }
    QComboBox* divisions() const { return divisions_; }
    QCheckBox* gridBox() const { return grid_; }
    QCheckBox* invertBox() const { return invert_; }
    QButtonGroup* views() const { return views_; }
    QSlider* zoom() const { return zoom_; }
    QSpinBox* penWidth() const { return penWidth_; }
    RgbPickerFrame* picker() const { return picker_; }
    QPushButton* validateButton() const { return ok_; }

    void applyLanguage();

private:
    void fillList();
    void addOverlay();
    void removeOverlay();
    void renameOverlay();

    PartitionSession session_;
    DrawingWindow* window_ = nullptr;
    PartitionCanvas* canvas_ = nullptr;
    QScrollArea* area_ = nullptr;
    QList<QAction*> tools_;
    QList<QAction*> overlayActions_;
    QListWidget* list_ = nullptr;
    QSpinBox* penWidth_ = nullptr;
    RgbPickerFrame* picker_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QComboBox* divisions_ = nullptr;
    QButtonGroup* views_ = nullptr;
    QList<QAbstractButton*> viewButtons_;
    QSlider* zoom_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool filling_ = false;
};

} // namespace qiro
