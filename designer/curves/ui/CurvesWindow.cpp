/*
 * The main window of the curves editor. Around a scrolled CurvesView it builds the actions, menus,
 * two tool bars, a status bar of view controls and a dock panel for texts and formats, all driving
 * one CurvesEditor. Every action goes through add, which runs the command, drops any exception and
 * then calls refreshAll. refreshAll is where captions, enabled states, colour panels, the zoom
 * box, the format panel and the text box are brought back in line with the editor before the view
 * is repainted. The build order matters: the view before the actions (tool icons and lambdas use
 * view_), the actions before the menus and bars (found by name), and the status bar and panel
 * before applyPreferences and refreshAll.
 */
#include "CurvesWindow.h"

#include "CurvesPreferencesWindow.h"
#include "CurvesView.h"
#include "FormatPanel.h"
#include "ParametricWindow.h"
#include "PictureSaveWindow.h"

#include "curves/CurvesMessages.h"
#include "curves/TextPainter.h"
#include "curves/TraceRenderer.h"
#include "curves/VtgFile.h"

#include "Bitmap.h"
#include "ColorWord.h"
#include "ManualHelp.h"
#include "Pictures.h"
#include "Prompter.h"
#include "ScreenFit.h"
#include "TextFile.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::curves {

namespace {

// The tools and their caption messages, in the order of the tool bar.
constexpr std::pair<CurveTool, int> kTools[] = {{CurveTool::CreatePoints, 536},
                                                {CurveTool::AddPoint, 537},
                                                {CurveTool::DeletePoint, 538},
                                                {CurveTool::SymmetricInflexion, 539},
                                                {CurveTool::AsymmetricInflexion, 540},
                                                {CurveTool::SelectPoints, 541},
                                                {CurveTool::SelectTraces, 542},
                                                {CurveTool::JoinTraces, 543},
                                                {CurveTool::SplitTrace, 544},
                                                {CurveTool::CutTrace, 545},
                                                {CurveTool::WeldTraces, 546},
                                                {CurveTool::InitialisePoint, 547},
                                                {CurveTool::Hand, 525},
                                                {CurveTool::MoveBackground, 524}};
// Caption messages of the seven shape actions acForme0 to acForme6.
constexpr int kShapeMessages[] = {551, 552, 553, 554, 555, 556, 557};
// Pictures beyond the caps of every picture: the size asked and the cap.
constexpr int kPictureBeyondSide = 800;
constexpr int kPictureBeyondArea = 801;
// Texts of more letters than are ever laid out: their count and the limit.
constexpr int kTooManyLetters = 820;
// Traces too long to be stroked with a wide pen: their length and the limit.
constexpr int kTooLongToStroke = 821;

} // namespace

CurvesWindow::CurvesWindow(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder)
{
    // Colour requests go through this function object. By default it opens the Qt colour dialog
    // over the window.
    colourChooser = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    setObjectName(QStringLiteral("FPV"));
    const QString sources = programFolder + QStringLiteral("/sourcesv/");
    // The picture folders are created under the program folder. mkpath succeeds when a folder
    // already exists.
    for (const char* f : {"/imgvtg/", "/imagvs/", "/imabmp/", "/imajpg/", "/imagif/"})
        QDir().mkpath(programFolder + QLatin1String(f));
    // The preferences are loaded before anything reads a folder from them.
    prefs_.load(sources + QStringLiteral("preverences.txt"), programFolder);
    editor_.vtgFolder = prefs_.folder(QStringLiteral("DP"));
    // Shapes are optional. Without the file none are set, and the shape actions then show a
    // message.
    if (const auto shapes = VtgFile::readUnscrambled(sources + QStringLiteral("formes.txt")))
        editor_.setShapes(*shapes);

    view_ = new CurvesView(editor_, this);
    // The cursors are loaded before buildActions, because the tool actions take their icons from
    // them.
    view_->loadCursors(sources + QStringLiteral("curseurs"));
    // The drawing area is 2000 x 2000 view pixels, its centre the zoom
    // centre, in a scrolled area that opens on its middle.
    view_->setFixedSize(ViewTransform::kInitialSide, ViewTransform::kInitialSide);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ZoneTravail"));
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignCenter);
    setCentralWidget(scroll_);
    // Every change the view reports refreshes the whole window.
    connect(view_, &CurvesView::changed, this, &CurvesWindow::refreshAll);
    buildActions();
    buildMenus();
    buildToolBars();
    buildStatusBar();
    buildPanel();
    // Connected after buildStatusBar, which creates position_. Coordinates are rounded to whole
    // model units.
    connect(view_, &CurvesView::pointerMoved, this, [this](const QPointF& m) {
        position_->setText(QStringLiteral("x: %1 - y: %2").arg(qRound(m.x())).arg(qRound(m.y())));
    });
    // Applied after every bar and panel exists, because it sets their visibility and the view's
    // colours.
    applyPreferences();
    resize(ScreenFit::boundedSize(this, QSize(1200, 750)));
    refreshAll();
}

QAction* CurvesWindow::add(const QString& name, int message, std::function<void()> fn,
                           const QString& shortcut)
{
    // The message number is kept as a property so showEvent can set the caption again in the
    // current language.
    auto* a = new QAction(vmsg(message), this);
    a->setObjectName(name);
    a->setProperty("message", message);
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    // An exception from a command is dropped without a message. refreshAll still runs, so the
    // window shows whatever state the editor reached.
    connect(a, &QAction::triggered, this, [this, fn] {
        try {
            fn();
        } catch (...) {
        }
        refreshAll();
    });
    // The action is kept by object name and added to the window itself, so its shortcut is live
    // whatever menus or bars hold it.
    actions_.insert(name, a);
    addAction(a);
    return a;
}

