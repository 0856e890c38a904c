#pragma once
// TFP: The main window: the multi-document frame with the menus, both toolbars,
// the status bar and the single action list through which every command runs.
// Drawings are child windows of its MDI area; the drawing browser and the
// armorial panel can cover them. It builds every module and wires them; the
// subsystems see it through MainFrame.

#include "shell/ui/MainFrame.h"

class QStackedWidget;

namespace qiro {

class MainWindow : public MainFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one main window of the run (null before it is created).
    static MainWindow* instance() { return static_cast<MainWindow*>(MainFrame::instance()); }

    // Runs the start-up sequence; false when it stopped (the reason was shown).
    bool startUp();

    // The frame that the subsystems see.
    QMdiArea* mdiArea() const override;
    QUndoGroup* undoGroup() const override;
    ActionRegistry& registry() const override;
    QAction* action(const QString& name) const override;
    QString applicationTitle() const override;
    void showDrawingCaption(const QString& fileName) override;
    void addRecentDrawing(const QString& path) override;
    void enableCommands(bool on) override;
    void refreshMemoryStatus() override;
    void setStatusPanel(int panel, const QString& text) override;
    void setToolWindow(ToolWindow which, QWidget* window) override;
    QWidget* toolWindow(ToolWindow which) const override;
    QDockWidget* toolDock(ToolWindow which) const override;
    void setBrowserPanel(QWidget* panel) override;
    void showBrowserPanel() override;
    void setArmorialPanel(QWidget* panel) override;
    void showArmorialPanel() override;
    bool armorialPanelShown() const override;
    void hidePanels() override;
    DescriptiveTextWindow* textWindow() const override;
    MiniaturesWindow* miniaturesWindow() const override;
    PreferencesWindow* preferencesWindow() const override;
    QToolBar* mainToolBar() const override;
    QToolBar* secondaryToolBar() const override;
    QMenu* menu(const QString& objectName) const override;
    QMenu* recentMenu() const override;
    QString statusPanel(int panel) const override;
    void placeToolWindows() override;
    void placeToolWindow(ToolWindow which) override;
    void updateExternalCommands() override;
    void openRecentDrawing(const QString& path) override;
    void selectLanguage(int language) override;
    bool lowMemoryWarningSilenced() const override;

    // Where the retoucher and the calculator are found (empty when none).
    static QString retoucherProgram();
    static QString calculatorProgram();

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
