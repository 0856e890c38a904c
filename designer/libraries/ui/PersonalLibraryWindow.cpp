/*
 * Lets the user browse folders in a tree, lists the image files of the chosen folder, and copies
 * every listed file into a destination folder obtained from chooseDestination. showFolder sets
 * folder_ and refills the list; copy then resolves each listed name against folder_, so the two
 * must stay in step. After a copy with no error, done_ turns the copy button into a close button,
 * and the next click accepts the dialog.
 */
#include "PersonalLibraryWindow.h"

#include "FolderPicker.h"
#include "WorkingFolderChooser.h"
#include "libraries/MiniatureArchive.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"

#include "LanguageTable.h"
#include "Prompter.h"
#include "SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

constexpr int kCaption = 388;
constexpr int kChooserCaption = 777;
constexpr int kAskCopy = 394;
constexpr int kCopied = 392;
constexpr int kError = 562;
constexpr int kCopyFailed = 391;
constexpr int kImageMasks = 398;

} // namespace

PersonalLibraryWindow::PersonalLibraryWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FOVBP"));
    setWindowTitle(msg(kCaption));
    tree_ = new FolderTree(this);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("flbFICHIERS"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbCOPIE"));
    copy_ = new QPushButton(msg(2662), this);
    copy_->setObjectName(QStringLiteral("btCOPIER"));
    cancel_ = new QPushButton(msg(2663), this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(tree_, 1);
    lists->addWidget(files_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    resize(560, 400);
    connect(tree_, &FolderTree::folderClicked, this, &PersonalLibraryWindow::showFolder);
    connect(copy_, &QPushButton::clicked, this, &PersonalLibraryWindow::copy);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The default asks through the working-folder chooser; because the member is public it can be
    // replaced before copy runs, and an empty function counts as a cancel.
    chooseDestination = [this](const QString& start) {
        return WorkingFolderChooser::choose(msg(kChooserCaption), start, this);
    };
    // Opening on the program folder fills the list before any click.
    showFolder(Paths::global().programFolder());
}

void PersonalLibraryWindow::showFolder(const QString& folder)
{
    // Relative paths and trailing separators are turned into one absolute form, used by both the
    // tree and copy's QDir.
    folder_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    tree_->showFolder(folder_);
    files_->clear();
    // The file filter comes from the language message kImageMasks, so it follows whatever that
    // message holds.
    files_->addItems(MiniatureArchive::imageFiles(folder_, msg(kImageMasks)));
}

void PersonalLibraryWindow::copy()
{
    // A click after a successful copy closes the dialog instead of copying again.
    if (done_) {
        accept();
        return;
    }
    const Preferences& prefs = Preferences::global();
    // With no preferences file loaded, the chooser starts in the personal library; otherwise it
    // starts in the DB folder in use.
    const QString start = prefs.file().isEmpty() ? Paths::global().personalLibrary()
                                                 : prefs.folderInUse(Preferences::Folder::DB);
    const auto chosen = chooseDestination ? chooseDestination(start) : std::nullopt;
    // A cancel, an unset chooser and an empty answer all end here without any message.
    if (!chosen || chosen->isEmpty()) return;
    const QString destination = QDir::cleanPath(*chosen);
    // mkpath also succeeds when the folder already exists; a failure reports the destination and
    // stops before the confirmation.
    if (!QDir().mkpath(destination)) {
        prompts().error(msg(kError) + msg(kCopyFailed) + QLatin1Char(' ') + destination);
        return;
    }
    if (!prompts().yesNo(msg(kAskCopy))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDir from(folder_), to(destination);
    QString error;
    // The loop stops at the first error reported by SafeFile::copy; later files are not tried, and
    // earlier ones stay copied.
    for (int i = 0; i < files_->count() && error.isEmpty(); ++i) {
        const QString name = files_->item(i)->text();
        const QString source = from.absoluteFilePath(name);
        const QString target = to.absoluteFilePath(name);
        status_->setText(msg(2665) + name);
        // The label is repainted for each file, but user input is held back so clicks cannot start
        // copy again while it runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A file copied onto itself is left as it is, never truncated.
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        SafeFile::copy(source, target, &error);
    }
    // The cursor is restored before either prompt.
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        prompts().error(msg(kError) + msg(kCopyFailed) + QLatin1Char(' ') + error);
        return;
    }
    prompts().information(msg(kCopied));
    // Only a copy with no error sets done_; after an error the button still copies, so the user
    // can retry.
    done_ = true;
    copy_->setText(msg(5));
}

} // namespace qiro
