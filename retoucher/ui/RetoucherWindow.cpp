/*
 * Runs the retoucher's main window: a multi-document area of picture windows, menus and a tool bar
 * built from static command tables, the options and colour tool windows, and the imaging commands
 * wired in through callbacks. Most commands act on activePicture, and activeChanged and
 * updateActions bring the title, preview, page size and enabled actions up to date after each
 * change. Saving goes through a format chooser and then a name loop that asks again on bad or
 * refused names. A modified picture asks before it closes, and the main window closes only once
 * every picture has.
 */
#include "RetoucherWindow.h"
#include "ScreenFit.h"

#include "Bitmap.h"
#include "ColourWindow.h"
#include "CommandIcons.h"
#include "CropWindow.h"
#include "Cursors.h"
#include "DrawingTools.h"
#include "ImagingCommands.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "LanguageWindow.h"
#include "Languages.h"
#include "ManualHelp.h"
#include "MemoryStatus.h"
#include "NewPictureDialog.h"
#include "OptionsWindow.h"
#include "PictureFiles.h"
#include "PictureView.h"
#include "PictureWindow.h"
#include "Pictures.h"
#include "Prompter.h"
#include "QtTranslations.h"
#include "RetoucherStartUp.h"
#include "SaveFormatWindow.h"
#include "ToolWindows.h"
#include "UndoSteps.h"
#include "UserLanguageFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QToolBar>

using qiro::LanguageApplier;
using qiro::LanguageTable;
using qiro::msg;
using qiro::prompts;
using qiro::tag;

namespace keldoran {

namespace {

// Below this much free memory the user is warned.
constexpr qint64 kLowMemoryBytes = 30LL * 1024 * 1024;

// Indexes into the menus list that buildActions fills in the same order as kMenus; a command's
// menu field picks its menu by this value.
enum Menu { FileMenu, EditMenu, SelectionMenu, ToolsMenu, ViewMenu, HelpMenu };

// The cursor picture of a tool, also its icon.
const char* toolPicture(int tool)
{
    // buildActions looks each name up with Cursors::named to draw the tool's button icon; a tool
    // not listed here gets the empty name.
    switch (tool) {
    case RectangleSelection:
        return "CRRGELT";
    case EllipseSelection:
        return "CRRGELT";
    case PolygonSelection:
        return "CRPOLYT";
    case FreehandSelection:
        return "CRCRAYT";
    case MagicWand:
        return "CRBAGUT";
    case PickColour:
        return "CRPIPET";
    case Fill:
        return "CRPOTPT";
    case Pencil:
        return "QCRAYO";
    case LineTool:
        return "QTRAIT";
    case Eraser:
        return "QGOMME";
    default:
        return "";
    }
}

} // namespace

// One row of the command table: object name, language tag for the caption, shortcut text (empty
// for none), menu index, whether it also goes on the tool bar, and the member run on trigger, or
// null when the row is wired by hand in buildActions or needs no handler.
struct RetoucherWindow::Command {
    const char* name;
    int tag;
    const char* shortcut;
    int menu;
    bool toolBar;
    void (RetoucherWindow::*handler)();
};

// The order matters: options_ and the tool windows must exist before buildActions, which connects
// to options_ and takes the palette action from toolWindows_, and updateActions needs the finished
// action table.
RetoucherWindow::RetoucherWindow(const RetoucherPaths& paths, QWidget* parent)
    : QMainWindow(parent), paths_(paths)
{
    setObjectName(QStringLiteral("FP"));
    qiro::ManualHelp::installKey(qiro::ManualProgram::Retoucher);
    // Every window of the run opens on screen, whatever its saved place.
    qiro::ScreenFit::install();
    // Without a desktop, Qt names no icon theme and some platforms (offscreen,
    // minimal) search no system folder: take the theme installed with the
    // programs, from the system's icon folders.
    QStringList iconFolders = QIcon::themeSearchPaths();
    // Each icons folder found in the generic data locations, plus the usual system folder, is
    // added once and only if it exists, after Qt's own search paths.
    for (const QString& p :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory) +
             QStringList{QStringLiteral("/usr/share/icons")})
        if (!iconFolders.contains(p) && QFileInfo(p).isDir()) iconFolders << p;
    QIcon::setThemeSearchPaths(iconFolders);
    // A fallback theme is named only when the present search finds no open-document icon.
    if (!QIcon::hasThemeIcon(QStringLiteral("document-open")))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(128, 128, 128));
    // The filter lets eventFilter catch double clicks on the empty area.
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    options_ = new OptionsWindow(this);
    // Both tool windows dock on the right; Tab shows or hides both.
    toolWindows_ = new ToolWindows(this, colours_, options_);
    // Both tool windows start hidden; startUp asks them to show afterwards.
    toolWindows_->colourWindow()->hide();
    options_->hide();
    buildActions();
    createImagingCommands();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { activeChanged(); });
    // Every 2000 ms checkMemory refreshes the memory figure; the timer is started by startUp, not
    // here.
    memoryTimer_.setInterval(2000);
    connect(&memoryTimer_, &QTimer::timeout, this, &RetoucherWindow::checkMemory);
    resize(1000, 760);
    updateActions();
    // Both choosers are replaceable callables; saveAs and cropCommand call them and stop on an
    // empty result, which a dialog closed without accepting gives.
    chooseFormat = [this](const QImage& picture) -> std::optional<SaveFormatWindow::Choice> {
        SaveFormatWindow window(picture, this);
        if (window.exec() != QDialog::Accepted) return std::nullopt;
        return window.choice();
    };
    chooseCrop = [this](const QImage& picture) -> std::optional<QRect> {
        // The crop dialog receives the current background colour, read at the moment of the call.
        CropWindow window(picture, this, QColor::fromRgb(colours_.background()));
        if (window.exec() != QDialog::Accepted) return std::nullopt;
        return window.keptPart();
    };
}

