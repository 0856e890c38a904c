/*
 * Copies the previews stored in the given drawing files into a destination folder, as JPEG or
 * bitmap depending on the radio buttons. The destination comes from the place box, the folder
 * tree, or at start the folder of the first drawing. setDestination keeps the place box, tree and
 * label in step. copy passes the whole list to DrawingPreviews::copy in one call and reports a
 * single error or a single success message.
 */
#include "PreviewCopyWindow.h"

#include "FolderPicker.h"
#include "libraries/DrawingPreviews.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qiro {

namespace {
constexpr int kCaption = 297;
constexpr int kFormat = 298;
constexpr int kJpeg = 280;
constexpr int kBitmap = 281;
constexpr int kDone = 431;
constexpr int kDamaged = 143;
} // namespace

PreviewCopyWindow::PreviewCopyWindow(QStringList drawings, QWidget* parent)
    : QDialog(parent), drawings_(std::move(drawings))
{
    setObjectName(QStringLiteral("FAP"));
    setWindowTitle(msg(kCaption));
    auto* format = new QGroupBox(msg(kFormat), this);
    jpeg_ = new QRadioButton(msg(kJpeg), format);
    bitmap_ = new QRadioButton(msg(kBitmap), format);
    // JPEG is checked at start; copy tests only bitmap_, so any state other than bitmap checked
    // gives the JPEG format.
    jpeg_->setChecked(true);
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(jpeg_);
    formatLayout->addWidget(bitmap_);
    places_ = new PlaceBox(this);
    tree_ = new FolderTree(this);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("lbDESTINATION"));
    copy_ = new QPushButton(msg(2668), this);
    cancel_ = new QPushButton(msg(2663), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(format);
    layout->addWidget(places_);
    layout->addWidget(tree_, 1);
    layout->addWidget(label_);
    layout->addLayout(buttons);
    resize(420, 480);
    connect(places_, &PlaceBox::placeChosen, this, &PreviewCopyWindow::setDestination);
    connect(tree_, &FolderTree::folderClicked, this, &PreviewCopyWindow::setDestination);
    connect(copy_, &QPushButton::clicked, this, &PreviewCopyWindow::copy);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // With no drawings, no destination is set, and copy does nothing until a place or folder is
    // clicked.
    if (!drawings_.isEmpty()) setDestination(QFileInfo(drawings_.first()).absolutePath());
}

void PreviewCopyWindow::setDestination(const QString& folder)
{
    // The path is normalised so that the place box, tree and label all show the same absolute
    // form.
    destination_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    places_->selectPlaceOf(destination_);
    tree_->showFolder(destination_);
    label_->setText(msg(2669) + destination_);
}

void PreviewCopyWindow::copy()
{
    // Nothing happens until a destination has been set.
    if (destination_.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto outcome = DrawingPreviews::copy(
        drawings_, destination_,
        bitmap_->isChecked() ? DrawingPreviews::Format::Bitmap : DrawingPreviews::Format::Jpeg);
    QApplication::restoreOverrideCursor();
    // When both failedFile and error are set, the message names failedFile; error is shown only
    // when no file is named.
    if (!outcome.failedFile.isEmpty() || !outcome.error.isEmpty()) {
        prompts().error(msg(kDamaged) +
                        (outcome.failedFile.isEmpty() ? outcome.error : outcome.failedFile));
        return;
    }
    // The dialog stays open after success, so the same drawings can be copied again in the other
    // format or to another folder.
    prompts().information(msg(kDone));
}

} // namespace qiro
