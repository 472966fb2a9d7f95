/*
 * Tests, prepares and saves the choice of where phone messages are kept: in a mailroom folder or
 * on an IMAP and SMTP server. A table holds one row per service with the functions that describe,
 * test, prepare and write it, and the public functions find the row by service name and call
 * through it. LoadMailServiceChoice fills a choice from the profile, TestMailService tries it
 * without saving, PrepareMailService makes what the service needs, and WriteMailServiceChoice
 * stores it. The directory password and the OAuth token are kept in the keyring, not in the
 * profile, and have functions of their own.
 */
#include "services/MailServiceSetup.h"

#include "platform/Profile.h"
#include "platform/imap/AddressBook.h"
#include "platform/imap/ImapProfile.h"
#include "platform/imap/LdapDirectory.h"
#include "platform/imap/Logon.h"
#include "platform/imap/SmtpSubmit.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/Names.h"
#include "platform/oauth/OAuth.h"
#include "services/Services.h"
#include "util/Paths.h"
#include "util/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace callnote::mail {
namespace {

using platform::imap::Security;
namespace mailroom = platform::mailroom;

// ProfileValue reads this file and WriteMailServiceChoice replaces it as a whole, so both must use
// the same name.
const QString ProfileName = QStringLiteral("MAILPROF.INI");

// A missing key and a blank one both come back empty; callers put their defaults in on that basis.
QString ProfileValue(const char* section, const char* key) {
    QString out;
    platform::GetPrivateProfileString(section, key, QString(), out, 4096, ProfileName);
    return out.trimmed();
}

QString Peer(const platform::imap::Endpoint& ep) {
    return QStringLiteral("%1:%2").arg(ep.host).arg(ep.port);
}

// Hidden and system entries count as content, so a folder with nothing but a dotfile is not empty.
// A mailroom is only ever made where this returns true, which keeps it out of folders in other
// use.
bool FolderIsEmptyOrMissing(const QString& folder) {
    const QDir dir(folder);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Whether this user could make a folder or file in `folder` (or, when it is missing, in the nearest
// folder above it that exists).
bool CanMakeIn(QString folder) {
    // Climbs one level at a time to the first folder that exists: for "/srv/mail/room" with only
    // "/srv" present it tries "/srv/mail" and then "/srv". A folder that is its own parent ends
    // the climb with an empty string, so the loop cannot run forever.
    while (!folder.isEmpty() && !QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath() == folder ? QString() : QFileInfo(folder).absolutePath();
    // Making an entry in a directory takes both write and search permission on it.
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// " /srv/mail/ " becomes "/srv/mail". A path that cleans to "." counts as none given, so that the
// program's current folder does not become the mailroom by accident.
QString Trimmed(const QString& folder) {
    QString f = QDir::cleanPath(folder.trimmed());
    return f == QStringLiteral(".") ? QString() : f;
}

// Only looks, and creates nothing: where the mailroom or the mailbox is missing, it says what OK
// will make. The password, timeout and control go unused; they are there because the table's rows
// share one test signature. ok is set only on the branches where the choice can be used.
SetupReport TestMailroom(const MailServiceChoice& choice, const QString&, int, platform::mailkit::CallControl*) {
    SetupReport r;
    const QString folder = Trimmed(choice.mailroomFolder);
    if (folder.isEmpty()) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "No mailroom folder is given.");
        return r;
    }
    if (!mailroom::IsValidMailboxName(choice.mailbox)) {
        r.lines
            << QCoreApplication::translate("MailServiceSetup", "\"%1\" cannot be a mailbox name.").arg(choice.mailbox);
        return r;
    }
    if (!mailroom::IsMailroom(folder)) {
        if (FolderIsEmptyOrMissing(folder) && CanMakeIn(folder)) {
            r.lines << QCoreApplication::translate("MailServiceSetup",
                                                   "%1 is no mailroom yet; OK makes one there, with your mailbox.")
                           .arg(folder);
            r.ok = true;
        } else {
            r.lines << QCoreApplication::translate("MailServiceSetup",
                                                   "%1 is not a mailroom, and it holds other files.")
                           .arg(folder);
        }
        return r;
    }
    r.lines << QCoreApplication::translate("MailServiceSetup", "%1 is a mailroom.").arg(folder);
    // An existing mailbox is enough by itself; the right to write in the mailroom folder matters
    // only when the mailbox has yet to be added.
    if (mailroom::MailboxExists(folder, choice.mailbox)) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "Your mailbox \"%1\" is in it.").arg(choice.mailbox);
        r.ok = true;
    } else if (CanMakeIn(folder)) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "Your mailbox \"%1\" is not in it yet; OK adds it.")
                       .arg(choice.mailbox);
        r.ok = true;
    } else {
        r.lines << QCoreApplication::translate(
                       "MailServiceSetup",
                       "Your mailbox \"%1\" is not in it, and you may not add it: ask whoever looks "
                       "after the mailroom to add it (callnote-mailroom add).")
                       .arg(choice.mailbox);
    }
    return r;
}

