/*
 * Dialog that saves the whole drawing, saves one image, or prints. It lets the user set the output
 * size in pixels or as a percentage, pick the format and JPEG quality, pick the colour shown for
 * transparent pixels (image mode) and set the physical print size (print mode). picture_ stays as
 * given, while shown_ is the copy with transparent pixels painted, from which every output bitmap
 * is made. validate() hands the work to save() or print(). done() records the settings in
 * ExportMemory however the dialog closes.
 */
#include "ExportWindow.h"

#include "output/ExportSize.h"
#include "output/OutputMessages.h"
#include "output/PictureExport.h"
#include "output/PrintMessages.h"

#include "LanguageTable.h"
#include "PagePrinter.h"
#include "PrintSizeBox.h"
#include "Prompter.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Numbers of language-table messages used here, looked up with msg().
constexpr int kCaptionSaveDrawing = 200;
constexpr int kCaptionPrint = 203;
constexpr int kCaptionSaveImage = 774;
constexpr int kPrintButton = 202;
constexpr int kSaveButton = 199;
constexpr int kClose = 5;
constexpr int kPercentNotWhole = 161;
constexpr int kFolderMissing = 785;
constexpr int kOverwrite = 309;

// Digits and at most one decimal separator, as the edits take them.
QValidator* numberValidator(QObject* parent)
{
    // Accepts empty text, "12", "12.", ".5" or "1,5". Whether the value is a usable whole number
    // is decided later by ExportSize.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")),
                                           parent);
}

QLineEdit* sizeEdit(const char* name, QWidget* parent)
{
    // The validator is parented to its edit, so it is destroyed with it.
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setValidator(numberValidator(e));
    e->setMaximumWidth(80);
    return e;
}

} // namespace

// A single high-resolution printer lives as long as the window. Paper and orientation picked in a
// preview therefore carry over to the notice and to printing.
ExportWindow::ExportWindow(Mode mode, const QImage& picture, const OpacityMap& opacity,
                           const QString& baseName, const QString& startFolder, QWidget* parent)
    : QDialog(parent), mode_(mode), picture_(picture.convertToFormat(QImage::Format_BGR888)),
      opacity_(opacity), baseName_(baseName), startFolder_(startFolder),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FIMEN"));
    // In image mode, shown_ gets its transparent pixels painted in the current colour before the
    // first preview. In the other modes it is the picture as given.
    shown_ = picture_;
    if (mode_ == Mode::SaveImage) PictureExport::paintTransparent(shown_, opacity_, transparent_);
    // build() must come before retranslate() and the size setup, because those use the widgets and
    // form layout it creates.
    build();
    retranslate();
    // Opening: current and output sizes are the picture's, the preset applied.
    edTAL_->setText(QString::number(picture_.width()));
    edTAH_->setText(QString::number(picture_.height()));
    // setCurrentIndex() does not emit activated, so the preset's sizes are applied by calling
    // choosePreset() directly.
    cbPCTG_->setCurrentIndex(ExportSize::kDefaultPreset);
    choosePreset(ExportSize::kDefaultPreset);
    updatePreview();
    updatePrintNotice();
}

ExportWindow::~ExportWindow() = default;

// Used only by save() in PNG format outside image mode. It is ignored unless it has the picture's
// size.
void ExportWindow::setAlphaPicture(const QImage& picture)
{
    alpha_ = picture;
}

