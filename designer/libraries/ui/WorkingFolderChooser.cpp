/*
 * A modal folder chooser. The place box, folder tree and a disabled file list show the current
 * folder, and an editable field holds the answer. showFolder updates all four; chosen reads only
 * the field, so text typed there overrides the tree. choose runs the dialog and returns the answer
 * only when it was accepted and is not empty.
 */
#include "WorkingFolderChooser.h"

#include "FolderPicker.h"

#include "LanguageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {

namespace {
constexpr int kCaption = 709;
}

WorkingFolderChooser::WorkingFolderChooser(const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FSaveR"));
    // An empty caption falls back to message kCaption.
    setWindowTitle(caption.isEmpty() ? msg(kCaption) : caption);
    places_ = new PlaceBox(this);
    tree_ = new FolderTree(this);
    files_ = new QListWidget(this);
    // The file list only shows the folder's contents; it cannot be used to pick a file.
    files_->setEnabled(false);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("edDOSSIER"));
    validate_ = new QPushButton(msg(2664), this);
    cancel_ = new QPushButton(msg(2663), this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(tree_, 2);
    lists->addWidget(files_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(validate_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(places_);
    layout->addLayout(lists, 1);
    layout->addWidget(field_);
    layout->addLayout(buttons);
    resize(520, 420);
    connect(places_, &PlaceBox::placeChosen, this, &WorkingFolderChooser::showFolder);
    connect(tree_, &FolderTree::folderClicked, this, &WorkingFolderChooser::showFolder);
    // A double-click shows the folder of the clicked node, resolved through pathOf.
    connect(tree_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { showFolder(tree_->pathOf(index)); });
    connect(validate_, &QPushButton::clicked, this, &WorkingFolderChooser::validate);
    connect(cancel_, &QPushButton::clicked, this, &WorkingFolderChooser::cancel);
}

void WorkingFolderChooser::showFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    places_->selectPlaceOf(clean);
    tree_->showFolder(clean);
    files_->clear();
    files_->addItems(QDir(clean).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    // cleanPath drops a trailing slash except on a root such as "/", so "/home/a/" becomes
    // "/home/a" and then "/home/a/" again, while "/" stays "/".
    field_->setText(clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/'));
}

QString WorkingFolderChooser::chosen() const
{
    // Typed text is trimmed and given a final slash, so "  /tmp " gives "/tmp/"; an empty field
    // stays empty, and choose treats that as no answer.
    QString f = field_->text().trimmed();
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

void WorkingFolderChooser::validate()
{
    // accepted_ starts false, so closing the window without either button also counts as a cancel.
    accepted_ = true;
    accept();
}

void WorkingFolderChooser::cancel()
{
    accepted_ = false;
    reject();
}

std::optional<QString> WorkingFolderChooser::choose(const QString& caption, const QString& start,
                                                    QWidget* parent)
{
    WorkingFolderChooser chooser(caption, parent);
    chooser.showFolder(start);
    chooser.exec();
    // The field is read after exec returns, so any edit made before validating is what gets
    // returned.
    if (!chooser.accepted() || chooser.chosen().isEmpty()) return std::nullopt;
    return chooser.chosen();
}

} // namespace qiro
