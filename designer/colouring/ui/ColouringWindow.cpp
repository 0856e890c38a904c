/*
 * Builds and runs the colouring dialog: the initial, working and final views on the left, or the
 * semé editor in their place, and a tool panel on the right whose stacked pages follow the chosen
 * tool. One dialog is kept for the program's run and reopened either on a drawing window's image
 * (open) or for creating semés (openForSemes), and each opening resets the tools and options.
 * Clicks on the working view go to the ColouringSession, which holds the source, result and
 * history; the window shows its result and feeds it the tool, colour, tinctures, luminance,
 * contrast and tolerances from its widgets. Validating asks the session to validate and then marks
 * the drawing window changed.
 */
#include "ColouringWindow.h"

#include "Cursors.h"
#include "colouring/Palettes.h"
#include "colouring/QuickColourGrid.h"
#include "colouring/ui/ColouringView.h"
#include "colouring/ui/SemePages.h"
#include "colouring/ui/ToolButton.h"
#include "layers/ui/DrawingWindow.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"

#include "ColorWord.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "RgbPickerFrame.h"
#include "ScreenFit.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

// The documented width of the tool panel.
constexpr int kPanelWidth = 340;

using Tool = ColouringSession::Tool;

constexpr int kUnreadable = 151;
constexpr int kAdjustFailed = 147;
constexpr int kNoFurFolder = 785;
// Turned by colorFromWord into the background of whichever luminance or contrast edit the
// adjustment slider drives.
constexpr quint32 kActiveEditColour = 16698832; // a Windows colour word
constexpr int kTileWidth = 88;                  // a tincture tile; long names take two lines
// The indices of pages_; buildToolPanel must add the pages in this same order.
enum Page { kTinctures = 0, kColour = 1, kSemes = 2, kTolerance = 3 };

// One tool: its action and button object names, its caption's message number and its cursor
// number; applyLanguage relies on toolActions_ being built in kTools order.
struct ToolRow {
    Tool tool;
    const char* action;
    const char* button;
    int caption;
    int cursor;
};
constexpr ToolRow kTools[] = {
    {Tool::Pipette, "hco599", "ouPIP", 2573, 32},     {Tool::Colour, "hco600", "ouPPT", 2574, 31},
    {Tool::Tincture, "hco601", "ouEMX", 2575, 30},    {Tool::Seme, "hco603", "ouSEM", 2576, 33},
    {Tool::Transparent, "hco700", "ouTRA", 2577, 34}, {Tool::Opaque, "hco701", "ouOPA", 2578, 35},
};

// Starts white and keeps, across openings, the source colour under the last click that marked
// pixels; ColouringModule's group recolouring reads it through lastPicked.
markers::Rgb& lastPickedColour()
{
    static markers::Rgb colour = markers::kWhite;
    return colour;
}

const ToolRow& rowOf(Tool t)
{
    for (const ToolRow& r : kTools)
        if (r.tool == t) return r;
    // A tool absent from the table falls back to the tincture row.
    return kTools[2];
}

QSlider* zoomBar(QWidget* parent, const char* name)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    // The value stays at 0, zoom 1.0, until it is set.
    s->setRange(ColouringView::kMinZoom, ColouringView::kMaxZoom);
    return s;
}

// A tincture's name as its tile shows it: on one line when it fits the
// width, else on two, cut after the last hyphen or space that keeps the
// first line within it ("contre-" / "hermine").
QString tileCaption(const QString& name, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(name) <= width) return name;
    // Scanned from the end, so the first break that fits gives the longest first line; a hyphen
    // stays at the end of the first line and a space is dropped; k stops at 1, so a leading
    // separator is never a break.
    for (qsizetype k = name.size() - 1; k > 0; --k) {
        const QChar c = name.at(k);
        if (c != QLatin1Char('-') && c != QLatin1Char(' ')) continue;
        const QString first = name.left(c == QLatin1Char('-') ? k + 1 : k);
        if (metrics.horizontalAdvance(first) <= width)
            return first + QLatin1Char('\n') + name.mid(k + 1);
    }
    // No break fits: the name stays on one line, however wide.
    return name;
}

} // namespace

