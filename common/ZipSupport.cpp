#include "ZipSupport.h"

namespace qiro::zipsupport {

QString errorText(int code)
{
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
    zip_t* raw = za.release();
    if (zip_close(raw) == 0) return true;
    reason = errorText(raw);
    zip_discard(raw);
    return false;
}

} // namespace qiro::zipsupport
