/*
 * Runs the window that picks an armorial file. A change of folder in the tree sets the root of a
 * file model that lists only "*.txt" files. A click in that list records the path and shows the
 * head of its decoded text. The separator list offers ArmorialFile::separators() in their order.
 * testValidity reads the chosen file's lines, checks them against the chosen separator and writes
 * a line count and a verdict into the result label. load runs the same test and accepts the dialog
 * only on a valid file. The caller reads file() and separator() after exec().
 */
#include "ArmorialChoiceWindow.h"

#include "armorial/ArmorialFile.h"

#include "FolderPicker.h"
#include "LanguageTable.h"
#include "TextCodec.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace qiro {

namespace {

constexpr int kCaption = tag(369);
constexpr int kSeparatorLabel = tag(370);
constexpr int kFilesLabel = tag(371);
constexpr int kLines = tag(372);
constexpr int kLinesEnd = tag(373);
constexpr int kInvalid = tag(374);
constexpr int kValid = tag(375);
constexpr int kMissingEnd = tag(376);
constexpr int kTest = tag(2856);
constexpr int kLoad = tag(2857);
constexpr int kCancel = tag(2013);

} // namespace

ArmorialChoiceWindow::ArmorialChoiceWindow(const QString& folder, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FOVA"));
    setWindowTitle(msg(kCaption));
    resize(760, 520);

    // The tree reads folders lazily: it opens down to the armorial folder
    // and keeps it in view as the folders on the way are read.
    tree_ = new FolderTree(this);
    tree_->setObjectName(QStringLiteral("DirectoryListBox1"));

    files_ = new QFileSystemModel(this);
    // QDir::Files keeps folders out of the list, since the tree already shows them.
    files_->setFilter(QDir::Files);
    files_->setNameFilters({QStringLiteral("*.txt")});
    // With false, files that do not match "*.txt" are hidden rather than listed greyed out.
    files_->setNameFilterDisables(false);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("FileListBox1"));
    list_->setModel(files_);

    separators_ = new QComboBox(this);
    separators_->setObjectName(QStringLiteral("cbSepar"));
    for (QChar c : ArmorialFile::separators())
        separators_->addItem(QString(c));
    // The first separator of ArmorialFile::separators() is the one chosen at the start.
    separators_->setCurrentIndex(0);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("lbResult"));
    result_->setWordWrap(true);

    test_ = new QPushButton(msg(kTest), this);
    test_->setObjectName(QStringLiteral("tsxc_btTest"));
    load_ = new QPushButton(msg(kLoad), this);
    load_->setObjectName(QStringLiteral("tsxc_btCharger"));
    // Load stays off until chooseFile receives a non-empty path. As the default button, it is what
    // Enter presses.
    load_->setEnabled(false);
    load_->setDefault(true);
    cancel_ = new QPushButton(msg(kCancel), this);
    cancel_->setObjectName(QStringLiteral("tsxc_btAnnuler"));

    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 3);
    left->addWidget(new QLabel(msg(kFilesLabel), this));
    left->addWidget(list_, 2);
    auto* sep = new QHBoxLayout;
    sep->addWidget(new QLabel(msg(kSeparatorLabel), this));
    sep->addWidget(separators_);
    sep->addStretch();
    left->addLayout(sep);
    auto* right = new QVBoxLayout;
    right->addWidget(text_, 1);
    right->addWidget(result_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test_);
    buttons->addStretch();
    buttons->addWidget(load_);
    buttons->addWidget(cancel_);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    // The tree's current folder drives the file list, so the list always shows the files of the
    // folder selected in the tree.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { showFolder(tree_->pathOf(index)); });
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { chooseFile(files_->filePath(index)); });
    // A verdict holds only for the separator it was tested with, so changing the separator removes
    // it.
    connect(separators_, &QComboBox::currentIndexChanged, this, [this] { result_->clear(); });
    connect(test_, &QPushButton::clicked, this, [this] { testValidity(); });
    connect(load_, &QPushButton::clicked, this, &ArmorialChoiceWindow::load);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // A folder that does not exist falls back to the home folder. Both views get the absolute
    // path, so a relative folder is resolved against the current directory.
    const QString start = QDir(folder).exists() ? folder : QDir::homePath();
    tree_->showFolder(QDir(start).absolutePath());
    showFolder(QDir(start).absolutePath());
}

void ArmorialChoiceWindow::showFolder(const QString& folder)
{
    // setRootPath makes the model read that folder and returns its index. Rooting the list there
    // shows that folder's files alone.
    list_->setRootIndex(files_->setRootPath(folder));
}

QChar ArmorialChoiceWindow::separator() const
{
    // With no current item the index is -1, and any index outside the list yields
    // kDefaultSeparator.
    return ArmorialFile::separators().value(separators_->currentIndex(),
                                            ArmorialFile::kDefaultSeparator);
}

void ArmorialChoiceWindow::chooseSeparator(QChar separator)
{
    // A separator that is not in the list gives index -1, which leaves the combo with no current
    // item, so separator() then returns kDefaultSeparator.
    separators_->setCurrentIndex(int(ArmorialFile::separators().indexOf(separator)));
}

void ArmorialChoiceWindow::chooseFile(const QString& path)
{
    file_ = path;
    result_->clear();
    load_->setEnabled(!path.isEmpty());
    // Only the head of a large file is shown: the view is for recognising it.
    QFile f(path);
    QByteArray bytes;
    // If the file cannot be opened, bytes stays empty and the view shows empty text.
    if (f.open(QIODevice::ReadOnly)) bytes = f.read(kShownBytes);
    QString text = TextCodec::decode(bytes);
    // The ellipsis marks a cut. A 3 MiB file shows its first 1 MiB followed by "…", while a file
    // of at most kShownBytes is shown whole.
    if (f.isOpen() && f.size() > kShownBytes) text += QStringLiteral("\n…");
    text_->setPlainText(text);
}

bool ArmorialChoiceWindow::testValidity()
{
    QString text;
    const auto lines = ArmorialFile::readLines(file_);
    // An unreadable file has no lines to check, so a default Check supplies the line count that is
    // shown.
    const ArmorialFile::Check c =
        lines ? ArmorialFile::check(*lines, separator()) : ArmorialFile::Check{};
    text = msg(kLines) + QString::number(c.lines) + msg(kLinesEnd);
    // There are three outcomes: an unreadable file is invalid, a file that passes is valid, and a
    // file that fails is invalid together with the check's missing count.
    if (!lines)
        text += msg(kInvalid);
    else if (c.valid())
        text += msg(kValid);
    else
        text += msg(kInvalid) + QLatin1Char(' ') + QString::number(c.missing) + msg(kMissingEnd);
    result_->setText(text);
    // This is true only when the file was read and passed the check, which is what load relies on.
    return lines && c.valid();
}

void ArmorialChoiceWindow::load()
{
    // Without a chosen file, Load does nothing and the result label is left as it was.
    if (file_.isEmpty()) return;
    if (testValidity()) accept();
}

} // namespace qiro
