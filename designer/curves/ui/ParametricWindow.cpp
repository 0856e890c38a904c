/*
 * Builds a dialog of five tick-box options, each with one or two text fields, from the rows table
 * indexed by Option. For Size and Scale, a proportions box links the two fields, so typing in one
 * copies into the other. parameters() reads only the ticked options into
 * TransformFrame::Parameters and refuses the lot if any value is bad. accept() closes the window
 * only when parameters() succeeds.
 */
#include "ParametricWindow.h"

#include "Arith.h"

#include "curves/CurvesMessages.h"

#include "Prompter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qiro::curves {

ParametricWindow::ParametricWindow(const QRect& frame, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FTRF"));
    setWindowTitle(vmsg(627));
    auto* grid = new QGridLayout(this);
    // Caption, the two value captions, the unit, the initial values.
    const struct {
        // A caption of -1 stands for the plain "X" or "Y" label; Rotation's empty second value is
        // never used, since that row has one field.
        int caption, first, second;
        const char* unit;
        QString a, b;
    } rows[kOptions] = {
        {629, -1, -1, "pixel", QString::number(frame.left()), QString::number(frame.top())},
        {630, -1, -1, "pixel", QStringLiteral("0"), QStringLiteral("0")},
        {631, 635, 636, "pixel", QString::number(frame.width()), QString::number(frame.height())},
        {632, 635, 636, "%", QStringLiteral("100"), QStringLiteral("100")},
        {633, 637, -1, "°", QStringLiteral("0"), QString()},
    };
    for (int o = 0; o < kOptions; ++o) {
        const auto& r = rows[o];
        ticks_[o] = new QCheckBox(vmsg(r.caption), this);
        ticks_[o]->setObjectName(QStringLiteral("option%1").arg(o));
        grid->addWidget(ticks_[o], o, 0);
        // Rotation takes a single angle; the other options take an X or width and a Y or height.
        const int fieldCount = o == Rotation ? 1 : 2;
        for (int k = 0; k < fieldCount; ++k) {
            const int caption = k == 0 ? r.first : r.second;
            grid->addWidget(new QLabel(caption < 0
                                           ? (k == 0 ? QStringLiteral("X") : QStringLiteral("Y"))
                                           : vmsg(caption),
                                       this),
                            o, 1 + 2 * k);
            fields_[o][k] = new QLineEdit(k == 0 ? r.a : r.b, this);
            fields_[o][k]->setObjectName(QStringLiteral("value%1_%2").arg(o).arg(k));
            fields_[o][k]->setMaximumWidth(80);
            // Fields sit in columns 2 and 4, their labels in 1 and 3, the unit in 5 and the
            // proportions box in 6.
            grid->addWidget(fields_[o][k], o, 2 + 2 * k);
        }
        grid->addWidget(new QLabel(QString::fromUtf8(r.unit), this), o, 5);
        if (o == Size || o == Scale) {
            auto* keep = new QCheckBox(vmsg(634), this);
            // Scale starts with proportions kept, Size without.
            keep->setChecked(o == Scale);
            grid->addWidget(keep, o, 6);
            (o == Size ? keepSize_ : keepScale_) = keep;
            // Typing one value copies it into the other while proportions
            // are kept.
            for (int k = 0; k < 2; ++k) {
                QLineEdit* from = fields_[o][k];
                QLineEdit* to = fields_[o][1 - k];
                // textEdited fires only on user typing and not on setText, so the copy into the
                // other field does not bounce back.
                connect(from, &QLineEdit::textEdited, this, [keep, to](const QString& t) {
                    if (keep->isChecked()) to->setText(t);
                });
            }
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(vmsg(581), QDialogButtonBox::AcceptRole)->setObjectName("Valider");
    buttons->addButton(vmsg(582), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ParametricWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, kOptions, 0, 1, 7);
}

bool ParametricWindow::anyTicked() const
{
    for (QCheckBox* t : ticks_)
        if (t->isChecked()) return true;
    return false;
}

std::optional<TransformFrame::Parameters> ParametricWindow::parameters() const
{
    TransformFrame::Parameters p;
    constexpr double big = 1.0e6;
    bool ok = true;
    // Reads a whole number. Anything that fails to parse or falls outside min to 1e6 clears ok,
    // but a value is still returned so the remaining options are read too.
    const auto whole = [&](Option o, int k, double min) {
        bool good = false;
        const int v = fields_[o][k]->text().trimmed().toInt(&good);
        if (!good || v < min || v > big) ok = false;
        return double(v);
    };
    // Size and Scale need at least 1, while Position and Move accept values down to -1e6.
    if (ticks_[Size]->isChecked()) p.size = QSizeF(whole(Size, 0, 1), whole(Size, 1, 1));
    if (ticks_[Scale]->isChecked()) p.scale = QPointF(whole(Scale, 0, 1), whole(Scale, 1, 1));
    if (ticks_[Rotation]->isChecked()) {
        QString t = fields_[Rotation][0]->text().trimmed();
        // A comma is taken as the decimal point, so "12,5" reads as 12.5; the angle must also pass
        // withinMagnitude with 36000.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool good = false;
        const double a = t.toDouble(&good);
        if (!good || !std::isfinite(a) || !withinMagnitude(a, 36000)) ok = false;
        p.rotation = a;
    }
    if (ticks_[Position]->isChecked())
        p.position = QPointF(whole(Position, 0, -big), whole(Position, 1, -big));
    if (ticks_[Move]->isChecked()) p.moveBy = QPointF(whole(Move, 0, -big), whole(Move, 1, -big));
    // One message covers all bad values and appears after every ticked option has been checked.
    if (!ok) {
        prompts().information(vmsg(259));
        return std::nullopt;
    }
    return p;
}

void ParametricWindow::accept()
{
    // A refused value has already shown its message, so the dialog just stays open.
    if (!parameters()) return;
    QDialog::accept();
}

} // namespace qiro::curves
