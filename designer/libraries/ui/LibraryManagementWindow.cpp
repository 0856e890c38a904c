/*
 * Runs a non-modal dialog with four tabs: an add page and three pages whose lists are filled from
 * the library list file, plus a progress bar the miniature runs share. Each action reloads a
 * LibraryList from Paths::global().libraryList(), changes it, writes it through saveList, then
 * calls listChanged to refill the three lists and rebuild the miniatures window's library combo.
 * Showing the dialog opens the drawing browser on image files and follows its folderShown signal,
 * so the add page's folder and proposed name track the browser. Create and delete emit
 * librariesChanged after a successful save; rename and refresh do not.
 */
#include "LibraryManagementWindow.h"

#include "DrawingBrowser.h"
#include "LibraryCommands.h"
#include "MiniaturesWindow.h"
#include "layers/ui/DocumentCommands.h"
#include "libraries/LibraryList.h"
#include "libraries/MiniatureArchive.h"
#include "shell/Paths.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Message numbers passed to msg(); kConfirm is the yes/no question each action asks before it
// touches the list file or the archives.
constexpr int kCaption = 408;
constexpr int kConfirm = 429;
constexpr int kDone = 431;
constexpr int kMissingFolder = 785;
constexpr int kImageMasks = 398;
constexpr int kBrowserTitle = 295;

// One row at a time, because chosen() and the rename handler read a single currentRow.
QListWidget* newList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

LibraryManagementWindow::LibraryManagementWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FGB"));
    setModal(false);
    pages_ = new QTabWidget(this);

    // The add page, tab index Add (0): a mouse-selectable folder label, the name field, two
    // options and the create button.
    auto* add = new QWidget;
    folderCaption_ = new QLabel(add);
    folderLabel_ = new QLabel(add);
    folderLabel_->setObjectName(QStringLiteral("lbDOSSIER"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nameCaption_ = new QLabel(add);
    name_ = new QLineEdit(add);
    name_->setObjectName(QStringLiteral("edNOM"));
    subFolders_ = new QCheckBox(add);
    subFolders_->setObjectName(QStringLiteral("ckSSDOS"));
    miniatures_ = new QCheckBox(add);
    miniatures_->setObjectName(QStringLiteral("ckMINIAT"));
    create_ = new QPushButton(add);
    create_->setObjectName(QStringLiteral("btCREATION"));
    auto* addLayout = new QVBoxLayout(add);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderCaption_);
    folderRow->addWidget(folderLabel_, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption_);
    nameRow->addWidget(name_, 1);
    addLayout->addLayout(folderRow);
    addLayout->addLayout(nameRow);
    addLayout->addWidget(subFolders_);
    addLayout->addWidget(miniatures_);
    addLayout->addStretch(1);
    addLayout->addWidget(create_, 0, Qt::AlignRight);
    pages_->addTab(add, QString());

    // The three pages with a library list: the list, what a page adds
    // under it, and its button.
    const auto listPage = [this](int k, QPushButton*& button, const char* name,
                                 QLayout* extra = nullptr) {
        auto* page = new QWidget;
        // lists_[k] is the list of page k + 1, which libraryList relies on when it maps a Page to
        // lists_[page - 1].
        lists_[k] = newList(page);
        button = new QPushButton(page);
        button->setObjectName(QLatin1String(name));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(lists_[k], 1);
        if (extra) pageLayout->addLayout(extra);
        pageLayout->addWidget(button, 0, Qt::AlignRight);
        pages_->addTab(page, QString());
    };
    // The order of these calls fixes the tab indices Delete 1, Rename 2 and Refresh 3, which must
    // match the Page enum.
    listPage(0, delete_, "btSUPPRESSION");
    // The rename page's new-name row is built before its listPage call so that it can be passed as
    // the extra layout under the list.
    newNameCaption_ = new QLabel(this);
    newName_ = new QLineEdit(this);
    newName_->setObjectName(QStringLiteral("edNOUVEAU"));
    auto* newNameRow = new QHBoxLayout;
    newNameRow->addWidget(newNameCaption_);
    newNameRow->addWidget(newName_, 1);
    listPage(1, rename_, "btRENOMMER", newNameRow);
    listPage(2, refresh_, "btACTUALISER");

    // One progress bar below the tabs, used by every miniature run and put back to 0 when a run
    // ends.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("pbMINIAT"));
    progress_->setValue(0);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("btFERMER"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(progress_);
    layout->addWidget(close_, 0, Qt::AlignRight);
    resize(520, 360);

    connect(create_, &QPushButton::clicked, this, &LibraryManagementWindow::create);
    connect(delete_, &QPushButton::clicked, this, &LibraryManagementWindow::deleteLibrary);
    connect(rename_, &QPushButton::clicked, this, &LibraryManagementWindow::rename);
    connect(refresh_, &QPushButton::clicked, this, &LibraryManagementWindow::refresh);
    connect(close_, &QPushButton::clicked, this, &LibraryManagementWindow::closeWindow);
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        // Opening a page with a list preselects its first library.
        if (QListWidget* list = libraryList(page());
            list && list->currentRow() < 0 && list->count())
            list->setCurrentRow(0);
    });
    // Choosing a row on the rename page reloads the list file and copies that library's name into
    // the new-name field; when list.at gives nothing the field keeps its text.
    connect(lists_[1], &QListWidget::currentRowChanged, this, [this](int row) {
        LibraryList list;
        list.load(Paths::global().libraryList());
        if (const auto library = list.at(row)) newName_->setText(library->name);
    });
    fillLists();
    applyLanguage();
}

