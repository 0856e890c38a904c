/*
 * Shows the selected image of a drawing in its composed view and lets the user choose how far each
 * of its four edges moves, then returns those crop settings. The four edge values live in values_
 * and change only through step() and setValues(); each accepted change ends in sizesChanged(),
 * which refreshes the size readouts and the stepper labels and repaints the picture area. The area
 * draws the edge lines by asking the dialog for presentRect() and croppedRect() at paint time, so
 * it keeps no copy of the values. ask() runs the dialog maximized, and OK closes it only once
 * validate() has passed ImageTransforms::cropAcceptable.
 */
#include "CropDialog.h"
#include "ScreenFit.h"

#include "Bitmap.h"
#include "DialogButtons.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "compositing/Compositor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qiro {

namespace {

// The present edges are drawn dotted in this colour over the lines of the edges after the crop.
const QColor kPresentEdge(128, 0, 128); // purple, dotted
const QColor kCroppedEdge(0, 255, 0);   // lime
const QColor kAreaBackground(0x80, 0x80, 0x80);

} // namespace

// ---- The picture area ("enIMAG") ----

// Paints the view picture zoomed at its origin, then the edge lines across
// the whole area (an edge may lie outside the drawing). Dragging with the
// left button pans.
class CropDialog::Area : public QWidget {
public:
    // owner_ is the dialog itself, so the area outlives nothing it reads; paintEvent asks it for
    // both edge rectangles each time.
    explicit Area(CropDialog& owner) : QWidget(&owner), owner_(owner)
    {
        setObjectName(QStringLiteral("enIMAG"));
        setMinimumSize(200, 200);
        setCursor(Qt::OpenHandCursor);
    }

    // Replaced as a whole by composeView; it stays null while the drawing has no images, and then
    // only the background and the edge lines are painted.
    QImage picture;        // W x H, RGB32
    // Mouse panning, panBy and zoom changes all pass through setOrigin, which clamps this value;
    // only the initial value here escapes the clamp.
    QPoint origin{10, 10}; // the picture's top-left corner in the area
    int zoom = 100;        // percent

    // The product is taken in 64 bits so that width times zoom cannot overflow before the
    // division; a width of 1000 at zoom 150 gives 1500.
    QSize zoomedSize() const
    {
        return {int(qint64(picture.width()) * zoom / 100),
                int(qint64(picture.height()) * zoom / 100)};
    }
    QRect pictureRect() const { return {origin, zoomedSize()}; }
    // A drawing coordinate in the area.
    int mapX(int x) const { return origin.x() + int(std::floor(double(x) * zoom / 100.0)); }
    int mapY(int y) const { return origin.y() + int(std::floor(double(y) * zoom / 100.0)); }

    // Each coordinate is held in [b - zoomed size, b], so the picture always spans column and row
    // b of the area; with a zoomed width of 500 the origin x stays between b - 500 and b, and an
    // empty picture pins it at b. The min() keeps the range ordered even for a size of zero.
    void setOrigin(QPoint p)
    {
        const QSize s = zoomedSize();
        const int b = CropDialog::kPanBound;
        origin.setX(std::clamp(p.x(), std::min(b, b - s.width()), b));
        origin.setY(std::clamp(p.y(), std::min(b, b - s.height()), b));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kAreaBackground);
        if (!picture.isNull()) {
            // Smoothing is turned on only when the picture is shrunk; at 100 % or more the pixels
            // stay sharp.
            p.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 100);
            p.drawImage(pictureRect(), picture);
        }
        const QRect now = owner_.presentRect();
        const QRect after = owner_.croppedRect();
        // Each rectangle becomes four lines across the whole area; the right and bottom lines sit
        // at x + width and y + height, just past the last pixel inside.
        auto lines = [&](const QRect& r, const QPen& pen) {
            p.setPen(pen);
            const int left = mapX(r.x()), right = mapX(r.x() + r.width());
            const int top = mapY(r.y()), bottom = mapY(r.y() + r.height());
            p.drawLine(0, top, width(), top);
            p.drawLine(0, bottom, width(), bottom);
            p.drawLine(left, 0, left, height());
            p.drawLine(right, 0, right, height());
        };
        // The edges after the crop under the present ones, so that both show
        // where they meet.
        lines(after, QPen(kCroppedEdge, 1, Qt::SolidLine));
        lines(now, QPen(kPresentEdge, 1, Qt::DotLine));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        // The pan is measured from the press point and the origin at the press, so a drag does not
        // gather rounding from move to move.
        dragFrom_ = e->position().toPoint();
        originAtPress_ = origin;
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Only a left-button press sets dragging_, so moves with no button or with another button
        // leave the view where it is.
        if (!dragging_) return;
        setOrigin(originAtPress_ + (e->position().toPoint() - dragFrom_));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        dragging_ = false;
        setCursor(Qt::OpenHandCursor);
    }

