/*
 * A tool window that shows a thumbnail grid either of element-catalogue lists (family folders,
 * categories, sub-folders and sizes) or of the image files of a library folder, and inserts a
 * double-clicked thumbnail into the active drawing. showList, fillFolders, folderChosen and
 * subFolderChosen cascade down the combos to showElement, which decodes an element display
 * archive; showLibraries, libraryChosen and librarySubFolderChosen lead to browseFolder, which
 * reads a folder's miniature archive or its files. The filling_ flag marks combo changes made by
 * code so their signals do not restart the cascade, while kind_ and entriesShown_ decide what the
 * combos, size buttons and picks do. thumbnails_ and entries_ run in parallel: grid position n is
 * entry n, which eventFilter and pick rely on.
 */
#include "MiniaturesWindow.h"

#include "BackgroundWork.h"

#include "libraries/ElementArchive.h"
#include "libraries/ElementImage.h"
#include "libraries/ElementInsertion.h"
#include "libraries/EntryNames.h"
#include "libraries/LibraryList.h"
#include "libraries/MiniatureArchive.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"

#include "Cursors.h"
#include "layers/ui/DrawingCanvas.h"
#include "layers/ui/DrawingWindow.h"
#include "layers/ui/ImageFileInsertion.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Message numbers passed to msg(); kMissingFolder is appended to a folder path in error texts.
constexpr int kInsertionFailed = 151;
constexpr int kMoveCursor = 40;
constexpr int kLibraries = 430;
constexpr int kLibraryTitle = 70;
constexpr int kImageMasks = 398;
constexpr int kMissingFolder = 784;
constexpr int kSizesCaption = 2046;
// The window's toolbar: the list commands and the library access.
constexpr const char* kToolbar[] = {"mnLI01", "mnLI02", "mnLI03", "mnLI04", "mnLI05",
                                    "mnLI06", "mnLI08", "mnLI07", "mnBB01"};
// Name of the dynamic property that records each thumbnail label's grid position.
const char* const kPosition = "position";

} // namespace

