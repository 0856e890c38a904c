/*
 * Builds a fixed-size modal dialog that edits one colour through a ColourSelection model, using a
 * square picture with a marker, a vertical red slider, three text fields and before/after
 * swatches. Every input path (the slider, Return in a field, a left-button drag on the square)
 * changes the model first and then calls show, which copies the model back into all widgets. The
 * updating_ flag keeps the slider's own valueChanged from feeding back into the model while show
 * sets it. squareImage_ and squareRed_ cache the square picture so it is rebuilt only on request
 * or when the red component changes.
 */
#include "ColourDialog.h"

#include "KeldoranColourMessages.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace keldoran {

namespace {

// The outline goes to width-1 and height-1 because a one-pixel pen on a full-size rectangle would
// fall past the pixmap's right and bottom edges.
QPixmap filled(QRgb colour, QSize size)
{
    QPixmap p(size);
    p.fill(QColor::fromRgb(colour));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return p;
}

} // namespace

ColourDialog::ColourDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XSelc"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(388, 293);
    setModal(true);

    square_ = new QLabel(this);
    square_->setObjectName(QStringLiteral("imPan"));
    square_->setGeometry(12, 16, ColourSelection::kSquare, ColourSelection::kSquare);
    square_->setCursor(Qt::CrossCursor);
    square_->installEventFilter(this);

    red_ = new QSlider(Qt::Vertical, this);
    red_->setObjectName(QStringLiteral("tkR"));
    red_->setRange(0, 255);
    red_->setPageStep(15);
    red_->setInvertedAppearance(true); // 0 at the top
    // Keys and the wheel then move the value in the same sense as the inverted bar.
    red_->setInvertedControls(true);
    red_->setGeometry(272, 10, 22, 268);
    // When show sets the slider, updating_ is true and this returns at once, so the model is not
    // written back and show does not recurse.
    connect(red_, &QSlider::valueChanged, this, [this](int v) {
        if (updating_) return;
        model_.setRed(v);
        show(true);
    });

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("tsxc_lbT"));
    label_->setWordWrap(true);
    label_->setGeometry(300, 2, 86, 44);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont small = label_->font();
    small.setPixelSize(11);
    label_->setFont(small);

    before_ = new QLabel(this);
    before_->setObjectName(QStringLiteral("imAV"));
    before_->setGeometry(308, 48, 65, 40);
    after_ = new QLabel(this);
    after_->setObjectName(QStringLiteral("imAP"));
    after_->setGeometry(308, 92, 65, 40);

    const char* names[3] = {"edR", "edV", "edB"};
    const char* captions[3] = {"R :", "V :", "B :"};
    for (int c = 0; c < 3; ++c) {
        auto* caption = new QLabel(QLatin1String(captions[c]), this);
        caption->setGeometry(308, 142 + 26 * c, 22, 20);
        fields_[c] = new QLineEdit(this);
        fields_[c]->setObjectName(QLatin1String(names[c]));
        fields_[c]->setGeometry(334, 142 + 26 * c, 38, 20);
        fields_[c]->setMaxLength(8);
        // The model receives the raw text and parses it. Only field 0 forces a rebuild of the
        // square, but show still rebuilds it whenever the parsed red differs from the cached red.
        connect(fields_[c], &QLineEdit::returnPressed, this, [this, c] {
            model_.enterField(c, fields_[c]->text());
            show(c == 0);
        });
    }

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("tsxc_btValider"));
    qiro::LanguageApplier::setTag(ok, kMsgValidate);
    ok->setGeometry(300, 228, 84, 26);
    // With neither button default or auto-default, Return in a field only commits that field and
    // does not close the dialog.
    ok->setDefault(false);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("tsxc_btAnnuler"));
    qiro::LanguageApplier::setTag(cancel, kMsgCancel);
    cancel->setGeometry(300, 258, 84, 26);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    applyLanguage();
    // Starting on black gives the model and both swatches a valid state before the caller calls
    // openWith with its own colour.
    openWith(qRgb(0, 0, 0));
    // Centred on the desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ColourDialog::applyLanguage()
{
    const qiro::LanguageTable& table = qiro::LanguageTable::global();
    // The table is used only if it reaches the title's index. Otherwise the French captions are
    // set directly, finding the buttons by the object names given in the constructor.
    if (table.size() > kMsgColourDialog) {
        setWindowTitle(qiro::msg(kMsgColourDialog));
        qiro::LanguageApplier::applyToWindow(this, table,
                                             qiro::LanguageApplier::Variant::Retoucher);
    } else {
        // No table loaded (a test, or a window shown on its own): the French
        // captions of the design.
        setWindowTitle(QStringLiteral("Selection couleur"));
        findChild<QPushButton*>(QStringLiteral("tsxc_btValider"))
            ->setText(QStringLiteral("Valider"));
        findChild<QPushButton*>(QStringLiteral("tsxc_btAnnuler"))
            ->setText(QStringLiteral("Annuler"));
    }
}

void ColourDialog::changeEvent(QEvent* event)
{
    // Re-applying on each activation means a language change made while the dialog was inactive
    // shows the next time it is activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) applyLanguage();
    QDialog::changeEvent(event);
}

void ColourDialog::setLabel(const QString& text)
{
    label_->setText(text);
}

void ColourDialog::openWith(QRgb colour)
{
    model_.openWith(colour);
    before_->setPixmap(filled(model_.initial(), before_->size()));
    show(true);
}

void ColourDialog::show(bool squareToo)
{
    updating_ = true;
    red_->setValue(model_.component(0));
    updating_ = false;
    for (int c = 0; c < 3; ++c)
        fields_[c]->setText(model_.fieldText(c));
    after_->setPixmap(filled(model_.result(), after_->size()));

    // The square is drawn again only when the red changed.
    if (squareToo || squareRed_ != model_.component(0)) {
        squareImage_ = model_.square();
        squareRed_ = model_.component(0);
    }
    // The marker is drawn on a fresh copy each time, so the cached image never carries an old
    // marker.
    QPixmap p = QPixmap::fromImage(squareImage_);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    const QPoint m = model_.marker();
    // The circle's box starts at marker() plus half a pixel, so marker() is its top-left corner
    // and the antialiased one-pixel pen lands on pixel centres.
    painter.drawEllipse(QRectF(m.x() + 0.5, m.y() + 0.5, 10, 10));
    painter.end();
    square_->setPixmap(p);
}

// Only press, move and release on the square are handled, and all three are consumed, including
// right-button presses. A left press starts a drag. Presses and moves during a drag ask the model
// for the point, and the widgets are refreshed only when pointAt returns true. A release ends the
// drag without picking.
bool ColourDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != square_) return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) dragging_ = true;
    if (dragging_ && type != QEvent::MouseButtonRelease &&
        model_.pointAt(mouse->position().toPoint()))
        show(false);
    if (type == QEvent::MouseButtonRelease) dragging_ = false;
    return true;
}

} // namespace keldoran
