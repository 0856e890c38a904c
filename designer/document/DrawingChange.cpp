#include "DrawingChange.h"

#include "document/DrawingHistory.h"

#include "FileRelease.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiro {

namespace {

// The bytes of a file, or nothing when it does not exist or cannot be read.
bool readFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return true;
}

// The files the latest changes wrote, with the bytes they wrote: a change
// that writes one of them again (the colour bitmap at each "Valider") takes
// its bytes before from here instead of reading the file back, as long as
// the name still leads to the very file written, unchanged since. The file
// stays open so that its inode number cannot go to another file; every
// writer replaces a file by renaming a new one over it (a new inode), and a
// write in place would change the size or the times. The file it held may
// be one that no name leads to any more: it is closed on the release
// thread (FileRelease.h).
class WrittenFiles {
public:
    ~WrittenFiles()
    {
        for (Entry& e : entries_)
            ::close(e.fd);
    }
    void remember(const QString& path, const QByteArray& bytes)
    {
        forget(path);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        Entry e{path, bytes, fd, {}};
        if (::fstat(fd, &e.st) != 0 || !S_ISREG(e.st.st_mode) || e.st.st_size != bytes.size()) {
            ::close(fd);
            return;
        }
        if (entries_.size() == kKept) {
            FileRelease::closeLater(entries_.front().fd);
            entries_.erase(entries_.begin());
        }
        entries_.push_back(std::move(e));
    }
    // The bytes of path when it is still the file remembered.
    const QByteArray* find(const QString& path) const
    {
        for (const Entry& e : entries_) {
            if (e.path != path) continue;
            struct stat now;
            if (::stat(QFile::encodeName(path).constData(), &now) != 0) return nullptr;
            const bool same = now.st_dev == e.st.st_dev && now.st_ino == e.st.st_ino &&
                              now.st_size == e.st.st_size &&
                              now.st_mtim.tv_sec == e.st.st_mtim.tv_sec &&
                              now.st_mtim.tv_nsec == e.st.st_mtim.tv_nsec &&
                              now.st_ctim.tv_sec == e.st.st_ctim.tv_sec &&
                              now.st_ctim.tv_nsec == e.st.st_ctim.tv_nsec;
            return same ? &e.bytes : nullptr;
        }
        return nullptr;
    }
    void forget(const QString& path)
    {
        std::erase_if(entries_, [&](const Entry& e) {
            if (e.path != path) return false;
            FileRelease::closeLater(e.fd);
            return true;
        });
    }

private:
    // The files of one "Valider" (colour bitmap, colour copy, source drawing)
    // and one more.
    static constexpr size_t kKept = 4;
    struct Entry {
        QString path;
        QByteArray bytes;
        int fd;
        struct stat st;
    };
    std::vector<Entry> entries_;
};

WrittenFiles& writtenFiles()
{
    static WrittenFiles files;
    return files;
}

} // namespace

DrawingChange::DrawingChange(Drawing& d, int message, Record record)
    : d_(&d), outermost_(d.history().openChange() == nullptr), message_(message), record_(record)
{
    if (!outermost_) return;
    // The files must be those of the current content before anything reads
    // or writes them (another drawing's files may be read too: a paste).
    DrawingHistory::flushAllFiles();
    d.history().setOpenChange(this);
    if (record_ == Record::Step) before_ = *d.content_;
}

DrawingChange::~DrawingChange()
{
    finish();
}

DrawingContent& DrawingChange::content()
{
    return *d_->content_;
}

void DrawingChange::aboutToWrite(const QString& path)
{
    if (!d_ || path.isEmpty()) return;
    DrawingChange* outer = d_->history().openChange();
    if (!outer || outer->record_ != Record::Step) return;
    std::vector<FileVersion>& files = outer->files_;
    for (FileVersion& f : files)
        if (f.path == path) {
            f.afterKnown = false; // written again: read back at the end
            return;               // the first version is the one to put back
        }
    FileVersion v;
    v.path = path;
    if (const QByteArray* known = writtenFiles().find(path)) {
        v.existedBefore = true;
        v.before = *known;
    } else {
        v.existedBefore = readFile(path, v.before);
    }
    files.push_back(std::move(v));
}

const QByteArray* DrawingChange::bytesBefore(const QString& path) const
{
    const DrawingChange* outer = d_ ? d_->history().openChange() : nullptr;
    if (!outer) return nullptr;
    for (const FileVersion& v : outer->files_)
        if (v.path == path) return v.existedBefore ? &v.before : nullptr;
    return nullptr;
}

void DrawingChange::wrote(const QString& path, const QByteArray& bytes)
{
    DrawingChange* outer = d_ ? d_->history().openChange() : nullptr;
    if (!outer) return;
    for (FileVersion& v : outer->files_)
        if (v.path == path) {
            v.existsAfter = true;
            v.after = bytes;
            v.afterKnown = true;
            writtenFiles().remember(path, bytes);
        }
}

void DrawingChange::finish()
{
    if (!outermost_ || !d_) return;
    Drawing& d = *d_;
    d_ = nullptr;
    d.history().setOpenChange(nullptr);
    if (record_ != Record::Step) return;
    for (FileVersion& v : files_)
        if (!v.afterKnown) v.existsAfter = readFile(v.path, v.after);
    std::erase_if(files_, [](const FileVersion& v) {
        return v.existedBefore == v.existsAfter && v.before == v.after;
    });
    if (files_.empty() && d.content_->sameAs(before_)) return;
    d.history().record(message_, std::move(before_), std::move(files_));
}

} // namespace qiro