void CurvesWindow::buildActions()
{
    CurvesEditor& e = editor_;
    add("acNouveau", 507, [&e] { e.newDrawing(); });
    add("acOuvrir", 508, [this] { openFile(); });
    add("acAjouter", 509, [this] { addFile(); });
    add("acEnregistrer", 510, [&e] { e.save(); });
    add("acEnregistrerSous", 511, [this, &e] {
        // Saving under a new name is refused, with a message, when the drawing has no trace.
        if (e.drawing().traces.empty()) {
            prompts().information(vmsg(183));
            return;
        }
        const QString chosen =
            prompts().saveFile(vmsg(592), e.vtgFolder + e.displayName() + ".vtg", vmsg(593));
        if (!chosen.isEmpty())
            e.saveAs(chosen.endsWith(".vtg", Qt::CaseInsensitive) ? chosen : chosen + ".vtg");
    });
    add("acFermer", 512, [this] { close(); });
    add("acImageFond", 513, [this] { addBackground(); });
    add("acEnregTexte", 514, [this] { savePicture(false, true); });
    add("acImprTexte", 515, [this] { savePicture(true, true); });
    add("acEnregTrace", 516, [this] { savePicture(false, false); });
    add("acImprTrace", 517, [this] { savePicture(true, false); });
    add("acExportTexte", 518, [this] { exportPicture(true); });
    add("acExportTrace", 519, [this] { exportPicture(false); });
    // Transformations: each first releases the "Déplacement" tool.
    const auto transform = [this](const char* name, int message, std::function<bool()> fn) {
        add(name, message, [this, fn] {
            if (view_->tool() == CurveTool::Hand)
                actions_.value(actionName(CurveTool::Hand))->setChecked(false);
            fn();
        });
    };
    using Axis = TraceTransform::Axis;
    using Turn = TraceTransform::Turn;
    transform("acSymJointiveH", 618, [&e] { return e.joinedSymmetry(Axis::Horizontal); });
    transform("acSymJointiveV", 619, [&e] { return e.joinedSymmetry(Axis::Vertical); });
    transform("acSymH", 620, [this, &e] { return e.mirror(Axis::Horizontal, view_->penWidth); });
    transform("acSymV", 621, [this, &e] { return e.mirror(Axis::Vertical, view_->penWidth); });
    transform("acRetournH", 622, [&e] { return e.turn(Turn::FlipHorizontal); });
    transform("acRetournV", 623, [&e] { return e.turn(Turn::FlipVertical); });
    transform("acPivotD", 624, [&e] { return e.turn(Turn::PivotRight); });
    transform("acPivotG", 625, [&e] { return e.turn(Turn::PivotLeft); });
    transform("acTransfLibre", 626, [this, &e] {
        const bool on = e.beginTransform(view_->penWidth);
        // The focus moves to the view so that its keys reach the free transformation.
        view_->setFocus();
        return on;
    });
    transform("acTransfParam", 627, [this] { return parametricTransformation(); });
    add("acPreferences", 564, [this] {
        CurvesPreferencesWindow w(prefs_, this);
        // The preferences are applied only when the dialog was accepted, that is, after its file
        // was saved.
        if (w.exec() == QDialog::Accepted) applyPreferences();
    });
    add(
        "acAnnuler", 528, [&e] { e.undo(); }, "Ctrl+Z");
    add(
        "acRefaire", 529, [&e] { e.redo(); }, "Ctrl+Q");
    QAction* cut = add(
        "acCouper", 530, [&e] { e.cutSelection(); }, "Ctrl+X");
    // Delete cuts too; a text field that has the focus keeps the key.
    cut->setShortcuts({QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(Qt::Key_Delete)});
    add(
        "acCopier", 531, [&e] { e.copySelection(); }, "Ctrl+C");
    add(
        "acColler", 532, [&e] { e.paste(); }, "Ctrl+V");
    add(
        "acToutSelect", 533, [&e] { e.selectAll(); }, "Ctrl+A");
    add("acInverserSel", 534, [&e] { e.invertSelection(); });
    add("acReselect", 535, [&e] { e.reselect(); });
    add("acSoudureAuto", 548, [&e] { e.autoWeld(); });
    add("acCentrer", 549, [&e] { e.centre(); });
    add("acInverserSens", 550, [&e] {
        // The reversal edits the drawing through edit(), and a Reverse step is committed only when
        // reverse reports success.
        if (TraceEditing::reverse(e.edit(), e.currentTrace)) e.commit(step::Reverse);
    });
    for (int n = 0; n < 7; ++n)
        add(QStringLiteral("acForme%1").arg(n), kShapeMessages[n], [this, n] {
            if (!editor_.hasShapes()) {
                prompts().information(vmsg(594));
                return;
            }
            editor_.addShape(n);
        });
    QAction* traces = add("acTraces", 520, [this] { view_->showTraces = !view_->showTraces; });
    QAction* texts = add("acTextes", 521, [this] { view_->showTexts = !view_->showTexts; });
    QAction* grid = add("acGrille", 522, [this] {
        view_->showGrid = !view_->showGrid;
        // The status bar's grid box is kept in step. Its toggled handler writes the same value
        // back, so no loop follows.
        grid_->setChecked(view_->showGrid);
    });
    QAction* render = add("acRendu", 523, [this] {
        view_->rendering = !view_->rendering;
        // While rendering, the pen controls set the rendering pen.
        pen_->setValue(view_->rendering ? editor_.drawing().previewWidth : view_->penWidth);
    });
    // The four display actions are made checkable. Rendering starts unchecked, the other three
    // checked.
    for (QAction* a : {traces, texts, grid, render})
        a->setCheckable(true);
    traces->setChecked(true);
    texts->setChecked(true);
    grid->setChecked(true);
    add("acPanneau", 600, [this] { panel_->setVisible(panel_->isHidden()); });
    add("acCombinaisons", 608, [this] { showCombinations(); });
    // The help commands open the editor's pages of the user manual.
    for (const char* name : {"acAide", "acExercices"}) {
        const QString place =
            ManualPages::placeOfCommand(ManualProgram::Designer, QLatin1String(name));
        // The third letter tells the two names apart: 'A' for acAide takes message 526, and
        // acExercices takes 527.
        QAction* help = add(QLatin1String(name), name[2] == 'A' ? 526 : 527,
                            [place] { ManualHelp::open(ManualProgram::Designer, place); });
        // A help action is hidden when its page is not available.
        help->setVisible(ManualHelp::available(ManualProgram::Designer, place));
    }

    tools_ = new QActionGroup(this);
    // ExclusiveOptional allows at most one checked tool, and lets the checked one be unchecked,
    // leaving no tool.
    tools_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto& [tool, message] : kTools) {
        // Triggering a tool action does nothing by itself. The toggled handler below does the
        // work, and add still refreshes.
        QAction* a = add(actionName(tool), message, [] {});
        a->setCheckable(true);
        a->setIcon(view_->cursorFor(tool).pixmap());
        tools_->addAction(a);
        connect(a, &QAction::toggled, this, [this, tool, a](bool on) {
            // When the action is unchecked, the view's tool is cleared only if it is still this
            // tool. Otherwise another tool has already taken over.
            if (on)
                chooseTool(tool, a);
            else if (view_->tool() == tool)
                view_->setTool(CurveTool::None);
        });
    }
}

