#pragma once
// The one way the programs write a file: pictures, drawings, lists,
// preferences, archives and the members extracted from them.
//
// The bytes go to a new temporary file of the target's folder; every write
// is checked (short writes, a full disk, a file size limit), the data is
// flushed to the disk and the file closed with their results checked, and
// only a complete file is renamed over the target. On any failure the
// temporary file is removed, the old file stays as it was and the error
// says what went wrong and where. The new file keeps the permissions of the
// file it replaces, which is held open across the rename and closed by the
// release thread (FileRelease.h), so that freeing it never holds up the
// writer.
//
// A symbolic link at the target is never written through unless the caller
// asks for it: the programs write into folders that may have been received
// from elsewhere (the program folder, libraries, registers, armorials,
// working folders), where a planted link would otherwise make them replace
// a file anywhere the user may write. The rename replaces the link itself,
// and a link to a folder is refused. Only a destination the user named
// himself (an export, a command's output file) follows a link.

#include <QByteArray>
#include <QString>

namespace qiro {

class SafeFile {
public:
    // Whether the data reaches the disk before the rename. Files holding
    // user work are synced; copies kept only for the run (members extracted
    // into a working folder) need not be.
    enum class Sync { Yes, No };
    // A target that is a symbolic link: replaced itself by the new file (the
    // file it names stays as it was; a link to a folder is refused), or
    // written through (the file it names is replaced and the link stays),
    // for a destination the user named.
    enum class Links { Replace, Follow };

    // Writes bytes as the whole content of path. An empty bytes writes an
    // empty file.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                      Sync sync = Sync::Yes, Links links = Links::Replace);

    // Copies the file source to path, the same way.
    static bool copy(const QString& source, const QString& path, QString* error = nullptr);

    // For a writer that fills a file by name itself (libzip writes its
    // archives so): open() creates an empty temporary file beside path,
    // the writer replaces or fills temporaryPath(), and commit() checks
    // that it is there and renames it over path. The temporary file is
    // removed unless committed.
    explicit SafeFile(QString path, Sync sync = Sync::Yes, Links links = Links::Replace);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool open();
    // Appends bytes to the temporary file opened by open().
    bool append(const char* data, qint64 size);
    bool commit();
    const QString& temporaryPath() const { return temp_; }
    // The file that commit() replaces (path, or what it links to).
    const QString& target() const { return target_; }
    // "cannot write PATH: reason" after a failure.
    const QString& errorString() const { return error_; }

private:
    bool fail(const QString& reason);
    bool failErrno(int code);
    void discard();

    QString path_;
    QString target_;
    QString temp_;
    QString error_;
    Sync sync_;
    Links links_;
    int fd_ = -1;
    bool committed_ = false;
};

} // namespace qiro
