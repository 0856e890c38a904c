/*
 * Builds the parameterised transformation window and turns its nine edits into a
 * TransformSettings. Each of the five checkable group boxes holds the edits of one step. prepare
 * fills the boxes and edits from an image's presets and records the image size, which the
 * proportion boxes use to keep width and height linked while the user types. validate reads every
 * edit as a whole number and accepts only if all nine parse. ask reuses a single window for each
 * call.
 */
#include "TransformDialog.h"

#include "DialogButtons.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "layers/LayerOperations.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qiro {

namespace {

// The characters each kind of field lets through. Lengths are bounded so
// that nothing typed can be a huge text; the values themselves are checked
// by "Valider" and by the transformation.
const QRegularExpression& positionFilter()
{
    // Up to 12 characters drawn from digits, "." and "-", in any order.
    static const QRegularExpression re(QStringLiteral("^[0-9.\\-]{0,12}$"));
    return re;
}
const QRegularExpression& sizeFilter()
{
    // Up to 9 digits, then optionally one "." or "," and up to 3 more digits: "840,5" and "12."
    // pass, "1.2.3" and "1234567890" do not.
    static const QRegularExpression re(QStringLiteral("^\\d{0,9}([.,]\\d{0,3})?$"));
    return re;
}
const QRegularExpression& angleFilter()
{
    // Like the position filter, but a "," is also accepted.
    static const QRegularExpression re(QStringLiteral("^[0-9.,\\-]{0,12}$"));
    return re;
}

QLabel* taggedLabel(QWidget* parent, const QString& name, int tagNumber)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    LanguageApplier::setTag(l, tagNumber);
    return l;
}

} // namespace

TransformDialog::TransformDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FTRANSP"));
    auto edit = [this](QWidget* box, const char* name, const QRegularExpression& filter) {
        auto* e = new QLineEdit(box);
        e->setObjectName(QLatin1String(name));
        // The validator is owned by its edit and is deleted with it.
        e->setValidator(new QRegularExpressionValidator(filter, e));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(64);
        return e;
    };
    const int boxTags[5] = {tag(2256), tag(2257), tag(2258), tag(2259), tag(2260)};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QGroupBox(this);
        b->setObjectName(QStringLiteral("tsxc_c%1").arg(i + 1));
        LanguageApplier::setTag(b, boxTags[i]);
        // A checkable group box enables its contents only while it is ticked, so unticking a step
        // also greys out its fields.
        b->setCheckable(true);
        boxes_[i] = b;
    }

    // Position and displacement: "X :" [..] "Y :" [..] "pixel".
    auto pairBox = [&](QGroupBox* b, QLineEdit* x, QLineEdit* y, int xTag, int yTag,
                       const QString& stem) {
        auto* g = new QGridLayout(b);
        g->addWidget(taggedLabel(b, QStringLiteral("tsxc_l%1x").arg(stem), xTag), 0, 0);
        g->addWidget(x, 0, 1);
        g->addWidget(taggedLabel(b, QStringLiteral("tsxc_l%1y").arg(stem), yTag), 0, 2);
        g->addWidget(y, 0, 3);
        return g;
    };
    e1x_ = edit(boxes_[0], "e1x", positionFilter());
    e1y_ = edit(boxes_[0], "e1y", positionFilter());
    pairBox(boxes_[0], e1x_, e1y_, tag(2262), tag(2263), QStringLiteral("1"))
        ->addWidget(taggedLabel(boxes_[0], QStringLiteral("tsxc_lp1"), tag(2264)), 0, 4);
    e2x_ = edit(boxes_[1], "e2x", positionFilter());
    e2y_ = edit(boxes_[1], "e2y", positionFilter());
    pairBox(boxes_[1], e2x_, e2y_, tag(2262), tag(2263), QStringLiteral("2"))
        ->addWidget(taggedLabel(boxes_[1], QStringLiteral("tsxc_lp2"), tag(2264)), 0, 4);

    // Dimensions: "larg :" [..] "haut :" [..] "pixel", keep proportions.
    e3x_ = edit(boxes_[2], "e3x", sizeFilter());
    e3y_ = edit(boxes_[2], "e3y", sizeFilter());
    QGridLayout* g3 = pairBox(boxes_[2], e3x_, e3y_, tag(2265), tag(2266), QStringLiteral("3"));
    g3->addWidget(taggedLabel(boxes_[2], QStringLiteral("tsxc_lp3"), tag(2264)), 0, 4);
    cp3_ = new QCheckBox(boxes_[2]);
    cp3_->setObjectName(QStringLiteral("tsxc_cp3"));
    LanguageApplier::setTag(cp3_, tag(2261));
    cp3_->setChecked(true);
    // The proportion box takes the whole second row, under the five columns above it.
    g3->addWidget(cp3_, 1, 0, 1, 5);

    // Scale: "larg :" [..] "%" "haut :" [..] "%", keep proportions.
    e4x_ = edit(boxes_[3], "e4x", sizeFilter());
    e4y_ = edit(boxes_[3], "e4y", sizeFilter());
    QGridLayout* g4 = pairBox(boxes_[3], e4x_, e4y_, tag(2265), tag(2266), QStringLiteral("4"));
    g4->addWidget(new QLabel(QStringLiteral("%"), boxes_[3]), 0, 4);
    cp4_ = new QCheckBox(boxes_[3]);
    cp4_->setObjectName(QStringLiteral("tsxc_cp4"));
    LanguageApplier::setTag(cp4_, tag(2261));
    cp4_->setChecked(true);
    g4->addWidget(cp4_, 1, 0, 1, 5);

    // Rotation: "Angle :" [..] "°".
    e5a_ = edit(boxes_[4], "e5a", angleFilter());
    auto* g5 = new QGridLayout(boxes_[4]);
    g5->addWidget(taggedLabel(boxes_[4], QStringLiteral("tsxc_l5a"), tag(2267)), 0, 0);
    g5->addWidget(e5a_, 0, 1);
    g5->addWidget(new QLabel(QStringLiteral("°"), boxes_[4]), 0, 2);
    g5->setColumnStretch(3, 1);

    const DialogButtons buttons = DialogButtons::make(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Keeps "Annuler" from becoming the button that Return presses.
    cancel_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* b : boxes_)
        layout->addWidget(b);
    layout->addLayout(buttons.row);
    // The window is fixed at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited is sent only for typing, not for setText. The linked field's update here and the
    // filling in prepare therefore never call these handlers again.
    connect(e3x_, &QLineEdit::textEdited, this, [this] { dimensionTyped(e3x_); });
    connect(e3y_, &QLineEdit::textEdited, this, [this] { dimensionTyped(e3y_); });
    connect(e4x_, &QLineEdit::textEdited, this, [this] { scaleTyped(e4x_); });
    connect(e4y_, &QLineEdit::textEdited, this, [this] { scaleTyped(e4y_); });
    connect(ok_, &QPushButton::clicked, this, &TransformDialog::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    applyLanguage();
}

