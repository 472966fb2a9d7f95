// Faults of the IMAP/SMTP service: certificates it must refuse, a server that stops in the middle of a
// session, and settings that cannot be safe.

#include "mail/Mapi.h"
#include "platform/imap/ImapService.h"
#include "platform/imap/Logon.h"
#include "platform/imap/SmtpSubmit.h"
#include "tests/imap/MailServers.h"
#include "tests/support/TestWorld.h"

#include <QTemporaryDir>

using namespace callnote;
using namespace callnote::mail;
using namespace callnote::platform::imap;

namespace {

// Checks failure behaviour at three levels: the certificate table drives ImapClient directly, the
// submission test calls SubmitMail, and the rest go through the MAPI calls of ImapService. SetUp
// takes away the logon dialog, so a failed logon comes back as a code unless a test sets a dialog
// of its own. The tests share the servers of the base class except the last one, which has to stop
// its servers and so starts a private set in a temporary directory. That test keeps one session
// and one message id across the outage and uses them again afterwards.
class ImapFaultsTest : public tests::MailServersWorld {
protected:
    void SetUp() override {
        MailServersWorld::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetLogonDialog(nullptr);
    }
};

// Every way of reaching the server, with what must happen: connected, or refused with the reason named.
TEST_F(ImapFaultsTest, TlsChecksCertificateAndHostName) {
    const QString cert = servers.env.value("CALLNOTE_TLS_CERT");
    const QString expired = servers.env.value("CALLNOTE_EXPIRED_CERT");
    const int imaps = servers.port("CALLNOTE_IMAPS_PORT");
    const int imap = servers.port("CALLNOTE_IMAP_PORT");
    struct Case {
        const char* what;
        Endpoint endpoint;
        const char* reason; // empty: the logon succeeds
    } cases[] = {
        {"trusted, right name", {"localhost", imaps, Security::Tls, cert}, ""},
        {"STARTTLS, trusted", {"localhost", imap, Security::StartTls, cert}, ""},
        {"self-signed, not trusted", {"localhost", imaps, Security::Tls, {}}, "self-signed"},
        {"STARTTLS, not trusted", {"localhost", imap, Security::StartTls, {}}, "self-signed"},
        {"wrong host name", {"127.0.0.1", imaps, Security::Tls, cert}, "host name"},
        {"expired", {"localhost", servers.port("CALLNOTE_EXPIRED_TLS_PORT"), Security::Tls, expired}, "expired"},
        {"TLS spoken to a plain port", {"localhost", imap, Security::Tls, cert}, "secure connection"},
        {"no TLS beyond loopback", {"mail.callnote.test", imap, Security::None, {}}, "allowed only"},
        {"nothing listening", {"127.0.0.1", 1, Security::None, {}}, "connect"},
    };
    // Each row gets a new client, so a handshake that failed leaves no state behind for the next
    // row.
    for (const Case& c : cases) {
        ImapClient client(5000);
        QString error;
        // Connecting and logging in share one try block: an error from either fills `error`, and a
        // row that gets through both leaves it empty.
        try {
            client.ConnectTo(c.endpoint);
            client.Login(servers.address("alice"), "alice-pw");
        } catch (const ImapError& e) {
            error = e.Message();
        }
        // The reason is tested by its first character, so "" means success must leave no error.
        // Any other text has to occur in the message, whatever its case: the "expired" row fails
        // if the refusal names some other cause.
        if (!*c.reason)
            EXPECT_TRUE(error.isEmpty()) << c.what << ": " << error.toStdString();
        else
            EXPECT_TRUE(error.contains(c.reason, Qt::CaseInsensitive)) << c.what << ": " << error.toStdString();
    }
}

TEST_F(ImapFaultsTest, CertificateFailureIsShownInTheLogonDialog) {
    // The profile is written first and host, port and security are set after it, so these three
    // have the last word. No certificate to trust is added, which is what makes the logon fail.
    servers.writeProfile("alice", dataDir() + "book.txt");
    platform::WritePrivateProfileString("IMAP", "Host", "localhost", "MAILPROF.INI");
    platform::WritePrivateProfileString("IMAP", "Port", QString::number(servers.port("CALLNOTE_IMAPS_PORT")),
                                        "MAILPROF.INI");
    platform::WritePrivateProfileString("IMAP", "Security", "tls", "MAILPROF.INI");
    QStringList shown;
    // Returning false stands for the user cancelling. The error is already filled in at the first
    // call, because the logon has tried the given password before it asks.
    SetLogonDialog([&](LogonDetails& d, UiParam) {
        shown << d.error;
        return false;
    });
    ImapService s;
    LHANDLE session = 0;
    // A cancelled dialog gives the abort code, not the login failure that the same call gives with
    // no dialog set.
    EXPECT_EQ(s.MAPILogon(0, {}, "alice-pw", MAPI_LOGON_UI, 0, session), MAPI_USER_ABORT);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("self-signed")) << shown[0].toStdString();
    EXPECT_EQ(session, 0u);
    // The handler holds a reference to the local `shown`, so it must be removed before the test
    // returns.
    SetLogonDialog(nullptr);
}

