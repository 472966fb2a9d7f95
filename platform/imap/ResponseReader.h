#pragma once

// Cuts what an IMAP server sends into whole responses (a line, and the literals it announces with the
// lines that follow them) while holding the server to caps on each: a server may send anything, and what
// it sends is kept in memory until the response is whole. The caps fit what a phone message can be
// (platform/mailkit/Limits.h); a server that passes one is broken or hostile, and the connection ends.

#include <QByteArray>
#include <QString>
#include <optional>

namespace callnote::platform::imap {

// One line of a response, the literals excluded. The longest line a sound server sends this client is a
// SEARCH answer: a million UIDs fill about 8 MB.
constexpr qsizetype MaxResponseLineBytes = 16 * 1024 * 1024;
// All literals of one response. A FETCH answer brings one message at most (BODY[], or its header fields)
// and a message past MaxMessageBytes is refused by its size before its body is asked for; eight times
// that leaves room for a server that counts bytes differently.
constexpr qint64 MaxResponseLiteralBytes = 8 * 512 * 1024;
// One response, lines and literals together.
constexpr qint64 MaxResponseBytes = MaxResponseLineBytes + MaxResponseLiteralBytes;
// The untagged responses gathered for one command, each counted with what keeping it costs besides its
// bytes. A fetch asks for its messages in batches, so a sound server stays far below; a server that
// answers one command with small responses without end is cut off here as one endless response is.
constexpr qint64 MaxCommandResponsesBytes = 64 * 1024 * 1024;
constexpr qint64 KeptResponseCost = 128;

// The length inside "{n}" or "{n+}": digits only, at most MaxResponseLiteralBytes; -1 for anything else.
qsizetype LiteralDigits(QByteArray digits);
// Throws the protocol error of a literal announced as `digits`.
[[noreturn]] void BadLiteral(const QByteArray& digits);
// The length announced by a line ending in "{n}" or "{n+}", or -1 when it announces none. A brace group
// that is no sane length throws.
qsizetype LiteralLength(const QByteArray& line);

class ResponseReader {
public:
    // Adds bytes as they came from the server. Reading them in pieces of at most ChunkBytes keeps the
    // bytes held beyond the current response small.
    static constexpr qsizetype ChunkBytes = 64 * 1024;
    void Add(const QByteArray& bytes);
    // The next whole response, CR LF and literals included, or nullopt until more bytes come. Throws
    // ImapError (Protocol) once a cap is passed; the reader is then empty.
    std::optional<QByteArray> Next();
    // Bytes held: the response being read and what came after it.
    qint64 Held() const { return buffer_.size() + partial_.size(); }
    void Clear();

private:
    // `what` is marked for the translations, with the limit as %1.
    [[noreturn]] void Fail(const char* what, qint64 limit);

    QByteArray buffer_;     // bytes not yet taken into a response
    qsizetype scanned_ = 0; // bytes of buffer_ known to hold no CR LF
    QByteArray partial_;    // the response so far
    qint64 literal_ = -1;   // bytes of the literal still to come, -1 when a line is read
    qint64 literals_ = 0;   // literal bytes of this response so far
};

} // namespace callnote::platform::imap
