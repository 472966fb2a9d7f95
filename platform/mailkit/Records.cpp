#include "platform/mailkit/Records.h"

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

void CloseReplyLists(std::vector<mail::MapiRecipDesc>& recips) {
    if (recips.empty())
        recips.emplace_back();
}

void CloseReplyLists(std::vector<mail::MapiRecipDesc>& recips, std::vector<mail::MapiFileDesc>& files) {
    CloseReplyLists(recips);
    files.assign(1, mail::MapiFileDesc{});
}

} // namespace callnote::platform::mailkit
