/*
 * Runs the palette manager dialog: a viewer for one palette's tiles, plus three tabs that add,
 * modify and delete the lettered palettes. The add and modify tabs are built by the same tilePage
 * helper, and each is bound to its own PaletteManager. Tile widgets record their tincture, picture
 * and flat-colour choices in that manager, and the manager's complete() state enables the add
 * button. The Palettes functions do the reading, writing and removing on disk. After each write or
 * delete, refresh() rebuilds the letter lists from the folders, and palettesChanged is emitted.
 */
#include "PaletteWindow.h"

#include "colouring/ui/PaletteTile.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Message keys for msg(); the texts come from the language table, so these numbers must match its
// entries.
constexpr int kTitle = 803;
constexpr int kRepeat = 812;
constexpr int kStretch = 813;
constexpr int kChooseFolder = 815;
constexpr int kLetterUsed = 818;
constexpr int kReplace = 819;
constexpr int kAdd = 820;
constexpr int kDelete = 822;
constexpr int kChoosePicture = 823;
constexpr int kPictureFilter = 164;
constexpr int kNoFurFolder = 785;

// Tile k's place: rows of four, 160 apart across and 116 down.
QPoint tilePlace(int k)
{
    // For example, k = 5 gives (1*160+10, 1*116+34) = (170, 150): the second tile of the second
    // row.
    return {(k % 4) * 160 + 10, (k / 4) * 116 + 34};
}

// The items are added in the order Repeat, Stretch. adaptation() relies on this order when it
// reads index 1 as Stretch.
QComboBox* adaptationCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems({msg(kRepeat), msg(kStretch)});
    c->setCurrentIndex(0);
    return c;
}

QImage readPicture(const QString& file)
{
    return Pictures::load(file);
}

} // namespace

