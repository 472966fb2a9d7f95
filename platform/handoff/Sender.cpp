/*
 * Finds other running copies through their sockets and hands them a text or a show request,
 * blocking the calling thread while it waits. Each public call goes through Open, which checks the
 * socket file, the peer's credentials and the greeting before anything else is said. The returned
 * socket is already greeted, so the caller writes its one command and reads the answer with
 * ReadLine. No connection is kept between calls; it closes when its unique_ptr goes out of scope.
 */
#include "platform/handoff/Sender.h"

#include "platform/RuntimeDirectory.h"
#include "platform/handoff/Protocol.h"
#include "platform/handoff/Receiver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform::handoff {
namespace {

// One line from the peer within the deadline, without its line end; none on timeout, close or excess.
std::optional<QByteArray> ReadLine(QLocalSocket& socket, QDeadlineTimer deadline) {
    // A complete line is looked for before the connection state, so an answer that arrived just
    // before the peer closed still counts. The deadline covers the whole line: a peer that
    // trickles bytes does not get a new wait with each of them.
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > protocol::MaxLine || socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        const qint64 left = deadline.remainingTime();
        if (left == 0 || !socket.waitForReadyRead(int(left)))
            if (!socket.canReadLine())
                return std::nullopt;
    }
    // The extra room is for the line end; a line that is still cut off here has no '\n' and is
    // refused.
    QByteArray line = socket.readLine(protocol::MaxLine + 2);
    if (!line.endsWith('\n'))
        return std::nullopt;
    line.chop(1);
    return line;
}

struct Greeting {
    qint64 pid = 0;
    QString title;
};

// Connects to the socket at `path` only when it is a socket of this user whose listening process is `pid`
// and runs as this user, and that process answers the greeting as Callnote with the same pid.
std::unique_ptr<QLocalSocket> Open(const QString& path, qint64 pid, const Timeouts& timeouts, Greeting* greeting) {
    if (pid <= 0)
        return nullptr;
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a socket elsewhere fails the S_ISSOCK
    // test.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid())
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(timeouts.connectMs))
        return nullptr;
    // Checked before the first write, so a process that took over a dead copy's name is not sent
    // even the greeting.
    const auto peer = protocol::PeerOf(socket->socketDescriptor());
    if (!peer || peer->uid != getuid() || peer->pid != pid)
        return nullptr;
    socket->write(QByteArray(protocol::Hello) + '\n');
    socket->flush();
    const auto line = ReadLine(*socket, QDeadlineTimer(timeouts.answerMs));
    if (!line || !line->startsWith(protocol::GreetingPrefix))
        return nullptr;
    // For "CALLNOTE 1 1234 My%20Notes" the rest is "1234 My%20Notes": the blank at index 4 ends
    // the pid, and the title decodes to "My Notes". Blanks inside a title are encoded, so the
    // first one is the separator. Without a blank the title is empty, but the pid must still
    // match.
    const QByteArray rest = line->mid(int(qstrlen(protocol::GreetingPrefix)));
    const qsizetype blank = rest.indexOf(' ');
    bool ok = false;
    const qint64 answeredPid = rest.left(blank < 0 ? rest.size() : blank).toLongLong(&ok);
    if (!ok || answeredPid != pid)
        return nullptr;
    if (greeting) {
        greeting->pid = answeredPid;
        greeting->title = blank < 0 ? QString() : protocol::Decode(rest.mid(blank + 1));
    }
    return socket;
}

QString SocketPath(const QString& name) {
    const QString dir = PrivateRuntimeDirectory();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

// The upper limit is the largest signed 32-bit value, so the handle survives the conversion to a
// pid.
bool IsPlausibleHandle(qint64 handle) {
    return handle > 0 && handle <= 0x7fffffff;
}

} // namespace

Delivery SendText(qint64 handle, const QString& text, const Timeouts& timeouts) {
    if (!IsPlausibleHandle(handle))
        return Delivery::NotDelivered;
    const QString path = SocketPath(ReceiverName(handle));
    if (path.isEmpty())
        return Delivery::NotDelivered;
    auto socket = Open(path, handle, timeouts, nullptr);
    if (!socket)
        return Delivery::NotDelivered;
    socket->write(QByteArray(protocol::TextPrefix) + protocol::Encode(text) + '\n');
    socket->flush();
    const auto ack = ReadLine(*socket, QDeadlineTimer(timeouts.answerMs));
    if (!ack || *ack != protocol::Ack)
        return Delivery::NotDelivered;
    // From here on the copy has the text; a receiver still busy with it (a message box it opened, say)
    // must not make this copy start a second program.
    const auto done = ReadLine(*socket, QDeadlineTimer(timeouts.doneMs));
    return done && *done == protocol::Done ? Delivery::Done : Delivery::Acknowledged;
}

bool IsReceiver(qint64 handle, const Timeouts& timeouts) {
    if (!IsPlausibleHandle(handle))
        return false;
    const QString path = SocketPath(ReceiverName(handle));
    // The temporary socket closes at the end of this statement; the receiver has seen a greeting
    // and no command, so nothing is shown or delivered.
    return !path.isEmpty() && Open(path, handle, timeouts, nullptr) != nullptr;
}

std::optional<WindowRef> FindWindowByTitle(const QString& text, const Timeouts& timeouts) {
    const QString dir = PrivateRuntimeDirectory();
    if (dir.isEmpty())
        return std::nullopt;
    const QStringList names = QDir(dir).entryList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const qint64 pid = protocol::PidOfName(name);
        if (pid <= 0 || pid == getpid())
            continue;
        // Made anew for each name, so no title carries over. Copies are asked one after another:
        // with the default timeouts a silent one can cost 2000 ms to connect plus 3000 ms for its
        // greeting.
        Greeting greeting;
        const QString path = dir + QLatin1Char('/') + name;
        if (!Open(path, pid, timeouts, &greeting))
            continue;
        if (!greeting.title.isEmpty() && greeting.title.contains(text, Qt::CaseInsensitive))
            return WindowRef{path, pid, greeting.title};
    }
    return std::nullopt;
}

bool ShowWindow(const WindowRef& window, const Timeouts& timeouts) {
    // The window may have gone since it was found, so all checks run again. SHOW has no ACK, hence
    // the single wait with doneMs.
    auto socket = Open(window.path, window.pid, timeouts, nullptr);
    if (!socket)
        return false;
    socket->write(QByteArray(protocol::Show) + '\n');
    socket->flush();
    const auto done = ReadLine(*socket, QDeadlineTimer(timeouts.doneMs));
    return done && *done == protocol::Done;
}

} // namespace callnote::platform::handoff
