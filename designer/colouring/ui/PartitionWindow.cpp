/*
 * Edits a drawing through a stack of overlays held by a PartitionSession, in a dialog with a
 * zoomable canvas and a tool panel. The canvas converts mouse positions to drawing coordinates and
 * emits pressed/moved/released. The window passes these to the session and asks it for a fresh
 * rendered view of the chosen kind, grid and zoom. The overlay list shows the stack from the top
 * down and is rebuilt after any change to it. One shared window is reused: open() must run first,
 * for each drawing, to reset the controls and the session. Validating applies the session and
 * notifies the drawing window.
 */
#include "PartitionWindow.h"
#include "ScreenFit.h"

#include "Cursors.h"
#include "colouring/ui/ToolButton.h"
#include "layers/ui/DrawingWindow.h"

#include "LanguageTable.h"
#include "Prompter.h"
#include "RgbPickerFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

using Tool = PartitionSession::Tool;

// Message keys for msg(), looked up again on every applyLanguage().
constexpr int kCaption = 224;
constexpr int kApplyQuestion = 286;
constexpr int kDeleteQuestion = 263;
constexpr int kUnreadable = 151;
constexpr int kViewCaptions[] = {383, 384, 45, 773}; // masque, réel, image, Totale
constexpr quint32 kCurrentRow = 15660974;            // a Windows colour word (red in the low byte)

// One row per drawing tool. hint is the message key for the caption and tooltip; cursor is the id
// passed to cursorFor.
struct ToolRow {
    Tool tool;
    const char* action;
    const char* button;
    int hint;
    int cursor;
};
// tools_ is filled in this order, so index i of tools_ matches row i here. applyLanguage,
// toolAction and chooseTool all depend on this.
constexpr ToolRow kTools[] = {
    {Tool::Pencil, "hde700", "ouCRA", 2880, 62},  {Tool::Line, "hde701", "ouTRT", 2881, 61},
    {Tool::Eraser, "hde702", "ouGOM", 2882, 60},  {Tool::Pipette, "hde703", "ouPIP", 2883, 32},
    {Tool::Polygon, "hde704", "ouPOL", 2884, 64},
};

// When text is null, the button shows the caption message instead of a symbol.
struct OverlayRow {
    const char* action;
    int caption;
    const char* text;
};
// overlayActions_ follows this order, which applyLanguage indexes by position.
constexpr OverlayRow kOverlayActions[] = {
    {"hcaAJO", 2885, "+"},      {"hcaPAV", 2886, "\u25B2"}, {"hcaPAR", 2887, "\u25BC"},
    {"hcaSUP", 2888, "\u2715"}, {"ccaNOM", 2889, nullptr},
};

QColor fromColourWord(quint32 word)
{
    // The low byte is red, the next is green, the next is blue. For example, 0xFF8040 gives red
    // 64, green 128, blue 255.
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

} // namespace

// --- The view -------------------------------------------------------------------------

PartitionCanvas::PartitionCanvas(QWidget* parent) : QWidget(parent)
{
    // Tracking delivers moves with no button held, which the polygon cursor and preview need.
    setMouseTracking(true);
    setObjectName(QStringLiteral("PART_iV"));
}

void PartitionCanvas::setPicture(const QImage& picture, int zoomPosition)
{
    picture_ = picture;
    zoom_ = zoomPosition;
    // The widget is fixed to the zoomed size, so the scroll area scrolls over the whole view.
    setFixedSize(PartitionSession::displayed(picture.width(), zoom_),
                 PartitionSession::displayed(picture.height(), zoom_));
    update();
}

void PartitionCanvas::setRubber(const QLine& line, const QPolygon& polygon)
{
    rubber_ = line;
    polygon_ = polygon;
    update();
}

QPoint PartitionCanvas::toDrawing(QPoint p) const
{
    // Mouse positions are converted back to drawing coordinates with the same zoom position that
    // sized the widget.
    return PartitionSession::toDrawing(p, zoom_);
}

void PartitionCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), picture_);
    // Zoom positions step by 5%: for example, position 4 gives (20 + 100) / 100 = 1.2.
    const double z = (zoom_ * 5 + 100) / 100.0;
    // The rubber bands invert what they cross, as a not-xor pen would.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    if (!rubber_.isNull()) p.drawLine(QLineF(rubber_.p1() * z, rubber_.p2() * z));
    if (!polygon_.isEmpty()) {
        QPolygonF shown;
        for (const QPoint& q : polygon_)
            shown << QPointF(q) * z;
        // The pending edge runs from the last vertex to the mouse, so the polygon preview follows
        // the cursor.
        shown << QPointF(mouse_) * z;
        p.drawPolyline(shown);
    }
}

void PartitionCanvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Q_EMIT pressed(toDrawing(e->position().toPoint()), e->modifiers());
}

void PartitionCanvas::mouseMoveEvent(QMouseEvent* e)
{
    // The last position is kept for the polygon preview. held tells the session whether a drag is
    // in progress.
    mouse_ = toDrawing(e->position().toPoint());
    Q_EMIT moved(mouse_, e->modifiers(), e->buttons() & Qt::LeftButton);
    // Repainting happens only while a polygon is being built, since nothing else on the canvas
    // follows the mouse.
    if (!polygon_.isEmpty()) update();
}

void PartitionCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Q_EMIT released(toDrawing(e->position().toPoint()), e->modifiers());
}

// --- The window --------------------------------------------------------------------------

PartitionWindow::PartitionWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPART"));
    // The window is maximised by drawOnSelectedImage, so the button lets the user restore it.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 760);

    area_ = new QScrollArea(this);
    canvas_ = new PartitionCanvas;
    area_->setWidget(canvas_);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    zoom_ = new QSlider(Qt::Horizontal, this);
    zoom_->setObjectName(QStringLiteral("tsxh_tkF"));
    // The slider works in zoom positions, not percentages; the canvas turns them into a scale.
    zoom_->setRange(PartitionSession::kMinZoom, PartitionSession::kMaxZoom);
    auto* leftBox = new QWidget(this);
    auto* ll = new QVBoxLayout(leftBox);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(zoom_);
    ll->addWidget(area_, 1);

    auto* right = new QWidget(this);
    // At least the documented width; wider where a language's captions
    // need it.
    right->setMinimumWidth(330);
    right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* rl = new QVBoxLayout(right);
    auto* toolRow = new QHBoxLayout;
    auto* toolGroup = new QActionGroup(this);
    for (const ToolRow& r : kTools) {
        QAction* a = addToolButton(toolGroup, toolRow, right, r.action, r.button, r.cursor);
        tools_ << a;
        // The tool is captured by value, so each action keeps its own tool after the loop.
        connect(a, &QAction::triggered, this, [this, t = r.tool] { chooseTool(t); });
    }
    toolRow->addStretch();
    rl->addLayout(toolRow);

    list_ = new QListWidget(right);
    list_->setObjectName(QStringLiteral("Scbi"));
    rl->addWidget(list_, 1);
    auto* overlayRow = new QHBoxLayout;
    for (const OverlayRow& r : kOverlayActions) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(r.action));
        auto* b = new QToolButton(right);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        overlayRow->addWidget(b);
        overlayActions_ << a;
    }
    overlayRow->addStretch();
    rl->addLayout(overlayRow);
    // Handlers are looked up by object name, which works regardless of button order.
    connect(overlayAction("hcaAJO"), &QAction::triggered, this, &PartitionWindow::addOverlay);
    connect(overlayAction("hcaPAV"), &QAction::triggered, this, [this] {
        // The list is rebuilt only when the session actually moved the overlay; at the top or
        // bottom nothing changes.
        if (session_.moveUp()) fillList();
    });
    connect(overlayAction("hcaPAR"), &QAction::triggered, this, [this] {
        if (session_.moveDown()) fillList();
    });
    connect(overlayAction("hcaSUP"), &QAction::triggered, this, &PartitionWindow::removeOverlay);
    connect(overlayAction("ccaNOM"), &QAction::triggered, this, &PartitionWindow::renameOverlay);

    auto* penRow = new QHBoxLayout;
    auto* penLabel = new QLabel(right);
    penLabel->setObjectName(QStringLiteral("PenSize"));
    penWidth_ = new QSpinBox(right);
    penWidth_->setObjectName(QStringLiteral("PenWidth"));
    // The width starts at 1, and open() copies the spin box value into the session.
    penWidth_->setRange(0, 100);
    penWidth_->setValue(1);
    penRow->addWidget(penLabel);
    penRow->addWidget(penWidth_);
    rl->addLayout(penRow);
    picker_ = new RgbPickerFrame(right);
    picker_->setObjectName(QStringLiteral("CD_colf"));
    // This is the same cursor id as the pipette's tool row.
    picker_->setBarCursor(cursorFor(32));
    rl->addWidget(picker_);

    invert_ = new QCheckBox(right);
    invert_->setObjectName(QStringLiteral("tsxc_cxIN"));
    rl->addWidget(invert_);
    auto* gridRow = new QHBoxLayout;
    grid_ = new QCheckBox(right);
    grid_->setObjectName(QStringLiteral("tsxc_cxGR"));
    grid_->setChecked(true);
    divisions_ = new QComboBox(right);
    divisions_->setObjectName(QStringLiteral("cbECG"));
    for (int n : PartitionSession::divisions())
        divisions_->addItem(QString::number(n), n);
    ScreenFit::limitDropDown(divisions_, 20);
    gridRow->addWidget(grid_);
    gridRow->addWidget(divisions_);
    gridRow->addStretch();
    rl->addLayout(gridRow);

    auto* viewBox = new QGroupBox(right);
    viewBox->setObjectName(QStringLiteral("tsxc_rgTIM"));
    // Two views a row: four captions side by side do not fit every language.
    auto* vl = new QGridLayout(viewBox);
    views_ = new QButtonGroup(this);
    for (int v = 0; v < 4; ++v) {
        auto* b = new QRadioButton(viewBox);
        views_->addButton(b, v);
        // The button ids 0 to 3 are cast to PartitionSession::View in refresh(), so the id order
        // is the view order. Button 3 lands at row 1, column 1.
        vl->addWidget(b, v / 2, v % 2);
        viewButtons_ << b;
    }
    viewButtons_[int(PartitionSession::View::Real)]->setChecked(true);
    rl->addWidget(viewBox);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(right);
    ok_->setObjectName(QStringLiteral("tsxc_btOK"));
    cancel_ = new QPushButton(right);
    cancel_->setObjectName(QStringLiteral("tsxc_btAN"));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    rl->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(leftBox, 1);
    layout->addWidget(right);

    connect(canvas_, &PartitionCanvas::pressed, this,
            [this](QPoint p, Qt::KeyboardModifiers m) { press(p, m); });
    connect(canvas_, &PartitionCanvas::moved, this,
            [this](QPoint p, Qt::KeyboardModifiers m, bool held) { moveTo(p, m, held); });
    connect(canvas_, &PartitionCanvas::released, this,
            [this](QPoint p, Qt::KeyboardModifiers m) { release(p, m); });
    connect(zoom_, &QSlider::valueChanged, this, [this](int v) {
        // The session's zoom is updated before the redraw, which uses the slider value.
        session_.zoomPosition = v;
        refresh();
    });
    // The session fields mirror these controls, so tools always read the current pen, colour and
    // selection mode.
    connect(penWidth_, &QSpinBox::valueChanged, this, [this](int v) { session_.penWidth = v; });
    connect(picker_, &RgbPickerFrame::colourChanged, this,
            [this](const QColor& c) { session_.penColour = markers::Rgb::of(c); });
    connect(invert_, &QCheckBox::toggled, this, [this](bool on) { session_.invertSelection = on; });
    connect(grid_, &QCheckBox::toggled, this, &PartitionWindow::refresh);
    connect(divisions_, &QComboBox::currentIndexChanged, this, &PartitionWindow::refresh);
    connect(views_, &QButtonGroup::idClicked, this, &PartitionWindow::refresh);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // UserRole holds the overlay index, not the row, since the list is shown in reverse.
        session_.setCurrent(item->data(Qt::UserRole).toInt());
        fillList();
    });
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // While fillList sets check states, itemChanged also fires. The guard stops those from
        // changing visibility and redrawing during the rebuild.
        if (filling_) return;
        session_.setVisible(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
        refresh();
    });
    connect(ok_, &QPushButton::clicked, this, &PartitionWindow::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Whatever closes the dialog, the session is closed and the link to the drawing window is
    // dropped.
    connect(this, &QDialog::finished, this, [this] {
        session_.close();
        window_ = nullptr;
    });
    // Stops Enter from triggering OK or Cancel through a focused default button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    applyLanguage();
}

