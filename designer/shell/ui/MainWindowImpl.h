#pragma once
// The main window's private state, shared by MainFrame.cpp and the start-up
// sequence (StartUpSequence.cpp), which fills it in.

#include "MainFrame.h"

#include "LoadingWindow.h"
#include "PreferencesWindow.h"
#include "ToolDock.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "shell/Paths.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QUndoGroup;
class QWidget;

namespace qiro {

class ActionRegistry;

struct MainFrame::Impl {
    MainFrame* q = nullptr;
    ActionRegistry* registry = nullptr;
    QStackedWidget* stack = nullptr;
    QMdiArea* mdi = nullptr;
    QUndoGroup* undoGroup = nullptr;
    QPointer<QWidget> browser;
    QPointer<QWidget> armorial;
    QToolBar* mainBar = nullptr;
    QToolBar* secondaryBar = nullptr;
    QComboBox* paletteCombo = nullptr;
    QPushButton* paletteOk = nullptr;
    std::array<QLabel*, 4> panels{};
    QHash<QString, QMenu*> menus;
    QMenu* recentMenu = nullptr;
    QList<QAction*> windowListActions;
    std::array<QPointer<QWidget>, 4> toolWindows;
    // The dock of each tool window.
    std::array<QPointer<ToolDock>, 4> docks;
    // Whether a dock had its default size since it was last placed.
    std::array<bool, 4> docksSized{};
    QPointer<DescriptiveTextWindow> text;
    QPointer<MiniaturesWindow> miniatures;
    QPointer<PreferencesWindow> preferences;
    QPointer<LoadingWindow> loading;
    QStringList recent;
    bool lowMemorySilenced = false;
    bool inMemoryWarning = false;
    bool doubleClickConnected = false;

    Paths& paths() const { return Paths::global(); }
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void bindShellCommands();
    void rebuildRecentMenu();
    void rebuildWindowList();
    void applyLanguage();
    void toggleToolWindow(ToolWindow which);
    // Puts the docks of the tool windows back beside the drawings, in their
    // order and at their sizes (ToolWindowPlacement::dockLayout).
    void arrangeToolDocks();
    // Gives the shown docks their default sizes.
    void sizeToolDocks();
    void loadingStep(int message, bool showText)
    {
        if (loading) loading->step(message, showText);
    }
    void closeLoading()
    {
        if (loading) {
            loading->hide();
            loading->deleteLater();
            loading = nullptr;
        }
    }
};

} // namespace qiro
