#include "FileRelease.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace qiro::FileRelease {

namespace {

class Releaser {
public:
    bool add(int fd)
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            try {
                // Never joined: the releaser lives as long as the process,
                // whose end closes whatever is left.
                std::thread([this] { run(); }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            started_ = true;
        }
        pending_.push_back(fd);
        ++given_;
        wake_.notify_all();
        return true;
    }

    void wait()
    {
        std::unique_lock lock(mutex_);
        const unsigned long long upTo = given_;
        wake_.wait(lock, [&] { return closed_ >= upTo; });
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !pending_.empty(); });
            const int fd = pending_.front();
            pending_.pop_front();
            lock.unlock();
            ::close(fd);
            lock.lock();
            ++closed_;
            wake_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<int> pending_;
    unsigned long long given_ = 0, closed_ = 0;
    bool started_ = false;
};

Releaser& releaser()
{
    // Left to the end of the process: its thread may still be closing
    // while static objects are destroyed.
    static Releaser* const r = new Releaser;
    return *r;
}

} // namespace

void closeLater(int fd)
{
    if (fd < 0) return;
    if (!releaser().add(fd)) ::close(fd);
}

void wait()
{
    releaser().wait();
}

} // namespace qiro::FileRelease
