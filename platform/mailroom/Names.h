#pragma once

// The names that become paths or ids in a mailroom, and the checks they pass first. Anything that comes
// from outside (address book lines, the profile, the command line, a hand-off) goes through these before
// it is joined to a folder.

#include <QString>
#include <string_view>

namespace callnote::platform::mailroom {

// A mailbox name: 1 to 64 letters, digits, ".", "_" or "-", not starting with "." or "-". So no "/",
// no "..", no control character and nothing that reads as an option.
bool IsValidMailboxName(const QString& name);

// A display name for the address book: not empty, at most 128 characters, no control character.
bool IsValidDisplayName(const QString& name);

// A message id as every mail service gives it: 16 to 99 letters, digits, "." or "-".
bool IsValidMessageId(const QString& id);

// The id of the message whose Maildir file has the unique part `unique`: 16 hex digits of a hash of it,
// so the first 16 characters tell messages apart, then the unique part itself as far as it is made of
// id characters.
QString MessageIdFor(std::string_view unique);

// The first 16 characters of an id, which identify the message.
inline QString IdKey(const QString& id) {
    return id.left(16);
}

// A person's address in a mailroom, as messages carry it ("name@mailroom.invalid").
QString MailroomAddress(const QString& mailbox);
// The mailbox an address names (a bare mailbox name or a mailroom address), or empty.
QString MailboxOfAddress(const QString& address);

} // namespace callnote::platform::mailroom
