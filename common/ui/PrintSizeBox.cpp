/*
 * A group box for the print size: four radio buttons (fit, width, height, pixels per inch), three
 * number edits and a notice label that is hidden until it has text. Typing in an edit checks its
 * button. Width and height are tied through the picture's pixel size, so typing one rewrites the
 * other. size() reads the checked button and its edit, and changed() reports each new choice or
 * typed value.
 */
#include "PrintSizeBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace qiro {

namespace {

// One decimal, with a trailing ".0" dropped: 210.0 gives "210" and 12.34 gives "12.3".
QString millimetres(double mm)
{
    QString text = QString::number(mm, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text;
}

QLineEdit* numberEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // Digits and one decimal separator; a zero is refused when printing.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}([.,][0-9]{0,2})?")), e));
    e->setMaximumWidth(90);
    return e;
}

} // namespace

PrintSizeBox::PrintSizeBox(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("printSize"));
    auto* grid = new QGridLayout(this);
    fit_ = new QRadioButton(this);
    fit_->setObjectName(QStringLiteral("printFit"));
    byWidth_ = new QRadioButton(this);
    byWidth_->setObjectName(QStringLiteral("printByWidth"));
    byHeight_ = new QRadioButton(this);
    byHeight_->setObjectName(QStringLiteral("printByHeight"));
    byPpi_ = new QRadioButton(this);
    byPpi_->setObjectName(QStringLiteral("printByPpi"));
    width_ = numberEdit("printWidthMm", this);
    height_ = numberEdit("printHeightMm", this);
    ppi_ = numberEdit("printPpi", this);
    // The pixels-per-inch edit starts at kDefaultPpi truncated to an integer.
    ppi_->setText(QString::number(int(PrintLayout::kDefaultPpi)));
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("printNotice"));
    notice_->setWordWrap(true);
    notice_->hide();
    grid->addWidget(fit_, 0, 0, 1, 2);
    grid->addWidget(byWidth_, 1, 0);
    grid->addWidget(width_, 1, 1);
    grid->addWidget(byHeight_, 2, 0);
    grid->addWidget(height_, 2, 1);
    grid->addWidget(byPpi_, 3, 0);
    grid->addWidget(ppi_, 3, 1);
    grid->addWidget(notice_, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // The default choice is set before the signals are connected, so construction emits no
    // changed().
    fit_->setChecked(true);

    for (QRadioButton* b : {fit_, byWidth_, byHeight_, byPpi_})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for the button going off and for the one going on; reacting only to
            // "on" gives a single changed() per switch.
            if (on) Q_EMIT changed();
        });
    // Typing into an edit chooses it.
    connect(width_, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only for user typing, not for setText, so the height written by
        // widthTyped() does not start heightTyped() in return.
        byWidth_->setChecked(true);
        widthTyped();
        Q_EMIT changed();
    });
    connect(height_, &QLineEdit::textEdited, this, [this] {
        byHeight_->setChecked(true);
        heightTyped();
        Q_EMIT changed();
    });
    connect(ppi_, &QLineEdit::textEdited, this, [this] {
        byPpi_->setChecked(true);
        Q_EMIT changed();
    });
}

void PrintSizeBox::setTexts(const Texts& texts)
{
    setTitle(texts.title);
    fit_->setText(texts.fit);
    byWidth_->setText(texts.width);
    byHeight_->setText(texts.height);
    byPpi_->setText(texts.ppi);
}

void PrintSizeBox::setPicturePixels(QSize pixels)
{
    pixels_ = pixels;
    // A new picture size recomputes the dependent side of whichever of width or height is chosen.
    if (byWidth_->isChecked()) widthTyped();
    if (byHeight_->isChecked()) heightTyped();
}

void PrintSizeBox::widthTyped()
{
    const auto w = PrintLayout::parseSize(width_->text());
    // The empty-size guard avoids a division by zero width. Example: 100 mm on a 400×300-pixel
    // picture gives 100·300/400 = 75, shown as "75".
    if (w && !pixels_.isEmpty())
        height_->setText(millimetres(*w * pixels_.height() / pixels_.width()));
}

void PrintSizeBox::heightTyped()
{
    const auto h = PrintLayout::parseSize(height_->text());
    if (h && !pixels_.isEmpty())
        width_->setText(millimetres(*h * pixels_.width() / pixels_.height()));
}

std::optional<PrintSize> PrintSizeBox::size() const
{
    // Fit returns a value-initialised PrintSize with no number read.
    if (fit_->isChecked()) return PrintSize{};
    const auto [kind, edit] = byWidth_->isChecked()    ? std::pair{PrintSize::Kind::Width, width_}
                              : byHeight_->isChecked() ? std::pair{PrintSize::Kind::Height, height_}
                                                       : std::pair{PrintSize::Kind::Ppi, ppi_};
    const auto value = PrintLayout::parseSize(edit->text());
    // An edit that parseSize rejects makes the whole choice unusable, even though the button is
    // checked.
    if (!value) return std::nullopt;
    return PrintSize{kind, *value};
}

void PrintSizeBox::choose(PrintSize size)
{
    // The text is set before the button is checked, so a changed() raised by toggled already sees
    // the new value.
    switch (size.kind) {
    case PrintSize::Kind::Fit:
        fit_->setChecked(true);
        // Fit returns early without the explicit changed(); it is signalled only through toggled,
        // when fit was not already checked.
        return;
    case PrintSize::Kind::Width:
        width_->setText(millimetres(size.value));
        byWidth_->setChecked(true);
        widthTyped();
        break;
    case PrintSize::Kind::Height:
        height_->setText(millimetres(size.value));
        byHeight_->setChecked(true);
        heightTyped();
        break;
    case PrintSize::Kind::Ppi:
        // The ppi value also goes through millimetres(), so 300 shows as "300".
        ppi_->setText(millimetres(size.value));
        byPpi_->setChecked(true);
        break;
    }
    Q_EMIT changed();
}

void PrintSizeBox::setNotice(const QString& text)
{
    notice_->setText(text);
    // An empty text hides the label, so it takes no room in the grid.
    notice_->setVisible(!text.isEmpty());
}

QString PrintSizeBox::notice() const
{
    return notice_->text();
}

} // namespace qiro
