#include "services/MailServiceSetup.h"

#include "platform/Profile.h"
#include "platform/imap/AddressBook.h"
#include "platform/imap/ImapProfile.h"
#include "platform/imap/LdapDirectory.h"
#include "platform/imap/Logon.h"
#include "platform/imap/SmtpSubmit.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/Names.h"
#include "util/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace callnote::mail {
namespace {

using platform::imap::Security;
namespace mailroom = platform::mailroom;

const QString ProfileName = QStringLiteral("MAILPROF.INI");

QString ProfileValue(const char* section, const char* key) {
    QString out;
    platform::GetPrivateProfileString(section, key, QString(), out, 4096, ProfileName);
    return out.trimmed();
}

QString Peer(const platform::imap::Endpoint& ep) {
    return QStringLiteral("%1:%2").arg(ep.host).arg(ep.port);
}

bool FolderIsEmptyOrMissing(const QString& folder) {
    const QDir dir(folder);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Whether this user could make a folder or file in `folder` (or, when it is missing, in the nearest
// folder above it that exists).
bool CanMakeIn(QString folder) {
    while (!folder.isEmpty() && !QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath() == folder ? QString() : QFileInfo(folder).absolutePath();
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString Trimmed(const QString& folder) {
    QString f = QDir::cleanPath(folder.trimmed());
    return f == QStringLiteral(".") ? QString() : f;
}

} // namespace

QString DefaultMailroomFolder() {
    return util::AppDirectory() + QStringLiteral("mailroom");
}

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

MailServiceChoice LoadMailServiceChoice() {
    MailServiceChoice c;
    c.kind = ProfileValue("Profile", "Service").compare(QStringLiteral("imap"), Qt::CaseInsensitive) == 0
                 ? MailServiceChoice::Kind::Office
                 : MailServiceChoice::Kind::Mailroom;
    c.mailroomFolder = ProfileValue("Mailroom", "Path");
    if (c.mailroomFolder.isEmpty())
        c.mailroomFolder = DefaultMailroomFolder();
    c.mailbox = ProfileValue("Mailroom", "Mailbox");
    if (c.mailbox.isEmpty())
        c.mailbox = mailroom::CurrentUser().mailbox;
    const auto p = platform::imap::LoadImapProfile();
    c.imap = p.imap;
    c.imapUser = p.imapUser;
    c.folder = p.folder;
    c.smtp = p.smtp;
    c.smtpUser = p.smtpUser;
    c.addressBook = p.addressBook;
    c.ldap.security = Security::Tls;
    c.ldap.port = 636;
    if (const auto ldap = platform::imap::LoadLdapSettings()) {
        c.ldap = ldap->server;
        c.ldapBase = ldap->base;
        c.ldapBindDn = ldap->bindDn;
    }
    return c;
}

SetupReport TestMailService(const MailServiceChoice& choice, const QString& password, int timeoutMs) {
    SetupReport r;
    if (choice.kind == MailServiceChoice::Kind::Mailroom) {
        const QString folder = Trimmed(choice.mailroomFolder);
        if (folder.isEmpty()) {
            r.lines << QStringLiteral("No mailroom folder is given.");
            return r;
        }
        if (!mailroom::IsValidMailboxName(choice.mailbox)) {
            r.lines << QStringLiteral("\"%1\" cannot be a mailbox name.").arg(choice.mailbox);
            return r;
        }
        if (!mailroom::IsMailroom(folder)) {
            if (FolderIsEmptyOrMissing(folder) && CanMakeIn(folder)) {
                r.lines << QStringLiteral("%1 is no mailroom yet; OK makes one there, with your mailbox.").arg(folder);
                r.ok = true;
            } else {
                r.lines << QStringLiteral("%1 is not a mailroom, and it holds other files.").arg(folder);
            }
            return r;
        }
        r.lines << QStringLiteral("%1 is a mailroom.").arg(folder);
        if (mailroom::MailboxExists(folder, choice.mailbox)) {
            r.lines << QStringLiteral("Your mailbox \"%1\" is in it.").arg(choice.mailbox);
            r.ok = true;
        } else if (CanMakeIn(folder)) {
            r.lines << QStringLiteral("Your mailbox \"%1\" is not in it yet; OK adds it.").arg(choice.mailbox);
            r.ok = true;
        } else {
            r.lines << QStringLiteral("Your mailbox \"%1\" is not in it, and you may not add it: ask whoever looks "
                                      "after the mailroom to add it (callnote-mailroom add).")
                           .arg(choice.mailbox);
        }
        return r;
    }

    bool imapOk = false;
    try {
        platform::imap::ImapClient client(timeoutMs);
        client.ConnectTo(choice.imap);
        client.Login(choice.imapUser, password);
        r.lines << QStringLiteral("IMAP: logged on to %1 as %2.").arg(Peer(choice.imap), choice.imapUser);
        client.Select(choice.folder);
        r.lines << QStringLiteral("IMAP: the folder %1 is there.").arg(choice.folder);
        imapOk = true;
    } catch (const platform::imap::ImapError& e) {
        QString what;
        switch (e.ErrorKind()) {
        case platform::imap::ImapError::Network:
            what = QStringLiteral("IMAP: cannot reach %1.").arg(Peer(choice.imap));
            break;
        case platform::imap::ImapError::Tls:
            what = QStringLiteral("IMAP: no secure connection to %1.").arg(Peer(choice.imap));
            break;
        case platform::imap::ImapError::Auth:
            r.lines << QStringLiteral("IMAP: %1 did not accept the user name or password.").arg(Peer(choice.imap));
            what.clear();
            break;
        default:
            what = QStringLiteral("IMAP: %1 refused.").arg(Peer(choice.imap));
            break;
        }
        if (!what.isEmpty())
            r.lines << what + QStringLiteral(" ") + e.Message();
    }
    const auto smtp = platform::imap::CheckSmtpLogon(choice.smtp, choice.smtpUser, password, timeoutMs);
    const bool smtpOk = smtp.kind == platform::imap::SmtpResult::Sent;
    r.lines << (smtpOk ? QStringLiteral("SMTP: logged on to %1 as %2.").arg(Peer(choice.smtp), choice.smtpUser)
                       : QStringLiteral("SMTP: ") + smtp.message);
    bool bookOk = true;
    if (!choice.addressBook.trimmed().isEmpty()) {
        const QString book = choice.addressBook.trimmed();
        if (!QFileInfo(book).isReadable()) {
            r.lines << QStringLiteral("Address book: %1 cannot be read.").arg(book);
            bookOk = false;
        } else {
            r.lines << QStringLiteral("Address book: %1 people.").arg(platform::imap::ReadAddressBook(book).size());
        }
    }
    if (!choice.ldap.host.trimmed().isEmpty()) {
        platform::imap::LdapSettings directory{choice.ldap, choice.ldapBase, choice.ldapBindDn, choice.ldapPassword};
        if (!choice.ldapBindDn.isEmpty() && directory.password.isEmpty())
            directory.password =
                platform::imap::keyring::ReadPassword(platform::imap::LdapKeyringAccount(choice.ldapBindDn));
        platform::imap::LdapDirectory ldap(directory, timeoutMs);
        if (const auto people = ldap.People()) {
            r.lines << QStringLiteral("Directory: %1 lists %2 people.").arg(Peer(choice.ldap)).arg(people->size());
        } else {
            r.lines << QStringLiteral("Directory: ") + ldap.Problem();
            bookOk = false;
        }
    }
    r.ok = imapOk && smtpOk && bookOk;
    return r;
}

QString PrepareMailService(const MailServiceChoice& choice) {
    if (choice.kind != MailServiceChoice::Kind::Mailroom)
        return {};
    const QString folder = Trimmed(choice.mailroomFolder);
    if (folder.isEmpty())
        return QStringLiteral("No mailroom folder is given.");
    if (!mailroom::IsValidMailboxName(choice.mailbox))
        return QStringLiteral("\"%1\" cannot be a mailbox name.").arg(choice.mailbox);
    if (!mailroom::IsMailroom(folder)) {
        if (!FolderIsEmptyOrMissing(folder))
            return QStringLiteral("%1 is not a mailroom, and it holds other files.").arg(folder);
        if (const auto made = mailroom::CreateMailroom(folder); !made)
            return made.message;
    }
    if (!mailroom::MailboxExists(folder, choice.mailbox)) {
        const auto me = mailroom::CurrentUser();
        const QString name = choice.mailbox == me.mailbox ? me.displayName : choice.mailbox;
        if (const auto added = mailroom::AddMailbox(folder, choice.mailbox, name); !added)
            return added.message;
    }
    return {};
}

QString KeepDirectoryPassword(const MailServiceChoice& choice, const QString& previousBindDn) {
    using namespace platform::imap;
    const bool binds = choice.kind == MailServiceChoice::Kind::Office && !choice.ldap.host.trimmed().isEmpty() &&
                       !choice.ldapBindDn.trimmed().isEmpty();
    const QString dn = binds ? choice.ldapBindDn.trimmed() : QString();
    // A password for a name no longer used is not left behind in the keyring.
    if (!previousBindDn.trimmed().isEmpty() && previousBindDn.trimmed() != dn)
        keyring::DeletePassword(LdapKeyringAccount(previousBindDn.trimmed()));
    if (!binds || choice.ldapPassword.isEmpty())
        return {};
    if (!keyring::WritePassword(LdapKeyringAccount(dn), choice.ldapPassword))
        return QStringLiteral("The directory password cannot be kept: no keyring service is running on this "
                              "computer, and the password is never written to a file. The directory cannot be read "
                              "with that logon name until a keyring keeps it.");
    return {};
}

QString WriteMailServiceChoice(const MailServiceChoice& choice) {
    const QString dir = platform::ProfileDirectory();
    const QString path = platform::ProfilePath(ProfileName);
    const QString unwritable = QStringLiteral("The mail profile %1 cannot be written; nothing was changed.").arg(path);
    if (!QDir().mkpath(dir) || ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0)
        return unwritable;
    if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        return unwritable;

    // Every key goes into a copy beside the profile, which then replaces it in one rename: a failure
    // half-way leaves the old profile as it was.
    const QString workName = QStringLiteral(".MAILPROF.INI.new");
    const QString work = platform::ProfilePath(workName);
    QFile::remove(work);
    if (QFileInfo::exists(path) && !QFile::copy(path, work))
        return unwritable;
    struct Key {
        const char* section;
        const char* key;
        QString value;
    };
    std::vector<Key> keys;
    if (choice.kind == MailServiceChoice::Kind::Mailroom) {
        keys = {{"Profile", "Service", QStringLiteral("mailroom")},
                {"Mailroom", "Path", Trimmed(choice.mailroomFolder)},
                {"Mailroom", "Mailbox", choice.mailbox}};
    } else {
        keys = {{"Profile", "Service", QStringLiteral("imap")},
                {"IMAP", "Host", choice.imap.host.trimmed()},
                {"IMAP", "Port", QString::number(choice.imap.port)},
                {"IMAP", "Security", SecurityText(choice.imap.security)},
                {"IMAP", "User", choice.imapUser.trimmed()},
                {"IMAP", "Folder", choice.folder.trimmed().isEmpty() ? QStringLiteral("INBOX") : choice.folder.trimmed()},
                {"IMAP", "AddressBook", choice.addressBook.trimmed()},
                {"SMTP", "Host", choice.smtp.host.trimmed()},
                {"SMTP", "Port", QString::number(choice.smtp.port)},
                {"SMTP", "Security", SecurityText(choice.smtp.security)},
                {"SMTP", "User", choice.smtpUser.trimmed()},
                {"IMAP", "LdapHost", choice.ldap.host.trimmed()}};
        if (!choice.ldap.host.trimmed().isEmpty()) {
            keys.push_back({"IMAP", "LdapPort", QString::number(choice.ldap.port)});
            keys.push_back({"IMAP", "LdapSecurity", SecurityText(choice.ldap.security)});
            keys.push_back({"IMAP", "LdapBase", choice.ldapBase.trimmed()});
            keys.push_back({"IMAP", "LdapBindDN", choice.ldapBindDn.trimmed()});
        }
    }
    for (Key& k : keys) {
        // A line break would start a line of its own in the profile.
        k.value.remove(u'\r').remove(u'\n');
        if (!platform::WritePrivateProfileString(k.section, k.key, k.value, workName)) {
            QFile::remove(work);
            return unwritable;
        }
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(work);
        return unwritable;
    }
    return {};
}

} // namespace callnote::mail
