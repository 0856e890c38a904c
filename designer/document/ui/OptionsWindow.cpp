/*
 * Keeps the one tool window of display options, guide controls and mouse permissions, and passes
 * its changes to the active drawing. The constructor builds the controls at fixed positions, gives
 * them their starting values, and only then connects them, so those starting values run nothing.
 * Grid, filter-results and general-filter changes go through optionsChanged, which writes the two
 * filter combos' indices into the active drawing, redraws it and emits applied. The quiet_ flag
 * lets showGeneralFilter move the combos without running that path. The guide buttons run the main
 * window's actions, and the texts are set again on each activation or language change.
 */
#include "OptionsWindow.h"
#include "ScreenFit.h"

#include "DocumentIcons.h"
#include "DrawingWindow.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "shell/ShellState.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace qiro {

namespace {

// The window most recently constructed; the destructor clears it only while it still points at
// that window, so an older window being destroyed cannot clear a newer one.
OptionsWindow* theOptions = nullptr;

constexpr int kWidth = 212;
constexpr int kHeight = 206;

// A 16 x 16 square filled with the colour, with a one-pixel black border: drawRect(0, 0, 15, 15)
// outlines pixels 0 to 15, so it runs along every edge pixel.
QIcon swatch(const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(colour);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 15);
    return QIcon(pm);
}

// Null when there is no main frame or it has no action with that name; every caller handles that
// case.
QAction* mainAction(const char* name)
{
    MainFrame* main = MainFrame::instance();
    return main ? main->action(QLatin1String(name)) : nullptr;
}

} // namespace

