#pragma once
// Writing whole ZIP archives (a drawing is saved this way) fast and without
// ever leaving a half-written file in place of a good one.
//
// Members are compressed (deflate, level 1 by default) on worker threads as
// soon as they are added, while the caller goes on producing the next ones:
// each worker builds a one-member archive in memory with libzip. commit()
// then copies the compressed members as they are, in the order they were
// added, into a new archive in a temporary file of the target's folder and
// renames it over the target only when complete. A failure leaves the old
// file untouched.
//
// ZipArchive reads archives and edits them one member at a time; this class
// is for the writes that must be fast (a whole archive at once, a batch of
// members at a chosen compression level) or must replace a file as one step
// (a copy with renamed members).

#include "ZipArchive.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qiro {

class ArchiveBuilder {
public:
    explicit ArchiveBuilder(int level = 1);
    ~ArchiveBuilder();
    ArchiveBuilder(const ArchiveBuilder&) = delete;
    ArchiveBuilder& operator=(const ArchiveBuilder&) = delete;

    // Members whose bytes equal (same size and CRC-32) the member of the same
    // name in this archive are copied from it compressed as they are, instead
    // of being compressed again: saving a drawing whose images did not change
    // costs no compression. Call before add(); an unreadable archive is
    // ignored.
    void reuseFrom(const QString& previousArchive);
    // Number of members of the last commit() copied from the previous archive.
    int reused() const { return reused_; }
    // Queues a member under a bare name; compression starts at once.
    void add(const QString& name, QByteArray data);
    // Writes every member into a new archive that replaces path. Returns
    // false (and error) on failure; path is then as it was.
    bool commit(const QString& path, QString* error, const ZipProgress& progress = {});

    // Adds or replaces members of an existing archive; the other members are
    // kept as they are. libzip writes the new archive beside the old one and
    // renames it over it only when complete.
    static bool replaceMembers(const QString& path,
                               const std::vector<std::pair<QString, QByteArray>>& members,
                               QString* error);
    // Writes a copy of source at target (replacing it) whose members are
    // renamed by rename (given the bare name; an empty result fails). The
    // compressed data is copied as it is.
    static bool copyRenamed(const QString& source, const QString& target,
                            const std::function<QString(const QString&)>& rename, QString* error);

    // CRC-32 of the ZIP format.
    static quint32 crc32(const char* data, qsizetype size);

private:
    struct Member;
    struct Previous;

    void startWorkers();
    void work();

    int level_;
    std::unique_ptr<Previous> previous_;
    std::vector<std::unique_ptr<Member>> members_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Member*> queue_;
    int pending_ = 0;
    int reused_ = 0;
    qint64 queuedBytes_ = 0; // data waiting for (or in) compression
    static constexpr qint64 kMaxQueuedBytes = 256LL * 1024 * 1024;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace qiro
