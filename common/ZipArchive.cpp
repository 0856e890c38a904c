#include "ZipArchive.h"

#include "SafeFile.h"
#include "ZipSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace qiro {

namespace {

// Members are moved in chunks of this size, so that memory use does not depend
// on what an archive declares.
constexpr zip_uint64_t kChunk = 64 * 1024;

using zipsupport::errorText;
using zipsupport::Handle;

struct ZipFileClose {
    void operator()(zip_file_t* zf) const { zip_fclose(zf); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

// One member as the central directory describes it. Nothing here is trusted:
// the size is a claim, checked against the bytes actually produced.
struct Member {
    zip_uint64_t index = 0;
    QString name;
    qint64 size = 0;
    bool sizeKnown = false;
    bool isDir = false;
    bool isLink = false;
};

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}
bool endsWithSeparator(const QString& name)
{
    return !name.isEmpty() && isSeparator(name.back());
}

QString damaged(const QString& detail)
{
    return QStringLiteral("Archive damaged: %1").arg(detail);
}

// Sends onEnd when the operation ends, whichever way it ends.
class ProgressRun {
public:
    explicit ProgressRun(const ZipProgress& p) : p_(p) {}
    ~ProgressRun()
    {
        if (p_.onEnd) p_.onEnd();
    }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    void total(qint64 t) const
    {
        if (p_.onTotal) p_.onTotal(t);
    }
    void bytes(qint64 n) const
    {
        if (p_.onBytes) p_.onBytes(n);
    }

private:
    const ZipProgress& p_;
};

Handle openArchive(const QString& path, int flags, QString& error)
{
    const QFileInfo fi(path);
    if (fi.isDir()) {
        error = QStringLiteral("Cannot open archive %1: it is a folder").arg(path);
        return {};
    }
    if (fi.exists() && !fi.isFile()) {
        error = QStringLiteral("Cannot open archive %1: it is not a regular file").arg(path);
        return {};
    }
    int code = ZIP_ER_OK;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (za) return Handle(za);
    switch (code) {
    case ZIP_ER_NOENT:
        // libzip also says so of an empty file, which is no archive either.
        if (!fi.exists())
            error = QStringLiteral("Archive not found: %1").arg(path);
        else if (fi.size() == 0)
            error = damaged(QStringLiteral("%1: empty file").arg(path));
        else
            error = damaged(QStringLiteral("%1: not a ZIP archive").arg(path));
        break;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_MEMORY:
        error = QStringLiteral("Cannot open archive %1: %2").arg(path, errorText(code));
        break;
    default:
        error = damaged(QStringLiteral("%1: %2").arg(path, errorText(code)));
    }
    return {};
}

std::optional<std::vector<Member>> listMembers(zip_t* za, QString& error)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0) {
        error = damaged(errorText(za));
        return std::nullopt;
    }
    if (count > ZipArchive::kMaxEntries) {
        error = damaged(QStringLiteral("%1 members, more than the %2 accepted")
                            .arg(count)
                            .arg(ZipArchive::kMaxEntries));
        return std::nullopt;
    }
    std::vector<Member> members;
    members.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        Member m;
        m.index = static_cast<zip_uint64_t>(i);
        // Names are UTF-8 when flagged so, otherwise CP437 unless they happen to
        // be valid UTF-8; libzip guesses and always hands back UTF-8.
        const char* raw = zip_get_name(za, m.index, ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_stat_init(&st);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (!raw || zip_stat_index(za, m.index, 0, &st) != 0 ||
            zip_file_get_external_attributes(za, m.index, 0, &opsys, &attributes) != 0) {
            error = damaged(errorText(za));
            return std::nullopt;
        }
        m.name = QString::fromUtf8(raw);
        m.sizeKnown = (st.valid & ZIP_STAT_SIZE) != 0;
        if (m.sizeKnown)
            m.size = static_cast<qint64>(
                std::min<zip_uint64_t>(st.size, std::numeric_limits<qint64>::max()));
        m.isDir = endsWithSeparator(m.name);
        m.isLink = opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
        members.push_back(std::move(m));
    }
    return members;
}