void ExportWindow::build()
{
    auto* layout = new QHBoxLayout(this);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Image1"));
    preview_->setMinimumSize(360, 420);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet(QStringLiteral("background: #808080"));
    layout->addWidget(preview_, 1);

    auto* panel = new QVBoxLayout;
    layout->addLayout(panel);
    auto* sizes = new QFormLayout;
    panel->addLayout(sizes);
    edTAL_ = sizeEdit("edTAL", this);
    edTAH_ = sizeEdit("edTAH", this);
    // The current size is only displayed, and it is set once in the constructor.
    edTAL_->setEnabled(false);
    edTAH_->setEnabled(false);
    auto* current = new QHBoxLayout;
    current->addWidget(edTAL_);
    current->addWidget(new QLabel(QStringLiteral("x"), this));
    current->addWidget(edTAH_);
    sizes->addRow(new QLabel(this), current);
    edTEL_ = sizeEdit("edTEL", this);
    edTEH_ = sizeEdit("edTEH", this);
    auto* output = new QHBoxLayout;
    output->addWidget(edTEL_);
    output->addWidget(new QLabel(QStringLiteral("x"), this));
    output->addWidget(edTEH_);
    sizes->addRow(new QLabel(this), output);
    cbPCTG_ = new QComboBox(this);
    cbPCTG_->setObjectName(QStringLiteral("cbPCTG"));
    cbPCTG_->addItems(ExportSize::presets());
    edPCTG_ = sizeEdit("edPCTG", this);
    auto* percent = new QHBoxLayout;
    percent->addWidget(cbPCTG_);
    percent->addWidget(edPCTG_);
    percent->addWidget(new QLabel(QStringLiteral("%"), this));
    sizes->addRow(new QLabel(this), percent);

    enFormat_ = new QComboBox(this);
    enFormat_->setObjectName(QStringLiteral("enFormat"));
    for (ExportFormat f :
         {ExportFormat::Bmp, ExportFormat::Jpeg, ExportFormat::Gif, ExportFormat::Png})
        enFormat_->addItem(ExportSettings::label(f));
    tkbJPG_ = new QSlider(Qt::Horizontal, this);
    tkbJPG_->setObjectName(QStringLiteral("tkbJPG"));
    tkbJPG_->setRange(1, 100);
    tkbJPG_->setValue(75);
    lbvJPG_ = new QLabel(QStringLiteral("75"), this);
    lbvJPG_->setObjectName(QStringLiteral("lbvJPG"));
    auto* quality = new QHBoxLayout;
    quality->addWidget(tkbJPG_);
    quality->addWidget(lbvJPG_);
    sizes->addRow(new QLabel(this), enFormat_);
    sizes->addRow(new QLabel(this), quality);
    if (mode_ == Mode::Print) {
        enFormat_->hide();
        tkbJPG_->hide();
        lbvJPG_->hide();
        // Only the rows are hidden. The form keeps its five rows, so retranslate()'s row-to-label
        // order stays valid in print mode.
        sizes->labelForField(enFormat_)->hide();
        sizes->labelForField(quality)->hide();
    }

    transparency_ = new QGroupBox(this);
    transparency_->setObjectName(QStringLiteral("Transparence"));
    auto* tr = new QHBoxLayout(transparency_);
    lacoul2_ = new QToolButton(transparency_);
    lacoul2_->setObjectName(QStringLiteral("tsxh_lacoul2"));
    lacoul2_->setFixedSize(40, 24);
    btPDF2_ = new QPushButton(transparency_);
    btPDF2_->setObjectName(QStringLiteral("tsxc_btPDF2"));
    tr->addWidget(lacoul2_);
    tr->addWidget(btPDF2_);
    transparency_->setVisible(mode_ == Mode::SaveImage);
    panel->addWidget(transparency_);
    printSize_ = new PrintSizeBox(this);
    printSize_->setVisible(mode_ == Mode::Print);
    panel->addWidget(printSize_);
    panel->addStretch(1);

    btPreview_ = new QPushButton(this);
    btPreview_->setObjectName(QStringLiteral("btApercu"));
    btPreview_->setVisible(mode_ == Mode::Print);
    btEG_ = new QPushButton(this);
    btEG_->setObjectName(QStringLiteral("tsxc_btEG"));
    btEG_->setDefault(true);
    btAN_ = new QPushButton(this);
    btAN_->setObjectName(QStringLiteral("tsxc_btAN"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPreview_);
    buttons->addWidget(btEG_);
    buttons->addWidget(btAN_);
    panel->addLayout(buttons);

    // activated and textEdited fire only on user action. The setText() and setCurrentIndex() calls
    // in the size handlers therefore do not set off each other's handlers. textChanged fires for
    // both, so the print notice follows every change.
    connect(cbPCTG_, &QComboBox::activated, this, &ExportWindow::choosePreset);
    connect(edPCTG_, &QLineEdit::textEdited, this, &ExportWindow::typePercent);
    connect(edTEL_, &QLineEdit::textEdited, this, &ExportWindow::typeWidth);
    connect(edTEH_, &QLineEdit::textEdited, this, &ExportWindow::typeHeight);
    connect(enFormat_, &QComboBox::currentIndexChanged, this, &ExportWindow::formatChanged);
    connect(tkbJPG_, &QSlider::valueChanged, this,
            [this](int v) { lbvJPG_->setText(QString::number(v)); });
    connect(lacoul2_, &QToolButton::clicked, this, &ExportWindow::chooseColour);
    connect(btPDF2_, &QPushButton::clicked, this,
            [this] { setTransparencyColour(QColor(255, 0, 0)); });
    connect(btEG_, &QPushButton::clicked, this, &ExportWindow::validate);
    connect(btAN_, &QPushButton::clicked, this, &ExportWindow::reject);
    connect(btPreview_, &QPushButton::clicked, this, &ExportWindow::showPrintPreview);
    connect(printSize_, &PrintSizeBox::changed, this, &ExportWindow::updatePrintNotice);
    for (QLineEdit* e : {edTEL_, edTEH_, edPCTG_})
        connect(e, &QLineEdit::textChanged, this, &ExportWindow::updatePrintNotice);
    // Sets the slider's enabled state for the initial format before any user change.
    formatChanged();
    setTransparencyColour(transparent_);
}

void ExportWindow::retranslate()
{
    setWindowTitle(msg(captionMessage(mode_)));
    auto* form = findChild<QFormLayout*>();
    // Labels are given by row order, which must match the order build() adds rows: current size,
    // output size, percent, format, compression.
    const int labels[] = {kMsgCurrentSize, kMsgOutputSize, kMsgPercent, kMsgFormat,
                          kMsgCompression};
    for (int row = 0; form && row < form->rowCount() && row < 5; ++row)
        if (auto* l =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                          ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                          : nullptr))
            l->setText(msg(labels[row]));
    static_cast<QGroupBox*>(transparency_)->setTitle(msg(kMsgTransparency));
    btPDF2_->setText(msg(kMsgDefaultColour));
    btEG_->setText(msg(mode_ == Mode::Print ? kPrintButton : kSaveButton));
    btAN_->setText(msg(kClose));
    btPreview_->setText(msg(kMsgPrintPreview));
    printSize_->setTexts({msg(kMsgPrintSizeTitle), msg(kMsgPrintFit), msg(kMsgPrintWidthMm),
                          msg(kMsgPrintHeightMm), msg(kMsgPrintPpi)});
}