void TransformDialog::applyLanguage()
{
    setWindowTitle(msg(209));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
}

// Searches all descendants by object name and returns null for a name that no edit has.
QLineEdit* TransformDialog::field(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

void TransformDialog::prepare(const ImageLayer& image)
{
    const TransformSettings p = ImageTransformer::presetFor(image);
    // Kept for dimensionTyped, which scales the other side from this size.
    imageSize_ = QSize(image.width(), image.height());
    const bool ticks[5] = {p.position, p.displacement, p.dimensions, p.scale, p.rotation};
    for (int i = 0; i < 5; ++i)
        boxes_[i]->setChecked(ticks[i]);
    e1x_->setText(QString::number(p.x));
    e1y_->setText(QString::number(p.y));
    e2x_->setText(QString::number(p.dx));
    e2y_->setText(QString::number(p.dy));
    e3x_->setText(QString::number(p.width));
    e3y_->setText(QString::number(p.height));
    e4x_->setText(QString::number(p.scaleX));
    e4y_->setText(QString::number(p.scaleY));
    e5a_->setText(QString::number(p.angle));
    // Until validate succeeds, settings() returns the presets.
    settings_ = p;
}

void TransformDialog::dimensionTyped(QLineEdit* typed)
{
    if (!cp3_->isChecked()) return;
    // A text that is not a whole number, such as "840,5" or an empty field, leaves the other side
    // untouched.
    const auto v = LayerOperations::parseInteger(typed->text());
    if (!v) return;
    if (typed == e3x_)
        e3y_->setText(QString::number(ImageTransformer::proportionalHeight(*v, imageSize_)));
    else
        e3x_->setText(QString::number(ImageTransformer::proportionalWidth(*v, imageSize_)));
}

void TransformDialog::scaleTyped(QLineEdit* typed)
{
    if (!cp4_->isChecked()) return;
    (typed == e4x_ ? e4y_ : e4x_)->setText(typed->text());
}

void TransformDialog::validate()
{
    // Every field is read, ticked box or not.
    int values[9];
    QLineEdit* const fields[9] = {e1x_, e1y_, e2x_, e2y_, e3x_, e3y_, e4x_, e4y_, e5a_};
    for (int i = 0; i < 9; ++i) {
        const auto v = LayerOperations::parseInteger(fields[i]->text());
        // The first field that fails, in the order e1x to e5a, gets the focus with its text
        // selected. settings_ is left unchanged and the window stays open.
        if (!v) {
            prompts().error(msg(506));
            fields[i]->setFocus();
            fields[i]->selectAll();
            return;
        }
        values[i] = *v;
    }
    TransformSettings s;
    s.position = boxes_[0]->isChecked();
    s.x = values[0];
    s.y = values[1];
    s.displacement = boxes_[1]->isChecked();
    s.dx = values[2];
    s.dy = values[3];
    s.dimensions = boxes_[2]->isChecked();
    s.width = values[4];
    s.height = values[5];
    s.scale = boxes_[3]->isChecked();
    s.scaleX = values[6];
    s.scaleY = values[7];
    s.rotation = boxes_[4]->isChecked();
    s.angle = values[8];
    settings_ = s;
    accept();
}

std::optional<TransformSettings> TransformDialog::ask(const ImageLayer& image, QWidget* parent)
{
    // Built on the first call with that call's parent and reused afterwards, so the proportion
    // boxes keep their state between calls. It is rebuilt only if the window has been destroyed,
    // which the QPointer reports as null.
    static QPointer<TransformDialog> window;
    if (!window) window = new TransformDialog(parent);
    // The texts and the presets are refreshed on each call before the window is shown.
    window->applyLanguage();
    window->prepare(image);
    if (window->exec() != QDialog::Accepted) return std::nullopt;
    return window->settings();
}

} // namespace qiro