RetoucherWindow::~RetoucherWindow()
{
    // The colour window holds the drawing colours, a member: it goes first.
    delete toolWindows_->colourWindow();
}

void RetoucherWindow::buildActions()
{
    // Rows are added in table order, which is also their order inside each menu; rows with a null
    // handler are connected further down.
    static const Command kCommands[] = {
        {"tsxm_FI01", tag(2306), "Ctrl+N", FileMenu, true, &RetoucherWindow::newCommand},
        {"tsxm_FI02", tag(2307), "Ctrl+O", FileMenu, true, &RetoucherWindow::openCommand},
        {"tsxm_FI03", tag(2308), "F4", FileMenu, false, &RetoucherWindow::closeCommand},
        {"tsxm_FI04", tag(2309), "Ctrl+B", FileMenu, true, &RetoucherWindow::saveCommand},
        {"tsxm_FI05", tag(2310), "F3", FileMenu, false, &RetoucherWindow::saveAsCommand},
        {"tsxm_FI06", tag(2311), "", FileMenu, false, nullptr},
        {"tsxm_ED01", tag(2312), "Ctrl+Z", EditMenu, true, &RetoucherWindow::undoCommand},
        {"tsxm_ED02", tag(2313), "Ctrl+Y", EditMenu, true, &RetoucherWindow::redoCommand},
        {"tsxm_ED03", tag(2314), "Del", EditMenu, false, &RetoucherWindow::clearCommand},
        {"tsxm_SE01", tag(2315), "", SelectionMenu, false, &RetoucherWindow::selectNoneCommand},
        {"tsxm_SE02", tag(2316), "", SelectionMenu, false, &RetoucherWindow::invertCommand},
        {"tsxm_SE03", tag(2317), "Ctrl+A", SelectionMenu, false,
         &RetoucherWindow::selectAllCommand},
        {"tsxm_350", tag(2330), "", ToolsMenu, true, &RetoucherWindow::cropCommand},
        {"tsxm_AF01", tag(2318), "Ctrl++", ViewMenu, true, &RetoucherWindow::zoomInCommand},
        {"tsxm_AF02", tag(2319), "Ctrl+-", ViewMenu, true, &RetoucherWindow::zoomOutCommand},
        {"tsxm_AF03", tag(2320), "", ViewMenu, false, nullptr},
        {"tsxm_AF05", tag(2322), "", ViewMenu, false, nullptr},
        {"tsxm_AD01", tag(2324), "F1", HelpMenu, false, &RetoucherWindow::helpCommand},
        {"tsxm_AD02", tag(2325), "", HelpMenu, false, &RetoucherWindow::aboutCommand},
    };
    // The tools, in the order of the tool bar.
    static const std::pair<int, int> kTools[] = {
        {RectangleSelection, tag(2326)},
        {EllipseSelection, tag(2327)},
        {PolygonSelection, tag(2328)},
        {FreehandSelection, tag(2329)},
        {MagicWand, tag(32)},
        {PickColour, tag(2331)},
        {Fill, tag(37)},
        {Pencil, tag(41)},
        {LineTool, tag(42)},
        {Eraser, tag(43)},
    };
    // Same order as the Menu enum, so menus[c.menu] finds the right menu.
    static const std::pair<const char*, int> kMenus[] = {
        {"dFichier", tag(2300)}, {"dEdition", tag(2301)},   {"dSelection", tag(2302)},
        {"dOutils", tag(2303)},  {"dAffichage", tag(2304)}, {"dAide", tag(2305)},
    };
    QList<QMenu*> menus;
    for (const auto& [name, tag] : kMenus) {
        QMenu* menu = menuBar()->addMenu(msg(tag));
        menu->setObjectName(QString::fromLatin1(name));
        LanguageApplier::setTag(menu, tag);
        menus << menu;
    }
    toolBar_ = addToolBar(QStringLiteral("Outils"));
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setIconSize(QSize(24, 24));

    // Every action made here is stored in actions_ under its object name and tagged for the
    // language table, which is how updateActions, applyLanguage and chooseTool find it later.
    auto make = [this](const QString& name, int tag) {
        auto* a = new QAction(msg(tag), this);
        a->setObjectName(name);
        LanguageApplier::setTag(a, tag);
        actions_.insert(name, a);
        return a;
    };
    // Icons of the tool bar: the desktop's theme for the usual commands.
    static const QHash<QString, QString> kThemeIcons = {
        {"tsxm_FI01", "document-new"},  {"tsxm_FI02", "document-open"},
        {"tsxm_FI04", "document-save"}, {"tsxm_ED01", "edit-undo"},
        {"tsxm_ED02", "edit-redo"},     {"tsxm_AF01", "zoom-in"},
        {"tsxm_AF02", "zoom-out"},
    };
    for (const Command& c : kCommands) {
        QAction* a = make(QString::fromLatin1(c.name), c.tag);
        // A theme icon comes first; otherwise a drawn icon is used when CommandIcons has one, and
        // otherwise the action has no icon.
        if (const QString icon = kThemeIcons.value(a->objectName()); !icon.isEmpty())
            a->setIcon(QIcon::fromTheme(icon));
        else if (const QIcon drawn = CommandIcons::forAction(a->objectName()); !drawn.isNull())
            a->setIcon(drawn);
        // An empty shortcut text leaves the action without a shortcut.
        if (*c.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
        menus[c.menu]->addAction(a);
        if (c.toolBar) toolBar_->addAction(a);
        if (c.handler) connect(a, &QAction::triggered, this, c.handler);
        // A help command shows only when its page of the manual is there.
        using qiro::ManualProgram;
        // Only commands that have a place in the manual are touched; their visibility follows
        // whether that page is available.
        if (const QString place =
                qiro::ManualPages::placeOfCommand(ManualProgram::Retoucher, a->objectName());
            !place.isEmpty())
            a->setVisible(qiro::ManualHelp::available(ManualProgram::Retoucher, place));
        // The File menu gets a separator right after the save-as row.
        if (c.menu == FileMenu && QByteArray(c.name) == "tsxm_FI05") menus[c.menu]->addSeparator();
    }
    // This row has no handler in the table; it closes the main window, which passes through
    // closeEvent.
    connect(actions_.value("tsxm_FI06"), &QAction::triggered, this, &QWidget::close);
    // The tool windows and the tool bar are shown or hidden.
    QAction* optionsToggle = actions_.value("tsxm_AF03");
    optionsToggle->setCheckable(true);
    // The two connections keep the check mark and the dock in step both ways, so a dock closed by
    // its own button also unchecks the action.
    connect(optionsToggle, &QAction::toggled, options_, &QWidget::setVisible);
    connect(options_, &QDockWidget::visibilityChanged, optionsToggle, &QAction::setChecked);
    QAction* barToggle = actions_.value("tsxm_AF05");
    barToggle->setCheckable(true);
    // Checked from the start because the tool bar starts shown.
    barToggle->setChecked(true);
    connect(barToggle, &QAction::toggled, toolBar_, &QWidget::setVisible);
    // "Langage": its caption is the language's own word, not a message.
    auto* language = new QAction(qiro::Languages::info(1).actionCaption, this);
    language->setObjectName(QStringLiteral("xLangage"));
    actions_.insert(language->objectName(), language);
    // The language entry ends the View menu after a separator; applyLanguage replaces its caption
    // later.
    menus[ViewMenu]->addSeparator();
    menus[ViewMenu]->addAction(language);
    connect(language, &QAction::triggered, this, &RetoucherWindow::languageCommand);

    toolBar_->addSeparator();
    tools_ = new QActionGroup(this);
    // Exclusive group: checking one tool unchecks the previous one; chooseTool unchecks by hand
    // for tools that have no button.
    tools_->setExclusive(true);
    for (const auto& [tool, tag] : kTools) {
        // Tool actions are named from the tool's number, e.g. tool 5 gives tsxm_5; chooseTool
        // looks actions up with the same pattern, and the trigger hands the name to
        // toolOfActionName to get the tool back.
        QAction* a = make(QStringLiteral("tsxm_%1").arg(tool), tag);
        a->setCheckable(true);
        // A tool shows the picture of its cursor.
        a->setIcon(QIcon(qiro::Cursors::named(QString::fromLatin1(toolPicture(tool))).pixmap()));
        tools_->addAction(a);
        menus[ToolsMenu]->addAction(a);
        toolBar_->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, name = a->objectName()] { chooseTool(toolOfActionName(name)); });
    }
    // "Palette" shows or hides the colour window.
    QAction* palette = toolWindows_->paletteAction();
    // The palette action belongs to the tool windows; naming and tagging it here lets
    // applyLanguage retitle it, and it goes into the View menu just before the tool bar toggle.
    palette->setObjectName(QStringLiteral("tsxm_AF04"));
    LanguageApplier::setTag(palette, tag(2321));
    actions_.insert(palette->objectName(), palette);
    menus[ViewMenu]->insertAction(actions_.value("tsxm_AF05"), palette);
}