// With OAuth 2.0 the trial signs in nowhere (that is the logon's, in the browser, once): it checks that
// the provider is known and the client id given, and that the IMAP server takes a token.
SetupReport TestOAuth(const MailServiceChoice& choice, int timeoutMs, platform::mailkit::CallControl* control) {
    // A problem sets ok to false and the checks go on, so one run reports on the sign-in, IMAP and
    // SMTP together. Only a cancellation returns early, and then r.ok is not set.
    SetupReport r;
    bool ok = true;
    if (choice.oauthClientId.trimmed().isEmpty()) {
        r.lines << QCoreApplication::translate(
            "MailServiceSetup", "Sign-in: no client id is given; your administrator registers Callnote and "
                                "gives it.");
        ok = false;
    }
    // A provider known by name needs no network. Any other text is taken as the address to
    // discover the provider from, and that has to answer within the timeout.
    if (platform::oauth::Preset(choice.oauthProvider)) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "Sign-in: with %1, in the web browser at logon.")
                       .arg(choice.oauthProvider);
    } else {
        QString error;
        platform::oauth::SaidText said;
        if (platform::oauth::Discover(QUrl(choice.oauthProvider.trimmed()), error, timeoutMs, &said)) {
            r.lines << QCoreApplication::translate("MailServiceSetup",
                                                   "Sign-in: %1 answers, in the web browser at logon.")
                           .arg(choice.oauthProvider);
        } else {
            // The translatable text is preferred when Discover supplied one; the plain error
            // string is the fallback.
            r.lines << QCoreApplication::translate("MailServiceSetup", "Sign-in: %1")
                           .arg(said.text ? util::ShownText("OAuth", said.text, said.values).Shown() : error);
            ok = false;
        }
    }
    try {
        platform::imap::ImapClient client(timeoutMs);
        client.SetControl(control);
        client.ConnectTo(choice.imap);
        // One of the two mechanisms is enough. The capability is read right after connecting,
        // without logging in.
        if (client.HasCapability("AUTH=OAUTHBEARER") || client.HasCapability("AUTH=XOAUTH2")) {
            r.lines << QCoreApplication::translate("MailServiceSetup", "IMAP: %1 takes the sign-in.")
                           .arg(Peer(choice.imap));
        } else {
            r.lines << QCoreApplication::translate("MailServiceSetup",
                                                   "IMAP: %1 does not offer signing in with a token.")
                           .arg(Peer(choice.imap));
            ok = false;
        }
        client.Close();
    } catch (const platform::imap::ImapError& e) {
        if (e.ErrorKind() == platform::imap::ImapError::Cancelled) {
            r.lines << QCoreApplication::translate("MailServiceSetup", "The test was cancelled.");
            return r;
        }
        r.lines << QCoreApplication::translate("MailServiceSetup", "IMAP: cannot reach %1. %2")
                       .arg(Peer(choice.imap), e.ShownMessage());
        ok = false;
    }
    // SMTP as far as its offer of AUTH: with no user it signs in nowhere and sends nothing.
    const auto smtp = platform::imap::CheckSmtpLogon(choice.smtp, {}, {}, timeoutMs, control);
    // Tested before the general failure below, which would otherwise report a cancelled test as a
    // server that cannot be reached.
    if (smtp.kind == platform::imap::SmtpResult::Cancelled) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "The test was cancelled.");
        return r;
    }
    // Sent is the kind that stands for success, although this check sends no message.
    if (smtp.kind != platform::imap::SmtpResult::Sent) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "SMTP: cannot reach %1. %2")
                       .arg(Peer(choice.smtp), smtp.ShownMessage());
        ok = false;
    } else if (smtp.authOffered.contains("OAUTHBEARER") || smtp.authOffered.contains("XOAUTH2")) {
        r.lines
            << QCoreApplication::translate("MailServiceSetup", "SMTP: %1 takes the sign-in.").arg(Peer(choice.smtp));
    } else {
        r.lines << QCoreApplication::translate("MailServiceSetup", "SMTP: %1 does not offer signing in with a token.")
                       .arg(Peer(choice.smtp));
        ok = false;
    }
    r.ok = ok;
    return r;
}

