// The designer's command line as a terminal sees it: --help, --version and a
// wrong command line answer without any display; files hand over to the
// designer running on the same program folder, which opens them.
#include "DesktopRun.h"
#include "Pictures.h"
#include "SingleInstance.h"
#include "TestFiles.h"
#include "TextFile.h"
#include "compositing/DisplayOptions.h"
#include "layers/DrawingCreator.h"
#include "ptg/PtgWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocalSocket>
#include <QThread>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

const QString kQiro = QStringLiteral(QIRO_BINARY_DIR "/bin/qiro");

TEST(QiroCommandLine, AnswersWithoutDisplay)
{
    TempDir dir;
    QProcessEnvironment env = desktopEnvironment(dir.path(), dir.path());
    env.remove("QT_QPA_PLATFORM"); // no display at all: opening one would abort
    struct Case {
        QStringList args;
        int code;
        QString outStarts, err;
    } cases[] = {
        {{"--version"}, 0, "qiro " QIRO_VERSION "\n", ""},
        {{"-v"}, 0, "qiro " QIRO_VERSION "\n", ""},
        {{"--help"}, 0, "Usage: qiro [OPTION...] [FILE...]\n", ""},
        {{"a.ptg", "--nope"}, 2, "", "qiro: unknown option '--nope'\nTry 'qiro --help'.\n"},
        {{"--screenshot"}, 2, "", "qiro: --screenshot needs a file name\nTry 'qiro --help'.\n"},
    };
    for (const Case& c : cases) {
        const DesktopRun r = runProgram(kQiro, c.args, dir.path(), env);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << r.err.toStdString();
        if (c.outStarts.isEmpty())
            EXPECT_EQ(r.out, "");
        else
            EXPECT_TRUE(r.out.startsWith(c.outStarts)) << r.out.toStdString();
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(KeldoranCommandLine, AnswersWithoutDisplay)
{
    TempDir dir;
    QProcessEnvironment env = desktopEnvironment(dir.path(), dir.path());
    env.remove("QT_QPA_PLATFORM");
    const QString keldoran = QStringLiteral(QIRO_BINARY_DIR "/bin/keldoran");
    const struct {
        QStringList args;
        int code;
        QString outStarts, err;
    } cases[] = {
        {{"--version"}, 0, "keldoran " QIRO_VERSION "\n", ""},
        {{"--help"}, 0, "Usage: keldoran [OPTION...] [FILE...]\n", ""},
        {{"p.png", "--screenshot", "x.png"},
         2,
         "",
         "keldoran: unknown option '--screenshot'\nTry 'keldoran --help'.\n"},
    };
    for (const auto& c : cases) {
        const DesktopRun r = runProgram(keldoran, c.args, dir.path(), env);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(c.outStarts.isEmpty() ? r.out.isEmpty() : r.out.startsWith(c.outStarts))
            << r.out.toStdString();
        EXPECT_EQ(r.err, c.err);
    }
}

// A user of the test's own: the program folder is the user's data folder
// (the built packages, French chosen), so that the designer finds it from any
// working folder, as from a desktop launcher.
class OneDesigner : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = dir.path() + "/home";
        program = home + "/.local/share/qiro";
        runtime = dir.path() + "/run";
        ASSERT_TRUE(QDir().mkpath(program + "/sources"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QFileInfo& p : QDir(builtPackagesFolder()).entryInfoList({"ezx*.zip"}))
            ASSERT_TRUE(QFile::copy(p.absoluteFilePath(), program + "/" + p.fileName()));
        ASSERT_TRUE(writeAll(program + "/sources/QUSLangues.txt", "1\r\n"));
        env = desktopEnvironment(runtime, home);
        // The socket name depends on this process's runtime folder.
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        socket = SingleInstance::socketName("qiro", program);
    }

    void TearDown() override
    {
        for (QProcess* p : running) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        qunsetenv("XDG_RUNTIME_DIR");
    }

    QProcess* startDesigner(const QStringList& args = {})
    {
        auto* p = new QProcess;
        running << p;
        p->setWorkingDirectory(dir.path());
        p->setProcessEnvironment(env);
        p->start(kQiro, args);
        p->waitForStarted();
        return p;
    }

    // True once a designer answers on the program folder's socket.
    bool waitForListener(int timeoutMs = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QLocalSocket s;
            s.connectToServer(socket);
            if (s.waitForConnected(200)) return true;
            QThread::msleep(100);
        }
        return false;
    }

    QStringList recent() const
    {
        return TextFile::readLines(program + "/sources/Anciens.txt").value_or(QStringList{});
    }

    bool waitForRecent(const QStringList& files, int timeoutMs = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const QStringList r = recent();
            if (std::all_of(files.begin(), files.end(),
                            [&](const QString& f) { return r.contains(f); }))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // A small shield drawing saved as path.
    void writeDrawing(const QString& path)
    {
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, 40, 50, "x", dir.path() + "/temp/", {});
        ASSERT_TRUE(d);
        d->filePath = d->documentFile = path;
        ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
    }

    TempDir dir;
    QString home, program, runtime, socket;
    QProcessEnvironment env;
    QList<QProcess*> running;
};

TEST_F(OneDesigner, LaterStartsHandTheirFilesToTheRunningDesigner)
{
    const QString drawing = dir.path() + "/dessins/Écu d'essai.ptg";
    const QString picture = dir.path() + "/image.bmp";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/dessins"));
    writeDrawing(drawing);
    QImage image(24, 16, QImage::Format_RGB888);
    image.fill(Qt::yellow);
    ASSERT_TRUE(Pictures::save(image, picture));

    QProcess* first = startDesigner();
    ASSERT_TRUE(waitForListener()) << first->readAllStandardError().toStdString();

    // Started from a folder of drawings with a relative name, as a terminal
    // would.
    const DesktopRun second =
        runProgram(kQiro, {"Écu d'essai.ptg", picture}, dir.path() + "/dessins", env, 30000);
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_TRUE(waitForRecent({drawing, picture}))
        << recent().join('\n').toStdString() << first->readAllStandardError().toStdString();
    // A start without files only brings the window forward.
    EXPECT_EQ(runProgram(kQiro, {}, home, env, 30000).code, 0);
    EXPECT_FALSE(first->waitForFinished(100)) << "the first designer ended";

    // The designer dies: its socket stays, and the next start takes its place.
    first->kill();
    first->waitForFinished(5000);
    ASSERT_TRUE(QFileInfo::exists(socket));
    QProcess* next = startDesigner({picture});
    EXPECT_TRUE(waitForListener()) << next->readAllStandardError().toStdString();
    EXPECT_FALSE(next->waitForFinished(100)) << "the next designer ended";
}

} // namespace
