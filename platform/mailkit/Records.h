#pragma once

// The Simple MAPI records every service fills the same way (the reply rules beside MapiService in
// mail/Mapi.h say what a call must give back).

#include "mail/Mapi.h"
#include "platform/mailkit/MimeMessage.h"

#include <QDateTime>
#include <vector>

namespace callnote::platform::mailkit {

// A person of a message as a recipient record of class `recipClass`: the display name, else the address.
mail::MapiRecipDesc Recip(const MimeAddress& person, mail::ULONG recipClass);

// DateReceived: "YYYY/MM/DD HH:MM" in local time; empty for an unknown time.
QString DateReceivedText(const QDateTime& received);
// The same for milliseconds since the epoch, through the C library's local time: the same text, made
// several times faster, for listing thousands.
QString DateReceivedText(qint64 msecsSinceEpoch);

// What a read or an address-book call leaves in its lists: the recipients as they are, or one empty
// record when there are none; always one empty file entry.
void CloseReplyLists(std::vector<mail::MapiRecipDesc>& recips);
void CloseReplyLists(std::vector<mail::MapiRecipDesc>& recips, std::vector<mail::MapiFileDesc>& files);

} // namespace callnote::platform::mailkit