// Tries IMAP, SMTP, the address book and the directory in turn. A failure in one does not stop the
// next, so the user sees all the results at once; a cancellation in the IMAP or SMTP part ends the
// test. The last two count only when they are filled in. With OAuth chosen, the password plays no
// part and TestOAuth does the work.
SetupReport TestOffice(const MailServiceChoice& choice, const QString& password, int timeoutMs,
                       platform::mailkit::CallControl* control) {
    SetupReport r;
    if (choice.oauth)
        return TestOAuth(choice, timeoutMs, control);
    bool imapOk = false;
    try {
        platform::imap::ImapClient client(timeoutMs);
        client.SetControl(control);
        client.ConnectTo(choice.imap);
        client.Login(choice.imapUser, password);
        r.lines << QCoreApplication::translate("MailServiceSetup", "IMAP: logged on to %1 as %2.")
                       .arg(Peer(choice.imap), choice.imapUser);
        // IMAP allows a folder to be selected only after login. imapOk is set last, so a folder
        // that cannot be selected fails the test even when the login worked.
        client.Select(choice.folder);
        r.lines << QCoreApplication::translate("MailServiceSetup", "IMAP: the folder %1 is there.").arg(choice.folder);
        imapOk = true;
    } catch (const platform::imap::ImapError& e) {
        QString what;
        switch (e.ErrorKind()) {
        case platform::imap::ImapError::Network:
            what = QCoreApplication::translate("MailServiceSetup", "IMAP: cannot reach %1.").arg(Peer(choice.imap));
            break;
        case platform::imap::ImapError::Timeout:
            what = QCoreApplication::translate("MailServiceSetup", "IMAP: no answer from %1.").arg(Peer(choice.imap));
            break;
        case platform::imap::ImapError::Tls:
            what = QCoreApplication::translate("MailServiceSetup", "IMAP: no secure connection to %1.")
                       .arg(Peer(choice.imap));
            break;
        case platform::imap::ImapError::Cancelled:
            r.lines << QCoreApplication::translate("MailServiceSetup", "The test was cancelled.");
            return r;
        // The one refusal that adds its own line without the error's message. what stays empty, so
        // the shared line after the switch is skipped.
        case platform::imap::ImapError::Auth:
            r.lines << QCoreApplication::translate("MailServiceSetup",
                                                   "IMAP: %1 did not accept the user name or password.")
                           .arg(Peer(choice.imap));
            what.clear();
            break;
        default:
            what = QCoreApplication::translate("MailServiceSetup", "IMAP: %1 refused.").arg(Peer(choice.imap));
            break;
        }
        if (!what.isEmpty())
            r.lines << what + QStringLiteral(" ") + e.ShownMessage();
    }
    // Runs even when IMAP failed, so that faulty settings on both sides show up in one test.
    const auto smtp = platform::imap::CheckSmtpLogon(choice.smtp, choice.smtpUser, password, timeoutMs, control);
    if (smtp.kind == platform::imap::SmtpResult::Cancelled) {
        r.lines << QCoreApplication::translate("MailServiceSetup", "The test was cancelled.");
        return r;
    }
    const bool smtpOk = smtp.kind == platform::imap::SmtpResult::Sent;
    r.lines << (smtpOk ? QCoreApplication::translate("MailServiceSetup", "SMTP: logged on to %1 as %2.")
                             .arg(Peer(choice.smtp), choice.smtpUser)
                       : QCoreApplication::translate("MailServiceSetup", "SMTP: %1").arg(smtp.ShownMessage()));
    // Covers the address book file and the LDAP directory together; with neither given it stays
    // true.
    bool bookOk = true;
    if (!choice.addressBook.trimmed().isEmpty()) {
        const QString book = choice.addressBook.trimmed();
        if (!QFileInfo(book).isReadable()) {
            r.lines << QCoreApplication::translate("MailServiceSetup", "Address book: %1 cannot be read.").arg(book);
            bookOk = false;
        } else {
            // A numerus text: English keeps the one form the program has always shown, for one person too.
            const int people = int(platform::imap::ReadAddressBook(book).size());
            r.lines << QCoreApplication::translate("MailServiceSetup", "Address book: %n people.", nullptr, people);
        }
    }
    if (!choice.ldap.host.trimmed().isEmpty()) {
        // A password typed into the choice is used as it is; the keyring is a fallback for a logon
        // name without one.
        platform::imap::LdapSettings directory{choice.ldap, choice.ldapBase, choice.ldapBindDn, choice.ldapPassword};
        // Under a control the caller, on the interface thread, has asked the keyring already.
        if (!control && !choice.ldapBindDn.isEmpty() && directory.password.isEmpty())
            directory.password =
                platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(choice.ldapBindDn));
        platform::imap::LdapDirectory ldap(directory, timeoutMs);
        // The test is whether a list came back, not whether it has entries: a directory that lists
        // 0 people still passes.
        if (const auto people = ldap.People()) {
            // A numerus text as the address book's: English keeps the one form it has always shown.
            r.lines << QCoreApplication::translate("MailServiceSetup", "Directory: %1 lists %n people.", nullptr,
                                                   int(people->size()))
                           .arg(Peer(choice.ldap));
        } else {
            r.lines << QCoreApplication::translate("MailServiceSetup", "Directory: %1").arg(ldap.ShownProblem());
            bookOk = false;
        }
    }
    r.ok = imapOk && smtpOk && bookOk;
    return r;
}

