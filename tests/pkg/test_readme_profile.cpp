// The README's MAILPROF.INI for an office mail server works as it is pasted: this folder keeps a copy
// of it, which must match the README, reads as the README says, and logs on to the test servers once
// only the server's name, ports, user and certificate are changed (its security settings stay).

#include "mail/Mapi.h"
#include "platform/Profile.h"
#include "platform/imap/ImapProfile.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/Logon.h"
#include "tests/imap/MailServers.h"

#include <QDir>
#include <QFile>
#include <QStringList>

using namespace callnote;
using platform::WritePrivateProfileString;
using platform::imap::Security;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Copy() {
    return ReadFile(QStringLiteral(CALLNOTE_SOURCE_DIR "/tests/pkg/readme_mailprof.ini"));
}

// The indented block that follows the README's "Put this in `MAILPROF.INI`", without its indent.
QByteArray ReadmeExample() {
    const QList<QByteArray> lines = ReadFile(QStringLiteral(CALLNOTE_SOURCE_DIR "/README.md")).split('\n');
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].contains("Put this in `MAILPROF.INI`"))
        ++at;
    QByteArray block;
    for (++at; at < lines.size(); ++at) {
        const QByteArray& line = lines[at];
        if (line.startsWith("    "))
            block += line.mid(4) + '\n';
        else if (!line.trimmed().isEmpty() && !block.isEmpty())
            break;
        else if (!block.isEmpty())
            block += '\n';
    }
    while (block.endsWith("\n\n"))
        block.chop(1);
    return block;
}

void WriteProfile(const QString& configDir, const QByteArray& text) {
    QDir().mkpath(configDir);
    QFile f(configDir + "MAILPROF.INI");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

class ReadmeProfileTest : public tests::MailServersWorld {};

TEST(ReadmeProfileCopy, MatchesTheReadme) {
    const QByteArray readme = ReadmeExample();
    ASSERT_FALSE(readme.isEmpty()) << "no MAILPROF.INI example found in README.md";
    EXPECT_EQ(readme.toStdString(), Copy().toStdString())
        << "tests/pkg/readme_mailprof.ini must be a copy of the README's example";
}

// Read without any server: every value means what the README says it means.
class ReadmeProfileReading : public tests::TestWorld {};

TEST_F(ReadmeProfileReading, ReadsAsTheReadmeSays) {
    WriteProfile(configDir(), Copy());
    const auto p = platform::imap::LoadImapProfile();
    EXPECT_TRUE(p.problem.IsEmpty()) << p.problem.English().toStdString();
    EXPECT_EQ(p.imap.host, "mail.example.org");
    EXPECT_EQ(p.imap.port, 993);
    EXPECT_EQ(p.imap.security, Security::Tls);
    EXPECT_EQ(p.imapUser, "jane");
    EXPECT_EQ(p.folder, "INBOX");
    EXPECT_EQ(p.addressBook, "/srv/office/people.txt");
    EXPECT_EQ(p.smtp.host, "mail.example.org");
    EXPECT_EQ(p.smtp.port, 587);
    EXPECT_EQ(p.smtp.security, Security::StartTls);
    EXPECT_EQ(p.smtpUser, "jane");
}

// Why the README puts comments on lines of their own: after a value, "; ..." is part of the value.
TEST_F(ReadmeProfileReading, CommentAfterAValueIsPartOfTheValue) {
    QByteArray text = Copy();
    text.replace("Security=tls\n", "Security=tls          ; tls, starttls, or none\n");
    WriteProfile(configDir(), text);
    QString value;
    platform::GetPrivateProfileString("IMAP", "Security", "", value, 256, "MAILPROF.INI");
    EXPECT_EQ(value, "tls          ; tls, starttls, or none");
    EXPECT_FALSE(platform::imap::LoadImapProfile().problem.IsEmpty());
}

TEST_F(ReadmeProfileTest, LogsOnAndSendsWithTheReadmeSettings) {
    WriteProfile(configDir(), Copy());
    const QString cert = servers.env.value("CALLNOTE_TLS_CERT");
    const QString user = servers.address("alice");
    QDir().mkpath(dataDir());
    const QString book = dataDir() + "people.txt";
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("Alice Archer\t" + user + "\n").toUtf8());
    f.close();
    // The server's name must match its certificate ("localhost"); Security stays as the README has it.
    for (const char* section : {"IMAP", "SMTP"}) {
        WritePrivateProfileString(section, "Host", "localhost", "MAILPROF.INI");
        WritePrivateProfileString(section, "User", user, "MAILPROF.INI");
        WritePrivateProfileString(section, "CAFile", cert, "MAILPROF.INI");
    }
    WritePrivateProfileString("IMAP", "Port", QString::number(servers.port("CALLNOTE_IMAPS_PORT")), "MAILPROF.INI");
    WritePrivateProfileString("SMTP", "Port", QString::number(servers.port("CALLNOTE_SMTP_PORT")), "MAILPROF.INI");
    WritePrivateProfileString("IMAP", "AddressBook", book, "MAILPROF.INI");
    const auto p = platform::imap::LoadImapProfile();
    ASSERT_EQ(p.imap.security, Security::Tls);
    ASSERT_EQ(p.smtp.security, Security::StartTls);

    servers.clear("alice");
    platform::imap::SetLogonDialog(nullptr);
    platform::imap::ImapService s;
    mail::LHANDLE session = 0;
    ASSERT_EQ(s.MAPILogon(0, {}, tests::MailServers::Password("alice"), mail::MAPI_LOGON_UI, 0, session),
              mail::SUCCESS_SUCCESS)
        << s.LastError().toStdString();
    mail::MapiMessage m;
    m.Subject = "PHONE: from the README's profile";
    m.NoteText = "sent over STARTTLS";
    m.MessageType = "IPM.CallnoteSlip.PhoneMsg";
    m.RecipCount = 1;
    std::vector<mail::MapiRecipDesc> to{{0, mail::MAPI_TO, "Alice Archer", user, 0, {}}};
    std::vector<mail::MapiFileDesc> files(1);
    EXPECT_EQ(s.MAPISendMail(session, 0, m, to, files, 0, 0), mail::SUCCESS_SUCCESS) << s.LastError().toStdString();
    EXPECT_TRUE(servers.waitForCount("alice", 1));
    s.MAPILogoff(session, 0, 0, 0);
    servers.clear("alice");
}

} // namespace