ColouringWindow::ColouringWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCOLOR"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(ScreenFit::boundedSize(this, QSize(1180, 780)));

    // Built in this order, which is also the order of the keyboard focus.
    QWidget* views = buildWorkingViews();
    QWidget* finalView = buildFinalView();
    QWidget* panel = buildToolPanel();
    const Preferences& prefs = Preferences::global();
    // The left pages: the colouring views (tbsGC) or the semé editing page.
    auto* colouringPage = new QSplitter(Qt::Horizontal);
    colouringPage->setObjectName(QStringLiteral("tbsGC"));
    colouringPage->addWidget(views);
    colouringPage->addWidget(finalView);
    colouringPage->setStretchFactor(1, 1);
    // The left views get the stored zone width plus a margin; the final view takes the stretch.
    colouringPage->setSizes({prefs.zoneWidth + 40, 700});
    // The semé editor is page 1 of leftPages_ and the colouring views page 0; editingSeme compares
    // the current page with it.
    semeEdit_ = new SemeEditPage;
    leftPages_ = new QStackedWidget(this);
    leftPages_->addWidget(colouringPage);
    leftPages_->addWidget(semeEdit_);
    auto* outer = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(leftPages_);
    outer->addWidget(panel);
    outer->setStretchFactor(0, 1);
    // The panel starts at its documented width and does not stretch.
    outer->setSizes({prefs.zoneWidth + 740, kPanelWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(outer);
    // Connected only now that every widget it refers to, the semé editor included, exists.
    wire();

    // Enter in an edit applies the edit; it must not press a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // No adjustment mode at first: the slider is disabled and both edits are disabled and white.
    setAdjustMode(0);
    applyLanguage();
}

// Left: the initial view above the working view, with its zoom.
QWidget* ColouringWindow::buildWorkingViews()
{
    const Preferences& prefs = Preferences::global();
    auto* left = new QSplitter(Qt::Vertical, this);
    initial_ = new ColouringView(left);
    initial_->setObjectName(QStringLiteral("C_iA"));
    initial_->setMinimumSize(60, 60);
    // The preferences' zone size is the initial view's starting size; panelResized writes it back
    // when the splitter moves.
    initial_->resize(prefs.zoneWidth, prefs.zoneHeight);
    auto* workingBox = new QWidget(left);
    auto* wl = new QVBoxLayout(workingBox);
    wl->setContentsMargins(0, 0, 0, 0);
    workingZoom_ = zoomBar(workingBox, "tsxh_tkT");
    workingArea_ = new QScrollArea(workingBox);
    working_ = new ColouringView;
    working_->setObjectName(QStringLiteral("C_iT"));
    workingArea_->setWidget(working_);
    wl->addWidget(workingZoom_);
    wl->addWidget(workingArea_, 1);
    left->addWidget(initial_);
    left->addWidget(workingBox);
    left->setSizes({prefs.zoneHeight, 400});
    // Each splitter move reports the left column's width less 2 and the initial view's height as
    // the new zone size.
    connect(left, &QSplitter::splitterMoved, this,
            [this, left] { panelResized(left->width() - 2, initial_->height()); });
    return left;
}

// Middle: the final view, with its zoom.
QWidget* ColouringWindow::buildFinalView()
{
    auto* middle = new QWidget(this);
    auto* ml = new QVBoxLayout(middle);
    ml->setContentsMargins(0, 0, 0, 0);
    finalZoom_ = zoomBar(middle, "tsxh_tkF");
    finalArea_ = new QScrollArea(middle);
    final_ = new ColouringView;
    final_->setObjectName(QStringLiteral("C_iF"));
    // Only the final view pans by dragging; its clicks still reach the pipette.
    final_->setDraggable(true);
    finalArea_->setWidget(final_);
    ml->addWidget(finalZoom_);
    ml->addWidget(finalArea_, 1);
    return middle;
}

// Right: the tools, their pages, the options and the buttons.
QWidget* ColouringWindow::buildToolPanel()
{
    auto* right = new QWidget(this);
    // At least the documented width; wider where a language's captions
    // need it.
    right->setMinimumWidth(kPanelWidth);
    right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* rl = new QVBoxLayout(right);
    auto* toolRow = new QHBoxLayout;
    // Each action carries its tool as data, which chooseTool and toolAction match against.
    auto* toolGroup = new QActionGroup(this);
    for (const ToolRow& r : kTools) {
        QAction* a = addToolButton(toolGroup, toolRow, right, r.action, r.button, r.cursor);
        a->setData(int(r.tool));
        toolActions_ << a;
        connect(a, &QAction::triggered, this, [this, t = r.tool] { chooseTool(t); });
    }
    toolRow->addStretch();
    rl->addLayout(toolRow);

    pages_ = new QStackedWidget(right);
    // Added in the order of Page: tinctures, colour, semés, tolerance.
    pages_->addWidget(buildTincturePage());
    pages_->addWidget(buildColourPage());
    // Semés: the list of the saved semés, the semé tool's material.
    semeList_ = new SemeListPage;
    semeList_->setFolder(Paths::global().personalSemes());
    pages_->addWidget(semeList_);

    pages_->addWidget(buildTolerancePage());
    // The pages scroll when the screen is short, so that the options and the
    // buttons below them stay on screen.
    pagesArea_ = new QScrollArea(right);
    pagesArea_->setObjectName(QStringLiteral("C_scPages"));
    pagesArea_->setWidget(pages_);
    pagesArea_->setWidgetResizable(true);
    pagesArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pagesArea_->setFrameShape(QFrame::NoFrame);
    // Set once here and again whenever the captions or the tiles change.
    fitPagesWidth();
    rl->addWidget(pagesArea_, 1);

    auto* options = new QHBoxLayout;
    ensemble_ = new QCheckBox(right);
    ensemble_->setObjectName(QStringLiteral("tsxc_cxZA"));
    greyed_ = new QCheckBox(right);
    greyed_->setObjectName(QStringLiteral("tsxc_cxCX"));
    options->addWidget(ensemble_);
    options->addWidget(greyed_);
    rl->addLayout(options);
    auto* history = new QHBoxLayout;
    undo_ = new QPushButton(QStringLiteral("<"), right);
    undo_->setObjectName(QStringLiteral("btANI"));
    redo_ = new QPushButton(QStringLiteral(">"), right);
    redo_->setObjectName(QStringLiteral("btACI"));
    history->addWidget(undo_);
    history->addWidget(redo_);
    rl->addLayout(history);
    auto* buttons = new QHBoxLayout;
    validate_ = new QPushButton(right);
    validate_->setObjectName(QStringLiteral("tsxc_btZK"));
    cancel_ = new QPushButton(right);
    cancel_->setObjectName(QStringLiteral("tsxc_btAN"));
    buttons->addWidget(validate_);
    buttons->addWidget(cancel_);
    rl->addLayout(buttons);
    return right;
}

// The tinctures page: the palette, the tiles, the preview and the adjustment.
QWidget* ColouringWindow::buildTincturePage()
{
    auto* tincturePage = new QWidget;
    tincturePage->setObjectName(QStringLiteral("tbsDC"));
    auto* tp = new QVBoxLayout(tincturePage);
    palettes_ = new QComboBox(tincturePage);
    palettes_->setObjectName(QStringLiteral("cb_PALC"));
    tp->addWidget(palettes_);
    auto* tileArea = new QScrollArea(tincturePage);
    tileArea->setObjectName(QStringLiteral("C_scC"));
    tileBox_ = new QWidget;
    auto* tileGrid = new QGridLayout(tileBox_);
    tileArea->setWidget(tileBox_);
    tileArea->setWidgetResizable(true);
    // Three tiles a row, scrolled down only.
    tileArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for three tiles, their two gaps, the grid margins, a vertical scroll bar and
    // both frame sides, so no row is cut.
    tileArea->setMinimumWidth(
        3 * kTileWidth + 2 * tileGrid->horizontalSpacing() + tileGrid->contentsMargins().left() +
        tileGrid->contentsMargins().right() + tileArea->verticalScrollBar()->sizeHint().width() +
        2 * tileArea->frameWidth());
    tp->addWidget(tileArea, 1);
    auto* adjustRow = new QGridLayout;
    preview_ = new QLabel(tincturePage);
    preview_->setObjectName(QStringLiteral("C_iE"));
    preview_->setFixedSize(TinctureSet::kPreviewWidth, TinctureSet::kPreviewHeight);
    luminanceButton_ = new QPushButton(tincturePage);
    luminanceButton_->setObjectName(QStringLiteral("C_btLu"));
    luminanceButton_->setCheckable(true);
    contrastButton_ = new QPushButton(tincturePage);
    contrastButton_->setObjectName(QStringLiteral("C_btCt"));
    contrastButton_->setCheckable(true);
    luminanceEdit_ = new QLineEdit(QStringLiteral("0"), tincturePage);
    luminanceEdit_->setObjectName(QStringLiteral("tsxh_EdLum"));
    contrastEdit_ = new QLineEdit(QStringLiteral("0"), tincturePage);
    contrastEdit_->setObjectName(QStringLiteral("tsxh_EdCst"));
    adjust_ = new QSlider(Qt::Horizontal, tincturePage);
    adjust_->setObjectName(QStringLiteral("C_tckLC"));
    // One range for both settings; setAdjustMode decides which of them the slider drives.
    adjust_->setRange(-ColouringSession::kMaxSetting, ColouringSession::kMaxSetting);
    adjustRow->addWidget(preview_, 0, 0, 3, 1);
    adjustRow->addWidget(luminanceButton_, 0, 1);
    adjustRow->addWidget(luminanceEdit_, 0, 2);
    adjustRow->addWidget(contrastButton_, 1, 1);
    adjustRow->addWidget(contrastEdit_, 1, 2);
    adjustRow->addWidget(adjust_, 2, 1, 1, 2);
    tp->addLayout(adjustRow);
    return tincturePage;
}

// The plain colour page: the picker, the quick grid and the swatch.
QWidget* ColouringWindow::buildColourPage()
{
    auto* colourPage = new QWidget;
    colourPage->setObjectName(QStringLiteral("tbsDU"));
    auto* cp = new QHBoxLayout(colourPage);
    picker_ = new RgbPickerFrame(colourPage);
    picker_->setObjectName(QStringLiteral("C_cf"));
    picker_->setBarCursor(cursorFor(32));
    cp->addWidget(picker_, 0, Qt::AlignTop);
    auto* gridColumn = new QVBoxLayout;
    grid_ = new QLabel(colourPage);
    grid_->setObjectName(QStringLiteral("C_iGC"));
    grid_->setPixmap(QPixmap::fromImage(QuickColourGrid::picture()));
    grid_->setFixedSize(QuickColourGrid::kWidth, QuickColourGrid::kHeight);
    // Presses on the grid go to eventFilter, which reads the colour under them.
    grid_->installEventFilter(this);
    swatch_ = new QLabel(colourPage);
    swatch_->setObjectName(QStringLiteral("C_iUE"));
    swatch_->setFixedSize(QuickColourGrid::kWidth, 30);
    gridColumn->addWidget(grid_);
    gridColumn->addWidget(swatch_);
    gridColumn->addStretch();
    cp->addLayout(gridColumn);
    return colourPage;
}

// The tolerance page of the transparent and opaque tools.
QWidget* ColouringWindow::buildTolerancePage()
{
    auto* tolerancePage = new QWidget;
    tolerancePage->setObjectName(QStringLiteral("tbsDT"));
    auto* tl = new QVBoxLayout(tolerancePage);
    transparentTolerance_ = new QSlider(Qt::Horizontal, tolerancePage);
    transparentTolerance_->setObjectName(QStringLiteral("tbkTRA"));
    opaqueTolerance_ = new QSlider(Qt::Horizontal, tolerancePage);
    opaqueTolerance_->setObjectName(QStringLiteral("C_tbToler"));
    // Both sliders share the page; chooseTool shows only the current tool's.
    for (QSlider* s : {transparentTolerance_, opaqueTolerance_}) {
        s->setRange(0, ColouringSession::kMaxTolerance);
        s->setValue(ColouringSession::kDefaultTolerance);
        tl->addWidget(s);
        connect(s, &QSlider::valueChanged, this, [this] {
            // Either slider's change copies both values into the session and refreshes the
            // read-only edit.
            session_.transparentTolerance = transparentTolerance_->value();
            session_.opaqueTolerance = opaqueTolerance_->value();
            updateToleranceEdit();
        });
    }
    toleranceEdit_ = new QLineEdit(tolerancePage);
    toleranceEdit_->setObjectName(QStringLiteral("C_edToler"));
    toleranceEdit_->setReadOnly(true);
    tl->addWidget(toleranceEdit_);
    tl->addStretch();
    return tolerancePage;
}

void ColouringWindow::wire()
{
    // The zoom bars drive their views directly; the views clamp the position.
    connect(workingZoom_, &QSlider::valueChanged, working_, &ColouringView::setZoomPosition);
    connect(finalZoom_, &QSlider::valueChanged, final_, &ColouringView::setZoomPosition);
    connect(working_, &ColouringView::clicked, this, &ColouringWindow::clickWorking);
    // The pipette of the initial and final views reads the picture each view shows; Alt sends the
    // colour to the picker's slot 1 instead of 0, and slot 0 is selected again afterwards so later
    // colours go there.
    auto pipette = [this](const ColouringView* view, QPoint p, Qt::KeyboardModifiers m) {
        if (session_.tool != Tool::Pipette) return;
        if (const auto c = ColouringSession::pixelAt(view->picture(), p)) {
            picker_->selectSlot(m & Qt::AltModifier ? 1 : 0);
            picker_->setColour(c->color());
            picker_->selectSlot(0);
        }
    };
    connect(initial_, &ColouringView::clicked, this,
            [this, pipette](QPoint p, Qt::KeyboardModifiers m) { pipette(initial_, p, m); });
    connect(final_, &ColouringView::clicked, this,
            [this, pipette](QPoint p, Qt::KeyboardModifiers m) { pipette(final_, p, m); });
    connect(picker_, &RgbPickerFrame::colourChanged, this, [this](const QColor& c) {
        // The plain-colour tool lays the picker's colour; the swatch mirrors it.
        session_.colour = markers::Rgb::of(c);
        showSwatch();
    });
    // activated comes only from the user, so loadPalettes calls choosePalette itself.
    connect(palettes_, &QComboBox::activated, this, &ColouringWindow::choosePalette);
    connect(ensemble_, &QCheckBox::toggled, this, [this](bool on) { session_.ensemble = on; });
    connect(greyed_, &QCheckBox::toggled, this, [this](bool on) { session_.greyed = on; });
    connect(undo_, &QPushButton::clicked, this, &ColouringWindow::undo);
    connect(redo_, &QPushButton::clicked, this, &ColouringWindow::redo);
    connect(validate_, &QPushButton::clicked, this, &ColouringWindow::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Checking a button enters its mode and unchecking it leaves adjustment; setAdjustMode
    // unchecks the other button.
    connect(luminanceButton_, &QPushButton::clicked, this,
            [this](bool on) { setAdjustMode(on ? 1 : 0); });
    connect(contrastButton_, &QPushButton::clicked, this,
            [this](bool on) { setAdjustMode(on ? 2 : 0); });
    connect(adjust_, &QSlider::valueChanged, this, [this](int v) {
        // Mode 0 ignores the slider; setAdjustMode also blocks its signals while placing it.
        if (adjustMode_ == 0) return;
        applySetting(v);
    });
    for (QLineEdit* e : {luminanceEdit_, contrastEdit_})
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            // The typed text is replaced by the setting read from it; applySetting is also called
            // directly because setValue emits nothing when the slider already holds v.
            const int v = ColouringSession::settingFromText(e->text());
            e->setText(QString::number(v));
            adjust_->setValue(v);
            applySetting(v);
        });
    // The semé tool's material follows the list's selection.
    connect(semeList_, &SemeListPage::materialChanged, this,
            [this] { session_.setSemeTexture(semeList_->texture()); });
    connect(semeList_, &SemeListPage::newRequested, this, [this] { enterSemeEditing(true); });
    connect(semeEdit_, &SemeEditPage::clicked, this, &ColouringWindow::colourSeme);
    connect(semeEdit_, &SemeEditPage::saveRequested, this, &ColouringWindow::saveSeme);
    connect(semeEdit_, &SemeEditPage::cancelRequested, this, &ColouringWindow::leaveSemeEditing);
    // The dialog outlives its closing (see shared), so finishing puts it back in its colouring
    // state for the next opening.
    connect(this, &QDialog::finished, this, [this] {
        session_.close();
        window_ = nullptr;
        // Closing leaves the semé creation mode, back to the tincture tool.
        creatingSemes_ = false;
        leftPages_->setCurrentIndex(0);
        for (Tool t : {Tool::Transparent, Tool::Opaque})
            showTool(t, true);
        chooseTool(Tool::Tincture);
    });
}