// Refuses a tool that has nothing to work on. With an empty drawing only CreatePoints, Hand and
// MoveBackground are allowed. Join and Weld need at least two traces, and Cut needs a trace of
// three segments or more.
void CurvesWindow::chooseTool(CurveTool tool, QAction* a)
{
    const auto& traces = editor_.drawing().traces;
    // A tool with nothing to work on pops up again.
    const bool none = traces.empty() && tool != CurveTool::CreatePoints &&
                      tool != CurveTool::Hand && tool != CurveTool::MoveBackground;
    const bool pair =
        (tool == CurveTool::JoinTraces || tool == CurveTool::WeldTraces) && traces.size() < 2;
    bool cuttable = false;
    for (const Trace& t : traces)
        cuttable = cuttable || t.segmentCount() >= 3;
    if (none || pair || (tool == CurveTool::CutTrace && !cuttable)) {
        // Refusing unchecks the action. The view's tool is then set to None explicitly, whatever
        // the re-entrant toggled handler did.
        a->setChecked(false);
        view_->setTool(CurveTool::None);
        return;
    }
    view_->setTool(tool);
}

void CurvesWindow::buildMenus()
{
    // Builds one menu from action names: "-" adds a separator, and names with no action are
    // skipped.
    const auto menu = [this](int message, const QStringList& names) {
        QMenu* m = menuBar()->addMenu(vmsg(message));
        for (const QString& n : names) {
            if (n == "-")
                m->addSeparator();
            else if (QAction* a = actions_.value(n))
                m->addAction(a);
        }
        return m;
    };
    menu(502, {"acNouveau",
               "acOuvrir",
               "acAjouter",
               "-",
               "acEnregistrer",
               "acEnregistrerSous",
               "-",
               "acImageFond",
               "-",
               "acEnregTrace",
               "acImprTrace",
               "acExportTrace",
               "-",
               "acEnregTexte",
               "acImprTexte",
               "acExportTexte",
               "-",
               "acPreferences",
               "-",
               "acFermer"});
    menu(503, {"acAnnuler", "acRefaire", "-", "acCouper", "acCopier", "acColler", "-",
               "acToutSelect", "acInverserSel", "acReselect"});
    QStringList tools;
    for (const auto& t : kTools)
        tools << actionName(t.first);
    // The tools menu lists the tool actions in kTools order, then the extra commands, then a
    // submenu of the seven shapes.
    QMenu* toolsMenu =
        menu(504, tools + QStringList{"-", "acSoudureAuto", "acCentrer", "acInverserSens"});
    QMenu* shapes = toolsMenu->addMenu(vmsg(607));
    for (int n = 0; n < 7; ++n)
        shapes->addAction(actions_.value(QStringLiteral("acForme%1").arg(n)));
    menu(628, {"acSymJointiveH", "acSymJointiveV", "acSymH", "acSymV", "-", "acRetournH",
               "acRetournV", "acPivotD", "acPivotG", "-", "acTransfLibre", "acTransfParam"});
    menu(505, {"acTraces", "acTextes", "acGrille", "acRendu", "-", "acPanneau", "acCombinaisons"});
    menu(506, {"acAide", "acExercices"});
}

