/*
 * Implements the concrete main window. The constructor builds the menus, toolbars and status bar
 * from ActionTable and places the registry's actions in them by name. It then attaches the shell's
 * own handlers by name and lets each module install its commands on the shared ActionRegistry. The
 * drawings' MDI area is the first page of a stacked widget whose other pages are the browser and
 * armorial panels, and the tool windows sit in docks laid out in columns by ToolWindowPlacement.
 * The shared state lives in the Impl behind d, and an application-wide event filter tracks the
 * step-factor keys and double-clicks on the empty drawing area.
 */
#include "MainWindow.h"

#include "AboutWindow.h"
#include "ActionRegistry.h"
#include "Icons.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "LanguageWindow.h"
#include "Languages.h"
#include "LoadingWindow.h"
#include "MainWindowImpl.h"
#include "ManualHelp.h"
#include "MemoryStatus.h"
#include "PreferencesWindow.h"
#include "Prompter.h"
#include "QtTranslations.h"
#include "ScreenFit.h"
#include "StartUpSequence.h"
#include "UserLanguageFile.h"
#include "app/StartupEntryPoints.h"
#include "armorial/ui/ArmorialModule.h"
#include "blazon/ui/BlazonDrawCommand.h"
#include "colouring/ui/ColouringModule.h"
#include "curves/ui/CurvesModule.h"
#include "document/DrawingHistory.h"
#include "filters/ui/FiltersModule.h"
#include "layers/ui/DocumentModule.h"
#include "layers/ui/HistoryCommands.h"
#include "libraries/ElementLists.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/KeywordCommands.h"
#include "libraries/ui/LibraryCommands.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "output/ui/OutputModule.h"
#include "registers/ui/RegistersModule.h"
#include "shell/ActionTable.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"
#include "shell/RecentDrawings.h"
#include "shell/ShellState.h"
#include "shell/StepFactors.h"
#include "shell/TemporaryFolder.h"
#include "shell/ToolWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

namespace qiro {

namespace {

// The help commands open their pages of the user manual (ManualPages); each
// shows only when its page is there.
constexpr const char* kHelpHandlers[][2] = {{"mnAD01", "AD01Rubriques"},
                                            {"mnAD02", "AD02Glossaire"},
                                            {"mnAD05", "AD05Exercices"},
                                            {"mnAD06", "AD06CommentF"}};

// Computed from the same command name both when a help handler is bound and when
// updateExternalCommands decides the command's visibility, so the page opened and the page checked
// are always the same.
QString helpPlace(const char* action)
{
    return ManualPages::placeOfCommand(ManualProgram::Designer, QLatin1String(action));
}

// Set by the constructor and cleared by the destructor only while it still points at the window
// being destroyed, so destroying an older window never unregisters a newer one.
MainWindow* theMainWindow = nullptr;

// The caption base for showDrawingCaption, also stored as language message 0 on every language
// change.
const QString kTitle = QStringLiteral("QIRO");
// Minimum widths in pixels of status panels 1..4; index i holds panel i + 1.
constexpr int kPanelWidths[4] = {140, 70, 150, 50};
// Language-table tags whose texts replace the design texts of the four panels in applyLanguage, in
// the same order as the panels.
constexpr int kPanelMessages[4] = {tag(114), tag(115), tag(116), tag(439)};
// Design texts, shown until the language table is read.
const char* const kPanelTexts[4] = {"Position: X: 0000 - Y: 0000", "Angle: 000°",
                                    "Mémoires:", "Images: "};
// Only the first title of the recent submenu; applyLanguage replaces it with message 2021.
const char* const kRecentMenuText = "Derniers fichiers ouverts";

// The line break placed between the message and the path in the duplicate-drawing error of
// openRecentDrawing.
QString crlf()
{
    return QStringLiteral("\r\n");
}

// Maps the frame's tool-window enum to the kind ToolWindowPlacement expects, in matching pairs.
ToolWindowKind kindOf(MainWindow::ToolWindow w)
{
    switch (w) {
    case MainWindow::ToolWindow::Options:
        return ToolWindowKind::Options;
    case MainWindow::ToolWindow::Text:
        return ToolWindowKind::Text;
    case MainWindow::ToolWindow::Miniatures:
        return ToolWindowKind::Miniatures;
    case MainWindow::ToolWindow::Images:
        return ToolWindowKind::Images;
    }
    // Reached only for a value outside the four enumerators, which then gets the Options
    // placement.
    return ToolWindowKind::Options;
}

// The "Associer la fenêtre à la fenêtre Images" box of a tool window.
bool followsImages(QWidget* w)
{
    // A null window, such as an unset tool-window slot, never follows the images window.
    if (!w) return false;
    // findChild searches all descendants by object name, so the box may sit anywhere inside the
    // tool window; a window without it does not follow.
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("ckass"));
    return box && box->isChecked();
}

// The actions that the enable-commands switch turns off: every command of a
// menu other than "Aide" or of one of the two toolbars, except "Quitter".
bool followsCommandSwitch(const ActionEntry& entry)
{
    // Leaving the quit command out keeps the window closable while everything else is switched
    // off.
    if (QLatin1String(entry.name) == QLatin1String("mnFI30")) return false;
    // The armorial panel's own bars stay usable while the panel covers the
    // drawings (their menu items are reached only through the menus, which
    // the switch disables).
    if (entry.bar == ActionBar::Armorial || entry.bar == ActionBar::ArmorialAdd) return false;
    // menus is a bit set: clearing the Aide bit keeps an entry found only under Aide and on no
    // main or secondary bar untouched, while one that is also in another menu still follows the
    // switch.
    return (entry.menus & ~unsigned(kMenuAide)) != 0 || entry.bar == ActionBar::Main ||
           entry.bar == ActionBar::Secondary;
}

} // namespace