private:
    CropDialog& owner_;
    bool dragging_ = false;
    QPoint dragFrom_;
    QPoint originAtPress_;
};

// ---- The arrow control of an edge ----

// Two arrows and the value between them; the dialog decides whether a step
// is taken.
class CropDialog::Stepper : public QWidget {
public:
    // vertical gives up and down arrows for the top and bottom edges, otherwise left and right.
    // Both arrows auto-repeat, so holding one keeps calling owner.step with the edge and -1 or +1;
    // the dialog applies the increment and may refuse the step.
    Stepper(CropDialog& owner, Edge edge, const char* name, bool vertical) : QWidget(&owner)
    {
        setObjectName(QLatin1String(name));
        minus_ = new QToolButton(this);
        plus_ = new QToolButton(this);
        minus_->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
        plus_->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
        minus_->setObjectName(QLatin1String(vertical ? "up" : "left"));
        plus_->setObjectName(QLatin1String(vertical ? "down" : "right"));
        minus_->setAutoRepeat(true);
        plus_->setAutoRepeat(true);
        value_ = new QLabel(QStringLiteral("0"), this);
        value_->setObjectName(QStringLiteral("value"));
        value_->setAlignment(Qt::AlignCenter);
        value_->setMinimumWidth(36);
        QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                 : static_cast<QBoxLayout*>(new QHBoxLayout(this));
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        l->addWidget(minus_, 0, Qt::AlignCenter);
        l->addWidget(value_, 0, Qt::AlignCenter);
        l->addWidget(plus_, 0, Qt::AlignCenter);
        connect(minus_, &QToolButton::clicked, this, [&owner, edge] { owner.step(edge, -1); });
        connect(plus_, &QToolButton::clicked, this, [&owner, edge] { owner.step(edge, +1); });
    }
    // A negative direction gives the minus arrow; zero or positive gives the plus arrow.
    QToolButton* arrow(int direction) const { return direction < 0 ? minus_ : plus_; }
    void show(int value) { value_->setText(QString::number(value)); }

private:
    QToolButton* minus_;
    QToolButton* plus_;
    QLabel* value_;
};

// ---- Window ----

