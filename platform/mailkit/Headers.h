#pragma once

// Raw header fields of RFC 5322 text, read without a MIME parser: what the services look at before (or
// instead of) parsing a whole message. ASCII fields only (ids, classes, numbers); text fields with
// encoded words go through MimeMessage.

#include <QByteArray>

namespace callnote::platform::mailkit {

// The length of the header block (up to and including the blank line), or -1 when `head` holds none.
qsizetype HeaderBlockLength(const QByteArray& head);

// The header block of a message (all of it when it has no blank line).
QByteArray HeaderBlock(const QByteArray& message);

// The value of the first header `name` (letter case ignored) in the header block at the start of `head`,
// continuation lines joined without their line ends, blanks trimmed; empty when there is none.
QByteArray RawHeader(const QByteArray& head, const QByteArray& name);

// The message with every line ended by CR LF, as SMTP and IMAP carry it: a lone LF or a lone CR becomes
// CR LF, a CR LF stays. What a Maildir stores keeps its own line ends; this is for the wire only.
QByteArray WithCrlfLineEnds(const QByteArray& message);

// A Message-ID without its angle brackets.
QByteArray WithoutBrackets(QByteArray id);

} // namespace callnote::platform::mailkit
