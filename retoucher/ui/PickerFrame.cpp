/*
 * A fixed-size panel that shows a ColourPicker and turns input into calls on it. Every child is
 * placed at an absolute position, and the mouse-driven ones are filtered by the panel itself. Knob
 * drags, left presses on channel bars and Return in a field go to the picker's methods. When these
 * report a change, refresh redraws everything from the picker's state and edited is emitted;
 * Return does both unconditionally. Mouse events on the two swatches and the colour bar change
 * nothing here. They only become signals, leaving their effect to the host. refresh is the single
 * path from the picker's state to the widgets.
 */
#include "PickerFrame.h"

#include "ColourBar.h"
#include "ColourPicker.h"
#include "Cursors.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace keldoran {

namespace {

// The two 18-pixel swatches are offset by 10 pixels both ways. They overlap in an 8 × 8 square,
// which refresh gives to the active one by raising it.
constexpr int kSwatch = 18;
constexpr QPoint kSwatchAt[2] = {{3, 16}, {13, 26}};
constexpr int kBarX = 52;
// These are the y positions of the three channel bars. The caption and knob sit 6 pixels above
// each one, and the field sits 8 pixels above.
constexpr int kBarRows[3] = {8, 30, 52};
constexpr int kFieldX = 158;
// Wide enough for "255" with the field's frame in the small font.
constexpr int kFieldWidth = 34;

// A swatch: the slot's colour, framed in black and white when active so that
// the active one stands out of the pair.
QPixmap swatchPixmap(QRgb colour, bool active)
{
    // With kSwatch = 18, the black frame covers 0 to 17. An active swatch adds a white ring at 1
    // to 16 and a black one at 2 to 15, leaving the colour showing inside.
    QPixmap p(kSwatch, kSwatch);
    p.fill(QColor::fromRgb(colour));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    if (active) {
        painter.setPen(Qt::white);
        painter.drawRect(1, 1, kSwatch - 3, kSwatch - 3);
        painter.setPen(Qt::black);
        painter.drawRect(2, 2, kSwatch - 5, kSwatch - 5);
    }
    return p;
}

} // namespace

PickerFrame::PickerFrame(ColourPicker& picker, QWidget* parent) : QWidget(parent), picker_(picker)
{
    setObjectName(QStringLiteral("MFRvb"));
    setFixedSize(kWidth, kHeight);

    const char* swatchNames[2] = {"imgCL", "imgLC"};
    // Index 0 and 1 are the picker's slot numbers, used by refresh and passed out in the swatch
    // signals.
    for (int s = 0; s < 2; ++s) {
        swatches_[s] = new QLabel(this);
        swatches_[s]->setObjectName(QLatin1String(swatchNames[s]));
        swatches_[s]->setGeometry(QRect(kSwatchAt[s], QSize(kSwatch, kSwatch)));
        swatches_[s]->installEventFilter(this);
    }

    const char* barNames[3] = {"igr", "igv", "igb"};
    const char* knobNames[3] = {"btred", "btver", "btble"};
    const char* fieldNames[3] = {"edR", "edV", "edB"};
    const char* captions[3] = {"R", "V", "B"};
    // The loop index c is the channel number (0, 1 or 2) passed to every picker call for this bar,
    // knob and field.
    for (int c = 0; c < 3; ++c) {
        auto* caption = new QLabel(QLatin1String(captions[c]), this);
        caption->setGeometry(40, kBarRows[c] - 6, 10, 16);
        channelBars_[c] = new QLabel(this);
        channelBars_[c]->setObjectName(QLatin1String(barNames[c]));
        channelBars_[c]->setGeometry(kBarX, kBarRows[c], qiro::ColourBar::kWideChannelWidth,
                                     qiro::ColourBar::kWideChannelHeight);
        channelBars_[c]->installEventFilter(this);

        knobs_[c] = new QFrame(this);
        knobs_[c]->setObjectName(QLatin1String(knobNames[c]));
        // The knob's geometry is not set here; refresh places it from picker_.knobLeft.
        knobs_[c]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        knobs_[c]->setLineWidth(2);
        knobs_[c]->setAutoFillBackground(true);
        knobs_[c]->setCursor(Qt::SizeHorCursor);
        knobs_[c]->installEventFilter(this);

        fields_[c] = new QLineEdit(this);
        fields_[c]->setObjectName(QLatin1String(fieldNames[c]));
        fields_[c]->setGeometry(kFieldX, kBarRows[c] - 8, kFieldWidth, 20);
        // At most 8 characters can be typed; reading the text as a value is left to
        // picker_.enterField.
        fields_[c]->setMaxLength(8);
        // Three digits must fit the field.
        fields_[c]->setTextMargins(0, 0, 0, 0);
        fields_[c]->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px 1px; }"));
        QFont small = fields_[c]->font();
        small.setPixelSize(11);
        fields_[c]->setFont(small);
        connect(fields_[c], &QLineEdit::returnPressed, this, [this, c] {
            // Return commits the field even if the picker keeps its value. refresh then rewrites
            // the field with the picker's text.
            picker_.enterField(c, fields_[c]->text());
            refresh();
            Q_EMIT edited();
        });
    }

    colourBar_ = new QLabel(this);
    colourBar_->setObjectName(QStringLiteral("igbar"));
    colourBar_->setGeometry(2, 68, qiro::ColourBar::kWideBarWidth, qiro::ColourBar::kWideBarHeight);
    // The colour bar image does not depend on the picker's state, so it is set once here, not in
    // refresh.
    colourBar_->setPixmap(QPixmap::fromImage(qiro::ColourBar::wideBar()));
    colourBar_->setCursor(qiro::Cursors::named(QStringLiteral("CRPIPET")));
    colourBar_->installEventFilter(this);

    // Fills the fields, knobs, bars and swatches from the picker before the panel is first shown.
    refresh();
}