void ColouringWindow::applyLanguage()
{
    setWindowTitle(msg(330));
    for (int i = 0; i < int(toolActions_.size()); ++i) {
        // toolActions_ was filled in kTools order, so index i takes row i's caption.
        toolActions_[i]->setText(msg(kTools[i].caption));
        toolActions_[i]->setToolTip(msg(kTools[i].caption));
    }
    luminanceButton_->setText(msg(2566));
    contrastButton_->setText(msg(2567));
    ensemble_->setText(msg(2564));
    greyed_->setText(msg(2565));
    greyed_->setToolTip(msg(386));
    undo_->setToolTip(msg(2569));
    redo_->setToolTip(msg(2570));
    // The validate button's caption depends on whether semés are being created.
    validate_->setText(msg(creatingSemes_ ? 5 : 343));
    cancel_->setText(msg(2568));
    semeList_->applyLanguage();
    semeEdit_->applyLanguage();
    transparentTolerance_->setToolTip(msg(2571));
    opaqueTolerance_->setToolTip(msg(2571));
    // The captions of this language may need a wider panel.
    fitPagesWidth();
}

void ColouringWindow::colourSelectedImage(DrawingWindow* window, QWidget* parent)
{
    if (!window) return;
    // The drawing is checked before the window opens; a refusal is shown as information or as an
    // error, as it says.
    const ColouringSession::Refusal r = ColouringSession::check(window->drawing());
    if (r.refused()) {
        if (r.information)
            prompts().information(r.text);
        else
            prompts().error(r.text);
        return;
    }
    ColouringWindow* w = shared(parent);
    // open reports its own failure.
    if (!w->open(window)) return;
    // The window is kept between runs: a language chosen meanwhile renames it.
    w->applyLanguage();
    // Maximised when shown by exec(): a dialog shown before exec() would not
    // become the modal window.
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    w->exec();
}