MiniaturesWindow::MiniaturesWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FMIN"));
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tbMIN"));
    toolbar_->setIconSize(QSize(16, 16));
    // Toolbar actions are taken from the main frame by object name; a name it does not know is
    // skipped, and without a main frame the toolbar stays empty.
    if (MainFrame* main = MainFrame::instance())
        for (const char* name : kToolbar)
            if (QAction* a = main->action(QLatin1String(name))) toolbar_->addAction(a);
    libraryCaption_ = new QLabel(QStringLiteral("Biblio.:"), this);
    libraries_ = new QComboBox(this);
    libraries_->setObjectName(QStringLiteral("cbBIB"));

    folderCaption_ = new QLabel(this);
    folders_ = new QComboBox(this);
    folders_->setObjectName(QStringLiteral("cbDOS"));
    subFolderCaption_ = new QLabel(QStringLiteral("Ss-dos.:"), this);
    subFolders_ = new QComboBox(this);
    subFolders_->setObjectName(QStringLiteral("cbSSDOS"));
    sizes_ = new QGroupBox(this);
    sizes_->setObjectName(QStringLiteral("gbTAILLE"));
    auto* sizeLayout = new QHBoxLayout(sizes_);
    sizeLayout->setContentsMargins(4, 0, 4, 0);
    // One radio button per size from 1 to kSmallestSize; button i - 1 stands for size i, which
    // chargeSize and setChargeSize rely on.
    for (int size = 1; size <= ElementCatalogue::kSmallestSize; ++size) {
        auto* b = new QRadioButton(sizes_);
        b->setObjectName(QStringLiteral("rbTAILLE%1").arg(size));
        sizeLayout->addWidget(b);
        sizeButtons_ << b;
        // toggled fires for the button turned off too, so only the one turned on re-shows the
        // grid: in a charge list, not while combos are being filled and not in the keyword view,
        // where the size only matters at pick time.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !filling_ && !entriesShown_ && ElementLists::isChargeList(kind_))
                subFolderChosen();
        });
    }
    // Checked after the connections, so this toggle also goes through the guard above.
    sizeButtons_[ElementLists::kDefaultSize - 1]->setChecked(true);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("pnTITRE"));
    title_->setFrameShape(QFrame::Panel);
    title_->setFrameShadow(QFrame::Sunken);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sbMIN"));
    // Only vertical scrolling: layoutGrid fits the number of columns to the width.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("lvMIN"));
    grid_->setAutoFillBackground(true);
    scroll_->setWidget(grid_);
    // The grid is not resized by the scroll area; layoutGrid sets its size from the thumbnail
    // count.
    scroll_->setWidgetResizable(false);
    ckass_ = new QCheckBox(this);
    ckass_->setObjectName(QStringLiteral("ckass"));
    // Checked by default; followsImages returns its state.
    ckass_->setChecked(true);

    auto* libraryLine = new QHBoxLayout;
    libraryLine->addWidget(libraryCaption_);
    libraryLine->addWidget(libraries_, 1);
    auto* folderLine = new QHBoxLayout;
    folderLine->addWidget(folderCaption_);
    folderLine->addWidget(folders_, 1);
    auto* subLine = new QHBoxLayout;
    subLine->addWidget(subFolderCaption_);
    subLine->addWidget(subFolders_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setMenuBar(toolbar_);
    layout->addLayout(libraryLine);
    layout->addLayout(folderLine);
    layout->addLayout(subLine);
    layout->addWidget(sizes_);
    layout->addWidget(title_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(ckass_);

    // Every combo handler ignores changes made while filling_ is set; code that fills a combo
    // calls the next step itself.
    connect(folders_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) folderChosen();
    });
    connect(subFolders_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        // The sub-folder combo serves two modes: the sub-folders of a library, or those of a
        // charge category.
        if (kind_ == ListKind::Library)
            librarySubFolderChosen();
        else
            subFolderChosen();
    });
    connect(libraries_, &QComboBox::currentIndexChanged, this, [this] {
        // The library combo reacts only in library mode and while it is visible.
        if (!filling_ && kind_ == ListKind::Library && libraries_->isVisible()) libraryChosen();
    });
    // Double clicks are caught on the grid itself; the labels let mouse events through to it.
    grid_->installEventFilter(this);

    // Every combo and the size group stay hidden until a list or the library mode shows what it
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(libraryCaption_), static_cast<QWidget*>(libraries_),
                       static_cast<QWidget*>(folderCaption_), static_cast<QWidget*>(folders_),
                       static_cast<QWidget*>(subFolderCaption_), static_cast<QWidget*>(subFolders_),
                       static_cast<QWidget*>(sizes_)})
        w->hide();
    // The library combo is filled before applyLanguage, which builds the catalogue and may show a
    // list.
    resetLibraryList();
    applyLanguage();
}

void MiniaturesWindow::toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    show();
    raise();
    // Reopening goes back to the charges list when a charge list was the last one shown, else to
    // the partitions.
    showList(sizeGroupShownLast_ ? ListKind::Charges : ListKind::Partitions);
}

