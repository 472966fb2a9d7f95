// Choosing the mail service against the real test servers and a real mailroom: the trial logon says what
// worked and what did not, and the profile is written whole or not at all.

#include "platform/Profile.h"
#include "platform/mailroom/Mailroom.h"
#include "services/MailServiceSetup.h"
#include "tests/imap/MailServers.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <sys/stat.h>
#include <unistd.h>

using namespace callnote;
using mail::MailServiceChoice;
using platform::imap::Security;

// Each test builds a MailServiceChoice, changes it as the case needs, and hands it to the
// functions of the mail namespace. TestMailService only tries a choice and reports on it,
// PrepareMailService makes the mailroom, and WriteMailServiceChoice puts the choice in
// MAILPROF.INI, from which LoadMailServiceChoice reads it back. The tests share nothing but the
// fixture's servers and folders, and look at the disk after a step to see what it did or left
// alone.
class MailServiceSetupTest : public tests::MailServersWorld {
protected:
    // A choice that works as it stands: IMAP and SMTP on loopback without TLS, under the same
    // user. The folder, address book and directory keep their defaults, so a case need set only
    // what it is about. The password is no part of the choice; the trial takes it as an argument
    // of its own.
    MailServiceChoice Office(const QString& user) const {
        MailServiceChoice c;
        c.service = "imap";
        c.imap = {"127.0.0.1", servers.port("CALLNOTE_IMAP_PORT"), Security::None, {}};
        c.imapUser = servers.address(user);
        c.smtp = {"127.0.0.1", servers.port("CALLNOTE_SMTP_PORT"), Security::None, {}};
        c.smtpUser = servers.address(user);
        return c;
    }
    // Read afresh at each call and not parsed, so a test can compare line endings, spacing and the
    // order of keys.
    QString Profile() const { return QString::fromUtf8(ReadFile(configDir() + "MAILPROF.INI")); }
};

