/*
 * Asks for the name of a new armorial. Both Enter in the field and the OK button lead to validate.
 * validate accepts the dialog only when ArmorialCreation::checkName reports no failure; otherwise
 * it shows the failure's message and keeps the dialog open with the name selected for retyping.
 * The caller reads name() after exec().
 */
#include "ArmorialNameDialog.h"

#include "armorial/ArmorialCreation.h"
#include "document/ui/DialogButtons.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

constexpr int kCaption = tag(467);
constexpr int kNameLabel = tag(468);
constexpr int kExplanation = tag(469);
constexpr int kExplanationEnd = tag(470);

} // namespace

ArmorialNameDialog::ArmorialNameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XNarm"));
    setWindowTitle(msg(kCaption));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("ed"));
    auto* explanation =
        new QLabel(msg(kExplanation) + QStringLiteral("\r\n") + msg(kExplanationEnd), this);
    explanation->setWordWrap(true);
    const DialogButtons buttons = DialogButtons::make(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(msg(kNameLabel), this));
    layout->addWidget(name_);
    layout->addWidget(explanation);
    layout->addLayout(buttons.row);
    // The width is fixed at 420, and the height follows what the layout needs.
    resize(420, sizeHint().height());
    // Enter in the field runs the same check as OK, so no key accepts a name unchecked.
    connect(name_, &QLineEdit::returnPressed, this, &ArmorialNameDialog::validate);
    connect(buttons.ok, &QPushButton::clicked, this, &ArmorialNameDialog::validate);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString ArmorialNameDialog::name() const
{
    return name_->text();
}

void ArmorialNameDialog::validate()
{
    const QString n = name();
    const auto failure = ArmorialCreation::checkName(n);
    if (failure == ArmorialCreation::Failure::None) {
        accept();
        return;
    }
    // No location is passed here, whereas ArmorialPanel::newArmorial passes the creation result's
    // place for its failures.
    prompts().error(ArmorialCreation::message(failure, n, QString()));
    // Selecting the refused name lets the next keystrokes replace it.
    name_->selectAll();
    name_->setFocus();
}

} // namespace qiro
