/*
 * Turns libzip error codes and structures into text, closes archives, and lets an archive be
 * changed through a copy. openForEdit() copies the existing archive into the temporary file of a
 * SafeFile and opens that copy with libzip. The caller edits the returned handle, and commitEdit()
 * writes the changes out and then has the SafeFile replace the original. Both calls take the same
 * SafeFile, and openForEdit() comes first.
 */
#include "ZipSupport.h"

#include <QFile>
#include <QFileInfo>

namespace qiro::zipsupport {

QString errorText(int code)
{
    // The structure is set up from the code before its text is asked for, and freed after the text
    // has been copied into the QString.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = errorText(&e);
    zip_error_fini(&e);
    return text;
}

QString errorText(zip_error_t* e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

QString errorText(zip_t* za)
{
    return QString::fromUtf8(zip_strerror(za));
}

bool close(Handle za, QString& reason)
{
    // The handle is released first so that the Discard deleter never runs on an archive that
    // zip_close() has freed. When zip_close() fails the archive stays open, so its error text is
    // read and then it is discarded by hand.
    zip_t* raw = za.release();
    if (zip_close(raw) == 0) return true;
    reason = errorText(raw);
    zip_discard(raw);
    return false;
}

} // namespace qiro::zipsupport

namespace qiro::zipsupport {

Handle openForEdit(const QString& path, bool create, SafeFile& file, QString& error)
{
    QFile source(path);
    const bool exists = QFileInfo(path).isFile();
    if (!exists && !create) {
        error = QStringLiteral("Archive not found: %1").arg(path);
        return {};
    }
    if (exists && !source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open archive %1: %2").arg(path, source.errorString());
        return {};
    }
    if (!file.open()) {
        error = file.errorString();
        return {};
    }
    if (exists) {
        char chunk[64 * 1024];
        // Copied in 64 KiB chunks. A failed read or append returns null with error set, and the
        // SafeFile is never committed.
        for (;;) {
            const qint64 n = source.read(chunk, sizeof chunk);
            if (n < 0) {
                error = QStringLiteral("Cannot read %1: %2").arg(path, source.errorString());
                return {};
            }
            if (n == 0) break;
            if (!file.append(chunk, n)) {
                error = file.errorString();
                return {};
            }
        }
    }
    int code = 0;
    // A missing archive is opened in the empty temporary file with ZIP_CREATE | ZIP_TRUNCATE, so
    // libzip starts a new archive there.
    zip_t* za = zip_open(QFile::encodeName(file.temporaryPath()).constData(),
                         exists ? 0 : ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) error = QStringLiteral("Cannot open archive %1: %2").arg(path, errorText(code));
    return Handle(za);
}

bool commitEdit(Handle za, SafeFile& file, QString& error)
{
    QString reason;
    // The archive is written into the temporary file first. Only after that succeeds does commit()
    // replace the target, so a failed write leaves the original as it was.
    if (!close(std::move(za), reason)) {
        error = QStringLiteral("Cannot write archive %1: %2").arg(file.target(), reason);
        return false;
    }
    if (file.commit()) return true;
    error = file.errorString();
    return false;
}

} // namespace qiro::zipsupport