// An open archive and its member list, indexed by name.
struct Listed {
    Handle za;
    std::vector<Member> members;
    // The first member of each stored name, and the first file member of
    // each bare name (case folded): a lookup costs the same whatever the
    // number of members.
    QHash<QString, size_t> byName, byBareName;

    void index()
    {
        byName.reserve(qsizetype(members.size()));
        byBareName.reserve(qsizetype(members.size()));
        for (size_t i = 0; i < members.size(); ++i) {
            const Member& m = members[i];
            if (!byName.contains(m.name)) byName.insert(m.name, i);
            if (m.isDir) continue;
            const QString bare = ZipArchive::bareName(m.name).toCaseFolded();
            if (!byBareName.contains(bare)) byBareName.insert(bare, i);
        }
    }

    // The member stored under `wanted`, else the first file whose bare name
    // is `wanted` without regard to case; null with the error said when
    // there is none. A folder entry does not count when a file is wanted.
    const Member* find(const QString& wanted, const QString& path, QString& error,
                       bool fileOnly = false) const
    {
        const Member* m = nullptr;
        if (const auto it = byName.constFind(wanted); it != byName.cend())
            m = &members[*it];
        else if (const auto b = byBareName.constFind(wanted.toCaseFolded()); b != byBareName.cend())
            m = &members[*b];
        if (m && !(fileOnly && m->isDir)) return m;
        error = QStringLiteral("No member %1 in %2").arg(wanted, path);
        return nullptr;
    }
};

std::optional<Listed> openListed(const QString& path, int flags, QString& error)
{
    Handle za = openArchive(path, flags, error);
    if (!za) return std::nullopt;
    auto members = listMembers(za.get(), error);
    if (!members) return std::nullopt;
    Listed listed{std::move(za), std::move(*members), {}, {}};
    listed.index();
    return listed;
}

// Why a member cannot be opened, in the user's terms where libzip's text
// says little.
QString openFailure(zip_t* za)
{
    switch (zip_error_code_zip(zip_get_error(za))) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("the member is encrypted");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("the member's compression method is not supported");
    case ZIP_ER_INVAL:
    case ZIP_ER_INCONS:
        return QStringLiteral("the member's entry in the archive is inconsistent");
    default:
        return errorText(za);
    }
}

QString beyondTheCap(const Member& m)
{
    return damaged(
        QStringLiteral("%1: declared size %2 is beyond the accepted size").arg(m.name).arg(m.size));
}

// Reads a member to its end through sink, in chunks. Stops with an error as
// soon as the data outgrows what the member declared (or the member cap), and
// fails unless libzip reached the end and found the CRC right.
template <typename Sink> bool pumpMember(zip_t* za, const Member& m, Sink&& sink, QString& error)
{
    ZipFileHandle zf(zip_fopen_index(za, m.index, 0));
    if (!zf) {
        error = damaged(QStringLiteral("%1: %2").arg(m.name, openFailure(za)));
        return false;
    }
    const qint64 limit = m.sizeKnown ? m.size : ZipArchive::kMaxMemberSize;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    qint64 done = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf.get(), buffer.get(), kChunk);
        if (n < 0) {
            error = damaged(QStringLiteral("%1: %2").arg(
                m.name, QString::fromUtf8(zip_file_strerror(zf.get()))));
            return false;
        }
        if (n == 0) break;
        if (n > limit - done) {
            error = damaged(QStringLiteral("%1: more data than declared").arg(m.name));
            return false;
        }
        done += n;
        if (!sink(buffer.get(), static_cast<qint64>(n))) return false;
    }
    if (m.sizeKnown && done != m.size) {
        error = damaged(QStringLiteral("%1: less data than declared").arg(m.name));
        return false;
    }
    return true;
}