int ExportWindow::captionMessage(Mode mode)
{
    switch (mode) {
    case Mode::Print:
        return kCaptionPrint;
    case Mode::SaveImage:
        return kCaptionSaveImage;
    case Mode::SaveDrawing:
        break;
    }
    return kCaptionSaveDrawing;
}

void ExportWindow::showSizes(QSize output, const QString& percent)
{
    edTEL_->setText(QString::number(output.width()));
    edTEH_->setText(QString::number(output.height()));
    // A null percent leaves the percent edit as typed, so typePercent() does not rewrite the
    // user's text while they type.
    if (!percent.isNull()) edPCTG_->setText(percent);
}

void ExportWindow::choosePreset(int index)
{
    // An index outside the presets falls back to "100". A preset that is not a number reads as 0
    // through toLongLong().
    const QString p = ExportSize::presets().value(index, QStringLiteral("100"));
    if (cbPCTG_->currentIndex() != index) cbPCTG_->setCurrentIndex(index);
    showSizes(ExportSize::fromPercent(picture_.size(), p.toLongLong()), p);
}

void ExportWindow::typePercent(const QString& text)
{
    // Clearing the field is ignored and gives no warning.
    if (text.isEmpty()) return;
    const auto p = ExportSize::wholeNumber(text);
    // A value that is not a whole number warns, then resets both the sizes and the percent to 100
    // %.
    if (!p) {
        prompts().warning(msg(kPercentNotWhole));
        showSizes(picture_.size(), QStringLiteral("100"));
        return;
    }
    showSizes(ExportSize::fromPercent(picture_.size(), *p), QString());
}

void ExportWindow::typeWidth(const QString& text)
{
    const auto w = ExportSize::wholeNumber(text);
    if (!w) return; // checked when the window validates
    // The height and percent follow the typed width. typeHeight() does the same from the height.
    const ExportSize::Typed t = ExportSize::fromWidth(picture_.size(), *w);
    edTEH_->setText(QString::number(t.output.height()));
    edPCTG_->setText(t.percent);
}

void ExportWindow::typeHeight(const QString& text)
{
    const auto h = ExportSize::wholeNumber(text);
    if (!h) return;
    const ExportSize::Typed t = ExportSize::fromHeight(picture_.size(), *h);
    edTEL_->setText(QString::number(t.output.width()));
    edPCTG_->setText(t.percent);
}