void CurvesWindow::buildToolBars()
{
    horizontal_ = addToolBar(vmsg(504));
    horizontal_->setObjectName(QStringLiteral("ToolBarH"));
    horizontal_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    horizontal_->addAction(actions_.value("acNouveau"));
    // Undo and redo, each with the list of its steps: choosing a step goes
    // back (or forward) down to it.
    const auto stepList = [this](QToolButton*& button, const QString& action, bool undo) {
        button = new QToolButton(this);
        button->setDefaultAction(actions_.value(action));
        button->setPopupMode(QToolButton::MenuButtonPopup);
        auto* menu = new QMenu(button);
        button->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, undo] {
            menu->clear();
            const QStringList names =
                undo ? editor_.history().undoNames() : editor_.history().redoNames();
            for (int i = 0; i < names.size(); ++i)
                menu->addAction(names[i], this, [this, i, undo] {
                    if (undo)
                        editor_.undo(i + 1);
                    else
                        editor_.redo(i + 1);
                    // These entries don't go through add, so they refresh themselves.
                    refreshAll();
                });
        });
        horizontal_->addWidget(button);
    };
    stepList(undoList_, "acAnnuler", true);
    stepList(redoList_, "acRefaire", false);
    horizontal_->addSeparator();
    horizontal_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const auto& t : kTools)
        horizontal_->addAction(actions_.value(actionName(t.first)));

    vertical_ = new QToolBar(vmsg(503), this);
    vertical_->setObjectName(QStringLiteral("ToolBarV"));
    addToolBar(Qt::LeftToolBarArea, vertical_);
    vertical_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* n : {"acOuvrir",
                          "acAjouter",
                          "acEnregistrer",
                          "acEnregistrerSous",
                          "acFermer",
                          "-",
                          "acExportTrace",
                          "acEnregTrace",
                          "acExportTexte",
                          "acEnregTexte",
                          "acImageFond",
                          "-",
                          "acTraces",
                          "acTextes",
                          "acGrille",
                          "acRendu",
                          "-",
                          "acToutSelect",
                          "acInverserSel",
                          "acCentrer",
                          "acSoudureAuto"}) {
        // "-" adds a separator. Every other name is looked up in actions_.
        if (QLatin1String(n) == QLatin1String("-"))
            vertical_->addSeparator();
        else
            vertical_->addAction(actions_.value(QLatin1String(n)));
    }
}

void CurvesWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    // The grid box mirrors the acGrille action. Its handler checks the action and repaints.
    grid_ = new QCheckBox(vmsg(558), this);
    grid_->setChecked(true);
    connect(grid_, &QCheckBox::toggled, this, [this](bool on) {
        view_->showGrid = on;
        actions_.value("acGrille")->setChecked(on);
        view_->update();
    });
    bar->addWidget(grid_);
    bar->addWidget(new QLabel(vmsg(559), this));
    zoom_ = new QSpinBox(this);
    zoom_->setObjectName(QStringLiteral("zoom"));
    // The zoom ranges from 20 to 500 percent in steps of 5, starting at 100.
    zoom_->setRange(20, 500);
    zoom_->setSingleStep(5);
    zoom_->setValue(100);
    zoom_->setSuffix(QStringLiteral(" %"));
    connect(zoom_, &QSpinBox::valueChanged, this, [this](int v) {
        // Every change reaches the editor. refreshAll blocks this signal when it brings the box in
        // line with the editor.
        editor_.setZoomPercent(v);
        view_->update();
    });
    bar->addWidget(zoom_);
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    connect(up, &QToolButton::clicked, this,
            [this] { zoom_->setValue(CurvesEditor::hundredsUp(zoom_->value())); });
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    connect(down, &QToolButton::clicked, this,
            [this] { zoom_->setValue(CurvesEditor::hundredsDown(zoom_->value())); });
    bar->addWidget(up);
    bar->addWidget(down);
    backgroundVisible_ = new QCheckBox(vmsg(560), this);
    backgroundVisible_->setChecked(true);
    connect(backgroundVisible_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.backgroundVisible = on;
        view_->update();
    });
    bar->addWidget(backgroundVisible_);
    attached_ = new QCheckBox(vmsg(561), this);
    // The attached flag is only stored in the editor, with no repaint.
    connect(attached_, &QCheckBox::toggled, this, [this](bool on) { editor_.attached = on; });
    bar->addWidget(attached_);
    bar->addWidget(new QLabel(vmsg(562), this));
    pen_ = new QSpinBox(this);
    pen_->setRange(1, 30);
    // While rendering, the width goes straight into the drawing's previewWidth, with no undo step.
    // Otherwise it is the view's pen width.
    connect(pen_, &QSpinBox::valueChanged, this, [this](int v) {
        if (view_->rendering)
            editor_.edit().previewWidth = v;
        else
            view_->penWidth = v;
        view_->update();
    });
    bar->addWidget(pen_);
    // The colour panels: a click asks for the work area's colour, or, beside
    // "épaisseur trait", for the colour of the pen the width belongs to.
    auto colourPanel = [this, bar](const char* name, std::function<void()> clicked) {
        auto* panel = new QPushButton(this);
        panel->setObjectName(QLatin1String(name));
        panel->setFixedWidth(36);
        connect(panel, &QPushButton::clicked, this, [this, clicked] {
            clicked();
            refreshAll();
        });
        bar->addWidget(panel);
        return panel;
    };
    // Kept in the drawing as one step.
    auto chooseStored = [this](int TraceDrawing::*field) {
        const QColor c = colourChooser(colorFromWord(std::uint32_t(editor_.drawing().*field)));
        if (!c.isValid()) return;
        editor_.edit().*field = int(wordFromColor(c));
        editor_.commit(step::Format);
    };
    // The traces' colour in the edit view (the trace pen, stored in the
    // drawing as "couleur du trait" like the width is kept by the view); while
    // the rendering shows, the rendering pen's colour, as the width control.
    traceColour_ = colourPanel("traceColour", [this, chooseStored] {
        // While rendering, this panel edits the preview colour as an undoable step. Otherwise it
        // sets the view's and the drawing's trace colour together, without committing a step.
        if (view_->rendering) {
            chooseStored(&TraceDrawing::previewColour);
            return;
        }
        const QColor c = colourChooser(colorFromWord(std::uint32_t(view_->traceColour)));
        if (!c.isValid()) return;
        view_->traceColour = int(wordFromColor(c));
        editor_.edit().traceColour = view_->traceColour;
        view_->update();
    });
    bar->addWidget(new QLabel(vmsg(563), this));
    backgroundColour_ = colourPanel(
        "backgroundColour", [chooseStored] { chooseStored(&TraceDrawing::backgroundColour); });
    position_ = new QLabel(QStringLiteral("x: 0 - y: 0"), this);
    // The pointer position stays at the right end of the bar.
    bar->addPermanentWidget(position_);
}

