#include "FolderPicker.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSet>
#include <QStorageInfo>
#include <QTimer>

namespace qiro {

namespace {

// Kernel and virtual file systems: nothing a user keeps drawings in.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo = {
        "proc",        "sysfs",    "devtmpfs",   "devpts",    "tmpfs",
        "cgroup",      "cgroup2",  "securityfs", "pstore",    "debugfs",
        "tracefs",     "configfs", "fusectl",    "mqueue",    "hugetlbfs",
        "binfmt_misc", "autofs",   "bpf",        "efivarfs",  "squashfs",
        "nsfs",        "ramfs",    "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse",
        "fuse.portal", "nfsd"};
    return pseudo.contains(type);
}

// "root" holds "path" when it is the path or one of its ancestors.
bool holds(const QString& root, const QString& path)
{
    if (path == root) return true;
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// How long after a folder is shown the tree follows it as rows arrive.
constexpr int kFollowMs = 2000;

} // namespace

// ---- PlaceBox ----

PlaceBox::PlaceBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("DriveComboBox"));
    for (const QString& place : mountedPlaces())
        addItem(place, place);
    connect(this, &QComboBox::activated, this,
            [this](int i) { Q_EMIT placeChosen(itemData(i).toString()); });
}

QStringList PlaceBox::mountedPlaces()
{
    QStringList places;
    places << QDir::homePath();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || isPseudoFileSystem(v.fileSystemType())) continue;
        const QString root = v.rootPath();
        if (!places.contains(root)) places << root;
    }
    if (!places.contains(QStringLiteral("/"))) places << QStringLiteral("/");
    return places;
}

QStringList PlaceBox::places() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemData(i).toString();
    return out;
}

void PlaceBox::selectPlaceOf(const QString& folder)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (holds(root, folder) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) setCurrentIndex(best);
}

// ---- FolderTree ----

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("DirectoryListBox"));
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QStringLiteral("/"));
    setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        hideColumn(c);
    header()->hide();

    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT folderClicked(pathOf(i)); });
    // Reading a folder on the way brings the next one into the model.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (!folder_.isEmpty() && holds(loaded, folder_)) reveal();
    });
    // Rows read later land above the folder and push it down: follow it for
    // the moment the first reading takes, not once the user is browsing.
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setInterval(0);
    connect(scrollTimer_, &QTimer::timeout, this,
            [this] { scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter); });
    const auto follow = [this] {
        if (followClock_.isValid() && followClock_.elapsed() < kFollowMs) scrollTimer_->start();
    };
    connect(model_, &QFileSystemModel::rowsInserted, this, follow);
    connect(model_, &QFileSystemModel::layoutChanged, this, follow);
}

QString FolderTree::pathOf(const QModelIndex& index) const
{
    return model_->filePath(index);
}

void FolderTree::showFolder(const QString& folder)
{
    folder_ = QDir::cleanPath(folder);
    reveal();
}

void FolderTree::reveal()
{
    // The model knows only the folders it has read: open the deepest known
    // folder on the way; reading it brings the next one (directoryLoaded).
    QModelIndex known;
    QString path;
    for (const QString& part : folder_.split(QLatin1Char('/'))) {
        if (path.isEmpty() && part.isEmpty())
            path = QStringLiteral("/");
        else if (!part.isEmpty())
            path = path.endsWith(QLatin1Char('/')) ? path + part : path + QLatin1Char('/') + part;
        const QModelIndex i = model_->index(path);
        if (!i.isValid()) break;
        known = i;
    }
    if (!known.isValid()) return;
    for (QModelIndex i = known; i.isValid(); i = i.parent())
        expand(i);
    setCurrentIndex(known);
    scrollToFolder();
}

void FolderTree::scrollToFolder()
{
    followClock_.start();
    scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
    scrollTimer_->start();
}

void FolderTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    if (!folder_.isEmpty()) scrollToFolder();
}

} // namespace qiro
