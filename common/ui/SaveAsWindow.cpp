/*
 * Builds a modal save dialog from a place box, a folder tree, a file list backed by a
 * QFileSystemModel, a name field, a filter combo and a read-only line showing the resulting path.
 * Every way of changing folder (places, tree, double-click on a folder) goes through setFolder,
 * which normalises the path and moves all views to it. Every change of the name goes through
 * showLine, which copies resultPath into the line. choose() loads the filters and the starting
 * folder and name, runs the dialog, and returns resultPath or an empty string. validate() accepts
 * only with a folder and a name that is not blank.
 */
#include "SaveAsWindow.h"

#include "FolderPicker.h"
#include "LanguageTable.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Avoids a doubled slash when the folder already ends in one: the root "/" plus "a.ptg" gives
// "/a.ptg", not "//a.ptg".
QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

// Delegates with default Messages, so the texts use the designer's message numbers.
SaveAsWindow::SaveAsWindow(QWidget* parent) : SaveAsWindow(parent, Messages{}) {}

SaveAsWindow::SaveAsWindow(QWidget* parent, const Messages& messages)
    : QDialog(parent), messages_(messages)
{
    setObjectName(QStringLiteral("FSave"));
    setWindowTitle(msg(messages_.title));
    resize(640, 460);

    drives_ = new PlaceBox(this);
    line_ = new QLineEdit(this);
    line_->setReadOnly(true);
    line_->setObjectName(QStringLiteral("edChemin"));

    tree_ = new FolderTree(this);

    fileModel_ = new QFileSystemModel(this);
    // Folders are listed with the files so that a double-click can enter them; "." and ".." are
    // left out.
    fileModel_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files that match no name filter are hidden rather than shown greyed out.
    fileModel_->setNameFilterDisables(false);
    files_ = new QListView(this);
    files_->setObjectName(QStringLiteral("FileListBox"));
    files_->setModel(fileModel_);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edNom"));
    filters_ = new QComboBox(this);
    ok_ = new QPushButton(msg(messages_.ok), this);
    cancel_ = new QPushButton(msg(messages_.cancel), this);
    ok_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(msg(messages_.folders), this), 0, 0);
    grid->addWidget(drives_, 1, 0);
    grid->addWidget(line_, 0, 1);
    grid->addWidget(tree_, 2, 0);
    grid->addWidget(files_, 2, 1);
    grid->addWidget(new QLabel(msg(messages_.name), this), 3, 0);
    grid->addWidget(name_, 4, 0, 1, 2);
    grid->addWidget(filters_, 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(drives_, &PlaceBox::placeChosen, this, &SaveAsWindow::setFolder);
    connect(tree_, &FolderTree::folderClicked, this, &SaveAsWindow::setFolder);
    // A click on a file copies its name into the name field; a click on a folder leaves the name
    // as it is.
    connect(files_, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!fileModel_->isDir(i)) setName(fileModel_->fileName(i));
    });
    // A double-click on a folder enters it; on a file it validates with whatever name the field
    // then holds.
    connect(files_, &QListView::doubleClicked, this, [this](const QModelIndex& i) {
        if (fileModel_->isDir(i))
            setFolder(fileModel_->filePath(i));
        else
            validate();
    });
    // Keeps the path line in step with every keystroke in the name field.
    connect(name_, &QLineEdit::textChanged, this, [this] { showLine(); });
    connect(name_, &QLineEdit::returnPressed, this, &SaveAsWindow::validate);
    // Each combo item is one ";;" group of the mask, so nameFilters applies just that group's
    // patterns.
    connect(filters_, &QComboBox::currentIndexChanged, this,
            [this](int) { fileModel_->setNameFilters(nameFilters(filters_->currentText())); });
    connect(ok_, &QPushButton::clicked, this, &SaveAsWindow::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Example: "Dessins (*.ptg);;Tous (*)" keeps "Dessins (*.ptg)", captures "*.ptg" and gives
// ["*.ptg"]. "*.bmp; *.jpg" has no parentheses and gives ["*.bmp", "*.jpg"]. An empty mask gives
// an empty list.
QStringList SaveAsWindow::nameFilters(const QString& mask)
{
    const QString first = mask.section(QStringLiteral(";;"), 0, 0);
    static const QRegularExpression inParens(QStringLiteral("\\(([^)]*)\\)"));
    const auto m = inParens.match(first);
    const QString patterns = m.hasMatch() ? m.captured(1) : first;
    QStringList out;
    for (const QString& p :
         patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        out << p;
    return out;
}

QString SaveAsWindow::name() const
{
    return name_->text();
}

QString SaveAsWindow::resultPath() const
{
    return joinPath(folder_, name_->text());
}

void SaveAsWindow::setFolder(const QString& folder)
{
    // cleanPath normalises separators and drops a trailing slash. A path that is not an existing
    // folder is ignored, and the previous folder stays.
    QString f = QDir::cleanPath(folder);
    if (!QFileInfo(f).isDir()) return;
    folder_ = f;
    drives_->selectPlaceOf(f);
    tree_->showFolder(f);
    // setRootPath starts loading the folder and returns its index; making that the root index
    // shows the folder's content in the list.
    files_->setRootIndex(fileModel_->setRootPath(f));
    showLine();
}

void SaveAsWindow::setName(const QString& name)
{
    name_->setText(name);
    showLine();
}

void SaveAsWindow::showLine()
{
    line_->setText(resultPath());
}

void SaveAsWindow::validate()
{
    // A blank or whitespace-only name, or no folder yet, leaves the dialog open without any
    // message.
    if (name_->text().trimmed().isEmpty() || folder_.isEmpty()) return;
    accept();
}

// Selecting the name on show lets the first keystroke replace a proposed name.
void SaveAsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showLine();
    name_->setFocus();
    name_->selectAll();
}

QString SaveAsWindow::choose(const QString& title, const QString& startPath, const QString& mask)
{
    setWindowTitle(title.isEmpty() ? msg(messages_.title) : title);
    // Signals are blocked so that filling the combo does not set filters once per added item; the
    // filters are set once, below, from the whole mask.
    filters_->blockSignals(true);
    filters_->clear();
    for (const QString& group : mask.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        filters_->addItem(group);
    // With a single group (or none) there is nothing to choose, so the combo is hidden.
    filters_->setVisible(filters_->count() > 1);
    filters_->blockSignals(false);
    // nameFilters(mask) uses the first group, which is also the combo's current item after the
    // refill.
    fileModel_->setNameFilters(nameFilters(mask));

    // A start path naming an existing folder is the folder; otherwise it is a
    // folder (created when missing) followed by the proposed name.
    QString folder = startPath;
    QString proposed;
    const QFileInfo info(startPath);
    // Example: "/home/u/dessins/a.ptg" gives the folder "/home/u/dessins" and the name "a.ptg". A
    // bare "a.ptg" gives the folder ".".
    if (!startPath.isEmpty() && !info.isDir()) {
        folder = info.path();
        proposed = info.fileName();
    }
    // A missing folder is created with mkpath. If the start path is empty or creation fails, the
    // dialog starts in the home folder.
    if (folder.isEmpty() || (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)))
        folder = QDir::homePath();
    setFolder(folder);
    // An empty proposed name also clears a name left from an earlier call on the same dialog.
    setName(proposed);
    if (exec() != QDialog::Accepted) return {};
    return resultPath();
}

} // namespace qiro
