/*
 * Judges messages by scans of their raw bytes and puts the outcome into words. CheckMessage
 * returns the first limit passed, in the order size, line length, part count. CheckOutgoing judges
 * the note first, works out the size the file has on the wire, and ends in CheckMessage. The
 * Refusal they return is what the text functions below turn into a note, a full sentence or a list
 * subject.
 */
#include "platform/mailkit/Limits.h"

#include <cstring>

namespace callnote::platform::mailkit {
namespace {

// The longest line of `bytes` exceeds MaxLineBytes (line ends: LF, CR LF or a lone CR).
bool HasLongLine(const QByteArray& bytes) {
    // A line of exactly MaxLineBytes passes, its line end not counted. In a CR LF the LF only
    // closes an empty line, so the pair needs no case of its own.
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    const char* start = p;
    for (; p < end; ++p) {
        if (*p == '\n' || *p == '\r') {
            if (p - start > MaxLineBytes)
                return true;
            start = p + 1;
        }
    }
    // The last line may have no line end and is measured here.
    return end - start > MaxLineBytes;
}

// Lines that open a MIME part's header ("Content-Type:" at the start of a line, any letter case).
int CountParts(const QByteArray& bytes, int stopAt) {
    static const char field[] = "content-type:";
    constexpr qsizetype n = sizeof field - 1;
    int count = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    for (const char* line = p; line < end;) {
        // The message's own header counts, and so does a body line that happens to start this way.
        // Counting ends at stopAt + 1, which is enough to show the limit passed.
        if (end - line >= n && qstrnicmp(line, field, n) == 0 && ++count > stopAt)
            return count;
        const void* nl = std::memchr(line, '\n', size_t(end - line));
        if (!nl)
            break;
        line = static_cast<const char*>(nl) + 1;
    }
    return count;
}

} // namespace

Refusal CheckMessage(const QByteArray& bytes, qint64 fullSize) {
    // Both sizes are tested because `bytes` may be just a prefix. Doing this first also bounds the
    // scans below to MaxMessageBytes.
    if (fullSize > MaxMessageBytes || bytes.size() > MaxMessageBytes)
        return Refusal::TooLarge;
    if (HasLongLine(bytes))
        return Refusal::LineTooLong;
    if (CountParts(bytes, MaxParts) > MaxParts)
        return Refusal::TooManyParts;
    return Refusal::None;
}

Refusal CheckOutgoing(const QByteArray& file, const QByteArray& note) {
    if (const Refusal r = CheckNote(note); r != Refusal::None)
        return r;
    // A line end written as LF alone travels as CR LF: the file the recipient's server keeps is larger.
    qint64 bare = 0;
    // An LF at index 0 has nothing before it and counts as bare. "a\nb\r\n" is 5 bytes with one
    // bare LF, so it is measured as 6.
    for (qsizetype i = 0; i < file.size(); ++i)
        if (file[i] == '\n' && (i == 0 || file[i - 1] != '\r'))
            ++bare;
    if (file.size() + bare > MaxSentBytes)
        return Refusal::TooLarge;
    // Passing the travelling size as the full size puts the reading limit on what arrives, not on
    // the shorter local file.
    return CheckMessage(file, file.size() + bare);
}

QString RefusalNote(Refusal r) {
    switch (r) {
    case Refusal::None:
        return {};
    case Refusal::TooLarge:
        return "(message too large)";
    case Refusal::TooManyParts:
        return "(message has too many parts)";
    case Refusal::LineTooLong:
        return "(message has a line too long)";
    }
    return {};
}

QString RefusalText(Refusal r) {
    switch (r) {
    case Refusal::None:
        return {};
    case Refusal::TooLarge:
        return QString("This message was not opened: it is larger than a phone message can be (%1 KB).")
            .arg(MaxMessageBytes / 1024);
    case Refusal::TooManyParts:
        return QString("This message was not opened: it has more parts than a phone message can have (%1).")
            .arg(MaxParts);
    case Refusal::LineTooLong:
        return QString("This message was not opened: it has a line, or a run of text without a break, longer than "
                       "a phone message can have (%1 KB).")
            .arg(MaxLineBytes / 1024);
    }
    return {};
}

QString RefusedSubject(const QString& subject, Refusal r) {
    // The cut comes before the trim, so a blank left at the cut goes too. A blank or unknown
    // subject leaves the note alone.
    const QString own = subject.left(200).trimmed();
    return own.isEmpty() ? RefusalNote(r) : own + " " + RefusalNote(r);
}

} // namespace callnote::platform::mailkit
