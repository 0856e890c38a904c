/*
 * Keeps the semé bitmaps of one folder as a list of full paths, sorted without regard to case. It
 * maps list indices to names, tabs of eight slots and vertical offsets. Every change, whether a
 * save or a removal, goes through the disk and then reload(), so an index is only valid until the
 * next change.
 */
#include "SemeList.h"

#include "document/ImageNames.h"

#include "LanguageTable.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace qiro {

namespace {
constexpr int kRefusedName = 2903;
} // namespace

SemeList::SemeList(QString folder) : folder_(std::move(folder))
{
    reload();
}

void SemeList::reload()
{
    files_.clear();
    // An empty folder name leaves the list empty instead of letting QDir read the working
    // directory.
    if (folder_.isEmpty()) return;
    const QDir dir(folder_);
    QStringList names = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& n : names)
        files_ << dir.filePath(n);
}

QString SemeList::nameOf(int n) const
{
    if (n < 0 || n >= count()) return {};
    return QFileInfo(files_[n]).completeBaseName();
}

int SemeList::indexOf(const QString& name) const
{
    for (int n = 0; n < count(); ++n)
        if (nameOf(n) == name) return n;
    return -1;
}

int SemeList::tabCount(int count)
{
    // Rounds up: 17 semés give (17 + 7) / 8 = 3 tabs, and zero or a negative count gives none.
    return count <= 0 ? 0 : (count + kPerTab - 1) / kPerTab;
}

QString SemeList::tabCaption(int tab)
{
    static const QString letters = QLatin1String(kTabLetters);
    // The 36 letters and digits caption tabs 0 to 35; tab 36 is captioned "37".
    if (tab >= 0 && tab < letters.size()) return letters.mid(tab, 1);
    return QString::number(tab + 1);
}

bool SemeList::acceptableName(const QString& name)
{
    return !name.trimmed().isEmpty() && ImageNames::isSafeForFiles(name);
}

bool SemeList::save(const QImage& picture, const QString& name, QString* error)
{
    if (!acceptableName(name)) {
        if (error) *error = msg(kRefusedName);
        return false;
    }
    const QByteArray bytes = Pictures::encodeBmp(picture);
    if (bytes.isEmpty()) {
        if (error) *error = QStringLiteral("empty semé");
        return false;
    }
    if (!QDir().mkpath(folder_)) {
        if (error) *error = folder_;
        return false;
    }
    if (!SafeFile::write(QDir(folder_).filePath(name + QStringLiteral(".bmp")), bytes, error))
        return false;
    // Reloading puts the new or replaced file in its sorted place.
    reload();
    return true;
}

bool SemeList::remove(int n)
{
    if (n < 0 || n >= count() || !QFileInfo(files_[n]).isFile()) return false;
    const bool done = QFile::remove(files_[n]);
    // Reloads even when the removal failed, so the list matches what is on disk.
    reload();
    return done;
}

} // namespace qiro
