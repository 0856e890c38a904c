/*
 * Two modal dialogs for the retoucher's filters. BrightnessContrastDialog keeps a copy of the
 * working image, taken at construction, that it never modifies. While the preview box is checked,
 * each slider move recomputes brightness or contrast from that copy into the working image, so
 * effects never stack. The OK path applies the current value and accepts; the cancel path copies
 * the source back and rejects. forgetPicture cuts the dialog off from the image once its picture
 * goes away, and PixelCountDialog asks for a count through an editable list whose text
 * SelectionShaping normalises.
 */
#include "FilterDialogs.h"

#include "PictureFilters.h"
#include "SelectionShaping.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace keldoran {

using qiro::LanguageApplier;
using qiro::msg;

BrightnessContrastDialog::BrightnessContrastDialog(Kind kind, QImage& working,
                                                   const SelectionMask* mask, QWidget* parent)
    : QDialog(parent), kind_(kind), working_(&working), mask_(mask), source_(working.copy())
{
    setObjectName(QStringLiteral("TXLcc"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(true);
    // The documented 291 x 73, wider where a language's captions need it.
    resize(291, 73);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setContentsMargins(6, 4, 6, 4);
    value_ = new QLabel(QStringLiteral("0"), this);
    value_->setMinimumWidth(30);
    bar_ = new QSlider(Qt::Horizontal, this);
    // The bar runs from -200 to 200 and starts at 0, since showEvent resets it; a page step moves
    // it by 10 and a tick marks every 20, which gives 21 ticks.
    bar_->setRange(-200, 200);
    bar_->setPageStep(10);
    bar_->setTickInterval(20);
    bar_->setTickPosition(QSlider::TicksBelow);
    preview_ = new QCheckBox(this);
    preview_->setObjectName(QStringLiteral("tsxc_Apercu"));
    LanguageApplier::setTag(preview_, 111);
    preview_->setChecked(true);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("tsxc_OK"));
    LanguageApplier::setTag(ok, 98);
    ok->setToolTip(QStringLiteral("Appliquer"));
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("tsxc_AN"));
    LanguageApplier::setTag(cancel, 99);
    grid->addWidget(value_, 0, 0);
    grid->addWidget(bar_, 0, 1, 1, 3);
    grid->addWidget(preview_, 1, 1);
    grid->addWidget(ok, 1, 2);
    grid->addWidget(cancel, 1, 3);
    // Each move shows the value; with preview on, it reapplies from source_, so going to 20 and
    // then to 30 gives the effect of 30, not 50.
    connect(bar_, &QSlider::valueChanged, this, [this](int v) {
        value_->setNum(v);
        if (preview_->isChecked()) apply(v);
    });
    // Unchecking preview puts the original back; checking it again applies the bar's current value
    // at once.
    connect(preview_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            apply(bar_->value());
        else
            restore();
    });
    connect(ok, &QPushButton::clicked, this, &BrightnessContrastDialog::validate);
    connect(cancel, &QPushButton::clicked, this, &BrightnessContrastDialog::cancel);
}

void BrightnessContrastDialog::apply(int value)
{
    value_->setNum(value);
    // After forgetPicture there is no image: the label still follows the bar, but nothing is
    // computed or signalled.
    if (!working_) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (kind_ == Kind::Brightness)
        PictureFilters::brightness(source_, *working_, value, mask_);
    else
        PictureFilters::contrast(source_, *working_, value, mask_);
    QGuiApplication::restoreOverrideCursor();
    Q_EMIT pictureChanged();
}

void BrightnessContrastDialog::restore()
{
    if (!working_) return;
    *working_ = source_.copy();
    Q_EMIT pictureChanged();
}

void BrightnessContrastDialog::forgetPicture()
{
    working_ = nullptr;
    mask_ = nullptr;
    source_ = QImage();
    if (isVisible()) reject();
}

void BrightnessContrastDialog::validate()
{
    // The current value is applied even when preview was off, so OK always leaves working_ holding
    // that value's result.
    apply(bar_->value());
    accept();
}

void BrightnessContrastDialog::cancel()
{
    restore();
    reject();
}

void BrightnessContrastDialog::showEvent(QShowEvent* event)
{
    LanguageApplier::applyToWindow(this, qiro::LanguageTable::global(),
                                   LanguageApplier::Variant::Retoucher);
    setWindowTitle(msg(kind_ == Kind::Brightness ? 53 : 54));
    {
        // The blocker keeps the reset to 0 from reaching the valueChanged handler, so showing
        // never runs a filter; the label is set by hand for the same reason.
        const QSignalBlocker quiet(bar_);
        bar_->setValue(0);
    }
    value_->setNum(0);
    // Placed at 375, 40 inside the parent, converted to global coordinates.
    if (parentWidget()) move(parentWidget()->mapToGlobal(QPoint(375, 40)));
    QDialog::showEvent(event);
}

PixelCountDialog::PixelCountDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TXdc"));
    setFixedSize(228, 79);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("tsxc_Nb"));
    LanguageApplier::setTag(label, 109);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("cbNb"));
    list_->setEditable(true);
    // Items 1 to 20 with 10 preset; the list is editable, so other numbers can be typed, and
    // count() normalises whatever text is there.
    for (int i = 1; i <= 20; ++i)
        list_->addItem(QString::number(i));
    list_->setCurrentText(QStringLiteral("10"));
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("tsxc_OK"));
    LanguageApplier::setTag(ok, 98);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("tsxc_AN"));
    LanguageApplier::setTag(cancel, 99);
    grid->addWidget(label, 0, 0);
    grid->addWidget(list_, 0, 1);
    grid->addWidget(ok, 1, 0);
    grid->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int PixelCountDialog::count() const
{
    return SelectionShaping::normalisedCount(list_->currentText());
}

void PixelCountDialog::showEvent(QShowEvent* event)
{
    LanguageApplier::applyToWindow(this, qiro::LanguageTable::global(),
                                   LanguageApplier::Variant::Retoucher);
    setWindowTitle(msg(110));
    list_->setToolTip(msg(1404));
    // Centred on the primary screen's usable area; the move is skipped when there is no primary
    // screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace keldoran
