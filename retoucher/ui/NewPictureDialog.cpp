/*
 * Asks for the size of a new picture through two digit-only fields and a choice of pixels or
 * millimetres. Switching the unit rewrites both filled fields through convert, and inMillimetres_
 * records which unit the texts are in, so pixelSize converts back only when needed. OK and Enter
 * in either field go through validate, which accepts only when both fields are filled.
 */
#include "NewPictureDialog.h"

#include "LanguageTable.h"
#include "Units.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using qiro::msg;

namespace keldoran {

NewPictureDialog::NewPictureDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XNew"));
    setWindowTitle(msg(2332));
    // Up to six digits, with empty allowed, so a field holds 0 to 999999 and never a sign or a
    // decimal point.
    const auto digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
    width_ = new QLineEdit(QStringLiteral("500"), this);
    height_ = new QLineEdit(QStringLiteral("600"), this);
    width_->setObjectName(QStringLiteral("edLarg"));
    height_->setObjectName(QStringLiteral("edHaut"));
    width_->setValidator(digits);
    height_->setValidator(digits);
    pixels_ = new QRadioButton(msg(2335), this);
    millimetres_ = new QRadioButton(msg(2336), this);
    pixels_->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(msg(2333), width_);
    form->addRow(msg(2334), height_);
    auto* units = new QHBoxLayout;
    units->addWidget(pixels_);
    units->addWidget(millimetres_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(msg(2337), QDialogButtonBox::AcceptRole);
    buttons->addButton(msg(2338), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(units);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &NewPictureDialog::validate);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(width_, &QLineEdit::returnPressed, this, &NewPictureDialog::validate);
    connect(height_, &QLineEdit::returnPressed, this, &NewPictureDialog::validate);
    // Only the millimetres button is watched: its toggled(true) converts to millimetres, and its
    // toggled(false), sent when pixels is chosen, converts back.
    connect(millimetres_, &QRadioButton::toggled, this, [this](bool on) { convert(on); });
}

void NewPictureDialog::convert(bool toMillimetres)
{
    // The guard skips a call that would convert texts already in the requested unit.
    if (toMillimetres == inMillimetres_) return;
    inMillimetres_ = toMillimetres;
    for (QLineEdit* field : {width_, height_}) {
        // An empty field stays empty rather than becoming 0.
        if (field->text().isEmpty()) continue;
        const qint64 v = field->text().toLongLong();
        field->setText(
            QString::number(toMillimetres ? pixelsToMillimetres(v) : millimetresToPixels(v)));
    }
}

// Checking the button emits toggled, so the fields are converted as if the user had clicked;
// choosing the unit already shown changes nothing.
void NewPictureDialog::setMillimetres(bool millimetres)
{
    (millimetres ? millimetres_ : pixels_)->setChecked(true);
}

void NewPictureDialog::setValues(const QString& width, const QString& height)
{
    width_->setText(width);
    height_->setText(height);
}

QString NewPictureDialog::widthText() const
{
    return width_->text();
}

QString NewPictureDialog::heightText() const
{
    return height_->text();
}

QSize NewPictureDialog::pixelSize() const
{
    // A default QSize is -1 by -1, so the caller finds it invalid.
    if (width_->text().isEmpty() || height_->text().isEmpty()) return {};
    // Read as 64-bit; each side is clamped to 1 << 30, that is 1073741824, before being narrowed
    // to int.
    qint64 w = width_->text().toLongLong(), h = height_->text().toLongLong();
    // Millimetre texts are turned into pixels here; pixel texts are used as typed.
    if (inMillimetres_) {
        w = millimetresToPixels(w);
        h = millimetresToPixels(h);
    }
    // Sizes beyond an int are no sizes; the caller checks the caps.
    return QSize(int(qMin<qint64>(w, 1 << 30)), int(qMin<qint64>(h, 1 << 30)));
}

void NewPictureDialog::validate()
{
    // Enter with one field empty does nothing and leaves the dialog open.
    if (width_->text().isEmpty() || height_->text().isEmpty()) return;
    accept();
}

} // namespace keldoran
