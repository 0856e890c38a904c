#pragma once
// TBOpts: The options window, a tool window with three pages: "Aperçu" (the
// picture stretched to 178 × 115), "Infos" (pointer position, the colour
// under it, the size of the shape being dragged, the angle, the page size
// and the free memory) and "Options" (the tolerance of the wand and of the
// fill with "Appliquer à toute l'image", the widths of the drawing tools).

#include "Tools.h"

#include <QDockWidget>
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

// TMFTek: the tolerance control: "Tolérance :", a field and a track bar
// 0 … 255 that follow each other; the field's text is normalised after
// every change (empty: 0; a number: clamped; anything else: 0).
class ToleranceField : public QWidget {
    Q_OBJECT
public:
    explicit ToleranceField(QWidget* parent = nullptr);
    int value() const;
    void setValue(int value);
    QLineEdit* field() const { return field_; }
    QSlider* bar() const { return bar_; }
    static QString normalised(const QString& text);

Q_SIGNALS:
    void changed(int value);

private:
    QLineEdit* field_;
    QSlider* bar_;
};

class OptionsWindow : public QDockWidget {
    Q_OBJECT
public:
    enum Page { PreviewPage = 0, InfoPage = 1, OptionsPage = 2 };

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

    ToleranceField* wandTolerance() const { return wandTolerance_; }
    ToleranceField* fillTolerance() const { return fillTolerance_; }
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
    ToleranceField* wandTolerance_;
    ToleranceField* fillTolerance_;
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
