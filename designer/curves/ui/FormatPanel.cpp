/*
 * Builds the text-format controls of a trace and keeps a copy of the format on display in shown_.
 * The constructor creates each control and connects it so that a user edit becomes a small
 * function on TextFormat. That function goes through emitChange, which applies it to shown_,
 * repaints the colour buttons and hands it, with its shared flag, to onChange. show() loads a
 * format into every control with quiet_ set, so loading never reports changes back. Spin boxes are
 * registered in spins_ with the field they edit, which lets show() refresh them all in one loop.
 */
#include "FormatPanel.h"

#include "curves/CurvesMessages.h"
#include "curves/TextPainter.h"

#include "ColorWord.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace qiro::curves {

FormatPanel::FormatPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MiseEnForme"));
    // The default colour chooser returns an invalid colour, which both colour buttons treat as no
    // change until a real chooser is assigned.
    colourChooser = [](const QColor&) { return QColor(); };
    // The default font chooser opens the standard font dialog on the current family and size; a
    // cancelled dialog yields nullopt and leaves the format alone.
    fontChooser = [this](const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, this);
        if (!ok) return std::nullopt;
        return f;
    };
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    int row = 0;

    font_ = new QPushButton(vmsg(638), this);
    font_->setObjectName(QStringLiteral("police"));
    connect(font_, &QPushButton::clicked, this, [this] {
        QFont initial(shown_.fontName);
        initial.setPointSize(shown_.fontSize);
        const auto chosen = fontChooser(initial);
        if (!chosen) return;
        // The style code is made afresh at each choice.
        const int style = (chosen->bold() ? 10 : 0) + (chosen->italic() ? 100 : 0) +
                          (chosen->underline() ? 1000 : 0) + (chosen->strikeOut() ? 10000 : 0);
        // Worked example of the style code above: a bold underlined font gives 10 + 1000 = 1010,
        // and a plain font gives 0.
        const QString family = chosen->family();
        // pointSize() is -1 for a font set in pixels, and the size already shown is then kept.
        const int size = chosen->pointSize() > 0 ? chosen->pointSize() : shown_.fontSize;
        emitChange(
            [family, size, style](TextFormat& f) {
                f.fontName = family;
                f.fontSize = size;
                f.styleCode = style;
            },
            true);
    });
    grid->addWidget(font_, row, 0, 1, 2);
    textColour_ = new QPushButton(vmsg(660), this);
    textColour_->setObjectName(QStringLiteral("couleurTexte"));
    connect(textColour_, &QPushButton::clicked, this, [this] {
        // A negative text colour is read as colour word 0 before being offered to the chooser.
        const QColor c =
            colourChooser(colorFromWord(std::uint32_t(std::max(0, shown_.textColour))));
        if (!c.isValid()) return;
        const int word = int(wordFromColor(c));
        emitChange([word](TextFormat& f) { f.textColour = word; }, true);
    });
    grid->addWidget(textColour_, row++, 2);

    addSpin("taille", 639, 2, 300, 1, &TextFormat::fontSize, true);
    addSpin("gras", 640, 100, 900, 100, &TextFormat::weight, false);
    addSpin("largeur", 641, 0, 200, 2, &TextFormat::widthValue, false);
    row = 4;

    patternOn_ = new QCheckBox(vmsg(642), this);
    patternOn_->setObjectName(QStringLiteral("motif"));
    pattern_ = new QComboBox(this);
    pattern_->setObjectName(QStringLiteral("motifs"));
    for (int n = 0; n < TextPainter::kPatternCount; ++n)
        pattern_->addItem(QIcon(QPixmap::fromImage(TextPainter::pattern(n, 0))),
                          QString::number(n + 1));
    pattern_->setIconSize(QSize(50, 30));
    // patternIndex -1 means no pattern; ticking the box reports the combo's current index, and
    // clearing it reports -1.
    const auto patternChanged = [this] {
        const int index = patternOn_->isChecked() ? pattern_->currentIndex() : -1;
        emitChange([index](TextFormat& f) { f.patternIndex = index; }, true);
    };
    connect(patternOn_, &QCheckBox::toggled, this, patternChanged);
    // Changing the pattern while the box is clear reports nothing, so the format keeps -1.
    connect(pattern_, &QComboBox::currentIndexChanged, this, [this, patternChanged] {
        if (patternOn_->isChecked()) patternChanged();
    });
    grid->addWidget(patternOn_, row, 0);
    grid->addWidget(pattern_, row++, 1, 1, 2);

    addSpin("bordure", 643, 0, 30, 1, &TextFormat::borderWidth, true);
    borderColour_ = new QPushButton(vmsg(661), this);
    borderColour_->setObjectName(QStringLiteral("couleurBordure"));
    connect(borderColour_, &QPushButton::clicked, this, [this] {
        const QColor c = colourChooser(colorFromWord(std::uint32_t(shown_.borderColour)));
        if (!c.isValid()) return;
        const int word = int(wordFromColor(c));
        emitChange([word](TextFormat& f) { f.borderColour = word; }, true);
    });
    grid->addWidget(borderColour_, 5, 3);
    addSpin("inclinaison", 644, -90, 90, 1, &TextFormat::inclination, true);

    // The ticked options: their box is shared, their value alone is not
    // (but the fixed angle, whose value is shared too).
    const auto ticked = [this, grid](QCheckBox*& box, const char* name, int caption,
                                     int TextFormat::*on, const char* valueName, int min, int max,
                                     int step, int TextFormat::*value, bool valueShared) {
        const int r = grid->rowCount();
        box = new QCheckBox(vmsg(caption), this);
        box->setObjectName(QLatin1String(name));
        // Ticking or clearing the box is always reported as shared and stores 1 or 0; only the
        // value spin uses valueShared.
        connect(box, &QCheckBox::toggled, this, [this, on](bool checked) {
            emitChange([on, checked](TextFormat& f) { f.*on = checked ? 1 : 0; }, true);
        });
        grid->addWidget(box, r, 0);
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(valueName));
        s->setRange(min, max);
        s->setSingleStep(step);
        connect(s, &QSpinBox::valueChanged, this, [this, value, valueShared](int v) {
            emitChange([value, v](TextFormat& f) { f.*value = v; }, valueShared);
        });
        grid->addWidget(s, r, 1);
        // Registering the value spin lets show() refresh it together with the plain spins.
        spins_.push_back({s, value});
    };
    ticked(fixedOn_, "angleFixe", 645, &TextFormat::fixedAngleOn, "valeurAngleFixe", -90, 90, 1,
           &TextFormat::fixedAngle, true);
    addSpin("approche", 646, -100, 200, 1, &TextFormat::approach, true);
    ticked(marginOn_, "marge", 647, &TextFormat::marginOn, "valeurMarge", 1, 500, 5,
           &TextFormat::margin, false);
    ticked(spacesOn_, "espaces", 648, &TextFormat::spacesOn, "valeurEspaces", -30, 100, 1,
           &TextFormat::spaceWidth, false);

    const auto choices = [this, grid](QButtonGroup*& group, std::initializer_list<int> captions,
                                      int TextFormat::*field) {
        group = new QButtonGroup(this);
        const int r = grid->rowCount();
        int k = 0;
        for (int caption : captions) {
            auto* b = new QRadioButton(vmsg(caption), this);
            group->addButton(b, k - 1); // ids -1, 0, 1
            grid->addWidget(b, r, k++);
        }
        // The clicked button's id is stored as it is, so these fields only ever receive -1, 0 or 1
        // from the buttons.
        connect(group, &QButtonGroup::idClicked, this, [this, field](int id) {
            emitChange([field, id](TextFormat& f) { f.*field = id; }, true);
        });
    };
    choices(alignment_, {649, 650, 651}, &TextFormat::alignment);
    grid->addWidget(new QLabel(vmsg(652), this), grid->rowCount(), 0, 1, 3);
    choices(position_, {266, 267, 268}, &TextFormat::curvePosition);

    same_ = new QCheckBox(vmsg(653), this);
    same_->setObjectName(QStringLiteral("identiques"));
    connect(same_, &QCheckBox::toggled, this, [this](bool on) {
        // Ignored while show() is loading a format, and when no handler is set.
        if (quiet_ || !onSameFormats) return;
        // The handler may refuse; the box is then reset to its answer with its signals blocked, so
        // this slot does not run again.
        const bool now = onSameFormats(on);
        if (now != on) {
            const QSignalBlocker quiet(same_);
            same_->setChecked(now);
        }
    });
    grid->addWidget(same_, grid->rowCount(), 0, 1, 4);
    // An empty stretching row under the last control keeps the controls packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    // Starts from a default format; show() runs quietly, so nothing is reported during
    // construction.
    show(TextFormat{});
}