TEST_F(ImapFaultsTest, SmtpChecksCertificatesToo) {
    const QString cert = servers.env.value("CALLNOTE_TLS_CERT");
    const QByteArray message = "From: a@callnote.test\r\nTo: alice@callnote.test\r\nSubject: t\r\n\r\nx\r\n";
    // The login, recipient and message stay the same and are valid, so the outcome depends on the
    // endpoint alone. SubmitMail reports through `kind` where ImapClient throws.
    const auto submit = [&](Endpoint ep) {
        return SubmitMail(ep, servers.address("alice"), "alice-pw", servers.address("alice"),
                          {servers.address("alice")}, message, 5000);
    };
    EXPECT_EQ(submit({"localhost", servers.port("CALLNOTE_SMTPS_PORT"), Security::Tls, cert}).kind, SmtpResult::Sent);
    EXPECT_EQ(submit({"localhost", servers.port("CALLNOTE_SMTP_PORT"), Security::StartTls, cert}).kind,
              SmtpResult::Sent);
    EXPECT_EQ(submit({"localhost", servers.port("CALLNOTE_SMTPS_PORT"), Security::Tls, {}}).kind,
              SmtpResult::TlsFailed);
    EXPECT_EQ(submit({"127.0.0.1", servers.port("CALLNOTE_SMTPS_PORT"), Security::Tls, cert}).kind,
              SmtpResult::TlsFailed);
    // Plain SMTP on loopback takes TLS out of the question, so a wrong password must show as
    // AuthFailed and not be mixed up with TlsFailed.
    const SmtpResult wrong =
        SubmitMail({"127.0.0.1", servers.port("CALLNOTE_SMTP_PORT"), Security::None, {}}, servers.address("alice"),
                   "nope", servers.address("alice"), {servers.address("alice")}, message, 5000);
    EXPECT_EQ(wrong.kind, SmtpResult::AuthFailed) << wrong.message.toStdString();
    // The two accepted submissions went to alice's own mailbox on the shared servers.
    servers.clear("alice");
}

TEST_F(ImapFaultsTest, WrongPasswordWithoutDialogIsALoginFailure) {
    servers.writeProfile("alice", dataDir() + "book.txt");
    ImapService s;
    LHANDLE session = 0;
    // MAPI_LOGON_UI allows asking, but with no dialog set there is nobody to ask, so the refusal
    // itself is returned.
    EXPECT_EQ(s.MAPILogon(0, {}, "not-her-password", MAPI_LOGON_UI, 0, session), MAPI_E_LOGIN_FAILURE);
    EXPECT_TRUE(s.LastError().contains("password")) << s.LastError().toStdString();
}

