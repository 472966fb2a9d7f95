#pragma once

// Choosing the mail service: the embedded mailroom (a folder and one's mailbox in it) or the office's
// IMAP and SMTP servers. What the mail profile MAILPROF.INI says now, a trial logon that reports in plain
// words what worked and what did not, and the profile written in one piece.

#include "platform/imap/ImapClient.h"
#include "platform/mailkit/Worker.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace callnote::mail {

struct MailServiceChoice {
    QString service = QStringLiteral("mailroom"); // the name of its row in the service table
    // The mailroom.
    QString mailroomFolder;
    QString mailbox;
    // The office's servers.
    platform::imap::Endpoint imap;
    QString imapUser;
    QString folder = QStringLiteral("INBOX");
    platform::imap::Endpoint smtp;
    QString smtpUser;
    // The office's own certificate file ([IMAP] CAFile=, which SMTP and the directory share unless they name
    // their own), as the dialog's field gives it; unset: the profile's line stays as it is.
    std::optional<QString> caFile;
    // Signing in with OAuth 2.0 instead of a password ([IMAP] Auth=oauth2): the provider ("microsoft365",
    // "google" or an issuer's https address) and the office's client id. `wasOAuth`: the profile said so
    // when loaded, so that a change back to the password is written too.
    bool oauth = false;
    bool wasOAuth = false;
    QString oauthProvider;
    QString oauthClientId;
    QString oauthTenant; // Microsoft's directory ([IMAP] OAuthTenant=); empty: any work or school account
    QString addressBook; // a file of "Display Name<TAB>address" lines; empty for none
    // Or an LDAP directory (no host: none); its bind password lives in the keyring only.
    platform::imap::Endpoint ldap;
    QString ldapBase;
    QString ldapBindDn;
    QString ldapPassword; // typed for the bind DN; empty: the one the keyring holds. Never in a file.
};

struct SetupReport {
    bool ok = false;
    QStringList lines; // one sentence a part: what worked, what did not
    QString Text() const { return lines.join(u'\n'); }
};

// One line the profile gets.
struct ProfileKey {
    const char* section;
    const char* key;
    QString value;
};

// How Options > Mail Service... offers one service of the service table: a choice button with `label`,
// a settings page (the gui's page of the same name), what its Test tries, what OK makes and writes, and
// how the question after a change names it. A service without a row here is not offered.
struct ServiceSetupRow {
    QString service; // the service table's name, written as [Profile] Service=
    QString label;   // the choice button's caption, with its access key; English, shown through the MailService
                     // translation context
    // "the mailroom in /srv/office, as the mailbox \"bob\""
    QString (*describe)(const MailServiceChoice& choice);
    // What Test's wait box says it waits for.
    QString (*server)(const MailServiceChoice& choice);
    SetupReport (*test)(const MailServiceChoice& choice, const QString& password, int timeoutMs,
                        platform::mailkit::CallControl* control);
    // Null when OK has nothing to make; else empty on success, or what went wrong.
    QString (*prepare)(const MailServiceChoice& choice);
    // The keys of its own sections (after [Profile] Service=).
    void (*keys)(const MailServiceChoice& choice, std::vector<ProfileKey>& keys);
};

// In the order the dialog offers them.
const std::vector<ServiceSetupRow>& ServiceSetupRows();
// The row of `service` (letter case ignored), or null when none is offered or this build has no such service.
const ServiceSetupRow* FindServiceSetup(const QString& service);

// The mailroom folder a first start makes: under the per-user data directory.
QString DefaultMailroomFolder();

// What MAILPROF.INI says, with the defaults filled in.
MailServiceChoice LoadMailServiceChoice();

// "tls", "starttls" or "none".
QString SecurityText(platform::imap::Security security);

// Tries the choice without changing anything: for the mailroom, whether the folder is one and holds the
// mailbox (or could be given it); for the servers, an IMAP logon and the folder, an SMTP logon, and the
// address book file.
// Under a CallControl (on a worker thread) the IMAP and SMTP steps notice Cancel at once; the report then
// says the test was cancelled.
SetupReport TestMailService(const MailServiceChoice& choice, const QString& password, int timeoutMs = 15000,
                            platform::mailkit::CallControl* control = nullptr);

// Makes what the choice needs and may make: for the mailroom, the mailroom itself when the folder is
// empty or missing, and the user's mailbox when it is missing. Empty on success, else what went wrong.
QString PrepareMailService(const MailServiceChoice& choice);

// Puts the typed directory password into the keyring under the bind DN, and takes out the one kept for
// `previousBindDn` when the choice no longer binds as that. Empty on success, else what went wrong; the
// password is then kept nowhere.
QString KeepDirectoryPassword(const MailServiceChoice& choice, const QString& previousBindDn);

// Once `choice` is kept: when it no longer signs in as `previous` did (a password now, another user or
// provider), the sign-in `previous` kept is taken out of the keyring at once, and the work returned revokes
// it at its provider, where it offers revocation (empty when there is nothing to revoke). That work may
// run on any thread, so that a slow provider holds up no window; best effort, each request bounded by
// `timeoutMs`.
std::function<void()> ForgetOAuthSignIn(const MailServiceChoice& choice, const MailServiceChoice& previous,
                                        int timeoutMs = 5000);

// The question asked once a new choice is kept: what logging on again now will do, and what Cancel leaves.
QString SwitchQuestion(const MailServiceChoice& choice);

// Writes the choice into MAILPROF.INI, all keys or none: every other line of the file stays byte for byte.
// Empty on success, else what went wrong (the profile is then unchanged).
QString WriteMailServiceChoice(const MailServiceChoice& choice);

} // namespace callnote::mail
