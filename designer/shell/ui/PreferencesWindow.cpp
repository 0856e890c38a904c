/*
 * Builds the two-page preferences dialog and moves values between its controls and a private copy
 * of the global preferences. Each opening through exec first runs load, which copies the global
 * preferences, refreshes the captions and fills every control from that copy. The colour and
 * folder buttons edit the copy directly as they are used. Valider runs validate, which reads the
 * remaining controls into the copy, makes the copy the global preferences and saves the file; the
 * dialog accepts only when that succeeds. Annuler rejects without touching the global preferences,
 * and the next load overwrites the copy.
 */
#include "PreferencesWindow.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "shell/Paths.h"
#include "shell/ShellState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Captions of the window, by message: a control named "tsxc_…" with its tag
// takes the current language's text each time the window is shown.
template <class W> W* translated(W* w, int tag)
{
    // The control gets both its tsxc_ name and its tag, and its text is filled at once so it is
    // not blank before the next language pass.
    w->setObjectName(QStringLiteral("tsxc_%1").arg(tag));
    LanguageApplier::setTag(w, tag);
    w->setText(msg(tag));
    return w;
}

QLabel* label(QWidget* parent, int tag)
{
    return translated(new QLabel(parent), tag);
}
QCheckBox* check(QWidget* parent, int tag)
{
    return translated(new QCheckBox(parent), tag);
}

void paintSwatch(QPushButton* b, const QColor& c)
{
    // The swatch buttons show their colour only through this style sheet; c.name() gives the
    // "#rrggbb" form, so black becomes "#000000".
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555;").arg(c.name()));
}

// Labels and buttons of the folder keys, in the order of Preferences::Folder.
struct FolderTexts {
    int label;
    int button;
};
// Indexed by the Folder value as an int, so the order must match Preferences::Folder; the
// constructor loop and the three folder accessors use the same index.
constexpr FolderTexts kFolderTexts[Preferences::kFolderCount] = {
    {tag(2029), tag(2036)}, {tag(2030), tag(2037)}, {tag(2031), tag(2038)}, {tag(2032), tag(2039)},
    {tag(2033), tag(2040)}, {tag(2034), tag(2041)}, {tag(2035), tag(2041)}};

} // namespace

