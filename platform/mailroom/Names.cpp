#include "platform/mailroom/Names.h"

#include <QCryptographicHash>

namespace callnote::platform::mailroom {
namespace {

constexpr auto kDomain = "@mailroom.invalid";

bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

bool IsValidMailboxName(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name.front() == '.' || name.front() == '-')
        return false;
    for (QChar c : name)
        if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

bool IsValidDisplayName(const QString& name) {
    if (name.trimmed().isEmpty() || name.size() > 128)
        return false;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

bool IsValidMessageId(const QString& id) {
    if (id.size() < 16 || id.size() > 99)
        return false;
    for (QChar c : id)
        if (c.unicode() > 127 || !IsIdChar(char(c.unicode())))
            return false;
    return true;
}

QString MessageIdFor(std::string_view unique) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(unique.data(), qsizetype(unique.size())), QCryptographicHash::Sha256);
    QByteArray id = digest.left(8).toHex();
    id += '.';
    for (char c : unique) {
        if (id.size() >= 99)
            break;
        id += IsIdChar(c) ? c : '-';
    }
    return QString::fromLatin1(id);
}

QString MailroomAddress(const QString& mailbox) {
    return mailbox + QLatin1String(kDomain);
}

QString MailboxOfAddress(const QString& address) {
    QString a = address.trimmed();
    if (a.endsWith(QLatin1String(kDomain), Qt::CaseInsensitive))
        a.chop(int(qstrlen(kDomain)));
    return IsValidMailboxName(a) ? a : QString();
}

} // namespace callnote::platform::mailroom
