#pragma once

// Choosing the mail service: the embedded mailroom (a folder and one's mailbox in it) or the office's
// IMAP and SMTP servers. What the mail profile MAILPROF.INI says now, a trial logon that reports in plain
// words what worked and what did not, and the profile written in one piece.

#include "platform/imap/ImapClient.h"

#include <QString>
#include <QStringList>

namespace callnote::mail {

struct MailServiceChoice {
    enum class Kind { Mailroom, Office } kind = Kind::Mailroom;
    // The mailroom.
    QString mailroomFolder;
    QString mailbox;
    // The office's servers.
    platform::imap::Endpoint imap;
    QString imapUser;
    QString folder = QStringLiteral("INBOX");
    platform::imap::Endpoint smtp;
    QString smtpUser;
    QString addressBook; // a file of "Display Name<TAB>address" lines; empty for none
    // Or an LDAP directory (no host: none); its bind password lives in the keyring only.
    platform::imap::Endpoint ldap;
    QString ldapBase;
    QString ldapBindDn;
    QString ldapPassword; // typed for the bind DN; empty: the one the keyring holds. Never in a file.
};

// The mailroom folder a first start makes: under the per-user data directory.
QString DefaultMailroomFolder();

// What MAILPROF.INI says, with the defaults filled in.
MailServiceChoice LoadMailServiceChoice();

// "tls", "starttls" or "none".
QString SecurityText(platform::imap::Security security);

struct SetupReport {
    bool ok = false;
    QStringList lines; // one sentence a part: what worked, what did not
    QString Text() const { return lines.join(u'\n'); }
};

// Tries the choice without changing anything: for the mailroom, whether the folder is one and holds the
// mailbox (or could be given it); for the servers, an IMAP logon and the folder, an SMTP logon, and the
// address book file.
SetupReport TestMailService(const MailServiceChoice& choice, const QString& password, int timeoutMs = 15000);

// Makes what the choice needs and may make: for the mailroom, the mailroom itself when the folder is
// empty or missing, and the user's mailbox when it is missing. Empty on success, else what went wrong.
QString PrepareMailService(const MailServiceChoice& choice);

// Puts the typed directory password into the keyring under the bind DN, and takes out the one kept for
// `previousBindDn` when the choice no longer binds as that. Empty on success, else what went wrong; the
// password is then kept nowhere.
QString KeepDirectoryPassword(const MailServiceChoice& choice, const QString& previousBindDn);

// Writes the choice into MAILPROF.INI, all keys or none: every other line of the file stays byte for byte.
// Empty on success, else what went wrong (the profile is then unchanged).
QString WriteMailServiceChoice(const MailServiceChoice& choice);

} // namespace callnote::mail