// Stores the path in its cleaned form, the same one that TestMailroom checks and PrepareMailroom
// creates.
void MailroomKeys(const MailServiceChoice& choice, std::vector<ProfileKey>& keys) {
    keys.push_back({"Mailroom", "Path", Trimmed(choice.mailroomFolder)});
    keys.push_back({"Mailroom", "Mailbox", choice.mailbox});
}

// Adds the keys to be written over a copy of the old profile, so a key that is not listed here
// keeps its former value. That is why LdapHost is listed even when blank: otherwise clearing the
// field would leave the old directory in use.
void OfficeKeys(const MailServiceChoice& choice, std::vector<ProfileKey>& keys) {
    keys.insert(keys.end(), {{"IMAP", "Host", choice.imap.host.trimmed()},
                             {"IMAP", "Port", QString::number(choice.imap.port)},
                             {"IMAP", "Security", SecurityText(choice.imap.security)},
                             {"IMAP", "User", choice.imapUser.trimmed()},
                             {"IMAP", "Folder",
                              choice.folder.trimmed().isEmpty() ? QStringLiteral("INBOX") : choice.folder.trimmed()},
                             {"IMAP", "AddressBook", choice.addressBook.trimmed()},
                             {"SMTP", "Host", choice.smtp.host.trimmed()},
                             {"SMTP", "Port", QString::number(choice.smtp.port)},
                             {"SMTP", "Security", SecurityText(choice.smtp.security)},
                             {"SMTP", "User", choice.smtpUser.trimmed()},
                             {"IMAP", "LdapHost", choice.ldap.host.trimmed()}});
    // Without a value the profile's CAFile is left alone; a value that is present but blank
    // replaces it.
    if (choice.caFile)
        keys.push_back({"IMAP", "CAFile", choice.caFile->trimmed()});
    // Choosing OAuth writes "oauth2", and going back from OAuth writes "password". A profile that
    // used no OAuth before and uses none now does not get the key.
    if (choice.oauth || choice.wasOAuth)
        keys.push_back({"IMAP", "Auth", choice.oauth ? QStringLiteral("oauth2") : QStringLiteral("password")});
    // The tenant is written only for the provider "microsoft365", in whatever case it was typed.
    if (choice.oauth) {
        keys.push_back({"IMAP", "OAuthProvider", choice.oauthProvider.trimmed()});
        keys.push_back({"IMAP", "OAuthClientId", choice.oauthClientId.trimmed()});
        if (choice.oauthProvider.trimmed().toLower() == QLatin1String("microsoft365"))
            keys.push_back({"IMAP", "OAuthTenant", choice.oauthTenant.trimmed()});
    }
    // These depend on a host. Without one, the earlier port, base and logon name stay in the
    // profile beside the blank LdapHost.
    if (!choice.ldap.host.trimmed().isEmpty()) {
        keys.push_back({"IMAP", "LdapPort", QString::number(choice.ldap.port)});
        keys.push_back({"IMAP", "LdapSecurity", SecurityText(choice.ldap.security)});
        keys.push_back({"IMAP", "LdapBase", choice.ldapBase.trimmed()});
        keys.push_back({"IMAP", "LdapBindDN", choice.ldapBindDn.trimmed()});
    }
}

