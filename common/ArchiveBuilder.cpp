/*
 * Writes whole ZIP archives in two phases. add() hands each member to up to eight worker threads,
 * which compress it into a one-member in-memory archive, or mark it for reuse when reuseFrom()
 * found identical bytes in an earlier archive. commit() waits for every member and then copies the
 * compressed data, in the order added, into libzip's archive on a SafeFile temporary path. mutex_
 * guards the queue, pending_, queuedBytes_, stop_ and each member's done flag. wake_ wakes workers
 * and finished_ wakes add() and commit(). reuseFrom() must come before any add(). The static
 * helpers edit or copy existing archives through the same SafeFile pattern.
 */
#include "ArchiveBuilder.h"

#include "ZipSupport.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sys/stat.h>

namespace qiro {

namespace {

using zipsupport::errorText;
using zipsupport::Handle;

// Puts the written archive in place of its target.
bool commitFile(SafeFile& file, QString* error)
{
    if (file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

// Closes (writes) the archive; on failure it is discarded.
bool closeArchive(Handle& za, QString* error, const QString& path)
{
    QString reason;
    // zipsupport::close takes the handle by move, so za is consumed whether writing succeeds or
    // not.
    if (zipsupport::close(std::move(za), reason)) return true;
    if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
    return false;
}

} // namespace

// The archive being replaced, and what it holds: name -> index, size, CRC.
struct ArchiveBuilder::Previous {
    // index is the position in the previous archive; size and crc are what a new member's bytes
    // are compared against.
    struct Entry {
        zip_uint64_t index;
        qint64 size;
        quint32 crc;
    };
    Handle archive;
    // Filled with operator[], so when a name occurs twice the later index wins.
    std::map<QString, Entry> entries;
};

struct ArchiveBuilder::Member {
    QString name;
    QByteArray data;        // the bytes; released once compressed
    QByteArray packedBytes; // the one-member archive below (outlives it)
    Handle packed;          // a one-member archive in memory holding them compressed
    // When reuse is set, packed stays empty; commit() fails any member that has neither.
    zip_int64_t reuse = -1; // or the index of the same bytes in the previous archive
    // The original byte count, kept after data is released; commit() sums these for the progress
    // total.
    qint64 size = 0;
    // Set by run() or, for an exception thrown by prepare(), by the worker.
    QString error;
    bool done = false;

    // Compressed, or found unchanged in the previous archive.
    void prepare(int level, const Previous* previous)
    {
        // Equality is size plus CRC-32 only: a 10-byte member whose CRC matches the stored 10-byte
        // entry is taken unchanged without comparing bytes.
        if (previous) {
            const auto it = previous->entries.find(name);
            if (it != previous->entries.end() && it->second.size == data.size() &&
                it->second.crc == crc32(data.constData(), data.size())) {
                reuse = zip_int64_t(it->second.index);
                data = QByteArray();
                return;
            }
        }
        compress(level);
    }

    // Compresses data into `packed` (libzip computes the CRC and deflates).
    void compress(int level)
    {
        // The error record must be initialised before run() reports into it and finished
        // afterwards.
        zip_error_t e;
        zip_error_init(&e);
        run(level, e);
        zip_error_fini(&e);
    }

private:
    // The bytes of a written buffer source; empty when they cannot be read.
    static QByteArray readWhole(zip_source_t* source)
    {
        // A read failure yields empty bytes, which run() treats as a failure, since a written
        // archive is never empty.
        if (zip_source_open(source) < 0) return {};
        QByteArray out;
        char chunk[16384];
        for (;;) {
            const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
            if (n < 0) {
                out.clear();
                break;
            }
            if (n == 0) break;
            out.append(chunk, qsizetype(n));
        }
        zip_source_close(source);
        return out;
    }

    void run(int level, zip_error_t& e)
    {
        // One reference for the writing archive, one that stays ours and is
        // handed to the reading archive.
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &e);
        if (!buffer) {
            error = errorText(&e);
            return;
        }
        // Adds the second reference; without it zip_close() would free the buffer before its bytes
        // are read back.
        zip_source_keep(buffer);
        zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &e);
        if (!za) {
            error = errorText(&e);
            // Opening failed, so no archive took either reference and both are dropped here.
            zip_source_free(buffer);
            zip_source_free(buffer);
            return;
        }
        // Flag 0 means libzip neither copies nor frees data, so data must stay intact until
        // zip_close() below.
        zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        // The fixed name is never written out: commit() reads index 0 and adds it under the
        // member's real name.
        const zip_int64_t idx = src ? zip_file_add(za, "m", src, 0) : -1;
        bool written = false;
        if (idx < 0) {
            // A failed add leaves the source with us, so it is freed here.
            if (src) zip_source_free(src);
        } else {
            // Level 0 stores the bytes; 1 to 9 deflate at that level (clamped by the constructor).
            zip_set_file_compression(za, zip_uint64_t(idx),
                                     level > 0 ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     zip_uint32_t(level));
            written = zip_close(za) == 0;
        }
        if (!written) {
            // The error is read from za before zip_discard() frees it.
            error = errorText(za);
            zip_discard(za); // drops the writing archive's reference
            zip_source_free(buffer);
            return;
        }
        // libzip writes into fragments of 64 KB at least: a small member kept
        // in its writing buffer would hold that much until the commit, 400 MB
        // for a folder of 6,000 miniatures. The archive is copied out at its
        // size and read from the copy.
        packedBytes = readWhole(buffer);
        // Drops the reference kept above; the bytes now live in packedBytes.
        zip_source_free(buffer);
        if (packedBytes.isEmpty()) {
            error = QStringLiteral("cannot read back a compressed member");
            return;
        }
        // The reading source points into packedBytes without copying, so packedBytes must not
        // change while packed is open.
        zip_source_t* copy = zip_source_buffer_create(packedBytes.constData(),
                                                      zip_uint64_t(packedBytes.size()), 0, &e);
        zip_t* rd = copy ? zip_open_from_source(copy, ZIP_RDONLY, &e) : nullptr;
        if (!rd) {
            error = errorText(&e);
            // A failed open does not free the source, so it is freed here.
            if (copy) zip_source_free(copy);
            packedBytes = QByteArray();
            return;
        }
        packed.reset(rd);
        data = QByteArray();
    }
};

// Out-of-range levels are clamped: 12 becomes 9 and -3 becomes 0 (stored).
ArchiveBuilder::ArchiveBuilder(int level) : level_(std::clamp(level, 0, 9)) {}

ArchiveBuilder::~ArchiveBuilder()
{
    {
        // Clearing the queue under the lock lets each worker finish at most the member it holds,
        // then return.
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear(); // nothing more to compress: the archive is abandoned
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void ArchiveBuilder::startWorkers()
{
    // hardware_concurrency() may return 0, giving one worker; sixteen cores give eight.
    const unsigned n = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    // Creating a thread can throw std::system_error; threads already created are kept.
    try {
        for (unsigned i = 0; i < n; ++i)
            workers_.emplace_back([this] { work(); });
    } catch (...) {
        // Fewer workers (or none: commit() then compresses on its own thread).
    }
}

void ArchiveBuilder::work()
{
    for (;;) {
        Member* m = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Workers return only when woken with stop_ set and the queue empty, so they live
            // until the destructor.
            if (queue_.empty()) return;
            m = queue_.front();
            queue_.pop_front();
        }
        // Recorded before prepare() releases data; reading the size afterwards would subtract 0,
        // and add()'s bound would never clear.
        const qint64 queued = m->data.size();
        try {
            // An exception becomes the member's error, which commit() reports, instead of leaving
            // the worker thread.
            m->prepare(level_, previous_.get());
        } catch (const std::exception& e) {
            m->error = QString::fromUtf8(e.what());
        }
        {
            // done and both counters change under the lock so the waits in add() and commit() see
            // them.
            std::lock_guard lock(mutex_);
            m->done = true;
            --pending_;
            queuedBytes_ -= queued;
        }
        // notify_all, because both add() (the memory bound) and commit() wait on finished_.
        finished_.notify_all();
    }
}

void ArchiveBuilder::add(const QString& name, QByteArray data)
{
    auto m = std::make_unique<Member>();
    m->name = name;
    m->size = data.size();
    m->data = std::move(data);
    Member* raw = m.get();
    // Workers start lazily on the first add().
    if (workers_.empty()) startWorkers();
    {
        std::unique_lock lock(mutex_);
        // The caller may produce members faster than they are compressed:
        // past a bound it waits, so memory does not grow with the drawing.
        finished_.wait(lock, [this] { return queuedBytes_ < kMaxQueuedBytes; });
        // members_ owns the member, so the raw pointer in queue_ stays valid; its order is
        // commit()'s write order.
        members_.push_back(std::move(m));
        // With no worker the member is not queued; commit() prepares it on its own thread.
        if (!workers_.empty()) {
            queue_.push_back(raw);
            queuedBytes_ += raw->data.size();
            ++pending_;
        }
    }
    wake_.notify_one();
}

bool ArchiveBuilder::commit(const QString& path, QString* error, const ZipProgress& progress)
{
    {
        std::unique_lock lock(mutex_);
        // pending_ counts queued members not yet done; with no workers it is already 0.
        finished_.wait(lock, [this] { return pending_ == 0; });
    }
    for (auto& m : members_) {
        if (!m->done) { // no worker could be started
            m->prepare(level_, previous_.get());
            m->done = true;
        }
        // This check runs before any file is opened, so a failed member leaves the target
        // untouched.
        if (!m->packed && m->reuse < 0) {
            if (error) *error = QStringLiteral("Cannot compress %1: %2").arg(m->name, m->error);
            return false;
        }
    }

    // libzip writes the new archive by name into the temporary file of
    // `file`, which then replaces path.
    SafeFile file(path);
    if (!file.open()) {
        if (error) *error = file.errorString();
        return false;
    }
    int code = 0;
    // libzip writes the archive to this name only when it is closed.
    Handle za(zip_open(QFile::encodeName(file.temporaryPath()).constData(),
                       ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!za) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, errorText(code));
        return false;
    }
    qint64 total = 0;
    // Reused members count at their original size too.
    for (const auto& m : members_)
        total += m->size;
    if (progress.onTotal) progress.onTotal(total);

    // Reset so that reused() describes only this commit.
    reused_ = 0;
    for (const auto& m : members_) {
        // Reused entries are read from previous_->archive, which must stay open until
        // closeArchive() below.
        if (m->reuse >= 0) ++reused_;
        // The whole member: its compressed data is copied as it is.
        zip_source_t* src = m->reuse >= 0 ? zip_source_zip(za.get(), previous_->archive.get(),
                                                           zip_uint64_t(m->reuse), 0, 0, -1)
                                          : zip_source_zip(za.get(), m->packed.get(), 0, 0, 0, -1);
        const zip_int64_t idx =
            src ? zip_file_add(za.get(), m->name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            if (error)
                *error = QStringLiteral("Cannot add %1: %2").arg(m->name, errorText(za.get()));
            return false;
        }
    }

    // state lives on this stack frame; this is sound because the callback fires only inside
    // closeArchive() here.
    struct Progress {
        const ZipProgress* p;
        qint64 total;
        qint64 reported = 0;
    } state{&progress, total};
    if (progress.onBytes)
        zip_register_progress_callback_with_state(
            za.get(), 0.01,
            [](zip_t*, double fraction, void* ud) {
                auto* s = static_cast<Progress*>(ud);
                // The fraction is turned into bytes and only the increase is reported: with a
                // total of 1000, fractions 0.25 then 0.5 report 250 and then 250.
                const qint64 now = qint64(fraction * double(s->total));
                if (now > s->reported) {
                    s->p->onBytes(now - s->reported);
                    s->reported = now;
                }
            },
            nullptr, &state);
    const bool closed = closeArchive(za, error, path);
    // onEnd runs even when closing failed.
    if (progress.onEnd) progress.onEnd();
    previous_.reset(); // read to the end: the old file may now be replaced
    // commitFile() runs only when the archive was written.
    return closed && commitFile(file, error);
}

void ArchiveBuilder::reuseFrom(const QString& previousArchive)
{
    // Workers read previous_ without the lock, so it may only be set before the first member is
    // queued.
    if (!members_.empty()) return;
    int code = 0;
    Handle za(zip_open(QFile::encodeName(previousArchive).constData(), ZIP_RDONLY, &code));
    if (!za) return;
    auto previous = std::make_unique<Previous>();
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count && i < ZipArchive::kMaxEntries; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0) continue;
        constexpr zip_uint64_t kNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
        // Entries lacking a name, size or CRC, or larger than kMaxMemberSize, are skipped, so such
        // members are compressed anew.
        if ((st.valid & kNeeded) != kNeeded || st.size > zip_uint64_t(ZipArchive::kMaxMemberSize))
            continue;
        previous->entries[QString::fromUtf8(st.name)] = {zip_uint64_t(i), qint64(st.size), st.crc};
    }
    previous->archive = std::move(za);
    previous_ = std::move(previous);
}