void LibraryManagementWindow::applyLanguage()
{
    setWindowTitle(msg(kCaption));
    // Tab texts are set by Page value; the rename button reuses its tab's message.
    pages_->setTabText(Add, msg(2650));
    pages_->setTabText(Delete, msg(2651));
    pages_->setTabText(Rename, msg(2652));
    pages_->setTabText(Refresh, msg(2653));
    folderCaption_->setText(msg(2654));
    nameCaption_->setText(msg(2655));
    subFolders_->setText(msg(2656));
    miniatures_->setText(msg(2657));
    create_->setText(msg(2658));
    delete_->setText(msg(2659));
    newNameCaption_->setText(msg(2660));
    rename_->setText(msg(2652));
    refresh_->setText(msg(2653));
    close_->setText(msg(5));
}

QListWidget* LibraryManagementWindow::libraryList(Page page) const
{
    // Delete, Rename and Refresh (1 to 3) map to lists_[0] to lists_[2]; the add page has no list.
    return page == Add ? nullptr : lists_[page - 1];
}

LibraryManagementWindow::Page LibraryManagementWindow::page() const
{
    // The tab index is cast straight to Page, so the tab order must stay that of the enum.
    return Page(pages_->currentIndex());
}

void LibraryManagementWindow::showPage(Page page)
{
    // The lists are refilled first so that the page opens on the file as it is now, then an
    // unselected list gets its first row.
    fillLists();
    pages_->setCurrentIndex(page);
    if (QListWidget* list = libraryList(page); list && list->currentRow() < 0 && list->count())
        list->setCurrentRow(0);
    show();
    raise();
}

void LibraryManagementWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown, the drawing browser is opened on image files so the add page
    // has a folder to offer.
    openBrowser();
}

void LibraryManagementWindow::openBrowser()
{
    // The new library's folder is the one chosen in the drawing browser,
    // which shows the image files and inserts nothing meanwhile.
    DrawingBrowser* browser = DrawingBrowser::panel();
    if (!browser) return;
    // The first showing starts from the images path; later showings go back to the last folder the
    // page followed.
    const QString start = folder_.isEmpty() ? Paths::global().images() : folder_;
    DrawingBrowser::showPanel({.kind = DrawingBrowser::Kind::Images,
                               .folder = start,
                               .mask = msg(kImageMasks),
                               .heading = msg(kBrowserTitle),
                               .onActivate = {}});
    // watched_ is a QPointer, so a destroyed browser reads as null and its replacement is
    // connected once; without the check each showing would add another connection.
    if (browser != watched_) {
        watched_ = browser;
        connect(browser, &DrawingBrowser::folderShown, this, [this](const QString& folder) {
            // Folder changes are ignored while the dialog is hidden, so browsing elsewhere does
            // not move the add page's folder.
            if (isVisible()) setFolder(folder);
        });
    }
    // The page takes the browser's current folder at once, without waiting for the next signal.
    setFolder(browser->folder());
}

void LibraryManagementWindow::setFolder(const QString& folder)
{
    // cleanPath drops a trailing separator and "." or ".." parts, so "C:/img/roses/" becomes
    // "C:/img/roses" and fileName() proposes "roses" instead of an empty name.
    folder_ = QDir::cleanPath(folder);
    folderLabel_->setText(folder_);
    name_->setText(QFileInfo(folder_).fileName());
}

void LibraryManagementWindow::fillLists()
{
    LibraryList list;
    list.load(Paths::global().libraryList());
    for (QListWidget* w : lists_) {
        const int row = w->currentRow();
        w->clear();
        for (const Library& library : list.libraries())
            w->addItem(LibraryList::caption(library));
        // Each list keeps its selected row, clamped into the new count: after the last of 5 rows
        // (row 4) is deleted, row 3 is chosen, and a list with no selection (-1) gets row 0.
        if (w->count()) w->setCurrentRow(std::clamp(row, 0, w->count() - 1));
    }
}

int LibraryManagementWindow::chosen() const
{
    // On the add page there is no list, so the result is -1.
    const QListWidget* list = libraryList(page());
    return list ? list->currentRow() : -1;
}

bool LibraryManagementWindow::saveList(const LibraryList& list)
{
    QString error;
    // On failure the text filled by save is shown and false makes the caller stop before
    // listChanged and before any signal.
    if (!list.save(Paths::global().libraryList(), &error)) {
        prompts().error(error);
        return false;
    }
    return true;
}