OptionsWindow::OptionsWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    theOptions = this;
    setObjectName(QStringLiteral("FOP"));
    setFixedSize(kWidth, kHeight);
    // One point smaller than the inherited font, but never below 7: a 9-point font becomes 8, and
    // a 7.5-point font becomes 7 rather than 6.5.
    QFont small = font();
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1));
    setFont(small);

    auto box = [this](const char* name, int x, int y, int w) {
        auto* b = new QCheckBox(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, 20);
        return b;
    };
    auto label = [this](int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setGeometry(x, y, w, 20);
        return l;
    };
    auto combo = [this](const char* name, int x, int y, int w, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(x, y, w, 22);
        c->addItems(items);
        return c;
    };

    // One switch a line where the captions are long; the window is narrow.
    ckAGRAN_ = box("tsxc_ckAGRAN", 4, 2, 204);
    ckROTAT_ = box("tsxc_ckROTAT", 4, 21, 204);
    ckGrille_ = box("tsxc_ckGrille", 4, 43, 70);
    LanguageApplier::setTag(ckGrille_, 107);
    divisionsLabel_ = label(76, 43, 58);
    QStringList divisions;
    for (int v : DisplayOptions::gridDivisionValues())
        divisions << QString::number(v);
    cbECG_ = combo("cbECG", 136, 42, 70, divisions);
    // indexOf gives -1 when no item reads "6", which leaves the combo with no selection;
    // displayOptions then falls back to 6 divisions.
    cbECG_->setCurrentIndex(int(divisions.indexOf(QStringLiteral("6"))));
    // Disabled until the grid box is ticked; gridAction then enables it to match the box.
    cbECG_->setEnabled(false);
    ck3D_ = box("tsxc_ck3D", 4, 66, 104);
    LanguageApplier::setTag(ck3D_, 432);
    ck3DB_ = box("tsxc_ck3DB", 110, 66, 98);
    ckTH_ = box("tsxc_ckTH", 4, 86, 204);
    LanguageApplier::setTag(ckTH_, 109);
    filterLabel_ = label(4, 108, 52);
    QStringList numbers;
    for (int i = 0; i < DisplayOptions::kGeneralFilterCount; ++i)
        numbers << QString::number(i);
    cbTH_ = combo("cbTH", 56, 107, 50, numbers);
    // Each item's text is its own index, so this selects filter number 26.
    cbTH_->setCurrentIndex(26);
    ScreenFit::limitDropDown(cbTH_, 20);
    applicationLabel_ = label(110, 108, 44);
    QStringList percents;
    for (int v : DisplayOptions::applicationValues())
        percents << QString::number(v);
    cbAppT_ = combo("cbAppT", 154, 107, 52, percents);
    cbAppT_->setCurrentIndex(int(percents.indexOf(QStringLiteral("40"))));

    totre_ = new QToolButton(this);
    totre_->setObjectName(QStringLiteral("totre"));
    totre_->setGeometry(4, 134, 26, 24);
    totre_->setCheckable(true);
    lacoul_ = new QToolButton(this);
    lacoul_->setObjectName(QStringLiteral("tsxh_lacoul"));
    lacoul_->setGeometry(34, 134, 26, 24);
    lacoul_->setIcon(swatch(guideColour_));
    suprep_ = new QToolButton(this);
    suprep_->setObjectName(QStringLiteral("bt_Suprep"));
    suprep_->setGeometry(64, 134, 26, 24);
    // Magnetism has a hint and no caption: a magnet letter tells it apart.
    magne_ = box("tsxh_magne", 96, 136, 44);
    magne_->setIcon(DocumentIcons::lettered(QStringLiteral("M")));
    LanguageApplier::setTag(magne_, 639);
    // The long caption of "ckass" wraps beside its box; a click on it
    // toggles the box as the caption of a check box does.
    ckass_ = box("ckass", 4, 166, 20);
    ckass_->setChecked(true);
    ckassLabel_ = new QLabel(this);
    ckassLabel_->setGeometry(24, 163, 184, 34);
    ckassLabel_->setWordWrap(true);
    ckassLabel_->installEventFilter(this);

    // The guide buttons run the guide commands of the main window; they are
    // usable exactly when those commands are.
    if (QAction* show = mainAction("hnAF30")) {
        totre_->setIcon(show->icon().isNull() ? DocumentIcons::lettered(QStringLiteral("+"))
                                              : show->icon());
        totre_->setEnabled(show->isEnabled());
        connect(show, &QAction::changed, totre_,
                [this, show] { totre_->setEnabled(show->isEnabled()); });
        connect(totre_, &QToolButton::clicked, show, [show] {
            if (show->isEnabled()) show->trigger();
        });
    } else {
        totre_->setIcon(DocumentIcons::lettered(QStringLiteral("+")));
    }
    if (QAction* remove = mainAction("hnAF32")) {
        // As the default action, the button follows the action's enabled state and triggers it
        // when clicked; only the icon needs a fallback.
        suprep_->setDefaultAction(remove);
        if (remove->icon().isNull()) suprep_->setIcon(DocumentIcons::lettered(QStringLiteral("x")));
    } else {
        suprep_->setIcon(DocumentIcons::lettered(QStringLiteral("x")));
    }

    // The two mouse permissions go straight to the shell state, without passing through quiet_ or
    // the active drawing.
    connect(ckAGRAN_, &QCheckBox::toggled, this,
            [](bool on) { ShellState::global().resizeWithMouse = on; });
    connect(ckROTAT_, &QCheckBox::toggled, this,
            [](bool on) { ShellState::global().rotateWithMouse = on; });
    connect(ckGrille_, &QCheckBox::toggled, this, [this] {
        if (!quiet_) gridAction();
    });
    // A change of divisions matters only while the grid is shown.
    connect(cbECG_, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_ && ckGrille_->isChecked()) optionsChanged();
    });
    connect(ck3D_, &QCheckBox::toggled, this, [this] {
        if (!quiet_) optionsChanged();
    });
    connect(ckTH_, &QCheckBox::toggled, this, [this] {
        if (!quiet_) optionsChanged();
    });
    // Both combos go through filterComboChanged, which checks quiet_ and the general-filter box.
    connect(cbTH_, &QComboBox::currentIndexChanged, this, [this] { filterComboChanged(); });
    connect(cbAppT_, &QComboBox::currentIndexChanged, this, [this] { filterComboChanged(); });
    connect(lacoul_, &QToolButton::clicked, this, [this] {
        // getColor returns an invalid colour when the user cancels, so in that case the colour and
        // the swatch stay as they are.
        const QColor c = QColorDialog::getColor(guideColour_, this, msg(2106));
        if (c.isValid()) setGuideColour(c);
    });
    applyLanguage();
}

OptionsWindow::~OptionsWindow()
{
    if (theOptions == this) theOptions = nullptr;
}

OptionsWindow* OptionsWindow::instance()
{
    return theOptions;
}

DisplayOptions OptionsWindow::current()
{
    // Lets callers read the options before the window exists; they then get a default-built
    // DisplayOptions.
    return theOptions ? theOptions->displayOptions() : DisplayOptions{};
}