ColouringWindow* ColouringWindow::shared(QWidget* parent)
{
    // A QPointer becomes null once the dialog is destroyed, for instance with its parent, and a
    // new one is then made; parent counts only at creation.
    static QPointer<ColouringWindow> window;
    if (!window) window = new ColouringWindow(parent);
    return window;
}

void ColouringWindow::createSemes(QWidget* parent)
{
    ColouringWindow* w = shared(parent);
    // Refused while a colouring session is open.
    if (!w->openForSemes()) return;
    w->applyLanguage();
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    w->exec();
}

void ColouringWindow::loadPalettes()
{
    // The palette: the preferences' when they fix one, else the last chosen.
    const QStringList names = Palettes::names(Paths::global());
    palettes_->clear();
    palettes_->addItems(names);
    // With no palette the combo shows nothing and the tinctures are emptied.
    const int index = Palettes::openingIndex(int(names.size()));
    palettes_->setCurrentIndex(names.isEmpty() ? -1 : index);
    // Called directly: setCurrentIndex does not emit activated.
    choosePalette(names.isEmpty() ? -1 : index);
}

bool ColouringWindow::openForSemes()
{
    if (session_.isOpen()) return false;
    creatingSemes_ = true;
    loadPalettes();
    picker_->selectSlot(0);
    picker_->setColour(Qt::black);
    session_.colour = markers::kBlack;
    showSwatch();
    semeList_->reload();
    // An empty motif list is filled from the current category, so the editor has motifs to place.
    if (semeEdit_->motifs().empty())
        semeEdit_->chooseCategory(semeEdit_->categories()->currentIndex());
    // false keeps the canvas as it is.
    enterSemeEditing(false);
    return true;
}