quint32 ArchiveBuilder::crc32(const char* data, qsizetype size)
{
    // CRC-32 started from 0 is the checksum ZIP stores; crc32_z takes a size wider than 32 bits.
    return quint32(::crc32_z(0, reinterpret_cast<const Bytef*>(data), z_size_t(size)));
}

bool ArchiveBuilder::replaceMembers(const QString& path,
                                    const std::vector<std::pair<QString, QByteArray>>& members,
                                    QString* error)
{
    SafeFile file(path);
    QString reason;
    Handle za = zipsupport::openForEdit(path, false, file, reason);
    if (!za) {
        if (error) *error = reason;
        return false;
    }
    for (const auto& [name, data] : members) {
        const QByteArray utf8 = name.toUtf8();
        // Not copied: data belongs to the caller's vector, which outlives commitEdit() below.
        zip_source_t* src =
            zip_source_buffer(za.get(), data.constData(), zip_uint64_t(data.size()), 0);
        if (!src) {
            if (error) *error = errorText(za.get());
            return false;
        }
        // An existing member keeps its index through zip_file_replace(); a new name is added with
        // UTF-8 encoding.
        const zip_int64_t existing = zip_name_locate(za.get(), utf8.constData(), ZIP_FL_ENC_GUESS);
        zip_int64_t idx = existing;
        if (existing >= 0) {
            // A failed replace is mapped to -1 so it shares the error path below.
            if (zip_file_replace(za.get(), zip_uint64_t(existing), src, 0) != 0) idx = -1;
        } else {
            idx = zip_file_add(za.get(), utf8.constData(), src, ZIP_FL_ENC_UTF_8);
        }
        if (idx < 0) {
            // After a failed add or replace the source is still ours.
            zip_source_free(src);
            if (error) *error = QStringLiteral("Cannot add %1: %2").arg(name, errorText(za.get()));
            return false;
        }
        // Every added or replaced member is deflated at level 1; there is no builder level here.
        zip_set_file_compression(za.get(), zip_uint64_t(idx), ZIP_CM_DEFLATE, 1);
    }
    if (zipsupport::commitEdit(std::move(za), file, reason)) return true;
    if (error) *error = reason;
    return false;
}

