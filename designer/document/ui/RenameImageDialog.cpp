/*
 * Asks for a new name for one image of a drawing and returns it only if the drawing can take it.
 * The constructor fills the edit with the image's name, and validate checks the text in a fixed
 * order. Some refusals close the window, while others show a message and leave it open for another
 * try.
 */
#include "RenameImageDialog.h"

#include "DialogButtons.h"
#include "LanguageTable.h"
#include "Prompter.h"
#include "document/ImageNames.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro {

RenameImageDialog::RenameImageDialog(const Drawing& drawing, int index, QWidget* parent)
    : QDialog(parent), drawing_(drawing), index_(index)
{
    setObjectName(QStringLiteral("XNim"));
    setWindowTitle(msg(346));
    ed_ = new QLineEdit(this);
    ed_->setObjectName(QStringLiteral("ed"));
    ed_->setMaxLength(200);
    // An index outside the drawing leaves the edit empty.
    if (index >= 0 && index <= drawing.lastIndex()) ed_->setText(drawing.image(index).name);
    ed_->selectAll();
    const DialogButtons buttons = DialogButtons::make(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ed_);
    layout->addLayout(buttons.row);
    setMinimumWidth(280);
    connect(ok_, &QPushButton::clicked, this, &RenameImageDialog::validate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameImageDialog::validate()
{
    const QString name = ed_->text();
    if (name.isEmpty()) return;
    // Typing the current name back is treated as a refusal, so ask returns nothing.
    if (index_ >= 0 && index_ <= drawing_.lastIndex() && drawing_.image(index_).name == name) {
        reject();
        return;
    }
    // A name already in use shows the error and then closes the window, unlike the two checks
    // below, which leave it open for correction.
    if (!drawing_.nameIsFree(name)) {
        prompts().error(msg(607));
        reject();
        return;
    }
    if (!ImageNames::startsWithLetter(name)) {
        prompts().error(msg(196));
        return;
    }
    if (!ImageNames::isSafeForFiles(name)) {
        prompts().error(ImageNames::refusal(name));
        return;
    }
    accepted_ = name;
    accept();
}

std::optional<QString> RenameImageDialog::ask(const Drawing& drawing, int index, QWidget* parent)
{
    RenameImageDialog window(drawing, index, parent);
    // A new window is built for each call. An empty accepted name is turned into "nothing", just
    // as a refusal is.
    if (window.exec() != QDialog::Accepted || window.acceptedName().isEmpty()) return {};
    return window.acceptedName();
}

} // namespace qiro