// d is created before anything else and d->q is set at once, because every Impl builder below
// reaches the window through q.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), d(new Impl)
{
    d->q = this;
    theMainWindow = this;
    Icons::setUpTheme();
    // Every window of the run opens on screen, whatever its saved place.
    ScreenFit::install();
    setObjectName(QStringLiteral("FP"));
    setWindowTitle(kTitle);
    ManualHelp::installKey(ManualProgram::Designer);
    // At least 800 × 660, but never more than the screen offers.
    QSize minimum(800, 660);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        minimum = minimum.boundedTo(s->availableSize());
    setMinimumSize(minimum);

    d->registry = new ActionRegistry(this);
    d->undoGroup = new QUndoGroup(this);
    // The viewport's event filter lets eventFilter see double-clicks on the empty drawing area.
    d->mdi = new QMdiArea;
    d->mdi->setObjectName(QStringLiteral("MDIClient"));
    d->mdi->setBackground(QColor(0x80, 0x80, 0x80));
    d->mdi->viewport()->installEventFilter(this);
    // The MDI area is the stack's first page; the browser and armorial panels are added as further
    // pages, and hidePanels returns to this one.
    d->stack = new QStackedWidget(this);
    d->stack->addWidget(d->mdi);
    setCentralWidget(d->stack);
    // QMdiArea also emits subWindowActivated with null when no drawing stays active, so listeners
    // hear about the last drawing closing too.
    connect(d->mdi, &QMdiArea::subWindowActivated, this, [this] { Q_EMIT activeDrawingChanged(); });

    // Menus and toolbars are filled before any handler is bound, and the Impl handlers bound next
    // use the bars built here when they run.
    d->buildMenus();
    d->buildToolbars();
    d->buildStatusBar();
    d->bindShellCommands();
    DocumentModule::installCommands(*d->registry, *d->undoGroup);
    LibraryCommands::install(*d->registry);
    KeywordCommands::install(*d->registry);
    BlazonDrawCommand::install(*d->registry);
    FiltersModule::installCommands(*d->registry);
    OutputModule::installCommands(*d->registry);
    // These modules take the whole frame rather than only the registry, so they come after the
    // menus, bars and status bar exist.
    ColouringModule::installCommands(*this);
    ArmorialModule::install(*this);
    CurvesModule::installCommands(*this);
    RegistersModule::installCommands(*d->registry);
    // The application-wide filter sees every key event before the focused control, and also the
    // application's deactivation, for the step factors.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // The application-wide filter is removed first, so no event reaches the window while it is
    // being torn down; qApp may already be gone at this point.
    if (qApp) qApp->removeEventFilter(this);
    // The tool windows are children of this window, or owned by the
    // subsystem that registered them.
    if (theMainWindow == this) theMainWindow = nullptr;
    delete d;
}

MainWindow* MainWindow::instance()
{
    return theMainWindow;
}

QMdiArea* MainWindow::mdiArea() const
{
    return d->mdi;
}
QUndoGroup* MainWindow::undoGroup() const
{
    return d->undoGroup;
}

ActionRegistry& MainWindow::registry() const
{
    return *d->registry;
}
QAction* MainWindow::action(const QString& name) const
{
    return d->registry->action(name);
}
QString MainWindow::applicationTitle() const
{
    return kTitle;
}
DescriptiveTextWindow* MainWindow::textWindow() const
{
    return d->text;
}
MiniaturesWindow* MainWindow::miniaturesWindow() const
{
    return d->miniatures;
}
PreferencesWindow* MainWindow::preferencesWindow() const
{
    return d->preferences;
}
QToolBar* MainWindow::mainToolBar() const
{
    return d->mainBar;
}
QToolBar* MainWindow::secondaryToolBar() const
{
    return d->secondaryBar;
}
QMenu* MainWindow::menu(const QString& objectName) const
{
    return d->menus.value(objectName);
}
QMenu* MainWindow::recentMenu() const
{
    return d->recentMenu;
}
bool MainWindow::lowMemoryWarningSilenced() const
{
    return d->lowMemorySilenced;
}

QString MainWindow::statusPanel(int panel) const
{
    // Panels are numbered 1..4 and stored 0..3: panel 3 reads panels[2], the memory panel; any
    // other number gives an empty string.
    return panel >= 1 && panel <= 4 ? d->panels[size_t(panel - 1)]->text() : QString();
}

void MainWindow::setStatusPanel(int panel, const QString& text)
{
    // Numbers outside 1..4 are ignored without effect.
    if (panel >= 1 && panel <= 4) d->panels[size_t(panel - 1)]->setText(text);
}

