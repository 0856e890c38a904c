#pragma once
// TFP: The retoucher's main window: a multi-document frame whose children
// are picture windows, with every command in one table of actions (menus
// and tool bar are built from it), the options window, and the start-up of
// the program.

#include "DrawingColours.h"
#include "RetoucherPaths.h"
#include "SaveFormatWindow.h"
#include "Tools.h"

#include <QHash>
#include <QMainWindow>
#include <QRgb>
#include <QTimer>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QMdiArea;
class QToolBar;

namespace keldoran {

class OptionsWindow;
class ToolWindows;
class PictureDocument;
class PictureWindow;

class RetoucherWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RetoucherWindow(const RetoucherPaths& paths, QWidget* parent = nullptr);
    ~RetoucherWindow() override;

    // The start-up before the main window exists: packages, language table
    // and choice, folders, stale undo steps. False when the program cannot
    // run (no language table).
    // installed: the folder of the packages installed beside the programs,
    // brought into a program folder that has none of the retoucher's data.
    static bool prepare(const RetoucherPaths& paths, const QString& installed = QString());
    // The start-up of the window: its texts, the tool windows shown a
    // moment later, the watch on the memory.
    void startUp();

    const RetoucherPaths& paths() const { return paths_; }
    QMdiArea* mdiArea() const { return mdi_; }
    OptionsWindow* optionsWindow() const { return options_; }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QList<PictureWindow*> pictureWindows() const;
    PictureWindow* activePicture() const;
    int currentTool() const { return tool_; }

    DrawingColours& colours() { return colours_; }
    ToolWindows* toolWindows() const { return toolWindows_; }

    // The windows that ask for the format and size of "Enregistrer sous"
    // and for the part kept by "Détourage"; they show TFBJPG and the crop
    // window unless replaced (tests).
    std::function<std::optional<SaveFormatWindow::Choice>(const QImage&)> chooseFormat;
    std::function<std::optional<QRect>(const QImage&)> chooseCrop;

    // Commands (also for tests).
    PictureWindow* newPicture(QSize size);
    PictureWindow* openFile(const QString& path);
    bool save(PictureWindow* window);
    bool saveAs(PictureWindow* window);
    void chooseTool(int tool);
    void applyLanguage();
    // The low-memory warning: once each time the free memory falls below
    // 30 MB (checked every two seconds).
    void checkMemory();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command;
    void buildActions();
    void createImagingCommands();
    PictureWindow* addPicture(const QImage& image, const QString& fileName);
    bool mayClose(PictureWindow* window);
    bool writeAs(PictureWindow* window, const QString& path, int format, QSize size, int quality);
    void activeChanged();
    void updateActions();
    // A whole-mask command on the active picture.
    void changeSelection(void (PictureDocument::*change)());

    // Handlers.
    void newCommand();
    void openCommand();
    void closeCommand();
    void saveCommand();
    void saveAsCommand();
    void undoCommand();
    void redoCommand();
    void clearCommand();
    void selectNoneCommand();
    void invertCommand();
    void selectAllCommand();
    void zoomInCommand();
    void zoomOutCommand();
    void cropCommand();
    void languageCommand();
    void helpCommand();
    void aboutCommand();

    RetoucherPaths paths_;
    DrawingColours colours_;
    ToolWindows* toolWindows_ = nullptr;
    QMdiArea* mdi_;
    QToolBar* toolBar_;
    OptionsWindow* options_;
    QHash<QString, QAction*> actions_;
    QActionGroup* tools_;
    QTimer memoryTimer_;
    bool memoryWarned_ = false;
    int tool_ = NoTool;
    int lastSelectionTool_ = NoTool;
    int windowsCreated_ = 0;
    QString lastSaveFolder_;
};

} // namespace keldoran