bool ColouringWindow::editingSeme() const
{
    return leftPages_->currentWidget() == semeEdit_;
}

void ColouringWindow::enterSemeEditing(bool blank)
{
    // blank is true only for the list's new-semé request.
    if (blank) semeEdit_->canvas().blank();
    if (semeEdit_->motifs().empty())
        semeEdit_->chooseCategory(semeEdit_->categories()->currentIndex());
    leftPages_->setCurrentWidget(semeEdit_);
    // Its cancel goes back to the colouring views (leaveSemeEditing), which hold no image in semé
    // creation, so it is shown only in a colouring run.
    semeEdit_->cancelButton()->setVisible(!creatingSemes_);
    // Only the colour, tincture and semé tools act on the canvas (see colourSeme), so the others
    // are hidden.
    for (Tool t : {Tool::Transparent, Tool::Opaque, Tool::Pipette})
        showTool(t, false);
    chooseTool(Tool::Tincture);
    semeEdit_->canvasLabel()->setCursor(cursorFor(30));
    // Luminance and contrast return to 0 in the editor, and the preview shows the tincture
    // unadjusted.
    session_.setLuminance(0);
    session_.setContrast(0);
    setAdjustMode(0);
    refreshPreview();
    semeEdit_->refreshCanvas();
}

void ColouringWindow::leaveSemeEditing()
{
    leftPages_->setCurrentIndex(0);
    for (Tool t : {Tool::Transparent, Tool::Opaque})
        showTool(t, true);
    chooseTool(Tool::Seme);
}

qint64 ColouringWindow::colourSeme(QPoint p)
{
    Material material;
    // Holds the semé texture for the call, so that material.texture points into this function's
    // frame until colour() returns.
    TinctureTexture seme;
    switch (session_.tool) {
    case Tool::Colour:
        material.plain = session_.colour;
        break;
    case Tool::Tincture:
        material.texture = &session_.currentTexture();
        // No tincture chosen: nothing is coloured and 0 is returned.
        if (material.texture->isNull()) return 0;
        break;
    case Tool::Seme:
        seme = semeList_->texture();
        if (seme.isNull()) return 0;
        material.texture = &seme;
        break;
    default:
        return 0;
    }
    // The wait cursor is restored before redrawing, and the canvas is redrawn only when pixels
    // changed.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const qint64 n = semeEdit_->canvas().colour(p, material);
    QGuiApplication::restoreOverrideCursor();
    if (n > 0) semeEdit_->refreshCanvas();
    return n;
}

