/*
 * A save-as dialog: a list of places (the home folder, the real mounted volumes, then the root), a
 * lazily read folder tree, a file list filtered by the mask, and a name field. choose() fills the
 * filters, works out the start folder and proposed name, runs the dialog modally and gives folder
 * plus name, or an empty string on cancel. setFolder() is the hub every navigation goes through:
 * it selects the place, opens the tree down to the folder, roots the file list there and refreshes
 * the read-only path line. For two seconds after each scrollToFolder() the tree keeps the folder
 * centred while rows are still being read in.
 */
#include "TFSave.h"

#include "LanguageTable.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Kernel and virtual file systems: nothing a user saves a drawing into.
bool isPseudoFileSystem(const QByteArray& type)
{
    // Built once; a volume is skipped only when its type matches one of these exactly, so
    // "fuse.gvfsd-fuse" must be the whole type string.
    static const QSet<QByteArray> pseudo = {
        "proc",        "sysfs",    "devtmpfs",   "devpts",    "tmpfs",
        "cgroup",      "cgroup2",  "securityfs", "pstore",    "debugfs",
        "tracefs",     "configfs", "fusectl",    "mqueue",    "hugetlbfs",
        "binfmt_misc", "autofs",   "bpf",        "efivarfs",  "squashfs",
        "nsfs",        "ramfs",    "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse",
        "fuse.portal", "nfsd"};
    return pseudo.contains(type);
}

// Avoids a doubled slash: ("/", "a") gives "/a" and ("/home", "a") gives "/home/a". With an empty
// name it yields the folder with one trailing slash, which the prefix tests use so that "/home2"
// does not count as lying inside "/home".
QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

