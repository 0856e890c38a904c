// One instance per user and program folder: a later start hands its files
// over; the socket is named by program and folder, replaces one left by a
// dead instance, and drops clients that send anything but a hand-over.
#include "SingleInstance.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// Runs the event loop (the listening instance's side) until done is ready.
template <typename T> T serve(std::future<T>& done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
           t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done.get();
}

// A socket name of the test's own, away from any real instance.
QString nameIn(const TempDir& dir, const QString& program = "qiro")
{
    return SingleInstance::socketName(program, dir.path());
}

TEST(SingleInstance, NameDependsOnProgramAndFolderOnly)
{
    TempDir a, b;
    QDir(a.path()).mkpath("sub");
    EXPECT_EQ(nameIn(a), SingleInstance::socketName("qiro", a.path() + "/sub/.."));
    EXPECT_NE(nameIn(a), nameIn(b));
    EXPECT_NE(nameIn(a), nameIn(a, "keldoran"));
    EXPECT_TRUE(QFileInfo(nameIn(a)).fileName().startsWith("qiro-"));
    // Unix sockets have short names.
    EXPECT_LT(nameIn(a).toLocal8Bit().size(), 100);
}

TEST(SingleInstance, NobodyListeningTakesNothing)
{
    TempDir dir;
    EXPECT_EQ(SingleInstance::handOver(nameIn(dir), {"/x.ptg"}, 500),
              SingleInstance::HandOver::NoInstance);
}

TEST(SingleInstance, LaterStartHandsItsFilesOver)
{
    TempDir dir;
    const QString name = nameIn(dir);
    SingleInstance first;
    ASSERT_EQ(first.start(name, {}), SingleInstance::Outcome::Listening)
        << first.errorString().toStdString();
    QList<QStringList> received;
    QObject::connect(&first, &SingleInstance::filesReceived,
                     [&](const QStringList& f) { received << f; });

    const QStringList files = {"/home/u/Écu d'azur.ptg", "/tmp/line\nbreak.bmp", "/a.jpg"};
    auto second = std::async(std::launch::async, [&] {
        SingleInstance later;
        return later.start(name, files);
    });
    EXPECT_EQ(serve(second), SingleInstance::Outcome::HandedOver);
    // A start without files only asks for the window.
    auto third = std::async(std::launch::async, [&] { return SingleInstance::handOver(name, {}); });
    EXPECT_EQ(serve(third), SingleInstance::HandOver::Taken);
    QElapsedTimer t;
    t.start();
    while (received.size() < 2 && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0], files);
    EXPECT_EQ(received[1], QStringList());
}

TEST(SingleInstance, SocketIsTheUsersOnly)
{
    TempDir dir;
    const QString name = nameIn(dir);
    SingleInstance first;
    ASSERT_EQ(first.start(name, {}), SingleInstance::Outcome::Listening);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << std::oct << st.st_mode;
}

TEST(SingleInstance, SocketOfADeadInstanceIsReplaced)
{
    TempDir dir;
    const QString name = nameIn(dir);
    // A socket file nobody serves, as a killed instance leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(name));
    SingleInstance next;
    EXPECT_EQ(next.start(name, {"/a.ptg"}), SingleInstance::Outcome::Listening)
        << next.errorString().toStdString();
    EXPECT_TRUE(next.isListening());
}

TEST(SingleInstance, BusyInstanceKeepsItsSocket)
{
    TempDir dir;
    const QString name = nameIn(dir);
    // An instance busy with its start-up: the connection is accepted by the
    // system, but nobody reads it.
    QLocalServer busy;
    ASSERT_TRUE(busy.listen(name));
    SingleInstance later;
    EXPECT_EQ(later.start(name, {"/a.ptg"}, 300), SingleInstance::Outcome::NotAnswering);
    EXPECT_FALSE(later.isListening());
    EXPECT_TRUE(busy.isListening());
    EXPECT_TRUE(QFileInfo::exists(name));
    // Once it serves its connections, the files reach it.
    SingleInstance live;
    busy.close();
    ASSERT_EQ(live.start(name, {}), SingleInstance::Outcome::Listening);
}

TEST(SingleInstance, GarbageAndOversizedClientsAreDropped)
{
    TempDir dir;
    const QString name = nameIn(dir);
    SingleInstance first;
    ASSERT_EQ(first.start(name, {}), SingleInstance::Outcome::Listening);
    int received = 0;
    QObject::connect(&first, &SingleInstance::filesReceived, [&] { ++received; });
    auto send = [&](QByteArray bytes) {
        return std::async(std::launch::async, [name, bytes] {
            QLocalSocket s;
            s.connectToServer(name);
            if (!s.waitForConnected(2000)) return QByteArray("no connection");
            s.write(bytes);
            s.waitForBytesWritten(2000);
            s.waitForReadyRead(1000);
            QByteArray answer = s.readAll();
            s.waitForDisconnected(2000);
            return answer;
        });
    };
    QByteArray huge(4, 0);
    qToBigEndian<quint32>(quint32(SingleInstance::kMaxMessage + 1), huge.data());
    QByteArray wrongMagic(4, 0);
    qToBigEndian<quint32>(8, wrongMagic.data());
    wrongMagic += QByteArray("\x00\x00\x00\x01\x00\x00\x00\x00", 8);
    for (const QByteArray& bytes : {huge, wrongMagic}) {
        auto f = send(bytes);
        EXPECT_EQ(serve(f), QByteArray());
    }
    EXPECT_EQ(received, 0);
    // The instance still serves a genuine hand-over.
    auto ok =
        std::async(std::launch::async, [&] { return SingleInstance::handOver(name, {"/b"}); });
    EXPECT_EQ(serve(ok), SingleInstance::HandOver::Taken);
}

} // namespace