void CurvesWindow::buildPanel()
{
    panel_ = new QDockWidget(vmsg(598), this);
    panel_->setObjectName(QStringLiteral("PanneauTexte"));
    auto* scroll = new QScrollArea(panel_);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    // The two halves fold separately.
    const auto half = [this, layout](int caption) {
        auto* group = new QGroupBox(vmsg(caption), this);
        group->setCheckable(true);
        group->setChecked(true);
        auto* inner = new QWidget(group);
        auto* box = new QVBoxLayout(group);
        box->setContentsMargins(2, 2, 2, 2);
        box->addWidget(inner);
        connect(group, &QGroupBox::toggled, inner, &QWidget::setVisible);
        layout->addWidget(group);
        return inner;
    };
    QWidget* texts = half(598);
    auto* tl = new QVBoxLayout(texts);
    tl->setContentsMargins(0, 0, 0, 0);
    text_ = new QPlainTextEdit(texts);
    text_->setObjectName(QStringLiteral("Texte"));
    text_->setPlaceholderText(vmsg(181));
    text_->setMaximumHeight(70);
    // Every edit of the text box goes to the editor through storeText.
    connect(text_, &QPlainTextEdit::textChanged, this, &CurvesWindow::storeText);
    tl->addWidget(text_);
    // Panel buttons follow the same pattern as add: exceptions are dropped and the window is
    // refreshed afterwards.
    const auto button = [this, tl](const char* name, int caption, std::function<void()> fn,
                                   QBoxLayout* row) {
        auto* b = new QPushButton(vmsg(caption), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, fn] {
            try {
                fn();
            } catch (...) {
            }
            refreshAll();
        });
        row->addWidget(b);
        return b;
    };
    tl->addWidget(new QLabel(vmsg(657), texts));
    personal_ = new QListWidget(texts);
    personal_->setObjectName(QStringLiteral("TextesPerso"));
    personal_->setMaximumHeight(110);
    tl->addWidget(personal_);
    // One above the other: three long captions side by side would make the
    // panel wider than the drawing beside it.
    auto* personalRow = new QVBoxLayout;
    button(
        "ajouterTexte", 654, [this] { addPersonalText(); }, personalRow);
    button(
        "supprimerTexte", 655, [this] { removePersonalText(); }, personalRow);
    button(
        "utiliserTexte", 656,
        [this] {
            // Copying a personal text into the box stores it in the current trace through
            // textChanged.
            if (QListWidgetItem* item = personal_->currentItem()) text_->setPlainText(item->text());
        },
        personalRow);
    tl->addLayout(personalRow);
    tl->addWidget(new QLabel(vmsg(658), texts));
    mottos_ = new QListWidget(texts);
    mottos_->setObjectName(QStringLiteral("Devises"));
    mottos_->setMaximumHeight(110);
    // Without the mottos file the list stays empty.
    if (const auto lines = VtgFile::readUnscrambled(programFolder_ + "/sourcesv/lezdevis.txt"))
        mottos_->addItems(PersonalTexts::mottos(*lines));
    const auto useMotto = [this] {
        if (QListWidgetItem* item = mottos_->currentItem()) text_->setPlainText(item->text());
    };
    // A double click on a motto and the use button do the same thing.
    connect(mottos_, &QListWidget::itemDoubleClicked, this, useMotto);
    tl->addWidget(mottos_);
    auto* mottoRow = new QHBoxLayout;
    button("utiliserDevise", 656, useMotto, mottoRow);
    button(
        "inverserSens", 550, [this] { actions_.value("acInverserSens")->trigger(); }, mottoRow);
    tl->addLayout(mottoRow);
    personalTexts_.load(programFolder_ + "/sourcesv/leztexts.txt");
    personal_->addItems(personalTexts_.texts());

    QWidget* formatting = half(599);
    auto* fl = new QVBoxLayout(formatting);
    fl->setContentsMargins(0, 0, 0, 0);
    format_ = new FormatPanel(formatting);
    // The panel's chooser calls the window's colourChooser at the time of each request, so a later
    // replacement is used.
    format_->colourChooser = [this](const QColor& c) { return colourChooser(c); };
    format_->onChange = [this](const std::function<void(TextFormat&)>& change, bool shared) {
        editor_.changeFormat(change, shared);
        refreshAll();
    };
    format_->onSameFormats = [this](bool on) {
        // The panel receives the state setSameFormats reports, which may differ from what was
        // asked.
        const bool now = editor_.setSameFormats(on);
        refreshAll();
        return now;
    };
    fl->addWidget(format_);
    layout->addStretch(1);
    scroll->setWidget(body);
    // The panel scrolls down only: it is as wide as its widest row of
    // controls, so that every button shows its whole caption.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The minimum width is the content's minimum width, plus a vertical scroll bar, plus the frame
    // on both sides.
    scroll->setMinimumWidth(body->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    panel_->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, panel_);
    // Showing or hiding the panel may move the zoom centre (see placeZoomCentre).
    connect(panel_, &QDockWidget::visibilityChanged, this, [this] { placeZoomCentre(); });
    // The command's caption says what it will do: show or hide the panel
    // (closed by its own button too).
    // (Also emitted while the window is destroyed: the handler reaches only
    // the action, through a guard, and the dock that emits.)
    connect(
        panel_, &QDockWidget::visibilityChanged, this,
        [caption = QPointer<QAction>(actions_.value(QStringLiteral("acPanneau"))), dock = panel_] {
            if (!caption) return;
            const int message = dock->isHidden() ? 600 : 601;
            caption->setProperty("message", message);
            caption->setText(vmsg(message));
        });
}

