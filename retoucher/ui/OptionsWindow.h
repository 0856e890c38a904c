#pragma once
// TBOpts: The options window, a tool window with three pages: "Aperçu" (the
// picture stretched to 178 × 115), "Infos" (pointer position, the colour
// under it, the size of the shape being dragged, the angle, the page size
// and the free memory) and "Options" (the tolerance of the wand and of the
// fill with "Appliquer à toute l'image", the widths of the drawing tools).

#include "ToolWindow.h"
#include "Tools.h"

#include <QImage>
#include <QRgb>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace keldoran {

class ToleranceControl;

class OptionsWindow : public ToolWindow {
    Q_OBJECT
public:
    enum Page { PreviewPage = 0, InfoPage = 1, OptionsPage = 2 };
    static constexpr int kRolledHeight = 39;

    explicit OptionsWindow(QWidget* parent = nullptr);

    ToolOptions options() const;
    // The page and panel of a tool: the wand, the fill and the drawing tools
    // show the third page titled "Op. " + the tool's name; other tools the
    // first page, the third hidden.
    void showTool(int tool);
    int currentPage() const;
    bool optionsPageVisible() const;
    QString optionsTitle() const;
    bool widthEnabled(int tool) const;

    void showPreview(const QImage& picture);
    void showPointer(QPoint at, QRgb colour);
    void showDragSize(QSize size);
    void showPageSize(QSize size);
    void showMemory(const QString& text);
    // The texts of the current language.
    void retranslate();

    ToleranceControl* wandTolerance() const { return wandTolerance_; }
    ToleranceControl* fillTolerance() const { return fillTolerance_; }
    QCheckBox* wandWhole() const { return wandWhole_; }
    QCheckBox* fillWhole() const { return fillWhole_; }
    QSpinBox* widthOf(int tool) const;

private:
    QTabWidget* tabs_;
    QWidget* optionsPage_;
    QStackedWidget* panels_;
    QLabel* preview_;
    QLabel* position_;
    QLabel* colour_;
    QLabel* drag_;
    QLabel* angle_;
    QLabel* page_;
    QLabel* memory_;
    ToleranceControl* wandTolerance_;
    ToleranceControl* fillTolerance_;
    QCheckBox* wandWhole_;
    QCheckBox* fillWhole_;
    QSpinBox* pencil_;
    QSpinBox* line_;
    QSpinBox* eraser_;
    QLabel* pencilLabel_;
    QLabel* lineLabel_;
    QLabel* eraserLabel_;
    int tool_ = NoTool;
};

} // namespace keldoran
