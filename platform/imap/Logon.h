#pragma once

// The seam between the IMAP service (no widgets) and its logon dialog (platform/imap/ui/), and the
// keyring that may remember a password.

#include "mail/Mapi.h"

#include <QString>
#include <functional>

namespace callnote::platform::imap {

struct LogonDetails {
    QString host;
    QString user;
    QString password;
    bool remember = false;
    QString error; // why the last attempt failed, shown in the dialog; empty on the first showing
};

// Shows the logon dialog filled from `details`; true with the details changed when the user chose OK.
// Set for the current desk.
using LogonDialog = std::function<bool(LogonDetails& details, mail::UiParam parent)>;
void SetLogonDialog(LogonDialog dialog);
const LogonDialog& CurrentLogonDialog();

// The system keyring (QtKeychain). Never a file: when no keyring service runs, nothing is kept.
namespace keyring {
QString ReadPassword(const QString& account);
bool WritePassword(const QString& account, const QString& password);
void DeletePassword(const QString& account);
} // namespace keyring

} // namespace callnote::platform::imap