// Brings and installs the packages (failures are only logged), loads the language table, chooses
// the language and creates the folders. Only an unreadable language table stops it: the error is
// then written in both languages, since no table is loaded to translate it, and false is returned.
bool RetoucherWindow::prepare(const RetoucherPaths& paths, const QString& installed)
{
    RetoucherStartUp::bringInstalledPackages(paths, installed);
    const auto failures = RetoucherStartUp::installPackages(paths);
    for (const auto& f : failures)
        qWarning("package not installed: %s (%s)", qPrintable(f.package), qPrintable(f.reason));
    if (!RetoucherStartUp::loadLanguageTable(paths)) {
        prompts().error(QStringLiteral("Impossible de lire la table des langues : %1\r\n"
                                       "Unable to read the language table: %1")
                            .arg(paths.languageTable()));
        return false;
    }
    RetoucherStartUp::chooseLanguage(paths, [] { return qiro::LanguageWindow::choose(1); });
    // Qt's own texts (message box buttons, file dialogs) speak it too.
    qiro::QtTranslations::use(LanguageTable::global().language());
    // Each folder returned by createFolders gets its own error box.
    for (const QString& folder : RetoucherStartUp::createFolders(paths))
        prompts().error(msg(2365) + folder);
    RetoucherStartUp::removeStaleSteps(paths);
    return true;
}