void MiniaturesWindow::resetLibraryList()
{
    // The chosen library is remembered by folder path, because its index can change when the file
    // is reloaded; entry 0 is not remembered.
    const QString chosen =
        libraries_->currentIndex() > 0 ? libraryFolder(libraries_->currentIndex()) : QString();
    LibraryList list;
    list.load(Paths::global().libraryList());
    libraryFolders_.clear();
    librarySubFolders_.clear();
    filling_ = true;
    libraries_->clear();
    // Entry 0 is always the standard libraries, whose folder is the personal library path; stored
    // libraries follow from 1, so libraryFolders_[k - 1] belongs to combo entry k.
    libraries_->addItem(msg(kLibraries));
    int current = 0;
    for (const Library& library : list.libraries()) {
        libraries_->addItem(library.name);
        libraryFolders_ << library.folder;
        librarySubFolders_ << library.subFolders;
        // The first library with the remembered folder is chosen again: with A at 1 and B at 2 and
        // B chosen, deleting A puts B at 1 and it stays chosen.
        if (!chosen.isEmpty() && library.folder == chosen && current == 0)
            current = int(libraryFolders_.size());
    }
    libraries_->setCurrentIndex(current);
    // The chosen library is gone (deleted): its sub-folders go with it, and
    // the list shows what the library now chosen holds.
    const bool gone = !chosen.isEmpty() && current == 0;
    if (gone) {
        subFolders_->clear();
        subFolderCaption_->hide();
        subFolders_->hide();
    }
    filling_ = false;
    // The browse is started by hand because filling_ muted the combo's own signal.
    if (gone && kind_ == ListKind::Library && libraries_->isVisible()) libraryChosen();
}

void MiniaturesWindow::selectFirstLibrary()
{
    // This change is made outside filling_, so in library mode with the combo visible it browses
    // entry 0 again.
    if (libraries_->count() > 0) libraries_->setCurrentIndex(0);
}

QString MiniaturesWindow::libraryFolder(int k) const
{
    // Index 0 is the personal library; an index out of range gives an empty path, which
    // browseFolder reports as a missing folder.
    if (k == 0) return Paths::global().personalLibrary();
    return k > 0 && k <= libraryFolders_.size() ? libraryFolders_[k - 1] : QString();
}

void MiniaturesWindow::showLibraries()
{
    kind_ = ListKind::Library;
    // sizeGroupShownLast_ is cleared, so toggle later reopens on the partitions list.
    sizeGroupShownLast_ = false;
    applyCaptions();
    for (QWidget* w : {static_cast<QWidget*>(folderCaption_), static_cast<QWidget*>(folders_),
                       static_cast<QWidget*>(sizes_)})
        w->hide();
    libraryCaption_->show();
    libraries_->show();
    resetLibraryList();
    // Entry 0 is set silently, then browsed once through the explicit libraryChosen call.
    filling_ = true;
    libraries_->setCurrentIndex(0);
    filling_ = false;
    libraryChosen();
}

void MiniaturesWindow::libraryChosen()
{
    // An empty combo (-1) is treated as entry 0.
    const int k = std::max(0, libraries_->currentIndex());
    const QString folder = libraryFolder(k);
    // Only stored libraries carry a sub-folders flag, so entry 0 never shows sub-folders.
    const bool withSubFolders = k > 0 && librarySubFolders_.value(k - 1);
    filling_ = true;
    subFolders_->clear();
    if (withSubFolders) subFolders_->addItems(LibraryList::subFolders(folder));
    if (subFolders_->count() > 0) subFolders_->setCurrentIndex(0);
    filling_ = false;
    subFolderCaption_->setVisible(withSubFolders);
    subFolders_->setVisible(withSubFolders);
    // With sub-folders the first one is browsed; a flagged library that has none browses its own
    // folder.
    if (withSubFolders && subFolders_->count() > 0)
        librarySubFolderChosen();
    else
        browseFolder(folder);
}

void MiniaturesWindow::librarySubFolderChosen()
{
    const QString folder = libraryFolder(std::max(0, libraries_->currentIndex()));
    const QString sub = subFolders_->currentText();
    // An empty sub-folder name browses the library folder itself.
    browseFolder(sub.isEmpty() ? folder : QDir(folder).filePath(sub));
}

void MiniaturesWindow::clearLibraryGrid()
{
    // Empties the grid and forgets the browsed folder, as the management window does when it
    // closes.
    clearGrid();
    browsed_.clear();
    title_->clear();
    layoutGrid();
}

