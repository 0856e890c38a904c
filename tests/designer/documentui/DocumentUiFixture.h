#pragma once
// A started main window on a fresh program folder, with the helpers the
// drawing-window tests share: new drawings named from the prompt queue,
// answering a modal window, letting closed windows go.

#include "ShellFixture.h"

#include "layers/ui/DrawingWindow.h"
#include "shell/Paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qiro::test {

// Runs f on the next modal window of type T once it is shown (gives up after
// a few seconds, so that a window that never comes fails the test instead of
// blocking it).
template <typename T> void whenModalShows(std::function<void(T*)> f)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, f] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && clock->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (dialog) f(dialog);
    });
    timer->start();
}

// Lets windows closed with deferred deletion go.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DocumentUiTest : public StartedWindowTest {
protected:
    void TearDown() override
    {
        for (DrawingWindow* w : DrawingWindow::all())
            w->discard();
        settle();
        main.reset();
        settle();
    }

    QString drawings() const { return Paths::global().drawings(); }
    // The messages asked (file choosers left out), and the choosers' titles.
    QStringList askedTexts()
    {
        QStringList out;
        for (const AskedQuestion& q : prompter->asked)
            if (q.buttons != Prompter::Buttons::OkCancel) out << q.text;
        return out;
    }
    QStringList chooserTitles()
    {
        QStringList out;
        for (const AskedQuestion& q : prompter->asked)
            if (q.buttons == Prompter::Buttons::OkCancel) out << q.text;
        return out;
    }
    // "Nouvel écu", named `name` in the drawings folder.
    DrawingWindow* newShield(const QString& name)
    {
        prompter->paths.push_back(drawings() + name);
        main->action("mnFI03")->trigger();
        return DrawingWindow::active();
    }
    // Closes a window through its MDI child, as the user does.
    void closeWindow(DrawingWindow* w)
    {
        main->mdiArea()->setActiveSubWindow(w->subWindow());
        main->action("mnFI04")->trigger();
        settle();
    }
};

} // namespace qiro::test
