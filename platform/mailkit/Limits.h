#pragma once

// The checks of a message before either service parses or shows it, by the limits of
// mail/MessageLimits.h: a message past one is listed as a plain row instead of being parsed and laid out.

#include "mail/MessageLimits.h"

#include <QByteArray>
#include <QString>

namespace callnote::platform::mailkit {

using mail::CheckNote;
using mail::MaxLineBytes;
using mail::MaxMessageBytes;
using mail::MaxParts;
using mail::MaxSentBytes;
using mail::Refusal;
using mail::SendRefusalText;

// Checks a message file (all of it, `fullSize` bytes on disk or on the server) in one pass, before any
// parsing. Pass a prefix (a header block) with the full size to check what is at hand.
Refusal CheckMessage(const QByteArray& bytes, qint64 fullSize);

// Checks a message about to be sent as its recipients will check it on reading: the file as it travels
// (CR LF line ends, as SMTP and IMAP carry it, within MaxSentBytes) and the note inside it. Nothing
// refused here goes out.
Refusal CheckOutgoing(const QByteArray& file, const QByteArray& note);

// The few words added to a refused message's subject in the list: "(message too large)".
QString RefusalNote(Refusal r);

// The text shown in place of a refused message's note.
QString RefusalText(Refusal r);

// The subject a refused message is listed with: its own (when known) followed by the note.
QString RefusedSubject(const QString& subject, Refusal r);

} // namespace callnote::platform::mailkit