void RetoucherWindow::startUp()
{
    // lastSaveFolder_ starts at the images folder, the first place saveAs offers.
    lastSaveFolder_ = paths_.images();
    applyLanguage();
    // The tool windows show a moment after the main window.
    toolWindows_->showAfterStartUp();
    memoryTimer_.start();
    // The first check shows the memory figure at once instead of after the first 2 s tick.
    checkMemory();
}

void RetoucherWindow::applyLanguage()
{
    const LanguageTable& table = LanguageTable::global();
    LanguageApplier::applyToActions(actions_.values(), table, LanguageApplier::Variant::Retoucher);
    LanguageApplier::applyToMenuBar(menuBar(), table);
    // The language caption comes from the languages list rather than from a message tag.
    actions_.value("xLangage")->setText(qiro::Languages::info(table.language()).actionCaption);
    options_->setWindowTitle(msg(2320));
    options_->retranslate();
    toolWindows_->colourWindow()->applyLanguage();
    // Runs last so that the title shown with no picture, msg(0), follows the new language too.
    activeChanged();
}

QList<PictureWindow*> RetoucherWindow::pictureWindows() const
{
    QList<PictureWindow*> out;
    // Sub-windows that are not picture windows are skipped; the list keeps the area's creation
    // order.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (auto* p = qobject_cast<PictureWindow*>(w)) out << p;
    return out;
}

