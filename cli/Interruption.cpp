#include "Interruption.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qiro::cli {

namespace {

// The folder to remove, copied where a signal handler can read it without
// allocating; `armed` says whether it holds a path.
char folder[PATH_MAX];
std::atomic<bool> armed{false};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kMaxDepth = 8;

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// Removes what the folder open as dirFd holds (getdents64 reads it without
// the allocations of readdir()). The listing is read again until a pass
// finds nothing left, since entries vanish while it is read and other
// threads may still add some.
bool emptyFolder(int dirFd, int depth)
{
    constexpr int kPasses = 8;
    alignas(LinuxDirent64) char buffer[4096];
    for (int pass = 0; pass < kPasses; ++pass) {
        if (::lseek(dirFd, 0, SEEK_SET) != 0) return false;
        bool found = false;
        for (;;) {
            const long n = ::syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
            if (n < 0) return false;
            if (n == 0) break;
            for (long at = 0; at < n;) {
                const auto* e = reinterpret_cast<const LinuxDirent64*>(buffer + at);
                at += e->d_reclen;
                const char* name = e->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
                found = true;
                if (::unlinkat(dirFd, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
                    continue;
                // A folder: emptied (never through a link, O_NOFOLLOW), then removed.
                if (depth >= kMaxDepth) continue;
                const int sub =
                    ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0) continue;
                emptyFolder(sub, depth + 1);
                ::close(sub);
                ::unlinkat(dirFd, name, AT_REMOVEDIR);
            }
        }
        if (!found) return true;
    }
    return false;
}

void onSignal(int signal)
{
    if (armed.exchange(false)) {
        // Worker threads may still be adding files: a few passes.
        for (int pass = 0; pass < 5 && !Interruption::removeTree(folder); ++pass) {
        }
    }
    // Ends as the signal would have ended the process.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace

bool Interruption::removeTree(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool emptied = emptyFolder(fd, 0);
    ::close(fd);
    return ::rmdir(path) == 0 || (emptied && errno == ENOENT);
}

void Interruption::install()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaddset(&action.sa_mask, s);
    for (int s : kSignals) {
        // A signal the caller chose to ignore (nohup) stays ignored.
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
}

void Interruption::setTemporaryFolder(const QString& path)
{
    armed = false;
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.isEmpty() || bytes.size() >= qsizetype(sizeof folder)) return;
    std::memcpy(folder, bytes.constData(), size_t(bytes.size()) + 1);
    armed = true;
}

} // namespace qiro::cli
