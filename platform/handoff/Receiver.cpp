#include "platform/handoff/Receiver.h"

#include "platform/RuntimeDirectory.h"
#include "platform/handoff/Protocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace callnote::platform::handoff {
namespace {

// A sender that says nothing for this long is dropped, so a stalled peer holds nothing open.
constexpr int IdleMs = 10000;

void WriteLine(QLocalSocket* socket, const QByteArray& line) {
    socket->write(line + '\n');
    socket->flush();
}

// True when something listens on the socket at `path`. Asked without waiting: a listener's queue takes
// the connection at once, a socket file nobody listens on refuses it.
bool SomeoneListens(const QByteArray& path) {
    sockaddr_un addr{};
    if (size_t(path.size()) >= sizeof addr.sun_path)
        return true;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    const int err = errno;
    close(fd);
    return rc == 0 || (err != ECONNREFUSED && err != ENOENT);
}

// A copy killed without closing its receiver leaves the socket file behind. Each is named after its
// process, so a socket of this user whose process is gone and on which nobody listens is removed.
void SweepStaleSockets(const QString& dir) {
    const QStringList names = QDir(dir).entryList(QDir::System | QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const qint64 pid = protocol::PidOfName(name);
        if (pid <= 0 || pid > 0x7fffffff || pid == getpid())
            continue;
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
        struct stat st {};
        if (lstat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid())
            continue;
        if (kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        if (!SomeoneListens(path))
            unlink(path.constData());
    }
}

} // namespace

QString ReceiverName(qint64 pid) {
    return QString::number(pid);
}

QString WindowName(const QString& kind, qint64 pid) {
    return kind + QLatin1Char('-') + QString::number(pid);
}

Receiver::Receiver(QString name, QString title, QObject* parent)
    : QObject(parent), name_(std::move(name)), title_(std::move(title)) {}

Receiver::~Receiver() {
    Close();
}

bool Receiver::Listen() {
    Close();
    QString why;
    const QString dir = PrivateRuntimeDirectory(&why);
    if (dir.isEmpty()) {
        error_ = why;
        return false;
    }
    SweepStaleSockets(dir);
    path_ = dir + QLatin1Char('/') + name_;
    // The name carries this process's id, so a file left under it belongs to a dead process.
    QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        error_ = server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &Receiver::Accept);
    error_.clear();
    return true;
}

void Receiver::Close() {
    if (!server_)
        return;
    server_->close(); // also removes the socket file
    delete server_;
    server_ = nullptr;
}

bool Receiver::IsListening() const {
    return server_ && server_->isListening();
}

void Receiver::Accept() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (!protocol::PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Serve(socket);
    }
}

void Receiver::Serve(QLocalSocket* socket) {
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->start(IdleMs);
    connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        QPointer<QLocalSocket> guard(socket);
        QPointer<Receiver> self(this);
        while (guard && guard->canReadLine()) {
            QByteArray line = guard->readLine(protocol::MaxLine + 2);
            if (!line.endsWith('\n')) {
                guard->abort();
                return;
            }
            line.chop(1);
            idle->start(IdleMs);
            const bool greeted = guard->property("greeted").toBool();
            if (!greeted) {
                if (line != protocol::Hello) {
                    guard->abort();
                    return;
                }
                guard->setProperty("greeted", true);
                WriteLine(guard, protocol::GreetingPrefix + QByteArray::number(qint64(getpid())) + ' ' +
                                     protocol::Encode(title_));
            } else if (line.startsWith(protocol::TextPrefix)) {
                const QString text = protocol::Decode(line.mid(int(qstrlen(protocol::TextPrefix))));
                // However long the handling takes (a message box, a fetch), the sender hears when it is done.
                idle->stop();
                WriteLine(guard, protocol::Ack);
                Q_EMIT self->TextReceived(text);
                if (!self || !guard)
                    return;
                WriteLine(guard, protocol::Done);
                guard->disconnectFromServer();
            } else if (line == protocol::Show) {
                Q_EMIT self->ShowRequested();
                if (!self || !guard)
                    return;
                WriteLine(guard, protocol::Done);
                guard->disconnectFromServer();
            } else {
                guard->abort();
                return;
            }
        }
        if (guard && guard->bytesAvailable() > protocol::MaxLine)
            guard->abort();
    });
}

} // namespace callnote::platform::handoff
