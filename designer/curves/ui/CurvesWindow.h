#pragma once
// TFPV "Courbes et Textes": the curves editor's window. Menus and the two
// tool bars hold its commands and tools, the status bar the grid, zoom,
// background and pen controls, the right panel the trace's text. It owns the
// editor state (CurvesEditor) and its edit view. The designer shows it and
// receives its exported pictures through exportToDrawing.

#include "CurveTool.h"
#include "curves/CurvesEditor.h"
#include "curves/CurvesPreferences.h"
#include "curves/PersonalTexts.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QActionGroup;
class QCheckBox;
class QDockWidget;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace qiro::curves {

class CurvesView;
class FormatPanel;

class CurvesWindow : public QMainWindow {
    Q_OBJECT
public:
    // programFolder holds sourcesv/ (the preferences, shapes, mottos,
    // cursors) and the default folders.
    explicit CurvesWindow(const QString& programFolder, QWidget* parent = nullptr);
    ~CurvesWindow() override;

    CurvesEditor& editor() { return editor_; }
    CurvesView& view() { return *view_; }
    FormatPanel& formatPanel() { return *format_; }
    CurvesPreferences& preferences() { return prefs_; }
    // The action of a command by its object name ("acNouveau", "tool10"...).
    QAction* action(const QString& name) const { return actions_.value(name); }

    // Receives the picture of "Exporter l'image du tracé / du texte"; unset,
    // the export commands are disabled.
    std::function<bool(const QImage&)> exportToDrawing;

    // Asks for a colour (the status bar's colour panels); an invalid colour
    // cancels. The colour dialog unless replaced (tests).
    std::function<QColor(const QColor&)> colourChooser;
    // The status bar's panels: the rendering pen's colour and the work
    // area's colour.
    QPushButton* traceColourPanel() const { return traceColour_; }
    QPushButton* backgroundColourPanel() const { return backgroundColour_; }

    // The trace picture of the exports, or null after saying why.
    QImage tracePicture();
    // The text picture of the exports: no trace, message 264; no text, 263.
    QImage textPicture();
    // Opens the parametric transformation window (TFTRF) on the selection.
    bool parametricTransformation();
    // Applies the preferences to the view and the tool bars.
    void applyPreferences();
    // Redraws and refreshes the title, lists and controls.
    void refreshAll();
    // "Afficher / Masquer les options de mise en forme" after the panel's state.
    void showPanelCaption();

protected:
    void closeEvent(QCloseEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void refuseSize(const QSize& size);
    QAction* add(const QString& name, int message, std::function<void()> fn,
                 const QString& shortcut = {});
    void buildActions();
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildPanel();
    // The zoom centre moves right by the panel's documented width while the
    // formatting panel shows in a maximised window.
    void placeZoomCentre();
    void chooseTool(CurveTool tool, QAction* a);
    void openFile();
    void addFile();
    void addBackground();
    void savePicture(bool print, bool text);
    void exportPicture(bool text);
    void storeText();
    void addPersonalText();
    void removePersonalText();
    void showCombinations();

    QString programFolder_;
    CurvesEditor editor_;
    CurvesPreferences prefs_;
    CurvesView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool centred_ = false;
    bool panelShift_ = false;
    QHash<QString, QAction*> actions_;
    QActionGroup* tools_ = nullptr;
    QToolBar* horizontal_ = nullptr;
    QToolBar* vertical_ = nullptr;
    QToolButton* undoList_ = nullptr;
    QToolButton* redoList_ = nullptr;
    QSpinBox* zoom_ = nullptr;
    QSpinBox* pen_ = nullptr;
    QPushButton* traceColour_ = nullptr;
    QPushButton* backgroundColour_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QCheckBox* backgroundVisible_ = nullptr;
    QCheckBox* attached_ = nullptr;
    QLabel* position_ = nullptr;
    QDockWidget* panel_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QListWidget* mottos_ = nullptr;
    QListWidget* personal_ = nullptr;
    PersonalTexts personalTexts_;
    FormatPanel* format_ = nullptr;
    int shownTrace_ = -2;
};

} // namespace qiro::curves
