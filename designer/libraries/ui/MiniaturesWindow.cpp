#include "MiniaturesWindow.h"

#include "LanguageTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace qiro {

MiniaturesWindow::MiniaturesWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FMIN"));
    libraries_ = new QComboBox(this);
    libraries_->setObjectName(QStringLiteral("cbBIB"));
    grid_ = new QListWidget(this);
    grid_->setObjectName(QStringLiteral("lvMIN"));
    grid_->setViewMode(QListView::IconMode);
    grid_->setResizeMode(QListView::Adjust);
    ckass_ = new QCheckBox(this);
    ckass_->setObjectName(QStringLiteral("ckass"));
    ckass_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(libraries_);
    layout->addWidget(grid_, 1);
    layout->addWidget(ckass_);
    resetLibraryList();
    applyLanguage();
}

void MiniaturesWindow::resetLibraryList()
{
    libraries_->clear();
    libraries_->addItem(msg(430));
    libraries_->setCurrentIndex(0);
}

void MiniaturesWindow::selectFirstLibrary()
{
    if (libraries_->count() > 0) libraries_->setCurrentIndex(0);
}

bool MiniaturesWindow::followsImages() const
{
    return ckass_->isChecked();
}

void MiniaturesWindow::applyLanguage()
{
    setWindowTitle(msg(2011));
    ckass_->setText(msg(2010));
    // The first entry is the standard libraries, in the current language.
    if (libraries_->count() > 0) libraries_->setItemText(0, msg(430));
}

} // namespace qiro