// The result is put into the middle of SwitchQuestion's sentence, after "logs on through", and so
// begins in lower case.
QString DescribeMailroom(const MailServiceChoice& choice) {
    return QCoreApplication::translate("MailServiceSetup", "the mailroom in %1, as the mailbox \"%2\"")
        .arg(Trimmed(choice.mailroomFolder), choice.mailbox);
}

QString DescribeOffice(const MailServiceChoice& choice) {
    return QCoreApplication::translate("MailServiceSetup", "the office's mail server %1, as %2")
        .arg(choice.imap.host.trimmed(), choice.imapUser.trimmed());
}

// The choice is not needed here; the parameter keeps the signature that OfficeServer shares in the
// table.
QString MailroomServer(const MailServiceChoice&) {
    return QCoreApplication::translate("MailServiceSetup", "the mailroom");
}

// Falls back to a general phrase, so that a blank host does not leave a gap in the text that uses
// it.
QString OfficeServer(const MailServiceChoice& choice) {
    return choice.imap.host.trimmed().isEmpty() ? QCoreApplication::translate("MailServiceSetup", "the mail server")
                                                : choice.imap.host.trimmed();
}

// Declared ahead because the table below takes its address, while the definition comes later in
// another unnamed namespace block. Within one source file those blocks are the same namespace, so
// both name one function.
QString PrepareMailroom(const MailServiceChoice& choice);

} // namespace

// Built on the first call and kept until the program ends, so the row pointers that
// FindServiceSetup gives out stay valid. The order of a row's functions follows the fields of
// ServiceSetupRow. The null in the "imap" row means that nothing has to be prepared, and
// PrepareMailService tests for it.
const std::vector<ServiceSetupRow>& ServiceSetupRows() {
    static const std::vector<ServiceSetupRow> rows = {
        {QStringLiteral("mailroom"), QString::fromUtf8(QT_TRANSLATE_NOOP("MailService", "A &mailroom folder")),
         &DescribeMailroom, &MailroomServer, &TestMailroom, &PrepareMailroom, &MailroomKeys},
        {QStringLiteral("imap"), QString::fromUtf8(QT_TRANSLATE_NOOP("MailService", "The &office's mail server")),
         &DescribeOffice, &OfficeServer, &TestOffice, nullptr, &OfficeKeys},
    };
    return rows;
}

// Spaces around the name and its case do not matter: " IMAP " finds the "imap" row. A row alone is
// not enough, as FindMailService must know the service too. Callers have to be ready for a null
// pointer.
const ServiceSetupRow* FindServiceSetup(const QString& service) {
    for (const ServiceSetupRow& row : ServiceSetupRows())
        if (row.service.compare(service.trimmed(), Qt::CaseInsensitive) == 0)
            return services::FindMailService(row.service) ? &row : nullptr;
    return nullptr;
}

