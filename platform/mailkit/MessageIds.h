#pragma once

// Message ids as every mail service gives them. An id is 16 hex digits of a hash of the message's
// identity (a Maildir unique name, a Message-ID), a ".", then the identity itself as far as it is made
// of id characters, at most 99 characters in all. Only the first 16 characters (the key) tell messages
// apart: a caller may hold an id whose tail was cut, and the identity may change its spelling.

#include <QString>
#include <string_view>

namespace callnote::platform::mailkit {

// The length of the part of an id that identifies the message.
constexpr qsizetype IdKeyLength = 16;

// 16 to 99 letters, digits, "." or "-".
bool IsValidMessageId(const QString& id);

QString MessageIdFor(std::string_view identity);

// The first 16 characters of an id, which identify the message.
inline QString IdKey(const QString& id) {
    return id.left(IdKeyLength);
}

// Two messages whose ids share a key (a copy of one message, or hashes that meet): the one that yields
// takes the id of its identity with "#" and a number the service chooses (a counter, a UID), so that no
// id ever leads to the other message. Which one yields is the service's rule, the same in every process.
QString TwinIdFor(std::string_view identity, std::string_view number);

} // namespace callnote::platform::mailkit