void CurvesWindow::addPersonalText()
{
    const QString text = text_->toPlainText().simplified();
    // Empty text is ignored, and so is text equal to the box's placeholder (message 181), both
    // compared after simplifying whitespace.
    if (text.isEmpty() || text == vmsg(181).simplified()) return;
    // Nothing is added without the user's confirmation.
    if (!prompts().yesNo(vmsg(188))) return;
    QString error;
    if (!personalTexts_.add(text, &error)) {
        // A failure with no error text returns silently. One with text shows it after message 595.
        if (!error.isEmpty()) prompts().error(vmsg(595) + QLatin1Char(' ') + error);
        return;
    }
    // The list is rebuilt from the store rather than edited in place.
    personal_->clear();
    personal_->addItems(personalTexts_.texts());
    prompts().information(vmsg(208));
}

void CurvesWindow::removePersonalText()
{
    const int row = personal_->currentRow();
    // Without a selected row nothing is removed or asked.
    if (row < 0) return;
    if (!prompts().yesNo(vmsg(182))) return;
    QString error;
    if (!personalTexts_.remove(row, &error)) {
        if (!error.isEmpty()) prompts().error(vmsg(595) + QLatin1Char(' ') + error);
        return;
    }
    personal_->clear();
    personal_->addItems(personalTexts_.texts());
}

void CurvesWindow::showCombinations()
{
    // Each tool, and what Ctrl, Alt and both make of it (and where).
    struct Row {
        CurveTool tool;
        CurveTool ctrl;
        int ctrlWhere;
        CurveTool ctrl2;
        int ctrl2Where;
        CurveTool alt;
        int altWhere;
        CurveTool both;
        int bothWhere;
        CurveTool both2;
        int both2Where;
    };
    // Caption messages for where each modifier applies, used in parentheses in the cells.
    constexpr int on = 613, out = 614, handles = 616, points = 617;
    // The rows follow CurvesGestures::effectiveTool, one for every tool that a
    // modifier changes.
    const Row rows[] = {
        {CurveTool::CreatePoints, CurveTool::SymmetricInflexion, on, CurveTool::SelectPoints, out,
         CurveTool::AsymmetricInflexion, handles, CurveTool::SelectPoints, points,
         CurveTool::SelectTraces, out},
        {CurveTool::AddPoint, CurveTool::AddPointDesignation, points, CurveTool::None, 0,
         CurveTool::None, 0, CurveTool::None, 0, CurveTool::None, 0},
        {CurveTool::DeletePoint, CurveTool::DeletePointDesignation, points, CurveTool::None, 0,
         CurveTool::None, 0, CurveTool::None, 0, CurveTool::None, 0},
        {CurveTool::SymmetricInflexion, CurveTool::SelectPoints, points, CurveTool::None, 0,
         CurveTool::AsymmetricInflexion, handles, CurveTool::SelectTraces, out, CurveTool::None, 0},
        {CurveTool::AsymmetricInflexion, CurveTool::SelectPoints, points, CurveTool::None, 0,
         CurveTool::None, 0, CurveTool::SelectTraces, out, CurveTool::None, 0},
        {CurveTool::SelectPoints, CurveTool::SymmetricInflexion, 0, CurveTool::None, 0,
         CurveTool::AsymmetricInflexion, handles, CurveTool::SelectTraces, 0, CurveTool::None, 0},
        {CurveTool::CutTrace, CurveTool::CutDesignation, points, CurveTool::None, 0,
         CurveTool::SelectTraces, points, CurveTool::None, 0, CurveTool::None, 0},
        {CurveTool::InitialisePoint, CurveTool::InitialiseDesignation, points, CurveTool::None, 0,
         CurveTool::None, 0, CurveTool::None, 0, CurveTool::None, 0},
    };
    // The designation variants only point at a point: they
    // take their tool's caption and "désignation".
    constexpr std::pair<CurveTool, CurveTool> designations[] = {
        {CurveTool::AddPointDesignation, CurveTool::AddPoint},
        {CurveTool::DeletePointDesignation, CurveTool::DeletePoint},
        {CurveTool::CutDesignation, CurveTool::CutTrace},
        {CurveTool::InitialiseDesignation, CurveTool::InitialisePoint}};
    // A designation variant is captioned with its base tool's caption, followed by " - " and
    // message 720. Other tools use their kTools caption, and tools absent from kTools give an
    // empty string.
    const auto caption = [&designations](CurveTool tool) {
        for (const auto& [variant, of] : designations)
            if (variant == tool) {
                for (const auto& [number, message] : kTools)
                    if (number == of) return vmsg(message) + QStringLiteral(" - ") + vmsg(720);
            }
        for (const auto& [number, message] : kTools)
            if (number == tool) return vmsg(message);
        return QString();
    };
    // A cell joins up to two tools with "; ", each followed by its where message in parentheses
    // when that is nonzero. For example, the CreatePoints row's Ctrl cell reads
    // "SymmetricInflexion caption (613); SelectPoints caption (614)" with their texts.
    const auto cell = [&caption](CurveTool tool, int where, CurveTool tool2, int where2) {
        QString text;
        if (tool != CurveTool::None)
            text = caption(tool) + (where ? QStringLiteral(" (") + vmsg(where) + ')' : QString());
        if (tool2 != CurveTool::None)
            text += QStringLiteral("; ") + caption(tool2) +
                    (where2 ? QStringLiteral(" (") + vmsg(where2) + ')' : QString());
        return text;
    };
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("FCOMB"));
    dialog.setWindowTitle(vmsg(609));
    auto* layout = new QVBoxLayout(&dialog);
    // One row per entry of rows, and one column per modifier combination.
    auto* table = new QTableWidget(int(std::size(rows)), 3, &dialog);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("+ CTRL"), QStringLiteral("+ ALT"), QStringLiteral("+ CTRL + ALT")});
    for (int r = 0; r < int(std::size(rows)); ++r) {
        const Row& row = rows[r];
        table->setVerticalHeaderItem(r, new QTableWidgetItem(caption(row.tool)));
        table->setItem(
            r, 0, new QTableWidgetItem(cell(row.ctrl, row.ctrlWhere, row.ctrl2, row.ctrl2Where)));
        table->setItem(r, 1, new QTableWidgetItem(cell(row.alt, row.altWhere, CurveTool::None, 0)));
        table->setItem(
            r, 2, new QTableWidgetItem(cell(row.both, row.bothWhere, row.both2, row.both2Where)));
    }
    // The table is read-only.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->resizeColumnsToContents();
    layout->addWidget(table);
    dialog.resize(1250, 360); // the eight rows whole
    dialog.exec();
}

