/*
 * Splits a byte stream into whole IMAP responses. Bytes are appended to a buffer, and Next
 * alternates between two states: looking for a line end, or waiting for the announced number of
 * literal bytes. A line that announces a literal keeps the response open; one that does not
 * completes it. The caps are tested as data moves from the buffer to the response, and passing one
 * empties the reader before the error is thrown.
 */
#include "platform/imap/ResponseReader.h"

#include "platform/imap/ImapClient.h"

#include <algorithm>

namespace callnote::platform::imap {

qsizetype LiteralDigits(QByteArray digits) {
    if (digits.endsWith('+'))
        digits.chop(1);
    // Ten digits at most keep toLongLong far from overflow, while leaving room for lengths that
    // the cap then refuses.
    if (digits.isEmpty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const qint64 n = digits.toLongLong();
    return n <= MaxResponseLiteralBytes ? qsizetype(n) : -1;
}

void BadLiteral(const QByteArray& digits) {
    throw ImapError(ImapError::Protocol,
                    QT_TRANSLATE_NOOP("ImapError", "The server announced a literal of length \"%1\", which is not "
                                                   "accepted (at most %2 bytes)."),
                    {QString::fromLatin1(digits.left(24)), QString::number(MaxResponseLiteralBytes)});
}

qsizetype LiteralLength(const QByteArray& line) {
    if (!line.endsWith("}\r\n"))
        return -1;
    const qsizetype open = line.lastIndexOf('{');
    if (open < 0)
        return -1;
    // The 4 stands for the opening brace and the closing "}\r\n": a line ending in "{310}\r\n"
    // yields "310".
    const QByteArray digits = line.mid(open + 1, line.size() - open - 4);
    // Text that merely ends in braces ("* OK see {this}") announces nothing; a number, signed or not,
    // does.
    const QByteArray bare = digits.endsWith('+') ? digits.chopped(1) : digits;
    // The minus sign is let through here so that "{-5}" reaches LiteralDigits, gets -1 and throws,
    // instead of passing as plain text.
    if (bare.isEmpty() ||
        !std::all_of(bare.begin(), bare.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; }))
        return -1;
    const qsizetype n = LiteralDigits(digits);
    if (n < 0)
        BadLiteral(digits);
    return n;
}

void ResponseReader::Add(const QByteArray& bytes) {
    buffer_ += bytes;
}

void ResponseReader::Clear() {
    buffer_.clear();
    partial_.clear();
    scanned_ = 0;
    literal_ = -1;
    literals_ = 0;
}

namespace {
constexpr const char* LongerThan =
    QT_TRANSLATE_NOOP("ImapError", "The server sent a response longer than %1 bytes, which is not accepted.");
} // namespace

// Clears first, because the rest of the stream can no longer be split reliably.
void ResponseReader::Fail(const char* what, qint64 limit) {
    Clear();
    throw ImapError(ImapError::Protocol, what, {QString::number(limit)});
}

std::optional<QByteArray> ResponseReader::Next() {
    for (;;) {
        if (literal_ >= 0) {
            if (buffer_.size() < literal_)
                return std::nullopt;
            partial_ += buffer_.left(literal_);
            buffer_.remove(0, literal_);
            literal_ = -1;
            scanned_ = 0;
            continue;
        }
        // Starts one byte before the end of the last search: a CR may have been the last byte
        // then, with its LF arriving only now.
        const qsizetype end = buffer_.indexOf("\r\n", std::max<qsizetype>(scanned_ - 1, 0));
        if (end < 0 || end + 2 > MaxResponseLineBytes) {
            if (buffer_.size() > MaxResponseLineBytes || end >= 0)
                Fail(QT_TRANSLATE_NOOP("ImapError",
                                       "The server sent a line longer than %1 bytes, which is not accepted."),
                     MaxResponseLineBytes);
            scanned_ = buffer_.size();
            return std::nullopt;
        }
        const QByteArray line = buffer_.left(end + 2);
        buffer_.remove(0, end + 2);
        scanned_ = 0;
        if (partial_.size() + line.size() > MaxResponseBytes)
            Fail(LongerThan, MaxResponseBytes);
        partial_ += line;
        qsizetype n;
        try {
            n = LiteralLength(line);
        } catch (const ImapError&) {
            Clear();
            throw;
        }
        if (n < 0) {
            // The moved-from array is cleared explicitly, since the next response is appended to
            // it.
            QByteArray out = std::move(partial_);
            partial_.clear();
            literals_ = 0;
            return out;
        }
        // Adds up over the whole response, so many small literals meet the same cap as one large
        // one.
        literals_ += n;
        if (literals_ > MaxResponseLiteralBytes)
            Fail(QT_TRANSLATE_NOOP("ImapError",
                                   "The server sent literals of more than %1 bytes in one response, which is "
                                   "not accepted."),
                 MaxResponseLiteralBytes);
        if (partial_.size() + n > MaxResponseBytes)
            Fail(LongerThan, MaxResponseBytes);
        // A length of 0 is a literal too: the next pass takes nothing and goes on to the line that
        // follows.
        literal_ = n;
    }
}

} // namespace callnote::platform::imap
