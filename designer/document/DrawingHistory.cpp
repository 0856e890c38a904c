#include "DrawingHistory.h"

#include "LanguageTable.h"
#include "MemoryStatus.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>

namespace qiro {

namespace {

qint64 gCap = 0;
QSet<DrawingHistory*>& histories()
{
    static QSet<DrawingHistory*> all;
    return all;
}

// Identities of the shared bytes of a content's bitmaps and maps.
void collect(const DrawingContent& c, QSet<const void*>& ids)
{
    for (const ImageLayer& im : c.images) {
        for (const QImage* img : {&im.colour, &im.scratchA, &im.scratchB})
            if (!img->isNull()) ids.insert(img->constBits());
        if (!im.opacity.isEmpty()) ids.insert(im.opacity.identity());
    }
}

// Adds the bytes of the content's bitmaps and maps not seen yet.
qint64 add(const DrawingContent& c, QSet<const void*>& seen)
{
    qint64 sum = 0;
    for (const ImageLayer& im : c.images) {
        for (const QImage* img : {&im.colour, &im.scratchA, &im.scratchB}) {
            if (img->isNull() || seen.contains(img->constBits())) continue;
            seen.insert(img->constBits());
            sum += img->sizeInBytes();
        }
        if (im.opacity.isEmpty() || seen.contains(im.opacity.identity())) continue;
        seen.insert(im.opacity.identity());
        sum += im.opacity.byteCount();
    }
    return sum;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SafeFile::write(path, bytes, nullptr, SafeFile::Sync::No, SafeFile::Links::Replace);
}

} // namespace

// One step: the content before and after, and the files it wrote.
class DrawingStep : public QUndoCommand {
public:
    DrawingStep(DrawingHistory& h, int message, DrawingContent before, DrawingContent after,
                std::vector<FileVersion> files)
        : h_(h), message_(message), before_(std::move(before)), after_(std::move(after)),
          files_(std::move(files))
    {
        setText(msg(message));
    }
    // The change is already done when the step is pushed.
    void redo() override
    {
        if (pushed_) h_.apply(after_, files_, true);
        pushed_ = true;
    }
    void undo() override { h_.apply(before_, files_, false); }
    // Clicking from image to image is one step: a selection that follows a
    // selection (not at the saved state, which QUndoStack never merges
    // into) takes its place.
    int id() const override { return message_ == kStepSelection ? kStepSelection : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const DrawingStep*>(other);
        if (next->message_ != kStepSelection || !files_.empty() || !next->files_.empty())
            return false;
        after_ = next->after_;
        return true;
    }

    void relocate(const QString& from, const QString& to)
    {
        const auto move = [&](QString& path) {
            if (path.startsWith(from)) path = to + path.mid(from.size());
        };
        for (DrawingContent* c : {&before_, &after_})
            for (ImageLayer& im : c->images)
                for (QString* p : {&im.colourFile, &im.svFile, &im.atFile})
                    move(*p);
        for (FileVersion& v : files_)
            move(v.path);
    }

