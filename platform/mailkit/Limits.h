#pragma once

// What a message may be before either service parses or shows it. A phone message is a handful of short
// fields a person typed into a form (names, a number, a note of a few lines): a few kilobytes at most,
// with lines far shorter than a screen. Anything far beyond that is not one of ours, or is meant to stop
// the reader, and is listed as a plain row instead of being parsed and laid out.

#include <QByteArray>
#include <QString>

namespace callnote::platform::mailkit {

// The whole file. 512 KiB is a hundred times a long note (and holds a pasted page of a few hundred KB),
// yet small enough that parsing and laying out the worst file of that size takes a fraction of a second.
constexpr qint64 MaxMessageBytes = 512 * 1024;
// One line of the file, and one run of the note without a blank or a line break (text layout of an
// unbroken run grows with its square: 16 KiB takes 0.06 s, 64 KiB 0.7 s, 200 KB 5 s). Typed text and
// every file a mail program writes are far below it.
constexpr qsizetype MaxLineBytes = 16 * 1024;
// MIME parts (Content-Type fields): ours has one; a reply or forward from a mail program a few.
constexpr int MaxParts = 32;

enum class Refusal { None, TooLarge, TooManyParts, LineTooLong };

// Checks a message file (all of it, `fullSize` bytes on disk or on the server) in one pass, before any
// parsing. Pass a prefix (a header block) with the full size to check what is at hand.
Refusal CheckMessage(const QByteArray& bytes, qint64 fullSize);

// Checks the note text taken out of a message (runs without a break).
Refusal CheckNote(const QByteArray& note);

// Checks a message about to be sent as its recipients will check it on reading: the file as it travels
// (CR LF line ends, as SMTP and IMAP carry it) and the note inside it. Nothing refused here goes out.
Refusal CheckOutgoing(const QByteArray& file, const QByteArray& note);

// What the person sending is told of a message CheckOutgoing refuses; empty for None.
QString SendRefusalText(Refusal r);

// The few words added to a refused message's subject in the list: "(message too large)".
QString RefusalNote(Refusal r);

// The text shown in place of a refused message's note.
QString RefusalText(Refusal r);

// The subject a refused message is listed with: its own (when known) followed by the note.
QString RefusedSubject(const QString& subject, Refusal r);

} // namespace callnote::platform::mailkit