// The name is appended directly, so AppDirectory's result has to end with a slash.
QString DefaultMailroomFolder() {
    return util::AppDirectory() + QStringLiteral("mailroom");
}

// Gives the word stored under the Security keys. A value with no case of its own becomes "tls", so
// an unexpected one does not turn encryption off in the profile.
QString SecurityText(Security security) {
    switch (security) {
    case Security::StartTls:
        return QStringLiteral("starttls");
    case Security::None:
        return QStringLiteral("none");
    default:
        return QStringLiteral("tls");
    }
}

// Fills both services' fields, whichever is in use, so that switching to the other starts from its
// saved values or the defaults.
MailServiceChoice LoadMailServiceChoice() {
    MailServiceChoice c;
    c.service = services::ProfileServiceName();
    c.mailroomFolder = ProfileValue("Mailroom", "Path");
    if (c.mailroomFolder.isEmpty())
        c.mailroomFolder = DefaultMailroomFolder();
    c.mailbox = ProfileValue("Mailroom", "Mailbox");
    // With no mailbox saved, the one belonging to the current user is suggested.
    if (c.mailbox.isEmpty())
        c.mailbox = mailroom::CurrentUser().mailbox;
    const auto p = platform::imap::LoadImapProfile();
    c.imap = p.imap;
    c.imapUser = p.imapUser;
    c.folder = p.folder;
    c.smtp = p.smtp;
    c.smtpUser = p.smtpUser;
    c.addressBook = p.addressBook;
    // The two flags start out equal. wasOAuth keeps what the profile said when oauth is changed
    // later; OfficeKeys and ForgetOAuthSignIn both need that earlier state.
    c.oauth = c.wasOAuth = p.oauth;
    c.oauthProvider = p.oauthProvider;
    c.oauthClientId = p.oauthClientId;
    c.oauthTenant = p.oauthTenant;
    // Defaults for a directory not yet set up: LDAP over TLS on its usual port, 636. Saved
    // settings replace both.
    c.ldap.security = Security::Tls;
    c.ldap.port = 636;
    // The saved directory's password is not copied into the choice, which is why TestOffice may
    // turn to the keyring for it.
    if (const auto ldap = platform::imap::LoadLdapSettings()) {
        c.ldap = ldap->server;
        c.ldapBase = ldap->base;
        c.ldapBindDn = ldap->bindDn;
    }
    return c;
}

// A service without a row is shown by its raw name, so the question can still be asked.
QString SwitchQuestion(const MailServiceChoice& choice) {
    const ServiceSetupRow* row = FindServiceSetup(choice.service);
    const QString through =
        row ? row->describe(choice)
            : QCoreApplication::translate("MailServiceSetup", "the service \"%1\"").arg(choice.service);
    return QCoreApplication::translate(
               "MailServiceSetup",
               "Log on through the new mail service now?\n\n"
               "Callnote logs off, logs on through %1, and lists the phone messages kept there.\n\n"
               "Cancel keeps the present session; the new service is used from the next Re-Login to "
               "Mail Server or start.")
        .arg(through);
}

// Hands over to the test in the service's row. An unknown service gets one explaining line, and ok
// is not set.
SetupReport TestMailService(const MailServiceChoice& choice, const QString& password, int timeoutMs,
                            platform::mailkit::CallControl* control) {
    if (const ServiceSetupRow* row = FindServiceSetup(choice.service))
        return row->test(choice, password, timeoutMs, control);
    SetupReport r;
    r.lines << QCoreApplication::translate("MailServiceSetup", "This program cannot use the mail service \"%1\".")
                   .arg(choice.service);
    return r;
}

// Returns the problem as text, or an empty string when the service is ready or, like "imap", needs
// no preparation.
QString PrepareMailService(const MailServiceChoice& choice) {
    const ServiceSetupRow* row = FindServiceSetup(choice.service);
    if (!row)
        return QCoreApplication::translate("MailServiceSetup", "This program cannot use the mail service \"%1\".")
            .arg(choice.service);
    return row->prepare ? row->prepare(choice) : QString();
}