// The filters, selection shaping, cutting and captures work on the active
// picture window's working image and selection.
void RetoucherWindow::createImagingCommands()
{
    // ImagingHost bundles what the imaging commands may ask of this window; every member is a
    // callback read at call time, so the active window is looked up anew on each use.
    ImagingHost host;
    host.imagesFolder = paths_.images();
    host.background = [this] { return QColor::fromRgb(colours_.background()); };
    host.open = [this](const QString& path) { openFile(path); };
    host.setTool = [this](int tool) { chooseTool(tool); };
    host.lastSelectionTool = [this] { return lastSelectionTool_; };
    host.checkMemory = [this] { checkMemory(); };
    // The returned target's callbacks capture the document and window directly, so they hold only
    // while that window is open.
    host.active = [this]() -> std::optional<ImagingTarget> {
        PictureWindow* w = activePicture();
        if (!w) return std::nullopt;
        PictureDocument& d = w->document();
        return ImagingTarget{&d, &d.mask(), d.fileName(), w->view(),
                             // The main window follows: undo, title, preview.
                             [this] { activeChanged(); },
                             [this, &d] {
                                 d.maskChanged();
                                 updateActions();
                             },
                             [w] {
                                 w->refresh();
                                 w->selectionChanged();
                             },
                             [&d](QPoint p) { return d.zoom().toPicture(p); },
                             [w] { w->view()->updateCursor(); }, w};
    };
    // Hides both tool windows and returns a function that shows again only those that were shown;
    // the QPointer guards turn it into a no-op for a window deleted in between.
    host.hideToolWindows = [this]() -> std::function<void()> {
        QWidget* colour = toolWindows_->colourWindow();
        const bool colourShown = colour->isVisible();
        const bool optionsShown = options_->isVisible();
        colour->hide();
        options_->hide();
        return [colour = QPointer<QWidget>(colour), options = QPointer<QWidget>(options_),
                colourShown, optionsShown] {
            if (colour && colourShown) colour->show();
            if (options && optionsShown) options->show();
        };
    };
    new ImagingCommands(this, std::move(host));
}

PictureWindow* RetoucherWindow::activePicture() const
{
    if (auto* p = qobject_cast<PictureWindow*>(mdi_->activeSubWindow())) return p;
    // Without focus (tests, start-up) the last window opened is the one.
    const auto all = pictureWindows();
    // With pictureWindows in creation order, the fallback is the newest picture window.
    return all.isEmpty() ? nullptr : all.last();
}

PictureWindow* RetoucherWindow::addPicture(const QImage& image, const QString& fileName)
{
    ++windowsCreated_;
    // Each window gets its own undo folder from a counter that only grows, so a number is never
    // reused after a close: the third window ever made uses the process folder plus "/3".
    const QString steps = UndoSteps::processFolder(paths_.temporary()) + QLatin1Char('/') +
                          QString::number(windowsCreated_);
    auto document = std::make_unique<PictureDocument>(image, fileName, steps);
    // When the document reports isNull, no window is made and nullptr is returned without any
    // message.
    if (document->isNull()) return nullptr;
    auto* window = new PictureWindow(std::move(document));
    window->mayClose = [this](PictureWindow* w) { return mayClose(w); };
    // A new window starts with the current tool and that tool's cursor.
    window->session().setTool(tool_);
    window->view()->updateCursor();
    // The context is rebuilt at each event, so tools see the colours and options of that moment; a
    // picked colour is handed to the colour window.
    window->view()->context = [this] {
        ToolContext c;
        c.foreground = colours_.foreground();
        c.options = options_->options();
        c.picked = [this](QRgb colour, bool background) {
            toolWindows_->colourWindow()->pickFromPicture(colour, background);
        };
        return c;
    };
    mdi_->addSubWindow(window);
    // n counts the window just added, so the first picture is placed with n = 1 at (5, 5).
    const int n = int(pictureWindows().size());
    window->setGeometry(PictureWindow::placement(n, window->document().size(), mdi_->size()));
    connect(window, &PictureWindow::pictureChanged, this, [this] { activeChanged(); });
    connect(window->view(), &PictureView::selectionChanged, this, [this] { updateActions(); });
    // The pointer's picture position and the colour found there go to the options window.
    connect(window, &PictureWindow::pointerMoved, this, [this, window](QPoint at) {
        options_->showPointer(at, colourAt(window->document().image(), at));
    });
    connect(window, &PictureWindow::dragging, options_, &OptionsWindow::showDragSize);
    // Deferred by a zero timer so that activeChanged runs once the closed window is gone from the
    // area's list, not during its destruction.
    connect(window, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { activeChanged(); }); });
    window->show();
    mdi_->setActiveSubWindow(window);
    activeChanged();
    return window;
}

PictureWindow* RetoucherWindow::newPicture(QSize size)
{
    // A size that sizeAcceptable refuses gets a warning and no window.
    if (!qiro::sizeAcceptable(size.width(), size.height())) {
        prompts().warning(msg(2369));
        return nullptr;
    }
    const QImage white = qiro::newBitmap(size.width(), size.height());
    // The default name is numbered by the pictures open now: with two open, the new one gets
    // number 3.
    const QString name =
        msg(2364) + QLatin1Char(' ') + QString::number(pictureWindows().size() + 1);
    return addPicture(white, name);
}