void ExportWindow::setTransparencyColour(const QColor& colour)
{
    transparent_ = colour;
    lacoul2_->setStyleSheet(QStringLiteral("background: %1").arg(colour.name()));
    if (mode_ != Mode::SaveImage) return;
    // Repaints the same opacity-0 pixels of shown_, so the new colour fully replaces the old one.
    // Outside image mode only the button colour changes.
    PictureExport::paintTransparent(shown_, opacity_, colour);
    updatePreview();
}

void ExportWindow::chooseColour()
{
    // A cancelled colour dialog returns an invalid colour, which changes nothing.
    const QColor c = QColorDialog::getColor(transparent_, this);
    if (c.isValid()) setTransparencyColour(c);
}

void ExportWindow::formatChanged()
{
    // Relies on the combo's item order built in build() matching ExportFormat's values. settings()
    // also converts the index straight to ExportFormat.
    const bool jpeg = enFormat_->currentIndex() == int(ExportFormat::Jpeg);
    tkbJPG_->setEnabled(jpeg);
    lbvJPG_->setEnabled(jpeg);
}

void ExportWindow::updatePreview()
{
    if (!preview_ || shown_.isNull()) return;
    // Before layout the label may be smaller than its minimum, so the minimum 360 x 420 area is
    // used.
    const QSize area = preview_->size().expandedTo(preview_->minimumSize());
    // Enlarged pictures keep their pixels sharp; reduced ones are smoothed.
    const bool reduced = shown_.width() > area.width() || shown_.height() > area.height();
    preview_->setPixmap(QPixmap::fromImage(shown_.scaled(
        area, Qt::KeepAspectRatio, reduced ? Qt::SmoothTransformation : Qt::FastTransformation)));
}

ExportSettings ExportWindow::settings() const
{
    ExportSettings s;
    s.current = picture_.size();
    // Unchecked here: an empty or non-numeric edit reads as 0, and the size is only validated by
    // ExportSize::check.
    s.output = QSize(edTEL_->text().toInt(), edTEH_->text().toInt());
    s.percent = edPCTG_->text().isEmpty() ? QStringLiteral("100") : edPCTG_->text();
    s.format = ExportFormat(qBound(0, enFormat_->currentIndex(), int(ExportFormat::Png)));
    s.quality = tkbJPG_->value();
    return s;
}

QImage ExportWindow::outputPicture()
{
    QSize size;
    // Both edits are checked and the size is filled in before stretching. Invalid sizes warn and
    // give a null picture, which callers treat as failure.
    const ExportSize::Problem problem = ExportSize::check(edTEL_->text(), edTEH_->text(), &size);
    if (problem != ExportSize::Problem::None) {
        prompts().warning(ExportSize::problemText(problem));
        return {};
    }
    // Built from shown_, so the chosen transparency colour appears in every non-PNG output.
    return PictureExport::outputBitmap(shown_, size);
}

void ExportWindow::validate()
{
    if (mode_ == Mode::Print) {
        if (print()) accept();
        return;
    }
    if (save()) accept();
}

bool ExportWindow::save()
{
    const QImage out = outputPicture();
    if (out.isNull()) return false;
    const ExportSettings s = settings();
    ExportMemory& memory = ExportMemory::instance();
    // The folder is remembered per format. With none remembered, startFolder_ is used, and it must
    // exist.
    QString folder = memory.folder(s.format);
    if (folder.isEmpty()) folder = startFolder_;
    if (!QFileInfo(folder).isDir()) {
        prompts().warning(folder + msg(kFolderMissing));
        return false;
    }
    const QString ext = ExportSettings::extension(s.format);
    QString proposal = QDir(folder).filePath(baseName_ + ext);
    // Repeats until a file is written, the dialog is cancelled, or writing fails. Declining an
    // overwrite, by No or Cancel, asks again with the target name proposed.
    for (;;) {
        const QString chosen =
            prompts().saveFile(windowTitle(), proposal, ExportSettings::mask(s.format));
        if (chosen.isEmpty()) {
            // Cancelled: the window closes as after a save.
            reject();
            return false;
        }
        const QString target = PictureExport::targetName(chosen, s.format);
        if (QFileInfo::exists(target) &&
            prompts().yesNoCancel(msg(kOverwrite).arg(target)) != Prompter::Answer::Yes) {
            proposal = target;
            continue;
        }
        // The folder is stored before writing, so it is remembered even when the write then fails.
        memory.setFolder(s.format, QFileInfo(target).absolutePath());
        QImage picture = out;
        if (s.format == ExportFormat::Png) {
            // The transparent pixels stay transparent, at the same output size.
            const QImage withAlpha = mode_ == Mode::SaveImage
                                         ? PictureExport::imageWithAlpha(picture_, opacity_)
                                         : alpha_;
            // Without a matching alpha picture, the 24-bit output with painted transparent pixels
            // is written.
            if (!withAlpha.isNull() && withAlpha.size() == picture_.size())
                picture = PictureExport::outputBitmapWithAlpha(withAlpha, out.size());
        }
        const DocumentStatus written = PictureExport::write(picture, target, s.format, s.quality);
        // A failed write shows message 237 with the path, and the dialog stays open.
        if (!written) {
            prompts().error(written.text);
            return false;
        }
        return true;
    }
}