bool ColouringWindow::saveSeme()
{
    // No name means the question was cancelled; nothing is saved.
    const std::optional<QString> name = SemeNameDialog::ask(this);
    if (!name) return false;
    SemeList list(Paths::global().personalSemes());
    QString error;
    if (!list.save(semeEdit_->canvas().canvas(), *name, &error)) {
        // A name that SemeList accepts gets a message before the error; a rejected name shows the
        // error alone.
        prompts().error(SemeList::acceptableName(*name) ? msg(2906) + QLatin1Char(' ') + error
                                                        : error);
        return false;
    }
    // Marked saved so that validate does not ask about it again.
    semeEdit_->canvas().markSaved();
    semeList_->reload();
    const int saved = semeList_->list().indexOf(*name);
    if (saved >= 0) semeList_->select(saved);
    // In semé creation the editor stays open and the panel shows the list, the new semé selected
    // when found; in a colouring run the views come back.
    if (creatingSemes_)
        chooseTool(Tool::Seme); // the list on the right
    else
        leaveSemeEditing();
    return true;
}

bool ColouringWindow::open(DrawingWindow* window)
{
    // A missing window and a session that fails to open give the same error.
    if (!window || !session_.open(window->drawing())) {
        prompts().error(msg(kUnreadable));
        return false;
    }
    window_ = window;
    creatingSemes_ = false;
    leftPages_->setCurrentIndex(0);
    loadPalettes();
    semeList_->reload();

    // Each opening starts with the whole-image option ticked, greys off, black in slot 0 and the
    // tincture tool.
    ensemble_->setChecked(true);
    greyed_->setChecked(false);
    picker_->selectSlot(0);
    picker_->setColour(Qt::black);
    session_.colour = markers::kBlack;
    showSwatch();
    chooseTool(Tool::Tincture);
    setAdjustMode(0);

    const QImage& img = session_.initial();
    initial_->setPicture(img);
    // Fitted into the initial view's present size; showEvent fits it again once the dialog has its
    // final layout.
    initial_->fitInto(initial_->size());
    working_->setPicture(session_.source());
    // Both the bar and the view are set: setValue emits nothing when the bar is already at 0, and
    // the view may still hold the last run's zoom.
    workingZoom_->setValue(0);
    working_->setZoomPosition(0);
    fitFinalZoom();
    showResult();
    updateToleranceEdit();
    return true;
}

void ColouringWindow::fitFinalZoom()
{
    if (session_.initial().isNull()) return;
    // The largest step whose zoom does not exceed the panel's height over
    // the image's, searched downward from 40.
    const int panel = std::max(50, finalArea_->viewport()->height());
    int step = ColouringView::kMinZoom;
    for (int s = ColouringView::kMaxZoom; s >= ColouringView::kMinZoom; --s)
        if (ColouringView::zoomOf(s) <= double(panel) / session_.initial().height()) {
            step = s;
            break;
        }
    // The view is set as well as the bar, in case the bar already holds step and emits nothing.
    finalZoom_->setValue(step);
    final_->setZoomPosition(step);
}

void ColouringWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The panel has its size only once shown.
    QTimer::singleShot(0, this, [this] {
        fitFinalZoom();
        initial_->fitInto(initial_->size());
    });
}

void ColouringWindow::choosePalette(int index)
{
    // Emptied first, so a palette that fails to load, or none at all, leaves no tinctures.
    tinctures_.clear();
    const QString name = palettes_->itemText(index);
    if (index >= 0 && !name.isEmpty()) {
        // Remembered as the last chosen palette, which ColouringModule also reads.
        Palettes::lastChosen() = index;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const TinctureSet::Status s = tinctures_.load(Paths::global(), name);
        QGuiApplication::restoreOverrideCursor();
        if (s == TinctureSet::Status::NoFurFolder)
            prompts().error(Paths::global().furs() + msg(kNoFurFolder));
    }
    // The session keeps a pointer to this window's set, which lives as long as the window.
    session_.setTinctures(&tinctures_);
    // The first tincture is selected whenever there is one.
    if (!tinctures_.isEmpty()) session_.selectEntry(0);
    buildTiles();
    refreshPreview();
    Q_EMIT tincturesLoaded();
}

void ColouringWindow::fitPagesWidth()
{
    // Wide enough for the pages' minimum plus a vertical scroll bar, so they never need a
    // horizontal one.
    pagesArea_->setMinimumWidth(pages_->minimumSizeHint().width() +
                                pagesArea_->verticalScrollBar()->sizeHint().width());
    // The panel's own minimum (which the splitter keeps) follows: a minimum
    // set by hand would otherwise let the splitter squeeze the pages.
    QWidget* panel = pagesArea_->parentWidget();
    // Invalidated so that totalMinimumSize counts the new minimum rather than a cached one.
    panel->layout()->invalidate();
    panel->setMinimumWidth(std::max(kPanelWidth, panel->layout()->totalMinimumSize().width()));
}