CropDialog::CropDialog(const Drawing& drawing, QWidget* parent)
    : QDialog(parent), drawing_(drawing),
      imageIndex_(std::clamp(drawing.selected(), 0, std::max(0, drawing.lastIndex())))
{
    // Widgets are built in panel order and signals connected before applyLanguage, composeView and
    // sizesChanged fill in the texts, the picture and the readouts. imageIndex_ was clamped into
    // [0, max(0, lastIndex)], so an empty drawing yields index 0, and every use of it first checks
    // that images exist.
    setObjectName(QStringLiteral("FRECD"));
    setMinimumSize(800, 600);
    area_ = new Area(*this);

    zoom_ = new QScrollBar(Qt::Horizontal, this);
    zoom_->setObjectName(QStringLiteral("tsxh_tkF"));
    zoom_->setRange(kZoomMin, kZoomMax);
    // Set before the valueChanged connection below, so construction does not run the zoom slot and
    // Area keeps its default zoom of 100.
    zoom_->setValue(0);
    zoom_->setPageStep(4);
    zoomLabel_ = new QLabel(QStringLiteral("100 %"), this);
    zoomLabel_->setObjectName(QStringLiteral("lbZoom"));
    zoomLabel_->setMinimumWidth(50);

    // Read-only readouts; sizesChanged is the only code here that writes their text.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(64);
        return e;
    };
    // The text is not set here: the tag is stored on the widget and applyLanguage fills it from
    // the language table.
    auto label = [this](const QString& name, int tagNumber) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        LanguageApplier::setTag(l, tagNumber);
        return l;
    };
    auto group = [this](const char* name, int tagNumber) {
        auto* g = new QGroupBox(this);
        g->setObjectName(QLatin1String(name));
        LanguageApplier::setTag(g, tagNumber);
        return g;
    };

    // "  Vue  ".
    viewBox_ = group("tsxc_rgTIM", tag(2268));
    // The order of these tags fixes the view ids 0 to 3 used by setView and composeView; the
    // buttons are laid out two per row.
    const int viewTags[4] = {tag(383), tag(384), tag(45), tag(773)};
    auto* viewGroup = new QButtonGroup(this);
    auto* viewLayout = new QGridLayout(viewBox_);
    for (int i = 0; i < 4; ++i) {
        views_[i] = new QRadioButton(viewBox_);
        views_[i]->setObjectName(QStringLiteral("tsxc_rbVue%1").arg(i));
        LanguageApplier::setTag(views_[i], viewTags[i]);
        viewGroup->addButton(views_[i], i);
        viewLayout->addWidget(views_[i], i / 2, i % 2);
    }
    // setChecked does not emit idClicked, so this only marks the current view without composing it
    // twice.
    views_[view_]->setChecked(true);

    // "TAILLES (pixels)".
    sizesBox_ = group("tsxc_gbTailles", tag(2269));
    // TAL and TAH show the present width and height, TEL and TEH the width and height after the
    // crop.
    edTAL_ = edit("edTAL");
    edTAH_ = edit("edTAH");
    edTEL_ = edit("edTEL");
    edTEH_ = edit("edTEH");
    sizeLabels_[0] = label(QStringLiteral("tsxc_lbLarg"), tag(2253));
    sizeLabels_[1] = label(QStringLiteral("tsxc_lbHaut"), tag(2254));
    sizeLabels_[2] = label(QStringLiteral("tsxc_lbActuelle"), tag(2270));
    sizeLabels_[3] = label(QStringLiteral("tsxc_lbApres"), tag(2271));
    auto* sizes = new QGridLayout(sizesBox_);
    sizes->addWidget(sizeLabels_[0], 0, 1, Qt::AlignHCenter);
    sizes->addWidget(sizeLabels_[1], 0, 2, Qt::AlignHCenter);
    sizes->addWidget(sizeLabels_[2], 1, 0);
    sizes->addWidget(edTAL_, 1, 1);
    sizes->addWidget(edTAH_, 1, 2);
    sizes->addWidget(sizeLabels_[3], 2, 0);
    sizes->addWidget(edTEL_, 2, 1);
    sizes->addWidget(edTEH_, 2, 2);

    // "Automatique".
    autoBox_ = group("tsxc_gbAuto", tag(2272));
    marginLabel_ = label(QStringLiteral("tsxc_lbMarge"), tag(2282));
    cbRAM_ = new QComboBox(autoBox_);
    cbRAM_->setObjectName(QStringLiteral("cbRAM"));
    // Each item carries its margin as data; index 29 selects the margin 30.
    for (int m = 1; m <= 400; ++m)
        cbRAM_->addItem(QString::number(m), m);
    cbRAM_->setCurrentIndex(29);
    ScreenFit::limitDropDown(cbRAM_, 20);
    define_ = new QPushButton(autoBox_);
    define_->setObjectName(QStringLiteral("tsxc_btDefinir"));
    LanguageApplier::setTag(define_, tag(2273));
    // With auto-default off, Enter pressed while this button has focus does not run define.
    define_->setAutoDefault(false);
    auto* autoLayout = new QHBoxLayout(autoBox_);
    autoLayout->addWidget(marginLabel_);
    autoLayout->addWidget(cbRAM_);
    autoLayout->addStretch(1);
    autoLayout->addWidget(define_);

    // "Manuel": the four edges placed as they lie around the image.
    manualBox_ = group("tsxc_gbManuel", tag(2274));
    steppers_[int(Edge::Top)] = new Stepper(*this, Edge::Top, "b4h", true);
    steppers_[int(Edge::Bottom)] = new Stepper(*this, Edge::Bottom, "b4b", true);
    steppers_[int(Edge::Left)] = new Stepper(*this, Edge::Left, "b4g", false);
    steppers_[int(Edge::Right)] = new Stepper(*this, Edge::Right, "b4d", false);
    const int edgeTags[4] = {tag(2275), tag(2276), tag(2277), tag(2278)};
    const char* edgeNames[4] = {"tsxc_lbHaut4", "tsxc_lbBas4", "tsxc_lbGauche4", "tsxc_lbDroite4"};
    for (int i = 0; i < 4; ++i) {
        stepperLabels_[i] = label(QLatin1String(edgeNames[i]), edgeTags[i]);
        stepperLabels_[i]->setAlignment(Qt::AlignCenter);
    }
    incrementLabel_ = label(QStringLiteral("tsxc_lbPas"), tag(2279));
    cbMAN_ = new QComboBox(manualBox_);
    cbMAN_->setObjectName(QStringLiteral("cbMAN"));
    // The item data is the increment read by step(); index 0 starts at one pixel per click.
    for (int step : {1, 2, 3, 10, 50, 100})
        cbMAN_->addItem(QString::number(step), step);
    cbMAN_->setCurrentIndex(0);
    auto* manual = new QGridLayout(manualBox_);
    auto cell = [](QLabel* caption, QWidget* control) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(caption);
        box->addWidget(control, 0, Qt::AlignHCenter);
        return box;
    };
    // Label i and stepper i are paired by index and placed in a cross: index 0 above, 2 on the
    // left, 3 on the right, 1 below, with the increment row spanning the bottom.
    manual->addLayout(cell(stepperLabels_[0], steppers_[0]), 0, 1);
    manual->addLayout(cell(stepperLabels_[2], steppers_[2]), 1, 0);
    manual->addLayout(cell(stepperLabels_[3], steppers_[3]), 1, 2);
    manual->addLayout(cell(stepperLabels_[1], steppers_[1]), 2, 1);
    auto* increment = new QHBoxLayout;
    increment->addWidget(incrementLabel_);
    increment->addWidget(cbMAN_);
    increment->addStretch(1);
    manual->addLayout(increment, 3, 0, 1, 3);

    // "type d'ajout".
    addBox_ = group("tsxc_rgta", tag(2280));
    addOpaque_ = new QRadioButton(addBox_);
    addOpaque_->setObjectName(QStringLiteral("tsxc_rbOpaque"));
    LanguageApplier::setTag(addOpaque_, tag(781));
    addTransparent_ = new QRadioButton(addBox_);
    addTransparent_->setObjectName(QStringLiteral("tsxc_rbTransparent"));
    LanguageApplier::setTag(addTransparent_, tag(782));
    // The transparent choice is read by settings() and by define() whenever they run, so switching
    // it needs no handler.
    addOpaque_->setChecked(true);
    auto* addLayout = new QHBoxLayout(addBox_);
    addLayout->addWidget(addOpaque_);
    addLayout->addWidget(addTransparent_);

    const DialogButtons buttons = DialogButtons::make(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    cancel_->setAutoDefault(false);

    auto* panel = new QVBoxLayout;
    panel->addWidget(viewBox_);
    panel->addWidget(sizesBox_);
    panel->addWidget(autoBox_);
    panel->addWidget(manualBox_);
    panel->addWidget(addBox_);
    panel->addStretch(1);
    panel->addLayout(buttons.row);
    auto* panelWidget = new QWidget(this);
    panelWidget->setObjectName(QStringLiteral("pnCOMMANDES"));
    panelWidget->setLayout(panel);
    panelWidget->setFixedWidth(300);

    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(zoom_, 1);
    zoomRow->addWidget(zoomLabel_);
    auto* left = new QVBoxLayout;
    left->addWidget(area_, 1);
    left->addLayout(zoomRow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(panelWidget);

    // The zoom is applied around the picture's top-left origin; calling setOrigin with the same
    // origin re-clamps it for the new zoomed size and repaints.
    connect(zoom_, &QScrollBar::valueChanged, this, [this](int position) {
        area_->zoom = zoomPercent(position);
        zoomLabel_->setText(QStringLiteral("%1 %").arg(area_->zoom));
        area_->setOrigin(area_->origin);
    });
    // The ids given to the view buttons above arrive here as 0 to 3.
    connect(viewGroup, &QButtonGroup::idClicked, this, &CropDialog::setView);
    connect(define_, &QPushButton::clicked, this, &CropDialog::define);
    // OK goes through validate rather than accept, so unacceptable settings keep the dialog open
    // with an error.
    connect(ok_, &QPushButton::clicked, this, &CropDialog::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    applyLanguage();
    composeView();
    sizesChanged();
}

CropDialog::~CropDialog() = default;

// The title and the zoom tooltip come from messages 764 and 2281; every tagged widget gets its
// text from the global table.
void CropDialog::applyLanguage()
{
    setWindowTitle(msg(764));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
    zoom_->setToolTip(msg(2281));
}

QWidget* CropDialog::imageArea() const
{
    return area_;
}

int CropDialog::zoom() const
{
    return area_->zoom;
}

QRect CropDialog::pictureRect() const
{
    return area_->pictureRect();
}

void CropDialog::panBy(QPoint delta)
{
    // Goes through setOrigin, so it obeys the same pan bounds as a mouse drag.
    area_->setOrigin(area_->origin + delta);
}

QImage CropDialog::viewPicture() const
{
    return area_->picture;
}

void CropDialog::setView(int view)
{
    // Ids outside 0 to 3 are ignored; checking the button keeps the radio group in step when the
    // view is set from code.
    if (view < 0 || view > 3) return;
    view_ = view;
    views_[view]->setChecked(true);
    composeView();
}

void CropDialog::composeView()
{
    const int w = drawing_.width(), h = drawing_.height();
    QImage picture;
    if (!drawing_.images().empty()) {
        const ImageLayer& image = drawing_.image(imageIndex_);
        // The composite is copied onto a white bitmap of the drawing's size only when both sizes
        // match; otherwise the picture stays plain white. A null bitmap converts to a null
        // picture, and the outline is then skipped.
        const CompositeBuffer buffer = Compositor::composeView(view_, drawing_, image);
        QImage white = newBitmap(w, h);
        if (!white.isNull() && buffer.pixels.size() == white.size())
            Compositor::putOnPicture(buffer, white);
        picture = white.convertToFormat(QImage::Format_RGB32);
        if (!picture.isNull()) {
            QPainter p(&picture);
            p.setPen(QPen(Qt::red, 1, Qt::DotLine));
            // Around the image: just outside its first and last pixels.
            p.drawRect(image.x - 1, image.y - 1, image.width() + 1, image.height() + 1);
        }
    }
    area_->picture = picture;
    area_->update();
}

QRect CropDialog::presentRect() const
{
    // Empty when the drawing has no images; otherwise the image's place and size in drawing
    // pixels.
    if (drawing_.images().empty()) return {};
    const ImageLayer& image = drawing_.image(imageIndex_);
    return {image.x, image.y, image.width(), image.height()};
}

QRect CropDialog::croppedRect() const
{
    const QRect now = presentRect();
    const CropSettings s = settings();
    const QSize size = ImageTransforms::croppedSize(now.size(), s);
    // The top-left corner moves by the left and top values, so a positive left value moves the
    // left edge right: at (10, 20) with left 5 and top 3 the corner is (15, 23). The size comes
    // from ImageTransforms::croppedSize.
    return {now.x() + s.left, now.y() + s.top, size.width(), size.height()};
}

QToolButton* CropDialog::arrow(Edge edge, int direction) const
{
    return steppers_[int(edge)]->arrow(direction);
}

int CropDialog::value(Edge edge) const
{
    return values_[int(edge)];
}

CropSettings CropDialog::settings() const
{
    CropSettings s;
    s.top = values_[int(Edge::Top)];
    s.bottom = values_[int(Edge::Bottom)];
    s.left = values_[int(Edge::Left)];
    s.right = values_[int(Edge::Right)];
    s.transparentAdd = addTransparent_->isChecked();
    return s;
}

QSize CropDialog::croppedSize() const
{
    return ImageTransforms::croppedSize(presentRect().size(), settings());
}

// No check is made here; define() tests the settings with cropAcceptable before calling this.
void CropDialog::setValues(const CropSettings& s)
{
    values_[int(Edge::Top)] = s.top;
    values_[int(Edge::Bottom)] = s.bottom;
    values_[int(Edge::Left)] = s.left;
    values_[int(Edge::Right)] = s.right;
    sizesChanged();
}

void CropDialog::sizesChanged()
{
    const QSize now = presentRect().size();
    const QSize after = croppedSize();
    edTAL_->setText(QString::number(now.width()));
    edTAH_->setText(QString::number(now.height()));
    edTEL_->setText(QString::number(after.width()));
    edTEH_->setText(QString::number(after.height()));
    for (int i = 0; i < 4; ++i)
        steppers_[i]->show(values_[i]);
    area_->update();
}

void CropDialog::define()
{
    const int margin = cbRAM_->currentData().toInt();
    CropSettings s = ImageTransforms::borderOf(margin, addTransparent_->isChecked());
    // A refused margin shows error 145 and leaves the present values unchanged.
    if (!ImageTransforms::cropAcceptable(presentRect().size(), s)) {
        prompts().error(msg(145));
        return;
    }
    setValues(s);
}

void CropDialog::step(Edge edge, int direction)
{
    const int increment = cbMAN_->currentData().toInt();
    const int before = values_[int(edge)];
    // The value is held within ±CropSettings::kLimit; once a press would go past the limit the
    // clamp returns the old value and the step ends there without a refresh.
    const int after = std::clamp(before + (direction < 0 ? -increment : increment),
                                 -CropSettings::kLimit, CropSettings::kLimit);
    if (after == before) return;
    // The new value is written first because settings() reads values_; a refused step puts the old
    // value back and nothing is redrawn.
    values_[int(edge)] = after;
    // A step that leaves no row or column, or too many pixels, is not taken.
    if (!ImageTransforms::cropAcceptable(presentRect().size(), settings())) {
        values_[int(edge)] = before;
        return;
    }
    sizesChanged();
}

void CropDialog::validate()
{
    // An empty drawing is refused with the same error 145 as unacceptable settings.
    if (drawing_.images().empty() ||
        !ImageTransforms::cropAcceptable(presentRect().size(), settings())) {
        prompts().error(msg(145));
        return;
    }
    accept();
}

std::optional<CropSettings> CropDialog::ask(const Drawing& drawing, QWidget* parent)
{
    CropDialog window(drawing, parent);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // Cancel, closing the window or Escape return no settings; the dialog lives on the stack only
    // for this call.
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.settings();
}

} // namespace qiro