// Reads a member whole for extractMembers(). It must hold exactly the bytes
// it declares (the caller bounded the declared sizes) and pass libzip's CRC
// check, which runs when the end is read.
bool readWhole(zip_t* za, const ZipExtraction& job, QByteArray& out, QString& error)
{
    const zip_uint64_t index = zip_uint64_t(job.index);
    const char* name = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    if (!name || QString::fromUtf8(name) != job.stored) {
        error = QStringLiteral("the member list changed while reading");
        return false;
    }
    ZipFileHandle zf(zip_fopen_index(za, index, 0));
    if (!zf) {
        error = QStringLiteral("%1: %2").arg(job.stored, openFailure(za));
        return false;
    }
    out.resize(qsizetype(job.size));
    qint64 done = 0;
    bool ok = true;
    while (ok && done < job.size) {
        const zip_int64_t n = zip_fread(zf.get(), out.data() + done,
                                        zip_uint64_t(std::min<qint64>(job.size - done, 1 << 20)));
        if (n <= 0)
            ok = false;
        else
            done += n;
    }
    char extra;
    zip_int64_t more = 0;
    if (ok) more = zip_fread(zf.get(), &extra, 1); // more data, or a bad CRC
    if (!ok)
        error = QStringLiteral("%1: %2").arg(
            job.stored, done < job.size ? QStringLiteral("less data than declared")
                                        : QString::fromUtf8(zip_file_strerror(zf.get())));
    else if (more > 0)
        error = QStringLiteral("%1: more data than declared").arg(job.stored);
    else if (more < 0)
        error = QStringLiteral("%1: %2").arg(job.stored,
                                             QString::fromUtf8(zip_file_strerror(zf.get())));
    return ok && more == 0;
}

// Where a member goes, relative to the target folder; empty for a directory
// entry that the policy skips. False (with error) when the member is refused.
bool planMember(const Member& m, ZipArchive::Folders mode, QString& relative, QString& error)
{
    relative.clear();
    if (m.isLink) {
        error = damaged(QStringLiteral("%1: symbolic links are not extracted").arg(m.name));
        return false;
    }
    if (m.isDir && mode == ZipArchive::Folders::BareNames) return true;
    relative = mode == ZipArchive::Folders::BareNames ? ZipArchive::bareName(m.name)
                                                      : ZipArchive::safeRelativePath(m.name);
    if (relative.isEmpty()) {
        error = damaged(QStringLiteral("unsafe member name \"%1\"").arg(m.name));
        return false;
    }
    if (m.sizeKnown && m.size > ZipArchive::kMaxMemberSize) {
        error = beyondTheCap(m);
        return false;
    }
    return true;
}

bool isInside(const QString& root, const QString& canonical)
{
    if (canonical == root) return true;
    return canonical.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// Creates the folders of relative under root (all its parts, or all but the
// last one) without ever passing through a symbolic link, so that a link
// planted by an earlier member or already present cannot lead outside root.
bool makeFolders(const QString& root, const QString& relative, bool lastToo, QString& error)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    const qsizetype n = lastToo ? parts.size() : parts.size() - 1;
    QString current = root;
    for (qsizetype i = 0; i < n; ++i) {
        current += QLatin1Char('/') + parts[i];
        const QFileInfo fi(current);
        if (fi.isSymLink()) {
            error = QStringLiteral("Refusing to extract through the symbolic link %1").arg(current);
            return false;
        }
        if (fi.exists()) {
            if (!fi.isDir()) {
                error = QStringLiteral("Cannot create the folder %1: a file has that name")
                            .arg(current);
                return false;
            }
            continue;
        }
        if (!QDir().mkdir(current)) {
            error = QStringLiteral("Cannot create the folder %1").arg(current);
            return false;
        }
    }
    return true;
}

