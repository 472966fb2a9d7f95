/*
 * Checks a note's size and then its unbroken runs, in that order so that the scan never covers
 * more than MaxMessageBytes, and turns a Refusal into text for the sender with the limits filled
 * in.
 */
#include "mail/MessageLimits.h"

namespace callnote::mail {
namespace {

// A run of the note without a blank or a line break is longer than MaxLineBytes.
bool HasLongRun(const QByteArray& bytes) {
    qsizetype run = 0;
    for (const char c : bytes) {
        // Bytes are counted, not letters, so a letter stored in two bytes counts twice. A run of
        // exactly 16384 bytes passes; one byte more is refused.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            run = 0;
        else if (++run > MaxLineBytes)
            return true;
    }
    return false;
}

} // namespace

Refusal CheckNote(const QByteArray& note) {
    if (note.size() > MaxMessageBytes)
        return Refusal::TooLarge;
    return HasLongRun(note) ? Refusal::LineTooLong : Refusal::None;
}

QString SendRefusalText(Refusal r) {
    switch (r) {
    case Refusal::None:
        return {};
    case Refusal::TooLarge:
        // Shows 496, from (512 - 16) * 1024 / 1024.
        return QString("This message is too long to send: a phone message can be at most %1 KB in all. Shorten "
                       "the message and send it again.")
            .arg(MaxSentBytes / 1024);
    case Refusal::TooManyParts:
        return QString("This message cannot be sent: it has more parts than a phone message can have (%1).")
            .arg(MaxParts);
    case Refusal::LineTooLong:
        return QString("This message cannot be sent: its text has a run without a space or a line break that is "
                       "too long (at most %1 letters, fewer where they are not plain letters). Break the text "
                       "and send it again.")
            .arg(MaxLineBytes);
    }
    return {};
}

} // namespace callnote::mail