TFSave::TFSave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSave"));
    setWindowTitle(msg(507));
    resize(640, 460);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox"));
    line_ = new QLineEdit(this);
    line_->setReadOnly(true);
    line_->setObjectName(QStringLiteral("edChemin"));

    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dirModel_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("DirectoryListBox"));
    tree_->setModel(dirModel_);
    // Only the name column stays visible in the tree.
    for (int c = 1; c < dirModel_->columnCount(); ++c)
        tree_->hideColumn(c);
    tree_->header()->hide();

    fileModel_ = new QFileSystemModel(this);
    fileModel_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files that fail the name filters are hidden rather than shown greyed out.
    fileModel_->setNameFilterDisables(false);
    files_ = new QListView(this);
    files_->setObjectName(QStringLiteral("FileListBox"));
    files_->setModel(fileModel_);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edNom"));
    filters_ = new QComboBox(this);
    ok_ = new QPushButton(msg(2012), this);
    cancel_ = new QPushButton(msg(2013), this);
    ok_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(msg(2042), this), 0, 0);
    grid->addWidget(drives_, 1, 0);
    grid->addWidget(line_, 0, 1);
    grid->addWidget(tree_, 2, 0);
    grid->addWidget(files_, 2, 1);
    grid->addWidget(new QLabel(msg(2043), this), 3, 0);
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

    // Each item carries its path as both text and data; places() and selectPlaceOf() read the
    // data.
    for (const QString& place : mountedPlaces())
        drives_->addItem(place, place);

    connect(drives_, &QComboBox::activated, this,
            [this](int i) { setFolder(drives_->itemData(i).toString()); });
    connect(tree_, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { setFolder(dirModel_->filePath(i)); });
    connect(files_, &QListView::clicked, this, [this](const QModelIndex& i) {
        // A single click on a folder in the file list does nothing; a double click enters it.
        if (!fileModel_->isDir(i)) setName(fileModel_->fileName(i));
    });
    connect(files_, &QListView::doubleClicked, this, [this](const QModelIndex& i) {
        if (fileModel_->isDir(i))
            setFolder(fileModel_->filePath(i));
        else
            validate();
    });
    // The folder model reads lazily: once the folders leading to the current
    // one are read, the tree opens down to it.
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The trailing slash on the prefix keeps "/home/ab" from being taken for a folder under
        // "/home/a".
        if (folder_ == loaded || folder_.startsWith(joinPath(loaded, QString()))) revealFolder();
    });
    // Rows read later land above the folder and push it down: follow it for
    // the moment the first reading takes, not once the user is browsing.
    scrollTimer_ = new QTimer(this);
    // A zero-interval single shot runs once the pending events have been handled, after the view
    // has laid out the new rows; several starts in one burst collapse into one scroll.
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setInterval(0);
    connect(scrollTimer_, &QTimer::timeout, this, [this] {
        tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    const auto follow = [this] {
        // followClock_ stays invalid until the first scrollToFolder(), so nothing is followed
        // before that.
        if (followClock_.isValid() && followClock_.elapsed() < 2000) scrollTimer_->start();
    };
    connect(dirModel_, &QFileSystemModel::rowsInserted, this, follow);
    connect(dirModel_, &QFileSystemModel::layoutChanged, this, follow);
    connect(name_, &QLineEdit::textChanged, this, [this] { showLine(); });
    connect(name_, &QLineEdit::returnPressed, this, &TFSave::validate);
    connect(filters_, &QComboBox::currentIndexChanged, this,
            [this](int) { fileModel_->setNameFilters(nameFilters(filters_->currentText())); });
    connect(ok_, &QPushButton::clicked, this, &TFSave::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TFSave::mountedPlaces()
{
    QStringList places;
    places << QDir::homePath();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || isPseudoFileSystem(v.fileSystemType())) continue;
        const QString root = v.rootPath();
        if (!places.contains(root)) places << root;
    }
    // The root is always offered, last, unless a volume already listed it.
    if (!places.contains(QStringLiteral("/"))) places << QStringLiteral("/");
    return places;
}

QStringList TFSave::places() const
{
    QStringList out;
    for (int i = 0; i < drives_->count(); ++i)
        out << drives_->itemData(i).toString();
    return out;
}

QStringList TFSave::nameFilters(const QString& mask)
{
    // For "Drawings (*.ptg *.PTG);;All (*)" the first group is "Drawings (*.ptg *.PTG)", the
    // parentheses give "*.ptg *.PTG" and the result is ["*.ptg", "*.PTG"]; a group without
    // parentheses, such as "*.ptg;*.txt", is split as it stands.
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

QString TFSave::name() const
{
    return name_->text();
}

QString TFSave::resultPath() const
{
    return joinPath(folder_, name_->text());
}

void TFSave::selectPlaceOf(const QString& folder)
{
    // The place whose root holds the folder, the longest one.
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        // The longest matching root wins: for "/home/u/x" with places "/home/u" and "/", "/home/u"
        // is chosen. When no place holds the folder, the selection is left unchanged.
        const bool holds = folder == root || folder.startsWith(joinPath(root, QString()));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    if (best >= 0) drives_->setCurrentIndex(best);
}

void TFSave::setFolder(const QString& folder)
{
    QString f = QDir::cleanPath(folder);
    // A path that is not an existing folder is ignored, and every piece of state keeps its old
    // value.
    if (!QFileInfo(f).isDir()) return;
    folder_ = f;
    selectPlaceOf(f);
    revealFolder();
    // setRootPath() gives the model index of the new root, which the list then shows.
    files_->setRootIndex(fileModel_->setRootPath(f));
    showLine();
}

void TFSave::revealFolder()
{
    // The model knows only the folders it has read: open the deepest known
    // folder on the way; reading it brings the next one (directoryLoaded).
    QModelIndex known;
    QString path;
    for (const QString& part : folder_.split(QLatin1Char('/'))) {
        // An absolute path splits with an empty first part, which starts the walk at "/":
        // "/home/u" is tried as "/", "/home", "/home/u".
        path = path.isEmpty() && part.isEmpty() ? QStringLiteral("/") : joinPath(path, part);
        const QModelIndex i = dirModel_->index(path);
        // The walk stops at the first folder the model has not read yet; its directoryLoaded
        // signal calls revealFolder() again to go one level deeper.
        if (!i.isValid()) break;
        known = i;
    }
    if (!known.isValid()) return;
    for (QModelIndex i = known; i.isValid(); i = i.parent())
        tree_->expand(i);
    tree_->setCurrentIndex(known);
    scrollToFolder();
}

void TFSave::scrollToFolder()
{
    // Each call restarts the two-second window in which inserted rows keep the folder in view.
    followClock_.start();
    tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
    scrollTimer_->start();
}

void TFSave::setName(const QString& name)
{
    name_->setText(name);
    showLine();
}

void TFSave::showLine()
{
    line_->setText(resultPath());
}

void TFSave::validate()
{
    // An empty or blank name, or no folder, leaves the dialog open. The name is not trimmed in the
    // result.
    if (name_->text().trimmed().isEmpty() || folder_.isEmpty()) return;
    accept();
}

void TFSave::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Scrolling is repeated here because the tree has its real size only once it is shown.
    scrollToFolder();
    showLine();
    name_->setFocus();
    name_->selectAll();
}

QString TFSave::choose(const QString& title, const QString& startPath, const QString& mask)
{
    setWindowTitle(title.isEmpty() ? msg(507) : title);
    // Signals are held back while the combo is refilled so that its index handler does not run on
    // each step; the filters are then set once from the whole mask, that is, from its first group.
    filters_->blockSignals(true);
    filters_->clear();
    for (const QString& group : mask.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        filters_->addItem(group);
    // With only one group there is nothing to choose, so the combo is hidden.
    filters_->setVisible(filters_->count() > 1);
    filters_->blockSignals(false);
    fileModel_->setNameFilters(nameFilters(mask));

    // A start path naming an existing folder is the folder; otherwise it is a
    // folder (created when missing) followed by the proposed name.
    QString folder = startPath;
    QString proposed;
    const QFileInfo info(startPath);
    // For "/home/u/arms/new.ptg", which is not a folder, the folder is "/home/u/arms" and the
    // proposed name "new.ptg". A missing folder is created; when creation fails or the start path
    // is empty, the home folder is used.
    if (!startPath.isEmpty() && !info.isDir()) {
        folder = info.path();
        proposed = info.fileName();
    }
    if (folder.isEmpty() || (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)))
        folder = QDir::homePath();
    setFolder(folder);
    setName(proposed);
    // Cancel or closing the dialog gives an empty string.
    if (exec() != QDialog::Accepted) return {};
    return resultPath();
}

} // namespace qiro
