/*
 * Builds a modal dialog with a 378-pixel preview of the picture beside a form for the format, the
 * new width and height or a percentage, and the JPEG quality. Editing the percentage runs
 * setPercentage, which asks PictureFiles::sizeForPercentage for the scaled size and writes it into
 * the width and height fields. The save button runs validate, which accepts only when both sides
 * are filled and qiro::sizeAcceptable passes; the caller then reads choice(). The combo box index
 * is cast straight to and from PictureFiles::Format, so the order of the three items must match
 * the order of that enum.
 */
#include "SaveFormatWindow.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

using qiro::msg;

namespace keldoran {

SaveFormatWindow::SaveFormatWindow(const QImage& picture, QWidget* parent)
    : QDialog(parent), picture_(picture)
{
    setObjectName(QStringLiteral("FBJPG"));
    setWindowTitle(msg(2339));

    preview_ = new QLabel(this);
    // The preview keeps the aspect ratio inside the square. For example, an 800 x 400 picture is
    // scaled to 378 x 189.
    preview_->setFixedSize(378, 378);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setPixmap(QPixmap::fromImage(
        picture.scaled(378, 378, Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    format_ = new QComboBox(this);
    format_->addItems({QStringLiteral(".BMP"), QStringLiteral(".JPG"), QStringLiteral(".GIF")});
    auto* current =
        new QLabel(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height()), this);
    // One validator serves both fields and allows zero to six digits. An empty side can therefore
    // be typed, and validate refuses it; the largest side that can be typed is 999999.
    const auto digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
    width_ = new QLineEdit(QString::number(picture.width()), this);
    height_ = new QLineEdit(QString::number(picture.height()), this);
    width_->setValidator(digits);
    height_->setValidator(digits);
    percent_ = new QComboBox(this);
    percent_->setEditable(true);
    for (int p : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 160, 200, 250, 300, 350, 400})
        percent_->addItem(QString::number(p));
    // The text is set before the currentTextChanged connection is made, so the width and height
    // fields keep the picture's own size.
    percent_->setCurrentText(QStringLiteral("100"));
    // Only digits and one "." may be typed.
    percent_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,5}(\\.\\d{0,3})?")), this));
    quality_ = new QSpinBox(this);
    quality_->setRange(0, 100);
    // Starts disabled because index 0 is ".BMP"; the currentIndexChanged handler below enables it.
    quality_->setValue(100);
    quality_->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(msg(2340), format_);
    form->addRow(msg(2341), current);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(width_);
    sizes->addWidget(new QLabel(QStringLiteral("x"), this));
    sizes->addWidget(height_);
    form->addRow(msg(2342), sizes);
    form->addRow(msg(2343), percent_);
    form->addRow(msg(2344), quality_);
    auto* save = new QPushButton(msg(2345), this);
    auto* cancel = new QPushButton(msg(2338), this);
    save->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addStretch();
    side->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(preview_);
    layout->addLayout(side);

    connect(format_, &QComboBox::currentIndexChanged, this,
            [this](int i) { quality_->setEnabled(i == 1); });
    // currentTextChanged fires on every keystroke as well as on a pick from the list, so the width
    // and height are recomputed as the user types.
    connect(percent_, &QComboBox::currentTextChanged, this, &SaveFormatWindow::setPercentage);
    connect(save, &QPushButton::clicked, this, &SaveFormatWindow::validate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SaveFormatWindow::setFormat(PictureFiles::Format format)
{
    format_->setCurrentIndex(int(format));
}

void SaveFormatWindow::setNewSize(const QString& width, const QString& height)
{
    width_->setText(width);
    height_->setText(height);
}

void SaveFormatWindow::setPercentage(const QString& percent)
{
    // Called directly (tests), this updates the combo box, which re-enters through
    // currentTextChanged with equal text. The check stops that re-entry from setting the text
    // again.
    if (percent_->currentText() != percent) percent_->setCurrentText(percent);
    const auto size = PictureFiles::sizeForPercentage(picture_.size(), percent);
    if (!size) return; // a size beyond the caps or no number: the fields stay
    setNewSize(QString::number(size->width()), QString::number(size->height()));
}

void SaveFormatWindow::setQuality(int quality)
{
    quality_->setValue(quality);
}

QString SaveFormatWindow::newWidth() const
{
    return width_->text();
}

QString SaveFormatWindow::newHeight() const
{
    return height_->text();
}

bool SaveFormatWindow::qualityEnabled() const
{
    return quality_->isEnabled();
}

SaveFormatWindow::Choice SaveFormatWindow::choice() const
{
    Choice c;
    c.format = PictureFiles::Format(format_->currentIndex());
    // An empty field converts to 0 here; validate has already refused empty sides before the
    // dialog is accepted.
    c.size = QSize(width_->text().toInt(), height_->text().toInt());
    c.quality = quality_->value();
    return c;
}

void SaveFormatWindow::validate()
{
    if (width_->text().isEmpty() || height_->text().isEmpty()) {
        qiro::prompts().warning(msg(506));
        return;
    }
    // The sides are read as long long, so a six-digit value reaches the cap check whole.
    if (!qiro::sizeAcceptable(width_->text().toLongLong(), height_->text().toLongLong())) {
        qiro::prompts().warning(msg(2369));
        return;
    }
    accept();
}

} // namespace keldoran
