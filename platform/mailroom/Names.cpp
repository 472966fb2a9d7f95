/*
 * Checks names character by character and turns mailbox names into addresses and back; the way
 * back ends in the mailbox check, the way out makes none.
 */
#include "platform/mailroom/Names.h"

namespace callnote::platform::mailroom {
namespace {

constexpr auto MailroomDomain = "@mailroom.invalid";

bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

} // namespace

bool IsValidMailboxName(const QString& name) {
    // The empty test comes first because front() needs a character.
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
    // Line and paragraph separators have Unicode categories of their own, outside Other_Control,
    // so they are tested by name.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

QString MailroomAddress(const QString& mailbox) {
    return mailbox + QLatin1String(MailroomDomain);
}

QString MailboxOfAddress(const QString& address) {
    QString a = address.trimmed();
    if (a.endsWith(QLatin1String(MailroomDomain), Qt::CaseInsensitive))
        a.chop(int(qstrlen(MailroomDomain)));
    return IsValidMailboxName(a) ? a : QString();
}

} // namespace callnote::platform::mailroom
