#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <cstdio>

namespace qiro {

namespace {

// What a hand-over starts with, so that a stray client is told apart.
constexpr quint32 kMagic = 0x51524f31; // "QRO1"
constexpr char kReceived = 'K';

QString canonical(const QString& folder)
{
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketName(const QString& program, const QString& programFolder)
{
    // The runtime folder belongs to the user (mode 0700): no other user can
    // reach the socket, nor put one in its place.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(canonical(programFolder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return dir + QLatin1Char('/') + program + QLatin1Char('-') + QString::fromLatin1(key);
}

SingleInstance::HandOver SingleInstance::handOver(const QString& name, const QStringList& files,
                                                  int answerMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // A listening socket accepts at once, even when its program is busy.
    if (!socket.waitForConnected(2000)) return HandOver::NoInstance;
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << kMagic << files;
    }
    if (message.size() > kMaxMessage) return HandOver::NotAnswering;
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(message.size()), framed.data());
    framed += message;
    socket.write(framed);
    // The instance answers once it holds the list.
    QElapsedTimer waited;
    waited.start();
    while (socket.bytesToWrite() > 0 || socket.bytesAvailable() < 1) {
        const int left = answerMs - int(waited.elapsed());
        if (left <= 0 || socket.state() != QLocalSocket::ConnectedState)
            return HandOver::NotAnswering;
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(left);
        else
            socket.waitForReadyRead(left);
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kReceived ? HandOver::Taken
                                                          : HandOver::NotAnswering;
}

SingleInstance::Outcome SingleInstance::start(const QString& name, const QStringList& files,
                                              int answerMs)
{
    auto outcome = [](HandOver h) {
        return h == HandOver::Taken ? Outcome::HandedOver : Outcome::NotAnswering;
    };
    HandOver h = handOver(name, files, answerMs);
    if (h != HandOver::NoInstance) return outcome(h);
    if (listen(name)) return Outcome::Listening;
    // Another instance may have started between the two steps.
    h = handOver(name, files, answerMs);
    if (h != HandOver::NoInstance) return outcome(h);
    // Nobody accepts on the name: a socket left by an instance that died.
    // Only then is it removed, never the socket of a live instance.
    QLocalServer::removeServer(name);
    if (listen(name)) return Outcome::Listening;
    return Outcome::Failed;
}

std::optional<int> SingleInstance::startProgram(const QString& program,
                                                const QString& programFolder,
                                                const QStringList& files)
{
    switch (start(socketName(program, programFolder), files)) {
    case Outcome::HandedOver:
        return 0;
    case Outcome::NotAnswering: {
        // Never a second program on the same folders.
        const QString text = QStringLiteral("%1: the %1 already running on %2 does not answer\n")
                                 .arg(program, QDir::toNativeSeparators(programFolder));
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 1;
    }
    case Outcome::Listening:
    case Outcome::Failed: // run alone rather than not at all
        break;
    }
    return std::nullopt;
}

bool SingleInstance::listen(const QString& name)
{
    delete server_;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        error_ = server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never finishes its message is dropped.
        socket->setReadBufferSize(kMaxMessage + 4);
        auto read = [this, socket] {
            if (socket->bytesAvailable() < 4) return;
            const QByteArray head = socket->peek(4);
            const quint32 size = qFromBigEndian<quint32>(head.constData());
            if (size > kMaxMessage) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < 4 + qint64(size)) return;
            socket->skip(4);
            const QByteArray message = socket->read(size);
            QDataStream body(message);
            body.setVersion(QDataStream::Qt_6_0);
            quint32 magic = 0;
            QStringList files;
            body >> magic >> files;
            if (body.status() != QDataStream::Ok || magic != kMagic) {
                socket->abort();
                return;
            }
            socket->putChar(kReceived);
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT filesReceived(files);
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

bool SingleInstance::isListening() const
{
    return server_ && server_->isListening();
}

QString SingleInstance::errorString() const
{
    return error_;
}

} // namespace qiro
