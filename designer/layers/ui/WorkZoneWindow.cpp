/*
 * A fixed-size dialog for moving the four edges of the work zone. It shows the canvas preview
 * scaled into a 440 x 370 area, one spin box per edge, the current and resulting sizes, and lime
 * lines where the new edges fall. Each box's change goes through WorkZone::setValue, which may
 * refuse it; defineAutomatic computes all four values from the preview with the chosen margin.
 * values_ holds the accepted values, and every change ends in showValues, which refreshes both
 * size texts and repaints the lines.
 */
#include "WorkZoneWindow.h"

#include "LanguageTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace qiro {

namespace {

// The area, in dialog pixels, that the preview is fitted into.
constexpr int kAreaLeft = 100;
constexpr int kAreaTop = 100;
constexpr int kAreaWidth = 440;
constexpr int kAreaHeight = 370;

// Messages of the window's texts.
constexpr int kCaption = 270;
constexpr int kCurrent = 2251;
constexpr int kAfter = 2950;
constexpr int kEdgeNames[4] = {2951, 2952, 2953, 2954}; // top, bottom, left, right
constexpr int kStep = 2955;
constexpr int kMargin = 2956;
constexpr int kAutomatic = 2272;
constexpr int kDefine = 2273;
constexpr int kOk = 2012;
constexpr int kCancel = 2013;

QString sizeText(QSize s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

} // namespace

WorkZoneWindow::WorkZoneWindow(const QImage& preview, QWidget* parent)
    : QDialog(parent), preview_(preview), canvas_(preview.size())
{
    setObjectName(QStringLiteral("FREC"));
    setFixedSize(720, 560);

    // The preview keeps the canvas's proportions inside the area.
    const int w = std::max(1, canvas_.width()), h = std::max(1, canvas_.height());
    // When the canvas is wider than tall, the preview takes the full width and is centred
    // vertically; otherwise it takes the full height and is centred horizontally. Example: a 1000
    // x 500 canvas gives ph = 500 * 440 / 1000 = 220, so the preview is 440 x 220 at y = 100 +
    // (370 - 220) / 2 = 175. The max(1, ...) above keeps an empty preview from dividing by zero.
    if (h < w) {
        // The product is taken in 64 bits, so a large side times the area's side cannot overflow
        // int before the division.
        const int ph = int(qint64(h) * kAreaWidth / w);
        previewRect_ = QRect(kAreaLeft, kAreaTop + (kAreaHeight - ph) / 2, kAreaWidth, ph);
    } else {
        const int pw = int(qint64(w) * kAreaHeight / h);
        previewRect_ = QRect(kAreaLeft + (kAreaWidth - pw) / 2, kAreaTop, pw, kAreaHeight);
    }

    current_ = new QLabel(this);
    current_->setGeometry(10, 10, 300, 20);
    after_ = new QLabel(this);
    after_->setObjectName(QStringLiteral("lbAPRES"));
    after_->setGeometry(10, 32, 300, 20);

    using Edge = WorkZone::Edge;
    // Box i edits Edge(i), and defineAutomatic fills box i from top, bottom, left and right in
    // that order, so these arrays and kEdgeNames must follow the enum's order.
    const char* names[4] = {"b4h", "b4b", "b4g", "b4d"};
    const QPoint places[4] = {{290, 62}, {290, 484}, {10, 270}, {560, 270}};
    for (int i = 0; i < 4; ++i) {
        const Edge edge = Edge(i);
        auto* label = new QLabel(this);
        // Each label sits 18 pixels above its box.
        label->setGeometry(places[i].x(), places[i].y() - 18, 120, 16);
        boxLabels_[size_t(i)] = label;
        auto* box = new QSpinBox(this);
        box->setObjectName(QLatin1String(names[i]));
        box->setGeometry(places[i].x(), places[i].y(), 90, 24);
        // Each box's range comes from WorkZone for its edge on this canvas, and every box starts
        // at 0, which means no change.
        box->setRange(WorkZone::minimum(edge, canvas_), WorkZone::maximum(edge, canvas_));
        box->setValue(0);
        box->setSingleStep(10);
        // A typed value is checked when the field is left or Enter is
        // pressed: checked at each keystroke, "-1000" would be refused on
        // its way and cut to "-100".
        box->setKeyboardTracking(false);
        // The edge is captured by value, so each box reports its own edge.
        connect(box, &QSpinBox::valueChanged, this,
                [this, edge](int value) { edgeChanged(edge, value); });
        boxes_[size_t(i)] = box;
    }

    stepLabel_ = new QLabel(this);
    stepLabel_->setGeometry(560, 100, 140, 16);
    cbMAN_ = new QComboBox(this);
    cbMAN_->setObjectName(QStringLiteral("cbMAN"));
    cbMAN_->setGeometry(560, 118, 90, 24);
    cbMAN_->addItems({"1", "5", "10", "20", "50", "100"});
    // Index 2 is a step of 10, the step every box was given above.
    cbMAN_->setCurrentIndex(2);
    connect(cbMAN_, &QComboBox::currentIndexChanged, this, [this] {
        // The combo's text is the step itself.
        for (QSpinBox* box : boxes_)
            box->setSingleStep(cbMAN_->currentText().toInt());
    });

    automaticLabel_ = new QLabel(this);
    automaticLabel_->setGeometry(560, 360, 150, 16);
    marginLabel_ = new QLabel(this);
    marginLabel_->setGeometry(560, 382, 70, 16);
    cbRAM_ = new QComboBox(this);
    cbRAM_->setObjectName(QStringLiteral("cbRAM"));
    cbRAM_->setGeometry(630, 378, 70, 24);
    cbRAM_->addItems({"10", "20", "30", "50", "100", "200"});
    // Index 1 is a margin of 20; the text is passed as the margin to WorkZone::automatic.
    cbRAM_->setCurrentIndex(1);
    define_ = new QPushButton(this);
    define_->setObjectName(QStringLiteral("btDEF"));
    define_->setGeometry(560, 410, 140, 26);
    connect(define_, &QPushButton::clicked, this, &WorkZoneWindow::defineAutomatic);

    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("btVAL"));
    ok_->setGeometry(480, 522, 110, 28);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("btANN"));
    cancel_->setGeometry(600, 522, 110, 28);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    applyLanguage();
    showValues();
}

