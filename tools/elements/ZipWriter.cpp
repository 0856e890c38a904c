/*
 * Builds ZIP archives in memory from members kept in the order add() received them, then hands the
 * bytes back or saves them to a file. bytes() writes each member into a libzip buffer source with
 * its own compression and the same fixed DOS date and time, then reads the finished archive back
 * out of that buffer. write() calls bytes() and replaces the target file only after a complete
 * write.
 */
#include "ZipWriter.h"

#include <QFile>
#include <QSaveFile>

#include <zip.h>

namespace qiro::elements {

namespace {
// 1 January 2026, 00:00:00, in the MS-DOS date and time fields.
constexpr zip_uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
// A single date and time for every member keeps the timestamps from varying between runs.
constexpr zip_uint16_t kDosTime = 0;
} // namespace

void ZipWriter::add(const QString& name, QByteArray data, bool compress)
{
    members_.push_back({name, std::move(data), compress});
}

QByteArray ZipWriter::bytes(QString* error) const
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!buffer) {
        *error = "cannot create an archive in memory";
        return {};
    }
    // The extra reference keeps the buffer alive after zip_close(), so the finished archive can be
    // read back from it.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    if (!zip) {
        zip_source_free(buffer);
        *error = "cannot open an archive in memory";
        return {};
    }
    for (const Member& m : members_) {
        zip_source_t* src =
            zip_source_buffer(zip, m.data.constData(), zip_uint64_t(m.data.size()), 0);
        const QByteArray name = m.name.toUtf8();
        const zip_int64_t index =
            src ? zip_file_add(zip, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            *error = "cannot add " + m.name + ": " + QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            zip_source_free(buffer);
            return {};
        }
        zip_set_file_compression(zip, zip_uint64_t(index),
                                 m.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, m.compress ? 9 : 0);
        zip_file_set_dostime(zip, zip_uint64_t(index), kDosTime, kDosDate, 0);
    }
    if (zip_close(zip) < 0) {
        *error = "cannot write the archive: " + QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(buffer);
        return {};
    }
    QByteArray out;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(qsizetype(st.size));
        const zip_int64_t n = zip_source_read(buffer, out.data(), st.size);
        zip_source_close(buffer);
        // A short read leaves the result empty, and the error below is reported.
        if (n != zip_int64_t(st.size)) out.clear();
    }
    zip_source_free(buffer);
    if (out.isEmpty()) *error = "cannot read the archive back from memory";
    return out;
}

bool ZipWriter::write(const QString& path, QString* error) const
{
    const QByteArray data = bytes(error);
    if (data.isEmpty()) return false;
    // QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves
    // any existing file at path untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace qiro::elements
