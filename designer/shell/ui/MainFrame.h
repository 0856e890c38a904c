#pragma once
// The main window as every subsystem sees it: the multi-document frame with
// its menus, toolbars, status bar, tool windows and covering panels. The
// main window itself lives at the top (app/MainWindow), where the modules are
// built and wired; the subsystems below reach it only through this frame.

#include <QMainWindow>
#include <functional>

class QDockWidget;
class QMdiArea;
class QUndoGroup;
class QMenu;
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

    virtual QMdiArea* mdiArea() const = 0;
    // The undo histories of the open drawings; the active one follows the
    // active drawing window.
    virtual QUndoGroup* undoGroup() const = 0;
    virtual ActionRegistry& registry() const = 0;
    virtual QAction* action(const QString& name) const = 0;

    // The application title (language message 0 after start-up).
    virtual QString applicationTitle() const = 0;
    // Main caption: the title, plus "  " and fileName when not empty.
    virtual void showDrawingCaption(const QString& fileName) = 0;

    virtual void addRecentDrawing(const QString& path) = 0;
    // Switches the toolbars and top-level menus (File and Help stay enabled,
    // Quit always); switching on restores the normal cursor.
    virtual void enableCommands(bool on) = 0;
    virtual void refreshMemoryStatus() = 0;
    // Status-bar panels 1..4.
    virtual void setStatusPanel(int panel, const QString& text) = 0;

    // A tool window is held in a dock beside the drawings (ToolDock); it is
    // shown and hidden as before, through its own widget.
    virtual void setToolWindow(ToolWindow which, QWidget* window) = 0;
    virtual QWidget* toolWindow(ToolWindow which) const = 0;
    virtual QDockWidget* toolDock(ToolWindow which) const = 0;

    // Panels covering the drawings: the drawing browser (set by its owner)
    // and the armorial.
    virtual void setBrowserPanel(QWidget* panel) = 0;
    virtual void showBrowserPanel() = 0;
    // The armorial panel (set by the armorial subsystem). While it shows,
    // "Afficher l'armorial" is no longer shown pressed.
    virtual void setArmorialPanel(QWidget* panel) = 0;
    virtual void showArmorialPanel() = 0;
    virtual bool armorialPanelShown() const = 0;
    virtual void hidePanels() = 0;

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
    virtual DescriptiveTextWindow* textWindow() const = 0;
    virtual MiniaturesWindow* miniaturesWindow() const = 0;
    virtual PreferencesWindow* preferencesWindow() const = 0;
    virtual QToolBar* mainToolBar() const = 0;
    virtual QToolBar* secondaryToolBar() const = 0;
    virtual QMenu* menu(const QString& objectName) const = 0;
    virtual QMenu* recentMenu() const = 0;
    virtual QString statusPanel(int panel) const = 0;

    // Puts the four tool windows back at their default places: docked
    // beside the drawings, in the default order and sizes.
    virtual void placeToolWindows() = 0;
    // The same for one tool window (docked again when it floats).
    virtual void placeToolWindow(ToolWindow which) = 0;
    // Shows or hides the help, retoucher and calculator commands as their
    // files or programs are present (also done on each activation).
    virtual void updateExternalCommands() = 0;
    // The recent-drawings entry chosen: the checks and the opening.
    virtual void openRecentDrawing(const QString& path) = 0;
    // The language chosen: tables, captions, file and windows.
    virtual void selectLanguage(int language) = 0;
    // The warning of low memory is silenced for the rest of the run.
    virtual bool lowMemoryWarningSilenced() const = 0;

Q_SIGNALS:
    // The active drawing window changed (or the last one closed).
    void activeDrawingChanged();
    // A work-area colour was picked in the preferences.
    void workAreaColourChanged(const QColor& colour);
    // The preferences were validated.
    void preferencesChanged();
    // The browser and armorial panels gave way to the drawings again.
    void panelsHidden();
};

} // namespace qiro
