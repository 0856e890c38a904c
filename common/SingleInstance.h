#pragma once
// One running instance of a program per user and program folder.
//
// The first instance listens on a local socket whose name is made from the
// program and its program folder, in the user's runtime folder (readable by
// the user only) and with user-only access. A later start with the same
// program folder hands its files to it (an empty list only asks it to come to
// the front) and ends, instead of running a second program on the same
// folders. A socket left by an instance that died is removed and replaced.

#include <QObject>
#include <QStringList>
#include <optional>

class QLocalServer;

namespace qiro {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket of program for programFolder (an absolute path in the
    // user's runtime folder).
    static QString socketName(const QString& program, const QString& programFolder);

    enum class HandOver {
        Taken,       // the running instance confirmed receiving the files
        NoInstance,  // nobody listens on the name (none, or a dead one's socket)
        NotAnswering // an instance took the connection but did not confirm
    };
    // Hands files to the instance listening on name. An instance busy with a
    // long task (its first start unpacks the data) answers once it is done:
    // answerMs is how long to wait for it.
    static HandOver handOver(const QString& name, const QStringList& files,
                             int answerMs = kAnswerMs);
    static constexpr int kAnswerMs = 60000;

    enum class Outcome {
        Listening,    // this process is the instance
        HandedOver,   // a running instance took the files
        NotAnswering, // a running instance did not confirm: do not run a second one
        Failed        // no socket could be made: run alone
    };
    // The start of a program: hands the files to a running instance, or
    // becomes the instance. On Listening the files are still to be opened by
    // the caller.
    Outcome start(const QString& name, const QStringList& files, int answerMs = kAnswerMs);

    // The start of a desktop program on programFolder: hands files to the
    // instance running there and returns the exit code (0 handed over, 1 it
    // does not answer, told on the standard error), or nullopt when this
    // process is to run (listening when it could).
    std::optional<int> startProgram(const QString& program, const QString& programFolder,
                                    const QStringList& files);

    bool isListening() const;
    QString errorString() const;

    // The most a hand-over may weigh; anything larger is refused.
    static constexpr qint64 kMaxMessage = 1 << 20;

Q_SIGNALS:
    // Another start handed these files over (empty: only come to the front).
    void filesReceived(const QStringList& files);

private:
    bool listen(const QString& name);
    void accept();

    QLocalServer* server_ = nullptr;
    QString error_;
};

} // namespace qiro