PictureWindow* RetoucherWindow::openFile(const QString& path)
{
    qiro::Truncation truncation;
    // open fills truncation; when it happened, the picture still opens and the warning reports the
    // whole rows against the announced rows.
    const QImage image = PictureFiles::open(path, &truncation);
    if (image.isNull()) {
        prompts().error(msg(127));
        return nullptr;
    }
    PictureWindow* window = addPicture(image, path);
    // After the window shows, so that the notice stands over the picture.
    if (truncation.happened())
        prompts().warning(msg(2660).arg(truncation.rowsWhole).arg(truncation.rowsAnnounced));
    return window;
}

// Writes a copy that may be resized; the document itself is never resized. Example: a 1000×800
// picture written at 500×400 keeps its file name and modified state, while a write at 1000×800
// adopts the path and marks it saved.
bool RetoucherWindow::writeAs(PictureWindow* window, const QString& path, int format, QSize size,
                              int quality)
{
    PictureDocument& doc = window->document();
    const QImage picture = PictureFiles::resized(doc.image(), size);
    // A null result from resized is treated as a size problem and gets the same warning as
    // newPicture.
    if (picture.isNull()) {
        prompts().warning(msg(2369));
        return false;
    }
    QString error;
    if (!PictureFiles::save(picture, path, PictureFiles::Format(format), quality, &error)) {
        prompts().error(msg(2367) + error);
        return false;
    }
    // The document is now that file only when it was written as it stands.
    if (size == doc.size()) {
        doc.setFileName(path);
        doc.markSaved();
        window->refresh();
        activeChanged();
    }
    return true;
}

// A name with no quick format, or one that is not absolute (such as a new picture's default name),
// goes through saveAs; otherwise the file is written in place at quality 100 without any question.
bool RetoucherWindow::save(PictureWindow* window)
{
    if (!window) return false;
    PictureDocument& doc = window->document();
    const auto format = PictureFiles::quickFormat(doc.fileName());
    if (!format || !QFileInfo(doc.fileName()).isAbsolute()) return saveAs(window);
    QString error;
    if (!PictureFiles::save(doc.image(), doc.fileName(), *format, 100, &error)) {
        prompts().error(msg(2367) + error);
        return false;
    }
    doc.markSaved();
    return true;
}

// The format is chosen first, so the offered name and mask follow its extension. The start path is
// the last save folder plus the document's base name, or a default name when that base is empty or
// not acceptable.
bool RetoucherWindow::saveAs(PictureWindow* window)
{
    if (!window) return false;
    PictureDocument& doc = window->document();
    const auto chosen = chooseFormat(doc.image());
    if (!chosen) return false;
    const SaveFormatWindow::Choice choice = *chosen;
    const QString extension = PictureFiles::extension(choice.format);
    QString base = QFileInfo(doc.fileName()).completeBaseName();
    if (base.isEmpty() || !PictureFiles::acceptableName(base)) base = msg(2364);
    const QString mask = QStringLiteral("*") + extension;
    QString start = lastSaveFolder_ + QLatin1Char('/') + base + extension;
    // Loops until a path is settled: an unacceptable name warns and reopens the chooser on that
    // path; an existing file asks, and Yes writes over it, No asks again, Cancel gives up, as does
    // an empty path from the chooser.
    for (;;) {
        const QString path = prompts().saveFile(msg(2346), start, mask);
        if (path.isEmpty()) return false;
        const QString name = QFileInfo(path).fileName();
        if (!PictureFiles::acceptableName(name)) {
            prompts().warning(msg(2368) + name);
            start = path;
            continue;
        }
        if (QFileInfo::exists(path)) {
            const auto answer =
                prompts().yesNoCancel(QString(msg(309)).replace(QStringLiteral("%s"), path));
            if (answer == qiro::Prompter::Answer::Cancel) return false;
            if (answer != qiro::Prompter::Answer::Yes) {
                start = path;
                continue;
            }
        }
        // The folder is remembered before writing, so it is kept even when the write fails.
        lastSaveFolder_ = QFileInfo(path).absolutePath();
        return writeAs(window, path, int(choice.format), choice.size, choice.quality);
    }
}

