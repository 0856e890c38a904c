#pragma once
// ZIP archives over libzip: drawings (.ptg), miniature archives, element
// archives and data packages.
//
// Two extraction policies exist because archives come from two kinds of
// sources:
//  * BareNames: every member is written under its bare file name (folder parts
//    of either separator stripped). Used for drawings and element archives.
//  * KeepFolders: stored folders are kept (data packages); absolute names, ".."
//    parts, drive letters and symbolic links are refused.
// In both, empty, "." and ".." names are refused, nothing is ever written
// outside the target folder, and a member is written to a temporary file that
// is renamed into place only when complete, so a damaged archive leaves no
// half-written file behind.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qiro {

struct ZipEntry {
    QString name;    // name as stored (may hold folder parts)
    qint64 size = 0; // uncompressed size
    bool isDir = false;
};

// One member for ZipArchive::extractMembers(): its position in entries() and
// its stored name (checked again when it is read), its declared size, which it
// must hold exactly, the file it becomes (none when empty: the member is
// only read), and whether its bytes are kept in memory (in data).
struct ZipExtraction {
    qsizetype index = 0;
    QString stored;
    qint64 size = 0;
    QString file;
    bool keep = false;
    QByteArray data;
};

// Progress of a long operation: a total-size event, bytes-done events, an end
// event. Any of the callbacks may be empty.
struct ZipProgress {
    std::function<void(qint64 total)> onTotal;
    std::function<void(qint64 bytesDone)> onBytes; // bytes done since the previous event
    std::function<void()> onEnd;
};

class ZipArchive {
public:
    enum class Folders { BareNames, KeepFolders };

    // Cap on what one member may expand to, and on the number of members.
    static constexpr qint64 kMaxMemberSize = 1024LL * 1024 * 1024;
    static constexpr int kMaxEntries = 100000;

    explicit ZipArchive(QString path);
    ~ZipArchive();
    // A copy opens the archive again when it reads: an open archive is read
    // by one thread at a time.
    ZipArchive(const ZipArchive& other);
    ZipArchive& operator=(const ZipArchive& other);

    const QString& path() const { return path_; }
    // Text of the last failure, for the user ("" after a success).
    const QString& errorString() const { return error_; }

    void setProgress(ZipProgress progress) { progress_ = std::move(progress); }

    // Entry list; nullopt when the file is missing or not a readable archive.
    // The archive stays open for the reads that follow (read(), heads(),
    // extractOne()): they find their members without listing them again.
    std::optional<std::vector<ZipEntry>> entries();

    // Extracts every member into folder (created when missing), overwriting.
    // Returns false on any failure; members already completed stay, no partial
    // file is left.
    bool extractAll(const QString& folder, Folders mode);
    // Extracts one member (matched by its stored name, or by its bare name
    // without regard to case when no stored name matches).
    bool extractOne(const QString& member, const QString& folder, Folders mode);
    // Reads one member into memory (same matching as extractOne). A member
    // declaring more than maxSize bytes is refused before anything is read.
    std::optional<QByteArray> read(const QString& member, qint64 maxSize = kMaxMemberSize);
    // The first `bytes` bytes (fewer when a member is shorter) of each
    // member given by its position in entries(), through one opening of the
    // archive: enough to check headers before anything is extracted.
    std::optional<std::vector<QByteArray>> heads(const std::vector<qsizetype>& indices,
                                                 qint64 bytes);
    // Extracts the members, each to its own file, on up to four worker
    // threads that each hold their own handle on the archive; the progress
    // events come on the calling thread as members finish. The caller
    // bounds the declared sizes (each member is read whole into memory) and
    // checks the files' names and folders. False at the first failure in the
    // list's order; the files already written stay.
    bool extractMembers(std::vector<ZipExtraction>& members);

    // Adds (or replaces) a file under its bare name, or under memberName when
    // given. Creates the archive when it does not exist.
    bool addFile(const QString& filePath, const QString& memberName = {});
    // Adds (or replaces) a member from memory.
    bool addData(const QString& memberName, const QByteArray& data);
    bool remove(const QString& member);
    bool rename(const QString& member, const QString& newName);

    // How many times archives were opened for reading by this process (a
    // measure of the cost of an operation, for the tests).
    static qint64 openings();

    // Bare name of a stored member name (folder parts of either separator
    // stripped); empty for names that must be refused ("", ".", "..").
    static QString bareName(const QString& stored);
    // Safe relative path for KeepFolders mode ("\\" read as "/"); empty when the
    // name is absolute, holds "..", a drive letter or an empty part.
    static QString safeRelativePath(const QString& stored);

private:
    struct Open;
    // The archive open for reading and its member list, read once and kept
    // for the calls that follow (listing then reading each member costs one
    // pass over the central directory, not one a member), as long as the
    // file is the same one; a change through this object drops it.
    const Open* opened();

    QString path_;
    QString error_;
    ZipProgress progress_;
    std::unique_ptr<Open> open_;
};

} // namespace qiro