void CurvesWindow::storeText()
{
    // The window is refreshed only when the editor reports that the text changed.
    if (editor_.setText(text_->toPlainText())) refreshAll();
}

void CurvesWindow::applyPreferences()
{
    horizontal_->setVisible(prefs_.horizontalBar());
    vertical_->setVisible(prefs_.verticalBar());
    // The colours and preview values are written straight into the drawing through edit(), without
    // an undo step.
    editor_.edit().backgroundColour = prefs_.backgroundColour();
    view_->traceColour = prefs_.traceColour();
    editor_.edit().traceColour = view_->traceColour;
    view_->gridMajorColour = prefs_.gridMajorColour();
    view_->gridMinorColour = prefs_.gridMinorColour();
    editor_.edit().previewWidth = prefs_.previewWidth();
    editor_.edit().previewColour = prefs_.previewColour();
    editor_.vtgFolder = prefs_.folder(QStringLiteral("DP"));
    view_->update();
}

void CurvesWindow::showPanelCaption()
{
    QAction* a = actions_.value(QStringLiteral("acPanneau"));
    if (!a || !panel_) return;
    // Message 600 when the panel is hidden, 601 when it shows.
    const int message = panel_->isHidden() ? 600 : 601;
    a->setProperty("message", message);
    a->setText(vmsg(message));
}

void CurvesWindow::refreshAll()
{
    showPanelCaption();
    // While the free transformation runs only the transformation reacts.
    const bool free = !editor_.transforming();
    if (panel_) panel_->widget()->setEnabled(free);
    statusBar()->setEnabled(free);
    setWindowTitle(vmsg(500) + QStringLiteral(" - ") + editor_.displayName() +
                   (editor_.isModified() ? QStringLiteral(" *") : QString()));
    actions_.value("acAnnuler")->setEnabled(editor_.history().canUndo());
    actions_.value("acRefaire")->setEnabled(editor_.history().canRedo());
    // The export actions are enabled only when an exportToDrawing callback is set.
    const bool exportable = bool(exportToDrawing);
    actions_.value("acExportTrace")->setEnabled(exportable);
    actions_.value("acExportTexte")->setEnabled(exportable);
    // Both colour panels are repainted from the current words. While rendering, the trace panel
    // shows the preview colour. Each panel is checked for null because refreshAll can run before
    // the status bar is built.
    for (const auto& [panel, word] :
         {std::pair{traceColour_,
                    view_->rendering ? editor_.drawing().previewColour : view_->traceColour},
          std::pair{backgroundColour_, editor_.drawing().backgroundColour}})
        if (panel)
            panel->setStyleSheet(QStringLiteral("background-color: %1;")
                                     .arg(colorFromWord(std::uint32_t(word)).name()));
    if (zoom_ && zoom_->value() != editor_.zoomPercent()) {
        // The blocker keeps the valueChanged handler from writing the zoom back to the editor.
        const QSignalBlocker quiet(zoom_);
        zoom_->setValue(editor_.zoomPercent());
    }
    // Selecting a trace loads its format into the controls.
    const int i = editor_.currentTrace;
    if (format_ && i >= 0 && i < int(editor_.drawing().traces.size())) {
        // The trace's format is loaded into currentFormat only when the current trace changes.
        // While it stays the same, currentFormat, possibly edited since, is what the panel shows.
        if (i != shownTrace_) editor_.currentFormat = editor_.drawing().traces[size_t(i)].format;
        format_->show(editor_.currentFormat);
    }
    shownTrace_ = i;
    // The text box shows the current trace's text.
    if (text_ && i >= 0 && i < int(editor_.drawing().traces.size()) &&
        text_->toPlainText() != editor_.drawing().traces[size_t(i)].text) {
        // Updated only when the text differs, with signals blocked so that storeText does not run.
        const QSignalBlocker quiet(text_);
        text_->setPlainText(editor_.drawing().traces[size_t(i)].text);
    }
    view_->update();
}

void CurvesWindow::openFile()
{
    // Nothing is opened when the editor refuses to replace the current drawing.
    if (!editor_.mayReplace()) return;
    const QString path = prompts().openFile(vmsg(592), editor_.vtgFolder, vmsg(593));
    if (path.isEmpty()) return;
    if (editor_.open(path, false)) {
        // After a successful open, rendering mode is turned off and its action unchecked.
        view_->rendering = false;
        actions_.value("acRendu")->setChecked(false);
    }
}

void CurvesWindow::addFile()
{
    const QString path = prompts().openFile(vmsg(592), editor_.vtgFolder, vmsg(593));
    // Adding a file merges into the drawing, so the editor is not asked whether the current
    // drawing may be replaced.
    if (!path.isEmpty()) editor_.addDrawing(path);
}