// An unmodified picture closes without a question. Yes closes only if the save succeeds, and that
// save may itself go through saveAs; Cancel or any other answer keeps the window open.
bool RetoucherWindow::mayClose(PictureWindow* window)
{
    if (!window->document().isModified()) return true;
    const QString question =
        msg(126) + QStringLiteral("\r\n %1?").arg(window->document().fileName());
    switch (prompts().yesNoCancel(question)) {
    case qiro::Prompter::Answer::Yes:
        return save(window);
    case qiro::Prompter::Answer::No:
        return true;
    default:
        return false;
    }
}

void RetoucherWindow::chooseTool(int tool)
{
    // Every open picture gets the tool, not only the active one; the last selection tool is
    // remembered for the imaging commands.
    tool_ = tool;
    if (isSelectionTool(tool)) lastSelectionTool_ = tool;
    // A tool without a button (none, or a dialog filter) leaves every button up.
    if (QAction* a = actions_.value(QStringLiteral("tsxm_%1").arg(tool)); a && a->isCheckable())
        a->setChecked(true);
    else if (QAction* checked = tools_->checkedAction())
        checked->setChecked(false);
    for (PictureWindow* w : pictureWindows()) {
        w->session().setTool(tool);
        w->view()->updateCursor();
        w->view()->update();
    }
    options_->showTool(tool);
    // The options window is brought up for the wand, fill and drawing tools; for other tools its
    // visibility is left as it was.
    if (tool == MagicWand || tool == Fill || isDrawingTool(tool)) options_->show();
}

void RetoucherWindow::activeChanged()
{
    PictureWindow* w = activePicture();
    // With no picture, the title falls back to msg(0), and the preview and page size are cleared
    // with a null image and size.
    setWindowTitle(w ? QStringLiteral("KELDORAN - ") + w->document().shortName() : msg(0));
    options_->showPreview(w ? w->document().image() : QImage());
    options_->showPageSize(w ? w->document().size() : QSize());
    updateActions();
}

void RetoucherWindow::updateActions()
{
    PictureWindow* w = activePicture();
    const bool any = w != nullptr;
    // These commands need only a picture; undo, redo and clear also need the matching state.
    for (const char* name : {"tsxm_FI03", "tsxm_FI04", "tsxm_FI05", "tsxm_SE01", "tsxm_SE02",
                             "tsxm_SE03", "tsxm_AF01", "tsxm_AF02", "tsxm_350"})
        actions_.value(QString::fromLatin1(name))->setEnabled(any);
    actions_.value("tsxm_ED01")->setEnabled(any && w->document().steps().canUndo());
    actions_.value("tsxm_ED02")->setEnabled(any && w->document().steps().canRedo());
    actions_.value("tsxm_ED03")->setEnabled(any && w->document().hasSelection());
}

void RetoucherWindow::checkMemory()
{
    // Without figures from MemoryStatus nothing changes, the warned flag included. Example:
    // readings of 25, 20, 40 and then 28 MB warn at 25 and again at 28, because 40 MB is above the
    // 30 MB mark and resets the flag.
    const auto figures = qiro::MemoryStatus::read();
    if (!figures) return;
    options_->showMemory(qiro::MemoryStatus::megabytes(figures->availableBytes));
    const bool low = figures->availableBytes < kLowMemoryBytes;
    // Once each time the memory runs low, not at every check.
    if (low && !memoryWarned_) {
        memoryWarned_ = true;
        prompts().warning(msg(2366));
    } else if (!low) {
        memoryWarned_ = false;
    }
}

void RetoucherWindow::closeEvent(QCloseEvent* event)
{
    // closeAllSubWindows lets each picture ask through mayClose; any picture window still open
    // means one refused, and the main window stays open.
    mdi_->closeAllSubWindows();
    if (!pictureWindows().isEmpty()) {
        event->ignore();
        return;
    }
    // This run's undo steps are removed only after every picture has closed.
    RetoucherStartUp::removeOwnSteps(paths_);
    QMainWindow::closeEvent(event);
}

bool RetoucherWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the empty frame opens a picture.
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        openCommand();
        // Returning true consumes the double click; every other event goes to the base filter.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Commands ----

void RetoucherWindow::newCommand()
{
    NewPictureDialog dialog(this);
    // A cancelled dialog creates nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    newPicture(dialog.pixelSize());
}

void RetoucherWindow::openCommand()
{
    QStringList masks = qiro::Pictures::readableMasks();
    // Every readable mask goes under one filter entry, separated by spaces.
    const QString filter =
        msg(15) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    const QString path = prompts().openFile(msg(4), paths_.images(), filter);
    if (!path.isEmpty()) openFile(path);
}