// Sets every caption from the language table. It can be called again to relabel the open window.
void PartitionWindow::applyLanguage()
{
    setWindowTitle(msg(kCaption));
    for (int i = 0; i < int(tools_.size()); ++i) {
        tools_[i]->setText(msg(kTools[i].hint));
        tools_[i]->setToolTip(msg(kTools[i].hint));
    }
    for (int i = 0; i < int(overlayActions_.size()); ++i) {
        const OverlayRow& r = kOverlayActions[i];
        overlayActions_[i]->setText(r.text ? QString::fromUtf8(r.text) : msg(r.caption));
        overlayActions_[i]->setToolTip(msg(r.caption));
    }
    if (auto* l = findChild<QLabel*>(QStringLiteral("PenSize"))) l->setText(msg(2890));
    invert_->setText(msg(2891));
    grid_->setText(msg(107));
    grid_->setToolTip(msg(107));
    divisions_->setToolTip(msg(2895));
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("tsxc_rgTIM"))) g->setTitle(msg(2892));
    for (int v = 0; v < 4; ++v)
        viewButtons_[v]->setText(msg(kViewCaptions[v]));
    ok_->setText(msg(2893));
    cancel_->setText(msg(2894));
}

void PartitionWindow::drawOnSelectedImage(DrawingWindow* window, QWidget* parent)
{
    if (!window) return;
    // A refused drawing is reported as information or as an error, as the refusal says, and no
    // window is opened.
    const PartitionSession::Refusal r = PartitionSession::check(window->drawing());
    if (r.refused()) {
        if (r.information)
            prompts().information(r.text);
        else
            prompts().error(r.text);
        return;
    }
    // One window is shared between calls. QPointer becomes null if the parent deletes it, and a
    // new window is then built.
    static QPointer<PartitionWindow> shared;
    if (!shared) shared = new PartitionWindow(parent);
    if (!shared->open(window)) return;
    // Captions are set again on each opening, so a language change since the last use takes
    // effect.
    shared->applyLanguage();
    shared->setWindowState(shared->windowState() | Qt::WindowMaximized);
    shared->exec();
}