void MiniaturesWindow::browseFolder(const QString& folder)
{
    clearGrid();
    // The folder is recorded even when it is missing; the grid is then laid out empty before the
    // error is shown.
    browsed_ = folder;
    title_->setText(msg(kLibraryTitle));
    if (!QFileInfo(folder).isDir()) {
        layoutGrid();
        prompts().error(folder + msg(kMissingFolder));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid is hidden while it is filled and shown once every thumbnail is placed.
    grid_->hide();
    const QDir dir(folder);
    const QStringList files = MiniatureArchive::imageFiles(folder, msg(kImageMasks));
    // One slot per file, written by index from the parallel loop; the vector is sized before the
    // work and never resized, so each slot has a single writer.
    std::vector<QImage> shown(size_t(files.size()));
    // The pictures are read while the window keeps painting.
    BackgroundWork::run([&] {
        // The miniatures of the folder's archive, as it is (browsing does not
        // update it); a picture it lacks is read from its file.
        const QString archive = MiniatureArchive::archiveOf(folder);
        // With no archive path there are no miniatures and every picture is read from its file;
        // read may also give nothing.
        const auto miniatures = archive.isEmpty() ? std::optional<QHash<QString, QImage>>()
                                                  : MiniatureArchive::read(archive);
        MiniatureArchive::forEachParallel(int(files.size()), [&](int i) {
            QImage picture;
            // An archive picture is looked up under the miniature name derived from the file name.
            if (miniatures) picture = miniatures->value(MiniatureArchive::miniatureName(files[i]));
            if (picture.isNull()) picture = Pictures::load(dir.absoluteFilePath(files[i]));
            if (!picture.isNull())
                shown[size_t(i)] = picture.scaled(ThumbnailGrid::fit(picture.size()),
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
    });
    for (QImage& picture : shown)
        if (picture.isNull()) picture = ElementImage::placeholder(ThumbnailGrid::fit(QSize()));
    for (qsizetype i = 0; i < files.size(); ++i)
        addThumbnail(shown[size_t(i)], files[i],
                     {QString(), dir.absoluteFilePath(files[i]), false});
    layoutGrid();
    grid_->show();
    QApplication::restoreOverrideCursor();
    if (MainFrame* main = MainFrame::instance()) main->refreshMemoryStatus();
}

void MiniaturesWindow::addThumbnail(const QImage& picture, const QString& hint,
                                    const GridEntry& entry)
{
    auto* label = new QLabel(grid_);
    label->setPixmap(QPixmap::fromImage(picture));
    label->resize(picture.size());
    label->setToolTip(entry.catalogue ? EntryNames::current(entry.entry) : hint);
    label->setProperty(kPosition, int(thumbnails_.size()));
    // Mouse events pass through the label to the grid, where eventFilter hit-tests positions.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    thumbnails_ << label;
    // The entry is appended in step with its label, keeping both lists the same length.
    entries_.append(entry);
}

bool MiniaturesWindow::followsImages() const
{
    return ckass_->isChecked();
}

void MiniaturesWindow::applyCaptions()
{
    setWindowTitle(msg(2011));
    ckass_->setText(msg(2010));
    // The first entry is the standard libraries, in the current language.
    if (libraries_->count() > 0) libraries_->setItemText(0, msg(kLibraries));
    sizes_->setTitle(msg(kSizesCaption));
    for (int i = 0; i < sizeButtons_.size(); ++i)
        sizeButtons_[i]->setText(msg(ElementLists::kFirstSizeMessage + i));
    if (const ListView* v = ElementLists::view(kind_)) {
        folderCaption_->setText(v->folderCaption ? msg(v->folderCaption) : QString());
        folders_->setToolTip(v->folderHint ? msg(v->folderHint) : QString());
    }
}

void MiniaturesWindow::applyLanguage()
{
    // The catalogue is rebuilt in the new language before captions and lists use it; an element
    // list is shown again from it, otherwise only catalogue tooltips are renamed.
    catalogue_.build(LanguageTable::global(), Paths::global());
    applyCaptions();
    // The names of the list shown are those of the new language.
    if (ElementLists::view(kind_) && !entriesShown_)
        showList(kind_);
    else
        nameThumbnails();
}

void MiniaturesWindow::nameThumbnails()
{
    // Only catalogue entries have names to translate; file thumbnails keep their file names.
    for (qsizetype n = 0; n < thumbnails_.size() && n < entries_.size(); ++n)
        if (entries_[n].catalogue)
            thumbnails_[n]->setToolTip(EntryNames::current(entries_[n].entry));
}

int MiniaturesWindow::chargeSize() const
{
    // The size is the checked button's position plus 1, or the default when none is checked.
    for (int i = 0; i < sizeButtons_.size(); ++i)
        if (sizeButtons_[i]->isChecked()) return i + 1;
    return ElementLists::kDefaultSize;
}

void MiniaturesWindow::setChargeSize(int size)
{
    // A size outside 1 to the button count is ignored.
    if (size >= 1 && size <= sizeButtons_.size()) sizeButtons_[size - 1]->setChecked(true);
}

void MiniaturesWindow::showList(ListKind kind)
{
    const ListView* v = ElementLists::view(kind);
    // An unknown kind leaves the window as it is.
    if (!v) return;
    kind_ = kind;
    entriesShown_ = false;
    applyCaptions();
    const bool charges = ElementLists::isChargeList(kind);
    // A view with family 0 has no folders and shows a single grid at once.
    const bool family = v->family != 0;
    sizeGroupShownLast_ = charges;
    browsed_.clear();
    libraryCaption_->hide();
    libraries_->hide();
    folderCaption_->setVisible(family);
    folders_->setVisible(family);
    subFolderCaption_->setVisible(charges);
    subFolders_->setVisible(charges);
    sizes_->setVisible(charges);
    if (!family) {
        filling_ = true;
        folders_->clear();
        subFolders_->clear();
        filling_ = false;
        // With an empty code, showElement finds an archive only for shields and positions, which
        // have their own.
        showElement(QString(), msg(v->gridTitle));
        return;
    }
    fillFolders();
}

void MiniaturesWindow::fillFolders()
{
    const ListView* v = ElementLists::view(kind_);
    const auto& family = catalogue_.family(QLatin1Char(v->family));
    filling_ = true;
    folders_->clear();
    folders_->addItems(ElementLists::folders(family, ElementLists::isChargeList(kind_)));
    // The first folder is set silently, then folderChosen is called once by hand.
    if (folders_->count() > 0) folders_->setCurrentIndex(0);
    filling_ = false;
    folderChosen();
}

void MiniaturesWindow::folderChosen()
{
    const ListView* v = ElementLists::view(kind_);
    if (!v || v->family == 0) return;
    const auto& family = catalogue_.family(QLatin1Char(v->family));
    if (!ElementLists::isChargeList(kind_)) {
        const QString name = folders_->currentText();
        // An empty combo (-1) is treated as position 0; a position beyond the family gives an
        // empty code and an empty grid.
        const int index = std::max(0, folders_->currentIndex());
        // Names may repeat: the code is the one at the chosen position.
        const QString code = index < family.size() ? family[index].code : QString();
        showElement(code, msg(v->gridTitle) + name);
        return;
    }
    filling_ = true;
    subFolders_->clear();
    // In a charge list the sub-folder combo is refilled with the chosen category's sub-folders.
    subFolders_->addItems(ElementLists::subFolders(family, folders_->currentText()));
    if (subFolders_->count() > 0) subFolders_->setCurrentIndex(0);
    filling_ = false;
    subFolderChosen();
}

void MiniaturesWindow::subFolderChosen()
{
    const ListView* v = ElementLists::view(kind_);
    if (!v || !ElementLists::isChargeList(kind_)) return;
    const auto& family = catalogue_.family(QLatin1Char(v->family));
    const QString category = folders_->currentText();
    const QString sub = subFolders_->currentText();
    // The title reads the view's title, then "category - sub-folder".
    showElement(ElementLists::codeOf(family, true, category, sub),
                msg(v->gridTitle) + category + QStringLiteral(" - ") + sub);
}

void MiniaturesWindow::clearGrid()
{
    // The labels are deleted and entries_ is cleared with them, keeping the two lists parallel.
    qDeleteAll(thumbnails_);
    thumbnails_.clear();
    entries_.clear();
    shownCode_.clear();
}

void MiniaturesWindow::showElement(const QString& code, const QString& title)
{
    clearGrid();
    title_->setText(title);
    const Paths& paths = Paths::global();
    QString display;
    // Shields and positions ignore the code and use their own display archives; other kinds need a
    // code.
    if (kind_ == ListKind::Shields)
        display = ElementCatalogue::shieldsArchive(paths, true);
    else if (kind_ == ListKind::Positions)
        display = ElementCatalogue::positionsArchive(paths, true);
    else if (!code.isEmpty())
        display = ElementCatalogue::displayArchive(paths, code);
    // No archive means an empty grid and shownCode_ left cleared.
    if (display.isEmpty()) {
        layoutGrid();
        return;
    }
    shownCode_ = code;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid_->hide();
    // Entries are decoded in memory: nothing is written to the temporary
    // folder, which holds the files of the open drawings.
    const auto pictures = ElementArchive::pictures(display);
    // When the archive gives no pictures, count is 0 and the grid stays empty.
    const int count = pictures ? int(pictures->size()) : 0;
    // The thumbnails are scaled on several threads too, straight to the
    // screen's format, so that the grid only places them.
    std::vector<QImage> thumbs(static_cast<size_t>(count));
    MiniatureArchive::forEachParallel(count, [&](int n) {
        const QImage& picture = pictures->at(n).second;
        if (picture.isNull()) return;
        // Thumbnails are scaled fast here, smoothly for folder images.
        thumbs[size_t(n)] = picture
                                .scaled(ThumbnailGrid::fit(picture.size()), Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    });
    for (int n = 0; n < count; ++n) {
        const QString& name = pictures->at(n).first;
        // A picture that failed to decode gets a placeholder, so its position still matches its
        // entry.
        if (thumbs[size_t(n)].isNull())
            thumbs[size_t(n)] = ElementImage::placeholder(ThumbnailGrid::fit(QSize()));
        // A catalogue entry carries the code and the archive name, and its tooltip is looked up by
        // EntryNames.
        addThumbnail(thumbs[size_t(n)], ElementArchive::hintOf(name), {code, name, true});
    }
    layoutGrid();
    grid_->show();
    QApplication::restoreOverrideCursor();
}

void MiniaturesWindow::showEntries(const QString& title,
                                   const QList<std::pair<QString, QString>>& entries)
{
    // The keyword view picks in the mode of the charge lists.
    kind_ = ListKind::Charges;
    // entriesShown_ stops the size buttons from replacing this view and makes a language change
    // only rename the tooltips.
    entriesShown_ = true;
    applyCaptions();
    for (QWidget* w :
         {static_cast<QWidget*>(libraryCaption_), static_cast<QWidget*>(libraries_),
          static_cast<QWidget*>(folderCaption_), static_cast<QWidget*>(folders_),
          static_cast<QWidget*>(subFolderCaption_), static_cast<QWidget*>(subFolders_)})
        w->hide();
    // The size group stays visible so the size used by elementArchiveOf at pick time can be
    // chosen.
    sizes_->show();
    clearGrid();
    title_->setText(title);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Entries are read one after another on this thread, opening each entry's display archive in
    // turn.
    for (const auto& [code, entry] : entries) {
        const QImage picture =
            ElementArchive::picture(ElementCatalogue::displayArchive(Paths::global(), code), entry);
        const QSize size = ThumbnailGrid::fit(picture.isNull() ? QSize() : picture.size());
        addThumbnail(picture.isNull()
                         ? ElementImage::placeholder(size)
                         : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                     ElementArchive::hintOf(entry), {code, entry, true});
    }
    layoutGrid();
    QApplication::restoreOverrideCursor();
}

void MiniaturesWindow::layoutGrid()
{
    // The number of columns follows the title's width, which spans the window.
    const int columns = ThumbnailGrid::columns(title_->width());
    for (int n = 0; n < thumbnails_.size(); ++n) {
        QLabel* t = thumbnails_[n];
        t->setGeometry(ThumbnailGrid::place(n, columns, t->size()));
        t->show();
    }
    // The grid is at least as wide as the viewport; its height comes from scrollRange for the
    // thumbnail count.
    const int width = std::max(scroll_->viewport()->width(),
                               columns * (ThumbnailGrid::kCellWidth + ThumbnailGrid::kColumnGap) +
                                   ThumbnailGrid::kLeftMargin);
    grid_->resize(width, ThumbnailGrid::scrollRange(int(thumbnails_.size()), columns));
}

int MiniaturesWindow::gridHeight() const
{
    return grid_->height();
}

QLabel* MiniaturesWindow::thumbnail(int n) const
{
    // A position outside the grid gives nullptr.
    return n >= 0 && n < thumbnails_.size() ? thumbnails_[n] : nullptr;
}

QString MiniaturesWindow::entryOf(int n) const
{
    return n >= 0 && n < entries_.size() ? entries_[n].entry : QString();
}

QString MiniaturesWindow::elementArchiveOf(int n) const
{
    // A position outside entries_ gives an empty path, which pick treats as a failed insertion.
    if (n < 0 || n >= entries_.size()) return {};
    const Paths& paths = Paths::global();
    const QString& code = entries_[n].code;
    // Shields and positions have one archive each; other elements take the code, the checked size
    // and the blurredOutline preference.
    if (kind_ == ListKind::Shields) return ElementCatalogue::shieldsArchive(paths, false);
    if (kind_ == ListKind::Positions) return ElementCatalogue::positionsArchive(paths, false);
    return ElementCatalogue::elementArchive(paths, code, chargeSize(),
                                            Preferences::global().blurredOutline);
}

int MiniaturesWindow::pick(int n, Drawing& drawing)
{
    const QString archive = elementArchiveOf(n);
    // Without an archive, a failure result with index -1 and kInsertionFailed is built instead of
    // calling insert.
    const auto result = archive.isEmpty()
                            ? ElementInsertion::Result{-1, kInsertionFailed, {}}
                            : ElementInsertion::insert(drawing, archive, entryOf(n),
                                                       ElementLists::insertionMode(kind_));
    if (result.index < 0) {
        // A result without its own message falls back to kInsertionFailed.
        prompts().error(msg(result.message ? result.message : kInsertionFailed));
        return -1;
    }
    return result.index;
}

void MiniaturesWindow::pickIntoActiveDrawing(int n)
{
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    // In library mode the entry is an image file path, inserted as a file whatever the outcome.
    if (kind_ == ListKind::Library) {
        if (n >= 0 && n < entries_.size())
            ImageFileInsertion::insert(*window, entries_[n].entry, kInsertionFailed);
        return;
    }
    if (!ElementLists::view(kind_)) return;
    if (pick(n, window->drawing()) < 0) return;
    // The window is told of the change only after a successful pick.
    window->changed();
    // The new image is ready to be moved.
    window->canvas()->setCursor(cursorFor(kMoveCursor));
}

bool MiniaturesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A double click picks the first thumbnail whose geometry holds the point and is consumed;
    // elsewhere it goes on to the base filter.
    if (watched == grid_ && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (int n = 0; n < thumbnails_.size(); ++n)
            if (thumbnails_[n]->geometry().contains(at)) {
                pickIntoActiveDrawing(n);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void MiniaturesWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid is laid out again on each resize, since the column count depends on the width.
    layoutGrid();
}

} // namespace qiro