    DrawingStep* copy() const
    {
        auto* s = new DrawingStep(h_, message_, before_, after_, files_);
        return s;
    }
    qint64 addBytes(QSet<const void*>& seen) const
    {
        qint64 sum = add(before_, seen) + add(after_, seen);
        for (const FileVersion& v : files_)
            for (const QByteArray* b : {&v.before, &v.after}) {
                if (b->isEmpty() || seen.contains(b->constData())) continue;
                seen.insert(b->constData());
                sum += b->size();
            }
        return sum;
    }

private:
    DrawingHistory& h_;
    int message_;
    DrawingContent before_;
    DrawingContent after_;
    std::vector<FileVersion> files_;
    bool pushed_ = false;
};

DrawingHistory::DrawingHistory(DrawingContent& content)
    : content_(content), stack_(new QUndoStack(this))
{
    histories().insert(this);
}

DrawingHistory::~DrawingHistory()
{
    histories().remove(this);
}

bool DrawingHistory::canUndo() const
{
    return stack_->canUndo();
}

bool DrawingHistory::canRedo() const
{
    return stack_->canRedo();
}

void DrawingHistory::undo()
{
    if (!openChange_) stack_->undo();
}

void DrawingHistory::redo()
{
    if (!openChange_) stack_->redo();
}

int DrawingHistory::count() const
{
    return stack_->count();
}

void DrawingHistory::record(int message, DrawingContent before, std::vector<FileVersion> files)
{
    stack_->push(new DrawingStep(*this, message, std::move(before), content_, std::move(files)));
    while (stack_->count() > 1 && bytes() > cap())
        dropOldest();
}

void DrawingHistory::relocate(const QString& from, const QString& to)
{
    std::map<QString, std::optional<QByteArray>> pending;
    for (auto& [path, bytes] : pending_)
        pending[path.startsWith(from) ? to + path.mid(from.size()) : path] = std::move(bytes);
    pending_ = std::move(pending);
    for (int i = 0; i < stack_->count(); ++i)
        const_cast<DrawingStep*>(static_cast<const DrawingStep*>(stack_->command(i)))
            ->relocate(from, to);
    // The current state too (a file the save did not copy): moving files is
    // no change of what the drawing holds, so it is no step.
    for (ImageLayer& im : content_.images)
        for (QString* p : {&im.colourFile, &im.svFile, &im.atFile})
            if (p->startsWith(from)) *p = to + p->mid(from.size());
}

void DrawingHistory::apply(const DrawingContent& content, const std::vector<FileVersion>& files,
                           bool after)
{
    content_ = content;
    for (const FileVersion& v : files) {
        const bool exists = after ? v.existsAfter : v.existedBefore;
        pending_[v.path] =
            exists ? std::optional<QByteArray>(after ? v.after : v.before) : std::nullopt;
    }
    Q_EMIT restored();
}

void DrawingHistory::flushFiles()
{
    const auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& [path, bytes] : pending) {
        // A file that cannot be put back now stays pending and is tried again
        // before the next reader, rather than being dropped.
        const bool done =
            bytes ? writeBytes(path, *bytes) : QFile::remove(path) || !QFile::exists(path);
        if (!done) pending_[path] = bytes;
    }
}

void DrawingHistory::flushAllFiles()
{
    for (DrawingHistory* h : histories())
        if (h->filesPending()) h->flushFiles();
}

qint64 DrawingHistory::bytes() const
{
    QSet<const void*> seen;
    collect(content_, seen); // the current state is the drawing's, not the history's
    qint64 sum = 0;
    for (int i = 0; i < stack_->count(); ++i)
        sum += static_cast<const DrawingStep*>(stack_->command(i))->addBytes(seen);
    return sum;
}

void DrawingHistory::dropOldest()
{
    // QUndoStack cannot drop its oldest command: the stack is rebuilt with
    // copies of the others (a step pushed again does not run again). Only
    // called right after a push, so every step is done.
    const int n = stack_->count();
    const int clean = stack_->cleanIndex();
    std::vector<DrawingStep*> kept;
    for (int i = 1; i < n; ++i)
        kept.push_back(static_cast<const DrawingStep*>(stack_->command(i))->copy());
    stack_->clear();
    if (clean < 1) stack_->resetClean();
    for (int i = 1; i < n; ++i) {
        if (i == clean) stack_->setClean();
        stack_->push(kept[size_t(i - 1)]);
    }
    if (clean == n) stack_->setClean();
}

qint64 DrawingHistory::cap()
{
    if (gCap > 0) return gCap;
    static const qint64 machine = [] {
        constexpr qint64 kMost = 512LL * 1024 * 1024;
        const auto figures = MemoryStatus::read();
        if (!figures || figures->totalBytes <= 0) return kMost;
        return std::min(kMost, figures->totalBytes / 4);
    }();
    return machine;
}

void DrawingHistory::setCap(qint64 bytes)
{
    gCap = std::max<qint64>(0, bytes);
}

qint64 DrawingHistory::totalBytes()
{
    qint64 sum = 0;
    for (const DrawingHistory* h : histories())
        sum += h->bytes();
    return sum;
}

} // namespace qiro