bool extractMember(zip_t* za, const Member& m, const QString& root, const QString& relative,
                   const ProgressRun& run, QString& error)
{
    if (!makeFolders(root, relative, m.isDir, error)) return false;
    if (m.isDir) return true;

    const QString target = root + QLatin1Char('/') + relative;
    const QFileInfo fi(target);
    if (fi.isSymLink()) {
        error = QStringLiteral("Refusing to overwrite the symbolic link %1").arg(target);
        return false;
    }
    if (fi.isDir()) {
        error = QStringLiteral("Cannot write %1: a folder has that name").arg(target);
        return false;
    }
    // The names were checked part by part; this is the last line of defence.
    if (!isInside(root, QFileInfo(fi.absolutePath()).canonicalFilePath())) {
        error = QStringLiteral("Refusing to write outside %1: %2").arg(root, m.name);
        return false;
    }

    // The member lands in a temporary file that only replaces the target
    // once every byte was read and the CRC matched. Extracted members are
    // copies of what the archive keeps, so they are not synced to disk one by
    // one (that costs about a millisecond a file).
    SafeFile out(target, SafeFile::Sync::No, SafeFile::Links::Replace);
    if (!out.open()) {
        error = out.errorString();
        return false;
    }
    const bool ok = pumpMember(
        za, m,
        [&](const char* data, qint64 n) {
            if (!out.append(data, n)) {
                error = out.errorString();
                return false;
            }
            run.bytes(n);
            return true;
        },
        error);
    if (!ok) return false; // the temporary file removes itself
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    ::chmod(QFile::encodeName(target).constData(), 0644);
    return true;
}

bool prepareRoot(const QString& folder, QString& root, QString& error)
{
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) {
        error = QStringLiteral("Cannot use the folder %1").arg(folder);
        return false;
    }
    return true;
}

// A name a member may be stored under: a safe relative path, "/" separated,
// naming a file (not a folder).
QString storableName(const QString& name)
{
    return endsWithSeparator(name) ? QString() : ZipArchive::safeRelativePath(name);
}

// An archive about to change: the archive at path checked as it is (so that
// a damaged one is reported by its own name), then copied into file's
// temporary file and opened there (see zipsupport::openForEdit).
Handle openEdit(const QString& path, bool create, SafeFile& file, QString& error)
{
    if (QFileInfo::exists(path) && !openArchive(path, ZIP_RDONLY, error)) return {};
    return zipsupport::openForEdit(path, create, file, error);
}

// Adds or replaces member name from src (owned by this function). A member
// whose name differs only by case is replaced, so that no two members clash
// on a file system that ignores case.
bool putMember(Handle za, SafeFile& file, const QString& path, const QString& name,
               zip_source_t* src, QString& error)
{
    const auto members = listMembers(za.get(), error);
    if (!members) {
        zip_source_free(src);
        return false;
    }
    const Member* existing = nullptr;
    for (const Member& m : *members)
        if (m.name == name) existing = &m;
    if (!existing)
        for (const Member& m : *members)
            if (m.name.compare(name, Qt::CaseInsensitive) == 0) existing = &m;

    const QByteArray utf8 = name.toUtf8();
    bool ok;
    if (existing) {
        ok = zip_file_replace(za.get(), existing->index, src, 0) == 0;
        if (!ok)
            zip_source_free(src);
        else if (existing->name != name)
            ok =
                zip_file_rename(za.get(), existing->index, utf8.constData(), ZIP_FL_ENC_UTF_8) == 0;
    } else {
        ok = zip_file_add(za.get(), utf8.constData(), src, ZIP_FL_ENC_UTF_8) >= 0;
        if (!ok) zip_source_free(src);
    }
    if (!ok) {
        error = QStringLiteral("Cannot add %1 to %2: %3").arg(name, path, errorText(za.get()));
        return false;
    }
    return zipsupport::commitEdit(std::move(za), file, error);
}

} // namespace

struct ZipArchive::Open {
    Listed listed;
    // The file the handle reads, as stat() saw it before opening.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
};

ZipArchive::ZipArchive(QString path) : path_(std::move(path)) {}
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(const ZipArchive& other)
    : path_(other.path_), error_(other.error_), progress_(other.progress_)
{
}
ZipArchive& ZipArchive::operator=(const ZipArchive& other)
{
    if (this != &other) {
        path_ = other.path_;
        error_ = other.error_;
        progress_ = other.progress_;
        open_.reset();
    }
    return *this;
}

namespace {
std::atomic<qint64> readOpenings{0};
}

qint64 ZipArchive::openings()
{
    return readOpenings.load();
}