// The widgets are built first and filled last by refresh(), which needs every combo and the add
// button to exist already.
PaletteWindow::PaletteWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPALETT"));
    setWindowTitle(msg(kTitle));
    // By default the Qt colour dialog is used. Cancelling it returns an invalid QColor, which the
    // tile handler treats as "no change".
    colourChooser = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    auto* layout = new QVBoxLayout(this);

    viewer_ = new QComboBox(this);
    viewer_->setObjectName(QStringLiteral("C_cbP"));
    viewerTiles_ = new QListWidget(this);
    viewerTiles_->setObjectName(QStringLiteral("C_scC"));
    viewerTiles_->setViewMode(QListView::IconMode);
    viewerTiles_->setIconSize(QSize(60, 45));
    viewerTiles_->setFixedHeight(90);
    viewerTiles_->setFlow(QListView::LeftToRight);
    viewerTiles_->setWrapping(false);
    layout->addWidget(viewer_);
    layout->addWidget(viewerTiles_);
    // activated fires only on user choices, so the setCurrentIndex calls in refresh() and
    // showPalette() do not loop back here.
    connect(viewer_, &QComboBox::activated, this, &PaletteWindow::showPalette);

    pages_ = new QTabWidget(this);
    // Add.
    auto* addPage = tilePage(QStringLiteral("ga"), adding_, addTiles_);
    addPage->setObjectName(QStringLiteral("tsxc_PHA"));
    auto* addBar = new QHBoxLayout;
    addLetter_ = new QComboBox(addPage);
    addLetter_->setObjectName(QStringLiteral("cbPALG"));
    // The letters are listed A to Z in order, so a letter's index is letter - 'A'. refresh() and
    // chooseLetter() both depend on this.
    for (char c = 'A'; c <= 'Z'; ++c)
        addLetter_->addItem(QString(QLatin1Char(c)));
    auto* load = new QPushButton(QStringLiteral("Charger les images"), addPage);
    load->setObjectName(QStringLiteral("btCHG"));
    adaptAdd_ = adaptationCombo(addPage, "cbAD");
    add_ = new QPushButton(QStringLiteral("Ajouter la palette"), addPage);
    add_->setObjectName(QStringLiteral("tsxc_btAJ"));
    addBar->addWidget(addLetter_);
    addBar->addWidget(load);
    addBar->addWidget(adaptAdd_);
    addBar->addWidget(add_);
    memo_ = new QPlainTextEdit(addPage);
    memo_->setReadOnly(true);
    memo_->setFixedHeight(60);
    // tilePage always gives its page a QVBoxLayout, which is why this cast holds.
    static_cast<QVBoxLayout*>(addPage->layout())->addLayout(addBar);
    addPage->layout()->addWidget(memo_);
    pages_->addTab(addPage, QStringLiteral("Ajouter une Palette"));
    connect(load, &QPushButton::clicked, this, [this] {
        const QString folder =
            prompts().chooseFolder(msg(kChooseFolder), Paths::global().programFolder());
        // An empty folder means the choice was cancelled, and the add page is left as it was.
        if (!folder.isEmpty()) loadFolder(folder);
    });
    connect(addLetter_, &QComboBox::activated, this,
            [this](int i) { chooseLetter(addLetter_->itemText(i).at(0)); });
    connect(add_, &QPushButton::clicked, this, &PaletteWindow::addPalette);

    // Modify.
    auto* modifyPage = tilePage(QStringLiteral("gm"), modifying_, modifyTiles_);
    modifyPage->setObjectName(QStringLiteral("tsxc_PHM"));
    auto* modifyBar = new QHBoxLayout;
    modifyLetter_ = new QComboBox(modifyPage);
    modifyLetter_->setObjectName(QStringLiteral("cbPALM"));
    adaptModify_ = adaptationCombo(modifyPage, "cbAD2");
    modify_ = new QPushButton(QStringLiteral("Modifier la palette"), modifyPage);
    modify_->setObjectName(QStringLiteral("tsxc_btMO"));
    modifyBar->addWidget(modifyLetter_);
    modifyBar->addWidget(adaptModify_);
    modifyBar->addWidget(modify_);
    static_cast<QVBoxLayout*>(modifyPage->layout())->addLayout(modifyBar);
    pages_->addTab(modifyPage, QStringLiteral("Modifier une Palette"));
    connect(modifyLetter_, &QComboBox::activated, this,
            [this](int i) { chooseModified(modifyLetter_->itemText(i).at(0)); });
    connect(modify_, &QPushButton::clicked, this, &PaletteWindow::modifyPalette);

    // Delete.
    auto* deletePage = new QWidget;
    deletePage->setObjectName(QStringLiteral("tsxc_PHS"));
    auto* dl = new QVBoxLayout(deletePage);
    auto* deleteGrid = new QWidget(deletePage);
    deleteGrid->setMinimumSize(650, 380);
    // The delete page only previews a palette, so it uses plain labels instead of PaletteTile.
    // They sit on the same grid as the other pages.
    for (int k = 0; k < Palettes::kTinctures; ++k) {
        auto* t = new QLabel(deleteGrid);
        t->setObjectName(QStringLiteral("gs%1").arg(k + 1));
        t->setFixedSize(140, 105);
        t->move(tilePlace(k));
        t->setToolTip(Palettes::tinctureNames()[k]);
        deleteTiles_ << t;
    }
    auto* deleteBar = new QHBoxLayout;
    deleteLetter_ = new QComboBox(deletePage);
    deleteLetter_->setObjectName(QStringLiteral("cbPALS"));
    delete_ = new QPushButton(QStringLiteral("Supprimer la palette"), deletePage);
    delete_->setObjectName(QStringLiteral("tsxc_btSU"));
    deleteBar->addWidget(deleteLetter_);
    deleteBar->addWidget(delete_);
    dl->addWidget(deleteGrid);
    dl->addLayout(deleteBar);
    pages_->addTab(deletePage, QStringLiteral("Supprimer une Palette"));
    connect(deleteLetter_, &QComboBox::activated, this,
            [this](int i) { chooseDeleted(deleteLetter_->itemText(i).at(0)); });
    connect(delete_, &QPushButton::clicked, this, &PaletteWindow::deletePalette);

    layout->addWidget(pages_, 1);
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("tsxc_btZK"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Without this, a focused button would become the dialog default, and Enter could add or
    // delete a palette.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    refresh();
}

