/*
 * Builds the language choice dialog: a drawn shield on the left, and a label, a combo of the
 * languages and an OK button on the right. The combo's row is the language number minus one. Each
 * change of row rewrites the window title and the label from that language's entry in Languages,
 * so the window speaks the language being chosen. choose() runs the dialog modally and turns its
 * outcome into a language number.
 */
#include "LanguageWindow.h"

#include "Languages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {
namespace {

// A small shield, azure with a chevron or, drawn rather than stored.
QPixmap shieldPicture()
{
    QPixmap pm(64, 76);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(4, 4);
    shield.lineTo(60, 4);
    shield.lineTo(60, 40);
    shield.cubicTo(60, 58, 44, 68, 32, 72);
    shield.cubicTo(20, 68, 4, 58, 4, 40);
    shield.closeSubpath();
    p.fillPath(shield, QColor(0, 70, 160));
    QPainterPath chevron;
    chevron.moveTo(4, 52);
    chevron.lineTo(32, 22);
    chevron.lineTo(60, 52);
    chevron.lineTo(60, 64);
    chevron.lineTo(32, 34);
    chevron.lineTo(4, 64);
    chevron.closeSubpath();
    // Clipping to the shield trims the chevron's ends, which reach below the curved lower sides.
    p.setClipPath(shield);
    p.fillPath(chevron, QColor(230, 190, 40));
    // Clipping is dropped before the outline so the 2-pixel pen is drawn whole rather than half
    // cut off along the edge.
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(shield);
    return pm;
}

} // namespace

LanguageWindow::LanguageWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("FLAN");
    picture_ = new QLabel(this);
    picture_->setPixmap(shieldPicture());
    label_ = new QLabel(this);
    list_ = new QComboBox(this);
    list_->setObjectName("cbLAN");
    for (int l = 1; l <= Languages::kCount; ++l)
        list_->addItem(Languages::info(l).name);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);

    auto* right = new QVBoxLayout;
    right->addWidget(label_);
    right->addWidget(list_);
    right->addStretch();
    right->addWidget(ok_, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignTop);
    layout->addLayout(right);

    // The combo's 0-based row becomes the 1-based language number here.
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int i) { showTexts(i + 1); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // The first addItem already made row 0 current, so no signal fires here; the explicit
    // showTexts(1) fills the title and label.
    list_->setCurrentIndex(0);
    showTexts(1);
}

int LanguageWindow::language() const
{
    return list_->currentIndex() + 1;
}

void LanguageWindow::setLanguage(int language)
{
    // Any number Languages rejects falls back to row 0, language 1. showTexts is called directly
    // because setting the row already shown emits no signal.
    list_->setCurrentIndex(Languages::isValid(language) ? language - 1 : 0);
    showTexts(this->language());
}

void LanguageWindow::showTexts(int language)
{
    const LanguageInfo& info = Languages::info(language);
    setWindowTitle(info.caption);
    label_->setText(info.label);
}

int LanguageWindow::choose(int current, QWidget* parent, int whenClosed)
{
    LanguageWindow window(parent);
    window.setLanguage(current);
    // Closing the window any way other than OK discards the shown choice.
    return window.exec() == QDialog::Accepted ? window.language() : whenClosed;
}

} // namespace qiro