const ZipArchive::Open* ZipArchive::opened()
{
    struct stat st {};
    const bool known = ::stat(QFile::encodeName(path_).constData(), &st) == 0;
    if (open_ && known && st.st_dev == open_->device && st.st_ino == open_->inode &&
        st.st_size == open_->size && st.st_mtim.tv_sec == open_->modified.tv_sec &&
        st.st_mtim.tv_nsec == open_->modified.tv_nsec)
        return open_.get();
    open_.reset();
    ++readOpenings;
    auto listed = openListed(path_, ZIP_RDONLY, error_);
    if (!listed) return nullptr;
    open_ = std::make_unique<Open>();
    open_->listed = std::move(*listed);
    // An unknown identity never matches: the next call opens again.
    if (known) {
        open_->device = st.st_dev;
        open_->inode = st.st_ino;
        open_->size = st.st_size;
        open_->modified = st.st_mtim;
    }
    return open_.get();
}

QString ZipArchive::bareName(const QString& stored)
{
    qsizetype cut = stored.size();
    while (cut > 0 && !isSeparator(stored[cut - 1]))
        --cut;
    const QString bare = stored.mid(cut);
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String("..")) return {};
    return bare;
}

QString ZipArchive::safeRelativePath(const QString& stored)
{
    QString s = stored;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A directory entry ends with one separator; that is not an empty part.
    if (s.endsWith(QLatin1Char('/'))) s.chop(1);
    if (s.isEmpty() || s.startsWith(QLatin1Char('/'))) return {};
    const QStringList parts = s.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return {};
    const QString& first = parts.front();
    if (first.size() >= 2 && first[1] == QLatin1Char(':') && first[0].isLetter() &&
        first[0].unicode() < 128)
        return {};
    return s;
}

std::optional<std::vector<ZipEntry>> ZipArchive::entries()
{
    error_.clear();
    const Open* open = opened();
    if (!open) return std::nullopt;
    const Listed* archive = &open->listed;
    std::vector<ZipEntry> list;
    list.reserve(archive->members.size());
    for (const Member& m : archive->members)
        list.push_back(ZipEntry{m.name, m.size, m.isDir});
    return list;
}

bool ZipArchive::extractAll(const QString& folder, Folders mode)
{
    error_.clear();
    const ProgressRun run(progress_);
    const Open* open = opened();
    if (!open) return false;
    const Listed* archive = &open->listed;

    // Every member is checked before anything is written: an archive holding
    // one hostile name is refused as a whole.
    std::vector<std::pair<const Member*, QString>> plan;
    qint64 total = 0;
    for (const Member& m : archive->members) {
        QString relative;
        if (!planMember(m, mode, relative, error_)) return false;
        if (relative.isEmpty()) continue;
        plan.emplace_back(&m, relative);
        if (!m.isDir)        // folders are never read, whatever size they claim
            total += m.size; // at most kMaxEntries × kMaxMemberSize: no overflow
    }

    QString root;
    if (!prepareRoot(folder, root, error_)) return false;
    run.total(total);
    for (const auto& [m, relative] : plan)
        if (!extractMember(archive->za.get(), *m, root, relative, run, error_)) return false;
    return true;
}

bool ZipArchive::extractOne(const QString& member, const QString& folder, Folders mode)
{
    error_.clear();
    const ProgressRun run(progress_);
    const Open* open = opened();
    if (!open) return false;
    const Listed* archive = &open->listed;
    const Member* m = archive->find(member, path_, error_);
    if (!m) return false;
    QString relative;
    if (!planMember(*m, mode, relative, error_)) return false;
    if (relative.isEmpty()) {
        error_ = QStringLiteral("%1 in %2 is a folder").arg(member, path_);
        return false;
    }
    QString root;
    if (!prepareRoot(folder, root, error_)) return false;
    run.total(m->isDir ? 0 : m->size);
    return extractMember(archive->za.get(), *m, root, relative, run, error_);
}

