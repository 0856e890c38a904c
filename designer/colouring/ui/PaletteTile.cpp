/*
 * Builds a framed tile whose picture label is fixed at 70 x 105, beside a load button, a tincture
 * combo and two disabled radio marks that only display conformity. show() repaints the picture and
 * sets the marks, and the event filter turns a press on the picture into the onPictureClicked
 * callback.
 */
#include "PaletteTile.h"

#include "colouring/Palettes.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

namespace qiro {

PaletteTile::PaletteTile(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(3, 3, 3, 3);
    picture_ = new QLabel(this);
    picture_->setFixedSize(70, 105);
    picture_->installEventFilter(this);
    load_ = new QToolButton(this);
    load_->setText(QStringLiteral("..."));
    tinctures_ = new QComboBox(this);
    tinctures_->addItems(Palettes::tinctureNames());
    tinctures_->addItem(QStringLiteral("-------------------"));
    conforming_ = new QRadioButton(QStringLiteral("conf."), this);
    notConforming_ = new QRadioButton(QStringLiteral("n conf."), this);
    // Disabled, so the marks change only through show(), never by the user.
    conforming_->setEnabled(false);
    notConforming_->setEnabled(false);
    g->addWidget(picture_, 0, 0, 4, 1);
    g->addWidget(load_, 0, 1);
    g->addWidget(tinctures_, 1, 1);
    g->addWidget(conforming_, 2, 1);
    g->addWidget(notConforming_, 3, 1);
    // Starts blank, with "conf." checked.
    show(QImage(), true);
}

void PaletteTile::show(const QImage& image, bool conform)
{
    QPixmap p(70, 105);
    p.fill(Qt::white);
    // The pixmap keeps the 70 x 105 size, so a larger image shows only its top-left part.
    if (!image.isNull()) p = QPixmap::fromImage(image.copy(0, 0, 70, 105));
    picture_->setPixmap(p);
    conforming_->setChecked(conform);
    notConforming_->setChecked(!conform);
}

bool PaletteTile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
        if (onPictureClicked) onPictureClicked();
        // The press is consumed even when no callback is set.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qiro
