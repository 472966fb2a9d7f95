/*
 * Asks the kernel who is behind a local socket, packs texts so that each fits on one protocol
 * line, and reads process ids out of socket names.
 */
#include "platform/handoff/Protocol.h"

#include <sys/socket.h>
#include <unistd.h>

namespace callnote::platform::handoff::protocol {

std::optional<Peer> PeerOf(qintptr socketDescriptor) {
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return std::nullopt;
    return Peer{cred.pid, cred.uid};
}

bool PeerIsSameUser(qintptr socketDescriptor) {
    const auto peer = PeerOf(socketDescriptor);
    return peer && peer->uid == getuid();
}

// A line feed becomes %0A and a blank %20, so no text can break the line framing.
QByteArray Encode(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

QString Decode(const QByteArray& encoded) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

// "notifier-1234" gives 1234 and "1234" the same; ten digits still fit a qint64 but can exceed the
// pid range.
qint64 PidOfName(const QString& name) {
    const QString digits = name.mid(name.lastIndexOf(QLatin1Char('-')) + 1);
    if (digits.isEmpty() || digits.size() > 10)
        return 0;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return digits.toLongLong();
}

} // namespace callnote::platform::handoff::protocol
