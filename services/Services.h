#pragma once

// The mail services this build offers, one row each: the name MAILPROF.INI gives it ([Profile]
// Service), how to open it, and how it turns what a delivery hook knows of a message (its Maildir file,
// its Message-ID) into the service's id. Its dialogs are installed by the gui library
// (services/ui/ServiceDialogs.h), row by row under the same names. A new service is a folder under
// platform/ and one row here.

#include "mail/Mapi.h"
#include "platform/launcher/LaunchId.h"

#include <QString>
#include <memory>
#include <vector>

namespace callnote::services {

struct MailServiceRow {
    QString Name; // lower case
    std::unique_ptr<mail::MapiService> (*Open)();
    // Null when the service knows its messages only by its own ids.
    std::optional<QString> (*ResolveLaunchId)(platform::launcher::IdForm form, const QString& given, QString& error);
};

const std::vector<MailServiceRow>& MailServices();

// The name the profile gives, trimmed and in lower case; "mailroom" when it gives none.
QString ProfileServiceName();

// The row of `name` (letter case ignored), or null when this build has no such service.
const MailServiceRow* FindMailService(const QString& name);

// Installs the launcher's id resolver of the service the profile names, when it has one.
void InstallLaunchIdResolver();

} // namespace callnote::services