void CurvesWindow::addBackground()
{
    const QString path = prompts().openFile(vmsg(513), prefs_.folder(QStringLiteral("DI")),
                                            Pictures::readableMasks().join(QLatin1Char(' ')));
    // A loaded background is committed as a MoveTraces step.
    if (!path.isEmpty() && editor_.loadBackground(path)) editor_.commit(step::MoveTraces);
}

QImage CurvesWindow::textPicture()
{
    // The checks run in order (no traces, no text, too many letters), each showing its own message
    // and returning a null picture.
    if (editor_.drawing().traces.empty()) {
        prompts().information(vmsg(264));
        return {};
    }
    if (!TextPainter::hasText(editor_.drawing())) {
        prompts().information(vmsg(263));
        return {};
    }
    if (TextPainter::tooManyLetters(editor_.drawing())) {
        prompts().information(vmsg(kTooManyLetters)
                                  .arg(TextPainter::letterCount(editor_.drawing()))
                                  .arg(TextPainter::kMaxLettersInAll));
        return {};
    }
    QSize refused;
    const QImage picture = editor_.textPicture(15, &refused);
    // A non-empty refused size means the picture would exceed a cap. Otherwise a null picture gets
    // the general message.
    if (!refused.isEmpty())
        refuseSize(refused);
    else if (picture.isNull())
        prompts().information(vmsg(597));
    return picture;
}

QImage CurvesWindow::tracePicture()
{
    if (editor_.drawing().traces.empty()) {
        prompts().information(vmsg(264));
        return {};
    }
    if (TraceRenderer::tooLongToStroke(editor_.drawing(), prefs_.previewWidth())) {
        // The length is reported from a copy mapped through a default ViewTransform, leaving the
        // editor's drawing as it is.
        TraceDrawing unit = editor_.drawing();
        unit.toView(ViewTransform{});
        prompts().information(vmsg(kTooLongToStroke)
                                  .arg(TraceRenderer::strokedLength(unit))
                                  .arg(TraceRenderer::kMaxStrokedLength));
        return {};
    }
    QSize refused;
    const QImage picture =
        editor_.tracePicture(prefs_.previewWidth(), prefs_.previewColour(), 15, &refused);
    if (!refused.isEmpty())
        refuseSize(refused);
    else if (picture.isNull())
        prompts().information(vmsg(597));
    return picture;
}

// A picture beyond the caps of every picture: which cap, and the size asked.
void CurvesWindow::refuseSize(const QSize& size)
{
    // limitOf tells which cap the size breaks. The message shows the width, the height and that
    // cap.
    const bool side =
        TraceRenderer::limitOf(size.width(), size.height()) == TraceRenderer::Limit::Side;
    prompts().information(vmsg(side ? kPictureBeyondSide : kPictureBeyondArea)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(side ? qint64(kMaxSide) : kMaxPixels));
}

void CurvesWindow::savePicture(bool print, bool text)
{
    const QImage picture = text ? textPicture() : tracePicture();
    if (picture.isNull()) return;
    // An unsaved drawing gives no suggested name.
    PictureSaveWindow w(picture, editor_.filePath().isEmpty() ? QString() : editor_.displayName(),
                        prefs_, this);
    // Printing goes through the window too: the size on the page and the
    // preview are chosen there.
    if (print)
        w.execForPrint();
    else
        w.exec();
}

void CurvesWindow::exportPicture(bool text)
{
    // Without a callback, export does nothing (its actions are disabled as well).
    if (!exportToDrawing) return;
    const QImage picture = text ? textPicture() : tracePicture();
    if (picture.isNull()) return;
    exportToDrawing(picture);
}

void CurvesWindow::closeEvent(QCloseEvent* e)
{
    // Closing is refused when the editor refuses to give up the drawing.
    if (!editor_.mayReplace()) {
        e->ignore();
        return;
    }
    e->accept();
}

void CurvesWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show scrolls to the middle of the view, with margins of half the viewport.
    if (!centred_) {
        centred_ = true;
        scroll_->ensureVisible(view_->width() / 2, view_->height() / 2,
                               scroll_->viewport()->width() / 2, scroll_->viewport()->height() / 2);
    }
    placeZoomCentre();
    // Captions follow the designer's language each time the window shows.
    for (QAction* a : actions_)
        a->setText(vmsg(a->property("message").toInt()));
    refreshAll();
}

void CurvesWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Maximising or restoring can change whether the zoom centre is shifted.
    if (e->type() == QEvent::WindowStateChange) placeZoomCentre();
}

// The panel's dock is destroyed after the window's own members: its last
// visibility signals must no longer reach them.
CurvesWindow::~CurvesWindow()
{
    if (panel_) panel_->disconnect(this);
}

void CurvesWindow::placeZoomCentre()
{
    // The shift applies only when the window is maximised with the panel visible. When it is
    // unchanged nothing happens. Otherwise the view size is set again with the new shift and the
    // window is refreshed.
    const bool shift = isMaximized() && panel_ && panel_->isVisible();
    if (shift == panelShift_) return;
    panelShift_ = shift;
    editor_.setViewSize(ViewTransform::kInitialSide, ViewTransform::kInitialSide, shift);
    refreshAll();
}

bool CurvesWindow::parametricTransformation()
{
    const auto frame = editor_.parametricFrame(view_->penWidth);
    if (!frame) return false;
    ParametricWindow w(*frame, this);
    // The transformation runs only when a frame exists, the dialog is accepted with something
    // ticked, and parameters are given. Otherwise the result is false.
    if (w.exec() != QDialog::Accepted || !w.anyTicked()) return false;
    const auto p = w.parameters();
    return p && editor_.parametric(*p, view_->penWidth);
}

} // namespace qiro::curves