namespace {

// Makes the checks of TestMailroom again, since nothing ensures that a test ran first or that the
// folder is still as it was. What exists already is left alone, so a second call with the same
// choice has nothing to do. Missing rights are not looked for beforehand; the message from
// CreateMailroom or AddMailbox is returned instead.
QString PrepareMailroom(const MailServiceChoice& choice) {
    const QString folder = Trimmed(choice.mailroomFolder);
    if (folder.isEmpty())
        return QCoreApplication::translate("MailServiceSetup", "No mailroom folder is given.");
    if (!mailroom::IsValidMailboxName(choice.mailbox))
        return QCoreApplication::translate("MailServiceSetup", "\"%1\" cannot be a mailbox name.").arg(choice.mailbox);
    if (!mailroom::IsMailroom(folder)) {
        if (!FolderIsEmptyOrMissing(folder))
            return QCoreApplication::translate("MailServiceSetup", "%1 is not a mailroom, and it holds other files.")
                .arg(folder);
        if (const auto made = mailroom::CreateMailroom(folder); !made)
            return made.ShownMessage();
    }
    // Checked for a newly made mailroom as well. If adding the mailbox fails, the mailroom is not
    // taken away, and the next call carries on from there.
    if (!mailroom::MailboxExists(folder, choice.mailbox)) {
        const auto me = mailroom::CurrentUser();
        // A display name is at hand only for the current user; for another mailbox, its own name
        // serves as both.
        const QString name = choice.mailbox == me.mailbox ? me.displayName : choice.mailbox;
        if (const auto added = mailroom::AddMailbox(folder, choice.mailbox, name); !added)
            return added.ShownMessage();
    }
    return {};
}

} // namespace

// Brings the keyring into line with the directory logon now chosen. Going from "cn=a" to "cn=b"
// deletes the password of "cn=a" and then stores the one typed for "cn=b". The result is empty
// when all went well or nothing was to be kept.
QString KeepDirectoryPassword(const MailServiceChoice& choice, const QString& previousBindDn) {
    using namespace platform::imap;
    const bool binds = choice.service == QStringLiteral("imap") && !choice.ldap.host.trimmed().isEmpty() &&
                       !choice.ldapBindDn.trimmed().isEmpty();
    // Left empty when no directory logon is in use, so the comparison below then differs from any
    // earlier name and its password is deleted.
    const QString dn = binds ? choice.ldapBindDn.trimmed() : QString();
    // A password for a name no longer used is not left behind in the keyring.
    if (!previousBindDn.trimmed().isEmpty() && previousBindDn.trimmed() != dn)
        keyring::DeletePassword(LdapKeyringAccount(previousBindDn.trimmed()));
    // A blank password means that none was typed, not that it should be cleared: one already
    // stored for the same name stays.
    if (!binds || choice.ldapPassword.isEmpty())
        return {};
    if (!keyring::WritePassword(LdapKeyringAccount(dn), choice.ldapPassword))
        return QCoreApplication::translate(
            "MailServiceSetup", "The directory password cannot be kept: no keyring service is running on this "
                                "computer, and the password is never written to a file. The directory cannot be read "
                                "with that logon name until a keyring keeps it.");
    return {};
}

