/*
 * A picker for one RGB colour. Each channel has an edit, a vertical slider and a channel picture,
 * beside a colour bar that can be clicked or dragged and two swatch slots, one of them active.
 * Slider moves, Return in an edit and picks on the bar all end in setColour(), which refreshes the
 * controls and stores the colour in the active slot. Only a change to slot 0 emits colourChanged.
 * Clicking a swatch makes its slot active and loads its colour into the controls.
 */
#include "RgbPickerFrame.h"

#include "ColourBar.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QSlider>
#include <algorithm>

namespace qiro {

namespace {

constexpr int kSwatch = 18;

QPixmap swatchPixmap(const QColor& c, bool active)
{
    QPixmap p(kSwatch, kSwatch);
    p.fill(c);
    // The active swatch gets a one-pixel black frame, drawn pixel by pixel on its four edges.
    if (active) {
        QImage img = p.toImage();
        for (int i = 0; i < kSwatch; ++i) {
            img.setPixelColor(i, 0, Qt::black);
            img.setPixelColor(i, kSwatch - 1, Qt::black);
            img.setPixelColor(0, i, Qt::black);
            img.setPixelColor(kSwatch - 1, i, Qt::black);
        }
        p = QPixmap::fromImage(img);
    }
    return p;
}

} // namespace

RgbPickerFrame::RgbPickerFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CMFRvbV"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    // Each channel takes two grid columns: caption and edit span both, the slider sits in column
    // 2c and its channel picture in 2c+1.
    const char* editNames[3] = {"edR", "edV", "edB"};
    const char* barNames[3] = {"tkbR", "tkbV", "tkbB"};
    const char* channelNames[3] = {"igr", "igv", "igb"};
    const char* captions[3] = {"R", "V", "B"};
    for (int c = 0; c < 3; ++c) {
        auto* caption = new QLabel(QString::fromLatin1(captions[c]), this);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, 2 * c, 1, 2);
        edits_[c] = new QLineEdit(QStringLiteral("0"), this);
        edits_[c]->setObjectName(QLatin1String(editNames[c]));
        edits_[c]->setFixedWidth(30);
        grid->addWidget(edits_[c], 1, 2 * c, 1, 2);
        bars_[c] = new QSlider(Qt::Vertical, this);
        bars_[c]->setObjectName(QLatin1String(barNames[c]));
        bars_[c]->setRange(0, 255);
        bars_[c]->setSingleStep(5);
        bars_[c]->setPageStep(5);
        bars_[c]->setInvertedAppearance(true); // 0 at the top, as the channel bars
        bars_[c]->setFixedHeight(ColourBar::kChannelHeight);
        grid->addWidget(bars_[c], 2, 2 * c);
        channelBars_[c] = new QLabel(this);
        channelBars_[c]->setObjectName(QLatin1String(channelNames[c]));
        channelBars_[c]->setFixedSize(ColourBar::kChannelWidth, ColourBar::kChannelHeight);
        grid->addWidget(channelBars_[c], 2, 2 * c + 1);
        connect(bars_[c], &QSlider::valueChanged, this, [this, c](int v) {
            // showControls() sets the sliders while updating_ is true; without this check each set
            // would call fromEdits() and store the colour again.
            if (updating_) return;
            edits_[c]->setText(QString::number(v));
            fromEdits();
        });
        connect(edits_[c], &QLineEdit::returnPressed, this, [this, c] {
            // The typed text is normalised and written back before all three edits are read
            // together.
            const QString text = ColourBar::normalised(edits_[c]->text());
            edits_[c]->setText(text);
            fromEdits();
        });
    }
    colourBar_ = new QLabel(this);
    colourBar_->setObjectName(QStringLiteral("igbar"));
    colourBar_->setPixmap(QPixmap::fromImage(ColourBar::bar()));
    colourBar_->setFixedSize(ColourBar::kBarWidth, ColourBar::kBarHeight);
    colourBar_->setCursor(Qt::CrossCursor);
    colourBar_->installEventFilter(this);
    // The bar sits in column 6, after the three channel pairs, and spans rows 0 to 3.
    grid->addWidget(colourBar_, 0, 6, 4, 1, Qt::AlignTop);
    auto* swatchRow = new QHBoxLayout;
    const char* swatchNames[2] = {"imgCL", "imgLC"};
    for (int s = 0; s < 2; ++s) {
        swatches_[s] = new QLabel(this);
        swatches_[s]->setObjectName(QLatin1String(swatchNames[s]));
        swatches_[s]->setFixedSize(kSwatch, kSwatch);
        swatches_[s]->installEventFilter(this);
        swatchRow->addWidget(swatches_[s]);
    }
    swatchRow->addStretch();
    grid->addLayout(swatchRow, 3, 0, 1, 6);
    selectSlot(0);
}