PaletteWindow::~PaletteWindow() = default;

// Builds a tile grid whose handlers all write into the manager they were given. The lambdas hold
// references to that manager and list, so both must outlive the page; adding_/modifying_ and the
// tile lists are members of this dialog.
QWidget* PaletteWindow::tilePage(const QString& prefix, PaletteManager& manager,
                                 QList<PaletteTile*>& tiles)
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    auto* area = new QWidget(page);
    area->setMinimumSize(650, 380);
    l->addWidget(area);
    for (int k = 0; k < Palettes::kTinctures; ++k) {
        auto* t = new PaletteTile(prefix + QString::number(k + 1), area);
        t->move(tilePlace(k));
        t->setFixedSize(155, 112);
        // Tile k starts on tincture k until the user or the manager says otherwise.
        t->tinctures()->setCurrentIndex(k);
        tiles << t;
        // The combos are re-read from the manager after the change, so they show what the manager
        // actually holds.
        connect(t->tinctures(), &QComboBox::activated, this, [this, k, &manager, &tiles](int i) {
            manager.setTincture(k, i);
            refreshTiles(tiles, manager);
        });
        connect(t->loadButton(), &QToolButton::clicked, this, [this, k, &manager, &tiles] {
            const QString file = prompts().openFile(msg(kChoosePicture), Paths::global().images(),
                                                    msg(kPictureFilter));
            // An empty file name means the dialog was cancelled.
            if (file.isEmpty()) return;
            manager.setPicture(k, file);
            const QImage img = readPicture(file);
            // The conforming flag comes from the picture's size. Whether the add button lights up
            // depends on the manager's complete() state.
            tiles[k]->show(img, PaletteManager::conforming(img.size()));
            refreshAddButton();
        });
        t->onPictureClicked = [this, k, &manager, &tiles] {
            const QColor c =
                colourChooser ? colourChooser(manager.tiles()[size_t(k)].colour) : QColor();
            if (!c.isValid()) return;
            manager.setFlat(k, c);
            // The flat colour is shown as a solid 70x105 image, and it is always marked
            // conforming.
            QImage img(70, 105, QImage::Format_RGB32);
            img.fill(c);
            tiles[k]->show(img, true);
            refreshAddButton();
        };
    }
    return page;
}

void PaletteWindow::refreshTiles(const QList<PaletteTile*>& tiles, const PaletteManager& manager)
{
    // This expects the manager to hold at least as many tiles as the list does.
    for (int k = 0; k < int(tiles.size()); ++k)
        tiles[k]->tinctures()->setCurrentIndex(manager.tiles()[size_t(k)].tincture);
}

void PaletteWindow::refreshAddButton()
{
    add_->setEnabled(adding_.complete());
}

PaletteTile* PaletteWindow::addTile(int k) const
{
    // QList::value returns nullptr for an index out of range instead of asserting.
    return addTiles_.value(k);
}

PaletteTile* PaletteWindow::modifyTile(int k) const
{
    return modifyTiles_.value(k);
}

QLabel* PaletteWindow::deleteTile(int k) const
{
    return deleteTiles_.value(k);
}

Palettes::Adaptation PaletteWindow::adaptation(QComboBox* combo) const
{
    return combo->currentIndex() == 1 ? Palettes::Adaptation::Stretch
                                      : Palettes::Adaptation::Repeat;
}

