#pragma once

// The names that become paths or ids in a mailroom, and the checks they pass first. Anything that comes
// from outside (address book lines, the profile, the command line, a hand-off) goes through these before
// it is joined to a folder.

#include "platform/mailkit/MessageIds.h"

#include <QString>

namespace callnote::platform::mailroom {

// A mailbox name: 1 to 64 letters, digits, ".", "_" or "-", not starting with "." or "-". So no "/",
// no "..", no control character and nothing that reads as an option.
bool IsValidMailboxName(const QString& name);

// A display name for the address book: not empty, at most 128 characters, no control character.
bool IsValidDisplayName(const QString& name);

// A message's id is mailkit::MessageIdFor of the unique part of its Maildir file name.
using mailkit::IdKey;
using mailkit::IsValidMessageId;
using mailkit::MessageIdFor;

// A person's address in a mailroom, as messages carry it ("name@mailroom.invalid").
QString MailroomAddress(const QString& mailbox);
// The mailbox an address names (a bare mailbox name or a mailroom address), or empty.
QString MailboxOfAddress(const QString& address);

} // namespace callnote::platform::mailroom
