/*
 * Builds one tile with fixed geometry: the picture label at (4, 4), then the check box, the slider
 * and its read-only edit in a column to the right of it. The box enables the slider and forwards
 * toggled. changed is emitted on a box click, on a slider release, or after a slider action that
 * is not a drag. A release on the picture is routed through the event filter to the box.
 */
#include "FilterTile.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QSlider>

namespace qiro {

FilterTile::FilterTile(const QString& objectName, const QString& fileName, const QImage& picture,
                       QSize pictureSize, QWidget* parent)
    : QFrame(parent), fileName_(fileName)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    img_ = new QLabel(this);
    img_->setObjectName(QStringLiteral("img"));
    img_->setGeometry(4, 4, pictureSize.width(), pictureSize.height());
    img_->setFrameShape(QFrame::Box);
    // A null picture leaves the framed label empty.
    if (!picture.isNull())
        img_->setPixmap(QPixmap::fromImage(
            picture.scaled(pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    img_->installEventFilter(this);
    img_->setCursor(Qt::PointingHandCursor);
    // The controls start 10 pixels right of the picture. A 74-wide picture gives x = 84 and a tile
    // max(284, 290) = 290 wide; a 200-wide texture gives x = 210 and a width of 410.
    const int x = pictureSize.width() + 10;
    box_ = new QCheckBox(QFileInfo(fileName).completeBaseName(), this);
    box_->setObjectName(QStringLiteral("cbk"));
    box_->setGeometry(x, 4, 200, 22);
    tkb_ = new QSlider(Qt::Horizontal, this);
    tkb_->setObjectName(QStringLiteral("tkb"));
    tkb_->setRange(0, 20);
    tkb_->setValue(10);
    tkb_->setGeometry(x, 30, 150, 22);
    tkb_->setEnabled(false);
    ed_ = new QLineEdit(QStringLiteral("10"), this);
    ed_->setObjectName(QStringLiteral("ed"));
    ed_->setReadOnly(true);
    ed_->setGeometry(x + 156, 30, 40, 22);
    setFixedSize(std::max(x + 200, 290), pictureSize.height() + 8);

    // toggled also fires for setChecked from code, whereas clicked below fires only for user
    // clicks, so setChecked never emits changed.
    connect(box_, &QCheckBox::toggled, this, [this](bool on) {
        tkb_->setEnabled(on);
        Q_EMIT toggled(on);
    });
    connect(box_, &QCheckBox::clicked, this, [this] { Q_EMIT changed(); });
    connect(tkb_, &QSlider::valueChanged, this,
            [this](int v) { ed_->setText(QString::number(v)); });
    // The preview follows on release, not while the slider moves; a step
    // by keyboard or click (no drag) counts as a release.
    connect(tkb_, &QSlider::sliderReleased, this, [this] { Q_EMIT changed(); });
    connect(tkb_, &QSlider::actionTriggered, this, [this](int action) {
        // actionTriggered comes before the new value is applied, so changed is posted through the
        // queue and its listeners read the new value. Drags are left to sliderReleased.
        if (action != QAbstractSlider::SliderMove && !tkb_->isSliderDown())
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
    });
}

bool FilterTile::isChecked() const
{
    return box_->isChecked();
}

void FilterTile::setChecked(bool on)
{
    box_->setChecked(on);
}

int FilterTile::value() const
{
    return tkb_->value();
}

void FilterTile::setValue(int value)
{
    tkb_->setValue(value);
}

bool FilterTile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == img_ && event->type() == QEvent::MouseButtonRelease) {
        // click() toggles the box and emits clicked and toggled as a user click would. Returning
        // true stops the release at the picture.
        box_->click();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qiro