void MainWindow::showDrawingCaption(const QString& fileName)
{
    // A drawing named lion.ptg gives the caption "QIRO  lion.ptg"; an empty name restores the bare
    // title.
    setWindowTitle(fileName.isEmpty() ? kTitle : kTitle + QStringLiteral("  ") + fileName);
}

// ---- Menus, toolbars, status bar ----

void MainWindow::Impl::buildMenus()
{
    // Each menu's item list uses tokens: "-" for a separator, "~" for a hidden separator,
    // "@recent" for the recent-drawings submenu, and any other text as an action name; names the
    // registry does not know are skipped.
    QMenuBar* bar = q->menuBar();
    for (const MenuEntry& m : ActionTable::menus()) {
        auto* menu = new QMenu(QString::fromUtf8(m.title), bar);
        menu->setObjectName(QString::fromLatin1(m.name));
        // Only menus with a tag (0 or more) get their titles replaced by LanguageApplier; the
        // others keep their table title.
        if (m.tag >= 0) LanguageApplier::setTag(menu, m.tag);
        menu->setToolTipsVisible(true);
        for (const char* item : m.items) {
            const QLatin1String it(item);
            if (it == QLatin1String("-")) {
                menu->addSeparator();
            } else if (it == QLatin1String("~")) {
                menu->addSeparator()->setVisible(false);
            } else if (it == QLatin1String("@recent")) {
                recentMenu = menu->addMenu(QString::fromUtf8(kRecentMenuText));
                recentMenu->setObjectName(QStringLiteral("mnFI11"));
                recentMenu->setToolTipsVisible(true);
            } else if (QAction* a = registry->action(QString(it))) {
                menu->addAction(a);
            }
        }
        bar->addMenu(menu);
        // Menus are kept by object name for menu(), rebuildWindowList and the command switch.
        menus.insert(menu->objectName(), menu);
    }
    // The "Fenêtre" menu lists the open drawings after its commands.
    if (QMenu* w = menus.value(QStringLiteral("mFenetre")))
        QObject::connect(w, &QMenu::aboutToShow, q, [this] { rebuildWindowList(); });
}

// Removes the separator and entries added last time, then appends one checkable entry per open
// drawing, with the active one checked.
void MainWindow::Impl::rebuildWindowList()
{
    QMenu* w = menus.value(QStringLiteral("mFenetre"));
    for (QAction* a : std::as_const(windowListActions)) {
        w->removeAction(a);
        // deleteLater rather than delete, since this runs from the menu's aboutToShow while Qt is
        // still using the menu.
        a->deleteLater();
    }
    windowListActions.clear();
    const auto windows = mdi->subWindowList();
    // With no drawing open, neither a separator nor entries are added.
    if (windows.isEmpty()) return;
    windowListActions << w->addSeparator();
    int n = 1;
    for (QMdiSubWindow* sub : windows) {
        // Entries read "&1 title", "&2 title" and so on, so the number is the entry's keyboard
        // mnemonic.
        QAction* a = w->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdi->activeSubWindow());
        // The QPointer becomes null when the drawing is closed after the menu was built, and the
        // trigger then does nothing.
        QObject::connect(a, &QAction::triggered, mdi, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) mdi->setActiveSubWindow(sub);
        });
        windowListActions << a;
    }
}

void MainWindow::Impl::buildToolbars()
{
    // Icons of 21 pixels; on screens narrower than 1024 pixels smaller ones,
    // so that the main toolbar still fits in one row.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // On a 800-pixel-wide screen, the icons are 16 pixels, the palette box is at least 48 wide and
    // its OK button is 28; from 1024 pixels on, they are 21, 90 and 34.
    const bool narrow = screen && screen->availableGeometry().width() < 1024;
    const int iconSide = narrow ? 16 : 21;
    auto fill = [this, iconSide, narrow](QToolBar* bar, std::span<const char* const> items) {
        bar->setIconSize(QSize(iconSide, iconSide));
        bar->setMovable(false);
        for (const char* item : items) {
            const QLatin1String it(item);
            if (it == QLatin1String("|")) {
                bar->addSeparator();
            } else if (it == QLatin1String("@palette")) {
                // The palette chooser: filled and enabled by the palettes
                // subsystem.
                paletteCombo = new QComboBox(bar);
                paletteCombo->setObjectName(QStringLiteral("jvPALP"));
                paletteCombo->setMinimumWidth(narrow ? 48 : 90);
                // Both palette controls start disabled and stay so until the palettes subsystem
                // fills and enables them.
                paletteCombo->setEnabled(false);
                paletteOk = new QPushButton(QStringLiteral("OK"), bar);
                paletteOk->setObjectName(QStringLiteral("btPALP"));
                paletteOk->setFixedWidth(narrow ? 28 : 34);
                paletteOk->setEnabled(false);
                bar->addWidget(paletteCombo);
                bar->addWidget(paletteOk);
            } else if (QAction* a = registry->action(QString(it))) {
                bar->addAction(a);
            }
        }
    };
    mainBar = new QToolBar(q);
    mainBar->setObjectName(QStringLiteral("tbPRINC"));
    mainBar->setWindowTitle(QStringLiteral("main"));
    fill(mainBar, ActionTable::mainToolbar());
    q->addToolBar(Qt::TopToolBarArea, mainBar);
    secondaryBar = new QToolBar(q);
    secondaryBar->setObjectName(QStringLiteral("tbANNEXE"));
    secondaryBar->setWindowTitle(QStringLiteral("secondary"));
    secondaryBar->setOrientation(Qt::Vertical);
    fill(secondaryBar, ActionTable::secondaryToolbar());
    q->addToolBar(Qt::LeftToolBarArea, secondaryBar);
    // "Afficher l'armorial" is shown pressed while no armorial is displayed.
    if (QAction* a = registry->action(QStringLiteral("mnAR12"))) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // The two bar commands are checked while their bar is visible; the connections below keep the
    // check in step with the bar whichever way it is shown or hidden.
    for (const char* name : {"mnAF10", "mnAF11"}) {
        QAction* a = registry->action(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(true);
    }
    QObject::connect(mainBar, &QToolBar::visibilityChanged, q,
                     [this](bool v) { registry->action(QStringLiteral("mnAF10"))->setChecked(v); });
    QObject::connect(secondaryBar, &QToolBar::visibilityChanged, q,
                     [this](bool v) { registry->action(QStringLiteral("mnAF11"))->setChecked(v); });
}

// Makes the four sunken labels StatusPanel1..StatusPanel4, which keep their design texts until
// applyLanguage replaces them.
void MainWindow::Impl::buildStatusBar()
{
    QStatusBar* bar = q->statusBar();
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        l->setMinimumWidth(kPanelWidths[i]);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setText(QString::fromUtf8(kPanelTexts[i]));
        bar->addWidget(l);
        panels[size_t(i)] = l;
    }
}