void WorkZoneWindow::applyLanguage()
{
    setWindowTitle(msg(kCaption));
    for (int i = 0; i < 4; ++i)
        boxLabels_[size_t(i)]->setText(msg(kEdgeNames[i]));
    stepLabel_->setText(msg(kStep));
    automaticLabel_->setText(msg(kAutomatic));
    marginLabel_->setText(msg(kMargin));
    define_->setText(msg(kDefine));
    ok_->setText(msg(kOk));
    cancel_->setText(msg(kCancel));
    showValues();
}

void WorkZoneWindow::edgeChanged(WorkZone::Edge edge, int value)
{
    // On refusal, values_ still holds the edge's previous value, and that value is put back in the
    // box.
    if (!WorkZone::setValue(canvas_, values_, edge, value)) {
        // Refused: the up-down shows the last valid value again.
        const WorkZoneValues& v = values_;
        const int kept = edge == WorkZone::Edge::Top      ? v.top
                         : edge == WorkZone::Edge::Bottom ? v.bottom
                         : edge == WorkZone::Edge::Left   ? v.left
                                                          : v.right;
        // Signals are blocked so that putting the kept value back does not call edgeChanged again.
        const QSignalBlocker block(boxes_[size_t(edge)]);
        boxes_[size_t(edge)]->setValue(kept);
    }
    showValues();
}

void WorkZoneWindow::defineAutomatic()
{
    const WorkZoneValues v = WorkZone::automatic(preview_, cbRAM_->currentText().toInt());
    // The result is checked against the canvas before anything changes, so a refused result leaves
    // both values_ and the boxes as they were.
    if (!WorkZone::acceptable(canvas_, v)) return; // beyond 2000: the values stay
    values_ = v;
    const int shown[4] = {v.top, v.bottom, v.left, v.right};
    for (int i = 0; i < 4; ++i) {
        // The box is blocked because values_ already holds all four values; the box only needs to
        // show its value, not check it again.
        const QSignalBlocker block(boxes_[size_t(i)]);
        boxes_[size_t(i)]->setValue(shown[i]);
    }
    showValues();
}

void WorkZoneWindow::showValues()
{
    current_->setText(msg(kCurrent) + QLatin1Char(' ') + sizeText(canvas_));
    // Each call rewrites both size lines, and update() then repaints the edge lines from values_.
    after_->setText(msg(kAfter) + QLatin1Char(' ') + sizeText(newSize()));
    update();
}

QRect WorkZoneWindow::edgeLines() const
{
    // Each edge value, in canvas pixels, is scaled by the preview's ratio to the canvas. A
    // positive top value raises the top line, and a positive right value moves the right line to
    // the right. Example: on the 1000 x 500 canvas with its preview at y = 175, height 220, top =
    // 100 gives 175 - 100 / 500 * 220 = 131.
    const double W = std::max(1, canvas_.width()), H = std::max(1, canvas_.height());
    const double pl = previewRect_.left(), pt = previewRect_.top();
    const double pw = previewRect_.width(), ph = previewRect_.height();
    // std::trunc rounds toward zero, so a line one pixel outside the preview's edge moves toward
    // it.
    const int top = int(std::trunc(pt - values_.top / H * ph));
    const int bottom = int(std::trunc(pt + ph - values_.bottom / H * ph));
    const int left = int(std::trunc(pl + values_.left / W * pw));
    const int right = int(std::trunc(pl + pw + values_.right / W * pw));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void WorkZoneWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    // drawImage scales the preview into previewRect_, keeping the proportions computed in the
    // constructor.
    p.drawImage(previewRect_, preview_);
    const QRect l = edgeLines();
    p.setPen(QColor(0, 255, 0)); // lime
    p.drawLine(l.left(), l.top(), l.right(), l.top());
    p.drawLine(l.left(), l.bottom(), l.right(), l.bottom());
    p.drawLine(l.left(), l.top(), l.left(), l.bottom());
    p.drawLine(l.right(), l.top(), l.right(), l.bottom());
}

} // namespace qiro
