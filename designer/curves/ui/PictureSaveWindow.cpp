/*
 * Offers a picture for saving to a file or for printing, at a pixel size set in two spin boxes
 * either directly or through a percentage of the original. Both paths start from sized(), which
 * refuses a zero dimension and otherwise rescales the picture. Saving picks a writer by format and
 * uses, then remembers, a per-format folder in the preferences. Printing, preview and the size
 * notice all place the picture through the window's own high-resolution printer and the physical
 * size chosen in the PrintSizeBox.
 */
#include "PictureSaveWindow.h"

#include "curves/CurvesMessages.h"
#include "curves/CurvesPreferences.h"

#include "PagePrinter.h"
#include "Pictures.h"
#include "PrintSizeBox.h"
#include "Prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qiro::curves {

namespace {

// Percentages offered for resizing; entry 9 is 100 and is the one shown at first.
constexpr int kPercents[] = {10,  20,  30,  40,  50,  60,  70,  80,  90,
                             100, 120, 140, 160, 200, 250, 300, 350, 400};
// Format, its extension and the preferences key of its folder.
struct Format {
    const char* caption;
    const char* extension;
    const char* key;
};
// The combo's index selects the entry here, so this order is the combo's order and index 1 is
// JPEG.
constexpr Format kFormats[] = {
    {".BMP", ".bmp", "DB"}, {".JPG", ".jpg", "DJ"}, {".GIF", ".gif", "DG"}};

} // namespace

