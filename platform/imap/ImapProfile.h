#pragma once

// What MAILPROF.INI says about the IMAP/SMTP service. Section "IMAP": Host, Port, Security
// ("tls", "starttls", "none"), User, Folder (default INBOX), AddressBook (a file of "Display Name<TAB>address"
// lines), CAFile (PEM certificates to trust besides the system's, for an office's own certificate
// authority), Remember ("1" when the password is kept in the system keyring), SentCopy ("0" for no copy of each sent
// message in the server's Sent folder). Section "SMTP": Host, Port, Security, User, CAFile; each missing value falls
// back to the IMAP one where that makes sense. No password is ever read from or written to this file.

#include "platform/imap/ImapClient.h"
#include "util/ShownText.h"

#include <QString>

namespace callnote::platform::imap {

inline constexpr const char* ProfileFile = "MAILPROF.INI";

struct ImapProfile {
    Endpoint imap;
    Endpoint smtp;
    QString imapUser;
    QString smtpUser;
    QString folder = "INBOX";
    QString addressBook;
    bool remember = false;
    bool sentCopy = true;    // [IMAP] SentCopy: "0" keeps no copy of sent phone messages in the Sent folder
    util::ShownText problem; // set when a value cannot work (an unknown Security)
    // [IMAP] Auth=oauth2: sign in with OAuth 2.0 instead of a password. OAuthProvider= "microsoft365",
    // "google" or the issuer's https address (OpenID Connect discovery); OAuthClientId= the office's
    // registration of this program (none is built in); OAuthTenant= Microsoft's directory.
    bool oauth = false;
    QString oauthProvider;
    QString oauthClientId;
    QString oauthTenant;
};

ImapProfile LoadImapProfile();

// The keyring's name for the refresh token of `user`'s sign-in with `provider`.
QString OAuthKeyringAccount(const QString& user, const QString& provider);

// Keeps what the user typed into the logon dialog (never the password).
void StoreLogonDetails(const QString& host, const QString& user, bool remember);

} // namespace callnote::platform::imap