void ColouringWindow::buildTiles()
{
    // The old tiles are deleted and rebuilt for the set now loaded.
    qDeleteAll(tiles_);
    tiles_.clear();
    auto* grid = static_cast<QGridLayout*>(tileBox_->layout());
    for (int n = 0; n < tinctures_.size(); ++n) {
        auto* b = new QToolButton(tileBox_);
        b->setObjectName(QStringLiteral("tile%1").arg(n));
        b->setCheckable(true);
        // Auto-exclusive buttons sharing one parent act as radio buttons: checking a tile unchecks
        // the others.
        b->setAutoExclusive(true);
        const QImage picture = tinctures_.tileImage(n);
        QPixmap icon(60, 45);
        icon.fill(Qt::white);
        if (picture.width() >= 60 && picture.height() >= 45) {
            // A fur's tile is much larger than the button: its top-left
            // corner alone would show one flat tincture. Up to three times
            // the button's size is shown, smoothly reduced, so that a spot
            // or a row of bells reads on the button.
            const double scale = std::min({3.0, picture.width() / 60.0, picture.height() / 45.0});
            icon = QPixmap::fromImage(
                picture.copy(0, 0, int(60 * scale), int(45 * scale))
                    .scaled(60, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (!picture.isNull()) {
            icon = QPixmap::fromImage(picture
                                          .copy(0, 0, std::min(60, picture.width() * 4),
                                                std::min(45, picture.height() * 4))
                                          .scaled(60, 45));
        }
        b->setIcon(icon);
        b->setIconSize(QSize(60, 45));
        b->setToolTip(tinctures_.entries()[size_t(n)].label);
        b->setText(
            tileCaption(tinctures_.entries()[size_t(n)].label, b->fontMetrics(), kTileWidth - 6));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedWidth(kTileWidth);
        // The tile of the session's entry starts checked.
        b->setChecked(n == session_.entry());
        // Three a row: tile 4 goes to row 1, column 1.
        grid->addWidget(b, n / 3, n % 3);
        connect(b, &QToolButton::clicked, this, [this, n] { chooseEntry(n); });
        tiles_ << b;
    }
    // One height for every tile, a name on two lines or not: the rows stay even.
    int height = 0;
    for (QToolButton* b : tiles_)
        height = std::max(height, b->sizeHint().height());
    for (QToolButton* b : tiles_)
        b->setFixedHeight(height);
    // New captions may widen the pages' minimum.
    fitPagesWidth();
}

void ColouringWindow::chooseEntry(int n)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = session_.selectEntry(n);
    QGuiApplication::restoreOverrideCursor();
    // Clicking already checked the new tile; on failure the tile of the entry still in use is
    // checked again.
    if (!ok) {
        prompts().error(msg(kUnreadable));
        if (QToolButton* t = tile(session_.entry())) t->setChecked(true);
        return;
    }
    if (QToolButton* t = tile(n)) t->setChecked(true);
    // A new tincture leaves adjustment mode, and its preview is redrawn.
    setAdjustMode(0);
    refreshPreview();
}

void ColouringWindow::setAdjustMode(int mode)
{
    adjustMode_ = mode;
    luminanceButton_->setChecked(mode == 1);
    contrastButton_->setChecked(mode == 2);
    adjust_->setEnabled(mode != 0);
    const QColor active = colorFromWord(kActiveEditColour);
    for (int m : {1, 2}) {
        QLineEdit* e = m == 1 ? luminanceEdit_ : contrastEdit_;
        // Only the active mode's edit accepts typing, and it alone gets the active colour.
        e->setEnabled(mode == m);
        e->setStyleSheet(mode == m ? QStringLiteral("background: %1").arg(active.name())
                                   : QStringLiteral("background: white"));
    }
    luminanceEdit_->setText(QString::number(session_.luminance()));
    contrastEdit_->setText(QString::number(session_.contrast()));
    // Signals blocked so that placing the slider does not apply its value as a setting.
    const QSignalBlocker block(adjust_);
    // The slider shows the mode's setting, or 0 with no mode.
    adjust_->setValue(mode == 1 ? session_.luminance() : mode == 2 ? session_.contrast() : 0);
}

void ColouringWindow::applySetting(int value)
{
    if (adjustMode_ == 1) {
        session_.setLuminance(value);
        // The edit shows the value the session holds after setting it.
        luminanceEdit_->setText(QString::number(session_.luminance()));
    } else if (adjustMode_ == 2) {
        session_.setContrast(value);
        contrastEdit_->setText(QString::number(session_.contrast()));
    }
    refreshPreview();
}

void ColouringWindow::refreshPreview()
{
    // The preview is asked for twice the luminance and contrast settings.
    const QImage p =
        tinctures_.preview(session_.entry(), 2 * session_.luminance(), 2 * session_.contrast());
    // A null preview while a tincture is chosen is a failure: the error is shown and the previous
    // preview stays.
    if (p.isNull() && session_.entry() >= 0 && !tinctures_.isEmpty()) {
        prompts().error(msg(kAdjustFailed));
        return;
    }
    if (p.isNull())
        preview_->clear();
    else
        preview_->setPixmap(QPixmap::fromImage(p));
}

void ColouringWindow::chooseTool(Tool tool)
{
    session_.tool = tool;
    const ToolRow& r = rowOf(tool);
    for (QAction* a : toolActions_)
        a->setChecked(a->data().toInt() == int(tool));
    // The working view's cursor follows the tool's row; the initial and final views change only
    // for the pipette.
    working_->setCursor(cursorFor(r.cursor));
    switch (tool) {
    case Tool::Pipette:
        // The pipette keeps the page of the previous tool.
        break;
    case Tool::Colour:
        pages_->setCurrentIndex(kColour);
        break;
    case Tool::Tincture:
        pages_->setCurrentIndex(kTinctures);
        break;
    case Tool::Seme:
        pages_->setCurrentIndex(kSemes);
        break;
    case Tool::Transparent:
    case Tool::Opaque:
        pages_->setCurrentIndex(kTolerance);
        break;
    }
    // Only the current tool's slider is shown on the tolerance page.
    transparentTolerance_->setVisible(tool == Tool::Transparent);
    opaqueTolerance_->setVisible(tool == Tool::Opaque);
    // The pipette is offered while a plain colour is being laid (never on
    // the semé editing page).
    showTool(Tool::Pipette, (tool == Tool::Colour || tool == Tool::Pipette) && !editingSeme());
    initial_->setCursor(tool == Tool::Pipette ? cursorFor(32) : QCursor());
    final_->setCursor(tool == Tool::Pipette ? cursorFor(32) : QCursor());
    // The read-only edit follows the newly current slider.
    updateToleranceEdit();
}

void ColouringWindow::showTool(Tool tool, bool shown)
{
    toolAction(tool)->setVisible(shown);
    // Its tool button is found by the object name in the table.
    for (QToolButton* b : findChildren<QToolButton*>(QLatin1String(rowOf(tool).button)))
        b->setVisible(shown);
}

QAction* ColouringWindow::toolAction(Tool tool) const
{
    for (QAction* a : toolActions_)
        if (a->data().toInt() == int(tool)) return a;
    // Each row of kTools gets an action in buildToolPanel, so showTool finds one for any of them.
    return nullptr;
}

void ColouringWindow::clickWorking(QPoint p, Qt::KeyboardModifiers modifiers)
{
    // The pipette on the working view reads the source, as the pipette of the other views reads
    // their pictures.
    if (session_.tool == Tool::Pipette) {
        if (const auto c = ColouringSession::pixelAt(session_.source(), p)) {
            picker_->selectSlot(modifiers & Qt::AltModifier ? 1 : 0);
            picker_->setColour(c->color());
            picker_->selectSlot(0);
        }
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The session applies the current tool at the click and returns a count; only a positive count
    // is treated as a change.
    const qint64 marked = session_.click(p);
    QGuiApplication::restoreOverrideCursor();
    // The clicked source colour is remembered for the toolbar's group recolouring.
    if (marked > 0) lastPickedColour() = session_.lastClicked();
    if (marked > 0) showResult();
}

bool& ColouringWindow::questionSilenced()
{
    static bool silenced = false;
    return silenced;
}

void ColouringWindow::panelResized(int width, int height)
{
    Preferences& prefs = Preferences::global();
    // An unchanged size does nothing, so moving the splitter back asks nothing.
    if (width == prefs.zoneWidth && height == prefs.zoneHeight) return;
    switch (prefs.zoneSizeMode) {
    case 0:
        // Written back into the "TA" line whenever it changes.
        prefs.zoneWidth = width;
        prefs.zoneHeight = height;
        // Saved only when the preferences have a file to write.
        if (!prefs.file().isEmpty()) prefs.save();
        break;
    case 1: {
        // Asked: "Yes" keeps the size for the rest of the run only.
        bool& silenced = questionSilenced();
        // A silenced question counts as Yes; its checkbox sets silenced, which ColouringModule's
        // recolouring question also obeys.
        const bool keep =
            silenced ||
            prompts().askWithCheck(msg(660), msg(505), silenced, Prompter::Kind::Confirmation,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
        if (keep) {
            prefs.zoneWidth = width;
            prefs.zoneHeight = height;
        } else {
            prefs.applyZoneRule(); // the default size at the next opening
        }
        break;
    }
    // Any other mode leaves the preferences as they are.
    default:
        break;
    }
}

markers::Rgb ColouringWindow::lastPicked()
{
    return lastPickedColour();
}

void ColouringWindow::undo()
{
    // The final view is redrawn only when the session did undo.
    if (session_.undo()) showResult();
}

void ColouringWindow::redo()
{
    if (session_.redo()) showResult();
}

bool ColouringWindow::validate()
{
    if (creatingSemes_) {
        // An unsaved semé is never lost without a question.
        if (semeEdit_->canvas().unsaved()) {
            // Yes saves, and the dialog stays open when saving fails; No discards; Cancel or
            // closing the question keeps the dialog open.
            switch (prompts().yesNoCancel(msg(160))) {
            case Prompter::Answer::Yes:
                if (!saveSeme()) return false;
                break;
            case Prompter::Answer::No:
                break;
            default:
                return false;
            }
        }
        accept();
        return true;
    }
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The session's error text is shown as it is and the dialog stays open.
    const bool ok = session_.validate(&error);
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        prompts().error(error);
        return false;
    }
    // The drawing window is told of the change; window_ is null after finishing.
    if (window_) window_->changed();
    accept();
    return true;
}

void ColouringWindow::showResult()
{
    final_->setPicture(session_.result());
    // The buttons follow the history after every change of the result.
    undo_->setEnabled(session_.history().canUndo());
    redo_->setEnabled(session_.history().canRedo());
}

void ColouringWindow::showSwatch()
{
    QPixmap p(swatch_->size());
    p.fill(session_.colour.color());
    swatch_->setPixmap(p);
}

void ColouringWindow::updateToleranceEdit()
{
    // The opaque tool shows its own slider; every other tool shows the transparent one.
    const QSlider* active =
        session_.tool == Tool::Opaque ? opaqueTolerance_ : transparentTolerance_;
    toleranceEdit_->setText(QString::number(active->value()));
}

bool ColouringWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (const auto c = QuickColourGrid::colourAt(m->position().toPoint())) {
            picker_->selectSlot(0);
            picker_->setColour(c->color());
        }
        // The press is consumed even where the grid has no colour, so the label never sees it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qiro
