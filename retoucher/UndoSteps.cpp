/*
 * Keeps the numbered BMP files of one window's undo steps. counter_ is the current step and top_
 * is the highest on disk.
 */
#include "UndoSteps.h"

#include "Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace keldoran {

namespace {

// The name of a running process (Linux), "" when none runs under pid.
QByteArray commandOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().trimmed();
}

} // namespace

UndoSteps::UndoSteps(QString folder, QString base)
    : folder_(std::move(folder)), base_(std::move(base))
{
}

UndoSteps::~UndoSteps()
{
    discard();
}

QString UndoSteps::stepFile(int n) const
{
    // Step 7 of base "pic" is "<folder>/tmpsvpic0007.bmp". Numbers above 9999 simply take more
    // digits.
    return folder_ + QStringLiteral("/tmpsv") + base_ +
           QStringLiteral("%1.bmp").arg(n, 4, 10, QLatin1Char('0'));
}

QImage UndoSteps::load(int n) const
{
    return qiro::Pictures::readBmp(stepFile(n));
}

bool UndoSteps::start(const QImage& image)
{
    // Every existing step is removed before numbering restarts at 1.
    for (int n = 1; n <= top_; ++n)
        QFile::remove(stepFile(n));
    counter_ = top_ = 0;
    return record(image);
}

bool UndoSteps::record(const QImage& image)
{
    // No folder or an uncreatable one records nothing and leaves the counters as they are.
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) return false;
    const int next = counter_ + 1;
    // Redo steps above the current one are dropped before writing, so a new change ends the redo
    // history.
    for (int n = next; n <= top_; ++n)
        QFile::remove(stepFile(n));
    if (!qiro::Pictures::writeBmp(image, stepFile(next))) {
        // Those steps are already gone, so top_ falls back to the current step.
        top_ = counter_;
        return false;
    }
    counter_ = top_ = next;
    return true;
}

QImage UndoSteps::undo()
{
    if (!canUndo()) return {};
    QImage image = load(counter_ - 1);
    // The counter moves only when the file was read, so an unreadable step leaves the position
    // unchanged.
    if (!image.isNull()) --counter_;
    return image;
}

QImage UndoSteps::redo()
{
    if (!canRedo()) return {};
    QImage image = load(counter_ + 1);
    if (!image.isNull()) ++counter_;
    return image;
}

void UndoSteps::discard()
{
    if (folder_.isEmpty()) return;
    for (int n = 1; n <= top_; ++n)
        QFile::remove(stepFile(n));
    counter_ = top_ = 0;
    // rmdir only succeeds on an empty folder.
    QDir().rmdir(folder_);
}

QString UndoSteps::processFolder(const QString& temporaryFolder)
{
    return temporaryFolder + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid());
}

void UndoSteps::removeStaleFolders(const QString& temporaryFolder)
{
    const qint64 self = QCoreApplication::applicationPid();
    const QByteArray ownCommand = commandOf(self);
    const QDir dir(temporaryFolder);
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        bool ok = false;
        const qint64 pid = f.fileName().toLongLong(&ok);
        // Skipped: names that are not positive numbers, and this process's own folder.
        if (!ok || pid <= 0 || pid == self) continue;
        // A folder stays while a process of the same program runs under its
        // number (another window of the retoucher).
        const QByteArray command = commandOf(pid);
        // An empty command means no readable process under that number, so the folder is removed.
        if (!command.isEmpty() && command == ownCommand) continue;
        QDir(f.absoluteFilePath()).removeRecursively();
    }
}

} // namespace keldoran
