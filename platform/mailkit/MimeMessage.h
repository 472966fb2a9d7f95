#pragma once

// Building and parsing the RFC 5322 files of a mailbox with GMime 3. GMime's GObject references are
// held by small owners so that no early return leaks one.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace callnote::platform::mailkit {

struct MimeAddress {
    QString name;
    QString address;
    bool operator==(const MimeAddress&) const = default;
};

// What a message file says about itself.
struct MimeContent {
    QString subject;
    MimeAddress from;
    std::vector<MimeAddress> to;
    QString messageClass; // the "X-Message-Class" header, empty when there is none
    QByteArray body;      // the text/plain body, transfer encoding undone, bytes as sent
    bool hasBody = false;
};

// What a new message is made of.
struct MimeDraft {
    QString subject;
    MimeAddress from;
    std::vector<MimeAddress> to;
    QString messageClass;
    QByteArray body; // UTF-8 text, any line ends
    QDateTime date;  // the send time
};

// The complete file of a new message. Subject and body come back from a parse byte for byte: the body is
// base64 encoded so that no line end is added or changed.
QByteArray BuildMessage(const MimeDraft& draft);

// The file with subject, recipients, class and body replaced and every other header (From, Date,
// Message-ID, foreign headers) kept. Nullopt when `original` is not a message.
std::optional<QByteArray> RebuildMessage(const QByteArray& original, const QString& subject,
                                         const std::optional<std::vector<MimeAddress>>& to, const QString& messageClass,
                                         const QByteArray& body);

// The file with the display name of its From changed to `name` and every other byte of meaning kept.
// Nullopt when `original` is not a message.
std::optional<QByteArray> WithSenderName(const QByteArray& original, const QString& name);

// Parses a whole file (with body) or just its header block (`headersOnly`: the body is not looked for).
// Nullopt when the bytes are not a message at all.
std::optional<MimeContent> ParseMessage(const QByteArray& bytes, bool headersOnly = false);

} // namespace callnote::platform::mailkit
