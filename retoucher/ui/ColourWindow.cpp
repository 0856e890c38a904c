/*
 * Builds the colour tool window around a ColourWindowModel bound to the shared DrawingColours: a
 * picker frame carrying two small buttons, and a palette picture that takes left presses. Picker
 * signals, button clicks, palette presses, Alt key changes and dialog results go through act,
 * which sets committing_ while the model changes and then refreshes the picker. The model commits
 * to DrawingColours, so its changed signal can arrive inside act, and committing_ makes that
 * handler skip the reload. As a result, only changes made elsewhere reload the model. Activation
 * reaches the model both when focus enters the window and on WindowActivate.
 */
#include "ColourWindow.h"

#include "ColourDialog.h"
#include "ColourPalette.h"
#include "Cursors.h"
#include "KeldoranColourMessages.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "PickerFrame.h"
#include "ToolTitleBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace keldoran {

namespace {

// The swap button's two arrows and the black-and-white button's two
// overlapping squares, drawn at 10 x 10.
QIcon swapIcon()
{
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // The upper arrow points right along y = 2 with its head at x = 7, and the lower arrow points
    // left along y = 7 with its head at x = 2.
    painter.drawLine(1, 2, 7, 2);
    painter.drawLine(7, 2, 5, 0);
    painter.drawLine(7, 2, 5, 4);
    painter.drawLine(2, 7, 8, 7);
    painter.drawLine(2, 7, 4, 5);
    painter.drawLine(2, 7, 4, 9);
    return QIcon(p);
}

QIcon blackWhiteIcon()
{
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // The white square is drawn first and the black one at the top-left goes over it, so black
    // overlaps white.
    painter.fillRect(3, 3, 6, 6, Qt::white);
    painter.drawRect(3, 3, 6, 6);
    painter.fillRect(0, 0, 6, 6, Qt::black);
    return QIcon(p);
}

// Returns a 12 x 12 button holding a 10 x 10 icon. NoFocus stops a click on it from taking
// keyboard focus.
QToolButton* tinyButton(QWidget* parent, const char* name, const QIcon& icon, QPoint at)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(QRect(at, QSize(12, 12)));
    b->setIcon(icon);
    b->setIconSize(QSize(10, 10));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ColourWindow::ColourWindow(DrawingColours& colours, QWidget* parent)
    : ToolWindow(QStringLiteral("Palette"), kRolledHeight, parent), model_(colours)
{
    setObjectName(QStringLiteral("BCols"));
    content_ = new QWidget(this);
    // A click anywhere in the window gives it the focus, which is how it
    // knows it was activated (the colour bar is armed by the next press).
    content_->setFocusPolicy(Qt::ClickFocus);
    content_->setFixedSize(PickerFrame::kWidth, 185);
    // The filter lets the window see Alt presses and releases made while content_ has focus.
    content_->installEventFilter(this);

    picker_ = new PickerFrame(model_.picker(), content_);
    picker_->move(0, 0);
    // Both buttons are children of the picker, so these positions are in the picker's coordinates.
    swap_ = tinyButton(picker_, "btSwap", swapIcon(), {26, 4});
    blackWhite_ = tinyButton(picker_, "btNB", blackWhiteIcon(), {4, 50});

    palette_ = new QLabel(content_);
    palette_->setObjectName(QStringLiteral("tsxh_imPal"));
    qiro::LanguageApplier::setTag(palette_, kMsgPaletteHint);
    palette_->setGeometry(1, 92, ColourPalette::kWidth, ColourPalette::kHeight);
    palette_->setPixmap(QPixmap::fromImage(ColourPalette::picture()));
    palette_->setCursor(qiro::Cursors::named(QStringLiteral("CRPIPET")));
    palette_->installEventFilter(this);
    setWidget(content_);

    connect(picker_, &PickerFrame::edited, this,
            [this] { act([this] { model_.pickerEdited(); }); });
    connect(picker_, &PickerFrame::swatchClicked, this,
            [this](int slot) { act([this, slot] { model_.picker().selectSlot(slot); }); });
    connect(picker_, &PickerFrame::swatchDoubleClicked, this, [this](int slot) {
        // Slot 0 edits the foreground and any other slot the background. This is not wrapped in
        // act because chooseColour wraps only the commit, which does not happen when the dialog is
        // cancelled.
        chooseColour(slot == 0 ? ColourWindowModel::Foreground : ColourWindowModel::Background);
    });
    connect(picker_, &PickerFrame::barPressed, this,
            [this](QPoint at) { act([this, at] { model_.pressBar(at); }); });
    connect(picker_, &PickerFrame::barMoved, this,
            [this](QPoint at) { act([this, at] { model_.moveBar(at); }); });
    // Release and arm change the model without act, so no refresh follows them.
    connect(picker_, &PickerFrame::barReleased, this, [this] { model_.releaseBar(); });
    connect(picker_, &PickerFrame::backgroundPressed, this, [this] { model_.arm(); });
    connect(swap_, &QToolButton::clicked, this, [this] { act([this] { model_.swap(); }); });
    connect(blackWhite_, &QToolButton::clicked, this,
            [this] { act([this] { model_.blackAndWhite(); }); });
    // Changes made elsewhere (the colour-pick tool, another window) show here.
    connect(&colours, &DrawingColours::changed, this, [this] {
        if (!committing_) loadDrawingColours();
    });
    // Only a move of focus from outside the window (or from no widget) to a widget inside it
    // counts. A move between the window's own children does not call activated.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = old && isAncestorOf(old);
        const bool isIn = now && isAncestorOf(now);
        if (isIn && !wasIn) model_.activated();
    });
    applyLanguage();
    refresh();
}

