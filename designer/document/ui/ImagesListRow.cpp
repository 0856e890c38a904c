/*
 * One row of the images list: a thumbnail strip with the image's name over it, a visibility check
 * box, and two association marks stacked in the same place, of which only one shows. showImage()
 * fills the row from a drawing and an image index. The row never changes the drawing itself: left
 * presses on the labels are caught in eventFilter() and the check box's clicks are turned into
 * signals that carry the row's index.
 */
#include "ImagesListRow.h"

#include "ColorWord.h"
#include "DocumentIcons.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace qiro {

namespace {

constexpr int kThumbWidth = 40; // the thumbnail's part of the strip; the name follows

} // namespace

const QColor& ImagesListRow::selectedBackground()
{
    // Built once, on the first call.
    static const QColor c = colorFromWord(15660974);
    return c;
}

ImagesListRow::ImagesListRow(QWidget* parent) : QFrame(parent)
{
    // Its own background, whatever the scroll box's role.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    im_ = new QLabel(this);
    im_->setObjectName(QStringLiteral("im"));
    im_->setGeometry(0, 0, kStripWidth, kHeight);
    im_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lb_ = new QLabel(this);
    lb_->setObjectName(QStringLiteral("lb"));
    // The name starts 3 pixels after the thumbnail's part and has a transparent background, so the
    // row colour shows behind it.
    lb_->setGeometry(kThumbWidth + 3, 0, kStripWidth - kThumbWidth - 3, kHeight);
    lb_->setAttribute(Qt::WA_TranslucentBackground);
    cx_ = new QCheckBox(this);
    cx_->setObjectName(QStringLiteral("cx"));
    cx_->setGeometry(kStripWidth + 1, 1, 15, kHeight - 2);
    // ip_ and ia_ get the same geometry; showImage() shows one and hides the other.
    ip_ = new QLabel(this);
    ip_->setObjectName(QStringLiteral("ip"));
    ip_->setGeometry(kStripWidth + 16, 0, kMarkWidth, kHeight);
    ip_->setPixmap(DocumentIcons::notAssociated());
    ia_ = new QLabel(this);
    ia_->setObjectName(QStringLiteral("ia"));
    ia_->setGeometry(kStripWidth + 16, 0, kMarkWidth, kHeight);
    ia_->setPixmap(DocumentIcons::associated());
    setFixedSize(kStripWidth + 16 + kMarkWidth, kHeight);
    // The labels are filtered; the check box is not, since its clicked signal already reports the
    // new state.
    for (QWidget* w : {static_cast<QWidget*>(im_), static_cast<QWidget*>(lb_),
                       static_cast<QWidget*>(ia_), static_cast<QWidget*>(ip_)})
        w->installEventFilter(this);
    connect(cx_, &QCheckBox::clicked, this,
            [this](bool on) { Q_EMIT visibilityChosen(index_, on); });
}

void ImagesListRow::showImage(const Drawing& d, int index)
{
    index_ = index;
    const ImageLayer& im = d.image(index);
    // The selected image's row gets the highlight background and a bold blue name; the others get
    // white and an italic black name.
    highlighted_ = index == d.selected();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, highlighted_ ? selectedBackground() : QColor(Qt::white));
    setPalette(pal);
    im_->setPixmap(QPixmap::fromImage(thumbnail(im, kThumbWidth, kHeight)));
    lb_->setText(im.name);
    lb_->setToolTip(im.name);
    im_->setToolTip(im.name);
    QFont f = font();
    f.setBold(highlighted_);
    f.setItalic(!highlighted_);
    lb_->setFont(f);
    QPalette lp = lb_->palette();
    lp.setColor(QPalette::WindowText, highlighted_ ? QColor(Qt::blue) : QColor(Qt::black));
    lb_->setPalette(lp);
    cx_->setChecked(im.visible);
    // "ia" in front when the image is in the selected image's list.
    associated_ = false;
    // With no images there is no selected image to read, so the mark stays "not associated".
    if (!d.images().empty()) {
        for (int entry : d.image(d.selected()).links)
            if (entry == index) associated_ = true;
    }
    ia_->setVisible(associated_);
    ip_->setVisible(!associated_);
    (associated_ ? ia_ : ip_)->raise();
}

// Fits the image inside maxWidth x h, keeping its proportions. The height decides when w0 x h <=
// maxWidth x h0: with h = 20, 300x100 gives 6000 > 4000, so tw = 40 and th = 100 x 40 / 300 = 13.
// Products use 64 bits, each side is at least 1, and any size of 0 or less gives a null image.
QImage ImagesListRow::thumbnail(const ImageLayer& image, int maxWidth, int h)
{
    const int w0 = image.width(), h0 = image.height();
    if (w0 <= 0 || h0 <= 0 || maxWidth <= 0 || h <= 0) return {};
    int tw, th;
    if (qint64(w0) * h <= qint64(maxWidth) * h0) {
        th = h;
        tw = int(qMax<qint64>(1, qint64(w0) * h / h0));
    } else {
        tw = maxWidth;
        th = int(qMax<qint64>(1, qint64(h0) * maxWidth / w0));
    }
    QImage out(tw, th, QImage::Format_RGB32);
    // The opacity map is used only when it has the image's size; otherwise each pixel counts as
    // fully opaque (100).
    const bool mapOk = image.opacity.width() == w0 && image.opacity.height() == h0;
    const QImage& c = image.colour;
    for (int y = 0; y < th; ++y) {
        // Nearest-neighbour sampling: each thumbnail pixel takes the source pixel at the same
        // fraction of the width and the height.
        const int sy = int(qint64(y) * h0 / th);
        const uchar* src = c.constScanLine(sy);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            const int sx = int(qint64(x) * w0 / tw);
            // The colour image is read as 3 bytes per pixel, the third byte taken as red and the
            // first as blue.
            const uchar* p = src + 3 * sx;
            const int a = mapOk ? image.opacity.at(sy, sx) : 100;
            // Transparent parts show a checkerboard of 3-pixel squares in two greys.
            const int bg = ((x / 3 + y / 3) % 2) ? 0xD8 : 0xFF;
            // Opacity runs from 0 to 100 and mixes the colour over the checker, rounded: a = 50, v
            // = 0, bg = 255 gives (12750 + 50) / 100 = 128.
            auto mix = [a, bg](int v) { return (a * v + (100 - a) * bg + 50) / 100; };
            dst[x] = qRgb(mix(p[2]), mix(p[1]), mix(p[0]));
        }
    }
    return out;
}

bool ImagesListRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == im_ || watched == lb_) {
            Q_EMIT selectRequested(index_);
            // Returning true consumes the press, so the label does not handle it too.
            return true;
        }
        // Row 0's marks never emit; their presses go on to QFrame's handling.
        if (index_ > 0 && watched == ip_) {
            Q_EMIT associateRequested(index_);
            return true;
        }
        if (index_ > 0 && watched == ia_) {
            Q_EMIT dissociateRequested(index_);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qiro