void PickerFrame::setBarCursor(const QCursor& cursor)
{
    colourBar_->setCursor(cursor);
}

void PickerFrame::refresh()
{
    const int r = picker_.component(0), g = picker_.component(1), b = picker_.component(2);
    for (int c = 0; c < 3; ++c) {
        // The only field skipped is a focused one whose text already matches, so the text being
        // edited keeps its cursor and selection.
        if (!fields_[c]->hasFocus() || fields_[c]->text() != picker_.fieldText(c))
            fields_[c]->setText(picker_.fieldText(c));
        // Each knob is 8 × 16 pixels, placed at the picker's left for that channel and raised so
        // it is drawn over its bar.
        knobs_[c]->setGeometry(picker_.knobLeft(c), kBarRows[c] - 6, 8, 16);
        knobs_[c]->raise();
        // Each bar is drawn from its channel and all three components, so all three bars are
        // redrawn whenever any component changes.
        channelBars_[c]->setPixmap(QPixmap::fromImage(qiro::ColourBar::wideChannelBar(c, r, g, b)));
    }
    for (int s = 0; s < 2; ++s)
        swatches_[s]->setPixmap(swatchPixmap(picker_.slot(s), s == picker_.activeSlot()));
    // Raising the active swatch puts it on top in the overlap, matching the frame drawn by
    // swatchPixmap.
    swatches_[picker_.activeSlot()]->raise();
}

bool PickerFrame::knobEvent(int channel, QEvent* event)
{
    // eventFilter only calls this for mouse event types, so the cast is valid in every case that
    // uses it.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Other buttons are not consumed and fall through to the knob's normal handling.
        if (mouse->button() != Qt::LeftButton) return false;
        dragChannel_ = channel;
        // The press position is kept in the knob's coordinates; later moves are measured from it.
        dragFrom_ = mouse->position().toPoint().x();
        return true;
    case QEvent::MouseMove:
        // Moves come through only after a left press on this same knob, since dragChannel_ stays
        // -1 otherwise.
        if (dragChannel_ != channel) return false;
        // The pointer is read in the knob's own coordinates: once the knob
        // has followed it, the same displacement does not count twice.
        if (picker_.moveKnob(channel, mouse->position().toPoint().x() - dragFrom_)) {
            // The knob is redrawn only when moveKnob reports a change, so refresh moves it under
            // the pointer.
            refresh();
            Q_EMIT edited();
        }
        return true;
    case QEvent::MouseButtonRelease:
        // Any button's release ends the drag.
        dragChannel_ = -1;
        return true;
    default:
        return false;
    }
}

bool PickerFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Double clicks count as mouse events so that they reach the swatch handling below.
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (!mouse) return QWidget::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const bool left = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;

    for (int c = 0; c < 3; ++c) {
        if (watched == knobs_[c]) return knobEvent(c, event);
        // Only a left press on a channel bar is consumed. Its other mouse events fall through to
        // QWidget::eventFilter.
        if (watched == channelBars_[c] && type == QEvent::MouseButtonPress && left) {
            if (picker_.pressChannelBar(c, at.x())) {
                refresh();
                Q_EMIT edited();
            }
            return true;
        }
    }
    for (int s = 0; s < 2; ++s) {
        if (watched != swatches_[s]) continue;
        // Every mouse event on a swatch is consumed. A fast double click emits swatchClicked for
        // its first press, then swatchDoubleClicked.
        if (type == QEvent::MouseButtonPress && left) Q_EMIT swatchClicked(s);
        if (type == QEvent::MouseButtonDblClick && left) Q_EMIT swatchDoubleClicked(s);
        return true;
    }
    if (watched == colourBar_) {
        if (type == QEvent::MouseButtonPress && left) Q_EMIT barPressed(at);
        // Moves are passed on whatever the buttons; only the left button's press and release are
        // signalled.
        if (type == QEvent::MouseMove) Q_EMIT barMoved(at);
        if (type == QEvent::MouseButtonRelease && left) Q_EMIT barReleased();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PickerFrame::mousePressEvent(QMouseEvent* event)
{
    // A left press on the panel itself emits the signal. The event still goes to QWidget's
    // handler.
    if (event->button() == Qt::LeftButton) Q_EMIT backgroundPressed();
    QWidget::mousePressEvent(event);
}

} // namespace keldoran
