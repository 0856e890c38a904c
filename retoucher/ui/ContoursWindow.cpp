/*
 * Builds the non-modal contours dialog and runs the contour pass on a working image owned by the
 * caller. open stores the image pointer, the mask and the background, and keeps a copy of the
 * image in source_. test runs Contours::pass from that copy into the working image, back restores
 * the copy, and done compares the two to report through closedOnPicture. The check boxes write
 * straight into the shared ContourColours entries. The last entry (kOther) takes its colour from
 * the swatch's dialog, from pickAt or from setOtherColour. forgetPicture clears the pointer first,
 * so the close it causes emits nothing.
 */
#include "ContoursWindow.h"

#include "ColourDialog.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace keldoran {

using qiro::LanguageApplier;
using qiro::msg;

namespace {

// colour.name() gives the #rrggbb form that the style sheet accepts.
void paintSwatch(QLabel* swatch, const QColor& colour)
{
    swatch->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black").arg(colour.name()));
}

// The swatch of the other colour: a press opens the colour dialog.
class PressableSwatch : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> pressed;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only a left press runs the callback, and nothing happens while the callback is unset.
        if (e->button() == Qt::LeftButton && pressed) pressed();
    }
};

} // namespace

ContoursWindow::ContoursWindow(ContourColours& colours, QWidget* parent)
    : QDialog(parent), colours_(colours)
{
    setObjectName(QStringLiteral("TXTrsp"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(127, 354);
    auto* grid = new QGridLayout(this);
    // The window is narrow (127 pixels): small type, tight spacing.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    setFont(small);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    int row = 0;
    auto* base = new QLabel(this);
    base->setObjectName(QStringLiteral("tsxc_base"));
    LanguageApplier::setTag(base, 114);
    grid->addWidget(base, row++, 0, 1, 3);
    // Entries 0 to kOther-1 get one row each, captioned by their colour. Entry kOther gets its own
    // rows below, with an untitled box whose colour is shown in otherLabel_.
    for (int i = 0; i < ContourColours::kOther; ++i) {
        auto* swatch = new QLabel(this);
        swatch->setFixedSize(16, 14);
        paintSwatch(swatch, colours_[i].colour);
        boxes_[i] = new QCheckBox(ContourColours::caption(colours_[i].colour), this);
        grid->addWidget(swatch, row, 0);
        grid->addWidget(boxes_[i], row++, 1, 1, 2);
    }
    auto* other = new QLabel(this);
    other->setObjectName(QStringLiteral("tsxc_autre"));
    LanguageApplier::setTag(other, 115);
    grid->addWidget(other, row++, 0, 1, 3);
    auto* swatch = new PressableSwatch(this);
    swatch->setFixedSize(16, 14);
    otherSwatch_ = swatch;
    boxes_[ContourColours::kOther] = new QCheckBox(this);
    pipette_ = new QToolButton(this);
    pipette_->setText(QStringLiteral("✎"));
    pipette_->setCheckable(true);
    grid->addWidget(otherSwatch_, row, 0);
    grid->addWidget(boxes_[ContourColours::kOther], row, 1);
    grid->addWidget(pipette_, row++, 2);
    otherLabel_ = new QLabel(QStringLiteral("(     ,     ,     )"), this);
    grid->addWidget(otherLabel_, row++, 0, 1, 3);
    swatch->pressed = [this] { chooseOtherColour(); };
    connect(pipette_, &QToolButton::toggled, this, &ContoursWindow::pipetteToggled);
    // The boxes write to the shared entries as they toggle. open and cancel block signals while
    // clearing them, and test re-reads every box anyway.
    for (int i = 0; i < ContourColours::kEntries; ++i)
        connect(boxes_[i], &QCheckBox::toggled, this,
                [this, i](bool on) { colours_[i].enabled = on; });
    // Each button spans a full row and is tagged for the language table.
    auto button = [&](const char* name, int tag, void (ContoursWindow::*slot)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        LanguageApplier::setTag(b, tag);
        connect(b, &QPushButton::clicked, this, slot);
        grid->addWidget(b, row++, 0, 1, 3);
    };
    button("tsxc_Tester", 119, &ContoursWindow::test);
    button("tsxc_Revenir", 120, &ContoursWindow::back);
    button("tsxc_Appliquer", 121, &ContoursWindow::applyAndClose);
    button("tsxc_Annuler", 99, &ContoursWindow::cancel);
    setOtherColour(colours_[ContourColours::kOther].colour);
    // setOtherColour has just written the caption; replacing it with the blank pattern leaves the
    // label empty until a colour is chosen or picked.
    otherLabel_->setText(QStringLiteral("(     ,     ,     )"));
}

void ContoursWindow::open(QImage* working, const SelectionMask* mask, const QColor& background)
{
    working_ = working;
    mask_ = mask;
    background_ = background;
    // With no image, source_ is null, so test and back return without doing anything.
    source_ = working ? working->copy() : QImage();
    colours_.disableAll();
    for (QCheckBox* b : boxes_) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    // This tick is not blocked, so its toggled handler also enables entry 0.
    boxes_[0]->setChecked(true);
    paintSwatch(otherSwatch_, colours_[ContourColours::kOther].colour);
    show();
}

void ContoursWindow::takeBoxes()
{
    for (int i = 0; i < ContourColours::kEntries; ++i)
        colours_[i].enabled = boxes_[i]->isChecked();
}

void ContoursWindow::test()
{
    if (!working_ || source_.isNull()) return;
    takeBoxes();
    Contours::pass(source_, *working_, colours_, background_, mask_);
    Q_EMIT pictureChanged();
}

void ContoursWindow::back()
{
    if (!working_ || source_.isNull()) return;
    *working_ = source_.copy();
    Q_EMIT pictureChanged();
}

void ContoursWindow::applyAndClose()
{
    test();
    // close goes through reject to done, which reports whether the picture now differs from
    // source_.
    close();
}

void ContoursWindow::cancel()
{
    colours_.disableAll();
    for (QCheckBox* b : boxes_) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    // After back, the working image equals source_, so done reports changed as false.
    back();
    close();
}

void ContoursWindow::setOtherColour(const QColor& colour)
{
    colours_[ContourColours::kOther].colour = colour;
    paintSwatch(otherSwatch_, colour);
    otherLabel_->setText(ContourColours::caption(colour));
}

void ContoursWindow::chooseOtherColour()
{
    ColourDialog dialog(this);
    dialog.setLabel(msg(115));
    // The dialog always opens on white, not on the current entry kOther colour.
    dialog.openWith(qRgb(255, 255, 255));
    if (dialog.exec() == QDialog::Accepted) setOtherColour(QColor::fromRgb(dialog.chosenColour()));
}

void ContoursWindow::forgetPicture()
{
    working_ = nullptr;
    mask_ = nullptr;
    source_ = QImage();
    // Clearing working_ before close makes done skip the closedOnPicture signal.
    if (isVisible()) close();
}

void ContoursWindow::pickAt(QPoint pixel)
{
    if (!working_ || !isVisible() || !working_->rect().contains(pixel)) return;
    // Pixels are read as three bytes each in blue, green, red order, starting at 3 * x in the scan
    // line. Ticking the box fires toggled, which enables the entry.
    const uchar* p = working_->constScanLine(pixel.y()) + 3 * pixel.x();
    setOtherColour(QColor(p[2], p[1], p[0]));
    boxes_[ContourColours::kOther]->setChecked(true);
}

void ContoursWindow::showEvent(QShowEvent* event)
{
    LanguageApplier::applyToWindow(this, qiro::LanguageTable::global(),
                                   LanguageApplier::Variant::Retoucher);
    setWindowTitle(msg(55));
    // Placed 450 pixels right of and 100 pixels below the parent's top-left corner each time it is
    // shown.
    if (parentWidget()) move(parentWidget()->geometry().topLeft() + QPoint(450, 100));
    QDialog::showEvent(event);
}

void ContoursWindow::done(int result)
{
    // Unchecking the pipette first emits pipetteToggled(false) before the window goes away.
    if (pipette_->isChecked()) pipette_->setChecked(false);
    // changed is computed before the base done runs. The pointers are cleared after the signal, so
    // a second done emits nothing.
    const bool changed = working_ && !source_.isNull() && *working_ != source_;
    QDialog::done(result);
    if (working_) Q_EMIT closedOnPicture(changed);
    working_ = nullptr;
    source_ = QImage();
}

} // namespace keldoran
