/*
 * Creates a new armorial on disk. checkName() refuses a name that does not begin with an ASCII
 * letter or that Armorial::unsafeNameError() rejects. create() then makes the folder, its two
 * picture sub-folders and an empty file, in that order, and undoes its own folders when a later
 * step fails. message() turns a Failure and the path in a Result into text in the current
 * language.
 */
#include "ArmorialCreation.h"

#include "Armorial.h"

#include "LanguageTable.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace qiro {

namespace {

constexpr int kNameMustBeginWithLetter = tag(196);
constexpr int kFolderExists = tag(2852);
constexpr int kFolderNotCreated = tag(2853);

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

ArmorialCreation::Failure ArmorialCreation::checkName(const QString& name)
{
    // The empty name is caught here, so name[0] is never read on it.
    if (name.isEmpty() || !isAsciiLetter(name[0])) return Failure::NotALetter;
    return Armorial::unsafeNameError(name).isEmpty() ? Failure::None : Failure::UnsafeName;
}

QString ArmorialCreation::message(Failure failure, const QString& name, const QString& where)
{
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::NotALetter:
        return msg(kNameMustBeginWithLetter);
    case Failure::UnsafeName:
        return Armorial::unsafeNameError(name);
    case Failure::Exists:
        return msg(kFolderExists).arg(where);
    case Failure::CannotCreate:
        break;
    }
    return msg(kFolderNotCreated).arg(where);
}

ArmorialCreation::Result ArmorialCreation::create(const QString& parentFolder, const QString& name)
{
    Result result;
    // Each failure returns a Result whose created stays empty, with where naming the path that
    // stopped it.
    auto fail = [&](Failure f, const QString& where) {
        result.failure = f;
        result.where = where;
        return result;
    };
    if (const Failure f = checkName(name); f != Failure::None) return fail(f, QString());
    QString parent = QDir(parentFolder).absolutePath();
    // The slash is added only when absent: "/data" becomes "/data/", while the root "/" stays as
    // it is.
    if (!parent.endsWith(QLatin1Char('/'))) parent += QLatin1Char('/');
    Created c;
    c.folder = parent + name + QLatin1Char('/');
    c.shields = c.folder + Armorial::shieldsFolderName() + QLatin1Char('/');
    c.arms = c.folder + Armorial::armsFolderName() + QLatin1Char('/');
    // For parentFolder "/data" and name "Lyon": folder "/data/Lyon/", sub-folders
    // "/data/Lyon/Ecus/" and "/data/Lyon/Armes/", file "/data/Lyon/Lyon.txt".
    c.file = c.folder + name + QStringLiteral(".txt");
    // A link or a file of that name counts as taken too.
    const QFileInfo existing(parent + name);
    // isSymLink() is tested too because exists() follows a link and is false for a link whose
    // target is gone.
    if (existing.exists() || existing.isSymLink()) return fail(Failure::Exists, c.folder);
    // A parent made here is kept even when a later step fails.
    if (!QDir().mkpath(parent)) return fail(Failure::CannotCreate, parent);
    // mkdir (not mkpath) fails when another process made the folder meanwhile.
    if (!QDir().mkdir(c.folder)) return fail(Failure::CannotCreate, c.folder);
    QString failed;
    if (!QDir().mkdir(c.shields))
        failed = c.shields;
    else if (!QDir().mkdir(c.arms))
        failed = c.arms;
    else if (!SafeFile::write(c.file, QByteArray()))
        failed = c.file;
    if (!failed.isEmpty()) {
        // Only what was made here goes: the folder was new and holds no more.
        QFile::remove(c.file);
        QDir().rmdir(c.arms);
        QDir().rmdir(c.shields);
        QDir().rmdir(c.folder);
        return fail(Failure::CannotCreate, failed);
    }
    result.created = c;
    return result;
}

} // namespace qiro
