#pragma once
// The one seam through which logic asks the user something.
//
// Logic never opens a message box or a file dialog itself: it calls prompts(),
// which the application sets to the Qt implementation (QtPrompter) and tests
// set to a scripted one that records the questions and answers from a queue.

#include <QString>
#include <QStringList>
#include <memory>

namespace qiro {

class Prompter {
public:
    enum class Kind { Information, Warning, Error, Confirmation };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel, YesCancel };

    virtual ~Prompter() = default;

    // The general message: text, its kind and buttons; returns the button.
    virtual Answer ask(const QString& text, Kind kind, Buttons buttons) = 0;

    // The message with a silencing check box: the box starts ticked when
    // silenced is set, and its state is written back into silenced.
    virtual Answer askWithCheck(const QString& text, const QString& checkCaption, bool& silenced,
                                Kind kind, Buttons buttons) = 0;

    // File and folder choosers; an empty string when cancelled.
    // filter uses Qt's syntax ("Drawings (*.ptg);;All (*)").
    virtual QString openFile(const QString& title, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& folder,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;

    // The answer of a question nobody answers: Ok, No for yes/no, else Cancel.
    static Answer defaultAnswer(Buttons buttons);

    // Conveniences over ask().
    void information(const QString& text) { ask(text, Kind::Information, Buttons::Ok); }
    void warning(const QString& text) { ask(text, Kind::Warning, Buttons::Ok); }
    void error(const QString& text) { ask(text, Kind::Error, Buttons::Ok); }
    bool yesNo(const QString& text)
    {
        return ask(text, Kind::Confirmation, Buttons::YesNo) == Answer::Yes;
    }
    Answer yesNoCancel(const QString& text)
    {
        return ask(text, Kind::Confirmation, Buttons::YesNoCancel);
    }
};

// The installed prompter. Never null: before anything is installed it is a
// prompter that answers every question with its default (Ok, No, Cancel, "")
// and writes the text to the log, so that headless tools never block.
Prompter& prompts();
// Installs p (ownership taken) and returns the previous one.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> p);

} // namespace qiro
