/*
 * Paints a custom title strip for a QDockWidget: a gradient with the dock's title and three
 * 9-pixel glyph buttons. It repaints when focus, window activation or the dock's title changes.
 * Rolling up hides the dock's content and pins its height to rolledHeight_, after storing the
 * previous height in remembered_ for restore; the restore and roll buttons are always enabled
 * opposite to each other. A left press on a floating dock tries the system move and otherwise
 * drags by hand from pressGlobal_ and pressWindow_. On a docked window, presses are ignored so
 * that QDockWidget handles them.
 */
#include "ToolTitleBar.h"

#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWindow>

namespace keldoran {

namespace {

constexpr int kButton = 13;

enum class Glyph { Close, Restore, RollUp };

QIcon glyphIcon(Glyph glyph)
{
    QPixmap p(9, 9);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QPen(Qt::black, 1));
    switch (glyph) {
    case Glyph::Close:
        painter.drawLine(1, 1, 7, 7);
        painter.drawLine(1, 7, 7, 1);
        break;
    case Glyph::Restore:  // a triangle pointing down: unroll
    case Glyph::RollUp: { // a triangle pointing up
        const bool down = glyph == Glyph::Restore;
        QPainterPath path;
        // The y values swap by direction: pointing down, the base runs from (1,2) to (8,2) and the
        // apex is at (4.5,7).
        path.moveTo(1, down ? 2 : 7);
        path.lineTo(8, down ? 2 : 7);
        path.lineTo(4.5, down ? 7 : 2);
        path.closeSubpath();
        painter.fillPath(path, Qt::black);
        break;
    }
    }
    return QIcon(p);
}

QToolButton* smallButton(QWidget* parent, const char* name, Glyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    // The buttons are 13 x 11, which with the 1-pixel top and bottom margins fits in the 15-pixel
    // bar.
    b->setFixedSize(kButton, kButton - 2);
    b->setIcon(glyphIcon(glyph));
    b->setIconSize(QSize(9, 9));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    return b;
}

} // namespace

ToolTitleBar::ToolTitleBar(QDockWidget* dock, int rolledHeight)
    : QWidget(dock), dock_(dock), rolledHeight_(rolledHeight)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    row->addStretch();
    restore_ = smallButton(this, "ima", Glyph::Restore);
    roll_ = smallButton(this, "imr", Glyph::RollUp);
    close_ = smallButton(this, "imf", Glyph::Close);
    row->addWidget(restore_);
    row->addWidget(roll_);
    row->addWidget(close_);
    // The window is not rolled up at construction, so only roll up is enabled.
    restore_->setEnabled(false);
    connect(close_, &QToolButton::clicked, dock_, &QDockWidget::close);
    connect(restore_, &QToolButton::clicked, this, &ToolTitleBar::restore);
    connect(roll_, &QToolButton::clicked, this, &ToolTitleBar::rollUp);
    // focusChanged covers the docked case, where activation follows the focus inside the dock.
    connect(qApp, &QApplication::focusChanged, this, &ToolTitleBar::followActivation);
    // qOverload<> selects the argument-free update() as the slot.
    connect(dock_, &QDockWidget::windowTitleChanged, this, qOverload<>(&QWidget::update));
    dock_->installEventFilter(this);
}

QSize ToolTitleBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), kHeight};
}

QSize ToolTitleBar::minimumSizeHint() const
{
    // Room for the three buttons plus margins and spacing: 3 * 13 + 8 = 47 pixels.
    return {3 * kButton + 8, kHeight};
}

void ToolTitleBar::rollUp()
{
    if (rolledUp_) return;
    // The height is stored before setFixedHeight overwrites it, so that restore can return to it.
    remembered_ = dock_->height();
    rolledUp_ = true;
    if (QWidget* content = dock_->widget()) content->hide();
    // setFixedHeight sets both the minimum and the maximum. Restore must clear both before resize,
    // or the resize would stay clamped to the rolled height.
    dock_->setFixedHeight(rolledHeight_);
    restore_->setEnabled(true);
    roll_->setEnabled(false);
}

void ToolTitleBar::restore()
{
    if (!rolledUp_) return;
    rolledUp_ = false;
    dock_->setMinimumHeight(0);
    dock_->setMaximumHeight(QWIDGETSIZE_MAX);
    if (QWidget* content = dock_->widget()) content->show();
    dock_->resize(dock_->width(), remembered_);
    restore_->setEnabled(false);
    roll_->setEnabled(true);
}

void ToolTitleBar::followActivation()
{
    const QWidget* focus = QApplication::focusWidget();
    // A floating dock uses its own window's activation; a docked one counts as active while the
    // focus is on it or inside it.
    const bool active = dock_->isFloating()
                            ? dock_->isActiveWindow()
                            : focus && (focus == dock_ || dock_->isAncestorOf(focus));
    // Repaints only on a change, since focusChanged fires for every focus move in the application.
    if (active == active_) return;
    active_ = active;
    update();
}

bool ToolTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dock_ &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        followActivation();
    return QWidget::eventFilter(watched, event);
}

void ToolTitleBar::paintEvent(QPaintEvent*)
{
    // The two title pictures: a deep blue gradient while active, grey
    // otherwise, with the title in white or light grey.
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, active_ ? QColor(0, 0, 128) : QColor(128, 128, 128));
    gradient.setColorAt(1, active_ ? QColor(16, 132, 208) : QColor(192, 192, 192));
    painter.fillRect(rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(active_ ? Qt::white : QColor(224, 224, 224));
    // The title keeps clear of the buttons: 3 * (13 + 1) + 4 = 46 pixels at the right are not used
    // for text.
    const int buttons = 3 * (kButton + 1) + 4;
    painter.drawText(QRect(4, 0, width() - buttons - 4, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     dock_->windowTitle());
}

void ToolTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dock_->isFloating()) {
        event->ignore(); // docked: the dock widget drags (and undocks) itself
        return;
    }
    // startSystemMove returns false where the platform offers no such move, and the code then
    // falls back to the manual drag below.
    if (QWindow* window = dock_->windowHandle(); window && window->startSystemMove()) {
        event->accept();
        return;
    }
    dragging_ = true;
    pressGlobal_ = event->globalPosition().toPoint();
    pressWindow_ = dock_->pos();
    event->accept();
}

void ToolTitleBar::dragTo(QPoint global)
{
    // The window moves by the pointer's displacement. Pressed at (100,100) with the dock at
    // (300,200), a pointer at (130,90) puts the dock at (330,190).
    dock_->move(pressWindow_ + (global - pressGlobal_));
}

void ToolTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    dragTo(event->globalPosition().toPoint());
}

void ToolTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    dragging_ = false;
    dragTo(event->globalPosition().toPoint());
}

void ToolTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    toggleRolledUp();
    event->accept();
}

} // namespace keldoran
