#include "SafeFile.h"

#include "FileRelease.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiro {

namespace {

// The file a write to path replaces: path itself, or the file its symbolic
// link names (the link stays a link).
QString resolveTarget(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isSymLink()) return path;
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.symLinkTarget() : canonical;
}

QString reasonOf(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

SafeFile::SafeFile(QString path, Sync sync, Links links)
    : path_(std::move(path)), sync_(sync), links_(links)
{
}

SafeFile::~SafeFile()
{
    if (!committed_) discard();
}

bool SafeFile::fail(const QString& reason)
{
    error_ = QStringLiteral("cannot write %1: %2").arg(path_, reason);
    discard();
    return false;
}

bool SafeFile::failErrno(int code)
{
    return fail(reasonOf(code));
}

void SafeFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        temp_.clear();
    }
}

bool SafeFile::open()
{
    error_.clear();
    committed_ = false;
    discard();
    if (path_.isEmpty()) return fail(QStringLiteral("no file name"));
    target_ = links_ == Links::Follow ? resolveTarget(path_) : path_;
    const QFileInfo fi(target_);
    if (!fi.isSymLink() || links_ == Links::Follow) {
        if (fi.isDir()) return fail(QStringLiteral("it is a folder"));
        if (fi.exists() && !fi.isFile()) return fail(QStringLiteral("it is not a regular file"));
    } else if (fi.isDir()) {
        // A link to a folder where a file is written was planted (no file
        // of the programs is ever a folder): refused rather than replaced.
        return fail(QStringLiteral("it is a link to a folder"));
    }
    // Beside the target, so that the rename stays on one file system.
    QByteArray pattern = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") +
                                           fi.fileName() + QStringLiteral(".XXXXXX"));
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return failErrno(errno);
    temp_ = QFile::decodeName(pattern);
    // The permissions of the file replaced, or those of a new file.
    struct stat old;
    mode_t mode;
    if (::lstat(QFile::encodeName(target_).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) return failErrno(errno);
    return true;
}

bool SafeFile::append(const char* data, qint64 size)
{
    if (fd_ < 0) return fail(QStringLiteral("the file is not open"));
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return failErrno(errno);
        }
        if (n == 0) return failErrno(ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool SafeFile::commit()
{
    if (temp_.isEmpty()) return fail(QStringLiteral("the file is not open"));
    const QByteArray temp = QFile::encodeName(temp_);
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (sync_ == Sync::Yes && ::fsync(fd) != 0) {
            const int code = errno;
            ::close(fd);
            return failErrno(code);
        }
        if (::close(fd) != 0) return failErrno(errno);
    }
    // A writer working by name may have replaced the file: it must still be
    // a regular file, and its data reach the disk before it replaces the
    // target.
    struct stat st;
    if (::lstat(temp.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail(QStringLiteral("the new file was not written"));
    if (sync_ == Sync::Yes) {
        const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return failErrno(errno);
        const bool synced = ::fsync(fd) == 0;
        const int code = errno;
        ::close(fd);
        if (!synced) return failErrno(code);
    }
    // The file replaced stays open across the rename, so that freeing its
    // blocks happens when the release thread closes it, not here.
    const QByteArray target = QFile::encodeName(target_);
    const int replaced = ::open(target.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int code = errno;
        if (replaced >= 0) ::close(replaced);
        return failErrno(code);
    }
    FileRelease::closeLater(replaced);
    temp_.clear();
    committed_ = true;
    return true;
}

bool SafeFile::copy(const QString& source, const QString& path, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    SafeFile file(path);
    if (!file.open()) {
        if (error) *error = file.errorString();
        return false;
    }
    // In pieces: a package may be large.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            if (error) *error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
            return false;
        }
        if (n == 0) break;
        if (!file.append(chunk.constData(), n)) {
            if (error) *error = file.errorString();
            return false;
        }
    }
    if (file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool SafeFile::write(const QString& path, const QByteArray& bytes, QString* error, Sync sync,
                     Links links)
{
    SafeFile file(path, sync, links);
    const bool ok = file.open() && file.append(bytes.constData(), bytes.size()) && file.commit();
    if (!ok && error) *error = file.errorString();
    return ok;
}

} // namespace qiro
