/*
 * Answers prompts from queues the test fills and logs every prompt in asked, in call order, with
 * whether a queued answer was there for it. Questions draw on answers, check boxes on checkStates
 * and the file and folder choosers on paths. ScopedPrompter installs a fresh instance and
 * reinstalls the previous prompter when it is destroyed.
 */
#include "ScriptedPrompter.h"

namespace qiro::test {

Prompter::Answer ScriptedPrompter::next(Buttons buttons, bool& answered)
{
    // Once the queue is empty, the buttons' default answer is given and the question is flagged
    // unanswered.
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        answered = true;
        return a;
    }
    answered = false;
    return defaultAnswer(buttons);
}

QString ScriptedPrompter::nextPath()
{
    if (paths.empty()) return {};
    QString p = paths.front();
    paths.pop_front();
    return p;
}

Prompter::Answer ScriptedPrompter::ask(const QString& text, Kind kind, Buttons buttons)
{
    AskedQuestion q{text, kind, buttons, false, false};
    Answer a = next(buttons, q.answered);
    // The record is pushed only after next() has set its answered flag.
    asked.push_back(q);
    return a;
}

Prompter::Answer ScriptedPrompter::askWithCheck(const QString& text, const QString&, bool& silenced,
                                                Kind kind, Buttons buttons)
{
    AskedQuestion q{text, kind, buttons, true, false};
    Answer a = next(buttons, q.answered);
    // With no queued state, silenced keeps the value the caller passed in.
    if (!checkStates.empty()) {
        silenced = checkStates.front();
        checkStates.pop_front();
    }
    asked.push_back(q);
    return a;
}

QString ScriptedPrompter::openFile(const QString& title, const QString&, const QString&)
{
    // Choosers are logged as Information with OkCancel; answered tells whether a path was queued,
    // and an empty string comes back otherwise.
    asked.push_back({title, Kind::Information, Buttons::OkCancel, false, !paths.empty()});
    return nextPath();
}

QString ScriptedPrompter::saveFile(const QString& title, const QString&, const QString&)
{
    asked.push_back({title, Kind::Information, Buttons::OkCancel, false, !paths.empty()});
    return nextPath();
}

QString ScriptedPrompter::chooseFolder(const QString& title, const QString&)
{
    asked.push_back({title, Kind::Information, Buttons::OkCancel, false, !paths.empty()});
    return nextPath();
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const auto& q : asked)
        out << q.text;
    return out;
}

ScopedPrompter::ScopedPrompter()
{
    auto p = std::make_unique<ScriptedPrompter>();
    // The raw pointer is taken before the move leaves p empty.
    p_ = p.get();
    previous_ = setPrompter(std::move(p));
}

ScopedPrompter::~ScopedPrompter()
{
    setPrompter(std::move(previous_));
}

} // namespace qiro::test