void ColourWindow::applyLanguage()
{
    const qiro::LanguageTable& table = qiro::LanguageTable::global();
    if (table.size() <= kMsgColourWindow) return; // no table: the design's captions stay
    setWindowTitle(qiro::msg(kMsgColourWindow));
    qiro::LanguageApplier::applyToWindow(this, table, qiro::LanguageApplier::Variant::Retoucher);
    // Buttons take no hint by the retoucher's control rule: they get theirs here.
    swap_->setToolTip(qiro::msg(kMsgSwapHint));
    blackWhite_->setToolTip(qiro::msg(kMsgBlackWhiteHint));
    titleBar()->closeButton()->setToolTip(qiro::msg(kMsgCloseHint));
    titleBar()->restoreButton()->setToolTip(qiro::msg(kMsgRestoreHint));
    titleBar()->rollButton()->setToolTip(qiro::msg(kMsgRollUpHint));
    picker_->colourBar()->setToolTip(qiro::msg(kMsgColourBarHint));
}

void ColourWindow::loadDrawingColours()
{
    model_.loadDrawingColours();
    refresh();
}

void ColourWindow::refresh()
{
    picker_->refresh();
}

void ColourWindow::pickFromPicture(QRgb colour, bool alt)
{
    act([&] { model_.pickFromPicture(colour, alt); });
}

void ColourWindow::chooseColour(ColourWindowModel::Which which)
{
    // A hook, when set, replaces exec and must leave a result on the dialog. If it sets none,
    // result stays 0 (Rejected) and nothing is committed.
    ColourDialog dialog(this);
    const bool fore = which == ColourWindowModel::Foreground;
    const qiro::LanguageTable& table = qiro::LanguageTable::global();
    const int label = fore ? kMsgForegroundLabel : kMsgBackgroundLabel;
    // The label text comes from the language table when it reaches that index, and otherwise from
    // the built-in French text.
    dialog.setLabel(table.size() > label ? qiro::msg(label)
                    : fore               ? QStringLiteral("Couleur de Premier Plan :")
                                         : QStringLiteral("Couleur d'Arrière Plan :"));
    dialog.openWith(fore ? model_.colours().foreground() : model_.colours().background());
    if (dialogHook_)
        dialogHook_(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted) return;
    act([&] { model_.chosen(which, dialog.chosenColour()); });
}

bool ColourWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every press on the palette is consumed, but only left presses reach the model, at the point
    // in the palette label's coordinates.
    if (watched == palette_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            act([&] { model_.pressPalette(mouse->position().toPoint()); });
        return true;
    }
    if (watched == content_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats are skipped so that holding Alt gives a single press. Other keys go on to
        // the base class.
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            act([&] { model_.altHeld(event->type() == QEvent::KeyPress); });
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

bool ColourWindow::event(QEvent* event)
{
    // This tells the model on any activation, in addition to the focus handler in the constructor.
    if (event->type() == QEvent::WindowActivate) model_.activated();
    return ToolWindow::event(event);
}

} // namespace keldoran
