// qiro-cli: render and inspect drawings without a window.
#include "CommandTable.h"
#include "Interruption.h"
#include "filters/ReliefSteps.h"

#include "ProgramFolder.h"

#include "LanguageTable.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kEnglish = 2;

// Whether the program runs with a sanitizer runtime (a sanitizer build of
// the suite, a fuzzing build): its reports are written on file descriptor
// 2 itself, and must stay visible there.
bool underSanitizer()
{
    return ::dlsym(RTLD_DEFAULT, "__sanitizer_set_report_fd") != nullptr;
}

// The designer's language table (English) when one is found: in the working
// folder's "sources/", in the user's program folder, or in the language
// package installed beside the executables (read in memory).
void loadLanguageTable()
{
    using namespace qiro;
    LanguageTable& table = LanguageTable::global();
    const QStringList candidates = {QDir::currentPath() + QStringLiteral("/sources/QALLangues.txt"),
                                    ProgramFolder::userFolder() +
                                        QStringLiteral("/sources/QALLangues.txt")};
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile() && table.load(path)) {
            table.setLanguage(kEnglish);
            return;
        }
    ZipArchive package(ProgramFolder::installedPackagesFolder() + QStringLiteral("/ezxlang.zip"));
    const auto data = package.read(QStringLiteral("sources/QALLangues.txt"));
    if (data && table.loadData(*data)) table.setLanguage(kEnglish);
}

// Standard error of the program itself, once the libraries' one is captured.
int errorFd = 2;

void writeLine(const QString& text)
{
    const QByteArray line =
        (QStringLiteral("qiro-cli: ") + qiro::cli::Console::printable(text) + QLatin1Char('\n'))
            .toUtf8();
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n = ::write(errorFd, line.constData() + done, size_t(line.size() - done));
        if (n <= 0) break;
        done += n;
    }
}

// Qt and the libraries under it (libpng, libtiff and others through Qt's
// plugins, the language table) report through Qt's message handler, and
// what they print on standard error themselves is routed there too
// (LibraryOutput). A failure of qiro-cli is one line on standard error,
// written by the verb that failed: these notes are not printed, unless
// QIRO_CLI_DEBUG is set. A fatal message still ends the program, on one line.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    static const bool debug = qEnvironmentVariableIsSet("QIRO_CLI_DEBUG");
    if (type != QtFatalMsg && !debug) return;
    writeLine(text);
    if (type == QtFatalMsg) std::abort();
}

// While it lives, whatever the libraries write on standard error (libpng
// and libtiff print their errors there) goes through a pipe to
// quietMessages(), line by line; the program's own lines go to the real
// standard error, `fd()`. Normally file descriptor 2 itself is the pipe, so
// that nothing a library writes escapes. Under a sanitizer only the C
// library's `stderr` stream is: the sanitizers write their reports on
// descriptor 2, which then stays the real standard error, so that a report
// is seen instead of ending as a bare exit status.
class LibraryOutput {
public:
    LibraryOutput()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        if (underSanitizer()) {
            stream_ = ::fdopen(ends[1], "w");
            if (!stream_) {
                ::close(ends[0]);
                ::close(ends[1]);
                return;
            }
            std::setvbuf(stream_, nullptr, _IOLBF, 0);
            saved_ = stderr;
            stderr = stream_;
        } else {
            const int real = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
            if (real < 0) {
                ::close(ends[0]);
                ::close(ends[1]);
                return;
            }
            ::dup2(ends[1], 2);
            ::close(ends[1]);
            real_ = real;
            errorFd = real;
        }
        const int in = ends[0];
        reader_ = std::thread([in] {
            QByteArray pending;
            char chunk[4096];
            for (;;) {
                const ssize_t n = ::read(in, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                pending.append(chunk, n);
                for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
                    qWarning("%s", pending.left(end).constData());
            }
            if (!pending.isEmpty()) qWarning("%s", pending.constData());
            ::close(in);
        });
    }
    ~LibraryOutput()
    {
        if (stream_) {
            std::fflush(stream_);
            stderr = saved_;
            std::fclose(stream_); // the pipe's last writing end: the reader ends
            reader_.join();
            return;
        }
        if (real_ < 0) return;
        std::fflush(stderr);
        ::dup2(real_, 2); // closes the pipe's last writing end: the reader ends
        reader_.join();
        errorFd = 2;
        ::close(real_);
    }
    LibraryOutput(const LibraryOutput&) = delete;
    LibraryOutput& operator=(const LibraryOutput&) = delete;

    int fd() const { return real_ >= 0 ? real_ : 2; }

private:
    int real_ = -1;
    FILE* stream_ = nullptr; // under a sanitizer: the stream standing for stderr
    FILE* saved_ = nullptr;
    std::thread reader_;
};

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietMessages);
    // A write beyond the file size limit fails and is reported like a full
    // disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    qiro::cli::Interruption::install();
    // The contact sheet draws text, which needs the GUI application: on the
    // offscreen platform unless told otherwise, so no display is needed.
    std::unique_ptr<QCoreApplication> application;
    // Texts along traces need fonts too.
    const auto drawsText = [&] {
        for (const char* verb : {"sheet", "vtg-layout", "vtg-render", "vtg-insert", "vtg-print"})
            if (argc > 1 && std::strcmp(argv[1], verb) == 0) return true;
        return false;
    };
    if (drawsText()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("qiro-cli"));
    const LibraryOutput libraries;
    QFile errFile;
    errFile.open(libraries.fd(), QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(stdout);
    QTextStream err(&errFile);
    try {
        loadLanguageTable();
        qiro::ReliefSteps::installForThisRun();
        const int code = qiro::cli::CommandTable::run(app.arguments().mid(1), out, err);
        out.flush();
        err.flush();
        return code;
    } catch (const std::exception& e) {
        err << "qiro-cli: " << qiro::cli::Console::printable(QString::fromUtf8(e.what()))
            << Qt::endl;
    } catch (...) {
        err << "qiro-cli: unexpected failure" << Qt::endl;
    }
    return qiro::cli::Failed;
}