// Binds the session to the drawing and resets the controls to their opening state. Returns false,
// with an error, if the window is null or the drawing cannot be opened.
bool PartitionWindow::open(DrawingWindow* window)
{
    if (!window || !session_.open(window->drawing())) {
        prompts().error(msg(kUnreadable));
        return false;
    }
    window_ = window;
    {
        // Blocking the signals stops the zoom and division changes from redrawing before the
        // session has been reset. The redraw comes from fillList at the end.
        const QSignalBlocker a(zoom_), b(divisions_);
        zoom_->setValue(0);
        divisions_->setCurrentIndex(PartitionSession::kDefaultDivisionsIndex);
    }
    // The slider's slot was blocked, so the session's zoom is set directly.
    session_.zoomPosition = 0;
    session_.penWidth = penWidth_->value();
    session_.invertSelection = invert_->isChecked();
    picker_->selectSlot(0);
    picker_->setColour(Qt::black);
    // The session's colour is set directly to match the picker, instead of waiting on a signal
    // from setColour.
    session_.penColour = markers::kBlack;
    viewButtons_[int(PartitionSession::View::Real)]->setChecked(true);
    // Each opening starts on the pipette.
    chooseTool(Tool::Pipette);
    fillList();
    return true;
}

QAction* PartitionWindow::toolAction(Tool tool) const
{
    // Returns nullptr for a tool with no row.
    for (int i = 0; i < int(tools_.size()); ++i)
        if (kTools[i].tool == tool) return tools_[i];
    return nullptr;
}

