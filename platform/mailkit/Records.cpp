/*
 * Fills the parts of a Simple MAPI reply that the services share: recipient records, the received
 * date as text, and the closing shape of the reply lists.
 */
#include "platform/mailkit/Records.h"

#include <cstdio>
#include <ctime>

namespace callnote::platform::mailkit {

mail::MapiRecipDesc Recip(const MimeAddress& person, mail::ULONG recipClass) {
    mail::MapiRecipDesc r;
    r.RecipClass = recipClass;
    r.Name = person.name.isEmpty() ? person.address : person.name;
    r.Address = person.address;
    return r;
}

QString DateReceivedText(const QDateTime& received) {
    return received.isValid() ? received.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
}

QString DateReceivedText(qint64 msecsSinceEpoch) {
    // Rounds down, because plain division rounds towards zero: -1 ms gives second -1, still 23:59
    // UTC of the day before the epoch, while -1 / 1000 would give 0 and so the next day.
    const qint64 secs = msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : -((-msecsSinceEpoch + 999) / 1000);
    const time_t t = time_t(secs);
    tm local{};
    // Years outside 0 to 9999 do not fit the four-digit field, so they take the slower QDateTime
    // way.
    if (!::localtime_r(&t, &local) || local.tm_year + 1900 < 0 || local.tm_year + 1900 > 9999)
        return DateReceivedText(QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch));
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return QString::fromLatin1(text);
}

void CloseReplyLists(std::vector<mail::MapiRecipDesc>& recips) {
    if (recips.empty())
        recips.emplace_back();
}

void CloseReplyLists(std::vector<mail::MapiRecipDesc>& recips, std::vector<mail::MapiFileDesc>& files) {
    CloseReplyLists(recips);
    files.assign(1, mail::MapiFileDesc{});
}

} // namespace callnote::platform::mailkit
