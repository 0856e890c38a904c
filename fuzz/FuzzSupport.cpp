#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace qiro::fuzz {

void setUp()
{
    static bool done = false;
    if (done) return;
    done = true;
    // Replayed by the test suite, the harness runs in its application.
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
}

const QString& scratch()
{
    static const QString folder = [] {
        const QString root = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm")
                                 : QDir::tempPath();
        const QString path = root + QStringLiteral("/qiro-fuzz-%1/").arg(::getpid());
        QDir().mkpath(path);
        // At exit the statics are gone: the path is kept as plain bytes.
        static const std::string bytes = QFile::encodeName(path).toStdString();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(bytes, ignored);
        });
        return path;
    }();
    return folder;
}

QString scratchFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = scratch() + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace qiro::fuzz