void RgbPickerFrame::setBarCursor(const QCursor& cursor)
{
    colourBar_->setCursor(cursor);
}

void RgbPickerFrame::selectSlot(int slot)
{
    // Any slot number outside 0..1 is clamped to the nearer slot.
    active_ = std::clamp(slot, 0, 1);
    for (int s = 0; s < 2; ++s)
        swatches_[s]->setPixmap(swatchPixmap(slots_[s], s == active_));
    showControls(slots_[active_]);
}

void RgbPickerFrame::showControls(const QColor& colour)
{
    updating_ = true;
    const int v[3] = {colour.red(), colour.green(), colour.blue()};
    for (int c = 0; c < 3; ++c) {
        edits_[c]->setText(QString::number(v[c]));
        bars_[c]->setValue(v[c]);
        // Each channel picture is drawn from all three values, so all three are redrawn even when
        // one channel changes.
        channelBars_[c]->setPixmap(QPixmap::fromImage(ColourBar::channelBar(c, v[0], v[1], v[2])));
    }
    updating_ = false;
}

void RgbPickerFrame::store(const QColor& colour)
{
    // Compared before storing: only slot 0 changing to a different colour is signalled, and slot 1
    // changes silently.
    const bool first = active_ == 0 && slots_[0] != colour;
    slots_[active_] = colour;
    swatches_[active_]->setPixmap(swatchPixmap(colour, true));
    if (first) Q_EMIT colourChanged(colour);
}

void RgbPickerFrame::setColour(const QColor& colour)
{
    showControls(colour);
    store(colour);
}

void RgbPickerFrame::fromEdits()
{
    int v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = ColourBar::normalised(edits_[c]->text()).toInt();
    setColour(QColor(v[0], v[1], v[2]));
}

void RgbPickerFrame::pickAt(QPoint p, bool clampInside)
{
    // Release clamps to the bar, so a drag let go outside picks the nearest edge colour: (-5, 10)
    // becomes (0, 10). Presses and moves outside the bar are ignored.
    if (clampInside) {
        p.setX(std::clamp(p.x(), 0, ColourBar::kBarWidth - 1));
        p.setY(std::clamp(p.y(), 0, ColourBar::kBarHeight - 1));
    } else if (p.x() < 0 || p.y() < 0 || p.x() >= ColourBar::kBarWidth ||
               p.y() >= ColourBar::kBarHeight) {
        return;
    }
    setColour(ColourBar::barColour(p.x(), p.y()));
}

bool RgbPickerFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == colourBar_) {
        // Events that are not mouse events are passed on untouched.
        auto* m = dynamic_cast<QMouseEvent*>(event);
        if (!m) return false;
        const QPoint p = m->position().toPoint();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            picking_ = true;
            lastMouse_ = p;
            pickAt(p, false);
            return true;
        case QEvent::MouseMove:
            lastMouse_ = p;
            // Moves pick only between a press on the bar and its release.
            if (picking_) pickAt(p, false);
            return true;
        case QEvent::MouseButtonRelease:
            picking_ = false;
            pickAt(p, true);
            return true;
        default:
            return false;
        }
    }
    for (int s = 0; s < 2; ++s)
        if (watched == swatches_[s] && event->type() == QEvent::MouseButtonPress) {
            selectSlot(s);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

} // namespace qiro
