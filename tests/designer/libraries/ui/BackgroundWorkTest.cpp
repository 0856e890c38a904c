// Loading pictures on a thread of its own while the window keeps painting.
#include "libraries/ui/BackgroundWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using namespace qiro;

namespace {

TEST(BackgroundWork, EventsAreProcessedWhileTheWorkRuns)
{
    std::atomic<bool> timerFired{false};
    QTimer::singleShot(0, [&] { timerFired = true; });
    bool sawTimer = false;
    Qt::HANDLE workThread = nullptr;
    BackgroundWork::run([&] {
        workThread = QThread::currentThreadId();
        QElapsedTimer clock;
        clock.start();
        // The timer can only fire if the calling thread keeps its events going.
        while (!timerFired && clock.elapsed() < 5000)
            QThread::msleep(1);
        sawTimer = timerFired;
    });
    EXPECT_TRUE(sawTimer);
    EXPECT_NE(workThread, QThread::currentThreadId());
}

TEST(BackgroundWork, AFailureOfTheWorkReachesTheCaller)
{
    EXPECT_THROW(BackgroundWork::run([] { throw std::runtime_error("unreadable"); }),
                 std::runtime_error);
}

} // namespace
