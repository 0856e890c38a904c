/*
 * A dialog that edits the curves preferences on two tabs: general settings (tool bar check boxes,
 * five colour buttons each with a reset button, the preview width list) and folders (a path field
 * and an active box per key). Edits are kept in maps keyed by preference key, and nothing reaches
 * the preferences object until apply. OK calls apply, which writes every value, saves the file,
 * and closes the dialog only when saving succeeds. Cancel only rejects.
 */
#include "CurvesPreferencesWindow.h"

#include "curves/CurvesMessages.h"
#include "curves/CurvesPreferences.h"
#include "curves/TraceDrawing.h"

#include "ColorWord.h"
#include "Prompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qiro::curves {

namespace {

void paintButton(QPushButton* b, int word)
{
    const QColor c = colorFromWord(std::uint32_t(word));
    // The button shows its colour through a style sheet, and has no text.
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
    b->setText(QString());
}

} // namespace

QPushButton* CurvesPreferencesWindow::colourButton(const QString& key, int value)
{
    auto* b = new QPushButton(this);
    // The object name is "colour" plus the key, so each button can be found by name.
    b->setObjectName(QStringLiteral("colour") + key);
    b->setFixedWidth(60);
    // colours_ holds the current word for the key. The click handler reads it as the dialog's
    // initial colour and writes the new pick back.
    colours_[key] = value;
    colourButtons_[key] = b;
    paintButton(b, value);
    connect(b, &QPushButton::clicked, this, [this, key, b] {
        const QColor c = QColorDialog::getColor(colorFromWord(std::uint32_t(colours_[key])), this);
        // A cancelled colour dialog returns an invalid colour, which leaves the value unchanged.
        if (!c.isValid()) return;
        colours_[key] = int(wordFromColor(c));
        paintButton(b, colours_[key]);
    });
    return b;
}

CurvesPreferencesWindow::CurvesPreferencesWindow(CurvesPreferences& prefs, QWidget* parent)
    : QDialog(parent), prefs_(prefs)
{
    setObjectName(QStringLiteral("FPRF"));
    setWindowTitle(vmsg(564));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto* general = new QWidget(tabs);
    auto* form = new QFormLayout(general);
    horizontal_ = new QCheckBox(vmsg(567), general);
    vertical_ = new QCheckBox(vmsg(568), general);
    horizontal_->setChecked(prefs.horizontalBar());
    vertical_->setChecked(prefs.verticalBar());
    form->addRow(horizontal_);
    form->addRow(vertical_);
    // Each colour with its default.
    struct Colour {
        const char* key;
        int message;
        int value;
        int fallback;
    };
    // Each row gives the key, the caption message, the current value and the value its reset
    // button restores.
    const Colour colours[] = {
        {"OD", 569, prefs.backgroundColour(), 16777215},
        {"ZD", 570, prefs.traceColour(), kDefaultTraceColour},
        {"ZE", 571, prefs.gridMajorColour(), 14277043},
        {"ZF", 571, prefs.gridMinorColour(), 16580063},
        {"ZH", 573, prefs.previewColour(), 0},
    };
    for (const Colour& c : colours) {
        auto* row = new QHBoxLayout;
        // colourButton registers the key in colours_, so apply writes exactly these keys.
        QPushButton* b = colourButton(QLatin1String(c.key), c.value);
        auto* reset = new QPushButton(vmsg(574), general);
        const QString key = QLatin1String(c.key);
        const int fallback = c.fallback;
        // Reset only changes the map and the button. The preferences get the value at apply.
        connect(reset, &QPushButton::clicked, this, [this, key, b, fallback] {
            colours_[key] = fallback;
            paintButton(b, fallback);
        });
        row->addWidget(b);
        row->addWidget(reset);
        row->addStretch();
        form->addRow(vmsg(c.message), row);
    }
    width_ = new QComboBox(general);
    for (int w : CurvesPreferences::previewWidths())
        width_->addItem(QString::number(w));
    width_->setCurrentIndex(
        std::max(0, int(CurvesPreferences::previewWidths().indexOf(prefs.previewWidth()))));
    form->addRow(vmsg(572), width_);
    tabs->addTab(general, vmsg(565));

    auto* foldersPage = new QWidget(tabs);
    auto* grid = new QGridLayout(foldersPage);
    const std::pair<const char*, int> folders[] = {
        {"DP", 575}, {"DB", 576}, {"DJ", 577}, {"DG", 578}, {"DI", 579}};
    int r = 0;
    for (const auto& [key, message] : folders) {
        const QString k = QLatin1String(key);
        grid->addWidget(new QLabel(vmsg(message), foldersPage), r, 0);
        auto* edit = new QLineEdit(prefs.folderPath(k), foldersPage);
        auto* box = new QCheckBox(vmsg(580), foldersPage);
        box->setChecked(prefs.folderActive(k));
        // folders_ and active_ get the same keys, so apply can find each edit's check box with
        // active_[key].
        folders_[k] = edit;
        active_[k] = box;
        grid->addWidget(edit, r, 1);
        grid->addWidget(box, r, 2);
        ++r;
    }
    tabs->addTab(foldersPage, vmsg(566));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(vmsg(581), QDialogButtonBox::AcceptRole);
    buttons->addButton(vmsg(582), QDialogButtonBox::RejectRole);
    // OK is wired by hand rather than through accepted, so the dialog stays open when saving
    // fails. Cancel goes through rejected.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool CurvesPreferencesWindow::apply()
{
    // Booleans are stored as "1" or "0".
    prefs_.setValue("OA", horizontal_->isChecked() ? "1" : "0");
    prefs_.setValue("OB", vertical_->isChecked() ? "1" : "0");
    for (auto it = colours_.cbegin(); it != colours_.cend(); ++it)
        prefs_.setValue(it.key(), QString::number(it.value()));
    // The combo's index is stored, not the width it shows.
    prefs_.setValue("ZG", QString::number(width_->currentIndex()));
    for (auto it = folders_.cbegin(); it != folders_.cend(); ++it)
        prefs_.setFolder(it.key(), active_[it.key()]->isChecked(), it.value()->text());
    QString error;
    // The values are already set in prefs_ before save. A failed save reports the error on a new
    // line and returns false, leaving them there.
    if (!prefs_.save(&error)) {
        prompts().error(vmsg(595) + QLatin1Char('\n') + error);
        return false;
    }
    return true;
}

} // namespace qiro::curves