bool ArchiveBuilder::copyRenamed(const QString& source, const QString& target,
                                 const std::function<QString(const QString&)>& rename,
                                 QString* error)
{
    int code = 0;
    Handle from(zip_open(QFile::encodeName(source).constData(), ZIP_RDONLY, &code));
    if (!from) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(source, errorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(from.get(), 0);
    // A negative count (an error) or one above kMaxEntries fails before the target is opened.
    if (count < 0 || count > ZipArchive::kMaxEntries) {
        if (error) *error = QStringLiteral("%1 holds too many members").arg(source);
        return false;
    }
    SafeFile file(target);
    if (!file.open()) {
        if (error) *error = file.errorString();
        return false;
    }
    Handle to(zip_open(QFile::encodeName(file.temporaryPath()).constData(),
                       ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!to) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(target, errorText(code));
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* stored = zip_get_name(from.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString bare = stored ? ZipArchive::bareName(QString::fromUtf8(stored)) : QString();
        const QString renamed = bare.isEmpty() ? QString() : rename(bare);
        // An unreadable name, an empty bare name or an empty rename result aborts the whole copy.
        if (renamed.isEmpty()) {
            if (error) *error = QStringLiteral("%1: a member has no usable name").arg(source);
            return false;
        }
        zip_source_t* src = zip_source_zip(to.get(), from.get(), zip_uint64_t(i), 0, 0, -1);
        if (!src) {
            if (error) *error = errorText(to.get());
            return false;
        }
        // libzip refuses a second member of the same name, so a rename mapping two members to one
        // name fails here.
        if (zip_file_add(to.get(), renamed.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            if (error)
                *error = QStringLiteral("Cannot add %1: %2").arg(renamed, errorText(to.get()));
            return false;
        }
    }
    // The source archive must stay open until the copy is written.
    if (!closeArchive(to, error, target)) return false;
    // from is released only after the copy has been written, just before the target is replaced.
    from.reset();
    return commitFile(file, error);
}

} // namespace qiro
