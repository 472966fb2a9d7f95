#include "services/ui/ServiceDialogs.h"

#include "mail/MailDialogs.h"
#include "platform/imap/ui/ImapLogonDialog.h"
#include "platform/mailkit/ui/WaitBox.h"
#include "services/Services.h"

namespace callnote::services::ui {
namespace {

// The dialog column of the service table, by the rows' names: kept beside the widgets because the core
// library, which holds the table, has no widgets. A service without dialogs of its own has no entry.
struct DialogRow {
    const char* Service;
    void (*Install)();
};
constexpr DialogRow DialogRows[] = {
    {"imap", &platform::imap::ui::InstallLogonDialog},
};

} // namespace

void InstallServiceDialogs() {
    // The mailroom's dialogs are the shared ones (its logon form, the pick list, the address book).
    mail::InstallMailDialogs();
    platform::mailkit::ui::InstallWaitBox();
    for (const DialogRow& row : DialogRows)
        if (FindMailService(QString::fromLatin1(row.Service)))
            row.Install();
}

} // namespace callnote::services::ui