// ---- The shell's own commands ----

void MainWindow::Impl::toggleToolWindow(ToolWindow which)
{
    // An unset slot makes the command do nothing.
    QWidget* w = toolWindows[size_t(which)];
    if (!w) return;
    // Toggles the tool window's own widget, raising it when it becomes visible.
    const bool show = !w->isVisible();
    w->setVisible(show);
    if (show) w->raise();
    // The windows that follow the images window.
    if (which == ToolWindow::Images) {
        // Only toggling Images carries the others along: hiding Images while Text has its box
        // checked hides Text too, and showing Images shows it again.
        for (ToolWindow other : {ToolWindow::Options, ToolWindow::Text, ToolWindow::Miniatures}) {
            QWidget* o = toolWindows[size_t(other)];
            if (o && followsImages(o)) o->setVisible(show);
        }
    }
}

void MainWindow::Impl::bindShellCommands()
{
    ActionRegistry& r = *registry;
    // Handlers are keyed by handler name, not by the action names used in the menus; each action
    // is placed by its name and reaches its handler through the registry.
    r.setHandler(QStringLiteral("FI15Preferences"), [this](QAction*) {
        // Created on first use, parented to the window and reused afterwards, so its fields
        // survive between openings.
        if (!preferences) preferences = new PreferencesWindow(q);
        preferences->exec();
    });
    r.setHandler(QStringLiteral("FI30Quitter"), [this](QAction*) { q->close(); });
    r.setHandler(QStringLiteral("AF10BarrPrinc"),
                 [this](QAction*) { mainBar->setVisible(!mainBar->isVisible()); });
    r.setHandler(QStringLiteral("AF11BarrSecon"),
                 [this](QAction*) { secondaryBar->setVisible(!secondaryBar->isVisible()); });
    r.setHandler(QStringLiteral("AF20Langage"), [this](QAction*) {
        const int current = LanguageTable::global().language();
        // Closed without "OK", the language stays the one in use.
        const int chosen = q->languageChooser ? q->languageChooser(current)
                                              : LanguageWindow::choose(current, q, current);
        q->selectLanguage(chosen);
    });
    r.setHandler(QStringLiteral("AF21PositionFens"), [this](QAction*) { q->placeToolWindows(); });
    for (const auto& [action, handler] : kHelpHandlers)
        r.setHandler(QLatin1String(handler), [place = helpPlace(action)](QAction*) {
            ManualHelp::open(ManualProgram::Designer, place);
        });
    r.setHandler(QStringLiteral("AD03Apropos"), [this](QAction*) {
        // The memory panel is refreshed before the window reads the figures, so both show the same
        // moment; with no figures the window gets null.
        q->refreshMemoryStatus();
        const auto figures = MemoryStatus::read();
        AboutWindow about(figures ? &*figures : nullptr, q,
                          paths().plus() + QStringLiteral("elements-credits.txt"));
        about.exec();
    });
    r.setHandler(QStringLiteral("OP04Keldoran"), [this](QAction*) {
        const QString program = retoucherProgram();
        // With no retoucher found, the command does nothing.
        if (program.isEmpty()) return;
        // The current folder and the started program's working folder are both the program folder;
        // a failed start shows message 2002 followed by the program path.
        QDir::setCurrent(paths().programFolder());
        if (!QProcess::startDetached(program, {}, paths().programFolder()))
            prompts().error(msg(2002) + program);
    });
    r.setHandler(QStringLiteral("OP10Calculette"), [this](QAction*) {
        const QString program = calculatorProgram();
        if (program.isEmpty()) return;
        QDir::setCurrent(paths().programFolder());
        if (!QProcess::startDetached(program, {}, paths().programFolder()))
            prompts().error(msg(2002) + program);
    });
    r.setHandler(QStringLiteral("AF01Images"),
                 [this](QAction*) { toggleToolWindow(ToolWindow::Images); });
    r.setHandler(QStringLiteral("AF02Options"),
                 [this](QAction*) { toggleToolWindow(ToolWindow::Options); });
    r.setHandler(QStringLiteral("AF03Miniatures"), [this](QAction*) {
        if (miniatures) miniatures->toggle();
    });
    // The element lists show their family in the miniatures window.
    for (const ListView& v : ElementLists::views()) {
        const ListKind kind = v.kind;
        r.setHandler(QLatin1String(v.handler), [this, kind](QAction*) {
            if (!miniatures) return;
            miniatures->show();
            miniatures->raise();
            miniatures->showList(kind);
        });
    }
    r.setHandler(QStringLiteral("WindowCascade"), [this](QAction*) { mdi->cascadeSubWindows(); });
    r.setHandler(QStringLiteral("WindowTileHorizontal"), [this](QAction*) {
        // Drawings stacked one above the other, each as wide as the frame.
        const auto windows = mdi->subWindowList();
        if (windows.isEmpty()) return;
        // The viewport height is shared evenly: 600 pixels and 4 drawings give 150 each, at y = 0,
        // 150, 300 and 450; pixels left by the division stay empty below the last one.
        const int h = mdi->viewport()->height() / int(windows.size());
        int y = 0;
        for (QMdiSubWindow* w : windows) {
            // showNormal first, so a maximized or minimized drawing takes the new geometry.
            w->showNormal();
            w->setGeometry(0, y, mdi->viewport()->width(), h);
            y += h;
        }
    });
    r.setHandler(QStringLiteral("WindowTileVertical"), [this](QAction*) {
        const auto windows = mdi->subWindowList();
        if (windows.isEmpty()) return;
        // The same split across the width: 800 pixels and 3 drawings give 266 each, at x = 0, 266
        // and 532.
        const int w = mdi->viewport()->width() / int(windows.size());
        int x = 0;
        for (QMdiSubWindow* sub : windows) {
            sub->showNormal();
            sub->setGeometry(x, 0, w, mdi->viewport()->height());
            x += w;
        }
    });
    r.setHandler(QStringLiteral("WindowMinimizeAll"), [this](QAction*) {
        for (QMdiSubWindow* w : mdi->subWindowList())
            w->showMinimized();
    });
    r.setHandler(QStringLiteral("WindowArrange"), [this](QAction*) { mdi->tileSubWindows(); });
}

