/*
 * Derives ids by hashing the identity, so the same identity gives the same id in every process
 * with nothing stored. TwinIdFor goes through MessageIdFor with a longer identity, and what both
 * return passes IsValidMessageId.
 */
#include "platform/mailkit/MessageIds.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <string>

namespace callnote::platform::mailkit {
namespace {

constexpr qsizetype MaxIdLength = 99;

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

bool IsValidMessageId(const QString& id) {
    if (id.size() < IdKeyLength || id.size() > MaxIdLength)
        return false;
    for (QChar c : id)
        if (c.unicode() > 127 || !IsIdChar(char(c.unicode())))
            return false;
    return true;
}

QString MessageIdFor(std::string_view identity) {
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(identity.data(), qsizetype(identity.size())),
                                                       QCryptographicHash::Sha256);
    // Each byte becomes two hex digits, so 8 bytes fill the 16-character key.
    QByteArray id = digest.left(IdKeyLength / 2).toHex();
    id += '.';
    for (char c : identity) {
        if (id.size() >= MaxIdLength)
            break;
        // "a b" and "a-b" get the same tail here; only their keys differ.
        id += IsIdChar(c) ? c : '-';
    }
    return QString::fromLatin1(id);
}

QString TwinIdFor(std::string_view identity, std::string_view number) {
    std::string twin(identity);
    twin += '#';
    // The number enters the hash, so the key changes and not just the tail.
    twin += number;
    return MessageIdFor(twin);
}

} // namespace callnote::platform::mailkit