PreferencesWindow::PreferencesWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPREF"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    tabs_ = new QTabWidget(this);

    // Page "Paramètres généraux".
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsxc_719"));
    LanguageApplier::setTag(general, tag(719));
    auto* g = new QGridLayout(general);
    // A label and its control placed with row and then row++ share one grid row; row++ moves to
    // the next row.
    int row = 0;
    palette_ = new QComboBox(general);
    palette_->setObjectName(QStringLiteral("jvPALPREF"));
    paletteActive_ = check(general, tag(2015));
    g->addWidget(label(general, tag(2014)), row, 0);
    g->addWidget(palette_, row, 1);
    g->addWidget(paletteActive_, row++, 2);
    blurred_ = check(general, tag(2016));
    g->addWidget(blurred_, row++, 0, 1, 3);
    mainBar_ = check(general, tag(2017));
    g->addWidget(mainBar_, row++, 0, 1, 3);
    secondaryBar_ = check(general, tag(2018));
    g->addWidget(secondaryBar_, row++, 0, 1, 3);
    g->addWidget(label(general, tag(2019)), row++, 0, 1, 3);
    auto* windows = new QHBoxLayout;
    showImages_ = check(general, tag(134));
    showMiniatures_ = check(general, tag(2011));
    showOptions_ = check(general, tag(128));
    showText_ = check(general, tag(2009));
    for (QCheckBox* c : {showImages_, showMiniatures_, showOptions_, showText_})
        windows->addWidget(c);
    g->addLayout(windows, row++, 0, 1, 3);
    recent_ = new QComboBox(general);
    // Item i shows the count for index i, so the combo's index is the stored recentIndex itself,
    // set by load and read back by readControls.
    for (int i = 0; i < Preferences::kRecentIndexCount; ++i)
        recent_->addItem(QString::number(Preferences::recentCountForIndex(i)));
    g->addWidget(label(general, tag(2020)), row, 0);
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(recent_);
    recentRow->addWidget(label(general, tag(2022)));
    recentRow->addStretch();
    g->addLayout(recentRow, row++, 1, 1, 2);
    workArea_ = new QPushButton(general);
    workArea_->setFixedSize(48, 22);
    workAreaDefault_ = translated(new QPushButton(general), tag(2024));
    g->addWidget(label(general, tag(2023)), row, 0);
    g->addWidget(workArea_, row, 1, Qt::AlignLeft);
    g->addWidget(workAreaDefault_, row++, 2);
    auto* zones = new QGroupBox(general);
    zones->setObjectName(QStringLiteral("tsxc_1025"));
    LanguageApplier::setTag(zones, tag(2025));
    zones->setTitle(msg(2025));
    auto* zl = new QHBoxLayout(zones);
    zone_ = new QPushButton(zones);
    zone_->setFixedSize(48, 22);
    zoneDefault_ = translated(new QPushButton(zones), tag(2024));
    zl->addWidget(label(zones, tag(2026)));
    zl->addWidget(zone_);
    zl->addWidget(zoneDefault_);
    zl->addStretch();
    g->addWidget(zones, row++, 0, 1, 3);
    // The radio buttons get ids 0, 1, 2 in the order given, and these ids are the stored mode
    // values: load checks button(mode) and readControls stores checkedId.
    auto radioGroup = [&](int titleTag, std::initializer_list<int> items, QButtonGroup*& group) {
        auto* box = new QGroupBox(general);
        box->setObjectName(QStringLiteral("tsxc_%1").arg(titleTag));
        LanguageApplier::setTag(box, titleTag);
        box->setTitle(msg(titleTag));
        auto* l = new QHBoxLayout(box);
        group = new QButtonGroup(box);
        int id = 0;
        for (int t : items) {
            auto* r = translated(new QRadioButton(box), t);
            group->addButton(r, id++);
            l->addWidget(r);
        }
        l->addStretch();
        g->addWidget(box, row++, 0, 1, 3);
    };
    radioGroup(tag(2027), {tag(737), tag(738), tag(739)}, sizes_);
    radioGroup(tag(2028), {tag(841), tag(842), tag(843)}, curves_);
    g->setRowStretch(row, 1);
    tabs_->addTab(general, msg(719));

    // Page "Dossiers et sous-dossiers".
    auto* folders = new QWidget;
    folders->setObjectName(QStringLiteral("tsxc_727"));
    LanguageApplier::setTag(folders, tag(727));
    auto* f = new QGridLayout(folders);
    // Each folder takes two grid rows, its label on row 2k and its field, button and active box on
    // row 2k+1; the folder at k = 2 uses rows 4 and 5.
    for (int k = 0; k < Preferences::kFolderCount; ++k) {
        f->addWidget(label(folders, kFolderTexts[k].label), 2 * k, 0, 1, 3);
        fields_[k] = new QLineEdit(folders);
        // The path changes only through chooseFolder, which adds the trailing slash.
        fields_[k]->setReadOnly(true);
        fields_[k]->setObjectName(QStringLiteral("ed") +
                                  Preferences::keyOf(Preferences::Folder(k)));
        buttons_[k] = translated(new QPushButton(folders), kFolderTexts[k].button);
        actives_[k] = check(folders, tag(2015));
        f->addWidget(fields_[k], 2 * k + 1, 0);
        f->addWidget(buttons_[k], 2 * k + 1, 1);
        f->addWidget(actives_[k], 2 * k + 1, 2);
        // k is captured by value, so each button opens the chooser for its own folder.
        connect(buttons_[k], &QPushButton::clicked, this, [this, k] { chooseFolder(k); });
    }
    f->setColumnStretch(0, 1);
    f->setRowStretch(2 * Preferences::kFolderCount, 1);
    tabs_->addTab(folders, msg(727));

    ok_ = translated(new QPushButton(this), tag(2012));
    cancel_ = translated(new QPushButton(this), tag(2013));
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // The work-area colour is announced as soon as it is picked, not at Valider, so drawing
    // windows can repaint while the dialog is still open.
    connect(workArea_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(copy_.workAreaColor, this);
        // An invalid colour means the colour dialog was cancelled; the copy stays as it was.
        if (!c.isValid()) return;
        copy_.workAreaColor = c;
        showColours();
        Q_EMIT workAreaColourChanged(c);
    });
    connect(workAreaDefault_, &QPushButton::clicked, this, [this] {
        copy_.workAreaColor = QColor(0xF0, 0xEA, 0xDB); // colour word 14412528
        showColours();
        Q_EMIT workAreaColourChanged(copy_.workAreaColor);
    });
    // Unlike the work-area colour, the zone colour only changes the copy and its swatch; no signal
    // is sent.
    connect(zone_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(copy_.zoneColor, this);
        if (c.isValid()) {
            copy_.zoneColor = c;
            showColours();
        }
    });
    connect(zoneDefault_, &QPushButton::clicked, this, [this] {
        copy_.zoneColor = Qt::black;
        showColours();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful save, so a failed write keeps it open with the
        // edits in place.
        if (validate()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last so the title and every tagged caption created above follow the current language.
    applyLanguage();
}

QPushButton* PreferencesWindow::folderButton(Preferences::Folder key) const
{
    return buttons_[int(key)];
}
QLineEdit* PreferencesWindow::folderField(Preferences::Folder key) const
{
    return fields_[int(key)];
}
QCheckBox* PreferencesWindow::folderActive(Preferences::Folder key) const
{
    return actives_[int(key)];
}

void PreferencesWindow::applyLanguage()
{
    setWindowTitle(msg(681));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
}

void PreferencesWindow::showColours()
{
    paintSwatch(workArea_, copy_.workAreaColor);
    paintSwatch(zone_, copy_.zoneColor);
}

void PreferencesWindow::load()
{
    // The copy is replaced whole, so edits left from an opening that was cancelled are dropped
    // here.
    copy_ = Preferences::global();
    applyLanguage();
    palette_->clear();
    // The palettes by number; a number beyond them (a palette removed since)
    // stays choosable as it is.
    const QStringList palettes = ShellState::global().paletteFolders;
    // Each item's data is its palette number, its position in paletteFolders: with three palettes
    // and paletteNumber 5, a fourth item "5" with data 5 is added and selected.
    for (int i = 0; i < palettes.size(); ++i)
        palette_->addItem(palettes[i], i);
    if (copy_.paletteNumber >= palettes.size())
        palette_->addItem(QString::number(copy_.paletteNumber), copy_.paletteNumber);
    // When no item carries the number, findData gives -1 and the combo shows no selection.
    palette_->setCurrentIndex(palette_->findData(copy_.paletteNumber));
    paletteActive_->setChecked(copy_.autoPalette);
    blurred_->setChecked(copy_.blurredOutline);
    mainBar_->setChecked(copy_.showMainToolbar);
    secondaryBar_->setChecked(copy_.showSecondaryToolbar);
    showImages_->setChecked(copy_.showImagesOnNewShield);
    showMiniatures_->setChecked(copy_.showMiniaturesOnNewShield);
    showOptions_->setChecked(copy_.showOptionsOnNewShield);
    showText_->setChecked(copy_.showTextOnNewShield);
    recent_->setCurrentIndex(copy_.recentIndex);
    // button(id) is null for a mode outside 0..2, and then no radio is checked; readControls later
    // stores 0 because checkedId is -1.
    if (auto* b = sizes_->button(copy_.zoneSizeMode)) b->setChecked(true);
    if (auto* b = curves_->button(copy_.curvesSizeMode)) b->setChecked(true);
    for (int k = 0; k < Preferences::kFolderCount; ++k) {
        const auto& s = copy_.folder(Preferences::Folder(k));
        fields_[k]->setText(s.path);
        actives_[k]->setChecked(s.active);
    }
    showColours();
    tabs_->setCurrentIndex(0);
}

void PreferencesWindow::chooseFolder(int k)
{
    QString start = fields_[k]->text();
    // An empty field starts the chooser at the folder's default location.
    if (start.isEmpty()) start = copy_.defaultFolder(Preferences::Folder(k));
    QString chosen = prompts().chooseFolder(msg(709), start);
    // An empty answer means the chooser was cancelled; the field keeps its path.
    if (chosen.isEmpty()) return;
    // Folders are kept with a trailing slash, so "/data/x" becomes "/data/x/".
    if (!chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
    fields_[k]->setText(chosen);
}

void PreferencesWindow::readControls()
{
    // The qMax calls turn "no selection" into 0: missing item data reads as 0 and an index or
    // checked id of -1 becomes 0.
    copy_.paletteNumber = qMax(0, palette_->currentData().toInt());
    copy_.autoPalette = paletteActive_->isChecked();
    copy_.blurredOutline = blurred_->isChecked();
    copy_.showMainToolbar = mainBar_->isChecked();
    copy_.showSecondaryToolbar = secondaryBar_->isChecked();
    copy_.showImagesOnNewShield = showImages_->isChecked();
    copy_.showMiniaturesOnNewShield = showMiniatures_->isChecked();
    copy_.showOptionsOnNewShield = showOptions_->isChecked();
    copy_.showTextOnNewShield = showText_->isChecked();
    copy_.recentIndex = qMax(0, recent_->currentIndex());
    copy_.zoneSizeMode = qMax(0, sizes_->checkedId());
    copy_.curvesSizeMode = qMax(0, curves_->checkedId());
    for (int k = 0; k < Preferences::kFolderCount; ++k) {
        auto& s = copy_.folder(Preferences::Folder(k));
        s.path = fields_[k]->text();
        s.active = actives_[k]->isChecked();
    }
}

bool PreferencesWindow::validate()
{
    readControls();
    Preferences& current = Preferences::global();
    // The copy is in force as soon as it is assigned; save writes it to the file, and on failure
    // the error names that file and the dialog stays open.
    current = copy_;
    if (!current.save()) {
        prompts().error(msg(2003) + current.file());
        return false;
    }
    // Sent only after the file was written.
    Q_EMIT preferencesChanged();
    return true;
}

int PreferencesWindow::exec()
{
    // load runs on every opening, so the dialog always starts from the current preferences on its
    // first page.
    load();
    return QDialog::exec();
}

} // namespace qiro