QAction* PartitionWindow::overlayAction(const char* name) const
{
    // Returns nullptr for an unknown name. The constructor connects only names from
    // kOverlayActions.
    for (QAction* a : overlayActions_)
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

void PartitionWindow::chooseTool(Tool tool)
{
    for (int i = 0; i < int(tools_.size()); ++i)
        if (kTools[i].tool == tool) {
            tools_[i]->setChecked(true);
            canvas_->setCursor(cursorFor(kTools[i].cursor));
        }
    // A non-zero result is a message key. It is shown, and the list is rebuilt because the session
    // may have changed its overlays.
    const int message = session_.chooseTool(tool);
    if (message) {
        prompts().information(msg(message));
        fillList();
    }
    // Switching tools drops any rubber band that was in progress.
    canvas_->setRubber({}, {});
}

void PartitionWindow::press(QPoint p, Qt::KeyboardModifiers m)
{
    if (!session_.isOpen()) return;
    const bool shift = m & Qt::ShiftModifier;
    if (session_.tool() == Tool::Pipette) {
        // The colour of the view under the point (outside it, nothing).
        if (session_.pick(canvas_->picture(), p)) picker_->setColour(session_.penColour.color());
        return;
    }
    // The overlay count before the press tells whether the press created an overlay.
    const size_t before = session_.overlays().size();
    const int message = session_.press(p, shift);
    if (message) {
        prompts().error(msg(message));
        return;
    }
    // A new overlay rebuilds the list, and fillList redraws. Otherwise every tool except the line
    // redraws; a line press only anchors its rubber band.
    if (session_.overlays().size() != before)
        fillList();
    else if (session_.tool() == Tool::Polygon && session_.polygon().isEmpty())
        refresh();
    else if (session_.tool() != Tool::Line)
        refresh();
    canvas_->setRubber(session_.rubberLine(), session_.polygon());
}

void PartitionWindow::moveTo(QPoint p, Qt::KeyboardModifiers m, bool held)
{
    if (!session_.isOpen()) return;
    // The polygon tool draws nothing on move. It only changes the cursor according to what the
    // session reports for the point.
    if (session_.tool() == Tool::Polygon) {
        canvas_->setCursor(cursorFor(session_.polygonCursor(p)));
        return;
    }
    // Without the left button held, other tools ignore the move.
    if (!held) return;
    session_.move(p, m & Qt::ShiftModifier);
    // While dragging, the line only moves its rubber band; the other tools draw as they go and are
    // redrawn.
    if (session_.tool() == Tool::Line)
        canvas_->setRubber(session_.rubberLine(), {});
    else
        refresh();
}

void PartitionWindow::release(QPoint p, Qt::KeyboardModifiers m)
{
    if (!session_.isOpen()) return;
    // The rubber bands are taken again from the session after it has handled the release.
    session_.release(p, m & Qt::ShiftModifier);
    canvas_->setRubber(session_.rubberLine(), session_.polygon());
    refresh();
}

void PartitionWindow::refresh()
{
    if (!session_.isOpen()) return;
    // With the grid off, 0 divisions are passed to the session.
    const int n = grid_->isChecked() ? divisions_->currentData().toInt() : 0;
    // checkedId is -1 when no button is checked; that is clamped to view 0.
    const auto view = PartitionSession::View(std::max(0, views_->checkedId()));
    canvas_->setPicture(session_.view(view, n), zoom_->value());
}

void PartitionWindow::fillList()
{
    // filling_ stays set for the whole rebuild so that itemChanged is ignored. It is cleared
    // before the final redraw.
    filling_ = true;
    list_->clear();
    const OverlayStack& overlays = session_.overlays();
    // The last overlay at the top.
    for (int i = int(overlays.size()) - 1; i >= 0; --i) {
        const Overlay& o = overlays[size_t(i)];
        auto* item = new QListWidgetItem(o.name, list_);
        item->setData(Qt::UserRole, i);
        item->setToolTip(o.name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(o.visible ? Qt::Checked : Qt::Unchecked);
        QFont f = item->font();
        // The current overlay is bold on the highlight colour; the others are italic on white.
        if (i == session_.current()) {
            item->setBackground(fromColourWord(kCurrentRow));
            item->setForeground(Qt::blue);
            f.setBold(true);
        } else {
            item->setBackground(Qt::white);
            item->setForeground(Qt::black);
            f.setItalic(true);
        }
        item->setFont(f);
    }
    filling_ = false;
    refresh();
}

void PartitionWindow::addOverlay()
{
    session_.addDrawingOverlay();
    fillList();
}

void PartitionWindow::removeOverlay()
{
    if (!session_.mayRemove()) return; // the only overlay stays, without a word
    if (!prompts().yesNo(msg(kDeleteQuestion))) return;
    session_.removeCurrent();
    fillList();
}

void PartitionWindow::renameOverlay()
{
    // With no overlays, there is nothing to rename.
    if (session_.overlays().empty()) return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Changement de nom"), QString(),
                              QLineEdit::Normal, session_.currentOverlay().name, &ok);
    // Cancelling, or giving a blank name, keeps the old name.
    if (!ok || name.trimmed().isEmpty()) return;
    session_.renameCurrent(name);
    fillList();
}

void PartitionWindow::validate()
{
    // Yes applies and closes, No closes without applying, and Cancel keeps the dialog open.
    switch (prompts().yesNoCancel(msg(kApplyQuestion))) {
    case Prompter::Answer::Yes: {
        QString error;
        if (!session_.apply(&error)) {
            prompts().error(error);
            return; // nothing was written: the work stays on the overlays
        }
        // The drawing window is told it has changed before the dialog accepts. window_ may already
        // be null if the dialog has finished.
        if (window_) window_->changed();
        accept();
        return;
    }
    case Prompter::Answer::No:
        reject();
        return;
    default:
        return;
    }
}

} // namespace qiro
