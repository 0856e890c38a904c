/*
 * Dialog for the size of a copy of the arms. It shows the current size read-only and keeps the
 * copy's width and height tied together through LayerOperations while either is typed. A
 * percentage, picked from the list or typed, sets both from the current size. A typed percentage
 * is only applied on Return, on leaving its edit, or on validate. validate stores an accepted size
 * in LayerSession::global().armsCopySize before closing, and ask reuses one window, prepared
 * afresh on each call.
 */
#include "ArmsCopySizeDialog.h"

#include "Bitmap.h"
#include "DialogButtons.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "layers/LayerOperations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {

const QList<int>& ArmsCopySizeDialog::percentages()
{
    // Each item's data is its value, which showPercentage looks up with findData.
    static const QList<int> list = {10,  20,  30,  40,  50,  60,  70,  80,  90,
                                    100, 120, 140, 160, 200, 250, 300, 350, 400};
    return list;
}

ArmsCopySizeDialog::ArmsCopySizeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPED"));
    auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(70);
        return e;
    };
    // The two edits of the current size are read-only; prepare fills them.
    edTAL_ = edit("edTAL", true);
    edTAH_ = edit("edTAH", true);
    edTEL_ = edit("edTEL", false);
    edTEH_ = edit("edTEH", false);
    edPCTG_ = edit("edPCTG", false);
    edPCTG_->setFixedWidth(50);
    cbPCTG_ = new QComboBox(this);
    cbPCTG_->setObjectName(QStringLiteral("cbPCTG"));
    for (int p : percentages())
        cbPCTG_->addItem(QString::number(p), p);
    // labels_ 0 and 1 belong to the current size, 2 and 3 to the copy, and 4 precedes the
    // percentage. Label 5 holds the "%" sign, which applyLanguage leaves alone.
    for (QLabel*& l : labels_)
        l = new QLabel(this);

    // "Actuelle :" and "Copie :", each a width and a height.
    auto sizeBox = [this](QGroupBox*& box, QLabel* w, QLineEdit* we, QLabel* h, QLineEdit* he) {
        box = new QGroupBox(this);
        auto* g = new QGridLayout(box);
        g->addWidget(w, 0, 0);
        g->addWidget(we, 0, 1);
        g->addWidget(h, 1, 0);
        g->addWidget(he, 1, 1);
    };
    sizeBox(currentBox_, labels_[0], edTAL_, labels_[1], edTAH_);
    sizeBox(copyBox_, labels_[2], edTEL_, labels_[3], edTEH_);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(labels_[4]);
    percentRow->addWidget(cbPCTG_);
    percentRow->addWidget(edPCTG_);
    percentRow->addWidget(labels_[5]);
    percentRow->addStretch(1);
    labels_[5]->setText(QStringLiteral("%"));

    const DialogButtons buttons = DialogButtons::make(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Keeps Return in an edit from pressing the cancel button.
    cancel_->setAutoDefault(false);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(currentBox_);
    boxes->addWidget(copyBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(percentRow);
    layout->addLayout(buttons.row);
    // The window keeps the fixed size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only for a user choice, so setCurrentIndex in showPercentage does not come
    // back here.
    connect(cbPCTG_, &QComboBox::activated, this,
            [this](int i) { choosePercentage(cbPCTG_->itemData(i).toInt()); });
    // setText does not emit textEdited, so percentTyped_ marks only text the user changed.
    connect(edPCTG_, &QLineEdit::textEdited, this, [this] { percentTyped_ = true; });
    // Return applies the percentage without closing the window; Return in
    // the other edits presses "Valider".
    edPCTG_->installEventFilter(this);
    // The event filter takes Return, so this runs mainly when focus leaves the edit; the flag
    // keeps it from reapplying text that was already applied.
    connect(edPCTG_, &QLineEdit::editingFinished, this, [this] {
        if (percentTyped_) applyPercentageText();
    });
    // setText on the other edit does not emit textEdited, so the two handlers never trigger each
    // other.
    connect(edTEL_, &QLineEdit::textEdited, this, &ArmsCopySizeDialog::widthTyped);
    connect(edTEH_, &QLineEdit::textEdited, this, &ArmsCopySizeDialog::heightTyped);
    connect(ok_, &QPushButton::clicked, this, &ArmsCopySizeDialog::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    applyLanguage();
    // Starts from a 0 x 0 size until ask prepares the real one.
    prepare(QSize(0, 0));
}

void ArmsCopySizeDialog::applyLanguage()
{
    setWindowTitle(msg(485));
    currentBox_->setTitle(msg(2251));
    copyBox_->setTitle(msg(2252));
    labels_[0]->setText(msg(2253));
    labels_[1]->setText(msg(2254));
    labels_[2]->setText(msg(2253));
    labels_[3]->setText(msg(2254));
    labels_[4]->setText(msg(2255));
    ok_->setText(msg(2012));
    cancel_->setText(msg(2013));
}

void ArmsCopySizeDialog::showCopySize(QSize size)
{
    edTEL_->setText(QString::number(size.width()));
    edTEH_->setText(QString::number(size.height()));
}

void ArmsCopySizeDialog::showPercentage(int percentage)
{
    edPCTG_->setText(QString::number(percentage));
    // A percentage the dialog shows itself counts as not typed.
    percentTyped_ = false;
    const int item = cbPCTG_->findData(percentage);
    // A value outside the list leaves the combo on its previous item.
    if (item >= 0) cbPCTG_->setCurrentIndex(item);
}

void ArmsCopySizeDialog::prepare(QSize current)
{
    current_ = current;
    edTAL_->setText(QString::number(current.width()));
    edTAH_->setText(QString::number(current.height()));
    showCopySize(current);
    showPercentage(100);
}

void ArmsCopySizeDialog::choosePercentage(int percentage)
{
    showPercentage(percentage);
    showCopySize(LayerOperations::copySizeForPercentage(current_, percentage));
}

void ArmsCopySizeDialog::applyPercentageText()
{
    percentTyped_ = false;
    const auto entry = LayerOperations::copySizeForPercentageText(edPCTG_->text(), current_);
    // A rejected entry puts the dialog back to 100% and the current size, then shows the error.
    if (entry.message != 0) {
        showPercentage(100);
        showCopySize(current_);
        prompts().error(msg(161));
        return;
    }
    showPercentage(entry.percentage);
    showCopySize(entry.size);
}

void ArmsCopySizeDialog::widthTyped(const QString& text)
{
    // Text that does not parse leaves the height as it is.
    if (const auto w = LayerOperations::parseInteger(text))
        edTEH_->setText(QString::number(LayerOperations::copyHeightForWidth(*w, current_)));
}

void ArmsCopySizeDialog::heightTyped(const QString& text)
{
    if (const auto h = LayerOperations::parseInteger(text))
        edTEL_->setText(QString::number(LayerOperations::copyWidthForHeight(*h, current_)));
}

void ArmsCopySizeDialog::validate()
{
    // A pending typed percentage is applied first and the dialog stays open, so the user sees the
    // resulting size before validating again.
    if (percentTyped_) {
        applyPercentageText();
        return;
    }
    const auto entry = LayerOperations::acceptCopySize(edTEL_->text(), edTEH_->text());
    // An entry that yields nothing leaves the dialog open with no message.
    if (!entry) return;
    if (entry->message != 0) {
        // armsCopySize is reset to 0 x 0 only when the entry carries a message; a refusal by
        // sizeAcceptable below leaves it as it was.
        LayerSession::global().armsCopySize = QSize(0, 0);
        prompts().error(msg(entry->message));
        return;
    }
    const QSize size = entry->size;
    if (!sizeAcceptable(size.width(), size.height())) {
        prompts().error(msg(2151) + QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
        return;
    }
    LayerSession::global().armsCopySize = size;
    accept();
}

bool ArmsCopySizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edPCTG_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            applyPercentageText();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ArmsCopySizeDialog::ask(QSize current, QWidget* parent)
{
    // The QPointer becomes null if the window is destroyed, for example with its parent, and a new
    // window is then made. While one lives, the parent passed on later calls is not used.
    static QPointer<ArmsCopySizeDialog> window;
    if (!window) window = new ArmsCopySizeDialog(parent);
    // The language is applied again on every call.
    window->applyLanguage();
    window->prepare(current);
    return window->exec() == QDialog::Accepted;
}

} // namespace qiro
