/*
 * Asks for the width and height of a new drawing, each typed in the unit chosen beside it: index 0
 * is pixels, index 1 millimetres. Text is parsed exactly, as an integer numerator over a
 * power-of-ten denominator. Changing a unit rewrites its field converted to whole units, and OK
 * converts both fields to pixels before accepting. ask keeps one dialog alive across calls, so the
 * last entries stay for the next time.
 */
#include "NewDrawingDialog.h"

#include "Arith.h"
#include "DialogButtons.h"
#include "LanguageTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace qiro {

namespace {

// 3.7795 pixels a millimètre, as a ratio of integers.
constexpr qint64 kPixelsNum = 7559;
constexpr qint64 kPixelsDen = 2000;
// Digits, then one decimal separator and up to three digits.
constexpr int kIntegerDigits = 7;
// These two limits drive both the validator's pattern and parse, so they must stay in step.
constexpr int kFractionDigits = 3;

} // namespace

NewDrawingDialog::NewDrawingDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XNew"));
    setWindowTitle(msg(3));
    const QRegularExpression number(
        QStringLiteral("^\\d{0,%1}([.,]\\d{0,%2})?$").arg(kIntegerDigits).arg(kFractionDigits));
    auto edit = [&](const char* name) {
        auto* e = new QLineEdit(QStringLiteral("1600"), this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QRegularExpressionValidator(number, e));
        return e;
    };
    auto units = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems({msg(2107), msg(2108)});
        c->setCurrentIndex(0);
        return c;
    };
    edL_ = edit("edL");
    edH_ = edit("edH");
    cbL_ = units("cbL");
    cbH_ = units("cbH");
    widthLabel_ = new QLabel(msg(2109), this);
    heightLabel_ = new QLabel(msg(2110), this);
    const DialogButtons buttons = DialogButtons::make(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* grid = new QGridLayout;
    grid->addWidget(widthLabel_, 0, 0);
    grid->addWidget(edL_, 0, 1);
    grid->addWidget(cbL_, 0, 2);
    grid->addWidget(heightLabel_, 1, 0);
    grid->addWidget(edH_, 1, 1);
    grid->addWidget(cbH_, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.row);

    // Each unit box converts only its own field and tracks its own previous unit.
    connect(cbL_, &QComboBox::currentIndexChanged, this,
            [this] { unitChanged(edL_, cbL_, unitL_); });
    connect(cbH_, &QComboBox::currentIndexChanged, this,
            [this] { unitChanged(edH_, cbH_, unitH_); });
    connect(ok_, &QPushButton::clicked, this, &NewDrawingDialog::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<NewDrawingDialog::Decimal> NewDrawingDialog::parse(const QString& text)
{
    QString t = text.trimmed();
    // Either separator is accepted.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // Rejects an empty value, more than 7 whole digits or more than 3 decimals. The largest
    // numerator is thus below 10^10, and times 7559 it still fits in qint64.
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > kIntegerDigits ||
        fraction.size() > kFractionDigits)
        return {};
    Decimal d;
    // The whole and fractional digits form one numerator, and the denominator is multiplied by 10
    // once per decimal. "12,5" thus gives digits 125 over a denominator multiplied once by 10.
    for (const QString& part : {whole, fraction})
        for (QChar c : part) {
            // Needed because parse also receives text that never passed the validator.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
            d.numerator = d.numerator * 10 + (c.unicode() - '0');
        }
    for (qsizetype i = 0; i < fraction.size(); ++i)
        d.denominator *= 10;
    return d;
}

qint64 NewDrawingDialog::toMillimetres(const Decimal& pixels)
{
    // 1600 px gives 3200000 / 7559, about 423.3 mm, before roundDiv.
    return roundDiv(pixels.numerator * kPixelsDen, pixels.denominator * kPixelsNum);
}

qint64 NewDrawingDialog::toPixels(const Decimal& millimetres)
{
    // 423 mm gives 3197457 / 2000, about 1598.7 px, so switching units back and forth can shift
    // the value.
    return roundDiv(millimetres.numerator * kPixelsNum, millimetres.denominator * kPixelsDen);
}

qint64 NewDrawingDialog::rounded(const Decimal& value)
{
    return roundDiv(value.numerator, value.denominator);
}

void NewDrawingDialog::unitChanged(QLineEdit* edit, QComboBox* unit, int& previous)
{
    const int now = unit->currentIndex();
    // previous is updated before parsing, so an unparsable field keeps the new unit with its text
    // unconverted.
    if (now == previous) return;
    previous = now;
    const auto value = parse(edit->text());
    if (!value) return;
    // The converted value is written as a whole number, dropping any decimals.
    edit->setText(QString::number(now == 1 ? toMillimetres(*value) : toPixels(*value)));
}

qint64 NewDrawingDialog::pixelsOf(QLineEdit* edit, QComboBox* unit, bool* ok) const
{
    const auto value = parse(edit->text());
    *ok = value.has_value();
    if (!value) return 0;
    // Pixel entries are only rounded; millimetre entries are converted.
    return unit->currentIndex() == 1 ? toPixels(*value) : rounded(*value);
}

void NewDrawingDialog::validate()
{
    bool okW = false, okH = false;
    const qint64 w = pixelsOf(edL_, cbL_, &okW);
    const qint64 h = pixelsOf(edH_, cbH_, &okH);
    // An unparsable field keeps the dialog open without a message.
    if (!okW || !okH) return;
    constexpr qint64 kMost = qint64(1) << 30;
    // Clamped to 0..2^30 before the conversion to int. A field reading "0" gives a zero size.
    size_ = QSize(int(std::clamp<qint64>(w, 0, kMost)), int(std::clamp<qint64>(h, 0, kMost)));
    accept();
}

void NewDrawingDialog::showEvent(QShowEvent* event)
{
    // Emptied fields are refilled on each showing, and the title is set again in case the language
    // changed.
    if (edL_->text().isEmpty()) edL_->setText(QStringLiteral("1600"));
    if (edH_->text().isEmpty()) edH_->setText(QStringLiteral("1200"));
    setWindowTitle(msg(3));
    QDialog::showEvent(event);
}

std::optional<QSize> NewDrawingDialog::ask(QWidget* parent)
{
    // The QPointer turns null if the dialog is destroyed, and a new one is then made. Only the
    // first call's parent is used.
    static QPointer<NewDrawingDialog> window;
    if (!window) window = new NewDrawingDialog(parent);
    // A rejected or closed dialog yields no size.
    if (window->exec() != QDialog::Accepted) return {};
    return window->chosenSize();
}

} // namespace qiro