DisplayOptions OptionsWindow::displayOptions() const
{
    DisplayOptions o;
    o.gridShown = ckGrille_->isChecked();
    const auto& divisions = DisplayOptions::gridDivisionValues();
    const int i = cbECG_->currentIndex();
    // An index out of range, such as -1 for no selection, gives 6 divisions.
    o.gridDivisions = i >= 0 && size_t(i) < divisions.size() ? divisions[size_t(i)] : 6;
    o.filters3D = ck3D_->isChecked();
    o.generalFilterOn = ckTH_->isChecked();
    // The filter number and the application are the combos' item indices. For the application this
    // is the position of the item, not the percentage it shows.
    o.generalFilterNumber = cbTH_->currentIndex();
    o.generalFilterApplication = cbAppT_->currentIndex();
    return o;
}

bool OptionsWindow::guidesShown() const
{
    return totre_->isChecked();
}

void OptionsWindow::setGuideColour(const QColor& colour)
{
    guideColour_ = colour;
    lacoul_->setIcon(swatch(colour));
}

bool OptionsWindow::magnetism() const
{
    return magne_->isChecked();
}

bool OptionsWindow::followsImages() const
{
    return ckass_->isChecked();
}

bool OptionsWindow::generalFilterLocked() const
{
    return ck3DB_->isChecked();
}

void OptionsWindow::showGeneralFilter(int number, int application)
{
    // While quiet_ is set, the combos' change handlers return at once, so showing a drawing's
    // filter neither writes the filter back nor redraws.
    quiet_ = true;
    // Out-of-range values, including -1, leave that combo as it is.
    if (number >= 0 && number < cbTH_->count()) cbTH_->setCurrentIndex(number);
    if (application >= 0 && application < cbAppT_->count()) cbAppT_->setCurrentIndex(application);
    quiet_ = false;
}

void OptionsWindow::filterComboChanged()
{
    if (quiet_) return;
    // The filter is applied only while its box is ticked and both combos have a selection;
    // otherwise a combo change only updates the display.
    if (ckTH_->isChecked() && cbTH_->currentIndex() >= 0 && cbAppT_->currentIndex() >= 0)
        optionsChanged();
}

void OptionsWindow::gridAction()
{
    cbECG_->setEnabled(ckGrille_->isChecked());
    optionsChanged();
}

void OptionsWindow::optionsChanged()
{
    // With no active drawing nothing is written and applied is not emitted.
    DrawingWindow* window = DrawingWindow::active();
    if (!window) return;
    Drawing& d = window->drawing();
    // Only the general filter is stored by the drawing: a display option
    // that changes nothing there records no step.
    d.setGeneralFilter(cbTH_->currentIndex(), cbAppT_->currentIndex());
    window->redraw(true);
    Q_EMIT applied();
}

void OptionsWindow::applyLanguage()
{
    setWindowTitle(msg(128));
    // The window-wide pass runs first, so the texts set one by one below are the ones that remain
    // on those controls.
    LanguageApplier::applyToWindow(this, LanguageTable::global());
    ckAGRAN_->setText(msg(2100));
    ckAGRAN_->setToolTip(msg(130));
    ckROTAT_->setText(msg(2101));
    ckROTAT_->setToolTip(msg(132));
    divisionsLabel_->setText(msg(2102));
    ck3DB_->setText(msg(2103));
    filterLabel_->setText(msg(2104));
    applicationLabel_->setText(msg(2105));
    cbTH_->setToolTip(msg(110));
    cbECG_->setToolTip(msg(108));
    lacoul_->setToolTip(msg(2106));
    ckassLabel_->setText(msg(2010));
    // The guide button's hint is copied from the main action, so it is in the action's language.
    if (QAction* show = mainAction("hnAF30")) totre_->setToolTip(show->toolTip());
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the wrapped caption toggles the box and is consumed, so the label does nothing
    // else with it.
    if (watched == ckassLabel_ && event->type() == QEvent::MouseButtonRelease) {
        ckass_->toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The base handler runs first. The texts are set again whenever the window becomes active, as
    // well as on a language change.
    if ((event->type() == QEvent::ActivationChange && isActiveWindow()) ||
        event->type() == QEvent::LanguageChange)
        applyLanguage();
}

} // namespace qiro
