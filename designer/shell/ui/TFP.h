#pragma once
// The main window: the multi-document frame with the menus, both toolbars,
// the status bar and the single action list through which every command runs.
// Drawings are child windows of its MDI area; the drawing browser and the
// armorial panel can cover them.

#include <QMainWindow>

class QMdiArea;
class QStackedWidget;

namespace qiro {

class ActionRegistry;

class TFP : public QMainWindow {
    Q_OBJECT
public:
    enum class ToolWindow { Options, Text, Miniatures, Images };

    explicit TFP(QWidget* parent = nullptr);
    ~TFP() override;

    // The one main window of the run (null before it is created).
    static TFP* instance();

    // Runs the start-up sequence; false when it stopped (the reason was shown).
    bool startUp();

    QMdiArea* mdiArea() const;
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

    void setToolWindow(ToolWindow which, QWidget* window);
    QWidget* toolWindow(ToolWindow which) const;

    // Panels covering the drawings: the drawing browser (set by its owner)
    // and the armorial.
    void setBrowserPanel(QWidget* panel);
    void showBrowserPanel();
    void hidePanels();

Q_SIGNALS:
    // The active drawing window changed (or the last one closed).
    void activeDrawingChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Impl;
    Impl* d;
};

} // namespace qiro
