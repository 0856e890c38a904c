#pragma once
// TFP: The main window: the multi-document frame with the menus, both toolbars,
// the status bar and the single action list through which every command runs.
// Drawings are child windows of its MDI area; the drawing browser and the
// armorial panel can cover them.

#include <QMainWindow>
#include <functional>

class QDockWidget;
class QMdiArea;
class QUndoGroup;
class QMenu;
class QStackedWidget;
class QToolBar;

namespace qiro {

class ActionRegistry;
class MiniaturesWindow;
class PreferencesWindow;
class DescriptiveTextWindow;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum class ToolWindow { Options, Text, Miniatures, Images };

    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    // The one main window of the run (null before it is created).
    static MainFrame* instance();

    // Runs the start-up sequence; false when it stopped (the reason was shown).
    bool startUp();

    QMdiArea* mdiArea() const;
    // The undo histories of the open drawings; the active one follows the
    // active drawing window.
    QUndoGroup* undoGroup() const;
    ActionRegistry& registry() const;
    QAction* action(const QString& name) const;

    // The application title (language message 0 after start-up).
    QString applicationTitle() const;
    // Main caption: the title, plus "  " and fileName when not empty.
    void showDrawingCaption(const QString& fileName);

    void addRecentDrawing(const QString& path);
    // Switches the toolbars and top-level menus (File and Help stay enabled,
    // Quit always); switching on restores the normal cursor.
    void enableCommands(bool on);
    void refreshMemoryStatus();
    // Status-bar panels 1..4.
    void setStatusPanel(int panel, const QString& text);

    // A tool window is held in a dock beside the drawings (ToolDock); it is
    // shown and hidden as before, through its own widget.
    void setToolWindow(ToolWindow which, QWidget* window);
    QWidget* toolWindow(ToolWindow which) const;
    QDockWidget* toolDock(ToolWindow which) const;

    // Panels covering the drawings: the drawing browser (set by its owner)
    // and the armorial.
    void setBrowserPanel(QWidget* panel);
    void showBrowserPanel();
    // The armorial panel (set by the armorial subsystem). While it shows,
    // "Afficher l'armorial" is no longer shown pressed.
    void setArmorialPanel(QWidget* panel);
    void showArmorialPanel();
    bool armorialPanelShown() const;
    void hidePanels();

    // Opens a drawing file (set by the drawing subsystem): true when it was
    // opened. Used by the recent-drawings menu; while unset, choosing an entry
    // does nothing.
    std::function<bool(const QString& path)> openDrawingHook;
    // Asked before the main window closes (the armorial's save question);
    // false stops the close.
    std::function<bool()> canCloseHook;
    // Shows the language choice and returns the language (1..8); the default
    // shows the choice window modally. Tests answer without a window.
    std::function<int(int current)> languageChooser;

    // The shell's own windows and bars.
    DescriptiveTextWindow* textWindow() const;
    MiniaturesWindow* miniaturesWindow() const;
    PreferencesWindow* preferencesWindow() const;
    QToolBar* mainToolBar() const;
    QToolBar* secondaryToolBar() const;
    QMenu* menu(const QString& objectName) const;
    QMenu* recentMenu() const;
    QString statusPanel(int panel) const;

    // Puts the four tool windows back at their default places: docked
    // beside the drawings, in the default order and sizes.
    void placeToolWindows();
    // The same for one tool window (docked again when it floats).
    void placeToolWindow(ToolWindow which);
    // Shows or hides the help, retoucher and calculator commands as their
    // files or programs are present (also done on each activation).
    void updateExternalCommands();
    // The recent-drawings entry chosen: the checks and the opening.
    void openRecentDrawing(const QString& path);
    // The language chosen: tables, captions, file and windows.
    void selectLanguage(int language);
    // The warning of low memory is silenced for the rest of the run.
    bool lowMemoryWarningSilenced() const;

    // Where the retoucher and the calculator are found (empty when none).
    static QString retoucherProgram();
    static QString calculatorProgram();

Q_SIGNALS:
    // The active drawing window changed (or the last one closed).
    void activeDrawingChanged();
    // A work-area colour was picked in the preferences.
    void workAreaColourChanged(const QColor& colour);
    // The preferences were validated.
    void preferencesChanged();
    // The browser and armorial panels gave way to the drawings again.
    void panelsHidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class StartUpSequence;
    struct Impl;
    Impl* d;
};

} // namespace qiro