// Removes the stored token at once but leaves the revocation, which needs the network, to the
// function it returns, so the caller can choose when and where to wait for that. An empty function
// means there is nothing to revoke; it must be tested before the call, as calling an empty
// std::function throws.
std::function<void()> ForgetOAuthSignIn(const MailServiceChoice& choice, const MailServiceChoice& previous,
                                        int timeoutMs) {
    using namespace platform;
    if (!previous.wasOAuth || previous.imapUser.trimmed().isEmpty())
        return {};
    const auto same = [](const QString& a, const QString& b) { return a.trimmed().toLower() == b.trimmed().toLower(); };
    // Only the same user at the same provider, still with OAuth, keeps the token. Another user,
    // another provider or a return to a password drops it.
    if (choice.oauth && same(choice.imapUser, previous.imapUser) && same(choice.oauthProvider, previous.oauthProvider))
        return {};
    // Built from the previous choice, because the token is stored under the old user and provider.
    const QString account = imap::OAuthKeyringAccount(previous.imapUser.trimmed(), previous.oauthProvider.trimmed());
    // Read before the entry is deleted, since revoking needs the token itself.
    const QString token = imap::keyring::ReadPassword(account);
    if (token.isEmpty())
        return {};
    // A provider that cannot be reached now still loses the token here: nothing would use it again.
    imap::keyring::DeletePassword(account);
    // Revoking also needs the client id. Without one the token has still been removed from the
    // keyring, and only the provider is not told.
    const QString clientId = previous.oauthClientId.trimmed();
    if (clientId.isEmpty())
        return {};
    // The captures are copies, so the function can run after both choices are gone.
    return [token, clientId, issuer = previous.oauthProvider.trimmed(), tenant = previous.oauthTenant, timeoutMs] {
        // Finds the provider as the sign-in test does, by name first and by discovery otherwise,
        // here with the tenant taken into account. When neither gives one, the function ends
        // quietly.
        std::optional<oauth::Provider> provider = oauth::Preset(issuer, tenant);
        if (!provider) {
            QString error;
            provider = oauth::Discover(QUrl(issuer), error, timeoutMs);
        }
        if (!provider)
            return;
        oauth::Client client;
        client.clientId = clientId;
        client.provider = *provider;
        oauth::Revoke(client, token, timeoutMs);
    };
}

// Checks the rights, copies the profile, changes the copy and renames it over the original. The
// result is empty on success and otherwise a message for the user; the failure exits after the
// copy also delete it.
QString WriteMailServiceChoice(const MailServiceChoice& choice) {
    const QString dir = platform::ProfileDirectory();
    const QString path = platform::ProfilePath(ProfileName);
    const QString unwritable =
        QCoreApplication::translate("MailServiceSetup", "The mail profile %1 cannot be written; nothing was changed.")
            .arg(path);
    // The directory itself must be writable, because the working copy is created in it and the
    // rename changes its entries.
    if (!QDir().mkpath(dir) || ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0)
        return unwritable;
    // The rename needs rights on the directory only and would replace a read-only profile too, so
    // the file's own permission is tested here.
    if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        return unwritable;

    // Every key goes into a copy beside the profile, which then replaces it in one rename: a failure
    // half-way leaves the old profile as it was.
    const QString workName = QStringLiteral(".MAILPROF.INI.new");
    const QString work = platform::ProfilePath(workName);
    // QFile::copy does not overwrite, so a copy left by an interrupted run would make the next one
    // fail.
    QFile::remove(work);
    // The copy carries over the keys that this choice does not write. With no profile yet there is
    // nothing to copy, and the writes below begin a new file.
    if (QFileInfo::exists(path) && !QFile::copy(path, work))
        return unwritable;
    const ServiceSetupRow* row = FindServiceSetup(choice.service);
    if (!row) {
        QFile::remove(work);
        return QCoreApplication::translate("MailServiceSetup",
                                           "This program cannot use the mail service \"%1\"; nothing was changed.")
            .arg(choice.service);
    }
    // The service name comes from the row, not from the choice, so " IMAP " is stored as "imap".
    std::vector<ProfileKey> keys{{"Profile", "Service", row->service}};
    row->keys(choice, keys);
    for (ProfileKey& k : keys) {
        // A line break would start a line of its own in the profile.
        k.value.remove(u'\r').remove(u'\n');
        // The first key that fails ends the attempt; the writes so far went only to the copy.
        if (!platform::WritePrivateProfileString(k.section, k.key, k.value, workName)) {
            QFile::remove(work);
            return unwritable;
        }
    }
    // std::rename replaces an existing file on POSIX systems, where QFile::rename would refuse.
    // Both names are in the profile's directory, so the move stays within one file system.
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(work);
        return unwritable;
    }
    return {};
}

} // namespace callnote::mail