void RetoucherWindow::closeCommand()
{
    // The close goes through PictureWindow::closeEvent, so a modified picture asks first.
    if (PictureWindow* w = activePicture()) w->close();
}

void RetoucherWindow::saveCommand()
{
    save(activePicture());
}

void RetoucherWindow::saveAsCommand()
{
    saveAs(activePicture());
}

void RetoucherWindow::undoCommand()
{
    // undo returns false when nothing was undone, and then no redraw or update follows; redo below
    // works the same way.
    if (PictureWindow* w = activePicture(); w && w->document().undo()) {
        w->refresh();
        activeChanged();
    }
}

void RetoucherWindow::redoCommand()
{
    if (PictureWindow* w = activePicture(); w && w->document().redo()) {
        w->refresh();
        activeChanged();
    }
}

void RetoucherWindow::clearCommand()
{
    if (PictureWindow* w = activePicture();
        w && w->document().clearSelection(colours_.background())) {
        w->refresh();
        activeChanged();
    }
}

// Calls the given member on the active document, then restarts the outline and updates the
// actions, because the selection decides whether Clear is enabled.
void RetoucherWindow::changeSelection(void (PictureDocument::*change)())
{
    if (PictureWindow* w = activePicture()) {
        (w->document().*change)();
        w->selectionChanged();
        updateActions();
    }
}

void RetoucherWindow::selectNoneCommand()
{
    changeSelection(&PictureDocument::selectNone);
}

void RetoucherWindow::invertCommand()
{
    changeSelection(&PictureDocument::invertSelection);
}

void RetoucherWindow::selectAllCommand()
{
    changeSelection(&PictureDocument::selectAll);
}

void RetoucherWindow::zoomInCommand()
{
    // The display is refreshed only when zoomIn or zoomOut reports a change.
    if (PictureWindow* w = activePicture(); w && w->document().zoom().zoomIn()) w->refresh();
}

void RetoucherWindow::zoomOutCommand()
{
    if (PictureWindow* w = activePicture(); w && w->document().zoom().zoomOut()) w->refresh();
}

void RetoucherWindow::cropCommand()
{
    PictureWindow* w = activePicture();
    // The crop goes ahead only on Yes; No and Cancel both stop it before the dialog opens.
    if (!w || prompts().yesNoCancel(msg(125)) != qiro::Prompter::Answer::Yes) return;
    const auto kept = chooseCrop(w->document().image());
    // What the frame adds beyond the picture takes the background colour.
    if (!kept || !w->document().crop(*kept, colours_.background())) return;
    w->refresh();
    w->selectionChanged();
    // The window shrinks to at most the picture + 40.
    const QSize most = w->document().zoom().displaySize(w->document().size()) + QSize(40, 40);
    w->resize(std::min(w->width(), most.width()), std::min(w->height(), most.height()));
    activeChanged();
}

void RetoucherWindow::languageCommand()
{
    LanguageTable& table = LanguageTable::global();
    const int language = qiro::LanguageWindow::choose(table.language(), this, table.language());
    // The chosen language goes to the table, to Qt's own texts and to the user language file, and
    // applyLanguage then carries it to every action and tool window.
    table.setLanguage(language);
    qiro::QtTranslations::use(language);
    qiro::UserLanguageFile::store(paths_.userLanguage(), language);
    applyLanguage();
}

void RetoucherWindow::helpCommand()
{
    // The retoucher's pages of the user manual; the command shows only when
    // they are installed.
    using qiro::ManualProgram;
    qiro::ManualHelp::open(
        ManualProgram::Retoucher,
        qiro::ManualPages::placeOfCommand(ManualProgram::Retoucher, QStringLiteral("tsxm_AD01")));
}

void RetoucherWindow::aboutCommand()
{
    // The version comes from the QIRO_VERSION macro; the memory lines appear only when
    // MemoryStatus can read figures, the last one being total minus available.
    QString text = msg(0) + QStringLiteral("\r\n") + msg(2363) + QStringLiteral(QIRO_VERSION);
    if (const auto f = qiro::MemoryStatus::read()) {
        text += QStringLiteral("\r\n\r\n") + msg(2360) + QLatin1Char(' ') +
                qiro::MemoryStatus::megabytes(f->totalBytes) + QStringLiteral("\r\n") + msg(2361) +
                QLatin1Char(' ') + qiro::MemoryStatus::megabytes(f->availableBytes) +
                QStringLiteral("\r\n") + msg(2362) + QLatin1Char(' ') +
                qiro::MemoryStatus::megabytes(f->totalBytes - f->availableBytes);
    }
    prompts().information(text);
}

} // namespace keldoran
