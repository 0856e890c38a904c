#include "CropWindow.h"

#include "LanguageTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using qiro::msg;

namespace keldoran {

namespace {
constexpr int kOrigin = 70;
}

CropWindow::CropWindow(const QImage& picture, QWidget* parent) : QDialog(parent), picture_(picture)
{
    setObjectName(QStringLiteral("FDetour"));
    setWindowTitle(msg(2330));
    auto makeBox = [this](int max) {
        auto* box = new QSpinBox(this);
        box->setRange(0, std::max(0, max - 1));
        connect(box, &QSpinBox::valueChanged, this, [this] { update(); });
        return box;
    };
    left_ = makeBox(picture.width());
    right_ = makeBox(picture.width());
    top_ = makeBox(picture.height());
    bottom_ = makeBox(picture.height());
    auto* form = new QFormLayout;
    form->addRow(msg(2370), left_);
    form->addRow(msg(2371), top_);
    form->addRow(msg(2372), right_);
    form->addRow(msg(2373), bottom_);
    auto* ok = new QPushButton(msg(2337), this);
    auto* cancel = new QPushButton(msg(2338), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addSpacing(kOrigin + CropFrame::kArea + 20);
    layout->addLayout(side);
    setMinimumHeight(kOrigin * 2 + CropFrame::kArea);
}

void CropWindow::setBorders(CropBorders b)
{
    b = CropFrame::clamped(picture_.size(), b);
    left_->setValue(b.left);
    top_->setValue(b.top);
    right_->setValue(b.right);
    bottom_->setValue(b.bottom);
}

CropBorders CropWindow::borders() const
{
    return CropFrame::clamped(picture_.size(),
                              {left_->value(), top_->value(), right_->value(), bottom_->value()});
}

void CropWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    const QRect fit = CropFrame::fitted(picture_.size()).translated(kOrigin, kOrigin);
    p.drawImage(fit, picture_);
    // The part cut away is shaded; the kept part framed.
    const QRect kept = keptPart();
    const auto toFit = [&](int x, int y) {
        return QPoint(fit.left() + int(qint64(x) * fit.width() / std::max(1, picture_.width())),
                      fit.top() + int(qint64(y) * fit.height() / std::max(1, picture_.height())));
    };
    const QRect keptOnScreen(toFit(kept.left(), kept.top()),
                             toFit(kept.left() + kept.width(), kept.top() + kept.height()) -
                                 QPoint(1, 1));
    QRegion shade(fit);
    shade -= QRegion(keptOnScreen);
    p.setClipRegion(shade);
    p.fillRect(fit, QColor(0, 0, 0, 110));
    p.setClipping(false);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawRect(keptOnScreen);
}

} // namespace keldoran
