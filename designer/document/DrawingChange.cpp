#include "DrawingChange.h"

#include "document/DrawingHistory.h"

#include <QFile>
#include <algorithm>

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
    v.existedBefore = readFile(path, v.before);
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
