/*
 * A modeless, always-on-top tool window listing the filter models as one column of tiles, with
 * buttons that add the active drawing as a model, delete the checked models and apply the checked
 * one. The active drawing is asked of the drawing callback each time it is needed, so the buttons
 * act on whichever drawing is current and do nothing when there is none. reload rebuilds every
 * tile from the models file and ties each tile's click to the rule of one checked tile of the
 * drawing's kind. The constructor does not call reload.
 */
#include "ModelsWindow.h"

#include "ModelTile.h"

#include "compositing/Compositor.h"
#include "document/Drawing.h"
#include "filters/FilterResults.h"
#include "layers/ui/OptionsWindow.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qiro {

ModelsWindow::ModelsWindow(QString programFolder, std::function<Drawing*()> drawing,
                           std::function<void()> redraw, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), folder_(std::move(programFolder)),
      drawing_(std::move(drawing)), redraw_(std::move(redraw))
{
    setObjectName(QStringLiteral("FILMOD"));
    setWindowTitle(msg(793));
    models_ = std::make_unique<FilterModels>(folder_);
    area_ = new QScrollArea;
    btAjj_ = new QPushButton(msg(2720));
    btAjj_->setObjectName(QStringLiteral("btAjj"));
    btAjj_->setToolTip(msg(2721));
    btSupp_ = new QPushButton(msg(2722));
    btSupp_->setObjectName(QStringLiteral("btSupp"));
    btApp_ = new QPushButton(msg(2723));
    btApp_->setObjectName(QStringLiteral("btApp"));
    close_ = new QPushButton(msg(2724));
    auto* v = new QVBoxLayout(this);
    v->addWidget(area_, 1);
    for (QPushButton* b : {btAjj_, btSupp_, btApp_, close_})
        v->addWidget(b);
    connect(btAjj_, &QPushButton::clicked, this, &ModelsWindow::addModel);
    connect(btSupp_, &QPushButton::clicked, this, &ModelsWindow::deleteModels);
    connect(btApp_, &QPushButton::clicked, this, &ModelsWindow::applyModel);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    resize(200, 620);
}

ModelsWindow::~ModelsWindow() = default;

void ModelsWindow::reload()
{
    models_->read();
    auto* holder = new QWidget;
    tiles_.clear();
    const auto& all = models_->models();
    for (size_t i = 0; i < all.size(); ++i) {
        auto* t = new ModelTile(QStringLiteral("uf%1").arg(i),
                                Pictures::load(models_->thumbnailFile(all[i])), holder);
        // One column at a pitch of 165: tile 3 sits at y = 3 * 165 + 2 = 497.
        t->move(2, int(i) * 165 + 2);
        t->settingsText = all[i].lines.join(QLatin1Char('\n'));
        t->shield = all[i].shield;
        tiles_.push_back(t);
        connect(t, &ModelTile::clicked, this, [this, t](bool on) {
            Drawing* d = drawing_ ? drawing_() : nullptr;
            // Only a model of the drawing's kind can be checked, one at a time.
            if (on && (!d || t->shield != d->isShield())) {
                // setChecked does not emit the box's clicked signal, so unchecking here does not
                // re-enter this handler.
                t->setChecked(false);
                return;
            }
            // Checking one tile unchecks all the others, so at most one tile is checked.
            if (on)
                for (ModelTile* o : tiles_)
                    if (o != t) o->setChecked(false);
        });
    }
    holder->setFixedSize(160, int(all.size()) * 165 + 4);
    area_->setWidget(holder);
}

void ModelsWindow::addModel()
{
    Drawing* d = drawing_ ? drawing_() : nullptr;
    if (!d) return;
    // The drawing composed as the options say.
    const DisplayOptions o = OptionsWindow::current();
    // The thumbnail handed to add is the drawing's fullPreview, composed just before with the
    // current display options and general filter settings.
    Compositor().composeFullPreview(*d, o, o.generalFilterOn, o.filters3D);
    // The tiles are rebuilt only when the model was added.
    if (models_->add(*d, d->fullPreview) == FilterModels::Outcome::Done) reload();
}

void ModelsWindow::deleteModels()
{
    for (int i = int(tiles_.size()) - 1; i >= 0; --i) {
        if (!tiles_[size_t(i)]->isChecked()) continue;
        // Unlike the management window, each checked tile asks message 797 again; No stops the
        // deletions left, but the list is still reloaded.
        if (!prompts().yesNo(msg(797))) break;
        models_->remove(i);
    }
    reload();
}

void ModelsWindow::applyModel()
{
    Drawing* d = drawing_ ? drawing_() : nullptr;
    if (!d) return;
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i]->isChecked() && models_->apply(int(i), *d)) {
            if (redraw_) redraw_();
            return;
        }
}

} // namespace qiro