// The palette names are re-read from disk. The viewer and the modify and delete combos are
// refilled, and the add combo is moved to the first free letter.
void PaletteWindow::refresh()
{
    const Paths& paths = Paths::global();
    names_ = Palettes::names(paths);
    used_ = Palettes::usedLetters(names_);
    viewer_->clear();
    viewer_->addItems(names_);
    for (QComboBox* c : {modifyLetter_, deleteLetter_}) {
        c->clear();
        for (const QChar l : used_)
            c->addItem(QString(l));
    }
    const QChar free = Palettes::firstFreeLetter(used_);
    // For example, with "ABD" used, the first free letter is 'C', so the index is 'C' - 'A' = 2.
    // If no letter is free, the current index stays.
    if (!free.isNull()) addLetter_->setCurrentIndex(free.unicode() - 'A');
    previousLetter_ =
        addLetter_->currentText().isEmpty() ? QChar() : addLetter_->currentText().at(0);
    // A missing furs folder is reported, but the refresh goes on.
    if (!QDir(paths.furs()).exists()) prompts().error(paths.furs() + msg(kNoFurFolder));
    // The viewer opens on the preferences' palette, limited to the last one.
    const int index = std::min(Palettes::openingIndex(int(names_.size())), int(names_.size()) - 1);
    showPalette(index);
    refreshAddButton();
}

void PaletteWindow::showPalette(int index)
{
    viewerTiles_->clear();
    viewerSet_.clear();
    // An index out of range leaves the viewer empty.
    if (index < 0 || index >= names_.size()) return;
    viewer_->setCurrentIndex(index);
    viewerSet_.load(Paths::global(), names_[index]);
    for (int n = 0; n < viewerSet_.size(); ++n) {
        const QImage img = viewerSet_.tileImage(n);
        QPixmap p(60, 45);
        p.fill(Qt::white);
        // QImage::scaled ignores the aspect ratio by default. A missing picture leaves a white
        // thumbnail.
        if (!img.isNull()) p = QPixmap::fromImage(img.scaled(60, 45));
        auto* item =
            new QListWidgetItem(QIcon(p), viewerSet_.entries()[size_t(n)].label, viewerTiles_);
        item->setToolTip(viewerSet_.entries()[size_t(n)].label);
    }
}

// Takes at most kTinctures files, sorted by name without regard to case. It hands their names and
// sizes to the add manager, shows its report in the memo, and blanks the tiles that got no file.
void PaletteWindow::loadFolder(const QString& folder)
{
    QStringList files;
    QList<QSize> sizes;
    // The file masks are a ';'-separated list held in the language table.
    const QStringList masks = msg(398).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QFileInfo& f :
         QDir(folder).entryInfoList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (files.size() == Palettes::kTinctures) break;
        files << f.absoluteFilePath();
        // QImageReader::size reads only the header. For an unreadable file it gives an invalid
        // size.
        sizes << QImageReader(f.absoluteFilePath()).size();
    }
    memo_->setPlainText(adding_.takeFiles(files, sizes).join(QLatin1Char('\n')));
    for (int k = 0; k < Palettes::kTinctures; ++k) {
        if (k < files.size())
            addTiles_[k]->show(readPicture(files[k]), PaletteManager::conforming(sizes[k]));
        else
            addTiles_[k]->show(QImage(), false);
    }
    refreshAddButton();
}

void PaletteWindow::chooseLetter(QChar letter)
{
    // Declining the replacement puts back the previous letter. The user's click has already moved
    // the combo by this point. For example, if 'C' was chosen before and 'A' is in use, answering
    // no restores index 2.
    if (used_.contains(letter) &&
        !prompts().yesNo(msg(kLetterUsed) + ' ' + letter + ' ' + msg(kReplace))) {
        if (!previousLetter_.isNull()) addLetter_->setCurrentIndex(previousLetter_.unicode() - 'A');
        return;
    }
    addLetter_->setCurrentIndex(letter.unicode() - 'A');
    previousLetter_ = letter;
}

