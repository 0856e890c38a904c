#pragma once
// TFMG: The images list window ("IMAGES"): a toolbar of image commands, the
// palette chooser, and one row per image of the active drawing, the top of
// the stack first (row k shows image last - k; image 0 is the bottom row).
// One instance, created at start-up; it stays on top of the main window.

#include <QPointer>
#include <QWidget>
#include <vector>

class QComboBox;
class QPushButton;
class QScrollArea;

namespace qiro {

class DrawingWindow;
class ImagesListRow;

class ImagesListWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 212;
    static constexpr int kRowPitch = 20;
    // The commands of the toolbar, in order.
    static const QStringList& toolbarActions();

    explicit ImagesListWindow(QWidget* parent = nullptr);
    ~ImagesListWindow() override;

    // The one images list window (null before it is created).
    static ImagesListWindow* instance();

    // The drawing whose images are listed (null: none, the list is empty).
    void showDrawing(DrawingWindow* window);
    DrawingWindow* drawingWindow() const { return window_; }
    // Rows anew from the drawing.
    void rebuild();

    int rowCount() const { return count_; }
    // Row k ("fn" + k), k = 0 at the top.
    ImagesListRow* row(int k) const;
    // The row showing image index, or null.
    ImagesListRow* rowOfImage(int index) const;
    QScrollArea* scrollBox() const { return scroll_; }
    QWidget* toolBar() const { return toolbar_; }
    // Height of the scrolled content: 20 last + 22.
    int scrollRange() const;

    void applyLanguage();

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<DrawingWindow> window_;
    QWidget* toolbar_;
    QComboBox* palette_;
    QPushButton* paletteOk_;
    QScrollArea* scroll_;
    QWidget* content_;
    std::vector<ImagesListRow*> rows_;
    int count_ = 0;
};

} // namespace qiro
