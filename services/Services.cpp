/*
 * Keeps the table of mail services and picks the profile's row from it. The name is normalised
 * when read, and the launcher gets its id resolver through the same lookup.
 */
#include "services/Services.h"

#include "platform/Profile.h"
#include "platform/imap/ImapService.h"
#include "platform/mailroom/LaunchIds.h"
#include "platform/mailroom/MailroomService.h"

namespace callnote::services {

const std::vector<MailServiceRow>& MailServices() {
    // Built on the first call and kept until the program ends, so the row pointers FindMailService
    // returns stay valid.
    static const std::vector<MailServiceRow> rows = {
        {QStringLiteral("mailroom"),
         [] { return std::unique_ptr<mail::MapiService>(new platform::mailroom::MailroomService); },
         &platform::mailroom::ResolveLaunchId},
        {QStringLiteral("imap"), &platform::imap::OpenImapService, nullptr},
    };
    return rows;
}

QString ProfileServiceName() {
    QString service;
    platform::GetPrivateProfileString(QStringLiteral("Profile"), QStringLiteral("Service"), QStringLiteral("mailroom"),
                                      service, 64, QStringLiteral("MAILPROF.INI"));
    service = service.trimmed().toLower();
    // Checked after trimming, because a value of blanks alone becomes empty only then.
    return service.isEmpty() ? QStringLiteral("mailroom") : service;
}

const MailServiceRow* FindMailService(const QString& name) {
    for (const MailServiceRow& row : MailServices())
        if (row.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

void InstallLaunchIdResolver() {
    const MailServiceRow* row = FindMailService(ProfileServiceName());
    // The imap row has a null resolver: the launcher's resolver then stays as it was.
    if (row && row->ResolveLaunchId)
        platform::launcher::SetIdResolver(row->ResolveLaunchId);
}

} // namespace callnote::services