QSpinBox* FormatPanel::addSpin(const char* name, int caption, int min, int max, int step,
                               int TextFormat::*field, bool shared)
{
    // Relies on the grid the constructor set as this widget's layout, so it must only run after
    // that. Each call appends its label and spin on a new row at rowCount().
    auto* grid = static_cast<QGridLayout*>(layout());
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(vmsg(caption), this), r, 0);
    auto* s = new QSpinBox(this);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setSingleStep(step);
    connect(s, &QSpinBox::valueChanged, this, [this, field, shared](int v) {
        emitChange([field, v](TextFormat& f) { f.*field = v; }, shared);
    });
    grid->addWidget(s, r, 1);
    spins_.push_back({s, field});
    return s;
}

void FormatPanel::emitChange(const std::function<void(TextFormat&)>& change, bool shared)
{
    // While show() loads a format, every control signal ends here with no effect.
    if (quiet_) return;
    // shown_ is updated before onChange runs, so later font and colour dialogs start from the new
    // value and paintColours sees it.
    change(shown_);
    paintColours();
    if (onChange) onChange(change, shared);
}

void FormatPanel::show(const TextFormat& f)
{
    // quiet_ is held for the whole load because setValue and setChecked emit signals that would
    // otherwise echo the format back through emitChange.
    quiet_ = true;
    shown_ = f;
    for (auto& [spin, field] : spins_)
        spin->setValue(f.*field);
    patternOn_->setChecked(f.patternIndex >= 0);
    // The index is wrapped into the list: with a count of 8, index 10 shows entry 2. When the
    // pattern is off, the combo keeps its previous entry.
    if (f.patternIndex >= 0) pattern_->setCurrentIndex(f.patternIndex % TextPainter::kPatternCount);
    fixedOn_->setChecked(f.fixedAngleOn != 0);
    marginOn_->setChecked(f.marginOn != 0);
    spacesOn_->setChecked(f.spacesOn != 0);
    // button() gives null for an id with no button, and the previous choice then stays checked.
    if (QAbstractButton* b = alignment_->button(f.alignment)) b->setChecked(true);
    if (QAbstractButton* b = position_->button(f.curvePosition)) b->setChecked(true);
    font_->setText(vmsg(638) + QStringLiteral(" (") + f.fontName + QLatin1Char(')'));
    paintColours();
    quiet_ = false;
}

void FormatPanel::paintColours()
{
    // Each colour button is filled with its colour and gets white text when lightness is under
    // 128, black otherwise; the text colour is floored at 0, as in its button's handler.
    for (const auto& [button, word] : {std::pair{textColour_, std::max(0, shown_.textColour)},
                                       std::pair{borderColour_, shown_.borderColour}}) {
        const QColor c = colorFromWord(std::uint32_t(word));
        button->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                  .arg(c.name(), c.lightness() < 128 ? "white" : "black"));
    }
}

QSpinBox* FormatPanel::spin(const QString& objectName) const
{
    // Looks up a child by object name, such as "taille" or "valeurMarge"; null when none matches.
    return findChild<QSpinBox*>(objectName);
}

QCheckBox* FormatPanel::box(const QString& objectName) const
{
    return findChild<QCheckBox*>(objectName);
}

} // namespace qiro::curves
