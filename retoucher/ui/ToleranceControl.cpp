/*
 * Keeps a label, a line edit and a horizontal slider (0..kMaxTolerance) in step, with the slider
 * holding the value. Text the user edits is normalised by tolerance::normalised and pushed to the
 * slider. Each slider change is written back into the field and emitted as valueChanged. An event
 * filter on the field consumes Return and Enter and drops any key tolerance::keyAccepted rejects.
 */
#include "ToleranceControl.h"

#include "KeldoranColourMessages.h"
#include "LanguageApplier.h"
#include "Region.h"
#include "ToleranceRule.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace keldoran {

ToleranceControl::ToleranceControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MFTek"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(QStringLiteral("Tolérance :"), this);
    label_->setObjectName(QStringLiteral("tsxc_lbTolerance"));
    qiro::LanguageApplier::setTag(label_, kMsgTolerance);
    field_ = new QLineEdit(QStringLiteral("0"), this);
    field_->setObjectName(QStringLiteral("edTol"));
    field_->setFixedWidth(40);
    field_->setMaxLength(8);
    // Lets eventFilter see the field's key presses before the line edit handles them.
    field_->installEventFilter(this);
    bar_ = new QSlider(Qt::Horizontal, this);
    bar_->setObjectName(QStringLiteral("tkTol"));
    bar_->setRange(0, kMaxTolerance);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(field_, 0, 1);
    grid->addWidget(bar_, 1, 0, 1, 2);
    // textEdited fires only on user edits, not on setText, so follow's own setText and the
    // slider's write-back do not run follow again.
    connect(field_, &QLineEdit::textEdited, this, &ToleranceControl::follow);
    connect(bar_, &QSlider::valueChanged, this, [this](int v) {
        // Skips rewriting the field when it already shows the value, for example right after
        // follow has set both.
        if (field_->text() != QString::number(v)) field_->setText(QString::number(v));
        // QSlider emits only on an actual change, so setting the current value again emits nothing
        // here.
        Q_EMIT valueChanged(v);
    });
}

int ToleranceControl::value() const
{
    return bar_->value();
}

void ToleranceControl::setValue(int value)
{
    // QSlider clamps to its range; setValue(300) leaves the value at kMaxTolerance.
    bar_->setValue(value);
}

bool ToleranceControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter is always consumed, and only an empty field is normalised by it, with the slider
        // following.
        if (field_->text().isEmpty()) follow();
        return true;
    }
    // An accepted key is typed as usual (follow() runs on the edit); any
    // other leaves the text as it was.
    return !tolerance::keyAccepted(key->key(), key->modifiers());
}

void ToleranceControl::follow()
{
    const QString text = tolerance::normalised(field_->text());
    if (text != field_->text()) field_->setText(text);
    // A text that is not a number converts to 0.
    bar_->setValue(text.toInt());
}

} // namespace keldoran