TEST_F(MailServiceSetupTest, TheServersTrialSaysInPlainWordsWhatWorkedAndWhatDidNot) {
    const QString cert = servers.env.value("CALLNOTE_TLS_CERT");
    struct Case {
        const char* name;
        std::function<void(MailServiceChoice&)> change;
        QString password;
        bool ok;
        QStringList says; // one piece of each line, in order
    };
    // The lambdas change a fresh Office("alice") in place, so no case sees another's changes. The
    // number of pieces in `says` is also the number of lines the report must have: a failed IMAP
    // logon gives no folder line, so "wrong password" lists two pieces where "all good" lists
    // three.
    const Case cases[] = {
        {"all good",
         [](MailServiceChoice&) {},
         "alice-pw",
         true,
         {"IMAP: logged on", "IMAP: the folder INBOX is there", "SMTP: logged on"}},
        {"over TLS, the office's certificate trusted",
         [&](MailServiceChoice& c) {
             // The host changes along with the port, because over TLS the certificate must name
             // the host that was asked for.
             c.imap = {"localhost", servers.port("CALLNOTE_IMAPS_PORT"), Security::Tls, cert};
             c.smtp = {"localhost", servers.port("CALLNOTE_SMTPS_PORT"), Security::Tls, cert};
         },
         "alice-pw",
         true,
         {"IMAP: logged on", "IMAP: the folder", "SMTP: logged on"}},
        {"wrong password",
         [](MailServiceChoice&) {},
         "nope",
         false,
         {"IMAP: 127.0.0.1:" + QString::number(servers.port("CALLNOTE_IMAP_PORT")) +
              " did not accept the user name or password.",
          "SMTP: The server 127.0.0.1:" + QString::number(servers.port("CALLNOTE_SMTP_PORT")) +
              " did not accept the user name or password."}},
        {"certificate not trusted",
         [&](MailServiceChoice& c) {
             // SMTP stays as Office() set it, so its line must still say "logged on": a failure on
             // the IMAP side does not end the trial.
             c.imap = {"localhost", servers.port("CALLNOTE_IMAPS_PORT"), Security::Tls, {}};
         },
         "alice-pw",
         false,
         {"IMAP: no secure connection", "SMTP: logged on"}},
        {"unreachable host",
         [](MailServiceChoice& c) {
             c.imap.port = tests::ClosedPort();
             c.smtp.port = tests::ClosedPort();
         },
         "alice-pw",
         false,
         {"IMAP: cannot reach 127.0.0.1", "SMTP:"}},
        {"no such folder",
         [](MailServiceChoice& c) { c.folder = "Nowhere"; },
         "alice-pw",
         false,
         {"IMAP: logged on", "IMAP: 127.0.0.1", "SMTP: logged on"}},
        {"address book missing",
         [&](MailServiceChoice& c) { c.addressBook = root() + "/no-book.txt"; },
         "alice-pw",
         false,
         {"IMAP: logged on", "IMAP: the folder", "SMTP: logged on", "cannot be read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailServiceChoice choice = Office("alice");
        c.change(choice);
        const auto report = mail::TestMailService(choice, c.password, 5000);
        EXPECT_EQ(report.ok, c.ok) << report.Text().toStdString();
        // This must be an ASSERT: the loop below indexes report.lines by the positions in `says`,
        // and a shorter report would be read past its end.
        ASSERT_EQ(report.lines.size(), c.says.size()) << report.Text().toStdString();
        for (int i = 0; i < c.says.size(); ++i)
            EXPECT_TRUE(report.lines[i].contains(c.says[i])) << report.lines[i].toStdString();
        // A case with an empty password would fail here, since every string contains the empty
        // one.
        EXPECT_FALSE(report.Text().contains(c.password)) << "the password is never shown";
    }
    EXPECT_FALSE(QFile::exists(configDir() + "MAILPROF.INI")) << "a trial changes nothing";
}

TEST_F(MailServiceSetupTest, OkWritesTheProfileWholeAndKeepsEveryOtherLine) {
    // The CRLF endings, the note at the top and the odd spaces in "Key = kept  " are there to be
    // lost: a writer that parsed the file and wrote it out again would drop some of them.
    const QByteArray before = "; the office's own notes\r\n[Profile]\r\nService=mailroom\r\n[Mailroom]\r\n"
                              "Path=/srv/old\r\nMailbox=alice\r\n[IMAP]\r\nCAFile=/etc/office-ca.pem\r\n"
                              "Remember=1\r\n[Other]\r\nKey = kept  \r\n";
    WriteFile(configDir() + "MAILPROF.INI", before);
    MailServiceChoice office = Office("alice");
    office.addressBook = root() + "/book.txt";
    ASSERT_EQ(mail::WriteMailServiceChoice(office), "");
    const QString after = Profile();
    // Service changes in its own place, and the keys new to [IMAP] may only come after Remember=1,
    // as everything up to there is compared as one prefix.
    EXPECT_TRUE(
        after.startsWith("; the office's own notes\r\n[Profile]\r\nService=imap\r\n[Mailroom]\r\n"
                         "Path=/srv/old\r\nMailbox=alice\r\n[IMAP]\r\nCAFile=/etc/office-ca.pem\r\nRemember=1\r\n"))
        << after.toStdString();
    EXPECT_TRUE(after.contains("[Other]\r\nKey = kept  \r\n"));
    const auto loaded = mail::LoadMailServiceChoice();
    EXPECT_EQ(loaded.service, "imap");
    EXPECT_EQ(loaded.imap.host, "127.0.0.1");
    EXPECT_EQ(loaded.imap.port, office.imap.port);
    EXPECT_EQ(loaded.imap.security, Security::None);
    // Office() leaves caFile empty, yet the old line survives: an empty CA file in the choice does
    // not wipe the one in the profile.
    EXPECT_EQ(loaded.imap.caFile, "/etc/office-ca.pem");
    EXPECT_EQ(loaded.imapUser, servers.address("alice"));
    EXPECT_EQ(loaded.smtp.port, office.smtp.port);
    EXPECT_EQ(loaded.addressBook, office.addressBook);
    EXPECT_EQ(loaded.ldap.host, "") << "no directory unless one is named";
    EXPECT_FALSE(after.contains("LdapPort")) << after.toStdString();

    // A directory named: its keys go in, and a trial reports on it (nothing listens there).
    office.ldap = {"127.0.0.1", tests::ClosedPort(), Security::None, {}};
    office.ldapBase = "ou=people,dc=example,dc=org";
    ASSERT_EQ(mail::WriteMailServiceChoice(office), "");
    const auto withDirectory = mail::LoadMailServiceChoice();
    EXPECT_EQ(withDirectory.ldap.host, "127.0.0.1");
    EXPECT_EQ(withDirectory.ldap.port, office.ldap.port);
    EXPECT_EQ(withDirectory.ldap.security, Security::None);
    EXPECT_EQ(withDirectory.ldapBase, office.ldapBase);
    const auto report = mail::TestMailService(withDirectory, "alice-pw", 3000);
    EXPECT_FALSE(report.ok);
    // This line ties the failure to the directory. Nothing in this test makes book.txt, so `ok`
    // could be false for the address book alone.
    EXPECT_TRUE(report.lines.last().startsWith("Directory: The directory 127.0.0.1:")) << report.Text().toStdString();
    office.ldap.host.clear();
    // QDir::Hidden matters: without it, a work file whose name starts with a dot would go
    // unnoticed.
    EXPECT_EQ(QDir(configDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"MAILPROF.INI"})
        << "no work file left";

    // A value cannot smuggle in a line of its own.
    office.imapUser = "alice\n[Profile]\nService=mailroom";
    // Written raw, the user name would open a second [Profile] section with another Service. The
    // write still succeeds, and the service read back must remain imap.
    ASSERT_EQ(mail::WriteMailServiceChoice(office), "");
    EXPECT_EQ(mail::LoadMailServiceChoice().service, "imap");
}

TEST_F(MailServiceSetupTest, AnUnwritableProfileIsSaidSoAndStaysAsItWas) {
    const QByteArray before = "[Profile]\nService=mailroom\n";
    WriteFile(configDir() + "MAILPROF.INI", before);
    // Permission bits do not hold root back, so the two kinds of run differ. An ordinary user owns
    // these folders and takes away its own write bit (0555); as root, 0755 lets the other user
    // pass through each folder on the path but create nothing there.
    const bool asRoot = ::geteuid() == 0;
    // Root writes anything: the write is made as an ordinary user who may read the profile, not change it.
    for (const QString& dir : {root(), root() + "/config", configDir()})
        chmod(QFile::encodeName(dir).constData(), asRoot ? 0755 : 0555);
    // The folders had to be closed as well: a read-only file can still be replaced by renaming
    // another over it where its folder is writable.
    chmod(QFile::encodeName(configDir() + "MAILPROF.INI").constData(), 0444);
    QString error;
    if (asRoot) {
        // Only the effective id changes, so the process can take root back afterwards. If the
        // switch failed, the write would run as root and succeed, hence the ASSERT.
        ASSERT_EQ(seteuid(65534), 0);
    }
    error = mail::WriteMailServiceChoice(Office("alice"));
    if (asRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    // Opened again before the checks, since files cannot be removed from a folder without write
    // permission.
    for (const QString& dir : {root(), root() + "/config", configDir()})
        chmod(QFile::encodeName(dir).constData(), 0700);
    EXPECT_EQ(error, "The mail profile " + configDir() + "MAILPROF.INI cannot be written; nothing was changed.");
    EXPECT_EQ(ReadFile(configDir() + "MAILPROF.INI"), before);
}

TEST_F(MailServiceSetupTest, AMailroomIsMadeOrJoinedWhereTheFolderAllows) {
    const QString me = platform::mailroom::CurrentUser().mailbox;
    // `service` is not set here; the profile compared below says Service=mailroom, so that is what
    // a fresh choice means.
    MailServiceChoice room;
    room.mailroomFolder = root() + "/shared/mailroom";
    room.mailbox = me;
    auto report = mail::TestMailService(room, {});
    EXPECT_TRUE(report.ok) << report.Text().toStdString();
    EXPECT_TRUE(report.Text().contains("no mailroom yet")) << report.Text().toStdString();
    EXPECT_FALSE(QFile::exists(room.mailroomFolder)) << "a trial makes nothing";

    // Preparing makes the mailroom and the mailbox, while writing only records the choice. The
    // second trial therefore finds the mailbox where the first found no mailroom yet.
    ASSERT_EQ(mail::PrepareMailService(room), "");
    EXPECT_TRUE(platform::mailroom::MailboxExists(room.mailroomFolder, me));
    ASSERT_EQ(mail::WriteMailServiceChoice(room), "");
    // The whole file is compared: a profile made from nothing has plain LF endings and just these
    // two sections, with no IMAP or SMTP keys.
    EXPECT_EQ(Profile(),
              QString("[Profile]\nService=mailroom\n[Mailroom]\nPath=%1\nMailbox=%2\n").arg(room.mailroomFolder, me));
    report = mail::TestMailService(room, {});
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(report.Text().contains(QString("Your mailbox \"%1\" is in it.").arg(me)))
        << report.Text().toStdString();

    // A folder of other files is never taken over.
    WriteFile(root() + "/papers/letter.txt", "Dear Sir");
    // Only the folder changes. It exists and holds a file but is no mailroom, so the trial and the
    // preparation must both refuse it, unlike the absent folder above.
    room.mailroomFolder = root() + "/papers";
    report = mail::TestMailService(room, {});
    EXPECT_FALSE(report.ok);
    EXPECT_NE(mail::PrepareMailService(room), "");
    EXPECT_FALSE(platform::mailroom::IsMailroom(root() + "/papers"));
}