// Servers of this test's own, stopped while a session is open and started again.
TEST_F(ImapFaultsTest, ServerStoppedMidSessionFailsThenReconnectsWithNothingLost) {
    if (::geteuid() != 0)
        GTEST_SKIP() << tests::MailServers::NeedsRoot().toStdString();
    QTemporaryDir dir;
    // Starting comes before ReadEnv, which reads the ports and paths of the running servers from
    // the same directory.
    ASSERT_TRUE(tests::MailServers::Run("start", dir.path()));
    tests::MailServers own;
    own.dir = dir.path();
    own.env = tests::MailServers::ReadEnv(dir.path());
    ASSERT_TRUE(own.ok());
    // Declared after `dir`, so it is destroyed first: the servers stop before their directory is
    // deleted, also when an ASSERT leaves the test early.
    struct Stop {
        QString dir;
        ~Stop() { tests::MailServers::Run("stop", dir); }
    } stopAtEnd{dir.path()};

    own.writeProfile("carol", dataDir() + "book.txt");
    ImapService s;
    LHANDLE session = 0;
    ASSERT_EQ(s.MAPILogon(0, {}, "carol-pw", MAPI_LOGON_UI, 0, session), SUCCESS_SUCCESS)
        << s.LastError().toStdString();
    MapiMessage m;
    m.Subject = "PHONE: survives";
    m.NoteText = "kept";
    m.MessageType = "IPM.CallnoteSlip.PhoneMsg";
    m.RecipCount = 1;
    std::vector<MapiRecipDesc> to{{0, MAPI_TO, "Carol Carter", own.address("carol"), 0, {}}};
    std::vector<MapiFileDesc> files(1);
    ASSERT_EQ(s.MAPISendMail(session, 0, m, to, files, 0, 0), SUCCESS_SUCCESS) << s.LastError().toStdString();
    // A successful send only means the message was accepted for delivery, so the test waits until
    // it is in the mailbox before looking for it.
    ASSERT_TRUE(own.waitForCount("carol", 1));
    QString id;
    ASSERT_EQ(s.MAPIFindNext(session, 0, m.MessageType, {}, 0, 0, id), SUCCESS_SUCCESS);

    ASSERT_TRUE(tests::MailServers::Run("stop", dir.path()));
    QString none;
    // The handle stays valid during the outage: the code is a general failure, not an invalid
    // session. The result goes into `none`, so that `id` keeps the value compared after the
    // restart.
    EXPECT_EQ(s.MAPIFindNext(session, 0, m.MessageType, {}, 0, 0, none), MAPI_E_FAILURE);
    EXPECT_FALSE(s.LastError().isEmpty());
    MapiMessage got;
    MapiRecipDesc from;
    std::vector<MapiRecipDesc> recips;
    EXPECT_EQ(s.MAPIReadMail(session, 0, id, 0, 0, got, from, recips, files), MAPI_E_FAILURE);
    // The id is passed by reference here, and the comparison after the restart also needs a failed
    // save to leave it as it was.
    EXPECT_EQ(s.MAPISaveMail(session, 0, m, to, files, 0, 0, id), MAPI_E_FAILURE);
    EXPECT_EQ(s.MAPIDeleteMail(session, 0, id, 0, 0), MAPI_E_FAILURE);
    EXPECT_EQ(s.MAPISendMail(session, 0, m, to, files, 0, 0), MAPI_E_FAILURE);

    // Back again: the same session reconnects by itself, and the message is all there.
    ASSERT_TRUE(tests::MailServers::Run("start", dir.path()));
    QString again;
    // No new logon comes before this call, so the service has to reconnect within it. Finding the
    // same id also shows that the failed delete did not take effect.
    ASSERT_EQ(s.MAPIFindNext(session, 0, m.MessageType, {}, 0, 0, again), SUCCESS_SUCCESS)
        << s.LastError().toStdString();
    EXPECT_EQ(again, id);
    ASSERT_EQ(s.MAPIReadMail(session, 0, id, 0, 0, got, from, recips, files), SUCCESS_SUCCESS);
    EXPECT_EQ(got.NoteText, "kept");
    // And a new logon (the desk's re-login) works too.
    LHANDLE second = 0;
    // Logged on with the same service object while the first session is still open.
    EXPECT_EQ(s.MAPILogon(0, {}, "carol-pw", MAPI_LOGON_UI, 0, second), SUCCESS_SUCCESS);
}

} // namespace