std::optional<QByteArray> ZipArchive::read(const QString& member, qint64 maxSize)
{
    error_.clear();
    const Open* open = opened();
    if (!open) return std::nullopt;
    const Listed* archive = &open->listed;
    const Member* m = archive->find(member, path_, error_, true);
    if (!m) return std::nullopt;
    if (m->size > std::min(maxSize, kMaxMemberSize)) {
        error_ = beyondTheCap(*m);
        return std::nullopt;
    }
    QByteArray data;
    // The declared size is only a hint: a lie must not cost more than a chunk.
    data.reserve(static_cast<qsizetype>(std::min<qint64>(m->size, kChunk)));
    const bool ok = pumpMember(
        archive->za.get(), *m,
        [&](const char* bytes, qint64 n) {
            data.append(bytes, static_cast<qsizetype>(n));
            return true;
        },
        error_);
    if (!ok) return std::nullopt;
    return data;
}

std::optional<std::vector<QByteArray>> ZipArchive::heads(const std::vector<qsizetype>& indices,
                                                         qint64 bytes)
{
    error_.clear();
    const Open* open = opened();
    if (!open) return std::nullopt;
    zip_t* const za = open->listed.za.get();
    const zip_int64_t count = zip_int64_t(open->listed.members.size());
    std::vector<QByteArray> out;
    out.reserve(indices.size());
    for (const qsizetype index : indices) {
        const char* raw = index >= 0 && index < count
                              ? zip_get_name(za, zip_uint64_t(index), ZIP_FL_ENC_GUESS)
                              : nullptr;
        const QString name = raw ? QString::fromUtf8(raw) : QString::number(index);
        ZipFileHandle zf(raw ? zip_fopen_index(za, zip_uint64_t(index), 0) : nullptr);
        if (!zf) {
            error_ = damaged(QStringLiteral("%1: %2").arg(name, openFailure(za)));
            return std::nullopt;
        }
        QByteArray head(qsizetype(bytes), Qt::Uninitialized);
        qint64 done = 0;
        while (done < bytes) {
            const zip_int64_t n =
                zip_fread(zf.get(), head.data() + done, zip_uint64_t(bytes - done));
            if (n < 0) {
                error_ = damaged(QStringLiteral("%1: %2").arg(
                    name, QString::fromUtf8(zip_file_strerror(zf.get()))));
                return std::nullopt;
            }
            if (n == 0) break;
            done += n;
        }
        head.truncate(qsizetype(done));
        out.push_back(std::move(head));
    }
    return out;
}

bool ZipArchive::extractMembers(std::vector<ZipExtraction>& members)
{
    error_.clear();
    const ProgressRun run(progress_);
    // What each member came to; written by the worker that took it.
    std::vector<QString> errors(members.size());
    std::vector<char> written(members.size(), 0);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<size_t> finished;
    auto worker = [&] {
        int code = 0;
        const Handle za(zip_open(QFile::encodeName(path_).constData(), ZIP_RDONLY, &code));
        for (size_t i = next++; i < members.size(); i = next++) {
            ZipExtraction& job = members[i];
            try {
                QByteArray data;
                if (!za) {
                    errors[i] = QStringLiteral("cannot open %1").arg(path_);
                } else if (readWhole(za.get(), job, data, errors[i])) {
                    // No file: the member is only read into memory.
                    written[i] = job.file.isEmpty() ||
                                 SafeFile::write(job.file, data, &errors[i], SafeFile::Sync::No,
                                                 SafeFile::Links::Replace);
                    if (written[i] && job.keep) job.data = std::move(data);
                }
            } catch (const std::exception& e) {
                written[i] = 0;
                errors[i] = QString::fromUtf8(e.what());
            }
            {
                std::lock_guard lock(mutex);
                finished.push_back(i);
            }
            changed.notify_one();
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    try {
        for (unsigned t = 0; t < count; ++t)
            threads.emplace_back(worker);
    } catch (...) {
        // Fewer threads; with none the calling thread extracts alone below.
    }
    qint64 total = 0;
    for (const ZipExtraction& job : members)
        total += job.size;
    run.total(total);
    if (threads.empty()) worker();
    size_t reported = 0;
    while (reported < members.size()) {
        std::vector<size_t> done;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return finished.size() > reported; });
            done.assign(finished.begin() + qsizetype(reported), finished.end());
        }
        for (size_t i : done)
            run.bytes(members[i].size);
        reported += done.size();
    }
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < members.size(); ++i)
        if (!written[i]) {
            error_ = errors[i];
            return false;
        }
    return true;
}

