#pragma once

// What both ends of the receiver's conversation share: the lines, their encoding and the peer check.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace callnote::platform::handoff::protocol {

inline constexpr char Hello[] = "HELLO CALLNOTE 1";
inline constexpr char GreetingPrefix[] = "CALLNOTE 1 ";
inline constexpr char TextPrefix[] = "TEXT ";
inline constexpr char Show[] = "SHOW";
inline constexpr char Ack[] = "ACK";
inline constexpr char Done[] = "DONE";
// No line of the conversation is longer; a peer that sends more is dropped.
inline constexpr int MaxLine = 16384;

struct Peer {
    pid_t pid = 0;
    uid_t uid = 0;
};

// The process and user on the other end of a connected local socket.
std::optional<Peer> PeerOf(qintptr socketDescriptor);

// True when the other end of the socket runs as this process's user.
bool PeerIsSameUser(qintptr socketDescriptor);

QByteArray Encode(const QString& text);
QString Decode(const QByteArray& encoded);

// The pid a socket name ends in ("1234", "notifier-1234"); 0 when it ends in none.
qint64 PidOfName(const QString& name);

} // namespace callnote::platform::handoff::protocol