PictureSaveWindow::PictureSaveWindow(const QImage& picture, const QString& name,
                                     CurvesPreferences& prefs, QWidget* parent)
    : QDialog(parent), picture_(picture), name_(name), prefs_(prefs),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FISOV"));
    setWindowTitle(vmsg(583));
    auto* layout = new QVBoxLayout(this);
    auto* preview = new QLabel(this);
    preview->setPixmap(QPixmap::fromImage(
        picture.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    preview->setAlignment(Qt::AlignCenter);
    layout->addWidget(preview);
    auto* form = new QFormLayout;
    form->addRow(
        vmsg(584),
        new QLabel(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height()), this));
    width_ = new QSpinBox(this);
    height_ = new QSpinBox(this);
    // 0 is allowed in the boxes, but sized() refuses it.
    for (QSpinBox* s : {width_, height_})
        s->setRange(0, 20000);
    width_->setValue(picture.width());
    height_->setValue(picture.height());
    form->addRow(vmsg(585), width_);
    form->addRow(vmsg(586), height_);
    percent_ = new QComboBox(this);
    for (int p : kPercents)
        percent_->addItem(QStringLiteral("%1 %").arg(p), p);
    percent_->setCurrentIndex(9);
    // activated fires on every user choice, even of the current entry, so reselecting a percentage
    // still resets both sizes.
    connect(percent_, &QComboBox::activated, this, &PictureSaveWindow::percentChosen);
    form->addRow(vmsg(587), percent_);
    format_ = new QComboBox(this);
    for (const Format& f : kFormats)
        format_->addItem(QLatin1String(f.caption));
    form->addRow(vmsg(588), format_);
    compression_ = new QSpinBox(this);
    compression_->setRange(1, 90);
    compression_->setValue(75);
    form->addRow(vmsg(589), compression_);
    connect(format_, &QComboBox::currentIndexChanged, this,
            [this](int i) { compression_->setEnabled(i == 1); });
    // Starts disabled because the first format is BMP and the signal above has not fired yet.
    compression_->setEnabled(false);
    layout->addLayout(form);
    printSize_ = new PrintSizeBox(this);
    printSize_->setTexts({vmsg(740), vmsg(741), vmsg(742), vmsg(743), vmsg(744)});
    layout->addWidget(printSize_);
    connect(printSize_, &PrintSizeBox::changed, this, &PictureSaveWindow::updatePrintNotice);
    // The notice follows both the chosen print size and the pixel size.
    for (QSpinBox* s : {width_, height_})
        connect(s, &QSpinBox::valueChanged, this, &PictureSaveWindow::updatePrintNotice);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(vmsg(590), QDialogButtonBox::AcceptRole);
    QPushButton* previewButton = buttons->addButton(vmsg(750), QDialogButtonBox::ActionRole);
    QPushButton* print = buttons->addButton(vmsg(591), QDialogButtonBox::ActionRole);
    printButton_ = print;
    connect(previewButton, &QPushButton::clicked, this, &PictureSaveWindow::showPrintPreview);
    buttons->addButton(vmsg(582), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save()) accept();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        if (this->print()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fills the notice for the initial size.
    updatePrintNotice();
}

// Defined here, where QPrinter is a complete type, because the unique_ptr member has to delete it.
PictureSaveWindow::~PictureSaveWindow() = default;

int PictureSaveWindow::execForPrint()
{
    // Makes Print the default button and gives it focus before showing the window modally.
    printButton_->setDefault(true);
    printButton_->setFocus();
    return exec();
}

void PictureSaveWindow::updatePrintNotice()
{
    const QSize size(width_->value(), height_->value());
    printSize_->setPicturePixels(size);
    const auto chosen = printSize_->size();
    // No notice is shown when either dimension is 0 or no print size is chosen.
    if (size.isEmpty() || !chosen) {
        printSize_->setNotice(QString());
        return;
    }
    const PrintLayout::Placement p = PrintLayout::place(size, printer_->pageLayout(), *chosen);
    if (p.pictureMm.isEmpty()) {
        printSize_->setNotice(QString());
        return;
    }
    // The reduced flag picks message 746 over 745; the placed size is given in millimetres to one
    // decimal, for example 125.0 and 93.8.
    printSize_->setNotice(vmsg(p.reduced ? 746 : 745)
                              .arg(QString::number(p.pictureMm.width(), 'f', 1),
                                   QString::number(p.pictureMm.height(), 'f', 1)));
}

void PictureSaveWindow::percentChosen(int index)
{
    const int p = percent_->itemData(index).toInt();
    // Each dimension is scaled by the percentage, truncated and floored at 1: a 640 x 5 picture at
    // 10 % becomes 64 x 0, which is raised to 64 x 1.
    width_->setValue(std::max(1, picture_.width() * p / 100));
    height_->setValue(std::max(1, picture_.height() * p / 100));
}

QImage PictureSaveWindow::sized(int emptyMessage) const
{
    if (width_->value() <= 0 || height_->value() <= 0) {
        prompts().information(vmsg(emptyMessage));
        return {};
    }
    const QSize size(width_->value(), height_->value());
    // At the original size the picture is returned unchanged, without the BGR888 conversion that a
    // rescaled one gets.
    if (size == picture_.size()) return picture_;
    return picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

bool PictureSaveWindow::save()
{
    const QImage picture = sized(139);
    if (picture.isNull()) return false;
    // The index is clamped into the three formats.
    const Format& f = kFormats[std::clamp(format_->currentIndex(), 0, 2)];
    const QString folder = prefs_.folder(QLatin1String(f.key));
    // Checked before the file chooser opens; a missing folder stops the save with message 138
    // followed by the folder path.
    if (!QFileInfo(folder).isDir()) {
        prompts().information(vmsg(138) + QLatin1Char(' ') + folder);
        return false;
    }
    const QString ext = QLatin1String(f.extension);
    QString path =
        prompts().saveFile(vmsg(590), folder + (name_.isEmpty() ? vmsg(610) : name_) + ext,
                           QStringLiteral("%1 (*%2)").arg(QLatin1String(f.caption), ext));
    if (path.isEmpty()) return false;
    // Adds the extension when the user left it out; a differently cased one such as ".JPG" is
    // kept.
    if (!path.endsWith(ext, Qt::CaseInsensitive)) path += ext;
    // Only an explicit Yes overwrites; No and Cancel both return false, so the window stays open.
    if (QFileInfo::exists(path) &&
        prompts().yesNoCancel(path + QLatin1Char('\n') + vmsg(604)) != Prompter::Answer::Yes)
        return false;
    QString error;
    bool ok = false;
    // The writer follows the extension, which was fixed by the chosen format.
    if (ext == QLatin1String(".bmp"))
        ok = Pictures::writeBmp(picture, path, &error);
    else if (ext == QLatin1String(".jpg"))
        ok = Pictures::writeJpeg(picture, path, compression_->value(), &error);
    else
        ok = Pictures::writeGif(picture, path, &error);
    if (!ok) {
        prompts().error(vmsg(595) + QLatin1Char('\n') + error);
        return false;
    }
    // The folder used is remembered for the format.
    prefs_.setFolder(QLatin1String(f.key), true, QFileInfo(path).absolutePath() + QLatin1Char('/'));
    // The remembered folder is written out at once.
    prefs_.save();
    return true;
}

bool PictureSaveWindow::printTo(QPrinter& printer)
{
    // printTo and print refuse in the same order: first a missing physical size (message 747),
    // then a bad pixel size (message 137).
    const auto chosen = printSize_->size();
    if (!chosen) {
        prompts().information(vmsg(747));
        return false;
    }
    const QImage picture = sized(137);
    if (picture.isNull()) return false;
    QString error;
    // Any outcome other than Printed is reported as an error with its text.
    if (PagePrinter::printTo(printer, picture, *chosen, nullptr, &error) !=
        PagePrinter::Outcome::Printed) {
        prompts().error(vmsg(749).arg(error));
        return false;
    }
    return true;
}

bool PictureSaveWindow::print()
{
    const auto chosen = printSize_->size();
    if (!chosen) {
        prompts().information(vmsg(747));
        return false;
    }
    const QImage picture = sized(137);
    if (picture.isNull()) return false;
    QString error;
    switch (PagePrinter::print(this, *printer_, picture, *chosen, nullptr, &error)) {
    case PagePrinter::Outcome::Printed:
        return true;
    case PagePrinter::Outcome::Cancelled:
        // A cancelled print dialog only updates the notice, with no error box, and the window
        // stays open.
        printSize_->setNotice(vmsg(748));
        return false;
    case PagePrinter::Outcome::Failed:
        // Failed falls through to the error message after the switch.
        break;
    }
    prompts().error(vmsg(749).arg(error));
    return false;
}

void PictureSaveWindow::showPrintPreview()
{
    const auto chosen = printSize_->size();
    if (!chosen) {
        prompts().information(vmsg(747));
        return;
    }
    const QImage picture = sized(137);
    if (picture.isNull()) return;
    PagePrinter::preview(this, *printer_, picture, *chosen, vmsg(750));
    // The notice is recomputed from the printer's page layout as it stands after the preview.
    updatePrintNotice();
}

} // namespace qiro::curves
