/*
 * Shows a picture fitted into a square area with a crop frame over it, beside four spin boxes
 * holding the left, top, right and bottom borders. The spin boxes are the only store of the
 * borders: borders() reads them back clamped, and every change, dragged or typed, goes through
 * setBorders, which clamps, rewrites the fields, refreshes the size label and repaints. Area
 * repaints from fittedOnArea() and frameOnArea() and turns drags into borders with
 * CropFrame::dragged.
 */
#include "CropWindow.h"

#include "LanguageTable.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using qiro::msg;

namespace keldoran {

namespace {
// The fitted area lies this far inside the shown area: the room into which
// the frame grows beyond the picture.
constexpr int kOrigin = 70;
// The widget's side is the fitted area plus a kOrigin margin on each side, so the fitted area sits
// centred with room for the frame to grow on all four sides.
constexpr int kAreaSide = 2 * kOrigin + CropFrame::kArea;

// A grip is a bit mask of sides: single sides get straight arrows, opposite corner pairs share a
// diagonal, Whole gets the move cursor, and any other value gets the plain arrow.
Qt::CursorShape cursorFor(int grip)
{
    using G = CropFrame::Grip;
    switch (grip) {
    case G::Left:
    case G::Right:
        return Qt::SizeHorCursor;
    case G::Top:
    case G::Bottom:
        return Qt::SizeVerCursor;
    case G::Left | G::Top:
    case G::Right | G::Bottom:
        return Qt::SizeFDiagCursor;
    case G::Right | G::Top:
    case G::Left | G::Bottom:
        return Qt::SizeBDiagCursor;
    case G::Whole:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

// The picture and its frame; presses take the frame's sides, corners or the
// whole frame and drags move them.
class CropWindow::Area : public QWidget {
public:
    explicit Area(CropWindow& owner) : QWidget(&owner), owner_(owner)
    {
        setObjectName(QStringLiteral("enIMAG"));
        setFixedSize(kAreaSide, kAreaSide);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRect fit = owner_.fittedOnArea();
        const QRect frame = owner_.frameOnArea();
        // What the frame adds beyond the picture, in the colour it takes.
        p.fillRect(frame, owner_.added_);
        // Drawn over the added-colour fill, so that colour stays visible only where the frame
        // reaches beyond the picture.
        p.drawImage(fit, owner_.picture_);
        // What is cut away is shaded.
        QRegion shade(fit);
        // Subtracting the frame leaves the parts of the picture outside it; the clip confines the
        // translucent black to them.
        shade -= QRegion(frame);
        p.setClipRegion(shade);
        p.fillRect(fit, QColor(0, 0, 0, 130));
        p.setClipping(false);
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        // Grips at the corners and the middles of the sides.
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        const int xs[3] = {frame.left(), frame.center().x(), frame.right()};
        const int ys[3] = {frame.top(), frame.center().y(), frame.bottom()};
        // Three positions on each axis give nine points; skipping the centre leaves eight grips,
        // each a 6-pixel square centred on its point.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != 1 || j != 1) p.drawRect(xs[i] - 3, ys[j] - 3, 6, 6);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        // The grip, press point and borders are saved so that each move recomputes the frame from
        // the press, not from the previous move.
        grip_ = CropFrame::grip(owner_.frameOnArea(), e->position().toPoint());
        from_ = e->position().toPoint();
        start_ = owner_.borders();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint at = e->position().toPoint();
        if (!(e->buttons() & Qt::LeftButton) || grip_ == CropFrame::None) {
            setCursor(cursorFor(CropFrame::grip(owner_.frameOnArea(), at)));
            return;
        }
        // The frame's edges stay within the area (it shows all of them).
        const QPoint inside(std::clamp(at.x(), 0, width() - 1),
                            std::clamp(at.y(), 0, height() - 1));
        // The offset is counted from the press: pressing at (100, 100) and moving to (-5, 120)
        // clamps to (0, 120) and passes (-100, 20) with the start borders; setBorders then clamps
        // the result and writes the fields.
        owner_.setBorders(CropFrame::dragged(owner_.picture_.size(), owner_.fittedOnArea(), start_,
                                             grip_, inside - from_));
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) grip_ = CropFrame::None;
    }

private:
    CropWindow& owner_;
    int grip_ = CropFrame::None;
    QPoint from_;
    CropBorders start_;
};

CropWindow::CropWindow(const QImage& picture, QWidget* parent, const QColor& added)
    : QDialog(parent), picture_(picture), added_(added)
{
    setObjectName(QStringLiteral("FDetour"));
    setWindowTitle(msg(2330));
    area_ = new Area(*this);

    auto* bordersBox = new QGroupBox(msg(2571), this);
    auto* form = new QFormLayout(bordersBox);
    const int w = picture.width(), h = picture.height();
    for (int side = 0; side < 4; ++side) {
        auto* box = new QSpinBox(this);
        // Each border adds at most the picture's own side.
        const int n = side % 2 == 0 ? w : h;
        // Left and right (even sides) use the width, top and bottom the height: a border cuts at
        // most all but one pixel or grows by the whole side, so a 400-pixel width gives -400 to
        // 399. std::max keeps the range from inverting when the side is zero.
        box->setRange(-n, std::max(-n, n - 1));
        // A typed value re-reads all four fields and pushes them back through setBorders.
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (updating_) return;
            setBorders(borders());
        });
        fields_[side] = box;
        form->addRow(msg(2370 + side), box);
    }
    auto* signs = new QLabel(msg(2573), bordersBox);
    signs->setWordWrap(true);
    form->addRow(signs);

    size_ = new QLabel(this);
    auto* sizeCaption = new QLabel(msg(2572), this);
    sizeCaption->setWordWrap(true);
    auto* hint = new QLabel(msg(2570), this);
    hint->setWordWrap(true);

    auto* ok = new QPushButton(msg(2337), this);
    auto* cancel = new QPushButton(msg(2338), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(hint);
    side->addWidget(bordersBox);
    side->addWidget(sizeCaption);
    side->addWidget(size_);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* sideHolder = new QWidget(this);
    sideHolder->setLayout(side);
    sideHolder->setFixedWidth(230);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(area_, 0, Qt::AlignTop);
    layout->addWidget(sideHolder);
    showSize();
}

QRect CropWindow::fittedOnArea() const
{
    return CropFrame::fitted(picture_.size()).translated(kOrigin, kOrigin);
}

QRect CropWindow::frameOnArea() const
{
    return CropFrame::frameOnScreen(picture_.size(), fittedOnArea(), borders());
}

void CropWindow::setBorders(CropBorders b)
{
    // updating_ is held while the four fields are written one by one, since each setValue fires
    // valueChanged, and the field lambdas would otherwise read old and new values mixed.
    b = CropFrame::clamped(picture_.size(), b);
    updating_ = true;
    fields_[0]->setValue(b.left);
    fields_[1]->setValue(b.top);
    fields_[2]->setValue(b.right);
    fields_[3]->setValue(b.bottom);
    updating_ = false;
    showSize();
    area_->update();
}

CropBorders CropWindow::borders() const
{
    return CropFrame::clamped(picture_.size(), {fields_[0]->value(), fields_[1]->value(),
                                                fields_[2]->value(), fields_[3]->value()});
}

void CropWindow::showSize()
{
    const QRect kept = keptPart();
    size_->setText(QStringLiteral("%1 x %2").arg(kept.width()).arg(kept.height()));
}

} // namespace keldoran