bool ZipArchive::addFile(const QString& filePath, const QString& memberName)
{
    error_.clear();
    open_.reset(); // the archive is about to change
    const QFileInfo fi(filePath);
    if (!fi.isFile()) {
        error_ = QStringLiteral("Cannot read %1").arg(filePath);
        return false;
    }
    const QString name = storableName(memberName.isEmpty() ? fi.fileName() : memberName);
    if (name.isEmpty()) {
        error_ = QStringLiteral("Invalid member name \"%1\"").arg(memberName);
        return false;
    }
    SafeFile file(path_);
    Handle za = openEdit(path_, true, file, error_);
    if (!za) return false;
    zip_source_t* src = zip_source_file(za.get(), QFile::encodeName(filePath).constData(), 0, -1);
    if (!src) {
        error_ = QStringLiteral("Cannot read %1: %2").arg(filePath, errorText(za.get()));
        return false;
    }
    return putMember(std::move(za), file, path_, name, src, error_);
}

bool ZipArchive::addData(const QString& memberName, const QByteArray& data)
{
    error_.clear();
    open_.reset(); // the archive is about to change
    const QString name = storableName(memberName);
    if (name.isEmpty()) {
        error_ = QStringLiteral("Invalid member name \"%1\"").arg(memberName);
        return false;
    }
    SafeFile file(path_);
    Handle za = openEdit(path_, true, file, error_);
    if (!za) return false;
    // The buffer is read during zip_close, inside putMember, while data lives.
    zip_source_t* src =
        zip_source_buffer(za.get(), data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
    if (!src) {
        error_ = QStringLiteral("Cannot add %1 to %2: %3").arg(name, path_, errorText(za.get()));
        return false;
    }
    return putMember(std::move(za), file, path_, name, src, error_);
}

bool ZipArchive::remove(const QString& member)
{
    error_.clear();
    open_.reset(); // the archive is about to change
    const auto archive = openListed(path_, ZIP_RDONLY, error_);
    if (!archive) return false;
    const Member* m = archive->find(member, path_, error_);
    if (!m) return false;
    SafeFile file(path_);
    Handle za = zipsupport::openForEdit(path_, false, file, error_);
    if (!za) return false;
    if (zip_delete(za.get(), m->index) != 0) {
        error_ =
            QStringLiteral("Cannot remove %1 from %2: %3").arg(member, path_, errorText(za.get()));
        return false;
    }
    return zipsupport::commitEdit(std::move(za), file, error_);
}

bool ZipArchive::rename(const QString& member, const QString& newName)
{
    error_.clear();
    open_.reset(); // the archive is about to change
    const QString name = storableName(newName);
    if (name.isEmpty()) {
        error_ = QStringLiteral("Invalid member name \"%1\"").arg(newName);
        return false;
    }
    const auto archive = openListed(path_, ZIP_RDONLY, error_);
    if (!archive) return false;
    const Member* m = archive->find(member, path_, error_);
    if (!m) return false;
    if (m->name == name) return true;
    for (const Member& other : archive->members)
        if (&other != m && other.name.compare(name, Qt::CaseInsensitive) == 0) {
            error_ = QStringLiteral("%1 already holds a member %2").arg(path_, other.name);
            return false;
        }
    SafeFile file(path_);
    Handle za = zipsupport::openForEdit(path_, false, file, error_);
    if (!za) return false;
    if (zip_file_rename(za.get(), m->index, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8) != 0) {
        error_ =
            QStringLiteral("Cannot rename %1 in %2: %3").arg(member, path_, errorText(za.get()));
        return false;
    }
    return zipsupport::commitEdit(std::move(za), file, error_);
}

} // namespace qiro