void LibraryManagementWindow::listChanged()
{
    fillLists();
    // The miniatures window's library combo is rebuilt too, so it stops offering a deleted
    // library.
    if (MiniaturesWindow* w = LibraryCommands::miniatures()) w->resetLibraryList();
}

void LibraryManagementWindow::updateMiniatures(const QStringList& folders, bool create)
{
    // The wait cursor covers the whole run; it is lifted only while an error box for a folder is
    // shown, then set again, and the loop goes on with the next folder.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString masks = msg(kImageMasks);
    for (const QString& f : folders) {
        QString error;
        // The maximum is at least 1, so a folder with no images (total 0) does not turn the bar
        // into a busy indicator; processEvents repaints the bar but excludes user input, so no
        // button starts another action mid-run.
        const auto progress = [this](int done, int total) {
            progress_->setMaximum(std::max(total, 1));
            progress_->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // create builds the archives; update counts as success unless it returns Update::Failed.
        const bool ok = create ? MiniatureArchive::create(f, masks, progress, &error)
                               : MiniatureArchive::update(f, masks, progress, &error) !=
                                     MiniatureArchive::Update::Failed;
        if (!ok) {
            QApplication::restoreOverrideCursor();
            // When no error text comes back, the folder path itself is shown.
            prompts().error(error.isEmpty() ? f : error);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    progress_->setValue(0);
    QApplication::restoreOverrideCursor();
}

void LibraryManagementWindow::create()
{
    const QString name = name_->text();
    // Nothing happens without a name or without a folder taken from the browser.
    if (name.isEmpty() || folder_.isEmpty()) return;
    if (!LibraryList::isValidName(name)) {
        prompts().error(msg(2670) + name);
        return;
    }
    if (!prompts().yesNo(msg(kConfirm))) return;
    LibraryList list;
    list.load(Paths::global().libraryList());
    // The library holds the sub-folders flag, the name and the absolute path of the cleaned
    // folder.
    const Library library{subFolders_->isChecked(), name, QFileInfo(folder_).absoluteFilePath()};
    // When add refuses the library, the same message as for an invalid name is shown and nothing
    // is saved.
    if (!list.add(library)) {
        prompts().error(msg(2670) + name);
        return;
    }
    if (!saveList(list)) return;
    listChanged();
    // Miniatures are built only after the list has been saved and refilled, so a failure there
    // leaves the library registered.
    if (miniatures_->isChecked()) updateMiniatures(LibraryList::foldersOf(library), true);
    Q_EMIT librariesChanged();
}

void LibraryManagementWindow::deleteLibrary()
{
    const int k = chosen();
    LibraryList list;
    list.load(Paths::global().libraryList());
    // The file is loaded afresh and k indexes it directly, which matches the rows because
    // fillLists builds every list from the same file in order.
    const auto library = list.at(k);
    if (!library || !prompts().yesNo(msg(kConfirm))) return;
    // Only the miniature archives go: folders and images stay.
    if (QFileInfo(library->folder).isDir())
        for (const QString& f : LibraryList::foldersOf(*library))
            MiniatureArchive::removeArchives(f);
    list.remove(k);
    if (!saveList(list)) return;
    listChanged();
    Q_EMIT librariesChanged();
}

void LibraryManagementWindow::rename()
{
    const int k = chosen();
    const QString name = newName_->text();
    // k is -1 when the rename list has no selection.
    if (name.isEmpty() || k < 0) return;
    if (!LibraryList::isValidName(name)) {
        prompts().error(msg(2670) + name);
        return;
    }
    if (!prompts().yesNo(msg(kConfirm))) return;
    LibraryList list;
    list.load(Paths::global().libraryList());
    // A refused rename stops here with no message.
    if (!list.rename(k, name) || !saveList(list)) return;
    listChanged();
    prompts().information(msg(kDone));
}

void LibraryManagementWindow::refresh()
{
    const int k = chosen();
    LibraryList list;
    list.load(Paths::global().libraryList());
    const auto library = list.at(k);
    if (!library || !prompts().yesNo(msg(kConfirm))) return;
    // Refreshing needs the folder on disk; the error is the folder path followed by the message
    // text.
    if (!QFileInfo(library->folder).isDir()) {
        prompts().error(library->folder + msg(kMissingFolder));
        return;
    }
    // update rather than create, so the existing archives are brought up to date.
    updateMiniatures(LibraryList::foldersOf(*library), false);
    prompts().information(msg(kDone));
}

void LibraryManagementWindow::closeWindow()
{
    // Before closing, the miniatures window is set back to its first library entry and its grid is
    // emptied.
    if (MiniaturesWindow* w = LibraryCommands::miniatures()) {
        w->selectFirstLibrary();
        w->clearLibraryGrid();
    }
    close();
}

void LibraryManagementWindow::closeEvent(QCloseEvent* event)
{
    // Back to the drawing, as "Revenir au dessin".
    if (MainFrame* main = MainFrame::instance()) main->hidePanels();
    QDialog::closeEvent(event);
}

void LibraryManagementWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A language change re-applies every caption, tab text and button text.
    if (event->type() == QEvent::LanguageChange) applyLanguage();
}

} // namespace qiro
