#pragma once

// What a phone message may be: the limits its reader holds every message to before parsing or showing
// it, and so the limits a send keeps. A phone message is a handful of short fields a person typed into a
// form (names, a number, a note of a few lines): a few kilobytes at most, with lines far shorter than a
// screen. Anything far beyond that is not one of ours, or is meant to stop the reader.

#include <QByteArray>
#include <QString>

namespace callnote::mail {

// The whole file. 512 KiB is a hundred times a long note (and holds a pasted page of a few hundred KB),
// yet small enough that parsing and laying out the worst file of that size takes a fraction of a second.
constexpr qint64 MaxMessageBytes = 512 * 1024;
// One line of the file, and one run of the note without a blank or a line break (text layout of an
// unbroken run grows with its square: 16 KiB takes 0.06 s, 64 KiB 0.7 s, 200 KB 5 s). Typed text and
// every file a mail program writes are far below it.
constexpr qsizetype MaxLineBytes = 16 * 1024;
// A message sent: servers on the way add trace fields to the file its recipient reads (Received,
// Return-Path, Delivered-To, signatures: a few KB), which must still fit MaxMessageBytes there.
constexpr qint64 MaxSentBytes = MaxMessageBytes - 16 * 1024;
// MIME parts (Content-Type fields): ours has one; a reply or forward from a mail program a few.
constexpr int MaxParts = 32;

enum class Refusal { None, TooLarge, TooManyParts, LineTooLong };

// Checks the note text of a message (its size, and runs without a break).
Refusal CheckNote(const QByteArray& note);

// What the person sending is told of a message its recipients would refuse to open; empty for None.
QString SendRefusalText(Refusal r);

} // namespace callnote::mail
