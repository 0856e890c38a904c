/*
 * Implements Prompter with QMessageBox and QFileDialog. Each kind maps to a message box icon and
 * each button set to standard buttons. exec()'s result maps back to an Answer. Boxes and dialogs
 * are parented on the active window and captioned with the given title, or with the application's
 * display name when that is empty.
 */
#include "QtPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>

namespace qiro {
namespace {

QMessageBox::Icon iconOf(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Information:
        return QMessageBox::Information;
    case Prompter::Kind::Warning:
        return QMessageBox::Warning;
    case Prompter::Kind::Error:
        return QMessageBox::Critical;
    case Prompter::Kind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators listed above.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Prompter::Buttons b)
{
    switch (b) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesCancel:
        return QMessageBox::Yes | QMessageBox::Cancel;
    }
    // As above, only a value outside the listed sets gets a lone OK.
    return QMessageBox::Ok;
}

Prompter::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Prompter::Answer::Ok;
    case QMessageBox::Yes:
        return Prompter::Answer::Yes;
    case QMessageBox::No:
        return Prompter::Answer::No;
    // Any other result, Cancel or a box closed without a button, counts as Cancel.
    default:
        return Prompter::Answer::Cancel;
    }
}

} // namespace

QWidget* QtPrompter::parent()
{
    // Null when no window of the application is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QString QtPrompter::title() const
{
    return title_.isEmpty() ? QApplication::applicationDisplayName() : title_;
}

Prompter::Answer QtPrompter::ask(const QString& text, Kind kind, Buttons buttons)
{
    QMessageBox box(iconOf(kind), title(), text, buttonsOf(buttons), parent());
    return answerOf(box.exec());
}

Prompter::Answer QtPrompter::askWithCheck(const QString& text, const QString& checkCaption,
                                          bool& silenced, Kind kind, Buttons buttons)
{
    QMessageBox box(iconOf(kind), title(), text, buttonsOf(buttons), parent());
    // The box owns the check box, and both live on this stack frame; the check state is read after
    // exec() returns and before they are destroyed.
    auto* check = new QCheckBox(checkCaption, &box);
    check->setChecked(silenced);
    box.setCheckBox(check);
    const int result = box.exec();
    // silenced takes the box's final state whatever the answer, so a ticked box with Cancel still
    // silences.
    silenced = check->isChecked();
    return answerOf(result);
}

QString QtPrompter::openFile(const QString& title, const QString& folder, const QString& filter)
{
    // QFileDialog returns an empty string when the user cancels, and callers get that unchanged.
    return QFileDialog::getOpenFileName(parent(), title, folder, filter);
}

QString QtPrompter::saveFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent(), title, folder, filter);
}

QString QtPrompter::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent(), title, folder);
}

} // namespace qiro
