/*
 * A modal dialog that edits a CaptureNaming held by reference, built in one of two layouts from
 * the same grid of widgets. The folder picked with the button lives only in folder_ until the
 * dialog closes. OK runs validate, which copies folder_, the name and, for captures only, the
 * width and the check box into the naming, then passes the start text to CaptureNaming::validate
 * before accepting. Cancel in the captures layout still copies the folder, width and check box.
 * Cancel in the cutting layout writes nothing. Texts for the tagged widgets and the title are
 * applied in showEvent.
 */
#include "NumberingDialog.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace keldoran {

using qiro::LanguageApplier;
using qiro::msg;

// folder_ starts as a copy of naming.folder, so a folder chosen here reaches the naming only
// through validate or the capture cancel.
NumberingDialog::NumberingDialog(CaptureNaming& naming, Mode mode, QWidget* parent)
    : QDialog(parent), naming_(naming), mode_(mode), folder_(naming.folder)
{
    setObjectName(mode == Mode::Cutting ? QStringLiteral("TFND") : QStringLiteral("TFAP"));
    // The cutting layout is 46 pixels shorter because its folder, name and check box rows are
    // hidden below.
    setFixedSize(354, mode == Mode::Cutting ? 192 : 238);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Builds a label with an object name and a language tag but no text; LanguageApplier fills the
    // text when the dialog is shown.
    auto label = [&](const char* name, int tag) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        LanguageApplier::setTag(l, tag);
        return l;
    };
    auto* folderButton = new QPushButton(this);
    folderButton->setObjectName(QStringLiteral("tsxc_fla_1"));
    LanguageApplier::setTag(folderButton, 132);
    folderLabel_ = new QLabel(QDir::toNativeSeparators(folder_), this);
    folderLabel_->setAlignment(Qt::AlignCenter);
    grid->addWidget(folderButton, row++, 0, 1, 2);
    grid->addWidget(folderLabel_, row++, 0, 1, 2);
    connect(folderButton, &QPushButton::clicked, this, [this] {
        const QString chosen = qiro::prompts().chooseFolder(msg(132), folder_);
        // An empty result is taken as a cancelled choice and leaves the folder as it was.
        if (!chosen.isEmpty()) setFolder(chosen);
    });
    name_ = new QLineEdit(naming.name, this);
    name_->setObjectName(QStringLiteral("capN"));
    QLabel* nameLabel = label("tsxc_fla_3", 133);
    grid->addWidget(nameLabel, row, 0);
    grid->addWidget(name_, row++, 1);
    widths_ = new QComboBox(this);
    widths_->setObjectName(QStringLiteral("ckc"));
    // Items run "01", "001", … "000001", so item i stands for i + 2 digits; width() and setWidth
    // depend on this order. For example, d = 4 gives "0001".
    for (int d = 2; d <= 6; ++d)
        widths_->addItem(QStringLiteral("1").rightJustified(d, QLatin1Char('0')));
    grid->addWidget(label("tsxc_fla_4", 134), row, 0);
    grid->addWidget(widths_, row++, 1);
    // The start field begins at "1" and is not read from the naming.
    start_ = new QLineEdit(QStringLiteral("1"), this);
    start_->setObjectName(QStringLiteral("edrg"));
    grid->addWidget(label("tsxc_fla_5", 135), row, 0);
    grid->addWidget(start_, row++, 1);
    automatic_ = new QCheckBox(this);
    automatic_->setObjectName(QStringLiteral("tsxc_fla_6"));
    LanguageApplier::setTag(automatic_, 136);
    automatic_->setChecked(naming.automatic);
    grid->addWidget(automatic_, row++, 0, 1, 2);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("tsxc_btOK"));
    LanguageApplier::setTag(ok, 98);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("tsxc_btAN"));
    LanguageApplier::setTag(cancel, 99);
    grid->addWidget(ok, row, 0);
    grid->addWidget(cancel, row, 1);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The naming is updated before accept(), so the caller sees the new values as soon as
        // exec() returns.
        validate();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The capture dialog keeps the folder, the width and the box as set;
        // the prefix and the counter stay as they were.
        if (mode_ == Mode::Captures) {
            naming_.folder = folder_;
            naming_.digits = width();
            naming_.automatic = automatic_->isChecked();
        }
        reject();
    });

    if (mode == Mode::Cutting) {
        // The cut has its own numbering: the name, the box and the folder
        // stay hidden; the list starts at "01".
        for (QWidget* w : std::initializer_list<QWidget*>{folderButton, folderLabel_, name_,
                                                          nameLabel, automatic_})
            w->hide();
        // The cutting list starts at "01" whatever naming.digits holds.
        setWidth(2);
    } else {
        setWidth(naming.digits);
    }
}

int NumberingDialog::width() const
{
    return widths_->currentIndex() + 2;
}

void NumberingDialog::setWidth(int digits)
{
    // Out-of-range widths are clamped, not rejected: 9 selects index 4 ("000001") and 0 selects
    // index 0 ("01").
    widths_->setCurrentIndex(std::clamp(digits, 2, 6) - 2);
}

void NumberingDialog::setFolder(const QString& folder)
{
    // The path is normalised before it is stored and shown. For example, "C:/a/b/../c/" becomes
    // "C:/a/c", and the label shows it with native separators.
    folder_ = QDir::cleanPath(folder);
    folderLabel_->setText(QDir::toNativeSeparators(folder_));
}

void NumberingDialog::validate()
{
    naming_.folder = folder_;
    // The cutting layout hides the name box, so it stores an empty name instead of the box's text.
    naming_.name = mode_ == Mode::Cutting ? QString() : name_->text();
    if (mode_ == Mode::Captures) {
        naming_.digits = width();
        naming_.automatic = automatic_->isChecked();
    }
    // The start text goes through unparsed; reading it as a counter is left to
    // CaptureNaming::validate.
    naming_.validate(start_->text());
}

void NumberingDialog::showEvent(QShowEvent* event)
{
    // The language is applied on every show, so the tagged labels, buttons and check box get the
    // current language's texts before the dialog appears.
    LanguageApplier::applyToWindow(this, qiro::LanguageTable::global(),
                                   LanguageApplier::Variant::Retoucher);
    setWindowTitle(msg(131));
    QDialog::showEvent(event);
}

} // namespace keldoran