std::optional<PrintLayout::Placement> ExportWindow::placement() const
{
    QSize size;
    // No placement is given when the pixel size is invalid or the print size box refuses its
    // values.
    if (ExportSize::check(edTEL_->text(), edTEH_->text(), &size) != ExportSize::Problem::None)
        return std::nullopt;
    const auto chosen = printSize_->size();
    if (!chosen) return std::nullopt;
    return PrintLayout::place(size, printer_->pageLayout(), *chosen);
}

void ExportWindow::updatePrintNotice()
{
    if (!printSize_ || mode_ != Mode::Print) return;
    QSize size;
    // An invalid pixel size leaves the box's picture size as it was. No placement, or an empty
    // size in millimetres, clears the notice.
    if (ExportSize::check(edTEL_->text(), edTEH_->text(), &size) == ExportSize::Problem::None)
        printSize_->setPicturePixels(size);
    const auto p = placement();
    if (!p || p->pictureMm.isEmpty()) {
        printSize_->setNotice(QString());
        return;
    }
    // Millimetres are shown to one decimal, with a different message when the picture had to be
    // reduced to fit the page.
    const QString w = QString::number(p->pictureMm.width(), 'f', 1);
    const QString h = QString::number(p->pictureMm.height(), 'f', 1);
    printSize_->setNotice(msg(p->reduced ? kMsgPrintReduced : kMsgPrintOnPage).arg(w, h));
}

std::optional<PrintSize> ExportWindow::checkedPrintSize()
{
    const auto chosen = printSize_->size();
    if (!chosen) prompts().warning(msg(kMsgPrintSizeRefused));
    return chosen;
}

bool ExportWindow::printTo(QPrinter& printer)
{
    const auto size = checkedPrintSize();
    if (!size) return false;
    const QImage out = outputPicture();
    if (out.isNull()) return false;
    QString error;
    if (PagePrinter::printTo(printer, out, *size, nullptr, &error) !=
        PagePrinter::Outcome::Printed) {
        prompts().error(msg(kMsgPrintFailedNothing).arg(error));
        return false;
    }
    return true;
}

bool ExportWindow::print()
{
    QSize size;
    // The pixel size is checked before the print size, so a bad size edit warns first.
    const ExportSize::Problem problem = ExportSize::check(edTEL_->text(), edTEH_->text(), &size);
    if (problem != ExportSize::Problem::None) {
        prompts().warning(ExportSize::problemText(problem));
        return false;
    }
    const auto chosen = checkedPrintSize();
    if (!chosen) return false;
    const QImage out = outputPicture();
    if (out.isNull()) return false;
    QString error;
    switch (PagePrinter::print(this, *printer_, out, *chosen, nullptr, &error)) {
    case PagePrinter::Outcome::Printed:
        return true;
    // A cancelled print dialog only shows a notice, and the window stays open.
    case PagePrinter::Outcome::Cancelled:
        printSize_->setNotice(msg(kMsgPrintCancelled));
        return false;
    case PagePrinter::Outcome::Failed:
        break;
    }
    prompts().error(msg(kMsgPrintFailedNothing).arg(error));
    return false;
}

void ExportWindow::showPrintPreview()
{
    const auto chosen = checkedPrintSize();
    if (!chosen) return;
    const QImage out = outputPicture();
    if (out.isNull()) return;
    PagePrinter::preview(this, *printer_, out, *chosen, msg(kMsgPrintPreview));
    // The paper or orientation may have changed in the preview.
    updatePrintNotice();
}

void ExportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The preview is rescaled to the label's new size.
    updatePreview();
}

void ExportWindow::done(int result)
{
    // done() is reached on accept and on reject, including the cancelled file dialog in save().
    // The last settings are therefore stored whichever way the window closes.
    ExportMemory::instance().last = settings();
    QDialog::done(result);
}

} // namespace qiro
