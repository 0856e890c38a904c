/*
 * Shows the saved filter models as a grid of check-box tiles in a modal dialog and deletes the
 * checked ones. The constructor builds the scroll area and buttons, then calls reload, which
 * rereads the models through FilterModels and replaces the tile holder. layoutTiles places the
 * tiles by the viewport's width and runs again on each resize. Deleting asks one question, then
 * removes the checked models from the last index down and reloads.
 */
#include "ModelManagementWindow.h"

#include "ModelTile.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qiro {

ModelManagementWindow::ModelManagementWindow(QString programFolder, QWidget* parent)
    : QDialog(parent), folder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("FILGES"));
    setWindowTitle(msg(2726));
    setModal(true);
    models_ = std::make_unique<FilterModels>(folder_);
    area_ = new QScrollArea;
    btSupp_ = new QPushButton(msg(2725));
    btSupp_->setObjectName(QStringLiteral("btSupp"));
    auto* close = new QPushButton(msg(2724));
    auto* v = new QVBoxLayout(this);
    v->addWidget(area_, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(btSupp_);
    h->addStretch();
    h->addWidget(close);
    v->addLayout(h);
    connect(btSupp_, &QPushButton::clicked, this, &ModelManagementWindow::deleteChecked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(700, 560);
    reload();
}

ModelManagementWindow::~ModelManagementWindow() = default;

void ModelManagementWindow::reload()
{
    models_->read();
    auto* holder = new QWidget;
    // The old tiles are children of the old holder, which the scroll area deletes when the new
    // holder is set, so their pointers are dropped here.
    tiles_.clear();
    const auto& all = models_->models();
    for (size_t i = 0; i < all.size(); ++i)
        tiles_.push_back(new ModelTile(QStringLiteral("uf%1").arg(i),
                                       Pictures::load(models_->thumbnailFile(all[i])), holder));
    area_->setWidget(holder);
    layoutTiles();
}

void ModelManagementWindow::layoutTiles()
{
    QWidget* holder = area_->widget();
    if (!holder) return;
    // A viewport 500 wide gives 500 / 160 = 3 columns, and tile 4 goes to (4 % 3 * 165 + 2, 4 / 3
    // * 165 + 2) = (167, 167); a viewport under 160 still gets one column.
    const int columns = std::max(1, area_->viewport()->width() / 160);
    for (size_t i = 0; i < tiles_.size(); ++i)
        tiles_[i]->move(int(i) % columns * 165 + 2, int(i) / columns * 165 + 2);
    // Rounds up: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows, a holder of 499 x 499.
    const int rows = (int(tiles_.size()) + columns - 1) / columns;
    holder->setFixedSize(columns * 165 + 4, rows * 165 + 4);
}

void ModelManagementWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutTiles();
}

void ModelManagementWindow::deleteChecked()
{
    if (!prompts().yesNo(msg(797))) return;
    // Tiles are built in model order, so tile i is model i; walking down keeps the lower indexes
    // still to visit valid after each removal.
    for (int i = int(tiles_.size()) - 1; i >= 0; --i)
        if (tiles_[size_t(i)]->isChecked()) models_->remove(i);
    reload();
}

} // namespace qiro
