#pragma once
// A prompter for tests: records every question and answers from a queue.
// When the queue is empty a question is answered with its default
// (Ok, No, Cancel, "") and recorded as unanswered, so a test can tell that
// code asked something it did not expect.

#include "Prompter.h"

#include <QString>
#include <deque>
#include <vector>

namespace qiro::test {

struct AskedQuestion {
    QString text;
    Prompter::Kind kind = Prompter::Kind::Information;
    Prompter::Buttons buttons = Prompter::Buttons::Ok;
    bool withCheck = false;
    bool answered = false; // false when the queue was empty
};

class ScriptedPrompter final : public Prompter {
public:
    // Queued answers for ask()/askWithCheck(), in order.
    std::deque<Answer> answers;
    // Queued states of the check box, applied by askWithCheck().
    std::deque<bool> checkStates;
    // Queued answers for the file and folder choosers.
    std::deque<QString> paths;

    std::vector<AskedQuestion> asked;

    Answer ask(const QString& text, Kind kind, Buttons buttons) override;
    Answer askWithCheck(const QString& text, const QString& checkCaption, bool& silenced, Kind kind,
                        Buttons buttons) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;

    // The texts asked so far.
    QStringList texts() const;

private:
    Answer next(Buttons buttons, bool& answered);
    QString nextPath();
};

// Installs a fresh ScriptedPrompter for the lifetime of the guard and gives it
// back; the previous prompter is restored afterwards.
class ScopedPrompter {
public:
    ScopedPrompter();
    ~ScopedPrompter();
    ScriptedPrompter& operator*() { return *p_; }
    ScriptedPrompter* operator->() { return p_; }

private:
    ScriptedPrompter* p_;
    std::unique_ptr<Prompter> previous_;
};

} // namespace qiro::test
