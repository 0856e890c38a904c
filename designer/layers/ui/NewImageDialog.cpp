/*
 * Asks for the size and type of a new image: two side fields that accept digits with an optional
 * decimal part, and an opaque or transparent choice. ask() keeps one dialog alive across calls
 * and, before each exec, applies the language again and refills the fields from the last accepted
 * size. validate() parses both sides, keeping only the whole part, and refuses a size that
 * sizeAcceptable rejects by showing message 2250. On success it stores the choice and remembers
 * its size in the layer session for the next opening.
 */
#include "NewImageDialog.h"

#include "Bitmap.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "document/ui/DialogButtons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Digits with at most one decimal separator; the length is bounded so that
// the whole part always fits an int (larger sides are refused anyway).
const QRegularExpression& sideFilter()
{
    // The empty string and a lone separator also match, so a field can be cleared while typing;
    // parseSide refuses both.
    static const QRegularExpression re(QStringLiteral("^\\d{0,7}([.,]\\d{0,3})?$"));
    return re;
}

} // namespace

NewImageDialog::NewImageDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FNewPT"));
    // Both side fields are built the same way; each validator is parented to its own field, so it
    // is freed with that field.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QRegularExpressionValidator(sideFilter(), e));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(80);
        return e;
    };
    edL_ = edit("edL");
    edH_ = edit("edH");
    widthLabel_ = new QLabel(this);
    heightLabel_ = new QLabel(this);
    widthLabel_->setBuddy(edL_);
    heightLabel_->setBuddy(edH_);

    type_ = new QGroupBox(this);
    type_->setObjectName(QStringLiteral("tsxc_rgTYPE"));
    LanguageApplier::setTag(type_, tag(770));
    opaque_ = new QRadioButton(type_);
    opaque_->setObjectName(QStringLiteral("rbOpaque"));
    transparent_ = new QRadioButton(type_);
    transparent_->setObjectName(QStringLiteral("rbTransparent"));
    auto* typeLayout = new QVBoxLayout(type_);
    typeLayout->addWidget(opaque_);
    typeLayout->addWidget(transparent_);
    opaque_->setChecked(true);

    const DialogButtons buttons = DialogButtons::make(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Cancel never becomes the default button when it has focus, so Enter in the dialog is not
    // taken as a cancel.
    cancel_->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(widthLabel_, 0, 0);
    grid->addWidget(edL_, 0, 1);
    grid->addWidget(heightLabel_, 1, 0);
    grid->addWidget(edH_, 1, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(12);
    top->addWidget(type_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons.row);
    // SetFixedSize makes the dialog take its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &NewImageDialog::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // These run once here; ask() runs them again before every later opening, because the same
    // dialog is reused.
    applyLanguage();
    prepare();
}

void NewImageDialog::applyLanguage()
{
    setWindowTitle(msg(768));
    widthLabel_->setText(msg(2109));
    heightLabel_->setText(msg(2110));
    opaque_->setText(msg(771));
    transparent_->setText(msg(772));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
}

void NewImageDialog::prepare()
{
    // The fields start from the size last accepted, which is kept in the layer session across
    // openings.
    const QSize last = LayerSession::global().newImageSize;
    edL_->setText(QString::number(last.width()));
    edH_->setText(QString::number(last.height()));
    // The type goes back to opaque at each opening; only the size is remembered.
    opaque_->setChecked(true);
    edL_->setFocus();
    edL_->selectAll();
}

std::optional<int> NewImageDialog::parseSide(const QString& text)
{
    const QString t = text.trimmed();
    if (!sideFilter().match(t).hasMatch()) return std::nullopt;
    // The whole part ends at the first '.' or, when there is none, at the first ','. Example: "
    // 12,7 " trims to "12,7" and gives 12, so decimals are dropped, not rounded.
    qsizetype end = t.indexOf(QLatin1Char('.'));
    if (end < 0) end = t.indexOf(QLatin1Char(','));
    const QString whole = end < 0 ? t : t.left(end);
    // ",5" leaves an empty whole part and so gives no value.
    if (whole.isEmpty()) return std::nullopt;
    bool ok = false;
    const int v = whole.toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

void NewImageDialog::validate()
{
    // An empty field leaves the dialog open and shows no message.
    if (edL_->text().trimmed().isEmpty() || edH_->text().trimmed().isEmpty()) return;
    const std::optional<int> w = parseSide(edL_->text());
    const std::optional<int> h = parseSide(edH_->text());
    if (!w || !h || !sizeAcceptable(*w, *h)) {
        // A size no bitmap can have is never allocated: the user corrects it.
        prompts().error(msg(2250).arg(kMaxSide).arg(kMaxPixels));
        return;
    }
    choice_.size = QSize(*w, *h);
    choice_.type = transparent_->isChecked() ? LayerOperations::NewImageType::Transparent
                                             : LayerOperations::NewImageType::Opaque;
    // The size is remembered only on acceptance, so a cancelled or refused entry leaves the next
    // opening's fields unchanged.
    LayerSession::global().newImageSize = choice_.size;
    accept();
}

std::optional<NewImageDialog::Choice> NewImageDialog::ask(QWidget* parent)
{
    // A QPointer, so a dialog destroyed with its parent is made again on the next call; later
    // calls keep the parent of the call that made it.
    static QPointer<NewImageDialog> window;
    if (!window) window = new NewImageDialog(parent);
    window->applyLanguage();
    window->prepare();
    if (window->exec() != QDialog::Accepted) return std::nullopt;
    return window->choice();
}

} // namespace qiro
