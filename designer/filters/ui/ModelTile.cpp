/*
 * A model tile: a thumbnail label and a check box on a frame whose background is red when checked
 * and white otherwise. Both a user click and setChecked repaint; only a user click emits clicked.
 */
#include "ModelTile.h"

#include "filters/FilterModels.h"

#include <QCheckBox>
#include <QLabel>

namespace qiro {

ModelTile::ModelTile(const QString& objectName, const QImage& thumbnail, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    // Without auto fill the frame would not paint the palette's Window colour that paintState
    // sets.
    setAutoFillBackground(true);
    img_ = new QLabel(this);
    img_->setGeometry(4, 4, FilterModels::kThumbWidth, FilterModels::kThumbHeight);
    if (!thumbnail.isNull()) img_->setPixmap(QPixmap::fromImage(thumbnail));
    box_ = new QCheckBox(this);
    box_->setGeometry(FilterModels::kThumbWidth + 8, 4, 20, 20);
    setFixedSize(FilterModels::kThumbWidth + 32, FilterModels::kThumbHeight + 8);
    connect(box_, &QCheckBox::clicked, this, [this](bool on) {
        paintState();
        Q_EMIT clicked(on);
    });
    paintState();
}

bool ModelTile::isChecked() const
{
    return box_->isChecked();
}

void ModelTile::setChecked(bool on)
{
    box_->setChecked(on);
    paintState();
}

void ModelTile::paintState()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, box_->isChecked() ? Qt::red : Qt::white);
    setPalette(p);
}

} // namespace qiro