QString MainWindow::retoucherProgram()
{
    // The application's own folder is tried before the program folder; the first existing
    // executable file wins, and an empty result hides mnOP04.
    const QStringList candidates = {QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/keldoran"),
                                    Paths::global().programFolder() + QStringLiteral("/keldoran")};
    for (const QString& c : candidates) {
        const QFileInfo f(c);
        if (f.isFile() && f.isExecutable()) return f.absoluteFilePath();
    }
    return {};
}

QString MainWindow::calculatorProgram()
{
    // Looked up on the search path in this order; the first one found is used, and none hides
    // mnOP10.
    for (const char* name :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

// Runs on every activation of the window, so a manual page, retoucher or calculator added or
// removed meanwhile shows up when the user comes back.
void MainWindow::updateExternalCommands()
{
    for (const auto& [name, handler] : kHelpHandlers)
        if (QAction* a = action(QLatin1String(name)))
            a->setVisible(ManualHelp::available(ManualProgram::Designer, helpPlace(name)));
    action(QStringLiteral("mnOP04"))->setVisible(!retoucherProgram().isEmpty());
    action(QStringLiteral("mnOP10"))->setVisible(!calculatorProgram().isEmpty());
}

// ---- Tool windows and panels ----

void MainWindow::setToolWindow(ToolWindow which, QWidget* window)
{
    const size_t i = size_t(which);
    // The previous dock of this slot is released, taken out of the layout and deleted later,
    // before the new window gets its own dock.
    if (ToolDock* old = d->docks[i]) {
        old->release(this);
        removeDockWidget(old);
        old->deleteLater();
    }
    d->toolWindows[i] = window;
    d->docks[i] = window ? new ToolDock(window, this) : nullptr;
    // The new dock has not been sized yet, so its first showing gives it the placement table's
    // size.
    d->docksSized[i] = false;
    // A null window only empties the slot, without laying out the docks again.
    if (!window) return;
    // A dock shown for the first time takes the table's size (the layout
    // sizes only shown docks).
    connect(d->docks[i], &QDockWidget::visibilityChanged, this, [this, i](bool visible) {
        if (visible && !d->docksSized[i])
            QTimer::singleShot(0, this, [this] { d->sizeToolDocks(); });
    });
    d->arrangeToolDocks();
}

void MainWindow::Impl::arrangeToolDocks()
{
    // Without a screen, the placement is worked out for a width of 1024 pixels.
    const int width = q->screen() ? q->screen()->geometry().width() : 1024;
    for (const ToolDockPlace::Side side : {ToolDockPlace::Side::Left, ToolDockPlace::Side::Right}) {
        const Qt::DockWidgetArea area =
            side == ToolDockPlace::Side::Left ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
        // The column from top to bottom.
        std::vector<std::pair<ToolDock*, ToolDockPlace>> column;
        for (ToolWindow which :
             {ToolWindow::Options, ToolWindow::Images, ToolWindow::Text, ToolWindow::Miniatures}) {
            // Each existing dock whose placement falls on this side joins the side's column.
            const ToolDockPlace place = ToolWindowPlacement::dockPlace(kindOf(which), width);
            if (ToolDock* dock = docks[size_t(which)]; dock && place.side == side)
                column.emplace_back(dock, place);
        }
        // Rows order the column from top to bottom: if Images has row 0 and Options row 1, Images
        // is added to the area and Options is split beneath it.
        std::sort(column.begin(), column.end(),
                  [](const auto& a, const auto& b) { return a.second.row < b.second.row; });
        ToolDock* above = nullptr;
        for (const auto& [dock, place] : column) {
            // A floating dock is docked again, so every set tool window returns to its column.
            dock->setFloating(false);
            if (above)
                q->splitDockWidget(above, dock, Qt::Vertical);
            else
                q->addDockWidget(area, dock, Qt::Vertical);
            above = dock;
        }
    }
    // Sizing follows the layout, since resizeDocks acts on docks already placed.
    sizeToolDocks();
}

void MainWindow::Impl::sizeToolDocks()
{
    // Uses the same width rule as arrangeToolDocks, so placement and sizes come from one table
    // entry.
    const int width = q->screen() ? q->screen()->geometry().width() : 1024;
    QList<QDockWidget*> list;
    QList<int> widths, heights;
    for (ToolWindow which :
         {ToolWindow::Options, ToolWindow::Images, ToolWindow::Text, ToolWindow::Miniatures}) {
        ToolDock* dock = docks[size_t(which)];
        // Hidden and floating docks are left out and keep their sized mark unset, so the
        // visibility hook sizes them when they are next shown docked.
        if (!dock || dock->isHidden() || dock->isFloating()) continue;
        const ToolDockPlace place = ToolWindowPlacement::dockPlace(kindOf(which), width);
        list << dock;
        widths << place.width;
        heights << place.height;
        docksSized[size_t(which)] = true;
    }
    if (list.isEmpty()) return;
    // Widths and heights are passed separately, one resizeDocks call per direction, with lists in
    // matching order.
    q->resizeDocks(list, widths, Qt::Horizontal);
    q->resizeDocks(list, heights, Qt::Vertical);
}

QWidget* MainWindow::toolWindow(ToolWindow which) const
{
    return d->toolWindows[size_t(which)];
}

QDockWidget* MainWindow::toolDock(ToolWindow which) const
{
    return d->docks[size_t(which)];
}

void MainWindow::placeToolWindow(ToolWindow which)
{
    // Every dock of the column takes its place again: the others make room.
    if (d->docks[size_t(which)]) d->arrangeToolDocks();
}

void MainWindow::placeToolWindows()
{
    d->arrangeToolDocks();
}

void MainWindow::setBrowserPanel(QWidget* panel)
{
    // The previous panel is taken out of the stack but not deleted; a null panel just leaves no
    // browser page.
    if (d->browser) d->stack->removeWidget(d->browser);
    d->browser = panel;
    if (panel) d->stack->addWidget(panel);
}

void MainWindow::showBrowserPanel()
{
    // Does nothing until a browser panel has been set.
    if (d->browser) d->stack->setCurrentWidget(d->browser);
}

void MainWindow::setArmorialPanel(QWidget* panel)
{
    if (d->armorial) d->stack->removeWidget(d->armorial);
    d->armorial = panel;
    if (panel) d->stack->addWidget(panel);
}

void MainWindow::showArmorialPanel()
{
    // Does nothing until the armorial subsystem has set its panel.
    if (!d->armorial) return;
    d->stack->setCurrentWidget(d->armorial);
    if (QAction* a = action(QStringLiteral("mnAR12"))) a->setChecked(false);
}

bool MainWindow::armorialPanelShown() const
{
    // True only when a panel is set and is the current page.
    return d->armorial && d->stack->currentWidget() == d->armorial;
}

void MainWindow::hidePanels()
{
    // Always returns to the drawings and emits panelsHidden, even when they were already showing.
    d->stack->setCurrentWidget(d->mdi);
    if (QAction* a = action(QStringLiteral("mnAR12"))) a->setChecked(true);
    Q_EMIT panelsHidden();
}

// ---- Recent drawings ----

void MainWindow::Impl::rebuildRecentMenu()
{
    // Does nothing before buildMenus has made the submenu.
    if (!recentMenu) return;
    recentMenu->clear();
    // The menu shows at most the number of entries set in the preferences.
    const int n = Preferences::global().recentCount();
    for (const QString& path : RecentDrawings::menuEntries(recent, n)) {
        // Each entry shows the file name, keeps the full path as tooltip, status tip and data, and
        // opens that path.
        QAction* a = recentMenu->addAction(QFileInfo(path).fileName());
        a->setToolTip(path);
        a->setStatusTip(path);
        a->setData(path);
        QObject::connect(a, &QAction::triggered, q, [this, path] {
            // Errors while opening are written to the log and go no further, so they never leave
            // the Qt slot.
            try {
                q->openRecentDrawing(path);
            } catch (const std::exception& e) {
                qWarning() << "opening" << path << "failed:" << e.what();
            } catch (...) {
            }
        });
    }
    // Off with the other commands (the armorial panel, a run…): only
    // "Quitter" stays.
    recentMenu->setEnabled(!recentMenu->isEmpty() && (!registry || registry->commandsEnabled()));
}

void MainWindow::addRecentDrawing(const QString& path)
{
    // The updated list is kept in the recent-drawings file and held in d->recent for the menu.
    d->recent =
        RecentDrawings::add(d->paths().recentDrawings(), path, Preferences::global().recentCount());
    d->rebuildRecentMenu();
}

void MainWindow::openRecentDrawing(const QString& path)
{
    // The last drawing folder is recorded first, even when the file turns out to be missing.
    ShellState::global().lastDrawingFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    if (!QFileInfo(path).isFile()) {
        // A missing file shows message 148 followed by the path and opens nothing.
        prompts().error(msg(148) + path);
        return;
    }
    // The drawing's folder becomes the default drawing folder (DP) of the
    // run: the open and save browsers start there.
    Preferences::FolderSetting& drawings = Preferences::global().folder(Preferences::Folder::DP);
    drawings.active = true;
    drawings.path = ShellState::global().lastDrawingFolder;
    const QString name = QFileInfo(path).fileName();
    for (QMdiSubWindow* sub : d->mdi->subWindowList()) {
        QWidget* w = sub->widget() ? sub->widget() : sub;
        const QString shown = w->windowFilePath().isEmpty() ? w->property("documentFile").toString()
                                                            : w->windowFilePath();
        // Only file names are compared, without case and whatever the folder: with /a/Lion.ptg
        // open, choosing /b/lion.PTG is refused with message 606.
        if (!shown.isEmpty() &&
            QFileInfo(shown).fileName().compare(name, Qt::CaseInsensitive) == 0) {
            prompts().error(msg(606) + QStringLiteral(" : ") + crlf() + path);
            return;
        }
    }
    // Until the drawing subsystem sets the hook, nothing is opened.
    if (!openDrawingHook) return;
    if (!openDrawingHook(path)) {
        // A failed opening switches the commands back on before returning.
        enableCommands(true);
        return;
    }
    addRecentDrawing(path);
    // Opening a .ptg brings back the drawings and the images window, with the tool windows whose
    // box follows Images.
    if (path.endsWith(QLatin1String(".ptg"), Qt::CaseInsensitive)) {
        hidePanels();
        if (QWidget* images = toolWindow(ToolWindow::Images)) images->show();
        for (ToolWindow w : {ToolWindow::Options, ToolWindow::Text, ToolWindow::Miniatures})
            if (QWidget* window = toolWindow(w); followsImages(window)) window->show();
    }
    refreshMemoryStatus();
}

// ---- Language ----

void MainWindow::Impl::applyLanguage()
{
    const LanguageTable& t = LanguageTable::global();
    // The generic pass over the translatable actions comes first; the history's undo and redo
    // texts are set after it.
    LanguageApplier::applyToActions(registry->translatableActions(), t);
    // The history's hints name the step to undo or redo, not the caption.
    HistoryCommands::refresh(*registry, *undoGroup);
    LanguageApplier::applyToMenuBar(q->menuBar(), t);
    LanguageApplier::applyToWindow(q, t);
    for (int i = 0; i < 4; ++i)
        panels[size_t(i)]->setText(msg(kPanelMessages[i]));
    if (recentMenu) recentMenu->setTitle(msg(2021));
    // The language command shows the caption given for the language now in use.
    registry->action(QStringLiteral("mnAF20"))
        ->setText(Languages::info(t.language()).actionCaption);
    // Each of the shell's windows is updated only if it has been created.
    if (text) text->applyLanguage();
    if (miniatures) miniatures->applyLanguage();
    if (preferences) preferences->applyLanguage();
}

void MainWindow::selectLanguage(int language)
{
    // An invalid number falls back to French, so the table always gets a usable language.
    if (!Languages::isValid(language)) language = Languages::kFrench;
    LanguageTable& t = LanguageTable::global();
    t.setLanguage(language);
    QtTranslations::use(language);
    // The title is stored as message 0 of the new table.
    t.setCurrentMessage(0, kTitle);
    // The element lists are rebuilt for the chosen language and the choice is saved in the user
    // language file before the texts are applied.
    StartupEntryPoints::buildElementLists(d->paths(), language);
    UserLanguageFile::store(d->paths().userLanguage(), language);
    d->applyLanguage();
    // The tool windows that show the active drawing take it at once, not at
    // their next activation.
    for (ToolWindow which : {ToolWindow::Options, ToolWindow::Images})
        if (QWidget* window = toolWindow(which)) {
            // Options and Images receive a LanguageChange event now, so they redraw in the new
            // language without waiting for their next activation.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(window, &change);
        }
    // The invitation of the blazon zone belongs to no drawing: cleared when
    // no drawing is open, shown again in the new language later.
    if (d->text && d->mdi->subWindowList().isEmpty()) {
        // Compares against message 125 in every language, since the invitation may still be in the
        // previous language; the first match clears it.
        for (int l = 1; l <= Languages::kCount; ++l) {
            if (d->text->blazonText() == t.messageIn(125, l)) {
                d->text->setBlazonText(QString());
                break;
            }
        }
    }
    update();
}

// ---- Commands switch, memory status ----

void MainWindow::enableCommands(bool on)
{
    // The set gathers every table action that follows the switch, and the registry turns them all
    // on or off together.
    QSet<QAction*> affected;
    for (const ActionEntry& entry : ActionTable::actions())
        if (followsCommandSwitch(entry)) affected.insert(action(QLatin1String(entry.name)));
    d->registry->setCommandsEnabled(on, affected);
    for (QMenu* m : std::as_const(d->menus)) {
        const QString name = m->objectName();
        // Every top-level menu except dmFichier and dmAide follows the switch.
        if (name != QLatin1String("dmFichier") && name != QLatin1String("dmAide"))
            m->menuAction()->setEnabled(on);
    }
    d->mainBar->setEnabled(on);
    d->secondaryBar->setEnabled(on);
    // "Derniers fichiers ouverts" opens drawings too.
    if (d->recentMenu) d->recentMenu->setEnabled(on && !d->recentMenu->isEmpty());
    if (on)
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void MainWindow::refreshMemoryStatus()
{
    const auto figures = MemoryStatus::read();
    // Without figures, the panel keeps its last text.
    if (!figures) return;
    // The undo histories of the open drawings are part of what the program
    // holds in memory.
    setStatusPanel(3, MemoryStatus::statusText(*figures) + QStringLiteral("  ") + msg(2314) +
                          MemoryStatus::megabytes(DrawingHistory::totalBytes()));
    // The warning has its silencing box, so that it never blocks work once
    // the user has seen it.
    if (MemoryStatus::isLow(*figures) && !d->lowMemorySilenced && !d->inMemoryWarning) {
        d->inMemoryWarning = true;
        prompts().askWithCheck(MemoryStatus::warningText(), msg(505), d->lowMemorySilenced,
                               Prompter::Kind::Warning, Prompter::Buttons::Ok);
        d->inMemoryWarning = false;
    }
}

// ---- Start-up ----

bool MainWindow::startUp()
{
    // The start-up steps run in StartUpSequence, which reports whether the start succeeded.
    return StartUpSequence(*this).run();
}

// ---- Events ----

void MainWindow::closeEvent(QCloseEvent* event)
{
    try {
        // The closing flag is raised before the hook and the drawings are asked, and dropped again
        // if either stops the close.
        ShellState::global().closing = true;
        if (canCloseHook && !canCloseHook()) {
            ShellState::global().closing = false;
            event->ignore();
            return;
        }
        // Each drawing asks about its own changes; one refusal keeps all.
        d->mdi->closeAllSubWindows();
        // Any drawing still open means one refused, so the window stays open.
        if (!d->mdi->subWindowList().isEmpty()) {
            ShellState::global().closing = false;
            event->ignore();
            return;
        }
        // The temporary folder is cleaned only when the program folder is known.
        if (!Paths::global().programFolder().isEmpty())
            TemporaryFolder::clean(Paths::global().temp());
        for (auto& w : d->toolWindows)
            if (w) w->hide();
        event->accept();
    } catch (...) {
        // Any exception still lets the window close.
        event->accept();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    // The base class handles the event first; the external commands are checked only when the
    // window becomes active.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateExternalCommands();
}

bool MainWindow::event(QEvent* event)
{
    // The status bar keeps its four panels: the hints of the commands show as
    // tooltips, not as status messages that would hide the panels.
    if (event->type() == QEvent::StatusTip) return true;
    // All other events go to QMainWindow as usual.
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Every key is seen here before the focused control: the step
        // factors follow Shift, Ctrl and Alt.
        const auto* k = static_cast<QKeyEvent*>(event);
        // Pressing sets the factor (Shift 10, Ctrl 5, Alt 100) and releasing sets it back to 1;
        // key events are not consumed and still reach their target.
        const bool down = event->type() == QEvent::KeyPress;
        StepFactors& f = StepFactors::global();
        if (k->key() == Qt::Key_Shift)
            f.shift = down ? 10 : 1;
        else if (k->key() == Qt::Key_Control)
            f.ctrl = down ? 5 : 1;
        else if (k->key() == Qt::Key_Alt)
            f.alt = down ? 100 : 1;
        break;
    }
    case QEvent::ApplicationDeactivate:
        // A release while another program has the focus is never seen.
        StepFactors::global().reset();
        break;
    case QEvent::MouseButtonDblClick:
        // A double-click on the empty drawing area triggers mnFI05 while it is enabled; once
        // doubleClickConnected is set, the click is consumed even when the command is disabled.
        if (watched == d->mdi->viewport() && d->doubleClickConnected) {
            QAction* open = action(QStringLiteral("mnFI05"));
            if (open && open->isEnabled()) open->trigger();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qiro