// Returns false if the tiles are incomplete, the user declines, or the write fails. On success the
// add page starts over empty.
bool PaletteWindow::addPalette()
{
    if (!adding_.complete()) return false;
    const QChar letter = addLetter_->currentText().at(0);
    if (!prompts().yesNo(msg(kAdd) + ' ' + letter)) return false;
    QString error;
    // The wait cursor is restored before any error dialog, so the dialog does not show a busy
    // cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok =
        Palettes::write(Paths::global(), letter, adding_.tiles(), adaptation(adaptAdd_), &error);
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        prompts().error(error);
        return false;
    }
    adding_.reset();
    // After reset() the tincture combos are re-read so they match the cleared manager.
    refreshTiles(addTiles_, adding_);
    for (PaletteTile* t : addTiles_)
        t->show(QImage(), true);
    memo_->clear();
    refresh();
    Q_EMIT palettesChanged();
    return true;
}

// Resets the modify manager and shows the palette's files in folder order. Tiles beyond the file
// count are blank.
void PaletteWindow::chooseModified(QChar letter)
{
    modifying_.reset();
    const QString full = Palettes::fullFolder(Paths::global(), Palettes::paletteName(letter));
    const QStringList files = Palettes::files(full);
    for (int k = 0; k < Palettes::kTinctures; ++k) {
        const QImage img = k < files.size() ? readPicture(full + files[k]) : QImage();
        modifyTiles_[k]->show(img, PaletteManager::conforming(img.size()));
    }
    refreshTiles(modifyTiles_, modifying_);
    // refresh() refills this combo, so the letter is set back explicitly.
    modifyLetter_->setCurrentText(QString(letter));
}

bool PaletteWindow::modifyPalette()
{
    if (modifyLetter_->currentText().isEmpty()) return false;
    const QChar letter = modifyLetter_->currentText().at(0);
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The tiles show the palette's files in order: each rewritten tile
    // replaces its own file, whatever that file is called.
    const QStringList shown =
        Palettes::files(Palettes::fullFolder(Paths::global(), Palettes::paletteName(letter)));
    const bool ok = Palettes::write(Paths::global(), letter, modifying_.tiles(),
                                    adaptation(adaptModify_), &error, shown);
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        prompts().error(error);
        return false;
    }
    refresh();
    // Reloads the page from the rewritten files. This must follow refresh(), which has just
    // cleared the modify combo.
    chooseModified(letter);
    Q_EMIT palettesChanged();
    return true;
}

void PaletteWindow::chooseDeleted(QChar letter)
{
    const QString display = Palettes::displayFolder(Paths::global(), Palettes::paletteName(letter));
    for (int k = 0; k < Palettes::kTinctures; ++k) {
        // The preview reads each tincture's file name for the letter from the display folder.
        // Unreadable files give white tiles.
        const QImage img = readPicture(display + Palettes::fileName(letter, k));
        QPixmap p(140, 105);
        p.fill(Qt::white);
        if (!img.isNull()) p = QPixmap::fromImage(img.scaled(140, 105));
        deleteTiles_[k]->setPixmap(p);
    }
    deleteLetter_->setCurrentText(QString(letter));
}

bool PaletteWindow::deletePalette()
{
    if (deleteLetter_->currentText().isEmpty()) return false;
    const QChar letter = deleteLetter_->currentText().at(0);
    if (!prompts().yesNo(msg(kDelete) + ' ' + letter + QStringLiteral(" ?"))) return false;
    // A failed removal reports the palette's folder path. The pages are still cleared and
    // refreshed, and true is returned.
    if (!Palettes::remove(Paths::global(), letter))
        prompts().error(Palettes::fullFolder(Paths::global(), Palettes::paletteName(letter)));
    // The pages that showed the letter are blanked.
    for (QLabel* t : deleteTiles_)
        t->clear();
    // The modify page is blanked only if it was showing the deleted letter.
    if (modifyLetter_->currentText() == QString(letter)) {
        modifying_.reset();
        for (PaletteTile* t : modifyTiles_)
            t->show(QImage(), true);
    }
    refresh();
    Q_EMIT palettesChanged();
    return true;
}

} // namespace qiro
