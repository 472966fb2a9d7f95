/*
 * Keeps the table of mail services and finds rows in it by name. The service name from the profile
 * leads through the table to a row, whose launch-id resolver is then handed to the launcher.
 */
#include "platform/mailkit/Services.h"

#include "platform/Profile.h"
#include "platform/imap/ImapService.h"
#include "platform/mailroom/LaunchIds.h"
#include "platform/mailroom/MailroomService.h"

namespace callnote::platform::mailkit {

const std::vector<MailServiceRow>& MailServices() {
    // Built on the first call and never changed afterwards, so the row pointers FindMailService
    // hands out stay valid while the program runs.
    static const std::vector<MailServiceRow> rows = {
        {QStringLiteral("mailroom"), [] { return std::unique_ptr<mail::MapiService>(new mailroom::MailroomService); },
         &mailroom::ResolveLaunchId},
        {QStringLiteral("imap"), &imap::OpenImapService, nullptr},
    };
    return rows;
}

QString ProfileServiceName() {
    QString service;
    GetPrivateProfileString(QStringLiteral("Profile"), QStringLiteral("Service"), QStringLiteral("mailroom"), service,
                            64, QStringLiteral("MAILPROF.INI"));
    service = service.trimmed().toLower();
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
    // An unknown service, or one like imap with a null resolver, leaves the launcher's resolver as
    // it was.
    if (row && row->ResolveLaunchId)
        launcher::SetIdResolver(row->ResolveLaunchId);
}

} // namespace callnote::platform::mailkit
